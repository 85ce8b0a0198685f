// Assets/net/Common/Tests/GameSettingsTests.cpp
#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/GameSettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Game::Common {
namespace {

constexpr const char* kSecret = "0123456789ABCDEF0123456789ABCDEF";

class GameSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "GameSettings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(m_Folder);
        GameSettings::Clear();
    }
    std::string Write(const std::string& text, mode_t mode) {
        const std::string path = m_Folder + "/game.settings";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        chmod(path.c_str(), mode);
        return path;
    }

    std::string m_Folder;
};

TEST_F(GameSettingsTest, ReadsNamedValuesAndKeysFromAPrivateFile) {
    const std::string path = Write(std::string("# link keys\n auth_link_key = 0x0123456789ABCDEF\n"
                                               "lobby_link_key=0xFEDCBA9876543210\r\n\n"
                                               "hub_secret_key = ") + kSecret + "\ntracker_app_id = 4242\n",
                                   0600);
    std::string error;
    ASSERT_TRUE(GameSettings::Load(path, error)) << error;
    EXPECT_EQ(Def::BRASK_AUTH_CRYPTO_KEY(), 0x0123456789ABCDEFu);
    EXPECT_EQ(Def::BRASK_LOBBY_CRYPTO_SEED(), 0xFEDCBA9876543210u);
    EXPECT_EQ(Def::MIRVEN_HUB_SECRET_KEY(), kSecret);
    EXPECT_EQ(Def::PARTY_TRACK_APP_ID(), 4242);
    EXPECT_EQ(Def::CDN_CONTENTS_URL(), "");
    EXPECT_EQ(GameSettings::GetNumber("hub_secret_key"), std::nullopt) << "not a number";
}

TEST_F(GameSettingsTest, RefusesAFileOthersMayReadAndKeepsTheInstalledValues) {
    GameSettings::Install({{"auth_link_key", "0x1"}});
    std::string error;
    EXPECT_FALSE(GameSettings::Load(Write(std::string("hub_secret_key = ") + kSecret, 0640), error));
    EXPECT_EQ(Def::BRASK_AUTH_CRYPTO_KEY(), 1u);
}

} // namespace
} // namespace Game::Common
