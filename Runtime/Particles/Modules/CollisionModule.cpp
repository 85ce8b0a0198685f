#include "Runtime/Particles/Modules/CollisionModule.h"

#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/ParticleSystemSettings.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

void CollisionModule::CheckConsistency() {
    m_Dampen = std::clamp(m_Dampen, 0.0f, 1.0f);
    m_Bounce = std::clamp(m_Bounce, 0.0f, 2.0f);
    m_EnergyLossOnCollision = std::clamp(m_EnergyLossOnCollision, 0.0f, 1.0f);
    m_ParticleRadius = std::max(0.01f, m_ParticleRadius);
}

void CollisionModule::PreparePlanes(const ParticleSystemSettings& settings, ParticleSystemRuntimeState& state) const {
    FreePlanes(state);
    Transform* transforms[kMaxPlanes];
    int count = 0;
    for (const PPtr<Transform>& plane : m_Planes) {
        if (Transform* transform = PPtr<Transform>::Resolve(plane.GetInstanceID()))
            transforms[count++] = transform;
    }
    if (count == 0)
        return;
    auto* planes = static_cast<CollisionPlane*>(AllocateWithLabel(sizeof(CollisionPlane) * static_cast<size_t>(count), 16,
                                                                  kMemParticles, kAllocateOptionNone, __FILE__, __LINE__));
    if (planes == nullptr)
        return;
    Matrix4x4f space;
    if (settings.moveWithTransform)
        space = state.worldToLocal;
    else
        space.SetIdentity();
    for (int i = 0; i < count; ++i) {
        const Vector3f up = transforms[i]->GetLocalToWorldMatrixNoScale().MultiplyVector3(Vector3f(0, 1, 0));
        const Vector3f normal = space.MultiplyVector3(up);
        const Vector3f point = space.MultiplyPoint3(transforms[i]->GetPosition());
        const float length = Magnitude(normal);
        planes[i] = {normal / length, -Dot(normal, point) / length};
    }
    state.collisionPlanes = planes;
    state.collisionPlaneCount = count;
}

void CollisionModule::FreePlanes(ParticleSystemRuntimeState& state) {
    if (state.collisionPlanes != nullptr)
        FreeWithLabel(state.collisionPlanes, kMemParticles);
    state.collisionPlanes = nullptr;
    state.collisionPlaneCount = 0;
}

void CollisionModule::Update(ParticleSystemRuntimeState& state, ParticleBuffer& p, size_t first, float dt,
                             KillFunction kill, void* owner) const {
    (void)dt;
    if (m_Type != 0 || first >= p.GetCount() || state.collisionPlaneCount == 0)
        return;
    const float radius = m_ParticleRadius;
    const float keep = 1.0f - m_Dampen;
    const float bounceLoss = 1.0f - m_Bounce;
    const float minKillSpeedSq = m_MinKillSpeed * m_MinKillSpeed;
    for (size_t i = first; i < p.GetCount();) {
        // The first plane the particle touches; later planes are not tried.
        const CollisionPlane* hit = nullptr;
        for (int k = 0; k < state.collisionPlaneCount && hit == nullptr; ++k) {
            const CollisionPlane& plane = state.collisionPlanes[k];
            if (Dot(plane.normal, p.position[i]) + plane.distance <= radius)
                hit = &plane;
        }
        if (hit == nullptr) {
            ++i;
            continue;
        }
        const Vector3f n = hit->normal;
        const Vector3f v = p.velocity[i] + p.animatedVelocity[i];
        const float along = Dot(n, v);
        if (along == 0.0f) {
            ++i;
            continue;
        }
        const float depth = hit->distance + Dot(n, p.position[i]);
        const Vector3f contact = p.position[i] + v * (-(depth - radius) / along);

        Vector3f r = p.position[i] - contact;
        r = r - n * (2.0f * Dot(r, n));
        r = r * keep;
        r = r - n * (bounceLoss * Dot(r, n));
        p.position[i] = contact + r;
        Vector3f u = v - n * (2.0f * Dot(v, n));
        u = u * keep;
        u = u - n * (bounceLoss * Dot(u, n));
        p.velocity[i] = u - p.animatedVelocity[i];
        p.lifetime[i] -= m_EnergyLossOnCollision * p.startLifetime[i];

        // A dying particle's slot takes the last particle, which is examined in its turn.
        if (p.lifetime[i] < 0.0f || SqrMagnitude(u) < minKillSpeedSq)
            kill(owner, i);
        else
            ++i;
    }
}

} // namespace Orvex
