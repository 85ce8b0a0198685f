#include "Platform/AppFramework/SystemLog.h"

#include "Runtime/Core/Utilities/Format.h"

#include <cstdio>
#include <string>

namespace Orvex {

void SystemLog::Write(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    WriteV(format, arguments);
    va_end(arguments);
}

void SystemLog::WriteV(const char* format, va_list arguments) {
    std::string line = format ? VFormat(format, arguments) : std::string();
    if (line.empty() || line.back() != '\n')
        line += '\n';
    // One call under the stream's lock keeps the line whole.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace Orvex
