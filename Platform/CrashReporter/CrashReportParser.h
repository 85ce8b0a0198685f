// Platform/CrashReporter/CrashReportParser.h
#pragma once
#include "Platform/CrashReporter/CrashReport.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// Reads a stored crash report. The bytes come from a file, so every length is checked against
// what remains and unknown fields are skipped by their wire type; a report without a signal is no
// report.
class CrashReportParser {
public:
    // False, leaving the report in an unspecified state, when the bytes are not a crash report.
    static bool Parse(const uint8_t* bytes, size_t length, CrashReport& report);
};

} // namespace Orvex
