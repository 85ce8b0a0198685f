// Platform/ManagedRuntime/ManagedTimeSpanFormat.cpp
#include "Platform/ManagedRuntime/ManagedTimeSpanFormat.h"

#include <cmath>
#include <cstdio>

namespace Orvex {

int64_t TimeSpanMillisecondsFromSeconds(double seconds) {
    // The cast cuts toward zero, so a half carrying the value's sign is added first: -0.0625 s is
    // -62.5 ms, then -63.0, and gives -63.
    return static_cast<int64_t>(seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5));
}

std::string FormatTimeSpanClock(int64_t milliseconds) {
    const bool negative = milliseconds < 0;
    // Negating as unsigned gives INT64_MIN its magnitude of 2^63, where a signed negation would
    // overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(milliseconds) : static_cast<uint64_t>(milliseconds);
    char text[32];
    // Whole days drop out: 90061001 ms is 25 h 1 min 1.001 s and prints "01:01:01.001".
    std::snprintf(text, sizeof text, "%s%02u:%02u:%02u.%03u", negative ? "-" : "",
                  static_cast<unsigned>(magnitude / 3600000 % 24), static_cast<unsigned>(magnitude / 60000 % 60),
                  static_cast<unsigned>(magnitude / 1000 % 60), static_cast<unsigned>(magnitude % 1000));
    return text;
}

} // namespace Orvex
