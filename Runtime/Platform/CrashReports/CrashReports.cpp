/*
 * Connects the process to the crash reporter and manages the reports saved from earlier runs.
 * Installation sets the terminate handler, registers the callback that appends the application
 * record, enables the reporter and then moves a pending report into the reports folder. The
 * remaining functions list, read and remove files there by name. The crash callback and the
 * installer share s_AppInfo, which has to be filled before the callback is registered.
 */
#include "Runtime/Platform/CrashReports/CrashReports.h"

#include "Platform/AppFramework/SystemLog.h"
#include "Platform/CrashReporter/CrashReportFormatter.h"
#include "Platform/CrashReporter/CrashReportParser.h"
#include "Platform/CrashReporter/CrashReporter.h"
#include "Platform/CrashReporter/StackTrace.h"
#include "Runtime/Core/Utilities/BundleIdentifier.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Platform/CrashReports/CrashAppInfoRecord.h"
#include "Runtime/Platform/Device/PlatformQueries.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cxxabi.h>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <typeinfo>

namespace Orvex {
namespace {

// Its address is handed to the reporter as the callback context, so it needs to live as long as
// the process.
CrashAppInfoRecord s_AppInfo;
std::terminate_handler s_PreviousTerminateHandler = nullptr;

void WriteCrashAppInfo(const siginfo_t*, void*, void* context) {
    static_cast<const CrashAppInfoRecord*>(context)->AppendToLiveReport();
}

std::string TypeName(const std::type_info* type) {
    if (type == nullptr)
        return "(unknown)";
    int status = 0;
    // The demangled text is allocated with malloc and must be freed here. On failure the raw type
    // name is used instead, and freeing the null result does nothing.
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type->name();
    std::free(demangled);
    return name;
}

// Uncaught exceptions end the process through the terminate handler: logged with their type,
// reason and call stack, then handed to the handler installed before.
void HandleUncaughtException() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    std::string reason;
    // Terminate can also be reached with no exception in flight; then the type is logged as
    // "(unknown)" and the reason stays empty. Rethrowing is how the exception's what() is reached;
    // types not derived from std::exception leave the reason empty too.
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& exception) {
            reason = exception.what();
        } catch (...) {
        }
    }
    SystemLog::Write("Uncaught exception: %s: %s\n%s", TypeName(type).c_str(), reason.c_str(),
                     StackTrace::Symbols().c_str());
    if (s_PreviousTerminateHandler != nullptr)
        s_PreviousTerminateHandler();
    // Reached when there was no earlier handler or when it returned, since a terminate handler
    // must not return.
    std::abort();
}

// Named by whole seconds: a clock value of 1000 gives "crash-1000" followed by the report
// extension.
std::string SavedReportName() {
    return "crash-" + std::to_string(static_cast<unsigned long long>(std::time(nullptr))) +
           CrashReporter::kReportFileExtension;
}

// Written beside its final name and renamed, so a reader never sees half a report.
bool WriteAtomically(const std::vector<uint8_t>& data, const std::string& path) {
    const std::string temporary = path + ".tmp";
    if (WriteBytesToFile(data.data(), data.size(), temporary) && RenamePath(temporary, path))
        return true;
    // Covers both failures, a partly written temporary file and a rename that did not happen.
    std::remove(temporary.c_str());
    return false;
}

// The pending report is purged only after its copy has been saved. Each earlier failure returns
// with the pending report still in place, so a later start can try again.
void SavePendingReport(CrashReporter& reporter) {
    const std::string folder = GetCrashReportsFolder();
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        PrintfConsole("CrashReporter: could not create crash report directory: %s\n", failure.message().c_str());
        return;
    }
    std::vector<uint8_t> data;
    std::string error;
    if (!reporter.LoadPendingReport(data, error)) {
        PrintfConsole("CrashReporter: failed to load crash report data: %s\n", error.c_str());
        return;
    }
    if (!WriteAtomically(data, AppendPathName(folder, SavedReportName()))) {
        PrintfConsole("CrashReporter: couldn't save crash report.\n");
        return;
    }
    PrintfConsole("CrashReporter: saved pending crash report.\n");
    if (!reporter.PurgePendingReport(error))
        PrintfConsole("CrashReporter: couldn't remove pending report: %s\n", error.c_str());
}

} // namespace

void InstallCrashCallback(const CrashApplicationInfo& application) {
    CrashReporter& reporter = CrashReporter::Shared();
    // The folder follows the program's own identifier, which every other folder of it uses too.
    reporter.Configure(GetCachesFolder(), kBundleIdentifier);
    // The path is asked for after Configure has set the folder. Fill copies the text, so the
    // temporary string may end with this statement.
    if (!s_AppInfo.Fill(reporter.GetLiveReportPath().c_str(), application, kCrashReportEngineVersion)) {
        SystemLog::Write("Crash callback already added!");
        return;
    }
    const CrashReporter::CrashCallbacks callbacks{0, &s_AppInfo, WriteCrashAppInfo};
    reporter.SetCrashCallbacks(&callbacks);
}

void InstallCrashReporter(const CrashApplicationInfo& application) {
    // Set before the folder check, so uncaught exceptions are logged even when there is no caches
    // folder and no reporter.
    s_PreviousTerminateHandler = std::set_terminate(HandleUncaughtException);
    // Without an application folder nothing is kept; start-up says so once for every folder.
    if (GetCachesFolder().empty())
        return;
    // The callback is registered before Enable, so the application record is ready once crashes
    // are being caught.
    InstallCrashCallback(application);
    CrashReporter& reporter = CrashReporter::Shared();
    std::string error;
    if (reporter.Enable(error))
        PrintfConsole("CrashReporter: initialized\n");
    else
        SystemLog::Write("CrashReporter: could not enable crash reporter: %s", error.c_str());
    // Also runs when enabling failed, because a report from an earlier run does not depend on this
    // run's reporter being active.
    if (reporter.HasPendingReport())
        SavePendingReport(reporter);
}

std::string GetCrashReportsFolder() {
    const std::string caches = GetCachesFolder();
    return caches.empty() ? std::string() : AppendPathName(caches, "CrashReports");
}

std::vector<std::string> GetCrashReportFileNames() {
    std::vector<DirectoryEntry> entries;
    ListDirectory(GetCrashReportsFolder(), entries);
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const DirectoryEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

// A NUL is refused because c_str() paths end at it: a name of "a", NUL, "b" would otherwise act on
// the file "a".
bool IsPlainCrashReportName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool ReadCrashReport(const std::string& name, double& timestamp, std::string& text) {
    const std::string folder = GetCrashReportsFolder();
    // Both checks come before the path is joined, so no file is opened without a reports folder or
    // for a name that could lead out of it.
    if (folder.empty() || !IsPlainCrashReportName(name))
        return false;
    std::string bytes;
    CrashReport report;
    if (!ReadFileToString(bytes, AppendPathName(folder, name)) ||
        !CrashReportParser::Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), report)) {
        PrintfConsole("CrashReporter: failed to init crash report\n");
        return false;
    }
    text = CrashReportFormatter::Format(report);
    timestamp = report.hasTimestamp ? static_cast<double>(report.timestamp) : 0.0;
    return true;
}

bool RemoveCrashReport(const std::string& name) {
    const std::string folder = GetCrashReportsFolder();
    if (folder.empty() || !IsPlainCrashReportName(name))
        return false;
    return std::remove(AppendPathName(folder, name).c_str()) == 0;
}

} // namespace Orvex
