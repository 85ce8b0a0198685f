// MirvenHub/MVAuth/Tests/MVAuthSignInTests.cpp
// The client's stored state, its envelope and the sign-in road against two hub services.
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

namespace Mirven {
namespace {

testing::Environment* const g_SignInEnvironment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

using MVAuthStateTest = HubClientFixture;

TEST_F(MVAuthStateTest, AFreshInstallReadsItsDefaults) {
    EXPECT_EQ(MVAuth::initWithClientID(std::nullopt, "secret", m_Keychain), nullptr);
    EXPECT_EQ(MVAuth::initWithClientID("game", std::nullopt, m_Keychain), nullptr);
    MVAuth& auth = Create();
    EXPECT_EQ(auth.getStoreType(), "appleAppStore");
    EXPECT_EQ(auth.getAge(), 0);
    EXPECT_FALSE(auth.isAgree());
    ASSERT_EQ(auth.page_string().size(), 10u);
    EXPECT_EQ(auth.page_string()[0], "profile");
    EXPECT_EQ(auth.page_string()[4], "profile");
    EXPECT_EQ(auth.timelineCheckInterval(), 10);
    EXPECT_EQ(auth.lastTimeLineArticleId(), -1);
    EXPECT_FALSE(auth.isAuthenticated());
    auth.setGuestAge(0);
    EXPECT_TRUE(m_Defaults.HasValue("guestAge"));
    auth.setUserId("7");
    auth.setUserId(std::nullopt);
    EXPECT_FALSE(m_Defaults.HasValue("userId"));
}

// The pair lives in the keychain; another client id drops it with the account values.
TEST_F(MVAuthStateTest, AnotherClientIdDropsTheAccountButItsKeptValues) {
    {
        MVAuth& auth = Create();
        auth.registerWithRefreshToken("refresh-1", "access-1", 0);
        auth.setUserId("7");
        auth.setAgree(true);
        auth.setDeviceToken("abcd");
        auth.setUrlCheckDone(true);
        auth.setExternalType("none");
        EXPECT_FALSE(m_Defaults.HasValue("accessToken"));
        EXPECT_FALSE(m_Defaults.HasValue("refreshToken"));
        EXPECT_EQ(auth.getSharedAccessToken(), "access-1");
    }
    MVAuth& same = Create();
    EXPECT_EQ(same.getUserId(), "7");
    EXPECT_EQ(same.getExternalType(), std::nullopt);
    EXPECT_TRUE(same.isAuthenticated());
    MVAuth& other = Create("another game");
    EXPECT_EQ(other.getUserId(), std::nullopt);
    EXPECT_FALSE(other.isAuthenticated());
    EXPECT_EQ(other.getSharedRefreshToken(), std::nullopt);
    EXPECT_TRUE(other.isAgree());
    EXPECT_EQ(other.getDeviceToken(), "abcd");
    EXPECT_TRUE(other.isUrlCheckDone());
}

TEST_F(MVAuthStateTest, TheSharedInstanceIsNeverReplaced) {
    MVAuth& first = Create();
    MVAuth second("game", "secret", m_Keychain);
    MVAuth::setSharedAuth(&second);
    EXPECT_EQ(MVAuth::sharedAuth(), &first);
}

struct Sent {
    std::atomic<int> calls{0};
    std::optional<nlohmann::ordered_json> answer;
    MirvenError::Ptr error;
};

TEST_F(MVAuthStateTest, TheEnvelopeAddsTheTokenByPathAndReadsTextCodes) {
    MVAuth& auth = Create();
    const std::string user = m_Hub.Accounts().AddAccount(Json{{"nick_name", "pip"}});
    const Orvex::HubTokenPair pair = *m_Hub.Accounts().IssueTokens(user);
    auth.registerWithRefreshToken(pair.refreshToken, pair.accessToken, 0);
    struct Case { const char* path; std::optional<Json> parameters; std::optional<Json> body; };
    const Case cases[] = {
        {"/account/idp/v1/m/auth/change", Json{{"udid", "a"}}, Json{{"udid", "a"}}},
        {"/account/idp/v1/m/test/userlist", Json{{"x", 1}, {"access_token", "forged"}},
         Json{{"x", 1}, {"access_token", pair.accessToken}}},
        {"/account/idp/v1/m/auth/change", std::nullopt, Json{{"access_token", pair.accessToken}}},
    };
    for (const Case& c : cases) {
        Sent sent;
        auth.sendAPIRequestWithMethod(c.path, {}, m_Hub.GetURL(""), c.parameters, true, false, false,
                                      [&](const std::optional<Json>&, MirvenError::Ptr) { ++sent.calls; });
        ASSERT_TRUE(TurnUntil([&] { return sent.calls > 0; }));
        EXPECT_EQ(Json::parse(m_Hub.GetRequests().back().body), *c.body) << c.path;
    }
    // "1000" as text is a success; a stored "NULL" is not authenticated and never sent.
    auth._setAccessToken("NULL");
    EXPECT_FALSE(auth.isAuthenticated());
}

TEST_F(MVAuthStateTest, AHeldSystemPopupDropsEveryAnswer) {
    MVAuth& auth = Create();
    auth.setSystemPopupDict(Json{{"title", "down"}});
    std::atomic<int> calls{0};
    auth.sendAPIRequestWithMethod("/account/idp/v1/m/auth/change", {}, m_Hub.GetURL(""), Json{{"udid", "u"}}, true,
                                  true, false, [&](const std::optional<Json>&, MirvenError::Ptr) { ++calls; });
    m_Auth.reset();
    EXPECT_EQ(CountRequests(m_Hub, "/account/idp/v1/m/auth/change"), 1u);
    EXPECT_EQ(calls.load(), 0);
}

TEST_F(MVAuthStateTest, HeldRequestsAreResentOrCancelled) {
    MVAuth& auth = Create();
    std::atomic<int> sent{0};
    std::atomic<long> cancelled{0};
    auth.holdRequest(MVAuthAPIRequest("/account/idp/v1/m/auth/change", {}, m_Hub.GetURL(""), Json{{"udid", "u"}},
                                      true, [&](const std::optional<Json>& answer, MirvenError::Ptr) {
                                          sent += answer ? 1 : 0;
                                      }));
    auth.resumePendingRequests();
    EXPECT_EQ(auth.pendingRequestCount(), 0u);
    EXPECT_TRUE(TurnUntil([&] { return sent > 0; }));
    auth.holdRequest(MVAuthAPIRequest("/x", {}, m_Hub.GetURL(""), std::nullopt, true,
                                      [&](const std::optional<Json>&, MirvenError::Ptr error) {
                                          cancelled = error ? error->code() : -1;
                                      }));
    auth.clearRegistration();
    EXPECT_TRUE(TurnUntil([&] { return cancelled != 0; }));
    EXPECT_EQ(cancelled.load(), 2);
}

using MVAuthSignInTest = HubClientFixture;

TEST_F(MVAuthSignInTest, TheSecondEndpointAnswersFirstAndTheAccountIsMadeThere) {
    MVAuth& auth = Create();
    LoginOutcome outcome;
    SignIn(outcome);
    EXPECT_EQ(outcome.error, nullptr);
    EXPECT_TRUE(outcome.isGuest);
    EXPECT_EQ(auth.apiDomain(), m_Second.GetURL(""));
    EXPECT_EQ(CountRequests(m_Second, "/account/idp/v1/m/auth/regist"), 1u);
    EXPECT_EQ(CountRequests(m_Second, "/account/idp/v1/m/auth/login"), 1u);
    EXPECT_EQ(CountRequests(m_Second, "/account/idp/v1/modify/userinfo"), 1u);
    EXPECT_EQ(auth.getLastLoginType(), "guest");
    EXPECT_EQ(auth.getCreation(), "1");
    EXPECT_EQ(auth.getPositiveCreation(), "1");
    EXPECT_EQ(auth.getLoginType(), 1);
    ASSERT_TRUE(auth.isAuthenticated());
    // Tokens the answers carried are masked in every log line.
    const std::string token = *auth.getSharedAccessToken();
    EXPECT_EQ(MirvenLog::redact("t=" + token), "t=***");
    // A later sign-in of the same device is a login of the same account.
    const std::optional<std::string> user = auth.getUserId();
    LoginOutcome again;
    SignIn(again);
    EXPECT_EQ(again.error, nullptr);
    EXPECT_EQ(auth.getUserId(), user);
    EXPECT_EQ(auth.getCreation(), "0");
}

TEST_F(MVAuthSignInTest, WithTheSecondEndpointDownTheDefaultAnswersLater) {
    UseEndpoints(m_Hub.GetURL(""), kDownUrl);
    MVAuth& auth = Create();
    LoginOutcome outcome;
    SignIn(outcome);
    EXPECT_EQ(outcome.error, nullptr);
    EXPECT_EQ(auth.apiDomain(), m_Hub.GetURL(""));
    EXPECT_EQ(CountRequests(m_Hub, "/account/idp/v1/m/auth/login"), 1u);
}

TEST_F(MVAuthSignInTest, WithBothDownItFailsAndANewSignInCanStart) {
    UseEndpoints(kDownUrl, kDownUrl);
    MVAuth& auth = Create();
    LoginOutcome outcome;
    SignIn(outcome);
    EXPECT_FALSE(outcome.isGuest);
    ASSERT_NE(outcome.error, nullptr);
    EXPECT_EQ(auth.apiDomain(), std::nullopt);
    UseEndpoints(m_Hub.GetURL(""), m_Second.GetURL(""));
    LoginOutcome again;
    SignIn(again);
    EXPECT_EQ(again.error, nullptr);
}

TEST_F(MVAuthSignInTest, ASecondSignInIsNeverAnswered) {
    MVAuth& auth = Create();
    LoginOutcome first;
    LoginOutcome second;
    auth.loginWithCompletionHandler(Record(first));
    auth.loginWithCompletionHandler(Record(second));
    ASSERT_TRUE(TurnUntil([&] { return first.calls > 0; }));
    m_Auth.reset();
    EXPECT_EQ(second.calls.load(), 0);
}

TEST_F(MVAuthSignInTest, ARefusedLoginCarriesItsValue) {
    m_Second.RefuseLogin(MVDeviceUtils::uniqueId(), 5103, "blocked", 42);
    MVAuth& auth = Create();
    LoginOutcome outcome;
    SignIn(outcome);
    ASSERT_NE(outcome.error, nullptr);
    EXPECT_EQ(outcome.error->code(), 5103);
    EXPECT_EQ(outcome.error->domain(), "blocked");
    EXPECT_EQ(outcome.error->value(), 42);
    m_Second.RefuseLogin(MVDeviceUtils::uniqueId(), 5103, "blocked", std::nullopt);
    LoginOutcome plain;
    SignIn(plain);
    ASSERT_NE(plain.error, nullptr);
    EXPECT_EQ(plain.error->value(), std::nullopt);
    EXPECT_FALSE(auth.isAuthenticated());
}

TEST_F(MVAuthSignInTest, TheExternalFormReportsAGuestAndKakaoNamesTheGuest) {
    MVAuth& auth = Create();
    LoginOutcome outcome;
    auth.loginWithCompletionHandler("kakao", "k-77", Record(outcome));
    ASSERT_TRUE(TurnUntil([&] { return outcome.calls > 0; }));
    EXPECT_EQ(outcome.error, nullptr);
    EXPECT_TRUE(outcome.isGuest);
    EXPECT_EQ(auth.getLoginType(), 1);
    EXPECT_EQ(auth.getGuestNickName(), "k-77");
    EXPECT_EQ(auth.getLastLoginType(), "kakao");
    EXPECT_EQ(auth.getExternalId(), "k-77");
    // No connection check on this road: it goes to the default domain.
    EXPECT_EQ(CountRequests(m_Hub, "/account/idp/v1/m/auth/login"), 1u);
    EXPECT_EQ(BodyOf(m_Hub, "/account/idp/v1/m/auth/regist")["external_type_name"], "kakao");
}

TEST_F(MVAuthSignInTest, ANewAccountWithoutReferrerSendsRegistThenFunnelNone) {
    MVAuth& auth = Create();
    auth.cacheLoginInfo(Json{{"user_id", "9"}, {"creation", "1"}, {"country", "KR"}});
    auth.cacheLoginInfo(Json{{"user_id", "9"}, {"creation", "0"}});
    // "regist" goes at once, the other two wait in the cache.
    ASSERT_TRUE(TurnUntil([&] { return StatisticsMade(m_Hub).size() == 3; }));
    std::vector<std::pair<std::string, std::string>> codes;
    for (const std::vector<std::string>& fields : StatisticsMade(m_Hub))
        codes.emplace_back(fields[1], fields[2]);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"regist", "none"}, {"funnel", "none"}, {"login", "none"}};
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(auth.getCountry(), "KR");
    EXPECT_EQ(auth.getPositiveCreation(), "1");
}

} // namespace
} // namespace Mirven
