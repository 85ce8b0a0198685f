// Platform/CrashReporter/CrashReporter.h
#pragma once
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// The process's crash reporter. Once enabled, a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT) writes a report to the live file from the signal handler, on an alternate stack so that a
// stack overflow can still be reported, then runs the crash callback and lets the signal end the
// process as it would have. At the next launch the live file becomes the pending report, which the
// application saves and purges.
class CrashReporter {
public:
    static constexpr const char* kReportFileExtension = ".crashreport";

    // Runs inside the signal handler, after the report is written: only async-signal-safe calls.
    using CrashHandler = void (*)(const siginfo_t* info, void* userContext, void* context);
    struct CrashCallbacks {
        // 0 is the only version there is.
        uint32_t version;
        void* context;
        CrashHandler handleSignal;
    };

    static CrashReporter& Shared();

    // The reporter's folder: the caches folder, the reporter's data folder and one named after the
    // bundle identifier with every '/' replaced by '_'. Set before enabling; later calls change
    // nothing once enabled. Without a caches folder there is no report path, and enabling fails.
    void Configure(const std::string& cachesFolder, const std::string& bundleIdentifier);
    const std::string& GetLiveReportPath() const { return m_LiveReportPath; }

    // False for a version other than 0; null removes the callback.
    bool SetCrashCallbacks(const CrashCallbacks* callbacks);

    // Installs the handlers; an earlier run's live report becomes the pending report. False, with
    // the reason, when the folder cannot be made or a handler cannot be installed.
    bool Enable(std::string& error);
    bool IsEnabled() const { return m_Enabled; }

    bool HasPendingReport() const;
    bool LoadPendingReport(std::vector<uint8_t>& data, std::string& error) const;
    bool PurgePendingReport(std::string& error);

private:
    CrashReporter() = default;
    bool PreparePendingReport(std::string& error);

    std::string m_Folder;
    std::string m_LiveReportPath;
    std::string m_PendingReportPath;
    bool m_Enabled = false;
};

} // namespace Orvex
