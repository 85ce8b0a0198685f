#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"

#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <cmath>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(EllipsoidParticleEmitter, EllipsoidParticleEmitter::kClassID, ParticleEmitter::kClassID,
                      &EllipsoidParticleEmitter::InitializeClass, nullptr, &EllipsoidParticleEmitter::CleanupClass)

namespace {

constexpr uint32_t kEllipsoidSeed = 3;
Rand g_EllipsoidRandom(kEllipsoidSeed);

// Zero when the length it is divided by is too small.
Vector3f DividedOrZero(const Vector3f& v, float length) {
    return length > 0.00001f ? v / length : Vector3f();
}

} // namespace

void EllipsoidParticleEmitter::InitializeClass() {
    GetGlobalCallbacks().levelLoaded.Register(&EllipsoidParticleEmitter::ResetRandom);
}

void EllipsoidParticleEmitter::CleanupClass() {
    GetGlobalCallbacks().levelLoaded.Unregister(&EllipsoidParticleEmitter::ResetRandom);
}

void EllipsoidParticleEmitter::ResetRandom() {
    g_EllipsoidRandom = Rand(kEllipsoidSeed);
}

void EllipsoidParticleEmitter::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void EllipsoidParticleEmitter::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void EllipsoidParticleEmitter::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "EllipsoidParticleEmitter", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

void EllipsoidParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& velocityOffset,
                                              const Matrix3x3f& rotation, size_t first) {
    const TimeManager* time = GetTimeManager();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (size_t i = first; i < particles.size(); ++i) {
        Particle& p = particles[i];
        InitParticleEnergy(g_EllipsoidRandom, p, dt);
        p.position = m_PreviousEmitterPosition;
        p.position += velocityOffset * g_EllipsoidRandom.Range(0.0f, dt);
        p.position += (m_EmitterPosition - m_PreviousEmitterPosition) * g_EllipsoidRandom.GetFloat();
        const float u = 1.0f - 2.0f * g_EllipsoidRandom.GetFloat();
        const float phi = g_EllipsoidRandom.Range(0.0f, kLegacyTwoPi);
        const float rho = std::pow(g_EllipsoidRandom.Range(m_MinEmitterRange, 1.0f), 0.33333334f);
        const float planar = rho * std::sqrt(1.0f - u * u);
        const Vector3f local(planar * std::cos(phi) * m_Ellipsoid.x, planar * std::sin(phi) * m_Ellipsoid.y,
                             rho * u * m_Ellipsoid.z);
        p.position += rotation.MultiplyVector3(local);

        p.velocity = velocityOffset + rotation.MultiplyVector3(DrawRandomVelocity(g_EllipsoidRandom));
        p.rotation = m_RndRotation ? g_EllipsoidRandom.Range(0.0f, kLegacyTwoPi) : 0.0f;
        p.angularVelocity = DrawAngularVelocity(g_EllipsoidRandom);

        const Vector3f t1 = DividedOrZero(Vector3f(local.z, 0, -local.x), std::sqrt(local.x * local.x + local.z * local.z));
        const Vector3f t2 = DividedOrZero(Vector3f(local.x, 0, -local.y), std::sqrt(local.x * local.x + local.y * local.y));
        const Vector3f n = DividedOrZero(local, Magnitude(local));
        p.velocity += rotation.MultiplyVector3(t1 * m_TangentVelocity.x);
        p.velocity += rotation.MultiplyVector3(t2 * m_TangentVelocity.y);
        p.velocity += rotation.MultiplyVector3(n * m_TangentVelocity.z);
        p.color = ColorRGBA32(0xFFFFFFFFu);
        p.size = g_EllipsoidRandom.Range(m_MinSize, m_MaxSize);
        m_Info.GrowBounds(p.position);
    }
}

} // namespace Orvex
