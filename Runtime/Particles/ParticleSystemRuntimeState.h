// Runtime/Particles/ParticleSystemRuntimeState.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Particles/SubEmitter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

// One emission of a fast-forward in closed form: when, how many, and how they were spread.
struct ProceduralEmissionRecord {
    float time;
    float age;
    float emissionRemainder;
    float spacing;
    int32_t count;
    int32_t continuousCount;
};

// A wind zone as the external forces module reads it in the update job.
struct WindZoneSnapshot {
    Vector3f position;
    Vector3f direction;
    int32_t mode;
    float radius;
    float strength;
};

// A collision plane in the system's simulation space: dot(normal, p) + distance is the signed
// distance of p, the normal of unit length.
struct CollisionPlane {
    Vector3f normal;
    float distance;
};

// Everything a particle system remembers between frames; none of it is stored.
struct ParticleSystemRuntimeState {
    ParticleSystemRuntimeState() {
        localToWorld.SetIdentity();
        worldToLocal.SetIdentity();
    }

    float accumulatedDt = 0.0f;
    float delayCountdown = 0.0f;
    bool playing = false;
    bool restartOnPlay = true;
    bool stopEmitting = false;
    int32_t rayBudget = 0;
    // World collision: where the next ray window starts, and the quality-2 frame countdown.
    int32_t rayStartIndex = 0;
    int32_t collisionQuality = 0;
    int32_t collisionPeriod = 0;
    int32_t collisionCountdown = 0;
    bool isSubEmitter = false;
    bool inFrameUpdate = false;
    bool supportsProcedural = true;
    bool externallyDriven = false;
    bool culled = false;
    double cullTime = 0.0;
    int32_t loopCount = 0;
    Matrix4x4f localToWorld;
    Matrix4x4f worldToLocal;
    Vector3f emitterVelocity{0, 0, 0};
    Vector3f worldScale{1, 1, 1};
    // World gravity for this update, read on the main thread before the job.
    Vector3f worldGravity{0, 0, 0};
    Vector3f minBounds{0, 0, 0};
    Vector3f maxBounds{0, 0, 0};
    float t = 0.0f;
    WindZoneSnapshot* windZones = nullptr;
    int32_t windZoneCount = 0;
    // This frame's collision planes, from the preparation to the end of the update.
    CollisionPlane* collisionPlanes = nullptr;
    int32_t collisionPlaneCount = 0;
    DynamicArray<ProceduralEmissionRecord> emissionRecords;
    // This frame's children by kind (birth, collision, death), and the spawns queued for them
    // during the job, at most requestCapacity, itself at most kMaxSubEmitterRequests.
    static constexpr size_t kMaxSubEmitterRequests = 1024;
    std::vector<SubEmitterSnapshot> subEmitters[3];
    std::vector<SubEmitterRequest> requests;
    size_t requestCapacity = 0;
    // The emission pair: 1 / the last step's amount, and the fraction carried to the next step.
    float emissionInterval = 0.0f;
    float emissionRemainder = 0.0f;
};

} // namespace Orvex
