// Platform/CrashReporter/CrashReportFormatter.h
#pragma once
#include "Platform/CrashReporter/CrashReport.h"

#include <string>

namespace Orvex {

// A crash report as the crash-log text people read: the process and application, the time, the
// signal with its code and address, and the crashed thread's return addresses one a line.
class CrashReportFormatter {
public:
    static std::string Format(const CrashReport& report);
};

} // namespace Orvex
