// Runtime/ScriptBindings/AnimationStateBindings.h
#pragma once
// The native bodies of OrvexEngine.AnimationState's internal calls, and the one managed wrapper
// each state of a legacy animation hands out.

namespace Orvex {

class AnimationState;
struct NativePointerLayout;

// Null for null; the state's wrapper, made on first request and kept until the state goes.
NativePointerLayout* AnimationStateToScriptingObject(AnimationState* state);

void RegisterAnimationStateInternalCalls();
// Makes RegisterAnimationStateInternalCalls the registration of the class AnimationState and lets
// states release their wrappers; before the runtime starts.
void InstallAnimationStateInternalCalls();

} // namespace Orvex
