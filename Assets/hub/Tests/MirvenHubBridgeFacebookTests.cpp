// Assets/hub/Tests/MirvenHubBridgeFacebookTests.cpp
// The bridge's Facebook rows over the client's stand-in, against the hub service on loopback: the
// sign-in's answers per state, the app request's result, the once-per-installation reward check
// and the friends cache's age.
#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/MirvenHubEntryPoints.h"
#include "Assets/hub/Tests/HubBridgeScene.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Platform/SocialClients/FacebookGraph.h"
#include "Platform/SocialClients/FacebookSession.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

namespace Game {
namespace {

using Json = nlohmann::ordered_json;
using Orvex::FacebookGraph;
using Orvex::FacebookSession;
using State = FacebookSession::State;

class HubBridgeFacebook : public HubBridgeScene {
protected:
    void SetUp() override {
        HubBridgeScene::SetUp();
        Orvex::WriteTestFile(m_Folder.Path("app/Info.plist"),
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                             "<key>FacebookAppID</key><string>4242</string>\n</dict>\n</plist>\n");
        FacebookSession::Reset();
        FacebookGraph::Reset();
        Initialize();
        SignIn();
        // The scripts' Facebook helper names itself with its first sign-in.
        MirvenHubBridge::instance().setFacebookHandler(kFacebookReceiver);
    }
    void TearDown() override {
        FacebookSession::Reset();
        FacebookGraph::Reset();
        Mirven::MirvenClock::SetSource(nullptr);
        HubBridgeScene::TearDown();
    }
    size_t MeRequests() const {
        size_t count = 0;
        for (const std::string& path : FacebookGraph::Requests())
            count += path == "me" ? 1 : 0;
        return count;
    }
};

TEST_F(HubBridgeFacebook, AnOpenSessionAnswersWithoutASecondLogin) {
    FacebookSession::ScriptLogin({State::Open}, "fb-token");
    FacebookGraph::SetAnswer("me", Json{{"id", "u7"}});
    _mv_loginFacebook(kFacebookReceiver);
    Orvex::GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(Parsed("onLoginFacebook"), (Json{{"is_open", true}}));
    EXPECT_EQ(ReceiverOf("onLoginFacebook"), kFacebookReceiver);
    EXPECT_EQ(FacebookSession::Logins(), (std::vector<std::vector<std::string>>{{"email", "user_friends"}}));
    EXPECT_EQ(_mv_isFBLoggedIn(), 1);

    _mv_loginFacebook(kFacebookReceiver);
    Orvex::GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(Count("onLoginFacebook"), 2u);
    EXPECT_EQ(FacebookSession::Logins().size(), 1u);
    EXPECT_EQ(MeRequests(), 1u);

    _mv_facebookLogout();
    Orvex::GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(Answers().back().method, "onLogoutFacebook");
    EXPECT_EQ(Answers().back().text, "");
    EXPECT_EQ(_mv_isFBLoggedIn(), 0);
}

TEST_F(HubBridgeFacebook, AFailedLoginLeavesAFreshSessionAndAnswersClosed) {
    FacebookSession::ScriptLogin({State::ClosedLoginFailed}, "");
    _mv_loginFacebook(kFacebookReceiver);
    Orvex::GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(Parsed("onLoginFacebook"), (Json{{"is_open", false}}));
    const std::shared_ptr<FacebookSession> session = FacebookSession::ActiveSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->GetState(), State::Created);
}

TEST_F(HubBridgeFacebook, InitAndLoginFillsItsAnswerUpToTheFirstMissingValue) {
    struct Case {
        std::optional<Json> me;
        const char* token;
        Json answer;
    };
    const Case cases[] = {
        {Json{{"id", "u7"}}, "fb-token", Json{{"user_id", "u7"}, {"access_token", "fb-token"}, {"opened", true}}},
        {Json{{"id", "u7"}}, "", Json{{"user_id", "u7"}}},
        {std::nullopt, "fb-token", Json::object()},
    };
    for (const Case& c : cases) {
        FacebookGraph::Reset();
        if (c.me)
            FacebookGraph::SetAnswer("me", *c.me);
        FacebookSession::ScriptLogin({State::Open}, c.token);
        _mv_initAndLogin(kFacebookReceiver);
        Orvex::GetScriptMessageQueue().DeliverAll();
        EXPECT_EQ(Parsed("onInitAndLogin"), c.answer) << c.answer.dump();
    }
}

TEST_F(HubBridgeFacebook, AnAppRequestSendsTheRecommendCodeAndReadsItsResultURL) {
    FacebookGraph::ScriptDialog(0, "fbconnect://success?request=R&to%5B0%5D=A&to%5B1%5D=B", std::nullopt);
    _mv_facebookAppRequest(R"({"message":"Race me","to":"A,B"})");
    ASSERT_TRUE(FramesUntil("onAppRequest"));
    EXPECT_EQ(Parsed("onAppRequest"), (Json{{"request", "R"}, {"to%5B0%5D", "A"}, {"to%5B1%5D", "B"}}));
    const std::vector<FacebookGraph::Dialog> dialogs = FacebookGraph::Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Race me");
    EXPECT_EQ(dialogs[0].title, std::nullopt);
    EXPECT_EQ(dialogs[0].parameters["to"], "A,B");
    EXPECT_TRUE(Json::parse(dialogs[0].parameters["data"].get<std::string>()).contains("recommend_code"));

    struct Case {
        int result;
        const char* url;
        const char* error;
    };
    const Case cases[] = {
        {0, "fbconnect://success", "request canceled"},
        {1, "fbconnect://success?request=R", "request canceled"},
        {0, "fbconnect://success?error_code=190&error_msg=expired", "accessToken expired"},
    };
    for (const Case& c : cases) {
        FacebookGraph::ScriptDialog(c.result, c.url, std::nullopt);
        const size_t before = Count("onAppRequest");
        _mv_facebookAppRequest("{}");
        ASSERT_TRUE(FramesUntil([&] { return Count("onAppRequest") > before; })) << c.url;
        EXPECT_EQ(Parsed("onAppRequest"), (Json{{"error_message", c.error}})) << c.url;
    }
}

TEST(HubBridgeAppRequestResult, APieceWithoutAValueIsSkipped) {
    EXPECT_EQ(MirvenHubBridge::appRequestResult("fbconnect://success?request=R&junk&to%5B0%5D=A"),
              (Json{{"request", "R"}, {"to%5B0%5D", "A"}}));
}

TEST_F(HubBridgeFacebook, TheRewardCheckRunsOnceUnlessTheHubNeverAnswered) {
    Mirven::MVAuth& auth = *Mirven::MVAuth::sharedAuth();
    auth.setPositiveCreation(std::string("1"));
    FacebookGraph::SetAnswer(
        "me/apprequests",
        Json{{"data", Json::array({Json{{"application", {{"id", "other"}}}, {"data", R"({"recommend_code":"X"})"}},
                                   Json{{"application", {{"id", "4242"}}}, {"data", R"({"recommend_code":"NOPE"})"}}})}});
    // No answer from the hub: the check stays open.
    const std::optional<std::string> domain = auth.apiDomain();
    auth.setApiDomain(std::string("https://127.0.0.1:1"));
    _mv_updateFriendsFromFacebook();
    ASSERT_TRUE(FramesUntil("onUpdateFriendsFromFacebook"));
    EXPECT_EQ(Parsed("onUpdateFriendsFromFacebook")["result"], false);
    EXPECT_FALSE(Mirven::MVProperties::sharedProperties().objectForKey("reward_completion_preference_constant"));

    // The hub refuses the code: settled for good.
    auth.setApiDomain(domain);
    _mv_updateFriendsFromFacebook();
    ASSERT_TRUE(FramesUntil([&] { return Count("onUpdateFriendsFromFacebook") == 2; }));
    EXPECT_EQ(Parsed("onUpdateFriendsFromFacebook"), (Json{{"statusCode", 5500}, {"result", false}}));
    _mv_updateFriendsFromFacebook();
    Orvex::GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(Parsed("onUpdateFriendsFromFacebook"), (Json{{"statusCode", 5502}, {"result", false}}));
}

TEST_F(HubBridgeFacebook, AnAppRequestListWithoutDataSendsNothing) {
    Mirven::MVAuth::sharedAuth()->setPositiveCreation(std::string("1"));
    FacebookGraph::SetAnswer("me/apprequests", Json::object());
    _mv_updateFriendsFromFacebook();
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(Count("onUpdateFriendsFromFacebook"), 0u);
    FacebookGraph::SetAnswer("me/apprequests", Json{{"data", Json::array()}});
    _mv_updateFriendsFromFacebook();
    Orvex::GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(Parsed("onUpdateFriendsFromFacebook"), (Json{{"statusCode", 913}, {"result", false}}));
}

// Just past the second at which 32-bit seconds wrap, so a cache stored before it is aged across it.
double PastTheWrap() {
    return 2147483800.0;
}

TEST_F(HubBridgeFacebook, TheFriendsCacheIsStaleFromThreeHundredSeconds) {
    Mirven::MirvenClock::SetSource(&PastTheWrap);
    Mirven::MVProperties& properties = Mirven::MVProperties::sharedProperties();
    EXPECT_EQ(_mv_isValidFBFriendsCache(), 0);
    EXPECT_EQ(_mv_hasFBFriendsCache(), 0);
    properties.setObject(Json::array(), "social_friends_cache");
    EXPECT_EQ(_mv_hasFBFriendsCache(), 1);
    for (const auto& [age, fresh] : {std::pair<int64_t, int32_t>{0, 1}, {299, 1}, {300, 0}, {-5, 1}}) {
        properties.setObject(Json(static_cast<int64_t>(PastTheWrap()) - age), "social_friends_cache_time");
        EXPECT_EQ(_mv_isValidFBFriendsCache(), fresh) << age;
    }
}

} // namespace
} // namespace Game
