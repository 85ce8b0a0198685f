/*
 * Stores made-up argument lists as the program's command line and checks what PlayerCommandLine
 * makes of them: an outcome of Run, Help or Misuse, then the values, warnings or error its getters
 * return. StoreCommandLine has to come before Read, which takes no arguments itself and works from
 * the stored line. Single runs go through the fixture's helper; the two table tests store the line
 * themselves and use a new parser for each row. Messages are compared as whole strings, so a
 * change of wording in the parser has to be made here too.
 */
#include "Classes/PlayerCommandLine.h"

#include "Runtime/Core/Utilities/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Orvex {
namespace {

class PlayerCommandLineTest : public testing::Test {
protected:
    // Empties the stored line so that one test's arguments do not reach the next. The body runs
    // before the members are destroyed, so m_Arguments still exists at this point.
    ~PlayerCommandLineTest() override { StoreCommandLine(0, nullptr); }

    // Replaces the previous arguments, puts a program name first as in a real argv, and reads
    // again with the same parser. The list is kept in a member, so the array handed to
    // StoreCommandLine outlives this call.
    PlayerCommandLine::Outcome Read(std::vector<const char*> arguments) {
        m_Arguments = std::move(arguments);
        m_Arguments.insert(m_Arguments.begin(), "Pipkar");
        StoreCommandLine(static_cast<int>(m_Arguments.size()), m_Arguments.data());
        return m_CommandLine.Read();
    }

    std::vector<const char*> m_Arguments;
    PlayerCommandLine m_CommandLine;
};

TEST_F(PlayerCommandLineTest, ReadsTheProgramsOptionsAndLeavesTheEnginesAlone) {
    // The 3 and 4 both belong to -fmoddebuglevel, which takes several values; a second value after
    // -frames would bring a warning. The folder's trailing slash is dropped in the result.
    ASSERT_EQ(Read({"-frames", "30", "-batchmode", "-fmoddebuglevel", "3", "4", "-unloadlevel", "10",
                    "-automated", "-fmodprofiler", "-data", "/games/pip/Other/"}),
              PlayerCommandLine::Outcome::Run);
    EXPECT_EQ(m_CommandLine.GetFrameLimit(), 30);
    EXPECT_EQ(m_CommandLine.GetUnloadFrame(), 10);
    EXPECT_EQ(m_CommandLine.GetDataFolder(), "/games/pip/Other");
    EXPECT_TRUE(m_CommandLine.GetWarnings().empty());
    // With no screenshot options given, the path is empty and the factor and frame are both 1.
    EXPECT_EQ(m_CommandLine.GetScreenshotPath(), "");
    EXPECT_EQ(m_CommandLine.GetScreenshotFactor(), 1);
    EXPECT_EQ(m_CommandLine.GetScreenshotFrame(), 1);
    ASSERT_EQ(Read({"-screenshot", "/tmp/shot.png", "-supersize", "3", "-screenshotframe", "90"}),
              PlayerCommandLine::Outcome::Run);
    EXPECT_EQ(m_CommandLine.GetScreenshotPath(), "/tmp/shot.png");
    EXPECT_EQ(m_CommandLine.GetScreenshotFactor(), 3);
    EXPECT_EQ(m_CommandLine.GetScreenshotFrame(), 90);
    EXPECT_EQ(m_CommandLine.GetGameServicesFile(), "");
    ASSERT_EQ(Read({"-gameservices", "/tmp/players.txt"}), PlayerCommandLine::Outcome::Run);
    EXPECT_EQ(m_CommandLine.GetGameServicesFile(), "/tmp/players.txt");
    EXPECT_EQ(m_CommandLine.GetServerInfoURL(), "");
    ASSERT_EQ(Read({"-serverInfoUrl", "https://info.example:8443"}), PlayerCommandLine::Outcome::Run);
    EXPECT_EQ(m_CommandLine.GetServerInfoURL(), "https://info.example:8443");
}

TEST_F(PlayerCommandLineTest, ARelativeDataFolderIsMadeAbsolute) {
    // The folder is resolved against the current directory and "x/.." cancels out, leaving "Other"
    // directly below it.
    ASSERT_EQ(Read({"-data", "x/../Other"}), PlayerCommandLine::Outcome::Run);
    EXPECT_EQ(m_CommandLine.GetDataFolder(), (std::filesystem::current_path() / "Other").string());
}

TEST_F(PlayerCommandLineTest, WarnsOfWhatItDoesNotKnowAndRunsOn) {
    struct Case {
        std::vector<const char*> arguments;
        long frames;
        std::vector<std::string> warnings;
    };
    // A value after an unknown option goes with it: "-frame 5" gives one warning and leaves the
    // limit at 0, while a leading "30" is warned of by itself. For a repeated option the first
    // value stands, so 5 then 10 gives 5.
    const Case cases[] = {
        {{"-frame", "5"}, 0, {"warning: unknown option -frame, ignored"}},
        {{"--frames", "5", "-scriptOption"},
         0,
         {"warning: unknown option --frames, ignored", "warning: unknown option -scriptOption, ignored"}},
        {{"30", "-frames", "5"}, 5, {"warning: ignoring '30': options begin with '-'"}},
        {{"-frames", "5", "-frames", "10"},
         5,
         {"warning: -frames is given more than once; the first value, 5, is used"}},
        {{"-batchmode", "-batchmode"}, 0, {"warning: -batchmode is given more than once; the first is used"}},
        {{"-frames", "5", "6", "7"}, 5, {"warning: -frames takes one value; ignoring 6 7"}},
        {{"-batchmode", "yes"}, 0, {"warning: -batchmode takes no value; ignoring yes"}},
    };
    for (const Case& c : cases) {
        // A new parser per row keeps one row's values and warnings out of the next.
        PlayerCommandLine commandLine;
        std::vector<const char*> arguments = c.arguments;
        arguments.insert(arguments.begin(), "Pipkar");
        StoreCommandLine(static_cast<int>(arguments.size()), arguments.data());
        EXPECT_EQ(commandLine.Read(), PlayerCommandLine::Outcome::Run) << c.arguments[0];
        EXPECT_EQ(commandLine.GetFrameLimit(), c.frames) << c.arguments[0];
        EXPECT_EQ(commandLine.GetWarnings(), c.warnings) << c.arguments[0];
    }
}

TEST_F(PlayerCommandLineTest, AProgramOptionWithoutAUsableValueIsAMisuse) {
    struct Case {
        std::vector<const char*> arguments;
        const char* error;
    };
    // The error ends in "not '...'" when a value was given, even an empty one, and leaves that out
    // when none was. "-batchmode" after -frames counts as the next option, but "-1" is taken as a
    // value and refused for its range. With two bad values, "3x" then "x", the first is reported.
    // The numbers 0, 16385 and 10000001 lie just outside their ranges.
    const Case cases[] = {
        {{"-data"}, "error: -data needs a folder"},
        {{"-data", "", "-batchmode"}, "error: -data needs a folder, not ''"},
        {{"-frames", "-batchmode"}, "error: -frames needs a whole number from 0 to 10000000"},
        {{"-frames", "abc"}, "error: -frames needs a whole number from 0 to 10000000, not 'abc'"},
        {{"-frames", "10000001"}, "error: -frames needs a whole number from 0 to 10000000, not '10000001'"},
        {{"-unloadlevel", "3x", "-frames", "x"},
         "error: -unloadlevel needs a whole number from 0 to 10000000, not '3x'"},
        {{"-screenshot", ""}, "error: -screenshot needs a file path, not ''"},
        {{"-supersize", "0"}, "error: -supersize needs a whole number from 1 to 16384, not '0'"},
        {{"-supersize", "16385"}, "error: -supersize needs a whole number from 1 to 16384, not '16385'"},
        {{"-supersize", "2", "-frames", "5"}, "error: -supersize needs -screenshot: it sizes the screenshot"},
        {{"-screenshot", "a.png", "-screenshotframe", "0"},
         "error: -screenshotframe needs a whole number from 1 to 10000000, not '0'"},
        {{"-screenshotframe", "3"}, "error: -screenshotframe needs -screenshot: it picks the screenshot's frame"},
        {{"-frames", "-1"}, "error: -frames needs a whole number from 0 to 10000000, not '-1'"},
        {{"-unloadlevel", "-20", "-batchmode"}, "error: -unloadlevel needs a whole number from 0 to 10000000, not '-20'"},
        {{"-serverInfoUrl"}, "error: -serverInfoUrl needs an http:// or https:// URL"},
        {{"-serverInfoUrl", "ftp://info.example"},
         "error: -serverInfoUrl needs an http:// or https:// URL, not 'ftp://info.example'"},
        {{"-serverInfoUrl", "info.example"},
         "error: -serverInfoUrl needs an http:// or https:// URL, not 'info.example'"},
    };
    for (const Case& c : cases) {
        PlayerCommandLine commandLine;
        std::vector<const char*> arguments = c.arguments;
        arguments.insert(arguments.begin(), "Pipkar");
        StoreCommandLine(static_cast<int>(arguments.size()), arguments.data());
        EXPECT_EQ(commandLine.Read(), PlayerCommandLine::Outcome::Misuse) << c.error;
        EXPECT_EQ(commandLine.GetError(), c.error);
        // Misuse may still come with warnings, but a refused value such as "-20" must not also be
        // reported as an unknown option.
        for (const std::string& warning : commandLine.GetWarnings())
            EXPECT_EQ(warning.find("unknown option"), std::string::npos) << warning;
    }
}

TEST_F(PlayerCommandLineTest, HelpWinsAndTheUsageListsEveryOption) {
    EXPECT_EQ(Read({"-help"}), PlayerCommandLine::Outcome::Help);
    // "-frames x" alone would be a misuse; a help option later on the line overrides it. Both
    // spellings, with one dash or two, are accepted.
    EXPECT_EQ(Read({"-frames", "x", "--help"}), PlayerCommandLine::Outcome::Help);
    // The whole usage text is compared, so adding, renaming or reordering an option there means
    // changing this string as well.
    EXPECT_EQ(
        PlayerCommandLine::GetUsage("Pipkar"),
        "usage: Pipkar [-frames N] [-unloadlevel N] [-data folder] [-screenshot file] [-supersize factor] "
        "[-screenshotframe N] [-gameservices file] [-fetch URL] [-bundle URL] [-asset name] [-serverInfoUrl URL] "
        "[-batchmode] [-verbose] [-automated] "
        "[-fmodprofiler] [-fmoddebuglevel level...] [-help]   (N: 0 to 10000000; 0 frames runs until quit)");
}

} // namespace
} // namespace Orvex
