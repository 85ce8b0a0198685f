// MirvenHub/MVAuth/Tests/MVAuthTests.cpp
// The core talks to the project's hub service over HTTPS on loopback.
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Platform/Keychain/Keychain.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/AssetHost/AssetHost.h"
#include "Tools/HubServer/HubServer.h"

#include <gtest/gtest.h>

#include <atomic>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

std::atomic<double> g_Now{1000.0};
double ReadTestClock() {
    return g_Now.load();
}

// The sender completes on its own thread; the semaphore tells the test that it has.
struct Outcome {
    int calls = 0;
    std::optional<Json> answer;
    MirvenError::Ptr error;
    std::shared_ptr<Orvex::DispatchSemaphore> done = std::make_shared<Orvex::DispatchSemaphore>(0);
};

class MVAuthTest : public testing::Test {
protected:
    void SetUp() override {
        Orvex::SetMonotonicClockSource(&ReadTestClock);
        ASSERT_TRUE(m_Hub.IsRunning());
        Orvex::WriteTestFile(m_Folder.Path("hub.pem"), m_Hub.GetCertificatePEM());
        MirvenSettings::Settings().Install({{MirvenSettings::kApiBaseUrl, m_Hub.GetURL("")},
                                            {MirvenSettings::kTrustAnchorFile, m_Folder.Path("hub.pem")}});
        MVProperties::setStore(&m_Defaults);
        m_User = m_Hub.Accounts().AddAccount(Json{{"nickname", "pip"}});
        const Orvex::HubTokenPair pair = *m_Hub.Accounts().IssueTokens(m_User);
        // The client id is the stored one, so creation keeps the pair.
        MVProperties::sharedProperties().setText(std::string("game"), "clientId");
        m_Keychain.Set("hub", "access_token", pair.accessToken);
        m_Keychain.Set("hub", "refresh_token", pair.refreshToken);
    }
    void TearDown() override {
        MVAuth::setSharedAuth(nullptr);
        MVProperties::setStore(nullptr);
        MirvenSettings::Settings().Clear();
        Orvex::SetMonotonicClockSource(nullptr);
    }
    static MVAuth::Completion Record(Outcome& outcome) {
        return [&outcome](const std::optional<Json>& answer, MirvenError::Ptr error) {
            ++outcome.calls;
            outcome.answer = answer;
            outcome.error = std::move(error);
            outcome.done->Signal();
        };
    }
    Outcome Call(MVAuth& auth, const std::string& path, std::optional<Json> parameters, bool post) {
        Outcome outcome;
        auth.sendAPIRequestWithMethod(path, {{"x-profile", "v1n"}}, m_Hub.GetURL(""), std::move(parameters), post,
                                      false, false, Record(outcome));
        outcome.done->Wait();
        return outcome;
    }
    Json LastBody() const {
        return Json::parse(m_Hub.GetRequests().back().body, nullptr, false);
    }

    Orvex::TemporaryFolder m_Folder;
    Orvex::HubServer m_Hub{60.0};
    Orvex::Keychain m_Keychain{m_Folder.Path("keychain")};
    Orvex::UserDefaultsStore m_Defaults{m_Folder.Path("defaults.plist")};
    std::string m_User;
};

TEST_F(MVAuthTest, ARenewedPairIsStoredAndOutlivesARestart) {
    std::string spent;
    m_Keychain.Get("hub", "refresh_token", spent);
    g_Now = g_Now + 61.0;
    {
        MVAuth auth("game", "secret", m_Keychain);
        MVAuth::setSharedAuth(&auth);
        const Outcome outcome = Call(auth, "/account/idp/v1/modify/userinfo", std::nullopt, false);
        ASSERT_TRUE(outcome.answer);
        EXPECT_EQ(outcome.error, nullptr);
        EXPECT_EQ((*outcome.answer)["result"]["user_id"], m_User);
    }
    MVAuth restarted("game", "secret", m_Keychain);
    MVAuth::setSharedAuth(&restarted);
    EXPECT_NE(restarted.getSharedRefreshToken(), spent);
    // The stored refresh token is the live one: it renews again after the next expiry.
    g_Now = g_Now + 61.0;
    const Outcome again = Call(restarted, "/account/idp/v1/modify/userinfo", std::nullopt, false);
    ASSERT_TRUE(again.answer);
    EXPECT_EQ((*again.answer)["error"], 1000);
}

TEST_F(MVAuthTest, AddsTheAccessTokenExceptOnSignInPaths) {
    MVAuth auth("game", "secret", m_Keychain);
    MVAuth::setSharedAuth(&auth);
    const std::string token = auth.getSharedAccessToken().value_or("");
    struct Case { const char* path; std::optional<Json> parameters; bool withToken; };
    const Case cases[] = {
        {"/account/idp/v1/auth/login", Json{{"id", "x"}}, false},
        {"/statistics/v1/logsEx_multi", Json{{"log", 1}}, false},
        {"/account/idp/v1/auth/login", std::nullopt, true},
        {"/account/idp/v1/m/auth/olduser", Json{{"id", "x"}}, true},
    };
    for (const Case& c : cases) {
        Call(auth, c.path, c.parameters, true);
        const Json body = LastBody();
        EXPECT_EQ(body.contains("access_token"), c.withToken) << c.path;
        if (c.withToken) {
            EXPECT_EQ(body["access_token"], token) << c.path;
        }
    }
}

TEST_F(MVAuthTest, CompletesWithTheHubsRefusalOrTheSendersError) {
    MVAuth auth("game", "secret", m_Keychain);
    MVAuth::setSharedAuth(&auth);
    auth._setAccessToken("forged");
    const Outcome refused = Call(auth, "/account/idp/v1/modify/userinfo", std::nullopt, false);
    ASSERT_TRUE(refused.answer);
    ASSERT_NE(refused.error, nullptr);
    EXPECT_EQ(refused.error->code(), Orvex::HubServer::kTokenUnknown);

    const Outcome missing = Call(auth, "/no/such/path", std::nullopt, true);
    EXPECT_FALSE(missing.answer);
    ASSERT_NE(missing.error, nullptr);
    EXPECT_EQ(missing.error->code(), 7);
    EXPECT_EQ(missing.error->httpStatusCode(), 404);
}

TEST_F(MVAuthTest, TheApiDomainOverridesTheGivenBaseAndAsyncCallsComplete) {
    std::atomic<int> calls{0};
    {
        MVAuth auth("game", "secret", m_Keychain);
        MVAuth::setSharedAuth(&auth);
        EXPECT_EQ(auth.apiDomain(), std::nullopt);
        auth.setApiDomain(m_Hub.GetURL(""));
        auth.sendAPIRequestWithMethod("/account/idp/v1/modify/userinfo", {}, "https://127.0.0.1:1", std::nullopt,
                                      false, true, false,
                                      [&calls](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                          calls += answer && error == nullptr ? 1 : 100;
                                      });
    }
    EXPECT_EQ(calls.load(), 1);
}

// The worker walks every answer for its tokens: one nested 100,000 levels deep (600 KB) completes
// as a bad response, and the next request is answered as ever.
TEST_F(MVAuthTest, AnAnswerNestedPastTheBoundCompletesAsABadResponseAndTheWorkerGoesOn) {
    std::string deep;
    for (int level = 0; level < 100000; ++level)
        deep += "{\"a\":";
    deep += "1" + std::string(100000, '}');
    Orvex::AssetHost hostile("", Orvex::AssetHost::Scheme::Https);
    hostile.SetBehaviour("/deep", Orvex::AssetHostBehaviour::Answer(200, deep));
    Orvex::WriteTestFile(m_Folder.Path("hub.pem"), m_Hub.GetCertificatePEM() + hostile.GetCertificatePEM());
    MVAuth auth("game", "secret", m_Keychain);
    MVAuth::setSharedAuth(&auth);
    Outcome refused;
    auth.sendAPIRequestWithMethod("/deep", {}, hostile.GetURL(""), std::nullopt, true, false, false, Record(refused));
    refused.done->Wait();
    EXPECT_FALSE(refused.answer);
    ASSERT_NE(refused.error, nullptr);
    EXPECT_EQ(refused.error->code(), 5);
    const Outcome answered = Call(auth, "/account/idp/v1/modify/userinfo", std::nullopt, false);
    ASSERT_TRUE(answered.answer);
    EXPECT_EQ((*answered.answer)["error"], 1000);
}

TEST_F(MVAuthTest, RewardQueriesSendTheirCodeAndRefuseAnEmptyOne) {
    MVAuth auth("game", "secret", m_Keychain);
    MVAuth::setSharedAuth(&auth);
    for (const std::optional<std::string>& code : {std::optional<std::string>(), std::optional<std::string>("")}) {
        Outcome outcome;
        auth.queryUserForReward(code, "kakao", Record(outcome));
        EXPECT_EQ(outcome.calls, 1);
        ASSERT_NE(outcome.error, nullptr);
        EXPECT_EQ(outcome.error->domain(), "request parameter is invalid");
        EXPECT_EQ(outcome.error->code(), 902);
    }
    EXPECT_TRUE(m_Hub.GetRequests().empty());
    const std::string inviter = m_Hub.Accounts().AddAccount(Json::object());
    m_Hub.Social().AddRecommendCode(inviter, "R-42");
    Outcome credited;
    auth.queryUserForReward(std::string("R-42"), "kakao", Record(credited));
    credited.done->Wait();
    ASSERT_TRUE(credited.answer);
    EXPECT_EQ(credited.error, nullptr);
    EXPECT_EQ((*credited.answer)["fr_user_id"], inviter);
    const Orvex::AssetHostRequest sent = m_Hub.GetRequests().back();
    EXPECT_EQ(sent.target, "/account/idp/v1/reward/code");
    EXPECT_EQ(sent.GetHeader("x-profile"), "v1n");
    const Json body = LastBody();
    EXPECT_EQ(body["recommend_code"], "R-42");
    EXPECT_EQ(body["channel"], "kakao");
    EXPECT_EQ(body["access_token"], auth.getAccessToken());
    Outcome again;
    auth.queryUserForReward(std::string("R-42"), "kakao", Record(again));
    again.done->Wait();
    ASSERT_NE(again.error, nullptr);
    EXPECT_EQ(again.error->code(), Orvex::HubServer::kRewardAlreadyCredited);
}

TEST_F(MVAuthTest, PositiveCreationIsTheStoredFlag) {
    MVAuth auth("game", "secret", m_Keychain);
    EXPECT_EQ(auth.getPositiveCreation(), "");
    auth.setPositiveCreation("1");
    EXPECT_EQ(auth.getPositiveCreation(), "1");
}

} // namespace
} // namespace Mirven
