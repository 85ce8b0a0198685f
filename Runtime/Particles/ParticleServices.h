// Runtime/Particles/ParticleServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Orvex {

// What the player loop asks of particles: the frame's particle-system update, whose jobs may run
// between its begin and its end, and the update of the legacy emitters. This base does nothing.
class ParticleServices {
public:
    ParticleServices() = default;
    ParticleServices(const ParticleServices&) = delete;
    ParticleServices& operator=(const ParticleServices&) = delete;
    virtual ~ParticleServices();

    virtual void BeginUpdateAll() {}
    // Waits for the jobs that BeginUpdateAll started and finishes the frame's particle update.
    virtual void EndUpdateAll() {}
    // Every legacy particle emitter, with the frame delta time.
    virtual void UpdateAllEmitters() {}
};

} // namespace Orvex
