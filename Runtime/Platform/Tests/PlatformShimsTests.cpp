/*
 * Checks the header conversion, the URL scheme test and the launch of the system's URL opener. For
 * the launch, a fixture puts a shell script named like the real opener at the front of PATH; the
 * script leaves a record of its arguments, which the test waits for and compares. The opener runs
 * as a separate process, so the record file is what tells the test that it has run.
 */
#include "Runtime/Platform/Device/PlatformShims.h"

#include "Platform/AppFramework/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace Orvex {
namespace {

// Keys sort by byte value, where capitals come before small letters: Accept, X-Id, accept. Keys
// that differ just in case stay separate entries.
TEST(PlatformShims, HeadersFollowKeyOrderAndKeepCaseVariantsApart) {
    EXPECT_TRUE(HeaderDictionaryFromMap({}).empty());
    const URLHeaderList list = HeaderDictionaryFromMap({{"accept", "b"}, {"Accept", "a"}, {"X-Id", "7"}});
    const URLHeaderList expected = {{"Accept", "a"}, {"X-Id", "7"}, {"accept", "b"}};
    EXPECT_EQ(list, expected);
}

// A scheme starts with a letter, goes on with letters, digits, plus, minus or dot, and ends at a
// colon. Nothing need follow the colon, so "x:" passes, while "1http:" fails on its first
// character and "ht tp:" on the space.
TEST(PlatformShims, RecognisesUrlSchemes) {
    struct Case {
        const char* text;
        bool scheme;
    };
    const Case cases[] = {
        {"http://example.com", true},
        {"mailto:someone@example.com", true},
        {"a+b-c.d:rest", true},
        {"x:", true},
        {"", false},
        {"example.com", false},
        {"-x:y", false},
        {"1http://a", false},
        {"ht tp://a", false},
        {":nothing", false},
        {"/etc/passwd", false},
        {"--help", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasURLScheme(c.text), c.scheme) << c.text;
}

// A fake opener on PATH records its arguments, one per line, then renames the record into place.
class OpenURLInSystemTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_Folder = std::filesystem::temp_directory_path() / ("orvex-open-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Folder);
        const std::filesystem::path script = m_Folder / "xdg-open";
        // The stream is a temporary, closed at the end of this statement; a script still open for
        // writing could not be executed.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                              << m_Folder.string() << "/args.tmp\"\n"
                              << "echo $# >> \"" << m_Folder.string() << "/args.tmp\"\n"
                              << "mv \"" << m_Folder.string() << "/args.tmp\" \"" << m_Folder.string()
                              << "/args\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        // The text is copied because the setenv below may invalidate the pointer from getenv.
        m_OldPath = path != nullptr ? path : "";
        // The fake comes first so that it is found before an installed opener. The old entries
        // stay because the script itself needs mv.
        setenv("PATH", (m_Folder.string() + ":" + m_OldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", m_OldPath.c_str(), 1);
        std::filesystem::remove_all(m_Folder);
    }

    // However long the opener takes; one that never writes is ended by the test run's limit.
    std::string WaitForRecord() const {
        // The rename happens within one folder and is atomic, so once this name exists the record
        // is complete.
        const std::filesystem::path record = m_Folder / "args";
        while (!std::filesystem::exists(record))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ostringstream text;
        text << std::ifstream(record).rdbuf();
        return text.str();
    }

    std::filesystem::path m_Folder;
    std::string m_OldPath;
};

TEST_F(OpenURLInSystemTest, RunsTheOpenerWithTheUrlAsOneArgument) {
    // A shell would split this text at the space and the semicolon and run the substitution. The
    // record must hold it unchanged, followed by an argument count of 1.
    const std::string url = "https://example.com/a b;$(touch x)&c=\"d\"";
    EXPECT_TRUE(OpenURLInSystem(url));
    EXPECT_EQ(WaitForRecord(), url + "\n1\n");
}

// The refusal comes before any process starts: none has been started when it returns.
TEST_F(OpenURLInSystemTest, RefusesTextWithoutSchemeBeforeStartingTheOpener) {
    // Other tests in the process may have started openers already, so the counts are compared with
    // this starting value.
    const int started = CountSpawnedProcesses();
    EXPECT_FALSE(OpenURLInSystem("--version"));
    EXPECT_FALSE(OpenURLInSystem("example.com"));
    EXPECT_EQ(CountSpawnedProcesses(), started);
    // An accepted URL raises the count by one, which shows that the unchanged count above was not
    // a counter standing still.
    EXPECT_TRUE(OpenURLInSystem("https://example.com/"));
    EXPECT_EQ(CountSpawnedProcesses(), started + 1);
    EXPECT_EQ(WaitForRecord(), "https://example.com/\n1\n");
}

} // namespace
} // namespace Orvex
