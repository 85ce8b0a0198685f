/*
 * Bounces particles off planes or world colliders, and kills those left too slow or out of
 * lifetime. For planes, PreparePlanes must have filled the runtime state before Update; FreePlanes
 * releases them. For the world, each particle's last step is rebuilt from its velocity and cast as
 * a segment, or, with the plane cache on, a budgeted window of particles is cast and the rest look
 * up planes found earlier. Both paths answer a hit through Respond, notify the caller, then test
 * Dies.
 */
#include "Runtime/Particles/Modules/CollisionModule.h"

#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/VoxelPlaneCache.h"
#include "Runtime/Core/Utilities/IRaycast.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleCollisionEvents.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/ParticleSystemSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Orvex {

// Defined here, like the destructor, because the header merely forward-declares VoxelPlaneCache
// and unique_ptr needs the full type to delete it.
CollisionModule::CollisionModule() : ParticleSystemModule(false), m_PlaneCache(std::make_unique<VoxelPlaneCache>()) {}

CollisionModule::~CollisionModule() = default;

void CollisionModule::CheckConsistency() {
    m_Dampen = std::clamp(m_Dampen, 0.0f, 1.0f);
    // Bounce may exceed 1: at 2 the bounce loss handed to Respond is -1, which doubles the speed
    // off the surface.
    m_Bounce = std::clamp(m_Bounce, 0.0f, 2.0f);
    m_EnergyLossOnCollision = std::clamp(m_EnergyLossOnCollision, 0.0f, 1.0f);
    m_ParticleRadius = std::max(0.01f, m_ParticleRadius);
}

void CollisionModule::PreparePlanes(const ParticleSystemSettings& settings, ParticleSystemRuntimeState& state) const {
    // Releases the previous planes first, so repeated calls don't leak and each early return below
    // leaves the state with no planes.
    FreePlanes(state);
    Transform* transforms[kMaxPlanes];
    int count = 0;
    for (const PPtr<Transform>& plane : m_Planes) {
        // Unresolved references are skipped and the rest packed together, so an index into the
        // result need not match the slot in m_Planes.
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
    // Particles that move with the transform are simulated in its local space, so the world-space
    // planes are brought there.
    if (settings.moveWithTransform)
        space = state.worldToLocal;
    else
        space.SetIdentity();
    for (int i = 0; i < count; ++i) {
        const Vector3f up = transforms[i]->GetLocalToWorldMatrixNoScale().MultiplyVector3(Vector3f(0, 1, 0));
        const Vector3f normal = space.MultiplyVector3(up);
        const Vector3f point = space.MultiplyPoint3(transforms[i]->GetPosition());
        const float length = Magnitude(normal);
        // Stored so that Dot(normal, p) + distance is the signed distance of p. A normal of (0, 2,
        // 0) through (0, 6, 0) becomes (0, 1, 0) with distance -6, which gives 0 at y = 6.
        planes[i] = {normal / length, -Dot(normal, point) / length};
    }
    state.collisionPlanes = planes;
    state.collisionPlaneCount = count;
}

void CollisionModule::FreePlanes(ParticleSystemRuntimeState& state) {
    if (state.collisionPlanes != nullptr)
        FreeWithLabel(state.collisionPlanes, kMemParticles);
    // Clearing the pointer makes a second call harmless.
    state.collisionPlanes = nullptr;
    state.collisionPlaneCount = 0;
}

struct CollisionModule::Hit {
    Vector3f normal;
    // The constant of the plane equation, not a length along the ray; the largest float marks a
    // particle without a hit.
    float distance = std::numeric_limits<float>::max();
    // Set when the cast segment is exactly the step the particle made, so a hit on it needs no
    // further range check.
    bool exact = false;
    int32_t colliderID = -1;
    int32_t targetID = -1;
    bool IsSet() const { return distance != std::numeric_limits<float>::max(); }
};

void CollisionModule::Update(const ParticleSystemSettings& settings, ParticleSystemRuntimeState& state,
                             ParticleBuffer& p, size_t first, float dt, KillFunction kill, void* owner,
                             CollisionEventBuffer* events, CollidedFunction collided) {
    // Also guards the unsigned count - first in CollideWorld, which would wrap around.
    if (first >= p.GetCount())
        return;
    if (m_Type == 0)
        CollidePlanes(state, p, first, kill, owner, collided);
    else
        CollideWorld(settings, state, p, first, dt, kill, owner, events, collided);
}

size_t CollisionModule::GetCachedPlaneCount() const {
    return m_PlaneCache->GetCount();
}

namespace {

// Mirrors what is left of the motion and the velocity off the surface through contact along n,
// damped by keep and with bounceLoss of the normal part removed.
void Respond(ParticleBuffer& p, size_t i, const Vector3f& contact, const Vector3f& n, float keep, float bounceLoss,
             float energyLoss) {
    const Vector3f v = p.velocity[i] + p.animatedVelocity[i];
    Vector3f r = p.position[i] - contact;
    // With n up, contact at y = 0, keep 1 and bounceLoss 0.5, a particle at y = -0.2 is mirrored
    // to 0.2 and ends at 0.1.
    r = r - n * (2.0f * Dot(r, n));
    r = r * keep;
    r = r - n * (bounceLoss * Dot(r, n));
    p.position[i] = contact + r;
    Vector3f u = v - n * (2.0f * Dot(v, n));
    u = u * keep;
    u = u - n * (bounceLoss * Dot(u, n));
    // The animated part is added again wherever the total is needed, so it is taken out here to
    // make that total equal u.
    p.velocity[i] = u - p.animatedVelocity[i];
    // The loss is a share of the full lifetime, not of what remains: 0.25 of a 4 second life takes
    // 1 second.
    p.lifetime[i] -= energyLoss * p.startLifetime[i];
}

bool Dies(const ParticleBuffer& p, size_t i, float minKillSpeedSq) {
    // Comparing squares saves a root. With a minimum of 0 no particle dies of low speed, since a
    // square is not below 0.
    return p.lifetime[i] < 0.0f || SqrMagnitude(p.velocity[i] + p.animatedVelocity[i]) < minKillSpeedSq;
}

} // namespace

void CollisionModule::CollidePlanes(const ParticleSystemRuntimeState& state, ParticleBuffer& p, size_t first,
                                    KillFunction kill, void* owner, CollidedFunction collided) const {
    const float radius = m_ParticleRadius;
    const float minKillSpeedSq = m_MinKillSpeed * m_MinKillSpeed;
    // A particle's hit depends only on its own position, so it is found as the particle's turn
    // comes: a particle moved into a dead one's slot is one not examined yet.
    for (size_t i = first; i < p.GetCount();) {
        const CollisionPlane* hit = nullptr;
        // The first plane in array order that the particle touches or is behind wins, even if a
        // later one is penetrated deeper.
        for (int k = 0; k < state.collisionPlaneCount && hit == nullptr; ++k) {
            const CollisionPlane& plane = state.collisionPlanes[k];
            if (Dot(plane.normal, p.position[i]) + plane.distance <= radius)
                hit = &plane;
        }
        const Vector3f v = p.velocity[i] + p.animatedVelocity[i];
        const float along = hit != nullptr ? Dot(hit->normal, v) : 0.0f;
        // Zero means no plane was reached or the motion runs parallel to it; the division below
        // needs a nonzero value.
        if (along == 0.0f) {
            ++i;
            continue;
        }
        const float depth = hit->distance + Dot(hit->normal, p.position[i]);
        // Slides the centre along its velocity to where it is exactly radius from the plane. Depth
        // 0.1, radius 0.5 and along -2 give a factor of -0.2, a step back that raises the depth by
        // 0.4.
        const Vector3f contact = p.position[i] + v * (-(depth - radius) / along);
        Respond(p, i, contact, hit->normal, 1.0f - m_Dampen, 1.0f - m_Bounce, m_EnergyLossOnCollision);
        if (collided != nullptr)
            collided(owner, i);
        // After a kill the index stays put, so kill must shrink the buffer for the loop to end.
        if (Dies(p, i, minKillSpeedSq))
            kill(owner, i);
        else
            ++i;
    }
}

void CollisionModule::CollideWorld(const ParticleSystemSettings& settings, ParticleSystemRuntimeState& state,
                                   ParticleBuffer& p, size_t first, float dt, KillFunction kill, void* owner,
                                   CollisionEventBuffer* events, CollidedFunction collided) {
    IRaycast* raycast = GetIRaycast();
    if (raycast == nullptr)
        return;
    const size_t count = p.GetCount();
    const bool local = settings.moveWithTransform;
    const float voxel = m_VoxelSize;
    // A voxel size that cannot key a cell runs the system without the cache.
    VoxelPlaneCache* cache = m_Quality > 0 && voxel > 0.0f && std::isfinite(voxel) ? m_PlaneCache.get() : nullptr;
    const int32_t budget = std::max(state.rayBudget, 0);
    // A start index past the particles wraps to first, and one below first is raised to it.
    const size_t start = static_cast<size_t>(std::max(state.rayStartIndex, 0)) < count
                             ? std::max(static_cast<size_t>(std::max(state.rayStartIndex, 0)), first)
                             : first;
    const size_t windowStart = cache != nullptr ? start : first;
    // With the cache the budget bounds the window: start 80, budget 30 and 100 particles cast 80
    // to 99. Without it every particle from first on is cast, whatever the budget.
    const size_t windowEnd = cache != nullptr ? std::min(start + static_cast<size_t>(budget), count) : count;

    std::vector<Hit> hits(count - first);
    std::vector<IRaycast::Segment> segments;
    segments.reserve(windowEnd - windowStart);
    const float rayLength = std::max(voxel, 4.0f * voxel);
    for (size_t i = windowStart; i < windowEnd; ++i) {
        // Where the particle was before this step, rebuilt from its present velocity.
        const Vector3f q = p.position[i] - (p.velocity[i] + p.animatedVelocity[i]) * dt;
        Vector3f end = p.position[i];
        // The cached case casts a fixed four voxels along the motion, so the surface found may lie
        // beyond this step; the hit stays inexact and its crossing is checked later.
        if (cache != nullptr)
            end = q + Normalize(p.position[i] - q) * rayLength;
        else
            hits[i - first].exact = true;
        // The particle index travels with the segment, because the window can begin after first
        // and positions in segments then differ from those in hits.
        IRaycast::Segment segment{static_cast<int32_t>(i), q, end};
        if (local) {
            segment.start = state.localToWorld.MultiplyPoint3(segment.start);
            segment.end = state.localToWorld.MultiplyPoint3(segment.end);
        }
        segments.push_back(segment);
    }
    std::vector<IRaycast::SegmentHit> found(segments.size());
    const size_t hitCount =
        segments.empty() ? 0 : raycast->RaycastSegments(segments, found, m_CollidesWith.m_Bits, cache != nullptr);
    for (size_t h = 0; h < std::min(hitCount, found.size()); ++h) {
        const IRaycast::SegmentHit& segmentHit = found[h];
        if (segmentHit.segmentIndex < 0 || static_cast<size_t>(segmentHit.segmentIndex) >= segments.size())
            continue;
        const IRaycast::Segment& segment = segments[static_cast<size_t>(segmentHit.segmentIndex)];
        Vector3f point = segmentHit.hit.point, normal = segmentHit.hit.normal;
        if (local) {
            point = state.worldToLocal.MultiplyPoint3(point);
            normal = state.worldToLocal.MultiplyVector3(normal);
        }
        Hit& hit = hits[static_cast<size_t>(segment.userData) - first];
        hit.normal = normal;
        // Computed after the conversion, so the plane is in the space the particles are simulated
        // in.
        hit.distance = -Dot(point, normal);
        hit.colliderID = segmentHit.hit.colliderInstanceID;
        hit.targetID = segmentHit.hit.bodyInstanceID;
        if (cache != nullptr) {
            const float plane[4] = {normal.x, normal.y, normal.z, hit.distance};
            // The segment used for the key is in world space while the plane is in simulation
            // space; the lookup below relies on the same convention.
            cache->Add(segment.start, segment.end - segment.start, plane, hit.colliderID, hit.targetID, voxel);
        }
    }
    const size_t lookups = cache != nullptr ? (windowStart - first) + (count - windowEnd) : 0;
    if (cache != nullptr) {
        for (size_t i = first; i < count; ++i) {
            // Jumps over the particles already cast; the window may reach the end, hence the
            // bounds check that follows.
            if (i == windowStart)
                i = windowEnd;
            if (i >= count)
                break;
            Vector3f q = p.position[i] - (p.velocity[i] + p.animatedVelocity[i]) * dt;
            Vector3f position = p.position[i];
            if (local) {
                q = state.localToWorld.MultiplyPoint3(q);
                position = state.localToWorld.MultiplyPoint3(position);
            }
            float plane[4];
            Hit& hit = hits[i - first];
            if (cache->Find(q, position - q, plane, hit.colliderID, hit.targetID, voxel)) {
                hit.normal = Vector3f(plane[0], plane[1], plane[2]);
                hit.distance = plane[3];
            }
        }
        // Emptied after the lookups, so planes added in this call could still serve them.
        if (cache->GetCount() > kMaxCachedPlanes)
            cache->Clear();
    }
    // Lets the next call go on after this window. From start 80 with budget 30 it stores 110,
    // which wraps to first if there are still 100 particles.
    state.rayStartIndex = static_cast<int32_t>(start) + budget;
    state.rayBudget = std::max(0, budget - static_cast<int32_t>(segments.size()));
    if (segments.empty() && lookups == 0)
        return;

    const float minKillSpeedSq = m_MinKillSpeed * m_MinKillSpeed;
    constexpr float kLift = 0.00001f;
    for (size_t i = first; i < p.GetCount();) {
        const Hit hit = hits[i - first];
        if (!hit.IsSet()) {
            ++i;
            continue;
        }
        const Vector3f motion = (p.velocity[i] + p.animatedVelocity[i]) * dt;
        const float k = Dot(hit.normal, motion);
        // A path along the surface never crosses it, exact hit or not.
        if (!(k < 0.0f || (hit.exact && k != 0.0f))) {
            ++i;
            continue;
        }
        const Vector3f q = p.position[i] - motion;
        // Fraction of the step at which the plane is crossed. For the plane y = 0, a start at y =
        // 1 and a motion of -4 give t = 0.25; a motion of -0.5 gives 2, which an inexact hit
        // rejects.
        const float t = -(hit.distance + Dot(hit.normal, q)) / k;
        if (!hit.exact && !(t >= 0.0f && t <= 1.0f)) {
            ++i;
            continue;
        }
        // The small lift places the contact just off the surface, on the side the normal points
        // to.
        const Vector3f contact = q + motion * t + hit.normal * kLift;
        // Taken before Respond overwrites the velocity, so the event reports the speed of impact.
        const Vector3f velocity = p.velocity[i] + p.animatedVelocity[i];
        Respond(p, i, contact, hit.normal, 1.0f - m_Dampen, 1.0f - m_Bounce, m_EnergyLossOnCollision);
        if (collided != nullptr)
            collided(owner, i);
        if (events != nullptr && hit.colliderID != 0) {
            ParticleCollisionEvent event{contact, hit.normal, velocity, hit.colliderID, hit.targetID};
            // Events carry world-space values, whichever space the particles are simulated in.
            if (local) {
                event.intersection = state.localToWorld.MultiplyPoint3(contact);
                event.normal = state.localToWorld.MultiplyVector3(hit.normal);
                event.velocity = state.localToWorld.MultiplyVector3(velocity);
            }
            events->Add(event);
        }
        if (Dies(p, i, minKillSpeedSq)) {
            // Hits are stored by index, so the last particle's hit must follow it into the freed
            // slot. It has to happen before kill, which changes the count used to find it.
            hits[i - first] = hits[p.GetCount() - 1 - first];
            kill(owner, i);
        } else {
            ++i;
        }
    }
    // Runs once all events of this call have been added.
    if (events != nullptr)
        events->SortCurrent();
}

} // namespace Orvex
