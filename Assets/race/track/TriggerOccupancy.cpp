/*
 * Steps an opening by rate times seconds, stopping at travel or 0: 0.9 plus 0.2 toward 1 gives 1.
 */
#include "Assets/race/track/TriggerOccupancy.h"

#include <algorithm>

namespace Game {

float MoveOpening(float opening, int32_t inside, float travel, float rate, float seconds) {
    return inside > 0 ? std::min(opening + rate * seconds, travel) : std::max(opening - rate * seconds, 0.0f);
}

} // namespace Game
