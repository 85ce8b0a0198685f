// Runtime/Platform/CrashReports/CrashReports.h
#pragma once
#include <string>
#include <vector>

namespace Orvex {

// Crash reports for the scripts: the crash reporter is installed first thing in the process, an
// earlier run's pending report is saved into the "CrashReports" folder of the caches folder, and
// the scripts list, read and remove the saved files by name. Without a caches folder there is no
// reporter and no folder (empty), and nothing is read or removed. At crash time a record naming the
// application and the engine version is appended to the report.

// What the appended record names; a missing value is the empty text.
struct CrashApplicationInfo {
    std::string identifier;
    std::string displayName;
    std::string version;
};

constexpr const char* kCrashReportEngineVersion = "4.6.5f1";

void InstallCrashReporter(const CrashApplicationInfo& application);
// Records the crash-time context and registers the crash callback; a second call logs
// "Crash callback already added!" and keeps the first context.
void InstallCrashCallback(const CrashApplicationInfo& application);

std::string GetCrashReportsFolder();
// Every entry of the folder, in the order the system lists them; empty without the folder.
std::vector<std::string> GetCrashReportFileNames();
// Names from scripts join the folder, so only plain names are taken: no '/', not "." or "..".
bool IsPlainCrashReportName(const std::string& name);
// The report as crash-log text and its time in whole seconds since 1970 (0 when it has none).
// False, leaving both alone, for a name that is not plain or a file that is not a report.
bool ReadCrashReport(const std::string& name, double& timestamp, std::string& text);
// True only when the system removed the file; false for a name that is not plain.
bool RemoveCrashReport(const std::string& name);

} // namespace Orvex
