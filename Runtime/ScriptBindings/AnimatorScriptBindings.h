// Runtime/ScriptBindings/AnimatorScriptBindings.h
#pragma once
// The native bodies of OrvexEngine.Animator's and AnimationInfo's internal calls over the animator
// component.

namespace Orvex {

void RegisterAnimatorInternalCalls();
void RegisterAnimationInfoInternalCalls();
// Makes the two the registrations of their classes; before the runtime starts.
void InstallAnimatorInternalCalls();

} // namespace Orvex
