// Platform/ManagedRuntime/ManagedTimeSpanFormat.h
#pragma once
// The runtime's time spans of whole milliseconds: one made from seconds as the runtime makes it
// (rounded to the nearest millisecond, halves away from zero), and its clock text.
#include <cstdint>
#include <string>

namespace Orvex {

int64_t TimeSpanMillisecondsFromSeconds(double seconds);

// "hh:mm:ss.fff", hours of the day, two digits each and three for the milliseconds, "-" before a
// negative span.
std::string FormatTimeSpanClock(int64_t milliseconds);

} // namespace Orvex
