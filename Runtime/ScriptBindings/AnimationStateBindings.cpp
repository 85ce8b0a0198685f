// Runtime/ScriptBindings/AnimationStateBindings.cpp
#include "Runtime/ScriptBindings/AnimationStateBindings.h"

#include "OrvexEngine/Interop/AnimationStateCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

namespace Orvex {
namespace {

// A wrapper whose state is gone raises before anything is read.
AnimationState& StateOf(NativePointerLayout* self) {
    // Covers both a null wrapper and a wrapper with an empty pointer, so the accessors below can
    // use the reference directly.
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("%s", "GetRef");
    return *static_cast<AnimationState*>(self->m_Ptr);
}

float AnimationState_get_time(NativePointerLayout* self) {
    // The script side takes a float, so the state's time is converted on the way out.
    return static_cast<float>(StateOf(self).GetTime());
}

void AnimationState_set_time(NativePointerLayout* self, float time) {
    StateOf(self).SetTime(time);
}

float AnimationState_get_speed(NativePointerLayout* self) {
    return StateOf(self).GetSpeed();
}

void AnimationState_set_speed(NativePointerLayout* self, float speed) {
    StateOf(self).SetSpeed(speed);
}

float AnimationState_get_length(NativePointerLayout* self) {
    return StateOf(self).GetLength();
}

ManagedString* AnimationState_get_name(NativePointerLayout* self) {
    // Bound by reference and used at once: the managed string is built from it before the function
    // returns.
    const EngineString& name = StateOf(self).GetName();
    return ManagedStringFromUTF8(name.c_str(), name.size());
}

} // namespace

// Shared with the animation and event bindings, which rely on a null state giving null instead of
// an exception. The manager is tested too, because it supplies the managed class for the wrapper.
NativePointerLayout* AnimationStateToScriptingObject(AnimationState* state) {
    const ScriptingManager* manager = GetScriptingManagerPtr();
    if (state == nullptr || manager == nullptr)
        return nullptr;
    // The handle lives in the state itself, which ties the wrapper to that state instead of to the
    // caller asking for it.
    ScriptingObject* wrapper =
        TrackedReferenceToScriptingObject(state->GetScriptObjectHandle(), state, manager->GetCommonClasses().animationState);
    return static_cast<NativePointerLayout*>(AsManaged(wrapper));
}

void RegisterAnimationStateInternalCalls() {
    using C = AnimationStateCalls;
    RegisterInternalCall<C::get_time>("OrvexEngine.AnimationState::get_time", &AnimationState_get_time);
    RegisterInternalCall<C::set_time>("OrvexEngine.AnimationState::set_time", &AnimationState_set_time);
    RegisterInternalCall<C::get_speed>("OrvexEngine.AnimationState::get_speed", &AnimationState_get_speed);
    RegisterInternalCall<C::set_speed>("OrvexEngine.AnimationState::set_speed", &AnimationState_set_speed);
    RegisterInternalCall<C::get_length>("OrvexEngine.AnimationState::get_length", &AnimationState_get_length);
    RegisterInternalCall<C::get_name>("OrvexEngine.AnimationState::get_name", &AnimationState_get_name);
}

void InstallAnimationStateInternalCalls() {
    SetInternalCallClassRegistration("AnimationState", &RegisterAnimationStateInternalCalls);
    // Gives the animation code a function for releasing wrappers, the counterpart of the tracked
    // references made in AnimationStateToScriptingObject. Without it, the state class would have
    // no release function from here to let go of them.
    AnimationState::SetWrapperRelease(&ReleaseTrackedReference);
}

} // namespace Orvex
