// Assets/race/track/TriggerOccupancy.h
#pragma once
// What a gate and a door share: the count of colliders inside their trigger, never below 0, and
// an opening that moves at a fixed rate toward its full travel while the count is positive and
// back to closed otherwise.
#include <cstdint>

namespace Game {

inline void EnterTrigger(int32_t& inside) {
    ++inside;
}

inline void ExitTrigger(int32_t& inside) {
    if (inside > 0)
        --inside;
}

// The opening after a frame of `seconds` at `rate` units a second toward `travel` or 0.
float MoveOpening(float opening, int32_t inside, float travel, float rate, float seconds);

} // namespace Game
