// Runtime/ScriptBindings/ParticleSystemBindings.h
#pragma once
// The native bodies of OrvexEngine.ParticleSystem's internal calls: each waits for the particle
// jobs before it changes the system.

namespace Orvex {

void RegisterParticleSystemInternalCalls();
// Makes RegisterParticleSystemInternalCalls the registration of the class ParticleSystem; before the
// runtime starts.
void InstallParticleSystemInternalCalls();

} // namespace Orvex
