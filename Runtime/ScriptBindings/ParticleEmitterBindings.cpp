// Runtime/ScriptBindings/ParticleEmitterBindings.cpp
#include "Runtime/ScriptBindings/ParticleEmitterBindings.h"

#include "OrvexEngine/Interop/ParticleEmitterCalls.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

namespace Orvex {
namespace {

// Forwards the scripts' emitter calls to the legacy particle emitter. Every body obtains its
// emitter through the raising self check, so a wrapper with nothing behind it raises into the
// script before any setting is read or changed. The class ID given to that check is what makes the
// downcast valid.
ParticleEmitter& RequireEmitter(EngineObjectLayout* self) {
    return *static_cast<ParticleEmitter*>(
        SelfCheck<ParticleEmitter::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

void ParticleEmitter_set_emit(EngineObjectLayout* self, bool value) {
    RequireEmitter(self).SetEmit(value);
}

float ParticleEmitter_get_minEmission(EngineObjectLayout* self) {
    return RequireEmitter(self).GetMinEmission();
}

float ParticleEmitter_get_maxEmission(EngineObjectLayout* self) {
    return RequireEmitter(self).GetMaxEmission();
}

void ParticleEmitter_Emit2(EngineObjectLayout* self, int32_t count) {
    // The count goes on as the script gave it, so zero and negative counts are the emitter's to
    // handle.
    RequireEmitter(self).Emit(count);
}

} // namespace

void RegisterParticleEmitterInternalCalls() {
    using C = ParticleEmitterCalls;
    // The managed name in the string and the ParticleEmitterCalls member have to name the same
    // call; Emit2 keeps its digit in both.
    RegisterInternalCall<C::set_emit>("OrvexEngine.ParticleEmitter::set_emit", &ParticleEmitter_set_emit);
    RegisterInternalCall<C::get_minEmission>("OrvexEngine.ParticleEmitter::get_minEmission",
                                             &ParticleEmitter_get_minEmission);
    RegisterInternalCall<C::get_maxEmission>("OrvexEngine.ParticleEmitter::get_maxEmission",
                                             &ParticleEmitter_get_maxEmission);
    RegisterInternalCall<C::Emit2>("OrvexEngine.ParticleEmitter::Emit2", &ParticleEmitter_Emit2);
}

void InstallParticleEmitterInternalCalls() {
    SetInternalCallClassRegistration("ParticleEmitter", &RegisterParticleEmitterInternalCalls);
}

} // namespace Orvex
