// MirvenHub/MVAuth/Tests/MVAuthReferrerTests.cpp
// The install-referrer check against the sign-in it holds, the opened hub URL, and the rewards.
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "MirvenHub/MVAuth/Tests/HubOutcome.h"
#include "MirvenHub/MVAuth/Tests/HubTestSession.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

namespace Mirven {
namespace {

testing::Environment* const g_ReferrerEnvironment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

constexpr const char* kCheckPath = "/account/idp/v1/reward/url/execute/check";
constexpr const char* kReferrerUrl = "mhpipkar://referrer=utm_source%3Dmh_kakao%26utm_campaign%3DABC";

class MVAuthReferrerTest : public HubClientFixture {
protected:
    void SetUp() override {
        HubClientFixture::SetUp();
        // The sign-in may move later requests to the second endpoint.
        m_Hub.SetReferrerFound(true);
        m_Second.SetReferrerFound(true);
    }
    void WaitBound(const std::string& seconds) {
        MirvenSettings::Settings().Install({{MirvenSettings::kApiBaseUrl, m_Hub.GetURL("")},
                                            {MirvenSettings::kSecondApiBaseUrl, m_Second.GetURL("")},
                                            {MirvenSettings::kTrustAnchorFile, m_Folder.Path("hub.pem")},
                                            {MirvenSettings::kReferrerWaitSeconds, seconds}});
    }
    // The check has asked the hub and opened the execute page.
    bool CheckOpenedThePage() {
        return TurnUntil([&] { return !m_App.GetOpenedURLs().empty(); });
    }
    bool LoginWaits(LoginOutcome& outcome) {
        m_Auth->loginWithCompletionHandler(Record(outcome));
        return !TurnAtMost([&] { return outcome.calls > 0; }, 30);
    }

    Orvex::ManualRefreshClock m_Clock;
    Orvex::Application m_App{m_Loop, m_Clock};
};

TEST_F(MVAuthReferrerTest, AReferrerUrlStoresTheInvitationAndReleasesTheWaitingSignIn) {
    MVAuth& auth = Create();
    auth.openUrl();
    ASSERT_TRUE(CheckOpenedThePage());
    EXPECT_EQ(m_App.GetOpenedURLs().front(), m_Hub.GetURL("/account/idp/v1/reward/url/execute?app_id="));
    LoginOutcome outcome;
    ASSERT_TRUE(LoginWaits(outcome));
    EXPECT_TRUE(auth.handleOpenURL(kReferrerUrl, std::nullopt));
    ASSERT_TRUE(TurnUntil([&] { return outcome.calls > 0; }));
    EXPECT_EQ(outcome.error, nullptr);
    EXPECT_TRUE(auth.isUrlCheckDone());
    EXPECT_EQ(auth.getInviteSource(), "mh_kakao");
    EXPECT_EQ(MVProperties::sharedProperties().getInvitationChannel(), "mh_kakao");
    EXPECT_EQ(MVProperties::sharedProperties().getRecommendCodeForReward(), "ABC");
    auth.openUrl();
    m_Loop.RunUntilIdle();
    EXPECT_EQ(CountRequests(m_Hub, kCheckPath), 1u);
}

TEST_F(MVAuthReferrerTest, NoReferrerEndsTheCheckAndAnEmptyValueStoresNothing) {
    m_Hub.SetReferrerFound(false);
    m_Second.SetReferrerFound(false);
    MVAuth& auth = Create();
    auth.openUrl();
    ASSERT_TRUE(TurnUntil([&] { return auth.isUrlCheckDone(); }));
    LoginOutcome outcome;
    SignIn(outcome);
    EXPECT_TRUE(m_App.GetOpenedURLs().empty());
    EXPECT_TRUE(auth.handleOpenURL("mhpipkar://referrer=utm_source%3D%26utm_campaign", std::nullopt));
    EXPECT_FALSE(auth.getInviteSource());
    EXPECT_FALSE(MVProperties::sharedProperties().getRecommendCodeForReward());
}

// A client ended on the main queue while its sign-in waits on the check: the check's answer would
// come through that queue, so the end gives the gate back itself, and the sign-in starts no request.
TEST_F(MVAuthReferrerTest, AClientEndedWhileItsSignInWaitsOnTheCheckEndsAndSignsNoOneIn) {
    MVAuth& auth = Create();
    auth.openUrl();
    ASSERT_TRUE(CheckOpenedThePage());
    LoginOutcome outcome;
    ASSERT_TRUE(LoginWaits(outcome));
    m_Auth.reset();
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(CountRequests(m_Hub, "/account/idp/v1/m/auth/login"), 0u);
}

// URLs opened while no check holds the gate must not lift it above its one sign-in.
TEST_F(MVAuthReferrerTest, AnOpenedUrlWithoutACheckLeavesTheGateAsItIs) {
    MVAuth& auth = Create();
    EXPECT_TRUE(auth.handleOpenURL(kReferrerUrl, std::nullopt));
    EXPECT_TRUE(auth.handleOpenURL("mhpipkar://open", std::nullopt));
    EXPECT_TRUE(auth.isUrlCheckDone());
    EXPECT_TRUE(auth.trackingSignal().Wait(0.0));
    EXPECT_FALSE(auth.trackingSignal().Wait(0.0));
    auth.trackingSignal().Signal();
}

TEST_F(MVAuthReferrerTest, ABrowserThatNeverComesBackFailsTheCheckOnceItsBoundHasPassed) {
    WaitBound("0.2");
    MVAuth& auth = Create();
    auth.openUrl();
    ASSERT_TRUE(CheckOpenedThePage());
    LoginOutcome outcome;
    auth.loginWithCompletionHandler(Record(outcome));
    ASSERT_TRUE(TurnUntil([&] { return outcome.calls > 0; }));
    EXPECT_EQ(outcome.error, nullptr);
    EXPECT_FALSE(auth.isUrlCheckDone());
    // A late return does not give the gate back twice.
    EXPECT_TRUE(auth.handleOpenURL(kReferrerUrl, std::nullopt));
    auth.setUrlCheckDone(false);
    auth.openUrl();
    ASSERT_TRUE(TurnUntil([&] { return m_App.GetOpenedURLs().size() == 2; }));
    EXPECT_EQ(CountRequests(m_Hub, kCheckPath) + CountRequests(m_Second, kCheckPath), 2u);
}

class MVAuthRewardTest : public HubTestSession {
protected:
    bool Recorded(const std::string& code, const std::string& value) {
        return FindStatistic(m_Hub, code, value).has_value();
    }
    static bool Wait(const HubOutcome& outcome) {
        for (int poll = 0; poll < 5000 && outcome.calls == 0; ++poll)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return outcome.calls == 1;
    }
};

TEST_F(MVAuthRewardTest, AnInvitedInstallsRewardClearsTheInvitationOnceTheHubAnswers) {
    MVProperties& properties = MVProperties::sharedProperties();
    properties.setRecommendCodeForReward(std::string("NOPE"));
    properties.setInvitationChannel(std::string("mh_sms"));
    HubOutcome unknown;
    m_Auth->queryUserForReward(std::string("NOPE"), "mh_sms", unknown.Result());
    ASSERT_TRUE(Wait(unknown));
    EXPECT_EQ(unknown.Code(), Orvex::HubServer::kRewardCodeUnknown);
    EXPECT_TRUE(Recorded("proposer_err02", "NOPE"));
    EXPECT_EQ(properties.getRecommendCodeForReward(), "");
    EXPECT_EQ(properties.getInvitationChannel(), "");

    m_Hub.Social().AddRecommendCode(m_Friend, "BO-1");
    properties.setInvitationChannel(std::string("mh_sms"));
    HubOutcome credited;
    m_Auth->queryUserForReward(std::string("BO-1"), "mh_sms", credited.Result());
    ASSERT_TRUE(Wait(credited));
    EXPECT_EQ(credited.Value()["fr_user_id"], m_Friend);
    EXPECT_TRUE(Recorded("proposer", m_Friend));
    EXPECT_EQ(properties.getVisitorReward(), "1");
    EXPECT_EQ(properties.getInvitationChannel(), "");
}

TEST_F(MVAuthRewardTest, ATypedCodeClearsOnlyTheStoredCode) {
    m_Hub.Social().AddRecommendCode(m_Friend, "BO-2");
    MVProperties& properties = MVProperties::sharedProperties();
    properties.setRecommendCodeForReward(std::string("BO-2"));
    properties.setInvitationChannel(std::string("mh_line"));
    HubOutcome outcome;
    m_Auth->queryUserForRewardWithRecommendCode(std::string("BO-2"), outcome.Result());
    ASSERT_TRUE(Wait(outcome));
    EXPECT_EQ(outcome.error, nullptr);
    EXPECT_EQ(properties.getRecommendCodeForReward(), "");
    EXPECT_EQ(properties.getInvitationChannel(), "mh_line");
    EXPECT_FALSE(properties.getVisitorReward());
    HubOutcome limit;
    m_Hub.SetRejoinLimit(m_User, 1700000000123u);
    m_Auth->rejoinTimestampWithCompletionHandler(
        [&limit](uint64_t timestamp, MirvenError::Ptr error) { limit.Set(Json(timestamp), error); });
    ASSERT_TRUE(Wait(limit));
    EXPECT_EQ(limit.Value(), 1700000000123u);
}

} // namespace
} // namespace Mirven
