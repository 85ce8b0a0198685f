// MirvenHub/MVAuth/Tests/MVAuthFriendsTests.cpp
// Social ids, the social friends' upload and its cache, and friend requests between two accounts.
#include "MirvenHub/MVAuth/Tests/HubOutcome.h"
#include "MirvenHub/MVAuth/Tests/HubTestSession.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

#include <chrono>
#include <thread>

namespace Mirven {
namespace {

testing::Environment* const g_SocialIdEnvironment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

class MVAuthFriendsTest : public HubTestSession {
protected:
    static bool Wait(const HubOutcome& outcome) {
        for (int poll = 0; poll < 5000 && outcome.calls == 0; ++poll)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return outcome.calls == 1;
    }
    Json LastBody() const { return Json::parse(m_Hub.GetRequests().back().body, nullptr, false); }
    MirvenError::Ptr Upload(const Json& friends) {
        HubOutcome uploaded;
        m_Auth->setSocialFriendsWithCompletionHandler(friends, uploaded.Error());
        EXPECT_TRUE(Wait(uploaded));
        return uploaded.error;
    }
    std::optional<Json> Cache() const { return MVProperties::sharedProperties().objectForKey("social_friends_cache"); }
};

TEST_F(MVAuthFriendsTest, SocialTypesOtherThanFacebookAndKakaoRegisterAsSms) {
    for (const auto& [type, name] : {std::pair{0, "facebook"}, {1, "kakaotalk"}, {2, "sms"}, {-1, "sms"}}) {
        HubOutcome registered;
        const std::string id = "id" + std::to_string(type);
        m_Auth->registSocialId(type, id, registered.Error());
        ASSERT_TRUE(Wait(registered));
        EXPECT_EQ(registered.error, nullptr);
        EXPECT_EQ(m_Hub.Community().AccountOfSocialId(name, id), m_User) << name;
    }
}

TEST_F(MVAuthFriendsTest, TheCacheKeepsTheFriendsTheHubDoesNotKnow) {
    m_Hub.Community().RegisterSocialId(m_Friend, "facebook", "fb-bo");
    MVProperties::sharedProperties().setAppFriendsCache(Json::array({"stale"}));
    ASSERT_EQ(Upload(Json::array({{{"name", "Bo"}, {"id", "fb-bo"}}, {{"name", "Al"}, {"id", "fb-al"}}})), nullptr);
    EXPECT_EQ(LastBody()["social_info"][0]["user"],
              Json::array({{{"local_id", "200000"}, {"user_id", "fb-bo"}}, {{"local_id", "200001"}, {"user_id", "fb-al"}}}));
    EXPECT_EQ(Cache(), Json::array({{{"user_id", "fb-al"}, {"nick_name", "Al"}}}));
    EXPECT_FALSE(MVProperties::sharedProperties().appFriendsCahce());
    EXPECT_TRUE(MVProperties::sharedProperties().objectForKey("social_friends_cache_time"));

    ASSERT_EQ(Upload(Json::array()), nullptr);
    EXPECT_EQ(LastBody()["social_info"], Json::array({{{"type", "facebook"}, {"user", Json::array()}}}));
    EXPECT_EQ(Cache(), Json::array());
}

// An answer the hub did not accept, and that carries no error, is no success.
TEST_F(MVAuthFriendsTest, AnUploadWithoutAcceptanceFailsAndWritesNothing) {
    m_Hub.OverrideAnswer("/account/idp/v1/friend", Json::object());
    const MirvenError::Ptr error = Upload(Json::array({{{"name", "Al"}, {"id", "fb-al"}}}));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->domain(), "http request error");
    EXPECT_EQ(error->code(), 7);
    EXPECT_FALSE(Cache());
}

TEST_F(MVAuthFriendsTest, OnlyTheAddresseeAnswersAFriendRequest) {
    HubOutcome sent;
    m_Auth->requestGameFriendWithCompletionHandler(m_Friend, sent.Error());
    ASSERT_TRUE(Wait(sent));
    EXPECT_EQ(sent.error, nullptr);
    // The request went from the player to the friend: the player cannot accept it.
    HubOutcome ownAccept;
    m_Auth->acceptFriendWithCompletionHandler(m_Friend, ownAccept.Error());
    ASSERT_TRUE(Wait(ownAccept));
    EXPECT_EQ(ownAccept.Code(), Orvex::HubServer::kFriendRequestUnknown);

    m_Hub.Community().RequestFriend(m_Friend, m_User);
    HubOutcome list;
    m_Auth->loadFriendRequestListWithCompletionHandler(list.Result());
    ASSERT_TRUE(Wait(list));
    EXPECT_EQ(list.Value(), Json::array({{{"user_id", m_Friend}, {"nick_name", "bo"}}}));
    HubOutcome accepted;
    m_Auth->acceptFriendWithCompletionHandler(m_Friend, accepted.Error());
    ASSERT_TRUE(Wait(accepted));
    EXPECT_EQ(accepted.error, nullptr);
    EXPECT_EQ(m_Hub.Social().Friends(m_User), std::vector<std::string>{m_Friend});
    HubOutcome refused;
    m_Auth->refuseFriendWithCompletionHandler(m_Friend, refused.Error());
    ASSERT_TRUE(Wait(refused));
    EXPECT_EQ(refused.Code(), Orvex::HubServer::kFriendRequestUnknown);
}

} // namespace
} // namespace Mirven
