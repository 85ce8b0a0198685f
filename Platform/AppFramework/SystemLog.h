// Platform/AppFramework/SystemLog.h
#pragma once
#include <cstdarg>

namespace Orvex {

// The system's log, on standard error: one line a message, written whole so that lines from
// several threads never interleave.
class SystemLog {
public:
    static void Write(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void WriteV(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));
};

} // namespace Orvex
