// Platform/CrashReporter/StackTrace.h
#pragma once
#include <string>

namespace Orvex {

// The calling thread's stack: return addresses for the crash handler to record, and the symbol
// lines of the frames for a report written outside a crash.
class StackTrace {
public:
    // Up to `capacity` return addresses, innermost first; the count written. Safe in a signal
    // handler once the first call, outside it, has loaded the unwinder.
    static int CaptureFrames(void** frames, int capacity);
    // One line a frame, each ending in a newline; empty when the symbols cannot be had.
    static std::string Symbols();
};

} // namespace Orvex
