// MirvenHub/Common/Tests/MVPropertiesTests.cpp
#include "MirvenHub/Common/MVProperties.h"

#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

class MVPropertiesTest : public testing::Test {
protected:
    void SetUp() override { MVProperties::setStore(&m_Store); }
    void TearDown() override { MVProperties::setStore(nullptr); }

    Orvex::TemporaryFolder m_Folder;
    Orvex::UserDefaultsStore m_Store{m_Folder.Path("Preferences/defaults.plist")};
    MVProperties& m_Properties = MVProperties::sharedProperties();
};

TEST_F(MVPropertiesTest, WritesThroughSoEveryValueOutlivesARestart) {
    const Json friends = Json::array({Json{{"user_id", "7"}, {"nick_name", "pip"}, {"score", 3}, {"on", true}}});
    m_Properties.setGameFriendsCache(friends);
    m_Properties.setGameFriendsUpdateAt(1700000000.5);
    m_Properties.setVisitorReward("1");
    m_Properties.setPurhcaseIdTable(Json{{"p1", "t1"}});

    Orvex::UserDefaultsStore restarted(m_Store.GetPath());
    ASSERT_TRUE(restarted.Load());
    MVProperties::setStore(&restarted);
    EXPECT_EQ(m_Properties.gameFriendsCache(), friends);
    EXPECT_EQ(m_Properties.gameFriendsUpdateAt(), 1700000000.5);
    EXPECT_EQ(m_Properties.getVisitorReward(), "1");
    EXPECT_EQ(m_Properties.getPurchaseIdTable(), (Json{{"p1", "t1"}}));

    m_Properties.setGameFriendsCache(std::nullopt);
    EXPECT_EQ(m_Properties.gameFriendsCache(), std::nullopt);
    EXPECT_FALSE(restarted.HasValue("gameFriendsCache"));
}

TEST_F(MVPropertiesTest, RemoveAllCacheKeepsOnlyTheKeptPrefixes) {
    for (const char* key : {"deviceToken", "agreeTerms", "WebKitCache", "AppleLanguages", "urlCodeCheckDone1"})
        m_Properties.setText("kept", key);
    m_Properties.setGameFriendsCache(Json::array());
    m_Properties.setText("id", "keyChainId");
    // A player preference in the same store goes too.
    m_Store.SetValue("HighScore", Orvex::UserDefaultsStore::Value::Integer(12, 'i'));

    m_Properties.removeAllCache();
    EXPECT_EQ(m_Store.Keys(), (std::vector<std::string>{"AppleLanguages", "WebKitCache", "agreeTerms", "deviceToken",
                                                        "urlCodeCheckDone1"}));
    Orvex::UserDefaultsStore reread(m_Store.GetPath());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.Keys().size(), 5u) << "written once at the end";
}

TEST_F(MVPropertiesTest, ResetCacheLeavesTheAddressBookTime) {
    m_Properties.setAppFriendsCache(Json::array({1}));
    m_Properties.setAppFriendsUpdateAt(10.0);
    m_Properties.setAddressbookListCache(Json::array());
    m_Properties.setAddressbookListUpdateAt(20.0);
    m_Properties.setAPIDomain("https://other");
    m_Properties.setUdidStatus("1");
    m_Properties.resetCache();
    EXPECT_EQ(m_Properties.appFriendsCahce(), std::nullopt);
    EXPECT_EQ(m_Properties.appFriendsUpdateAt(), std::nullopt);
    EXPECT_EQ(m_Properties.addressbookListCache(), std::nullopt);
    EXPECT_EQ(m_Properties.APIDomain(), std::nullopt);
    EXPECT_EQ(m_Properties.addressbookListUpdateAt(), 20.0);
    EXPECT_EQ(m_Properties.getUdidStatus(), "1");
}

} // namespace
} // namespace Mirven
