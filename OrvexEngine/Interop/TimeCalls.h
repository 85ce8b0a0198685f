// OrvexEngine/Interop/TimeCalls.h
#pragma once
// The function types of OrvexEngine.Time's internal calls, shared by the script side and the native
// bodies.
#include <cstdint>

namespace Orvex {

struct TimeCalls {
    using get_time = float();
    using get_deltaTime = float();
    using get_smoothDeltaTime = float();
    using get_fixedDeltaTime = float();
    using get_unscaledTime = float();
    using get_unscaledDeltaTime = float();
    using get_timeScale = float();
    using set_timeScale = void(float value);
    using get_frameCount = int32_t();
    using get_realtimeSinceStartup = float();
};

} // namespace Orvex
