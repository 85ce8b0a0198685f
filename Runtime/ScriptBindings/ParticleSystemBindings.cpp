// Runtime/ScriptBindings/ParticleSystemBindings.cpp
#include "Runtime/ScriptBindings/ParticleSystemBindings.h"

#include "OrvexEngine/Interop/ParticleSystemCalls.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

namespace Orvex {
namespace {

// Checked before and after the wait: the jobs' end may run code that destroys the system.
ParticleSystem& RequireSyncedSystem(EngineObjectLayout* self) {
    // The result is dropped on purpose: this check only makes a missing system raise before any
    // time is spent waiting.
    SelfCheck<ParticleSystem::kClassID, SelfCheckFailure::kRaise>(AsScripting(self));
    // Called on the class and not on one system, so it needs no pointer that could go stale during
    // the wait.
    ParticleSystem::SyncJobs();
    // The pointer is taken afresh here, and callers use this reference at once. Keeping it across
    // another wait would undo the second check.
    return *static_cast<ParticleSystem*>(
        SelfCheck<ParticleSystem::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

void ParticleSystem_INTERNAL_set_startColor(EngineObjectLayout* self, const ColorLayout* value) {
    // The colour is read only after the check and the wait have passed; value must not be null.
    RequireSyncedSystem(self).SetStartColor(ColorRGBAf(value->r, value->g, value->b, value->a));
}

void ParticleSystem_Internal_Play(EngineObjectLayout* self) {
    // The argument is fixed at true, as it is for Clear, so scripts cannot choose it through these
    // calls.
    RequireSyncedSystem(self).Play(true);
}

void ParticleSystem_Internal_Stop(EngineObjectLayout* self) {
    RequireSyncedSystem(self).Stop();
}

void ParticleSystem_Internal_Clear(EngineObjectLayout* self) {
    RequireSyncedSystem(self).Clear(true);
}

} // namespace

void RegisterParticleSystemInternalCalls() {
    using C = ParticleSystemCalls;
    RegisterInternalCall<C::INTERNAL_set_startColor>("OrvexEngine.ParticleSystem::INTERNAL_set_startColor",
                                                     &ParticleSystem_INTERNAL_set_startColor);
    RegisterInternalCall<C::Internal_Play>("OrvexEngine.ParticleSystem::Internal_Play",
                                           &ParticleSystem_Internal_Play);
    RegisterInternalCall<C::Internal_Stop>("OrvexEngine.ParticleSystem::Internal_Stop",
                                           &ParticleSystem_Internal_Stop);
    RegisterInternalCall<C::Internal_Clear>("OrvexEngine.ParticleSystem::Internal_Clear",
                                            &ParticleSystem_Internal_Clear);
}

void InstallParticleSystemInternalCalls() {
    // The class name here has no namespace, while the call names above carry OrvexEngine.
    SetInternalCallClassRegistration("ParticleSystem", &RegisterParticleSystemInternalCalls);
}

} // namespace Orvex
