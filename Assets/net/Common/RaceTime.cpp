// Assets/net/Common/RaceTime.cpp
#include "Assets/net/Common/RaceTime.h"

#include <limits>

namespace Game::Common {

int32_t RaceTime::ToMilliseconds(float seconds) {
    // The product is a float on purpose: in double, 1.005 s gives 1004.
    const float milliseconds = seconds * 1000.0f;
    if (!(milliseconds > 0.0f))
        return 0;
    if (milliseconds >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(milliseconds);
}

} // namespace Game::Common
