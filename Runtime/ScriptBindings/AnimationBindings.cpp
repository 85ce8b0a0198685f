// Runtime/ScriptBindings/AnimationBindings.cpp
#include "Runtime/ScriptBindings/AnimationBindings.h"

#include "OrvexEngine/Interop/AnimationCalls.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/AnimationStateBindings.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <string>

namespace Orvex {
namespace {

// A wrapper of anything but a live animation component raises before anything changes.
Animation& ScriptingObjectToAnimation(EngineObjectLayout* self) {
    // The check raises on failure, so the functions below use the returned reference without
    // testing it.
    return *static_cast<Animation*>(SelfCheck<Animation::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

void Animation_INTERNAL_CALL_Stop(EngineObjectLayout* self) {
    ScriptingObjectToAnimation(self).Stop();
}

void Animation_INTERNAL_CALL_Sample(EngineObjectLayout* self) {
    ScriptingObjectToAnimation(self).Sample();
}

bool Animation_get_isPlaying(EngineObjectLayout* self) {
    return ScriptingObjectToAnimation(self).IsPlaying();
}

// The component is resolved before the name is converted, so a bad wrapper raises first. The
// converted text is a temporary that lasts until the end of the return statement, long enough for
// the call that reads it.
bool Animation_IsPlaying(EngineObjectLayout* self, ManagedString* name) {
    Animation& animation = ScriptingObjectToAnimation(self);
    return animation.IsPlaying(ManagedStringToUTF8(name).c_str());
}

// The mode goes to the component as the plain integer the script passed; no range is checked here.
bool Animation_Play(EngineObjectLayout* self, ManagedString* name, int32_t mode) {
    Animation& animation = ScriptingObjectToAnimation(self);
    return animation.Play(ManagedStringToUTF8(name).c_str(), mode);
}

bool Animation_PlayDefaultAnimation(EngineObjectLayout* self, int32_t mode) {
    return ScriptingObjectToAnimation(self).PlayDefaultAnimation(mode);
}

int32_t Animation_GetStateCount(EngineObjectLayout* self) {
    // The native count is a size_t, while the script side takes a 32-bit signed integer.
    return static_cast<int32_t>(ScriptingObjectToAnimation(self).GetStateCount());
}

NativePointerLayout* Animation_GetState(EngineObjectLayout* self, ManagedString* name) {
    Animation& animation = ScriptingObjectToAnimation(self);
    // A null state from the lookup is handed to the script as null; unlike the lookup by index,
    // this one raises no exception of its own.
    return AnimationStateToScriptingObject(animation.GetState(ManagedStringToUTF8(name).c_str()));
}

NativePointerLayout* Animation_GetStateAtIndex(EngineObjectLayout* self, int32_t index) {
    Animation& animation = ScriptingObjectToAnimation(self);
    // Valid indices run from 0 to count - 1: with three states, 2 is accepted while 3 and -1
    // raise. The sign is tested before the cast, because a negative value would turn into a huge
    // size_t. The access below relies on the raise not returning.
    if (index < 0 || static_cast<size_t>(index) >= animation.GetStateCount())
        RaiseOrvexException("%s", "Animation State out of bounds!");
    return AnimationStateToScriptingObject(animation.GetStateAtIndex(static_cast<size_t>(index)));
}

} // namespace

void RegisterAnimationInternalCalls() {
    using C = AnimationCalls;
    // The template argument gives the call's signature and the string its managed name; both have
    // to agree with the native function passed beside them.
    RegisterInternalCall<C::INTERNAL_CALL_Stop>("OrvexEngine.Animation::INTERNAL_CALL_Stop",
                                                &Animation_INTERNAL_CALL_Stop);
    RegisterInternalCall<C::INTERNAL_CALL_Sample>("OrvexEngine.Animation::INTERNAL_CALL_Sample",
                                                  &Animation_INTERNAL_CALL_Sample);
    RegisterInternalCall<C::get_isPlaying>("OrvexEngine.Animation::get_isPlaying", &Animation_get_isPlaying);
    RegisterInternalCall<C::IsPlaying>("OrvexEngine.Animation::IsPlaying", &Animation_IsPlaying);
    RegisterInternalCall<C::Play>("OrvexEngine.Animation::Play", &Animation_Play);
    RegisterInternalCall<C::PlayDefaultAnimation>("OrvexEngine.Animation::PlayDefaultAnimation",
                                                  &Animation_PlayDefaultAnimation);
    RegisterInternalCall<C::GetStateCount>("OrvexEngine.Animation::GetStateCount", &Animation_GetStateCount);
    RegisterInternalCall<C::GetState>("OrvexEngine.Animation::GetState", &Animation_GetState);
    RegisterInternalCall<C::GetStateAtIndex>("OrvexEngine.Animation::GetStateAtIndex", &Animation_GetStateAtIndex);
}

void InstallAnimationInternalCalls() {
    // Binds nothing yet: only the function pointer is handed over, under the class name, and the
    // calls are bound when that function runs.
    SetInternalCallClassRegistration("Animation", &RegisterAnimationInternalCalls);
}

} // namespace Orvex
