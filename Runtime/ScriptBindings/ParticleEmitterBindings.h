// Runtime/ScriptBindings/ParticleEmitterBindings.h
#pragma once
// The native bodies of OrvexEngine.ParticleEmitter's internal calls, over the legacy emitter.

namespace Orvex {

void RegisterParticleEmitterInternalCalls();
// Makes RegisterParticleEmitterInternalCalls the registration of the class ParticleEmitter; before
// the runtime starts.
void InstallParticleEmitterInternalCalls();

} // namespace Orvex
