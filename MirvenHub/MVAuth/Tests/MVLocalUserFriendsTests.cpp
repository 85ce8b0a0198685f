// MirvenHub/MVAuth/Tests/MVLocalUserFriendsTests.cpp
// The local user's friend lists, from their caches and from the project's hub service.
#include "MirvenHub/AddressBook/MVFriendsInfoManager.h"
#include "MirvenHub/AddressBook/MVPhoneBookManager.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/MVAuth/MVLocalUser.h"
#include "MirvenHub/MVAuth/Tests/HubTestSession.h"
#include "Platform/AddressBook/AddressBook.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

testing::Environment* const g_FriendsEnvironment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

std::atomic<double> g_FriendsNow{1700000000.0};
double ReadFriendsClock() {
    return g_FriendsNow.load();
}

struct FriendsResult {
    int calls = 0;
    std::optional<Json> friends;
    MirvenError::Ptr error;
};

class MVLocalUserFriendsTest : public HubTestSession {
protected:
    void SetUp() override {
        HubTestSession::SetUp();
        MirvenClock::SetSource(&ReadFriendsClock);
        MVFriendsInfoManager::setDatabaseFolder(m_Folder.Path());
        Orvex::AddressBook::SetPeopleFile(m_Folder.Path("people.txt"));
        Orvex::AddressBook::SetAuthorizationStatus(Orvex::AddressBook::AuthorizationStatus::Authorized);
        m_LocalUser.setContactUpdateCheckDelay(0.0);
    }
    void TearDown() override {
        m_LocalUser.waitForBackgroundWork();
        MVPhoneBookManager::currentPhoneBook().waitForReads();
        HubTestSession::TearDown();
        Orvex::AddressBook::SetPeopleFile("");
        MVFriendsInfoManager::setDatabaseFolder("");
        MirvenClock::SetSource(nullptr);
    }
    void FreshCaches() {
        MVProperties& properties = MVProperties::sharedProperties();
        properties.setGameFriendsCache(Json::array({Json{{"user_id", "g"}}}));
        properties.setGameFriendsUpdateAt(g_FriendsNow.load());
        properties.setAppFriendsCache(Json::array({Json{{"user_id", "a"}}}));
        properties.setAppFriendsUpdateAt(g_FriendsNow.load());
    }
    MVLocalUser::Completion Record(FriendsResult& result) {
        return [&result](const std::optional<Json>& friends, MirvenError::Ptr error) {
            ++result.calls;
            result.friends = friends;
            result.error = std::move(error);
        };
    }
    MVLocalUser& m_LocalUser = MVLocalUser::localUser();
};

TEST_F(MVLocalUserFriendsTest, FreshCachesCompleteBeforeTheCallReturns) {
    FreshCaches();
    MVPhoneBookManager& book = MVPhoneBookManager::currentPhoneBook();
    book.setPhoneBookData(Json{{"h1", Json{{"phone_number", "1"}, {"name", "A"}, {"email", ""}}}});
    book.setHashPhoneNumberArray(Json::array({"h1"}));
    MVProperties::sharedProperties().setAddressbookListUpdateAt(g_FriendsNow.load());
    FriendsResult result;
    m_LocalUser.getFriendsExWithHandler(Record(result));
    ASSERT_EQ(result.calls, 1);
    EXPECT_EQ(result.error, nullptr);
    EXPECT_EQ(*result.friends,
              (Json{{"contact_list", Json::array({Json{{"phone_number", "1"}, {"name", "A"}, {"email", ""}}})},
                    {"friends", Json::array({Json{{"user_id", "a"}}})},
                    {"game_friends", Json::array({Json{{"user_id", "g"}}})}}));
    EXPECT_TRUE(m_Hub.GetRequests().empty());
}

TEST_F(MVLocalUserFriendsTest, CachesAreFreshForNineHundredSeconds) {
    struct Case { double age; bool fresh; };
    const Case cases[] = {{900.0, true}, {901.0, false}, {0.0, true}};
    MVProperties& properties = MVProperties::sharedProperties();
    properties.setAppFriendsCache(Json::array());
    for (const Case& c : cases) {
        properties.setAppFriendsUpdateAt(g_FriendsNow.load() - c.age);
        EXPECT_EQ(m_LocalUser.getAppFriendsCache().has_value(), c.fresh) << c.age;
    }
    properties.setAppFriendsUpdateAt(0.0);
    EXPECT_FALSE(m_LocalUser.getAppFriendsCache()) << "a stamp of 1970 itself";
}

TEST_F(MVLocalUserFriendsTest, ASecondRequestWhileOneGathersIsDroppedOrRefused) {
    m_Hub.Social().AddFriends(m_User, m_Friend);
    std::promise<void> first;
    FriendsResult firstResult;
    m_LocalUser.loadFriendsWithCompletionHandler([&](const std::optional<Json>& friends, MirvenError::Ptr error) {
        firstResult.friends = friends;
        firstResult.error = error;
        first.set_value();
    });
    FriendsResult second;
    m_LocalUser.loadFriendsWithCompletionHandler(Record(second));
    FriendsResult ex;
    m_LocalUser.getFriendsExWithHandler(Record(ex));
    first.get_future().get();
    m_LocalUser.waitForBackgroundWork();
    m_Auth.reset();
    ASSERT_EQ(second.calls, 1);
    EXPECT_EQ(second.error->domain(), "request in progress.");
    EXPECT_EQ(second.error->code(), 2);
    EXPECT_EQ(ex.calls, 0) << "a second friends-ex is dropped";
    ASSERT_TRUE(firstResult.friends) << (firstResult.error ? firstResult.error->debugDescription() : "");
    EXPECT_EQ((*firstResult.friends)["contact_list"], Json::array()) << "always empty here";
    ASSERT_EQ((*firstResult.friends)["game_friends"].size(), 1u);
    EXPECT_EQ((*firstResult.friends)["game_friends"][0]["user_id"], m_Friend);
}

TEST_F(MVLocalUserFriendsTest, MatchingDropsTheHubUsersFromTheInvitationList) {
    const std::string hubNumber = "01023456789";
    m_Hub.Social().SetPhoneHash(m_Friend, MVDeviceUtils::getMD5Hash(hubNumber));
    Orvex::WriteTestFile(m_Folder.Path("people.txt"), "1|Bo|Kim||Mobile:010-2345-6789\n2|An|Lee||Mobile:02-123\n");
    std::promise<Json> done;
    m_LocalUser.getInvitationListWithHandler([&done](const Json& list) { done.set_value(list); });
    const Json list = done.get_future().get();
    EXPECT_EQ(list, Json::array({Json{{"phone_number", "02123"}, {"name", "LeeAn"}, {"email", ""}}}));
    EXPECT_EQ(*MVPhoneBookManager::currentPhoneBook().getHashPhoneNumberArray(),
              Json::array({MVDeviceUtils::getMD5Hash("02123")}));
    EXPECT_EQ(MVProperties::sharedProperties().addressbookListUpdateAt(), g_FriendsNow.load());
    // The hub saw hashes only.
    for (const Orvex::AssetHostRequest& request : m_Hub.GetRequests())
        EXPECT_EQ(request.body.find("0102345"), std::string::npos) << request.target;
}

TEST_F(MVLocalUserFriendsTest, InvitationFriendsSendHashedNumbersAndMarkTheHubUsers) {
    MVFriendsInfoManager& database = MVFriendsInfoManager::currentFriendsInfo();
    database.initFriends();
    database.insertRecord("", "KimBo", "01023456789", "b@x,c@x", "", "N", 100001);
    database.insertRecord("", "LeeAn", "02123", "", "", "N", 100002);
    m_Hub.Social().SetPhoneHash(m_Friend, MVDeviceUtils::getMD5Hash("01023456789"));
    std::promise<Json> done;
    m_LocalUser.getInvitationFriends([&done](const Json& list) { done.set_value(list); });
    const Json local = done.get_future().get();
    const std::string body = m_Hub.GetRequests().back().body;
    EXPECT_EQ(body.find("01023456789"), std::string::npos) << "numbers never reach the hub";
    EXPECT_NE(body.find(MVDeviceUtils::getMD5Hash("01023456789")), std::string::npos);
    EXPECT_EQ(local["sms"], Json::array({Json{{"nick_name", "LeeAn"}, {"phone_number", "02123"}, {"email", ""}}}));
    EXPECT_EQ(local["facebook"], Json::array());
    EXPECT_EQ(database.getRecords("friend", "contact_id", "100001"), "Y");
}

} // namespace
} // namespace Mirven
