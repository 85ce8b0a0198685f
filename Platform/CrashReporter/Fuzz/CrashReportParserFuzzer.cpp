// Reads arbitrary bytes as a stored crash report; every outcome must be a report or a refusal,
// never a read outside the bytes, and a report must format.
#include "Platform/CrashReporter/CrashReportFormatter.h"
#include "Platform/CrashReporter/CrashReportParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Orvex::CrashReport report;
    if (Orvex::CrashReportParser::Parse(data, size, report))
        Orvex::CrashReportFormatter::Format(report);
    return 0;
}
