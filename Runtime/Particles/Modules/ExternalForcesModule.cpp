/*
 * Copies the scene's wind zones into a flat array of records and applies them to particle
 * velocities. PrepareWindZones reads zones and transforms and stores the array in the runtime
 * state, Update reads only those records, and FreeWindZones releases them. The calls therefore
 * belong in that order within an update. Records stay in world space, and Update converts them to
 * the simulation's space.
 */
#include "Runtime/Particles/Modules/ExternalForcesModule.h"

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Math/Sphere.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/ParticleSystemSettings.h"
#include "Runtime/Renderers/WindZone.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

// Walks the circular list twice, first to size the array and then to fill it, so the list must not
// change in between. With no zones or a failed allocation the state's pointer and count stay as
// they were, so earlier records have to be freed beforehand.
void ExternalForcesModule::PrepareWindZones(ParticleSystemRuntimeState& state, float timeSinceLevelLoad) {
    const BehaviourListNode& zones = GetWindZoneList();
    size_t count = 0;
    for (const BehaviourListNode* node = zones.next; node != &zones; node = node->next)
        ++count;
    if (count == 0)
        return;
    // The state owns this block once it is stored there; FreeWindZones must release it under the
    // same memory label.
    auto* records = static_cast<WindZoneSnapshot*>(
        AllocateWithLabel(sizeof(WindZoneSnapshot) * count, 16, kMemParticles, kAllocateOptionNone, __FILE__, __LINE__));
    if (records == nullptr)
        return;
    const float phaseBase = timeSinceLevelLoad * 3.14159265f;
    size_t i = 0;
    for (const BehaviourListNode* node = zones.next; node != &zones; node = node->next, ++i) {
        const auto& zone = *static_cast<const WindZone*>(node->owner);
        Transform& transform = *zone.GetGameObject()->GetTransformComponent();
        const float phi = phaseBase * zone.GetWindPulseFrequency();
        // Three cosines at unrelated speeds make an irregular gust of about -1 to 1. At phi 0 it
        // is 0.999, so a main strength of 2 with a pulse magnitude of 0.5 gives about 3.
        const float pulse = (std::cos(phi) + std::cos(0.375f * phi) + std::cos(0.05f * phi)) * 0.333f;
        // The forward axis keeps the transform's scale.
        records[i] = {transform.GetPosition(), transform.GetLocalToWorldMatrix().MultiplyVector3(Vector3f(0, 0, 1)),
                      zone.GetMode(), zone.GetRadius(),
                      zone.GetWindMain() * (zone.GetWindPulseMagnitude() * pulse + 1.0f)};
    }
    state.windZones = records;
    state.windZoneCount = static_cast<int32_t>(count);
}

// Clearing both fields makes a second call do nothing and lets Update run over zero zones.
void ExternalForcesModule::FreeWindZones(ParticleSystemRuntimeState& state) {
    if (state.windZones != nullptr)
        FreeWithLabel(state.windZones, kMemParticles);
    state.windZones = nullptr;
    state.windZoneCount = 0;
}

void ExternalForcesModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                                  ParticleBuffer& particles, size_t first, size_t end, float dt) const {
    // The identity serves a world simulation; a simulation that moves with its transform needs
    // world positions and directions taken into local space.
    Matrix4x4f toSimulation;
    toSimulation.SetIdentity();
    if (settings.moveWithTransform)
        InvertMatrix4x4Affine(state.localToWorld, toSimulation);
    const AABB bounds((state.minBounds + state.maxBounds) * 0.5f, (state.maxBounds - state.minBounds) * 0.5f);
    for (int32_t z = 0; z < state.windZoneCount; ++z) {
        const WindZoneSnapshot& zone = state.windZones[z];
        const Vector3f center = toSimulation.MultiplyPoint3(zone.position);
        const float strength = zone.strength * m_Multiplier;
        // A directional zone has no position or falloff, so one push is computed for the whole
        // range.
        if (zone.mode == 0) {
            const Vector3f push = toSimulation.MultiplyVector3(zone.direction) * (strength * dt);
            for (size_t i = first; i < end; ++i)
                particles.velocity[i] += push;
        } else if (zone.mode == 1 && IntersectAABBSphere(bounds, Sphere{center, zone.radius})) {
            // Strength falls with the square of the distance: at half the radius 1 - 0.25 leaves
            // 75 percent, and from the radius outward nothing. The box test above skips zones that
            // touch no particle bounds.
            for (size_t i = first; i < end; ++i) {
                const Vector3f toCenter = center - particles.position[i];
                const float length = Magnitude(toCenter);
                // A particle practically at the centre has no usable direction, so it gets none
                // rather than a division by almost zero.
                const Vector3f direction = length > 0.00001f ? toCenter * (1.0f / length) : Vector3f(0, 0, 0);
                const float f = std::clamp(length / zone.radius, 0.0f, 1.0f);
                particles.velocity[i] += direction * (strength * (1.0f - f * f) * dt);
            }
        }
    }
}

} // namespace Orvex
