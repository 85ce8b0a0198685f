/*
 * Forwards the kit's errors, assertions and prints to the central log under three different log
 * types, dropping debug warnings.
 */
#include "Runtime/Dynamics/ErrorStream.h"

#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {

void ErrorStream::reportError(int32_t code, const char* message, const char* file, int line) {
    if (code == Kit::kErrorDebugWarning)
        return;
    ReportLogMessage(message, 0, file, line, kLogError, 0, 0);
}

bool ErrorStream::reportAssertViolation(const char* message, const char* file, int line) {
    ReportLogMessage(message, 0, file, line, kLogAssert, 0, 0);
    return true;
}

void ErrorStream::print(const char* message) {
    ReportLogMessage(message, 0, "", 0, kLogMessage, 0, 0);
}

} // namespace Orvex
