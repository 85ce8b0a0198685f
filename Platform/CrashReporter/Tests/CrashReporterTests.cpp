/*
 * Crashes forked children on purpose and checks what they leave behind. A child configures and
 * enables the shared reporter on the fixture's temporary folder and then dies, so the signal
 * handlers it installs never reach the test process. The parent waits for it, learns from the wait
 * status how it ended, and parses the report file it wrote. The two share no memory after the
 * fork, so a child answers a failed step through its exit code rather than a gtest assertion.
 */
#include "Platform/CrashReporter/CrashReportParser.h"
#include "Platform/CrashReporter/CrashReporter.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// The sanitizer's options that let a crash reach the reporter are set once, in CrashReportsTests.cpp,
// whose program this file's tests share.

namespace Orvex {
namespace {

// The callback's own field (9, varint 1), appended after the report, shows that it ran last.
void AppendMarker(const siginfo_t*, void*, void* context) {
    // Runs while the crash signal is handled, so it keeps to open, write and close, which are
    // async-signal-safe. Without O_CREAT it can mark only a report that already exists.
    const int file = open(static_cast<const char*>(context), O_WRONLY | O_APPEND);
    // The key byte is the field number times 8 plus the wire type: 9 * 8 + 0 = 72 = 0x48.
    const uint8_t marker[] = {0x48, 0x01};
    if (file >= 0) {
        (void)!write(file, marker, sizeof marker);
        close(file);
    }
}

// Read from a volatile, so the optimiser cannot see the address and reject the write at build time.
volatile uintptr_t g_UnmappedAddress = 16;

void FaultOnUnmappedPage() {
    *reinterpret_cast<volatile int*>(g_UnmappedAddress) = 1;
}

void Abort() {
    std::abort();
}

void RaiseFloatingPointSignal() {
    raise(SIGFPE);
}

class CrashReporterChild : public ::testing::Test {
protected:
    // Runs the crash in a child whose reporter is enabled on the folder; answers its wait status.
    int CrashChild(void (*crash)()) {
        const pid_t child = fork();
        if (child == 0) {
            CrashReporter& reporter = CrashReporter::Shared();
            reporter.Configure(m_Folder.Path(), "org.example/game");
            // The callback table holds a bare pointer into this string, so it is built before the
            // crash, when allocating is still allowed, and is static to outlive this scope.
            static std::string livePath;
            livePath = reporter.GetLiveReportPath();
            const CrashReporter::CrashCallbacks callbacks{0, livePath.data(), AppendMarker};
            std::string error;
            // A plain exit cannot be mistaken for a crash: on Linux code 3 arrives as status 3 *
            // 256 = 768, for which WIFSIGNALED is false.
            if (!reporter.SetCrashCallbacks(&callbacks) || !reporter.Enable(error))
                _exit(3);
            crash();
            _exit(4);
        }
        int status = 0;
        waitpid(child, &status, 0);
        m_Child = child;
        return status;
    }

    std::string LivePath() const {
        return m_Folder.Path("CrashReporterData/org.example_game/live_report.crashreport");
    }
    std::string PendingPath() const {
        return m_Folder.Path("CrashReporterData/org.example_game/pending_report.crashreport");
    }

    TemporaryFolder m_Folder;
    pid_t m_Child = 0;
};

TEST_F(CrashReporterChild, EachFatalSignalLeavesAReportAndEndsTheProcessByIt) {
    struct Case {
        const char* what;
        void (*crash)();
        int signal;
    };
    const Case cases[] = {
        {"fault", FaultOnUnmappedPage, SIGSEGV},
        {"abort", Abort, SIGABRT},
        {"raised", RaiseFloatingPointSignal, SIGFPE},
    };
    for (const Case& c : cases) {
        // Taken before the fork, so the report's whole-second timestamp cannot fall below it, even
        // when both land in the same second.
        const time_t before = time(nullptr);
        const int status = CrashChild(c.crash);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.what << " status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal) << c.what;

        const std::string bytes = ReadTestFile(LivePath());
        // Guards the substr below: with fewer than two bytes, size() - 2 would wrap round.
        ASSERT_GE(bytes.size(), 2u) << c.what;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\x48\x01")) << c.what;
        CrashReport report;
        // The marker is still on the end here, so the parser also has to accept the added field.
        ASSERT_TRUE(CrashReportParser::Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), report))
            << c.what;
        // The cases share one folder, so a report left over from the case before would show up
        // here as the wrong signal or process.
        EXPECT_EQ(report.signal, c.signal) << c.what;
        EXPECT_EQ(report.process, static_cast<uint64_t>(m_Child)) << c.what;
        // The crash happened on the child's main thread.
        EXPECT_EQ(report.thread, static_cast<uint64_t>(m_Child)) << c.what;
        EXPECT_TRUE(report.hasTimestamp);
        EXPECT_GE(report.timestamp, static_cast<uint64_t>(before)) << c.what;
        EXPECT_LE(report.timestamp, static_cast<uint64_t>(time(nullptr))) << c.what;
        EXPECT_FALSE(report.frames.empty()) << c.what;
    }
    // A fault names the address it touched; a sent signal carries a code below 1.
    const int status = CrashChild(FaultOnUnmappedPage);
    ASSERT_TRUE(WIFSIGNALED(status));
    CrashReport report;
    const std::string bytes = ReadTestFile(LivePath());
    ASSERT_TRUE(CrashReportParser::Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), report));
    EXPECT_EQ(report.faultAddress, 16u);
    EXPECT_GT(report.signalCode, 0);
}

TEST_F(CrashReporterChild, TheNextLaunchFindsThePendingReportUntilPurged) {
    ASSERT_TRUE(WIFSIGNALED(CrashChild(Abort)));
    // Read before the fork, so the child inherits this copy and can compare the pending report
    // with it byte for byte.
    const std::string crashed = ReadTestFile(LivePath());
    ASSERT_FALSE(crashed.empty());

    // The next launch, in a child so that this process keeps its own signal handlers.
    const pid_t child = fork();
    if (child == 0) {
        CrashReporter& reporter = CrashReporter::Shared();
        reporter.Configure(m_Folder.Path(), "org.example/game");
        std::string error;
        std::vector<uint8_t> data;
        // The crash alone makes nothing pending; enabling the reporter does. The exit codes 10, 11
        // and 12 tell the parent whether finding, loading or purging went wrong.
        if (reporter.HasPendingReport() || !reporter.Enable(error) || !reporter.HasPendingReport())
            _exit(10);
        if (!reporter.LoadPendingReport(data, error) || std::string(data.begin(), data.end()) != crashed)
            _exit(11);
        if (!reporter.PurgePendingReport(error) || reporter.HasPendingReport())
            _exit(12);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(PendingPath()));
}

void ExitWithStatus42(int) {
    _exit(42);
}

TEST_F(CrashReporterChild, TheHandlerInstalledBeforeRunsAfterTheReport) {
    const pid_t child = fork();
    if (child == 0) {
        // Installed before Enable, so that the reporter finds it as the previous handler. Its exit
        // with 42 replaces the death by SIGABRT, which is why the parent expects a normal exit
        // below.
        struct sigaction earlier {};
        earlier.sa_handler = ExitWithStatus42;
        sigemptyset(&earlier.sa_mask);
        sigaction(SIGABRT, &earlier, nullptr);
        CrashReporter& reporter = CrashReporter::Shared();
        reporter.Configure(m_Folder.Path(), "org.example/game");
        std::string error;
        if (!reporter.Enable(error))
            _exit(3);
        std::abort();
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 42);
    const std::string bytes = ReadTestFile(LivePath());
    CrashReport report;
    ASSERT_TRUE(CrashReportParser::Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), report));
    EXPECT_EQ(report.signal, SIGABRT);
}

TEST(CrashReporter, CallbackTablesOfAnotherVersionAreRefused) {
    const CrashReporter::CrashCallbacks callbacks{1, nullptr, AppendMarker};
    EXPECT_FALSE(CrashReporter::Shared().SetCrashCallbacks(&callbacks));
}

} // namespace
} // namespace Orvex
