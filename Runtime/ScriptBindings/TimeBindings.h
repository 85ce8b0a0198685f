// Runtime/ScriptBindings/TimeBindings.h
#pragma once
// The native bodies of the scripts' Time class: the time manager's clocks as they stand at the call.
// Without a time manager every clock reads 0 and the time scale cannot be set.
#include <cstdint>

namespace Orvex {

// The active clock: the fixed-step clock inside a fixed step, the frame clock otherwise.
float Time_get_time();
float Time_get_deltaTime();
float Time_get_smoothDeltaTime();
float Time_get_fixedDeltaTime();
float Time_get_unscaledTime();
float Time_get_unscaledDeltaTime();
float Time_get_timeScale();
// Outside 0 to 100 (NaN too) the scale stays, with the time manager's error.
void Time_set_timeScale(float value);
int32_t Time_get_frameCount();
// Read from the real-time clock on every call.
float Time_get_realtimeSinceStartup();

void RegisterTimeInternalCalls();
// Makes RegisterTimeInternalCalls the registration of the class Time; before the runtime starts.
void InstallTimeInternalCalls();

} // namespace Orvex
