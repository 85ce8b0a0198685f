// Runtime/ScriptBindings/TimeBindings.cpp
#include "Runtime/ScriptBindings/TimeBindings.h"

#include "OrvexEngine/Interop/TimeCalls.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"

namespace Orvex {
namespace {

// The value the time manager answers, or zero without one.
template <typename Value>
Value ReadClock(Value (TimeManager::*read)() const) {
    // The manager is looked up afresh on every read, so no pointer to it outlives the call.
    const TimeManager* time = GetTimeManager();
    // Value is deduced from the getter passed in, so a getter's own type survives until the caller
    // casts it. Value() is value-initialised, which is 0 for the number types read here.
    return time != nullptr ? (time->*read)() : Value();
}

} // namespace

float Time_get_time() {
    // Narrowed only after the read. A float has 24 significant bits, so from 16384 seconds on
    // neighbouring results lie about 0.002 s apart; prefer the delta clocks for fine steps in long
    // sessions.
    return static_cast<float>(ReadClock(&TimeManager::GetCurTime));
}

float Time_get_deltaTime() {
    return ReadClock(&TimeManager::GetDeltaTime);
}

float Time_get_smoothDeltaTime() {
    return ReadClock(&TimeManager::GetSmoothDeltaTime);
}

float Time_get_fixedDeltaTime() {
    return ReadClock(&TimeManager::GetFixedDeltaTime);
}

float Time_get_unscaledTime() {
    return ReadClock(&TimeManager::GetUnscaledTime);
}

float Time_get_unscaledDeltaTime() {
    return ReadClock(&TimeManager::GetUnscaledDeltaTime);
}

float Time_get_timeScale() {
    return ReadClock(&TimeManager::GetTimeScale);
}

void Time_set_timeScale(float value) {
    // Without a manager the value is dropped silently; the range check and its error belong to
    // SetTimeScale.
    if (TimeManager* time = GetTimeManager())
        time->SetTimeScale(value);
}

int32_t Time_get_frameCount() {
    return ReadClock(&TimeManager::GetFrameCount);
}

float Time_get_realtimeSinceStartup() {
    // Narrowed to float like get_time, with the same loss of fine steps at large values.
    return static_cast<float>(ReadClock(&TimeManager::GetRealtimeSinceStartup));
}

void RegisterTimeInternalCalls() {
    using C = TimeCalls;
    // Each entry ties together the constant in TimeCalls, the managed name and the native body.
    // Renaming a call means changing all three.
    RegisterInternalCall<C::get_time>("OrvexEngine.Time::get_time", &Time_get_time);
    RegisterInternalCall<C::get_deltaTime>("OrvexEngine.Time::get_deltaTime", &Time_get_deltaTime);
    RegisterInternalCall<C::get_smoothDeltaTime>("OrvexEngine.Time::get_smoothDeltaTime",
                                                 &Time_get_smoothDeltaTime);
    RegisterInternalCall<C::get_fixedDeltaTime>("OrvexEngine.Time::get_fixedDeltaTime",
                                                &Time_get_fixedDeltaTime);
    RegisterInternalCall<C::get_unscaledTime>("OrvexEngine.Time::get_unscaledTime", &Time_get_unscaledTime);
    RegisterInternalCall<C::get_unscaledDeltaTime>("OrvexEngine.Time::get_unscaledDeltaTime",
                                                   &Time_get_unscaledDeltaTime);
    RegisterInternalCall<C::get_timeScale>("OrvexEngine.Time::get_timeScale", &Time_get_timeScale);
    RegisterInternalCall<C::set_timeScale>("OrvexEngine.Time::set_timeScale", &Time_set_timeScale);
    RegisterInternalCall<C::get_frameCount>("OrvexEngine.Time::get_frameCount", &Time_get_frameCount);
    RegisterInternalCall<C::get_realtimeSinceStartup>("OrvexEngine.Time::get_realtimeSinceStartup",
                                                      &Time_get_realtimeSinceStartup);
}

void InstallTimeInternalCalls() {
    // Passes the function itself without calling it. The class name is bare here, while the call
    // names above carry the namespace.
    SetInternalCallClassRegistration("Time", &RegisterTimeInternalCalls);
}

} // namespace Orvex
