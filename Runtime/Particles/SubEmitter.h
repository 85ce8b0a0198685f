// Runtime/Particles/SubEmitter.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Particles/Modules/EmissionModule.h"

#include <cstdint>

namespace Orvex {

class ParticleSystem;

// A child system's emission as its parent's job reads it this frame, so the job never touches
// another system's modules. Births also keep the child's delay and cycle length.
struct SubEmitterSnapshot {
    EmissionModule emission;
    float startDelay = 0.0f;
    // The child's cycle: its length, or the largest float when it loops.
    float duration = 0.0f;
    float maxParticles = 0.0f;
    ParticleSystem* system = nullptr;
};

// One spawn a parent particle asks of a child; queued during the job, emitted after it.
struct SubEmitterRequest {
    EmissionModule::State emission;
    Vector3f position;
    Vector3f velocity;
    int32_t kind;
    int32_t index;
    int32_t total;
    int32_t continuous;
    float intervalLength;
    float intervalStart;
    float waitingTime;
};

} // namespace Orvex
