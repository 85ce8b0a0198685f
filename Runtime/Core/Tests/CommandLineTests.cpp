/*
 * Checks how options and their values are read from the stored command line, when a run counts as
 * interactive, and how the copy buffer keeps its text. Tests using the fixture pass their
 * arguments through Store, and the query functions then read that shared state.
 */
#include "Runtime/Core/Utilities/CommandLine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The command line is process-wide and kept by pointer; each test keeps its arguments alive here
// and leaves the stored command line empty.
class CommandLine : public ::testing::Test {
protected:
    void TearDown() override { StoreCommandLine(0, nullptr); }

    // The vector is filled before its address is stored, since filling it may move its memory.
    // Storing again replaces the earlier command line.
    void Store(std::initializer_list<const char*> arguments) {
        m_Arguments.assign(arguments);
        StoreCommandLine(static_cast<int>(m_Arguments.size()), m_Arguments.data());
    }

    std::vector<const char*> m_Arguments;
};

using Values = std::vector<std::string>;

TEST_F(CommandLine, KeepsTheGivenArgumentsThemselves) {
    Store({"app", "-frames", "30"});
    EXPECT_EQ(GetArgumentCount(), 3);
    // The same array comes back, not a copy of it.
    EXPECT_EQ(GetArguments(), m_Arguments.data());
}

TEST_F(CommandLine, OptionNamesMatchExactlyAndCaseSensitively) {
    // One leading dash marks an option and the rest is its name. So "--verbose" is named
    // "-verbose", a lone "-" has the empty name, and "x-frames" is no option.
    Store({"app", "-batchmode", "x-frames", "--verbose", "-", "data"});
    EXPECT_TRUE(HasOption("batchmode"));
    EXPECT_TRUE(HasOption("-verbose"));
    EXPECT_TRUE(HasOption(""));
    EXPECT_FALSE(HasOption("BatchMode"));
    EXPECT_FALSE(HasOption("batch"));
    EXPECT_FALSE(HasOption("frames"));
    EXPECT_FALSE(HasOption("data"));
}

TEST_F(CommandLine, ValuesRunUpToTheNextOption) {
    // An empty argument is a value, not an end: "-last" has the two values "" and "tail". Its
    // first value therefore looks the same as that of an option without values.
    Store({"app", "-debuglevel", "3", "4", "-x", "5", "-empty", "-last", "", "tail"});
    struct Case {
        const char* option;
        Values values;
        const char* first;
    };
    const Case cases[] = {
        {"debuglevel", {"3", "4"}, "3"}, {"x", {"5"}, "5"},  {"empty", {}, ""},
        {"last", {"", "tail"}, ""},          {"absent", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetOptionValues(c.option), c.values) << c.option;
        EXPECT_EQ(GetFirstOptionValue(c.option), c.first) << c.option;
    }
}

TEST_F(CommandLine, AnOptionAtTheEndHasNoValues) {
    Store({"app", "-debuglevel"});
    EXPECT_TRUE(GetOptionValues("debuglevel").empty());
    EXPECT_EQ(GetFirstOptionValue("debuglevel"), "");
}

TEST_F(CommandLine, ValuesComeFromTheFirstOccurrence) {
    // The second "-frames" ends the first one's values, and its own are not added.
    Store({"app", "-frames", "10", "-frames", "20"});
    EXPECT_EQ(GetOptionValues("frames"), Values{"10"});
}

TEST_F(CommandLine, BatchModeAndAutomatedRunsAreNotInteractive) {
    struct Case {
        std::initializer_list<const char*> arguments;
        bool interactive;
    };
    // The names are matched with their case and need the dash, so "-BatchMode" and "batchmode"
    // leave the run interactive. "-automated" behind "-frames" is an option of its own, not a
    // value.
    const Case cases[] = {
        {{"app"}, true},
        {{"app", "-batchmode"}, false},
        {{"app", "-BatchMode"}, true},
        {{"app", "-automated"}, false},
        {{"app", "-frames", "-automated", "-batchmode"}, false},
        {{"app", "batchmode"}, true},
    };
    for (const Case& c : cases) {
        Store(c.arguments);
        EXPECT_EQ(IsInteractiveRun(), c.interactive) << m_Arguments.back();
    }
}

TEST_F(CommandLine, NoArgumentVectorMeansNoArguments) {
    // The count of 2 is dropped when there is no array to read.
    StoreCommandLine(2, nullptr);
    EXPECT_EQ(GetArgumentCount(), 0);
    EXPECT_FALSE(HasOption("batchmode"));
    EXPECT_TRUE(GetOptionValues("x").empty());
    EXPECT_TRUE(IsInteractiveRun());
}

TEST(SystemCopyBuffer, HoldsTheLastTextSet) {
    // This expects that nothing in the process has set the buffer before.
    EXPECT_EQ(GetSystemCopyBuffer(), "");
    SetSystemCopyBuffer("copied text");
    // The text is returned by value, so changing the copy leaves the buffer alone.
    EngineString copy = GetSystemCopyBuffer();
    copy += " changed";
    EXPECT_EQ(GetSystemCopyBuffer(), "copied text");
    SetSystemCopyBuffer("");
    EXPECT_EQ(GetSystemCopyBuffer(), "");
}

} // namespace
} // namespace Orvex
