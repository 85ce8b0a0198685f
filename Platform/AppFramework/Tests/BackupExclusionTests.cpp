/*
 * Marks files in a temporary folder as excluded from backup and reads the extended attribute back
 * with getxattr, both for a file that exists and for one that doesn't.
 */
#include "Platform/AppFramework/BackupExclusion.h"

#include <gtest/gtest.h>

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace Orvex {
namespace {

class BackupExclusion : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        m_Folder = std::filesystem::temp_directory_path() / ("orvex-backup-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    std::filesystem::path m_Folder;
};

// The backup service reads exactly this name and a single byte 1.
TEST_F(BackupExclusion, SetsTheOneByteAttributeTheBackupReads) {
    const std::string file = (m_Folder / "bundle.cache").string();
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // marked.
    std::ofstream(file) << "cached";
    ASSERT_EQ(SetBackupExclusionAttribute(file.c_str()), 0) << std::strerror(errno);
    // Larger than the expected value, so a value of two to four bytes would be reported with its
    // real length and fail the comparison with 1.
    unsigned char value[4] = {};
    ASSERT_EQ(getxattr(file.c_str(), "user.com.apple.MobileBackup", value, sizeof(value)), 1);
    EXPECT_EQ(value[0], 1);
}

TEST_F(BackupExclusion, AMissingFileIsNotCreatedAndTheFailureIsAnswered) {
    const std::filesystem::path missing = m_Folder / "missing.cache";
    // Cleared so that an ENOENT left by an earlier call can't satisfy the check.
    errno = 0;
    EXPECT_EQ(SetBackupExclusionAttribute(missing.c_str()), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

} // namespace
} // namespace Orvex
