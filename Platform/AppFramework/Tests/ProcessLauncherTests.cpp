/*
 * Checks that SpawnDetachedProcess starts a program found on PATH with one argument, and returns
 * an error number if it cannot. The started program runs on its own, so the test watches for the
 * file it creates.
 */
#include "Platform/AppFramework/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace Orvex {
namespace {

class ProcessLauncher : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder.
        m_Folder = std::filesystem::temp_directory_path() / ("orvex-spawn-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    static bool AppearsInTime(const std::filesystem::path& path) {
        // Polls up to 500 times at 10 ms, about five seconds, and stops as soon as the file
        // exists.
        for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return std::filesystem::exists(path);
    }

    std::filesystem::path m_Folder;
};

// The argument holds a space and shell syntax: it must arrive as one argument, unread by a shell.
TEST_F(ProcessLauncher, StartsTheProgramOnPathWithItsOneArgument) {
    const std::filesystem::path made = m_Folder / "a b;$(echo x)";
    EXPECT_EQ(SpawnDetachedProcess("touch", made.c_str()), 0);
    EXPECT_TRUE(AppearsInTime(made));
    // An argument split at the space would have left more than one file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(ProcessLauncher, AnswersTheErrorOfAProgramThatCannotStart) {
    EXPECT_EQ(SpawnDetachedProcess("orvex-no-such-program", "x"), ENOENT);
}

} // namespace
} // namespace Orvex
