// MirvenHub/Request/Tests/HubSendingTests.cpp
// The sender talks to the project's hub service over HTTPS on loopback, trusting its certificate
// through the settings; the asset host plays a hub whose transport misbehaves or whose answers
// and redirects are hostile.
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/Request/MVAuthTokens.h"
#include "MirvenHub/Request/MirvenURLConnection.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/AssetHost/AssetHost.h"
#include "Tools/HubServer/HubServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace Mirven {
namespace {

using Json = MirvenURLConnection::Json;

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

std::atomic<double> g_Now{1000.0};
double ReadTestClock() {
    return g_Now.load();
}

// The client core's token store as the sender sees it; the core itself lies above this layer.
class HeldTokens : public MVAuthTokens {
public:
    std::string getAccessToken() override { std::lock_guard<std::mutex> lock(m_Mutex); return m_Pair.accessToken; }
    std::string getRefreshToken() override { std::lock_guard<std::mutex> lock(m_Mutex); return m_Pair.refreshToken; }
    void _setAccessToken(const std::string& token) override { std::lock_guard<std::mutex> lock(m_Mutex); m_Pair.accessToken = token; }
    void _setRefreshToken(const std::string& token) override { std::lock_guard<std::mutex> lock(m_Mutex); m_Pair.refreshToken = token; }
    void Set(const Orvex::HubTokenPair& pair) { std::lock_guard<std::mutex> lock(m_Mutex); m_Pair = pair; }

private:
    std::mutex m_Mutex;
    Orvex::HubTokenPair m_Pair;
};

class HubSendingTest : public testing::Test {
protected:
    void SetUp() override {
        Orvex::SetMonotonicClockSource(&ReadTestClock);
        Orvex::InstallModuleInterface<MVAuthTokens>(&m_Tokens);
        ASSERT_TRUE(m_Hub.IsRunning());
        m_User = m_Hub.Accounts().AddAccount(Json{{"nickname", "pip"}});
        m_Tokens.Set(*m_Hub.Accounts().IssueTokens(m_User));
        Trust(m_Hub.GetCertificatePEM(), {});
    }
    void TearDown() override {
        Orvex::InstallModuleInterface<MVAuthTokens>(nullptr);
        Orvex::SetMonotonicClockSource(nullptr);
        MirvenSettings::Settings().Clear();
        MirvenLog::setDebugMode(false);
    }
    void Trust(const std::string& pem, Orvex::SettingsFile::Values more) {
        Orvex::WriteTestFile(m_Folder.Path("hub.pem"), pem);
        more[MirvenSettings::kApiBaseUrl] = m_Hub.GetURL("");
        more[MirvenSettings::kTrustAnchorFile] = m_Folder.Path("hub.pem");
        MirvenSettings::Settings().Install(std::move(more));
    }
    std::optional<Json> UserInfo(MirvenError::Ptr* error) {
        return MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
            m_Hub.GetURL("/account/idp/v1/modify/userinfo"), {{"x-profile", "v1n"}},
            Json{{"access_token", m_Tokens.getAccessToken()}}, 0, false, error);
    }
    size_t CountRequests(const std::string& path) const {
        size_t count = 0;
        for (const Orvex::AssetHostRequest& request : m_Hub.GetRequests())
            count += request.target.starts_with(path) ? 1 : 0;
        return count;
    }
    static void ExpectError(const MirvenError::Ptr& error, long code) {
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code(), code) << error->localizedDescription();
    }

    Orvex::TemporaryFolder m_Folder;
    Orvex::HubServer m_Hub{60.0};
    HeldTokens m_Tokens;
    std::string m_User;
};

TEST_F(HubSendingTest, AnExpiredTokenIsRenewedStoredAndTheRequestRepeated) {
    const Orvex::HubTokenPair before{m_Tokens.getAccessToken(), m_Tokens.getRefreshToken()};
    g_Now = g_Now + 61.0;
    MirvenError::Ptr error;
    const std::optional<Json> answer = UserInfo(&error);
    ASSERT_TRUE(answer) << (error ? error->localizedDescription() : "");
    EXPECT_EQ((*answer)["result"]["user_id"], m_User);
    EXPECT_EQ(error, nullptr);
    EXPECT_NE(m_Tokens.getAccessToken(), before.accessToken);
    EXPECT_NE(m_Tokens.getRefreshToken(), before.refreshToken);
    EXPECT_EQ(CountRequests("/account/idp/v1/auth/refresh"), 1u);
    EXPECT_EQ(CountRequests("/account/idp/v1/modify/userinfo"), 2u);
    EXPECT_EQ(MirvenURLConnection::refreshAttempts(), 0);
    // The stored pair is the live one: the server takes it, and refuses the spent one.
    EXPECT_EQ((*UserInfo(&error))["error"], 1000);
}

TEST_F(HubSendingTest, ConcurrentExpiredRequestsRenewOnceAndRepeatWithTheNewToken) {
    g_Now = g_Now + 61.0;
    std::atomic<int> succeeded{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            MirvenError::Ptr error;
            const std::optional<Json> answer = UserInfo(&error);
            succeeded += answer && (*answer)["error"] == 1000 ? 1 : 0;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(succeeded.load(), 4);
    EXPECT_EQ(CountRequests("/account/idp/v1/auth/refresh"), 1u);
    EXPECT_EQ((*UserInfo(nullptr))["error"], 1000) << "the stored pair still works";
}

TEST_F(HubSendingTest, TheThirdExpiredAnswerInARowEndsWithNotAuthorized) {
    Orvex::HubServer alwaysExpired(0.0);
    const std::string user = alwaysExpired.Accounts().AddAccount(Json::object());
    m_Tokens.Set(*alwaysExpired.Accounts().IssueTokens(user));
    Orvex::WriteTestFile(m_Folder.Path("hub.pem"), alwaysExpired.GetCertificatePEM());
    MirvenSettings::Settings().Install({{MirvenSettings::kApiBaseUrl, alwaysExpired.GetURL("")},
                                        {MirvenSettings::kTrustAnchorFile, m_Folder.Path("hub.pem")}});
    MirvenError::Ptr error;
    const std::optional<Json> answer = MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
        alwaysExpired.GetURL("/account/idp/v1/modify/userinfo"), {}, Json{{"access_token", m_Tokens.getAccessToken()}},
        0, false, &error);
    EXPECT_FALSE(answer);
    ExpectError(error, -999);
    EXPECT_EQ(MirvenURLConnection::refreshAttempts(), 0);
}

TEST_F(HubSendingTest, ARefusedRenewalHandsItsAnswerToTheCaller) {
    g_Now = g_Now + 61.0;
    m_Tokens._setRefreshToken("spent");
    MirvenError::Ptr error;
    const std::optional<Json> answer = UserInfo(&error);
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["error"], Orvex::HubServer::kRefreshRefused);
    EXPECT_EQ(error, nullptr);
}

TEST_F(HubSendingTest, TransportFaultsBecomeTheirErrors) {
    Orvex::AssetHost faulty("", Orvex::AssetHost::Scheme::Https);
    faulty.SetBehaviour("/text", Orvex::AssetHostBehaviour::Answer(200, "<html>"));
    faulty.SetBehaviour("/large", Orvex::AssetHostBehaviour::Answer(200, "[" + std::string(4000, ' ') + "]"));
    faulty.SetBehaviour("/empty", Orvex::AssetHostBehaviour::Answer(200, ""));
    // Held far past the time-out, which is long enough that the other requests, with their TLS
    // handshakes under the sanitizers on a loaded machine, never reach it.
    Orvex::AssetHostBehaviour late = Orvex::AssetHostBehaviour::Answer(200, "{}");
    late.delaySeconds = 30.0;
    faulty.SetBehaviour("/late", late);
    Trust(faulty.GetCertificatePEM(),
          {{MirvenSettings::kAnswerCapBytes, "1024"}, {MirvenSettings::kRequestTimeoutSeconds, "5"}});
    struct Case { std::string url; long code; };
    const Case cases[] = {
        {faulty.GetURL("/text"), 5},
        {faulty.GetURL("/large"), 5},
        {faulty.GetURL("/empty"), 5},
        {faulty.GetURL("/missing"), 7},
        {faulty.GetURL("/late"), -1000},
        {m_Hub.GetURL("/account/idp/v1/modify/userinfo"), 6},
        {"https://127.0.0.1:1/", 6},
    };
    for (const Case& c : cases) {
        MirvenError::Ptr error;
        EXPECT_FALSE(MirvenURLConnection::mv_sendSynchronousRequestWithURLString(c.url, {}, std::nullopt, 1, false, &error))
            << c.url;
        ExpectError(error, c.code);
    }
    MirvenError::Ptr error;
    MirvenURLConnection::mv_sendSynchronousRequestWithURLString(faulty.GetURL("/missing"), {}, std::nullopt, 0, false,
                                                                &error);
    EXPECT_EQ(error->domain(), MirvenError::kHttpDomain);
    EXPECT_EQ(error->httpStatusCode(), 404);
    MirvenURLConnection::mv_sendSynchronousRequestWithURLString(faulty.GetURL("/late"), {}, std::nullopt, 0, false, &error);
    ASSERT_NE(error->underlyingError(), nullptr);
    EXPECT_EQ(error->underlyingError()->code(), -1001);
}

// 100,000 levels (600 KB) and 3,000,000 empty objects (9 MB, within the answer cap) are bad
// responses, each refused with one line; the next request is answered as ever.
TEST_F(HubSendingTest, AnswersPastTheReadersBoundsAreBadResponsesWithOneLineEach) {
    std::string deep;
    for (int level = 0; level < 100000; ++level)
        deep += "{\"a\":";
    deep += "1" + std::string(100000, '}');
    std::string wide = "[{}";
    for (int item = 1; item < 3000000; ++item)
        wide += ",{}";
    wide += "]";
    Orvex::AssetHost hostile("", Orvex::AssetHost::Scheme::Https);
    hostile.SetBehaviour("/deep", Orvex::AssetHostBehaviour::Answer(200, deep));
    hostile.SetBehaviour("/wide", Orvex::AssetHostBehaviour::Answer(200, wide));
    Trust(hostile.GetCertificatePEM() + m_Hub.GetCertificatePEM(), {});
    struct Case { const char* path; const char* line; };
    const Case cases[] = {
        {"/deep", "hub answer: JSON nested deeper than 64 levels is refused\n"},
        {"/wide", "hub answer: JSON of more than 1048576 values is refused\n"},
    };
    for (const Case& c : cases) {
        Orvex::ConsoleCapture console;
        MirvenError::Ptr error;
        EXPECT_FALSE(MirvenURLConnection::mv_sendSynchronousRequestWithURLString(hostile.GetURL(c.path), {},
                                                                                std::nullopt, 1, false, &error))
            << c.path;
        ExpectError(error, 5);
        EXPECT_EQ(console.GetText(), c.line);
    }
    MirvenError::Ptr error;
    const std::optional<Json> answer = UserInfo(&error);
    ASSERT_TRUE(answer) << (error ? error->localizedDescription() : "");
    EXPECT_EQ((*answer)["error"], 1000);
}

// The requests carry the player's tokens: a redirect to plain http or to another host is refused
// before anything is sent there, with the reason under the network error; one on the hub itself
// is followed, the body with it.
TEST_F(HubSendingTest, RedirectsAwayFromTheHubAreRefusedUnsent) {
    Orvex::AssetHost hub("", Orvex::AssetHost::Scheme::Https);
    Orvex::AssetHost plain("");
    Orvex::AssetHost other("", Orvex::AssetHost::Scheme::Https);
    hub.SetBehaviour("/to-plain", Orvex::AssetHostBehaviour::Redirect(plain.GetURL("/taken"), 307));
    hub.SetBehaviour("/to-other", Orvex::AssetHostBehaviour::Redirect(other.GetURL("/taken"), 302));
    hub.SetBehaviour("/moved", Orvex::AssetHostBehaviour::Redirect("/answer", 307));
    hub.SetBehaviour("/answer", Orvex::AssetHostBehaviour::Answer(200, "{\"error\":1000}"));
    Trust(hub.GetCertificatePEM() + other.GetCertificatePEM(), {});
    const Json tokens{{"access_token", m_Tokens.getAccessToken()}, {"refresh_token", m_Tokens.getRefreshToken()}};
    struct Case { const char* path; const char* reason; };
    const Case cases[] = {
        {"/to-plain", "a redirect away from https is refused"},
        {"/to-other", "a redirect to another host is refused"},
    };
    for (const Case& c : cases) {
        MirvenError::Ptr error;
        EXPECT_FALSE(MirvenURLConnection::mv_sendSynchronousRequestWithURLString(hub.GetURL(c.path), {}, tokens,
                                                                                MirvenURLConnection::kPost, false,
                                                                                &error))
            << c.path;
        ExpectError(error, 6);
        EXPECT_EQ(error->localizedFailureReason(), std::optional<std::string>(c.reason)) << c.path;
    }
    EXPECT_TRUE(plain.GetRequests().empty());
    EXPECT_TRUE(other.GetRequests().empty());

    MirvenError::Ptr error;
    const std::optional<Json> answer = MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
        hub.GetURL("/moved"), {}, tokens, MirvenURLConnection::kPost, false, &error);
    ASSERT_TRUE(answer) << (error ? *error->localizedFailureReason() : "");
    EXPECT_EQ(hub.GetRequests().back().target, "/answer");
    EXPECT_EQ(Json::parse(hub.GetRequests().back().body), tokens);
}

// A certificate nobody trusts is a network error, whose failure reason is the transfer's own.
TEST_F(HubSendingTest, AnUntrustedCertificateIsANetworkErrorThatSaysSo) {
    Trust("", {});
    MirvenError::Ptr error;
    EXPECT_FALSE(UserInfo(&error));
    ExpectError(error, 6);
    EXPECT_EQ(error->localizedDescription(), "The network error occured.");
    ASSERT_TRUE(error->localizedFailureReason());
    EXPECT_NE(error->localizedFailureReason()->find("certificate"), std::string::npos)
        << *error->localizedFailureReason();
}

TEST_F(HubSendingTest, DebugLinesCarryNoTokenAndNoQuery) {
    MirvenLog::registerSecret(m_Tokens.getAccessToken());
    MirvenLog::registerSecret(m_Tokens.getRefreshToken());
    const Orvex::HubTokenPair before{m_Tokens.getAccessToken(), m_Tokens.getRefreshToken()};
    g_Now = g_Now + 61.0;
    MirvenLog::setDebugMode(true);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
        m_Hub.GetURL("/account/idp/v1/modify/userinfo"), {},
        Json{{"access_token", before.accessToken}, {"phone", "01012345678"}}, 0, false, nullptr));
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("---request URL -> " + m_Hub.GetURL("/account/idp/v1/modify/userinfo") + "\n"),
              std::string::npos) << logged;
    for (const std::string& secret : {before.accessToken, before.refreshToken, m_Tokens.getAccessToken(),
                                      m_Tokens.getRefreshToken(), std::string("01012345678")})
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret << " in " << logged;
}

} // namespace
} // namespace Mirven
