/*
 * Installs handlers for the crash signals and moves a report from one run to the next through two
 * files. Configure sets the paths, then Enable first moves an earlier live report aside, copies
 * the path into static storage and only then installs the handlers. On a crash the handler works
 * from that static state alone: it writes and closes the live file, runs the callback, and puts
 * the earlier signal action back. The remaining methods test for, load and delete the pending file
 * in normal code.
 */
#include "Platform/CrashReporter/CrashReporter.h"

#include "Platform/CrashReporter/CrashRecordWriter.h"
#include "Platform/CrashReporter/CrashReport.h"
#include "Platform/CrashReporter/StackTrace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/syscall.h>
#include <unistd.h>

namespace Orvex {
namespace {

// Each signal's position here is also its slot in s_PreviousActions.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kMaximumFrames = 64;
constexpr size_t kMaximumPathLength = 4096;
constexpr size_t kAlternateStackSize = 64 * 1024;

// Read by the handler, so fixed storage filled before the handlers are installed.
char s_LiveReportPath[kMaximumPathLength];
struct sigaction s_PreviousActions[std::size(kCrashSignals)];
CrashReporter::CrashCallbacks s_Callbacks{};
volatile sig_atomic_t s_Handling = 0;
alignas(16) uint8_t s_AlternateStack[kAlternateStackSize];

// The search stops at the last entry without comparing it, so the result is a valid index even for
// a signal outside the list.
size_t SignalIndex(int signal) {
    size_t index = 0;
    while (index + 1 < std::size(kCrashSignals) && kCrashSignals[index] != signal)
        ++index;
    return index;
}

void WriteLiveReport(int signal, const siginfo_t* info) {
    // Truncates the file, which is why Enable must have moved an earlier report away. Mode 0600
    // keeps the report to the owning user.
    const int file = open(s_LiveReportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    CrashRecordWriter writer(file);
    writer.WriteVarintField(CrashReport::kSignal, static_cast<uint64_t>(signal));
    // Negative codes (sent by a process) keep their 64-bit two's complement, as int32 fields do.
    writer.WriteVarintField(CrashReport::kSignalCode, static_cast<uint64_t>(static_cast<int64_t>(info->si_code)));
    writer.WriteVarintField(CrashReport::kFaultAddress, reinterpret_cast<uintptr_t>(info->si_addr));
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) == 0)
        writer.WriteVarintField(CrashReport::kTimestamp, static_cast<uint64_t>(now.tv_sec));
    writer.WriteVarintField(CrashReport::kThread, static_cast<uint64_t>(syscall(SYS_gettid)));
    writer.WriteVarintField(CrashReport::kProcess, static_cast<uint64_t>(getpid()));
    // On the stack, because the handler must not allocate. 64 addresses take 512 bytes of the
    // alternate stack.
    void* frames[kMaximumFrames];
    const int frameCount = StackTrace::CaptureFrames(frames, kMaximumFrames);
    for (int index = 0; index < frameCount; ++index)
        writer.WriteVarintField(CrashReport::kFrame, reinterpret_cast<uintptr_t>(frames[index]));
    // Closed before the callback runs, so that a callback can append its own record to a complete
    // report.
    writer.Close();
}

void HandleCrashSignal(int signal, siginfo_t* info, void* userContext) {
    // The previous action may let the program carry on, and the interrupted code may be about to
    // read errno.
    const int savedErrno = errno;
    // A second thread crashing meanwhile leaves the first report alone.
    if (s_Handling == 0) {
        s_Handling = 1;
        WriteLiveReport(signal, info);
        if (s_Callbacks.handleSignal != nullptr)
            s_Callbacks.handleSignal(info, userContext, s_Callbacks.context);
    }
    // With the handler installed before back (the default when that ignored the signal), a fault
    // reaches it when its instruction runs again, and a sent signal when this handler returns.
    sigaction(signal, &s_PreviousActions[SignalIndex(signal)], nullptr);
    // Codes of 0 or less mark a signal sent by a process, as kill() or abort() do. No faulting
    // instruction will repeat it, so it is raised again; it stays blocked until this handler
    // returns.
    if (info->si_code <= 0)
        raise(signal);
    errno = savedErrno;
}

std::string ReporterFolderName(std::string bundleIdentifier) {
    // A '/' would split the name into nested folders: "a/b" becomes "a_b".
    std::replace(bundleIdentifier.begin(), bundleIdentifier.end(), '/', '_');
    return bundleIdentifier;
}

} // namespace

CrashReporter& CrashReporter::Shared() {
    static CrashReporter reporter;
    return reporter;
}

void CrashReporter::Configure(const std::string& cachesFolder, const std::string& bundleIdentifier) {
    // The handler uses its own copy of the path, so a change after enabling would make the members
    // disagree with it.
    if (m_Enabled)
        return;
    // An empty folder would put the reporter's folder at the root of the file system.
    if (cachesFolder.empty()) {
        m_Folder.clear();
        m_LiveReportPath.clear();
        m_PendingReportPath.clear();
        return;
    }
    m_Folder = cachesFolder + "/CrashReporterData/" + ReporterFolderName(bundleIdentifier);
    m_LiveReportPath = m_Folder + "/live_report" + kReportFileExtension;
    m_PendingReportPath = m_Folder + "/pending_report" + kReportFileExtension;
}

bool CrashReporter::SetCrashCallbacks(const CrashCallbacks* callbacks) {
    if (callbacks != nullptr && callbacks->version != 0)
        return false;
    // The structure is copied, so the caller's may go away, but what context points to must stay
    // valid for as long as the callback is set.
    s_Callbacks = callbacks != nullptr ? *callbacks : CrashCallbacks{};
    return true;
}

bool CrashReporter::PreparePendingReport(std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(m_Folder, failure);
    if (failure) {
        error = failure.message();
        return false;
    }
    // On a first run there is no live file and this sets failure, which is normal. The size is
    // then the largest possible value, so failure must be tested before it.
    const auto liveSize = std::filesystem::file_size(m_LiveReportPath, failure);
    // An empty live file is left where it is, so it does not replace a pending report; one with
    // content does replace it.
    if (!failure && liveSize > 0)
        std::filesystem::rename(m_LiveReportPath, m_PendingReportPath, failure);
    return true;
}

bool CrashReporter::Enable(std::string& error) {
    if (m_Enabled)
        return true;
    // The limit leaves room for the terminating zero: a path of 4095 characters fills the 4096
    // bytes exactly.
    if (m_LiveReportPath.empty() || m_LiveReportPath.size() >= kMaximumPathLength) {
        error = "the crash reporter has no usable report path";
        return false;
    }
    if (!PreparePendingReport(error))
        return false;
    std::memcpy(s_LiveReportPath, m_LiveReportPath.c_str(), m_LiveReportPath.size() + 1);
    // The first call loads the unwinder, which allocates; the handler's call then does not.
    void* frames[1];
    StackTrace::CaptureFrames(frames, 1);

    stack_t alternate{};
    alternate.ss_sp = s_AlternateStack;
    alternate.ss_size = sizeof s_AlternateStack;
    struct sigaction action {};
    action.sa_sigaction = HandleCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    bool installed = sigaltstack(&alternate, nullptr) == 0;
    for (size_t index = 0; installed && index < std::size(kCrashSignals); ++index) {
        struct sigaction& previous = s_PreviousActions[index];
        installed = sigaction(kCrashSignals[index], &action, &previous) == 0;
        // The two handler members may share storage, so sa_handler means something only without
        // SA_SIGINFO. If SIG_IGN were put back, a sent signal raised again would be dropped and
        // the process would go on after its crash report.
        if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN)
            previous.sa_handler = SIG_DFL;
    }
    if (!installed) {
        error = std::strerror(errno);
        return false;
    }
    m_Enabled = true;
    return true;
}

bool CrashReporter::HasPendingReport() const {
    std::error_code failure;
    // The error_code form does not throw; a missing or unreadable path simply answers false.
    return !m_PendingReportPath.empty() && std::filesystem::is_regular_file(m_PendingReportPath, failure);
}

bool CrashReporter::LoadPendingReport(std::vector<uint8_t>& data, std::string& error) const {
    std::ifstream file(m_PendingReportPath, std::ios::binary);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "the pending report could not be read";
        return false;
    }
    return true;
}

bool CrashReporter::PurgePendingReport(std::string& error) {
    std::error_code failure;
    // Removing a file that does not exist is no error, so purging twice succeeds.
    std::filesystem::remove(m_PendingReportPath, failure);
    if (failure)
        error = failure.message();
    return !failure;
}

} // namespace Orvex
