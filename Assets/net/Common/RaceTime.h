// Assets/net/Common/RaceTime.h
#pragma once
#include <cstdint>

namespace Game::Common {

// A race's time as the race-finish requests send it under race_time: whole milliseconds.
class RaceTime {
public:
    // Seconds times 1000 in single precision, as the race clock keeps them, the fraction dropped.
    // A clock that ran wrong must not reach the server as a time no race can have: NaN and
    // negatives give 0, and a time past the int32 range gives its largest value.
    static int32_t ToMilliseconds(float seconds);
};

} // namespace Game::Common
