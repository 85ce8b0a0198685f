// MirvenHub/MVAuth/Tests/MVAuthUpkeepTests.cpp
// Initialisation, leaving, coupling, nicknames, the background sign-in and the reward check.
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

namespace Mirven {
namespace {

testing::Environment* const g_UpkeepEnvironment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

struct Ended {
    std::atomic<int> calls{0};
    MirvenError::Ptr error;
    MVAuth::ErrorCompletion Record() {
        return [this](MirvenError::Ptr e) {
            error = std::move(e);
            ++calls;
        };
    }
};

class MVAuthUpkeepTest : public HubClientFixture {
protected:
    // A signed-in guest on the second endpoint.
    MVAuth& SignedIn() {
        MVAuth& auth = Create();
        LoginOutcome outcome;
        SignIn(outcome);
        EXPECT_EQ(outcome.error, nullptr);
        return auth;
    }
    bool Wait(Ended& ended) {
        return TurnUntil([&] { return ended.calls > 0; });
    }
};

TEST_F(MVAuthUpkeepTest, InitialisationStoresTheStoreNameAndWaitsForTheTermsInKorea) {
    MVAuth& auth = Create();
    const std::pair<int, const char*> stores[] = {{0, "appleAppStore"}, {1, "nd"}, {6, "uc"}, {9, "otherMarket"}};
    for (const auto& [number, name] : stores) {
        Ended ended;
        auth.initializeWithCompletionHandler(false, std::string("1.2"), number, ended.Record());
        EXPECT_EQ(ended.calls.load(), 1);
        EXPECT_EQ(auth.getStoreType(), name);
    }
    MVDeviceUtils::locationChanged(std::string("KR"));
    Ended agreedNow;
    auth.initializeWithCompletionHandler(true, std::nullopt, 0, agreedNow.Record());
    EXPECT_EQ(agreedNow.calls.load(), 1);
    Ended terms;
    auth.initializeWithCompletionHandler(false, std::nullopt, 0, terms.Record());
    EXPECT_EQ(terms.calls.load(), 0);
    EXPECT_EQ(auth.startPage(), "agree");
    auth.onWebApiResult(Json{{"error", 1000}});
    EXPECT_EQ(terms.calls.load(), 1);
    EXPECT_EQ(terms.error, nullptr);
    EXPECT_TRUE(auth.isAgree());
}

TEST_F(MVAuthUpkeepTest, TextsComeFromTheHubLanguagesBundleOrEnglish) {
    MVDeviceUtils::setLanguage("fr");
    EXPECT_EQ(MVUtil::localizedString("mv_str_OK"), "OK");
    WriteHubTexts("fr", {{"mv_str_OK", "D'accord"}});
    EXPECT_EQ(MVUtil::localizedString("mv_str_OK"), "D'accord");
    EXPECT_EQ(MVUtil::localizedString("mv_str_NOTICE"), "");
}

TEST_F(MVAuthUpkeepTest, TheDeviceTokenIsKeptAsHex) {
    MVAuth& auth = Create();
    auth.registDeviceToken({0x0a, 0xbc, 0xff, 0x00});
    EXPECT_EQ(auth.getDeviceToken(), "0abcff00");
}

TEST_F(MVAuthUpkeepTest, AClosedPageCancels) {
    MVAuth& auth = Create();
    Ended ended;
    auth.showPageWithCompletionHandler(3, ended.Record());
    auth.didCloseProfilePage();
    ASSERT_NE(ended.error, nullptr);
    EXPECT_EQ(ended.error->code(), 906);
    EXPECT_EQ(ended.error->domain(), "request canceled");
}

TEST_F(MVAuthUpkeepTest, ARefusedLeaveKeepsEveryValueAndALeaveClearsThem) {
    MVAuth& auth = SignedIn();
    const std::optional<std::string> user = auth.getUserId();
    m_Second.RefuseLeave(true);
    Ended refused;
    auth.unRegisterWithCompletionHandler(false, refused.Record());
    ASSERT_TRUE(Wait(refused));
    ASSERT_NE(refused.error, nullptr);
    EXPECT_EQ(refused.error->code(), Orvex::HubServer::kLeaveRefused);
    EXPECT_EQ(auth.getUserId(), user);
    EXPECT_TRUE(auth.isAuthenticated());
    EXPECT_EQ(m_Second.GetRequests().back().GetHeader("Authorization"), auth.clientCredentials());
    m_Second.RefuseLeave(false);
    Ended left;
    auth.unRegisterWithCompletionHandler(true, left.Record());
    ASSERT_TRUE(Wait(left));
    EXPECT_EQ(left.error, nullptr);
    EXPECT_EQ(auth.getUserId(), std::nullopt);
    EXPECT_EQ(auth.getLastLoginType(), std::nullopt);
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_EQ(auth.getSharedRefreshToken(), std::nullopt);
}

TEST_F(MVAuthUpkeepTest, TheLoginTypeFollowsTheLastSignIn) {
    MVAuth& auth = Create();
    struct Case { std::optional<std::string> last; std::optional<std::string> externalId; long type; };
    const Case cases[] = {
        {"guest", "g-1", 2}, {"guest", std::nullopt, 1}, {"apple", std::nullopt, 2},
        {"kakao", "k-1", 1}, {std::nullopt, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        auth.setLastLoginType(c.last);
        auth.setExternalId(c.externalId);
        EXPECT_EQ(auth.checkLoginType(), c.type) << c.last.value_or("none");
    }
}

TEST_F(MVAuthUpkeepTest, TheDeviceIdMoveReportsTheHubsNumber) {
    MVAuth& auth = Create();
    m_Hub.Devices().Register(MVDeviceUtils::oldUniqueId(), m_Hub.Accounts().AddAccount(Json::object()));
    std::atomic<long> result{0};
    auth.changeUDIDWithHandler([&](long moved, MirvenError::Ptr error) { result = error ? -1000 : moved; });
    ASSERT_TRUE(TurnUntil([&] { return result != 0; }));
    EXPECT_EQ(result.load(), 1);
    EXPECT_EQ(BodyOf(m_Hub, "/account/idp/v1/m/auth/change").contains("access_token"), false);
}

TEST_F(MVAuthUpkeepTest, CouplingIsReadBack) {
    MVAuth& auth = SignedIn();
    std::atomic<int> calls{0};
    std::optional<Json> status;
    auth.checkExternalStatusWithCompletionHandler("gc-1", "apple", [&](const std::optional<Json>& result, MirvenError::Ptr) {
        status = result;
        ++calls;
    });
    ASSERT_TRUE(TurnUntil([&] { return calls > 0; }));
    EXPECT_EQ((*status)["status"], "none");
    auth.registExternalStatusWithCompletionHandler("gc-1", "apple", [&](const std::optional<Json>& result,
                                                                         MirvenError::Ptr error) {
        calls += result && !error ? 1 : 100;
    });
    ASSERT_TRUE(TurnUntil([&] { return calls > 1; }));
    EXPECT_EQ(calls.load(), 2);
    auth.checkExternalStatusWithCompletionHandler("gc-1", "apple", [&](const std::optional<Json>& result, MirvenError::Ptr) {
        status = result;
        ++calls;
    });
    ASSERT_TRUE(TurnUntil([&] { return calls > 2; }));
    EXPECT_EQ((*status)["status"], "guest");
}

TEST_F(MVAuthUpkeepTest, AnEmptyNicknameIsARandomOne) {
    MVAuth& auth = SignedIn();
    Ended changed;
    auth.modifyNickNameWithCompletionHandler(std::string(), changed.Record());
    ASSERT_TRUE(Wait(changed));
    EXPECT_EQ(changed.error, nullptr);
    const std::string sent = BodyOf(m_Second, "/account/idp/v1/modify/nickname")["nick_name"];
    ASSERT_TRUE(sent.starts_with("MirvenRandomId"));
    const int number = std::stoi(sent.substr(14));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 9999);
    EXPECT_TRUE(TurnUntil([&] { return auth.getGuestNickName() == sent; }));
    Ended registered;
    auth.registNicknameWithCompletionHandler(std::string("pip"), std::nullopt, registered.Record());
    ASSERT_TRUE(Wait(registered));
    EXPECT_EQ(registered.error, nullptr);
}

// Only an accepted answer is cached: a refusal is asked again.
TEST_F(MVAuthUpkeepTest, TheRewardCheckCachesOnlyAnAcceptedAnswer) {
    MVAuth& auth = SignedIn();
    m_Second.SetInvitedReward(*auth.getUserId(), true);
    auth._setAccessToken("forged");
    std::atomic<int> calls{0};
    std::atomic<bool> rewarded{false};
    auto record = [&](bool flag, MirvenError::Ptr error) {
        rewarded = flag && !error;
        ++calls;
    };
    auth.queryInvitedUserRewardWithHandler(record);
    ASSERT_TRUE(TurnUntil([&] { return calls > 0; }));
    EXPECT_FALSE(rewarded.load());
    EXPECT_EQ(MVProperties::sharedProperties().getVisitorReward(), std::nullopt);
    LoginOutcome outcome;
    SignIn(outcome);
    auth.queryInvitedUserRewardWithHandler(record);
    ASSERT_TRUE(TurnUntil([&] { return calls > 1; }));
    EXPECT_TRUE(rewarded.load());
    EXPECT_EQ(MVProperties::sharedProperties().getVisitorReward(), "1");
    const size_t asked = CountRequests(m_Second, "/account/idp/v1/reward/check");
    auth.queryInvitedUserRewardWithHandler(record);
    EXPECT_EQ(calls.load(), 3);
    EXPECT_EQ(CountRequests(m_Second, "/account/idp/v1/reward/check"), asked);
}

TEST_F(MVAuthUpkeepTest, TheBackgroundSignInEndsOnceAndRefusesASecond) {
    UseEndpoints(m_Hub.GetURL(""), m_Second.GetURL(""));
    MVAuth& auth = Create();
    m_Hub.Devices().Register(MVDeviceUtils::uniqueId(), m_Hub.Accounts().AddAccount(Json::object()));
    // A kakao account's pair ends the sign-in too, so a later one is not refused for good.
    auth.setExternalType("kakao");
    Ended first;
    Ended second;
    // The refused one's completion may call back into the client.
    for (Ended* ended : {&first, &second})
        auth.backgroundLoginWithCompletionHandler([&auth, record = ended->Record()](MirvenError::Ptr error) {
            auth.shownSystemPopup();
            record(std::move(error));
        });
    ASSERT_TRUE(Wait(first));
    ASSERT_TRUE(Wait(second));
    // The calls run on the concurrent authentication queue: whichever takes the sign-in first ends
    // it, and the other is refused.
    ASSERT_NE(first.error == nullptr, second.error == nullptr) << "one ends the sign-in, one is refused";
    const MirvenError::Ptr& refused = first.error != nullptr ? first.error : second.error;
    EXPECT_EQ(refused->code(), 3);
    EXPECT_EQ(refused->domain(), "A request is in progress.");
    EXPECT_TRUE(auth.isAuthenticated());
    Ended later;
    auth.backgroundLoginWithCompletionHandler(later.Record());
    ASSERT_TRUE(Wait(later));
    EXPECT_EQ(later.error, nullptr);
}

// The answer's secret goes to no address that is not https.
TEST_F(MVAuthUpkeepTest, ThePlainAuthenticationAddressIsNeverAsked) {
    MVAuth& auth = Create();
    m_Hub.Devices().Register(MVDeviceUtils::uniqueId(), m_Hub.Accounts().AddAccount(Json::object()));
    m_Hub.SetAuthUrl("http://127.0.0.1:1/hub/auth/v1/authurl");
    Ended ended;
    auth.backgroundLoginWithCompletionHandler(ended.Record());
    ASSERT_TRUE(Wait(ended));
    ASSERT_NE(ended.error, nullptr);
    EXPECT_EQ(ended.error->code(), 5);
    EXPECT_FALSE(auth.isAuthenticated());
}

} // namespace
} // namespace Mirven
