/*
 * Wraps the C library's backtrace calls: raw addresses for the crash handler, and text for normal
 * code only, since Symbols allocates.
 */
#include "Platform/CrashReporter/StackTrace.h"

#include <execinfo.h>

#include <cstdlib>

namespace Orvex {

int StackTrace::CaptureFrames(void** frames, int capacity) {
    return backtrace(frames, capacity);
}

std::string StackTrace::Symbols() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    for (int index = 0; symbols != nullptr && index < count; ++index)
        text.append(symbols[index]).append("\n");
    // The lines share one allocated block, so only the array is freed.
    std::free(symbols);
    return text;
}

} // namespace Orvex
