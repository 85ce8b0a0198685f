// Runtime/Core/Utilities/MonotonicClock.h
#pragma once

namespace Orvex {

// Elapsed real time in seconds from an arbitrary origin, never stepping back with wall-clock changes.
// Tests may put a source of their own in its place.
using MonotonicClockSource = double (*)();

double GetMonotonicTimeSeconds();
// A null source restores the system clock.
void SetMonotonicClockSource(MonotonicClockSource source);

} // namespace Orvex
