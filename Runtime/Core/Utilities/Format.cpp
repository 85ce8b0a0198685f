/*
 * Format collects its arguments into a va_list for VFormat, which prints through VSNPrintf into a
 * stack buffer and copies the text into a string; a formatting error gives an empty string.
 */
#include "Runtime/Core/Utilities/Format.h"

#include <cstdio>

namespace Orvex {

namespace {
constexpr size_t kFormatBufferSize = 10240;
}

int VSNPrintf(char* buffer, size_t size, const char* format, va_list arguments) {
    return std::vsnprintf(buffer, size, format, arguments);
}

std::string VFormat(const char* format, va_list arguments) {
    char buffer[kFormatBufferSize];
    const int written = VSNPrintf(buffer, sizeof(buffer), format, arguments);
    if (written < 0)
        return std::string();
    // vsnprintf returns the length the full text needs, so a result of 12000 means that 10239
    // characters were kept.
    return std::string(buffer, static_cast<size_t>(written) < sizeof(buffer) ? written : sizeof(buffer) - 1);
}

std::string Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string result = VFormat(format, arguments);
    va_end(arguments);
    return result;
}

} // namespace Orvex
