/*
 * Pins the exact text, destination and classification of log output. Several tests catch the
 * console text with ConsoleCapture; others install a hook and look at what it is given or at what
 * standard output receives. Hooks, verbosity and the open log file are global state, so a test
 * that changes one restores it before it ends, or later tests would run with it.
 */
#include "Runtime/Core/Utilities/Log.h"

#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// A file that cannot be opened reads as an empty string, which is what the case without an open
// log expects.
std::string FileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A run's log takes the lines meant for it, off the console unless the console is verbose; with no
// log open they stay on the console.
TEST(Log, LogFileLinesGoToTheOpenLogAndToAVerboseConsole) {
    const std::string path = testing::TempDir() + "run-log-" + std::to_string(::getpid()) + ".log";
    struct Case {
        bool open;
        bool verbose;
        const char* console;
        const char* file;
    };
    const Case cases[] = {
        {false, false, "Tracking event: 7\n", ""},
        {true, false, "", "Tracking event: 7\n"},
        {true, true, "Tracking event: 7\n", "Tracking event: 7\n"},
    };
    for (const Case& c : cases) {
        std::remove(path.c_str());
        if (c.open) {
            ASSERT_TRUE(OpenLogFile(path));
        }
        SetVerboseConsole(c.verbose);
        ConsoleCapture console;
        PrintfLogFile("Tracking event: %d\n", 7);
        // Close before reading the file back, so that buffered text has reached it.
        CloseLogFile();
        SetVerboseConsole(false);
        EXPECT_EQ(console.GetText(), c.console) << c.open << c.verbose;
        EXPECT_EQ(FileText(path), c.file) << c.open << c.verbose;
    }
    std::remove(path.c_str());
    EXPECT_FALSE(OpenLogFile(testing::TempDir() + "no-such-folder/run.log"));
}

TEST(Log, ReportsTakeTheMultiLineFormats) {
    struct Case {
        int32_t errorNumber;
        const char* expected;
    };
    // A non-zero error number adds the Error part to the location; 0 leaves it out. The empty file
    // name is why two spaces follow Filename.
    const Case cases[] = {
        {0, "Unsupported light type\n \n(Filename:  Line: 357)\n\n"},
        {5, "Unsupported light type\n \n(Error: 5 Filename:  Line: 357)\n\n"},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        ReportLogMessage("Unsupported light type", c.errorNumber, "", 357, kLogError, 0, 0);
        EXPECT_EQ(console.GetText(), c.expected) << c.errorNumber;
    }
}

TEST(Log, WriteWithoutTraceTakesTheSingleLineFormats) {
    ConsoleCapture console;
    WriteLogMessage("plain", nullptr, nullptr, 0, "File.cpp", 12, kLogMessage, 0, 0);
    WriteLogMessage("numbered", nullptr, nullptr, -3, "File.cpp", 12, kLogMessage, 0, 0);
    // A line break in the message moves the location to a line of its own and adds a blank line.
    WriteLogMessage("two\nlines", nullptr, nullptr, 0, "File.cpp", 12, kLogMessage, 0, 0);
    EXPECT_EQ(console.GetText(), "plain (Filename: File.cpp Line: 12)\n"
                                 "numbered (Error: -3 Filename: File.cpp Line: 12)\n"
                                 "two\nlines \n(Filename: File.cpp Line: 12)\n\n");
}

TEST(Log, MessagesAreNeverFormatStrings) {
    ConsoleCapture console;
    // Used as a format, %s and %n would take arguments that were never passed, and %n would even
    // write through one.
    ReportError(1, "100% %s %n done");
    EXPECT_EQ(console.GetText(), "100% %s %n done\n \n(Filename:  Line: 1)\n\n");
}

TEST(Log, ModeSelectsLogTypeAndConsoleKindIndependently) {
    struct Case {
        uint32_t mode;
        LogType type;
        ConsoleOutputKind kind;
    };
    // 0x4 alone gives Log for both answers; with 0x800 added the type turns to Error while the
    // console kind stays Log. Neither answer can therefore be derived from the other.
    const Case cases[] = {
        {0x1, LogType::Error, kConsoleError},
        {0x2, LogType::Assert, kConsoleAssert},
        {0x4, LogType::Log, kConsoleLog},
        {0x200, LogType::Warning, kConsoleWarning},
        {0x804, LogType::Error, kConsoleLog},
        {0x1000, LogType::Warning, kConsoleError},
        {0x20104, LogType::Exception, kConsoleLog},
        {0x8011, LogType::Error, kConsoleError},
        {0x4200, LogType::Warning, kConsoleWarning},
        {0x4400, LogType::Log, kConsoleLog},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetLogType(c.mode), c.type) << std::hex << c.mode;
        EXPECT_EQ(GetConsoleOutputKind(c.mode), c.kind) << std::hex << c.mode;
    }
}

// Global because the hook is a plain function pointer and can carry no state.
std::vector<ConsoleOutputKind> g_Kinds;

// Returning 0 keeps the recorded text off standard output.
int RecordKind(ConsoleOutputKind kind, const char*, va_list) {
    g_Kinds.push_back(kind);
    return 0;
}

TEST(Log, ConsoleHookSeesTheKind) {
    g_Kinds.clear();
    SetLogConsoleHook(&RecordKind);
    ReportLogMessage("w", 0, "", 0, kLogWarning, 0, 0);
    ReportLogMessage("a", 0, "", 0, kLogAssert, 0, 0);
    PrintfConsole("p");
    PrintfConsoleLog("l");
    SetLogConsoleHook(nullptr);
    EXPECT_EQ(g_Kinds,
              (std::vector<ConsoleOutputKind>{kConsoleWarning, kConsoleAssert, kConsolePrintf, kConsoleLog}));
}

int PassThrough(ConsoleOutputKind, const char*, va_list) {
    return 1;
}
int Swallow(ConsoleOutputKind, const char*, va_list) {
    return 0;
}

TEST(Log, ConsoleHookDecidesWhetherStandardOutputGetsTheText) {
    testing::internal::CaptureStdout();
    // A non-zero hook result lets the text through to standard output; 0 stops it there.
    SetLogConsoleHook(&PassThrough);
    PrintfConsole("kept %d\n", 1);
    SetLogConsoleHook(&Swallow);
    PrintfConsole("dropped %d\n", 2);
    SetLogConsoleHook(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "kept 1\n");
}

void AddTraceAndMoveLine(const char*, std::string& shortTrace, std::string& fullTrace, int32_t,
                         std::string& file, int32_t& line, uint32_t, int32_t) {
    shortTrace = "short";
    fullTrace = "at Script.Update ()";
    file = "Script.cs";
    line = 42;
}

TEST(Log, PreprocessHookAddsTheFullTraceAndMayMoveTheLocation) {
    ConsoleCapture console;
    SetLogPreprocessHook(&AddTraceAndMoveLine);
    ReportLogMessage("boom", 0, "Engine.cpp", 7, kLogError, 0, 0);
    SetLogPreprocessHook(nullptr);
    // The full trace follows the message, and the location is the one the hook wrote. The short
    // trace is set too but does not appear in this text.
    EXPECT_EQ(console.GetText(), "boom\nat Script.Update () \n(Filename: Script.cs Line: 42)\n\n");
}

int g_ReentrantCalls = 0;

int LogAgainFromConsole(ConsoleOutputKind, const char*, va_list) {
    ++g_ReentrantCalls;
    ReportLogMessage("inner", 0, "", 0, kLogError, 0, 0);
    return 0;
}

// An inner report that got through would call the hook again, and so on without end; a count of 1
// shows it was dropped.
TEST(Log, ReportFromInsideTheLogIsDropped) {
    g_ReentrantCalls = 0;
    SetLogConsoleHook(&LogAgainFromConsole);
    ReportLogMessage("outer", 0, "", 0, kLogError, 0, 0);
    SetLogConsoleHook(nullptr);
    EXPECT_EQ(g_ReentrantCalls, 1);
}

TEST(Log, PrintMessageLinesSplitsLongAndBrokenTexts) {
    struct Case {
        std::string text;
        int maxLineLength;
        std::string expected;
    };
    const std::string longText(2500, 'x');
    // A length of -1 selects the built-in limit of 1023 characters: 2500 = 1023 + 1023 + 454.
    // Empty lines and carriage returns vanish, and a last line without a break still gets one.
    const Case cases[] = {
        {longText, -1,
         std::string(1023, 'x') + "\n" + std::string(1023, 'x') + "\n" + std::string(454, 'x') + "\n"},
        {"\n\r\nA\r\n\r\nB", -1, "A\nB\n"},
        {"", -1, ""},
        {"\n\n\n", -1, ""},
        {"abcdef", 4, "abcd\nef\n"},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        PrintMessageLines(c.text.c_str(), c.maxLineLength);
        EXPECT_EQ(console.GetText(), c.expected) << c.text.substr(0, 16);
    }
}

} // namespace
} // namespace Orvex
