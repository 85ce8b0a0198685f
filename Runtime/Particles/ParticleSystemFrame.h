// Runtime/Particles/ParticleSystemFrame.h
#pragma once
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

namespace Orvex {

// The particle systems' doors for the player loop (the frame's begin and end) and for the
// renderers' update (the wait for the jobs), installed with the particle system class.
void InstallParticleSystemFrame();
void UninstallParticleSystemFrame();
// The doors start-up checks: the two above and the wind zones' list, which the scene's culling
// is to install.
const ModuleAreaDoors& GetParticleDoors();

} // namespace Orvex
