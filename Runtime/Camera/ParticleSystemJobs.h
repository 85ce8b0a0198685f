// Runtime/Camera/ParticleSystemJobs.h
#pragma once
// The renderers' update waits for the particle systems' outstanding jobs, whose renderers they
// write; the particles area lives above the cameras and installs the wait. The default waits for
// nothing.
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Orvex {

class ParticleSystemJobs {
public:
    ParticleSystemJobs() = default;
    ParticleSystemJobs(const ParticleSystemJobs&) = delete;
    ParticleSystemJobs& operator=(const ParticleSystemJobs&) = delete;
    virtual ~ParticleSystemJobs() = default;

    // Waits for the jobs and finishes the particle systems' update.
    virtual void SyncJobs() {}
};

} // namespace Orvex
