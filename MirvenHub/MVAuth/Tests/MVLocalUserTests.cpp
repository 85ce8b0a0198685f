// MirvenHub/MVAuth/Tests/MVLocalUserTests.cpp
// The local user against the project's hub service over HTTPS on loopback.
#include "MirvenHub/MVAuth/MVLocalUser.h"

#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/MVAuth/Tests/HubTestSession.h"
#include "MirvenHub/Request/MVLinkMessageRequest.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

#include <gtest/gtest.h>

#include <future>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

testing::Environment* const g_LocalUserEnvironment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

class MVLocalUserTest : public HubTestSession {
protected:
    std::pair<bool, MirvenError::Ptr> Push(const std::string& target) {
        std::promise<std::pair<bool, MirvenError::Ptr>> done;
        MVLocalUser::localUser().sendPushMessageWithRequest(
            target, "hello", "ding", "1", "{}", [&done](bool sent, MirvenError::Ptr error) {
                done.set_value({sent, std::move(error)});
            });
        return done.get_future().get();
    }
};

TEST_F(MVLocalUserTest, APushToATargetWithoutIdsEndsBeforeSending) {
    const auto [sent, error] = Push(m_Friend);
    EXPECT_FALSE(sent);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->domain(), "push id list not found");
    EXPECT_EQ(error->code(), 7);
    EXPECT_EQ(CountRequests("/account/idp/v1/push/sendMessage"), 0u);
}

TEST_F(MVLocalUserTest, APushReachesTheTargetsIdsWithItsFourTexts) {
    m_Hub.Social().AddPushId(m_Friend, "device-of-bo");
    const auto [sent, error] = Push(m_Friend);
    EXPECT_TRUE(sent);
    EXPECT_EQ(error, nullptr);
    ASSERT_EQ(CountRequests("/account/idp/v1/push/sendMessage"), 1u);
    const std::vector<Orvex::HubSocial::Delivery> deliveries = m_Hub.Social().Deliveries();
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].sender, m_User);
    EXPECT_EQ(deliveries[0].receiver, m_Friend);
    EXPECT_EQ(deliveries[0].pushIds, std::vector<std::string>{"device-of-bo"});
    EXPECT_EQ(deliveries[0].message,
              (Json{{"msg_alert", "hello"}, {"msg_sound", "ding"}, {"msg_badge", "1"}, {"msg_payload", "{}"}}));
}

TEST_F(MVLocalUserTest, TheHubRefusesPushesToAnotherAccountsIds) {
    m_Hub.Social().AddPushId(m_Friend, "device-of-bo");
    m_Hub.Social().AddPushId(m_User, "device-of-pip");
    std::promise<std::pair<bool, MirvenError::Ptr>> done;
    // A link message sends whatever list it got; a list mixing two accounts is refused.
    MVLocalUser::localUser().sendLinkMessageWithRequest(MVLinkMessageRequest("nobody", "a", "b", "c", "d"),
                                                        [&done](bool sent, MirvenError::Ptr error) {
                                                            done.set_value({sent, std::move(error)});
                                                        });
    const auto [sent, error] = done.get_future().get();
    EXPECT_FALSE(sent);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), Orvex::HubServer::kPushRefused);
    EXPECT_EQ(CountRequests("/push/v1/sendMessage"), 1u);
    EXPECT_TRUE(m_Hub.Social().Deliveries().empty());
}

TEST_F(MVLocalUserTest, LoadsTheProfileAndAsksNoRewardWithoutACode) {
    m_Defaults.SetValue("sPositiveCreation", Orvex::UserDefaultsStore::Value::Text("1"));
    MVProperties::sharedProperties().setRecommendCodeForReward(std::string());
    MVProperties::sharedProperties().setInvitationChannel(std::string("sms"));
    std::promise<std::pair<std::optional<Json>, MirvenError::Ptr>> done;
    MVLocalUser::localUser().loadLocalUserWithCompletionHandler(
        [&done](const std::optional<Json>& user, MirvenError::Ptr error) { done.set_value({user, error}); });
    const auto [user, error] = done.get_future().get();
    EXPECT_EQ(error, nullptr);
    ASSERT_TRUE(user);
    EXPECT_EQ((*user)["user_id"], m_User);
    EXPECT_EQ((*user)["nick_name"], "pip");
    EXPECT_EQ(CountRequests("/account/idp/v1/reward/code"), 0u);
    const std::vector<std::vector<std::string>> made = StatisticsMade(m_Hub);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0][1], "verify");
    EXPECT_EQ(made[0][2], "none");
}

TEST_F(MVLocalUserTest, OldUserAndTestUsersComeFromTheHub) {
    std::promise<std::optional<std::string>> old;
    MVLocalUser::localUser().oldUserWithCompletionHandler(
        [&old](const std::optional<std::string>& userId, MirvenError::Ptr) { old.set_value(userId); });
    EXPECT_EQ(old.get_future().get(), m_User);

    m_Hub.Social().AddTestUser("invited_friends_info", Json{{"user_id", "9"}, {"secret", "x"}});
    std::promise<std::optional<Json>> lists;
    MVLocalUser::localUser().loadTestUserListWithCompletionHandler(
        [&lists](const std::optional<Json>& result, MirvenError::Ptr) { lists.set_value(result); });
    EXPECT_EQ(lists.get_future().get(), (Json{{"recommend_friends_info", Json::array()},
                                              {"invited_friends_info", Json::array({Json{{"user_id", "9"}}})}}));
}

TEST_F(MVLocalUserTest, TheOldUserCheckWithoutAnAnswerIsAnHttpRequestError) {
    MirvenSettings::Settings().Install({{MirvenSettings::kApiBaseUrl, "https://127.0.0.1:1"}});
    std::promise<MirvenError::Ptr> done;
    MVLocalUser::localUser().oldUserWithCompletionHandler(
        [&done](const std::optional<std::string>&, MirvenError::Ptr error) { done.set_value(error); });
    const MirvenError::Ptr error = done.get_future().get();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), 6) << "the sender's own error is passed on";
}

} // namespace
} // namespace Mirven
