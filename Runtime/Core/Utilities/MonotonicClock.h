// Runtime/Core/Utilities/MonotonicClock.h
#pragma once
#include <cstdint>

namespace Orvex {

// Elapsed real time in seconds from an arbitrary origin, never stepping back with wall-clock changes.
// Tests may put a source of their own in its place.
using MonotonicClockSource = double (*)();

double GetMonotonicTimeSeconds();
// A null source restores the system clock.
void SetMonotonicClockSource(MonotonicClockSource source);
// How often the source was set: an origin read under an earlier source lies on another time line,
// so a clock that keeps one takes it again when this count moves.
uint32_t GetMonotonicClockSourceChanges();

// The engine's tick count: CLOCK_MONOTONIC nanoseconds on this platform, read from the system
// clock whatever source the seconds clock has.
uint64_t GetMonotonicTicks();

// The engine's tick counts (the player loop's timings, loading times) are nanoseconds on this
// platform, so a tick difference is already in nanoseconds.
inline uint64_t TicksToNanoseconds(uint64_t ticks) {
    return ticks;
}

} // namespace Orvex
