/*
 * Builds the text of a parsed report from top to bottom in one string, a line at a time. Format
 * picks the values, SignalName and DateText turn numbers into words, and AppendLine does the
 * formatting and ends the line. Values that cannot be named or dated still get a line, with a
 * placeholder, so the layout stays the same.
 */
#include "Platform/CrashReporter/CrashReportFormatter.h"

#include <cinttypes>
#include <cstdarg>
#include <csignal>
#include <cstdio>
#include <ctime>

namespace Orvex {
namespace {

const char* SignalName(int32_t signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "UNKNOWN";
    }
}

std::string DateText(const CrashReport& report) {
    if (!report.hasTimestamp)
        return "(unknown)";
    const time_t seconds = static_cast<time_t>(report.timestamp);
    struct tm parts {};
    char text[64];
    // gmtime_r fails when the year does not fit its field, which a stored 64-bit timestamp can
    // cause. UTC keeps the text independent of the machine's time zone.
    if (gmtime_r(&seconds, &parts) == nullptr || strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &parts) == 0)
        return "(unknown)";
    return text;
}

// Texts of any length, as the report carries them.
__attribute__((format(printf, 2, 3))) void AppendLine(std::string& text, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    // Formatting uses up an argument list, and this one is needed twice: the copy serves to
    // measure, the original to write.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length > 0) {
        const size_t start = text.size();
        // One extra place for the terminating zero vsnprintf writes, cut off again below.
        // "Version:         c" measures 18, so the string grows by 19 and then shrinks by 1.
        text.resize(start + static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data() + start, static_cast<size_t>(length) + 1, format, arguments);
        text.resize(start + static_cast<size_t>(length));
    }
    va_end(arguments);
    text += '\n';
}

} // namespace

std::string CrashReportFormatter::Format(const CrashReport& report) {
    std::string text;
    AppendLine(text, "Process:         %s [%" PRIu64 "]", report.applicationName.c_str(), report.process);
    AppendLine(text, "Identifier:      %s", report.applicationIdentifier.c_str());
    AppendLine(text, "Version:         %s", report.applicationVersion.c_str());
    AppendLine(text, "Engine Version:  %s", report.engineVersion.c_str());
    AppendLine(text, "Code Type:       X86-64");
    text += '\n';
    AppendLine(text, "Date/Time:       %s", DateText(report).c_str());
    text += '\n';
    AppendLine(text, "Exception Type:  %s", SignalName(report.signal));
    AppendLine(text, "Exception Codes: %" PRId32 " at 0x%016" PRIx64, report.signalCode, report.faultAddress);
    AppendLine(text, "Crashed Thread:  %" PRIu64, report.thread);
    text += '\n';
    AppendLine(text, "Thread %" PRIu64 " Crashed:", report.thread);
    // The index is padded to four columns, so addresses line up for up to 1000 frames.
    for (size_t index = 0; index < report.frames.size(); ++index)
        AppendLine(text, "%-4zu0x%016" PRIx64, index, report.frames[index]);
    return text;
}

} // namespace Orvex
