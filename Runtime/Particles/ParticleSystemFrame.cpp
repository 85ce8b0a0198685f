/*
 * Connects the player loop and the renderers to the particle system's static functions through two
 * stateless objects. Installing publishes their addresses as module interfaces; callers reach
 * ParticleSystem and ParticleEmitter by way of those interfaces, and a table of checks tells
 * whether both are in place.
 */
#include "Runtime/Particles/ParticleSystemFrame.h"

#include "Runtime/Camera/ParticleSystemJobs.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/ParticleServices.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace Orvex {

namespace {

class ParticleSystemServices final : public ParticleServices {
public:
    void BeginUpdateAll() override { ParticleSystem::BeginUpdateAll(); }
    void EndUpdateAll() override { ParticleSystem::EndUpdateAll(); }
    void UpdateAllEmitters() override { ParticleEmitter::UpdateAll(); }
};

class ParticleSystemSync final : public ParticleSystemJobs {
public:
    void SyncJobs() override { ParticleSystem::SyncJobs(); }
};

// Static storage keeps the installed raw pointers valid for as long as the program runs.
ParticleSystemServices g_SystemServices;
ParticleSystemSync g_Sync;

const ModuleDoor kParticleDoors[] = {
    {"ParticleServices", &IsModuleInterfaceInstalled<ParticleServices>},
    {"ParticleSystemJobs", &IsModuleInterfaceInstalled<ParticleSystemJobs>},
};

} // namespace

void InstallParticleSystemFrame() {
    InstallModuleInterface<ParticleServices>(&g_SystemServices);
    InstallModuleInterface<ParticleSystemJobs>(&g_Sync);
}

void UninstallParticleSystemFrame() {
    // Each interface is cleared only while it still points at this file's object, so a replacement
    // installed later stays.
    if (FindModuleInterface<ParticleServices>() == &g_SystemServices)
        InstallModuleInterface<ParticleServices>(nullptr);
    if (FindModuleInterface<ParticleSystemJobs>() == &g_Sync)
        InstallModuleInterface<ParticleSystemJobs>(nullptr);
}

const ModuleAreaDoors& GetParticleDoors() {
    static const ModuleAreaDoors area{"particles", kParticleDoors};
    return area;
}

} // namespace Orvex
