// Runtime/ScriptBindings/AnimationCurveBindings.h
#pragma once
// The native bodies of OrvexEngine.AnimationCurve's internal calls, over the core's float curve.

namespace Orvex {

void RegisterAnimationCurveInternalCalls();
// Makes RegisterAnimationCurveInternalCalls the registration of the class AnimationCurve; before
// the runtime starts.
void InstallAnimationCurveInternalCalls();

} // namespace Orvex
