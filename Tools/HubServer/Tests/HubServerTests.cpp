// Tools/HubServer/Tests/HubServerTests.cpp
// The service is checked over real HTTPS through libcurl, trusting only its own certificate.
#include "Tools/HubServer/HubServer.h"

#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>

namespace Orvex {
namespace {

using Json = nlohmann::ordered_json;

// Seconds shown to the service in place of real time. It is atomic because connection threads may
// read it while a test moves it, and it isn't reset between tests, so tests advance it relative to
// its current value.
std::atomic<double> g_Now{100.0};
double ReadTestClock() {
    return g_Now.load();
}

// libcurl calls this for each piece of the body, which isn't null-terminated, so the length is
// passed on. Returning any other count than the one received would make libcurl abort the
// transfer.
size_t Append(char* bytes, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(bytes, size * count);
    return size * count;
}

// The status stays 0 when no HTTP response arrived. json() parses with exceptions off, so a
// malformed body gives a discarded value rather than a throw.
struct Fetched {
    CURLcode result = CURLE_OK;
    long status = 0;
    std::string body;
    Json json() const { return Json::parse(body, nullptr, false); }
};

// GoogleTest builds a new fixture for each test, so every test has its own server, accounts and
// request list; only the clock is shared.
class HubServerTest : public testing::Test {
protected:
    void SetUp() override {
        SetMonotonicClockSource(&ReadTestClock);
        // A fatal failure here keeps the test body from running against a server that didn't
        // start.
        ASSERT_TRUE(m_Server.IsRunning());
    }
    void TearDown() override { SetMonotonicClockSource(nullptr); }

    // A null postBody makes a GET, anything else a POST. With trusted false the server's
    // certificate isn't given to libcurl, which then verifies against its default authorities.
    Fetched Fetch(const std::string& path, const std::string* postBody = nullptr, bool trusted = true) {
        Fetched fetched;
        CURL* curl = curl_easy_init();
        const std::string url = m_Server.GetURL(path);
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Keeps proxy settings from the environment from diverting requests meant for the local
        // server.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetched.body);
        const std::string& anchor = m_Server.GetCertificatePEM();
        curl_blob anchors{const_cast<char*>(anchor.data()), anchor.size(), CURL_BLOB_COPY};
        if (trusted)
            curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &anchors);
        if (postBody != nullptr) {
            // The explicit size lets a body hold any bytes. libcurl keeps only the pointer given
            // as POSTFIELDS, so the string must outlive the perform call below.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->data());
        }
        fetched.result = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &fetched.status);
        curl_easy_cleanup(curl);
        return fetched;
    }
    Json UserInfo(const std::string& accessToken) {
        return Fetch("/account/idp/v1/modify/userinfo?access_token=" + accessToken).json();
    }
    Json Refresh(const HubTokenPair& pair) {
        const std::string body = Json{{"refresh_token", pair.refreshToken}, {"access_token", pair.accessToken}}.dump();
        return Fetch("/account/idp/v1/auth/refresh", &body).json();
    }

    // Access tokens live 60 seconds here; the expiry test's steps of 59 and 1 depend on this
    // number.
    HubServer m_Server{60.0};
};

TEST_F(HubServerTest, ATokenReadsOnlyItsOwnAccount) {
    const std::string alice = m_Server.Accounts().AddAccount(Json{{"nickname", "alice"}});
    const std::string bob = m_Server.Accounts().AddAccount(Json{{"nickname", "bob"}});
    const HubTokenPair alicePair = *m_Server.Accounts().IssueTokens(alice);
    const HubTokenPair bobPair = *m_Server.Accounts().IssueTokens(bob);

    // ordered_json compares objects member by member in order, so this also fixes the order of the
    // reply: nickname before user_id.
    EXPECT_EQ(UserInfo(alicePair.accessToken), (Json{{"error", 1000}, {"result", {{"nickname", "alice"}, {"user_id", alice}}}}));
    EXPECT_EQ(UserInfo(bobPair.accessToken)["result"]["nickname"], "bob");
    EXPECT_EQ(UserInfo("forged")["error"], HubServer::kTokenUnknown);
    EXPECT_EQ(UserInfo(alicePair.refreshToken)["error"], HubServer::kTokenUnknown) << "a refresh token is no access token";
    // Issuing for an unknown user gives an empty optional; the dereferences above rely on the ids
    // coming from AddAccount.
    EXPECT_FALSE(m_Server.Accounts().IssueTokens("no such user"));
}

TEST_F(HubServerTest, AnExpiredTokenAnswers3401UntilItsPairIsRenewed) {
    const std::string user = m_Server.Accounts().AddAccount(Json::object());
    const HubTokenPair pair = *m_Server.Accounts().IssueTokens(user);
    // At 59 of 60 seconds the token still works; one second more, at exactly 60, it counts as
    // expired.
    g_Now = g_Now + 59.0;
    EXPECT_EQ(UserInfo(pair.accessToken)["error"], 1000);
    g_Now = g_Now + 1.0;
    EXPECT_EQ(UserInfo(pair.accessToken)["error"], HubServer::kTokenExpired);

    const Json renewed = Refresh(pair);
    ASSERT_EQ(renewed["error"], 1000) << renewed.dump();
    // The pair is filled by position, access token first and refresh token second.
    const HubTokenPair next{renewed["result"]["access_token"], renewed["result"]["refresh_token"]};
    EXPECT_NE(next.accessToken, pair.accessToken);
    EXPECT_NE(next.refreshToken, pair.refreshToken);
    EXPECT_EQ(UserInfo(next.accessToken)["result"]["user_id"], user);
    // The old token is still recognised after the renewal: it answers as expired, not as unknown.
    EXPECT_EQ(UserInfo(pair.accessToken)["error"], HubServer::kTokenExpired) << "the rotated access token is spent";
}

TEST_F(HubServerTest, RefusesASpentRefreshTokenAndAnotherAccountsAccessToken) {
    const std::string alice = m_Server.Accounts().AddAccount(Json::object());
    const std::string bob = m_Server.Accounts().AddAccount(Json::object());
    const HubTokenPair alicePair = *m_Server.Accounts().IssueTokens(alice);
    const HubTokenPair bobPair = *m_Server.Accounts().IssueTokens(bob);

    // The mismatched pair is refused without using up the refresh token, which is why the next
    // line can still renew with it. The order of these checks matters, as that success is what
    // spends the token for the third.
    EXPECT_EQ(Refresh({bobPair.accessToken, alicePair.refreshToken})["error"], HubServer::kRefreshRefused);
    EXPECT_EQ(Refresh({"", alicePair.refreshToken})["error"], 1000) << "the access token beside it may be left out";
    EXPECT_EQ(Refresh(alicePair)["error"], HubServer::kRefreshRefused) << "spent";
    EXPECT_EQ(Refresh({"", ""})["error"], HubServer::kRefreshRefused);
}

TEST_F(HubServerTest, ARecommendCodeCreditsItsOwnerOnceAndNeverTheAskerItself) {
    const std::string inviter = m_Server.Accounts().AddAccount(Json::object());
    const std::string invitee = m_Server.Accounts().AddAccount(Json::object());
    const std::string other = m_Server.Accounts().AddAccount(Json::object());
    m_Server.Social().AddRecommendCode(inviter, "R-INVITER");
    m_Server.Social().AddRecommendCode(other, "R-OTHER");
    // Each call issues a new access token for the asking account, so the reply depends on the
    // account and the code alone.
    const auto ask = [&](const std::string& userId, const std::string& code) {
        const std::string body = Json{{"recommend_code", code},
                                      {"channel", "mh_kakao"},
                                      {"access_token", m_Server.Accounts().IssueTokens(userId)->accessToken}}
                                     .dump();
        return Fetch("/account/idp/v1/reward/code", &body).json();
    };
    // The refusals run before the credit on purpose: neither an unknown code nor an own code may
    // leave an inviter behind, or the invitee's first valid code below wouldn't be credited.
    EXPECT_EQ(ask(invitee, "R-NOBODY"), (Json{{"error", HubServer::kRewardCodeUnknown}}));
    EXPECT_EQ(ask(inviter, "R-INVITER"), (Json{{"error", HubServer::kRewardOwnCode}}));
    EXPECT_EQ(ask(invitee, "R-INVITER"), (Json{{"error", 1000}, {"result", {{"fr_user_id", inviter}}}}));
    EXPECT_EQ(ask(invitee, "R-OTHER"),
              (Json{{"error", HubServer::kRewardAlreadyCredited}, {"result", {{"fr_user_id", inviter}}}}))
        << "a second code names the first inviter";
    // Without an access token the request is refused for the token, although the code itself
    // exists.
    const std::string unsigned_ = Json{{"recommend_code", "R-INVITER"}}.dump();
    EXPECT_EQ(Fetch("/account/idp/v1/reward/code", &unsigned_).json()["error"], HubServer::kTokenUnknown);
}

// A local run's seeded clan takes the accounts registered once it is set, and no earlier one.
TEST_F(HubServerTest, AccountsRegisteredAfterTheClanIsSeededAreItsMembers) {
    // Registers a device over HTTPS, then looks up the account the service tied to it. A device
    // without an account gives an empty string.
    const auto regist = [this](const char* udid) {
        const std::string body = Json{{"udid", udid}}.dump();
        EXPECT_EQ(Fetch("/account/idp/v1/m/auth/regist", &body).json().value("error", 0), 1000) << udid;
        return m_Server.Devices().AccountOf(udid).value_or("");
    };
    const std::string before = regist("device-before");
    m_Server.SetSeededClan("5001");
    const std::string after = regist("device-after");
    // Stops here if no account was made, since membership of an empty id would say nothing about
    // the clan.
    ASSERT_FALSE(after.empty());
    EXPECT_TRUE(m_Server.Community().IsMember("5001", after));
    EXPECT_FALSE(m_Server.Community().IsMember("5001", before));
    EXPECT_FALSE(m_Server.Community().IsMember("5002", after));
}

TEST_F(HubServerTest, KeepsEveryRequestAndAnswersUnknownPathsAndBadBodies) {
    const Fetched missing = Fetch("/no/such/path?x=1");
    EXPECT_EQ(missing.status, 404);
    // A lone brace is cut-off JSON: the service still answers with a JSON error, which the lookup
    // of "error" needs.
    const std::string notJson = "{";
    EXPECT_EQ(Fetch("/account/idp/v1/auth/refresh", &notJson).json()["error"], HubServer::kBadRequest);
    const std::vector<AssetHostRequest> requests = m_Server.GetRequests();
    // Fatal on a wrong count, because the lines below index both entries. The request for an
    // unknown path is kept as well, with its query string.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/no/such/path?x=1");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, "{");
}

TEST_F(HubServerTest, AClientThatDoesNotTrustItsCertificateGetsNoAnswer) {
    // The transfer itself must fail, so the libcurl result is checked rather than a status or
    // body.
    EXPECT_NE(Fetch("/account/idp/v1/modify/userinfo", nullptr, false).result, CURLE_OK);
}

} // namespace
} // namespace Orvex
