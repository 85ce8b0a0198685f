/*
 * Tests crash reporting from the bytes of a single record up to whole launches of a program that
 * crashes and is started again. The fixture gives each test a temporary home and runs launches in
 * forked children, so a real signal ends only the child and the test reads its wait status, its
 * output files and the reports folder. A saved report takes two launches: one that crashes, and a
 * later one that finds the pending report and saves it.
 */
#include "Platform/CrashReporter/CrashRecordWriter.h"
#include "Platform/CrashReporter/CrashReporter.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Platform/CrashReports/CrashAppInfoRecord.h"
#include "Runtime/Platform/CrashReports/CrashReports.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

// The reporter hands a crash on to the handler installed before it; the sanitizer's would end the
// children with its own report and status rather than by the signal these tests look for.
extern "C" const char* __asan_default_options() {
    // The AddressSanitizer runtime looks this function up by its C name for default options; each
    // zero keeps it from installing its own handler for that signal.
    return "handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0:handle_abort=0";
}

namespace Orvex {
namespace {

// Each one-letter value encodes as three bytes: a tag, the length 1 and the letter. Together they
// make the 9-byte message that opens the payload below; the version makes a second one of 9, and
// two 2-byte headers bring the total to 22.
const CrashApplicationInfo kApplication = {"a", "b", "c"};

// The record's payload for "a", "b", "c" and the engine version, laid out by hand.
const std::string kRecordPayload = std::string("\x0A\x09\x0A\x01"
                                               "a\x12\x01"
                                               "b\x1A\x01"
                                               "c\x12\x09\x0A\x07"
                                               "4.6.5f1",
                                               22);

// The seconds of a saved name: "crash-", digits without a leading zero, ".crashreport"; empty for
// any other name.
std::string SavedSeconds(const std::string& name) {
    const std::string prefix = "crash-";
    const std::string suffix = ".crashreport";
    // A name of 18 characters or fewer has no room for a digit between prefix and suffix, so past
    // this check digits holds at least one character.
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "";
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // A lone zero counts as a leading zero, so "crash-0.crashreport" is turned away too.
    const bool plain = digits[0] != '0' && digits.find_first_not_of("0123456789") == std::string::npos;
    return plain ? digits : "";
}

std::string AppendPath(const std::string& name) {
    return GetCrashReportsFolder() + "/" + name;
}

TEST(CrashAppInfoRecord, AppendsFieldThousandWithTheApplicationAndEngineMessages) {
    ASSERT_EQ(kRecordPayload.size(), 22u);
    TemporaryFolder folder;
    const std::string live = folder.Path("live");
    // These two bytes are a small valid message already, field 1 with the value 11, so the append
    // can be seen to leave earlier content in place.
    WriteTestFile(live, "\x08\x0B");
    CrashAppInfoRecord record;
    ASSERT_TRUE(record.Fill(live.c_str(), kApplication, kCrashReportEngineVersion));
    record.AppendToLiveReport();
    // Field 1000 with a length-prefixed value has the tag 1000 × 8 + 2 = 8002, which as a varint
    // is C2 3E; 16 is the payload's length, 22, in hexadecimal.
    EXPECT_EQ(ReadTestFile(live), "\x08\x0B\xC2\x3E\x16" + kRecordPayload);

    // A writer made without a target is used to count: 2 tag bytes, 1 length byte and 22 of
    // payload.
    CrashRecordWriter measuring;
    record.Write(measuring);
    EXPECT_EQ(measuring.GetByteCount(), 3u + 22u);
}

TEST(CrashAppInfoRecord, KeepsTheFirstContextAndCreatesNoFile) {
    TemporaryFolder folder;
    const std::string live = folder.Path("live");
    CrashAppInfoRecord record;
    ASSERT_TRUE(record.Fill(live.c_str(), kApplication, kCrashReportEngineVersion));
    // The second Fill is refused and must change neither path nor names; the appends below still
    // go to the first path with the first values.
    EXPECT_FALSE(record.Fill(folder.Path("other").c_str(), {"x", "y", "z"}, "0"));
    ::testing::internal::CaptureStderr();
    record.AppendToLiveReport();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Could not open the crashlog output file\n");
    EXPECT_FALSE(std::filesystem::exists(live));
    // An empty file is enough for the same record to be appended after the earlier failure.
    // Skipping 3 bytes passes over the tag and length.
    WriteTestFile(live, "");
    record.AppendToLiveReport();
    EXPECT_EQ(ReadTestFile(live).substr(3), kRecordPayload);
}

// Each launch of the program is a child process with the standard streams in files.
class CrashReportLaunches : public ::testing::Test {
protected:
    // Set before any fork, so the children inherit it and a later launch finds what an earlier one
    // left in the same home.
    void SetUp() override { SetApplicationHomeOverride(m_Home.Path()); }
    void TearDown() override { SetApplicationHomeOverride(""); }

    // Runs the launch in a child; answers its wait status.
    int Launch(void (*body)()) {
        // Text still buffered at the fork would be copied into the child and written twice.
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            // Opening with "w" empties the files, so Output and Errors show the latest launch
            // only.
            if (std::freopen(m_Home.Path("stdout").c_str(), "w", stdout) == nullptr ||
                std::freopen(m_Home.Path("stderr").c_str(), "w", stderr) == nullptr)
                _exit(5);
            body();
            std::fflush(nullptr);
            // _exit skips the exit handlers and static destructors copied from the test program.
            // It does not flush the standard streams either, hence the flush before it.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }
    std::string Output() const { return ReadTestFile(m_Home.Path("stdout")); }
    std::string Errors() const { return ReadTestFile(m_Home.Path("stderr")); }

    static void CrashingLaunch() {
        InstallCrashReporter(kApplication);
        // This second context is refused with a message on the error stream, and the report must
        // still carry a, b and c.
        InstallCrashCallback({"x", "y", "z"});
        // Read from a volatile, so the optimiser cannot see the address and reject the write at build time.
        static volatile uintptr_t unmappedAddress = 16;
        *reinterpret_cast<volatile int*>(unmappedAddress) = 1;
    }
    static void QuietLaunch() { InstallCrashReporter(kApplication); }
    // The child's own environment names no home; it runs in the folder the test names.
    static inline std::string s_HomelessFolder;
    // Removes each source of a home: the override is cleared, HOME is not an absolute path and
    // XDG_DATA_HOME is unset.
    static void HomelessLaunch() {
        SetApplicationHomeOverride("");
        setenv("HOME", "relative", 1);
        unsetenv("XDG_DATA_HOME");
        // Anything written through a relative path would land in this fresh folder, which the test
        // then expects to be empty.
        if (chdir(s_HomelessFolder.c_str()) != 0)
            _exit(4);
        InstallCrashReporter(kApplication);
        std::fflush(nullptr);
        // Expectations failing in a child would not reach the parent, so the result travels as the
        // exit status: 0 when all four answers are empty or false, 3 otherwise; 4 and 5 mean the
        // set-up failed.
        _exit(CrashReporter::Shared().GetLiveReportPath().empty() && GetCrashReportsFolder().empty() &&
                      GetCrashReportFileNames().empty() && !RemoveCrashReport("CrashReports")
                  ? 0
                  : 3);
    }

    TemporaryFolder m_Home;
};

TEST_F(CrashReportLaunches, ACrashIsSavedAtTheNextLaunchAndReadsAsACrashLog) {
    const int crashed = Launch(CrashingLaunch);
    ASSERT_TRUE(WIFSIGNALED(crashed)) << crashed;
    EXPECT_EQ(WTERMSIG(crashed), SIGSEGV);
    EXPECT_EQ(Output(), "CrashReporter: initialized\n");
    EXPECT_NE(Errors().find("Crash callback already added!\n"), std::string::npos) << Errors();
    // Nothing pending before the crash, so no folder yet.
    EXPECT_TRUE(GetCrashReportFileNames().empty());
    EXPECT_FALSE(std::filesystem::exists(GetCrashReportsFolder()));

    // Taken after the crash and before the next launch, so the check on the name's seconds shows
    // that they date from the saving, not from the crash.
    const time_t before = time(nullptr);
    ASSERT_TRUE(WIFEXITED(Launch(QuietLaunch)));
    EXPECT_EQ(Output(), "CrashReporter: initialized\nCrashReporter: saved pending crash report.\n");
    const std::vector<std::string> names = GetCrashReportFileNames();
    ASSERT_EQ(names.size(), 1u);
    const std::string seconds = SavedSeconds(names[0]);
    ASSERT_FALSE(seconds.empty()) << names[0];
    EXPECT_GE(std::stoll(seconds), before);
    const std::string saved = ReadTestFile(AppendPath(names[0]));
    // The record of the first context closes the report.
    EXPECT_EQ(saved.substr(saved.size() - 25), "\xC2\x3E\x16" + kRecordPayload);

    double timestamp = -1;
    std::string text;
    ASSERT_TRUE(ReadCrashReport(names[0], timestamp, text));
    // The report's own time may precede the second launch, so a minute of slack is allowed; the
    // next check wants whole seconds.
    EXPECT_GE(timestamp, static_cast<double>(before - 60));
    EXPECT_EQ(timestamp, static_cast<double>(static_cast<long long>(timestamp)));
    EXPECT_NE(text.find("Identifier:      a\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Exception Type:  SIGSEGV\n"), std::string::npos) << text;

    // The launch after that has nothing more to save.
    ASSERT_TRUE(WIFEXITED(Launch(QuietLaunch)));
    EXPECT_EQ(Output(), "CrashReporter: initialized\n");
    EXPECT_EQ(GetCrashReportFileNames().size(), 1u);

    // The second removal finds no file and answers false.
    EXPECT_TRUE(RemoveCrashReport(names[0]));
    EXPECT_FALSE(RemoveCrashReport(names[0]));
    EXPECT_TRUE(GetCrashReportFileNames().empty());
}

TEST_F(CrashReportLaunches, AnUncaughtExceptionIsLoggedAndEndsTheProcessWithAReport) {
    // Thrown on a thread of its own, where nothing catches it, not even the test framework.
    const int status = Launch([] {
        InstallCrashReporter(kApplication);
        // The exception leaves the thread's function, which calls std::terminate, so join does not
        // return and the process ends by SIGABRT. That abort has to leave a pending report as a
        // fault would.
        std::thread([] { throw std::runtime_error("no more track"); }).join();
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_NE(Errors().find("Uncaught exception: std::runtime_error: no more track\n"), std::string::npos)
        << Errors();
    ASSERT_TRUE(WIFEXITED(Launch(QuietLaunch)));
    EXPECT_EQ(GetCrashReportFileNames().size(), 1u);
}

TEST_F(CrashReportLaunches, WithoutAHomeNothingIsWrittenAnywhere) {
    // Launch takes a plain function pointer, which can capture nothing, so the folder goes through
    // a static that the fork copies.
    s_HomelessFolder = m_Home.Path("cwd");
    ASSERT_TRUE(std::filesystem::create_directory(s_HomelessFolder));
    const int status = Launch(HomelessLaunch);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Output(), "");
    EXPECT_EQ(Errors(), "");
    EXPECT_TRUE(std::filesystem::is_empty(s_HomelessFolder));
}

TEST_F(CrashReportLaunches, TheSavedFileDecodesAsProtocolBuffers) {
    ASSERT_TRUE(WIFSIGNALED(Launch(CrashingLaunch)));
    ASSERT_TRUE(WIFEXITED(Launch(QuietLaunch)));
    const std::vector<std::string> names = GetCrashReportFileNames();
    ASSERT_EQ(names.size(), 1u);
    // Needs protoc on the path. Raw decoding uses no schema, so it checks the wire format
    // independently of the engine's own reader.
    const std::string command = "protoc --decode_raw < '" + AppendPath(names[0]) + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr);
    std::string decoded;
    std::array<char, 4096> chunk;
    while (size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe.get()))
        decoded.append(chunk.data(), read);
    // Released first so that pclose runs once and its status can be checked; on an earlier exit
    // the pointer closes the pipe.
    EXPECT_EQ(pclose(pipe.release()), 0) << decoded;
    EXPECT_NE(decoded.find("1: 11\n"), std::string::npos) << decoded;
    EXPECT_NE(decoded.find("1000 {\n  1 {\n    1: \"a\"\n    2: \"b\"\n    3: \"c\"\n  }\n  2 {\n    1: \"4.6.5f1\"\n  }\n}"),
              std::string::npos)
        << decoded;
}

TEST_F(CrashReportLaunches, ScriptNamesReachOnlyFilesOfTheFolder) {
    ASSERT_TRUE(std::filesystem::create_directories(GetCrashReportsFolder()));
    // A valid report outside the folder, beside it.
    const std::string outside = m_Home.Path("Library/Caches/x");
    WriteTestFile(outside, "\x08\x0B");
    WriteTestFile(AppendPath("inside"), "\x08\x0B");
    // Both files hold valid reports, so "../x" has to be refused for its name and not its content.
    // The starting values 5 and "untouched" would show any write to the outputs.
    for (const char* name : {"../x", "", ".", "..", "sub/inside", "/etc/passwd"}) {
        double timestamp = 5;
        std::string text = "untouched";
        EXPECT_FALSE(ReadCrashReport(name, timestamp, text)) << name;
        EXPECT_EQ(timestamp, 5) << name;
        EXPECT_EQ(text, "untouched") << name;
        EXPECT_FALSE(RemoveCrashReport(name)) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(outside));
    double timestamp = 5;
    std::string text;
    EXPECT_TRUE(ReadCrashReport("inside", timestamp, text));
    // The two bytes carry no time, and a successful read then answers 0 instead of leaving the 5.
    EXPECT_EQ(timestamp, 0);
}

TEST_F(CrashReportLaunches, AFileThatIsNoReportLeavesTheOutputsAlone) {
    ASSERT_TRUE(std::filesystem::create_directories(GetCrashReportsFolder()));
    // The name has the form of a saved report, so only the content can make the read fail.
    WriteTestFile(AppendPath("crash-1.crashreport"), "not a report\n");
    ConsoleCapture console;
    double timestamp = 5;
    std::string text = "untouched";
    EXPECT_FALSE(ReadCrashReport("crash-1.crashreport", timestamp, text));
    EXPECT_EQ(console.GetText(), "CrashReporter: failed to init crash report\n");
    EXPECT_EQ(timestamp, 5);
    EXPECT_EQ(text, "untouched");
}

} // namespace
} // namespace Orvex
