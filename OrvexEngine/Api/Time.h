// OrvexEngine/Api/Time.h
#pragma once
// OrvexEngine.Time for compiled game code: the game clock the time manager keeps.
#include "OrvexEngine/Interop/TimeMembers.h"

namespace OrvexEngine {

class Time {
public:
    static constexpr const char* kClassName = "Time";

    static float time() { return Orvex::TimeMembers::GetTime(); }
    static float deltaTime() { return Orvex::TimeMembers::GetDeltaTime(); }
    static float smoothDeltaTime() { return Orvex::TimeMembers::GetSmoothDeltaTime(); }
    static float fixedDeltaTime() { return Orvex::TimeMembers::GetFixedDeltaTime(); }
    static float unscaledTime() { return Orvex::TimeMembers::GetUnscaledTime(); }
    static float unscaledDeltaTime() { return Orvex::TimeMembers::GetUnscaledDeltaTime(); }
    static float timeScale() { return Orvex::TimeMembers::GetTimeScale(); }
    static void timeScale(float value) { Orvex::TimeMembers::SetTimeScale(value); }
    static int32_t frameCount() { return Orvex::TimeMembers::GetFrameCount(); }
    static float realtimeSinceStartup() { return Orvex::TimeMembers::GetRealtimeSinceStartup(); }
};

} // namespace OrvexEngine
