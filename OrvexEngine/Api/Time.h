// OrvexEngine/Api/Time.h
#pragma once
// OrvexEngine.Time for compiled game code: the game clock the time manager keeps.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Interop/TimeMembers.h"

namespace OrvexEngine {

class Time {
public:
    static constexpr const char* kClassName = "Time";

    static float time() {
        EngineFrame<"Time", "get_time", 0> frame;
        return Orvex::TimeMembers::GetTime();
    }
    static float deltaTime() {
        EngineFrame<"Time", "get_deltaTime", 0> frame;
        return Orvex::TimeMembers::GetDeltaTime();
    }
    static float smoothDeltaTime() {
        EngineFrame<"Time", "get_smoothDeltaTime", 0> frame;
        return Orvex::TimeMembers::GetSmoothDeltaTime();
    }
    static float fixedDeltaTime() {
        EngineFrame<"Time", "get_fixedDeltaTime", 0> frame;
        return Orvex::TimeMembers::GetFixedDeltaTime();
    }
    static float unscaledTime() {
        EngineFrame<"Time", "get_unscaledTime", 0> frame;
        return Orvex::TimeMembers::GetUnscaledTime();
    }
    static float unscaledDeltaTime() {
        EngineFrame<"Time", "get_unscaledDeltaTime", 0> frame;
        return Orvex::TimeMembers::GetUnscaledDeltaTime();
    }
    static float timeScale() {
        EngineFrame<"Time", "get_timeScale", 0> frame;
        return Orvex::TimeMembers::GetTimeScale();
    }
    static void timeScale(float value) {
        EngineFrame<"Time", "set_timeScale", 1> frame;
        Orvex::TimeMembers::SetTimeScale(value);
    }
    static int32_t frameCount() {
        EngineFrame<"Time", "get_frameCount", 0> frame;
        return Orvex::TimeMembers::GetFrameCount();
    }
    static float realtimeSinceStartup() {
        EngineFrame<"Time", "get_realtimeSinceStartup", 0> frame;
        return Orvex::TimeMembers::GetRealtimeSinceStartup();
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Time, Getter<"get_time">(&Time::time), Getter<"get_deltaTime">(&Time::deltaTime),
                  Getter<"get_smoothDeltaTime">(&Time::smoothDeltaTime),
                  Getter<"get_fixedDeltaTime">(&Time::fixedDeltaTime),
                  Getter<"get_unscaledTime">(&Time::unscaledTime),
                  Getter<"get_unscaledDeltaTime">(&Time::unscaledDeltaTime),
                  Getter<"get_timeScale">(&Time::timeScale), Setter<"set_timeScale">(&Time::timeScale),
                  Getter<"get_frameCount">(&Time::frameCount),
                  Getter<"get_realtimeSinceStartup">(&Time::realtimeSinceStartup))
