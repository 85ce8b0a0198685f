// Runtime/ScriptBindings/AnimationEventBindings.h
#pragma once
// The native bodies of OrvexEngine.AnimationEvent's internal calls over the engine's event record.

namespace Orvex {

void RegisterAnimationEventInternalCalls();
// Makes RegisterAnimationEventInternalCalls the registration of the class AnimationEvent; before
// the runtime starts.
void InstallAnimationEventInternalCalls();

} // namespace Orvex
