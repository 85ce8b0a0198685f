// Runtime/Core/Tests/SettingsFileTests.cpp
#include "Runtime/Core/Utilities/SettingsFile.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace Orvex {
namespace {

// Thirty-two hex digits without a 0x prefix: Get returns them as text, while GetNumber gives no
// value.
constexpr const char* kSecret = "0123456789ABCDEF0123456789ABCDEF";

class SettingsFileTest : public testing::Test {
protected:
    // Each call rewrites the same path. Setting the mode after writing makes it exact whatever the
    // umask, and the modes used here all leave the owner write access for the next call.
    std::string Write(const std::string& text, mode_t mode) {
        const std::string path = m_Folder.Path("some.settings");
        WriteTestFile(path, text);
        chmod(path.c_str(), mode);
        return path;
    }

    TemporaryFolder m_Folder;
};

TEST_F(SettingsFileTest, ReadsTrimmedValuesAndNumbersFromAPrivateFile) {
    SettingsFile settings;
    std::string error;
    // Covers a comment line, blanks around key and value, a carriage return before the newline, an
    // empty line and a key without a value. Get answers an empty string for both an empty and an
    // absent key.
    ASSERT_TRUE(settings.Load(Write(std::string("# keys\n key = 0x0123456789ABCDEF\nseed=42\r\n\n"
                                                "secret = ") + kSecret + "\nempty =\n",
                                    0600),
                              error))
        << error;
    EXPECT_EQ(settings.GetNumber("key"), 0x0123456789ABCDEFu);
    EXPECT_EQ(settings.GetNumber("seed"), 42u);
    EXPECT_EQ(settings.Get("secret"), kSecret);
    EXPECT_EQ(settings.Get("empty"), "");
    EXPECT_EQ(settings.Get("absent"), "");
    EXPECT_EQ(settings.GetNumber("secret"), std::nullopt) << "not a number";
    EXPECT_EQ(settings.GetNumber("empty"), std::nullopt);
}

TEST_F(SettingsFileTest, RefusesAFileOthersMayUseWithoutSayingWhatItHolds) {
    SettingsFile settings;
    settings.Install({{"key", "0x1"}});
    // Any single permission for group or others is enough for refusal, even execute alone as in
    // 0610. The error text must not quote the value.
    for (mode_t mode : {0640, 0604, 0660, 0610}) {
        std::string error;
        EXPECT_FALSE(settings.Load(Write(std::string("secret = ") + kSecret, mode), error)) << mode;
        EXPECT_EQ(error.find(kSecret), std::string::npos) << error;
    }
    EXPECT_EQ(settings.GetNumber("key"), 1u) << "the installed values stay";
}

TEST_F(SettingsFileTest, RefusesMalformedAndMissingFiles) {
    SettingsFile settings;
    std::string error;
    // The mode is 0600 here, so the refusal comes from the missing equals sign and not from the
    // permissions.
    EXPECT_FALSE(settings.Load(Write("key 0x1\n", 0600), error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    EXPECT_FALSE(settings.Load(Write("= 5\n", 0600), error));
    EXPECT_FALSE(settings.Load(m_Folder.Path("absent.settings"), error));
    EXPECT_FALSE(settings.Load(m_Folder.Path(), error)) << "a folder is no file";
}

TEST_F(SettingsFileTest, InstancesKeepTheirOwnValues) {
    SettingsFile game, hub;
    game.Install({{"name", "game"}});
    hub.Install({{"name", "hub"}});
    EXPECT_EQ(game.Get("name"), "game");
    EXPECT_EQ(hub.Get("name"), "hub");
    // Clearing one instance must leave the other untouched, which shared storage would not.
    hub.Clear();
    EXPECT_EQ(hub.Get("name"), "");
    EXPECT_EQ(game.Get("name"), "game");
}

} // namespace
} // namespace Orvex
