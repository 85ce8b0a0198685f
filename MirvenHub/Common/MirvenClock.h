// MirvenHub/Common/MirvenClock.h
#pragma once

namespace Mirven {

// Wall-clock seconds since 1970, the time base of the SDK's stored dates; tests step their own.
class MirvenClock {
public:
    using Source = double (*)();

    static double Now();
    // Null restores the system clock.
    static void SetSource(Source source);
};

} // namespace Mirven
