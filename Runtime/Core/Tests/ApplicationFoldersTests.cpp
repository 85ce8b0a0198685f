/*
 * Checks where the application's home, documents, cache and data folders are placed and when they
 * are created. The tests steer the result in two ways, through the override setters and through
 * environment variables, and both outlive a single test. The fixture therefore clears the
 * overrides after each test, and SavedVariable restores the environment. Whatever gets created
 * goes under the fixture's temporary folder.
 */
#include "Runtime/Core/Utilities/ApplicationFolders.h"

#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace Orvex {
namespace {

// A missing path makes stat fail, and the && then keeps the unfilled status from being read. stat
// follows links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Puts an environment variable back as it was.
class SavedVariable {
public:
    // Only the pointer to the name is kept, so pass a literal or something that outlives this
    // object. The value is copied, because a later setenv may invalidate what getenv returned.
    explicit SavedVariable(const char* name) : m_Name(name) {
        if (const char* value = std::getenv(name))
            m_Value = value;
    }
    // An unset variable and one set to an empty string are different states, so an absent value is
    // restored with unsetenv.
    ~SavedVariable() {
        if (m_Value)
            setenv(m_Name, m_Value->c_str(), 1);
        else
            unsetenv(m_Name);
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Value;
};

class ApplicationFolders : public ::testing::Test {
protected:
    // An empty string removes an override. A leftover home override would hide the environment
    // that the later cases vary.
    void TearDown() override {
        SetApplicationHomeOverride("");
        SetDataFolderOverride("");
    }
    TemporaryFolder m_Folder;
};

TEST_F(ApplicationFolders, HomeFoldersAreCreatedWithTheirParents) {
    const std::string home = m_Folder.Path("several/levels/home");
    SetApplicationHomeOverride(home);
    EXPECT_EQ(GetApplicationHomePath(), home);
    EXPECT_EQ(GetPersistentDataPath(), home + "/Documents");
    EXPECT_EQ(GetTemporaryCachePath(), home + "/Library/Caches");
    EXPECT_TRUE(IsFolder(home + "/Documents"));
    EXPECT_TRUE(IsFolder(home + "/Library/Caches"));
    // Asking again finds them in place.
    EXPECT_EQ(GetPersistentDataPath(), home + "/Documents");
}

TEST_F(ApplicationFolders, FoldersThatCannotBeCreatedAreEmpty) {
    // A plain file stands where a parent folder is needed, so creation fails whatever rights the
    // user running the tests has.
    const std::string blocker = m_Folder.Path("file");
    WriteTestFile(blocker, "x");
    SetApplicationHomeOverride(blocker + "/home");
    EXPECT_EQ(GetPersistentDataPath(), "");
    EXPECT_EQ(GetTemporaryCachePath(), "");
    EXPECT_EQ(ReadTestFile(blocker), "x");
}

TEST_F(ApplicationFolders, HomeComesFromTheDataHomeOrTheUsersHome) {
    SavedVariable savedDataHome("XDG_DATA_HOME");
    SavedVariable savedHome("HOME");
    const std::string base = m_Folder.Path();
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    // An unset, empty or relative data home falls through to the user's home plus .local/share. A
    // relative user's home is refused too, which leaves an empty path.
    const Case cases[] = {
        {base + "/data", base + "/user", base + "/data/com.mirven.pipkar"},
        {std::nullopt, base + "/user", base + "/user/.local/share/com.mirven.pipkar"},
        {"", base + "/user", base + "/user/.local/share/com.mirven.pipkar"},
        {"relative/data", base + "/user", base + "/user/.local/share/com.mirven.pipkar"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "relative", ""},
    };
    for (const Case& c : cases) {
        c.dataHome ? setenv("XDG_DATA_HOME", c.dataHome->c_str(), 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home->c_str(), 1) : unsetenv("HOME");
        EXPECT_EQ(GetApplicationHomePath(), c.expected)
            << c.dataHome.value_or("(unset)") << ", " << c.home.value_or("(unset)");
    }
    // Without any home, the folders are unknown rather than made somewhere else.
    EXPECT_EQ(GetPersistentDataPath(), "");
    // This relies on the last case still being in force, with no data home and a relative HOME.
    EXPECT_EQ(GetTemporaryCachePath(), "");

    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    EXPECT_EQ(GetPersistentDataPath(), base + "/data/com.mirven.pipkar/Documents");
    EXPECT_TRUE(IsFolder(base + "/data/com.mirven.pipkar/Documents"));
}

TEST_F(ApplicationFolders, DataFolderLiesBesideTheExecutableUnlessNamed) {
    // The link names the running test binary, so the expected folder follows wherever the build
    // puts it.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(GetDataPath(), (executable.parent_path() / "Data").string());
    SetDataFolderOverride("/somewhere/Data");
    EXPECT_EQ(GetDataPath(), "/somewhere/Data");
    SetDataFolderOverride("");
    EXPECT_EQ(GetDataPath(), (executable.parent_path() / "Data").string());
}

} // namespace
} // namespace Orvex
