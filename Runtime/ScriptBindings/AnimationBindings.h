// Runtime/ScriptBindings/AnimationBindings.h
#pragma once
// The native bodies of OrvexEngine.Animation's internal calls over the legacy animation component.

namespace Orvex {

void RegisterAnimationInternalCalls();
// Makes RegisterAnimationInternalCalls the registration of the class Animation; before the runtime
// starts.
void InstallAnimationInternalCalls();

} // namespace Orvex
