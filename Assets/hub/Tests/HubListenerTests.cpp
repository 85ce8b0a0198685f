// Assets/hub/Tests/HubListenerTests.cpp
// The game's hub listener on the real callback manager: the start-up chain through the real bridge
// against the hub service, stepping frames, and hand-written answers for the re-logins, the
// invitation and contact answers, the article marks, the login guide and the timeline. A recorder
// stands in for the start-up above.
#include "Assets/data/FriendDataManager.h"
#include "Assets/data/HubListenerDoor.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/HubStartupDoor.h"
#include "Assets/hub/ITimeline.h"
#include "Assets/hub/MirvenAPICallbackMgr.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/hub/Tests/HubBridgeScene.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Components/AuthConnector.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/AttributionTracker/AttributionTracker.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

#include <map>

namespace Game {
namespace {

using Flag = IHubStartup::Flag;
using Call = Orvex::AttributionTracker::Call;

constexpr const char* kTrackerKey = "00112233445566778899aabbccddeeff";

// Each call becomes one line, a word or two for the method and then its argument, in a single
// vector, so a test can compare the order and the arguments of different methods at once. Flags
// live apart in a map: setting one adds no line to calls.
class RecordedStartup : public IHubStartup {
public:
    // Indexing the map adds a missing flag as false, so a flag that nobody has set reads as false.
    bool GetFlag(Flag flag) override { return flags[flag]; }
    void SetFlag(Flag flag, bool value) override { flags[flag] = value; }
    void SetHubNickName(const std::string& nickName) override { calls.push_back("nickname " + nickName); }
    void ShowTitleLogo() override { calls.push_back("title logo"); }
    void CheckNetwork() override { calls.push_back("network check"); }
    void CheckAssetBundle() override { calls.push_back("bundle check"); }
    void SetDescription(const std::string& text) override { calls.push_back("status " + text); }
    void SetCountryGroup(const std::string& countryCode) override {
        calls.push_back("country " + countryCode);
    }
    void ShowLoginRetry(const std::string& text) override { calls.push_back("retry " + text); }
    void ReLogin() override { calls.push_back("re-login"); }

    // Matches whole lines, so "nickname n" does not count a line "nickname nn".
    size_t Count(const std::string& call) const {
        return size_t(std::count(calls.begin(), calls.end(), call));
    }

    std::map<Flag, bool> flags;
    std::vector<std::string> calls;
};

// The first word of each line names the method that was called and the rest is the text as it was
// received, so both a crossed route and a changed text show up in one comparison.
class RecordedTimeline : public ITimeline {
public:
    void OnSendTimelineMessage(const std::string& msg) override { heard.push_back("send " + msg); }
    void OnFailedToSendTimelineMessage(const std::string& msg) override { heard.push_back("failed " + msg); }
    void OnGetTimelineList(const std::string& msg) override { heard.push_back("list " + msg); }
    void OnNewTimeline(const std::string& msg) override { heard.push_back("new " + msg); }
    void OnRefreshTimeline(const std::string& msg) override { heard.push_back("refresh " + msg); }
    void OnInitTimeline(const std::string& msg) override { heard.push_back("init " + msg); }
    std::vector<std::string> heard;
};

// Puts the real listener between the real callback manager and three recorders: the start-up, the
// tracker's recorded calls and the friend callbacks. Much of what the listener writes is static
// and outlives a test, so SetUp and TearDown have to cover the same state, and anything static a
// new test touches belongs in both.
class HubListener : public HubBridgeScene {
protected:
    // Without the recorders, messages for kHubCallbackObject reach the real MirvenAPICallbackMgr,
    // which hands them on to the listener.
    bool RecordsScriptReceivers() const override { return false; }
    void SetUp() override {
        HubBridgeScene::SetUp();
        // Installed before the listener is created, so a call it makes to the start-up from then
        // on is recorded.
        Orvex::InstallModuleInterface<IHubStartup>(&m_Startup);
        Common::GameSettings::Install({{Common::GameSettings::kTrackerAppId, "7"},
                                       {Common::GameSettings::kTrackerAppKey, kTrackerKey}});
        RankData::m_path = m_Folder.Path();
        Party::PartytrackData::Reset();
        Orvex::AttributionTracker::Instance().Reset();
        // Quitting becomes a recorded line instead of ending the test program. The function
        // captures the fixture, so TearDown has to clear it before the fixture goes.
        VUXMirvenHubListener::quitApplication = [this] { m_Startup.calls.push_back("quit"); };
        m_Listener = VUXMirvenHubListener::get_instance();
        ASSERT_NE(m_Listener, nullptr);
        m_Listener->Init();
        FriendDataManager& friends = FriendDataManager::instance();
        // The friend callbacks sit in a manager shared by the whole process and also capture the
        // fixture, which is why TearDown resets that manager.
        friends.onStoreLink = [this](const std::string& url, const std::string& code) {
            m_Friends.push_back("store link " + url + " " + code);
        };
        friends.onInvitationSent = [this] { m_Friends.push_back("sent"); };
        friends.onFriendError = [this](int64_t code) {
            m_Friends.push_back("error " + std::to_string(code));
        };
        // The fields are joined with slashes, so a missing one still shows as an empty part: a
        // contact with only the name "b" is written as "b//".
        friends.onContactList = [this](const std::vector<FriendContact>& contacts) {
            std::string line = "contacts";
            for (const FriendContact& contact : contacts)
                line += " " + contact.name + "/" + contact.phone_number + "/" + contact.email;
            m_Friends.push_back(line);
        };
        // An empty list still writes the word "invited", which tells an empty answer apart from no
        // answer at all.
        friends.onInvitedPlayers = [this](const std::vector<InvitedPlayer>& players) {
            std::string line = "invited";
            for (const InvitedPlayer& player : players)
                line += " " + player.user_id + "/" + player.channel + "/" + player.nick_name;
            m_Friends.push_back(line);
        };
        friends.onInvitedPlayersFail = [this](int64_t code) {
            m_Friends.push_back("invited failed " + std::to_string(code));
        };
    }
    void TearDown() override {
        // Instance() makes a manager when there is none, so this also works after a test that
        // destroyed its own. The objects are destroyed at once because no later frame would do it,
        // and the next test must get a new manager and a new listener.
        for (OrvexEngine::ScriptBehaviour script :
             {OrvexEngine::ScriptBehaviour(MirvenAPICallbackMgr::Instance()),
              OrvexEngine::ScriptBehaviour(m_Listener)})
            OrvexEngine::Object::DestroyImmediate(script.gameObject());
        FriendDataManager::instance().Reset();
        VUXMirvenHubListener::quitApplication = nullptr;
        // The player's identity is static. The value 0 for playerID means no player yet, and the
        // next test's login answer would count as a re-login if a number were left here.
        VUXMirvenHubListener::hubPlayerID.clear();
        AuthConnector::playerID = 0;
        AuthConnector::mirvenAccessToken.clear();
        AuthConnector::isInvitedUser = false;
        Party::PartytrackData::Reset();
        Orvex::AttributionTracker::Instance().Reset();
        RankData::m_path.clear();
        Common::GameSettings::Clear();
        // The installed pointer refers to a member of this fixture, so it is withdrawn while the
        // recorder is still alive.
        Orvex::InstallModuleInterface<IHubStartup>(nullptr);
        HubBridgeScene::TearDown();
    }
    // A general answer as the bridge sends it, delivered with the frame's others.
    static void Answer(const char* method, const std::string& body) {
        // Queues the message and delivers the whole queue in the same call. No frame is turned, so
        // the effects can be checked on the next line, and whatever else was waiting in the queue
        // goes out too.
        OrvexSendMessage(kHubCallbackObject, method, body.c_str());
        Orvex::GetScriptMessageQueue().DeliverAll();
    }
    static std::vector<Call> TrackerCalls() { return Orvex::AttributionTracker::Instance().RecordedCalls(); }
    size_t RequestsTo(const std::string& path) {
        size_t count = 0;
        // Compares only the start of the target, so a query after the path does not matter. The
        // two board paths used below differ before either ends, so neither is counted as the
        // other.
        for (const Orvex::AssetHostRequest& request : Api().GetRequests())
            count += request.target.starts_with(path) ? 1 : 0;
        return count;
    }
    // The hub's own sign-in through the plug-in, with the listener answering.
    void SignIn() {
        // Hides the base fixture's SignIn. The waits look at what the listener passed on to the
        // start-up, not at the answers themselves: "network check" ends the initialisation and
        // "bundle check" ends the login. Both ask for a count of exactly one, so it has to run
        // before the test records either line in another way.
        MirvenHubPlugin::Initialize("game", "secret", "1.0.0", true);
        ASSERT_TRUE(FramesUntil([&] { return m_Startup.Count("network check") == 1; }));
        MirvenHubPlugin::Login();
        ASSERT_TRUE(FramesUntil([&] { return m_Startup.Count("bundle check") == 1; }));
    }

    RecordedStartup m_Startup;
    // Not owned here: the component lives on its game object, which TearDown destroys.
    VUXMirvenHubListener* m_Listener = nullptr;
    std::vector<std::string> m_Friends;
};

// Nothing is written by hand in this test: each step is set off by an answer of the hub service,
// so it breaks when the bridge, the callback manager and the listener no longer agree.
TEST_F(HubListener, TheHubsOwnAnswersCarryTheStartUpFromInitialisationToTheBundleCheck) {
    SignIn();
    const std::string id = VUXMirvenHubListener::hubPlayerID;
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(std::to_string(AuthConnector::playerID), id);
    // The fallback "none" keeps a missing token from passing as equal to an empty one.
    EXPECT_EQ(AuthConnector::mirvenAccessToken, MirvenHubPlugin::GetAccessToken().value_or("none"));
    std::vector<std::string> calls = m_Startup.calls;
    // The nickname is taken out of the ordered comparison, so neither its text nor its place is
    // checked here. The test of the first local user checks the text.
    std::erase_if(calls, [](const std::string& call) { return call.starts_with("nickname "); });
    const std::vector<std::string> expected = {"title logo", "network check", "status Login Complete.",
                                               "country " + MirvenHubPlugin::GetCountry().value_or(""),
                                               "bundle check"};
    EXPECT_EQ(calls, expected);
    // playerID was still 0 when the login answer came, so it counted as a first login. The next
    // test sets 42 beforehand and gets the flag.
    EXPECT_FALSE(m_Startup.flags[Flag::GameCenterReLogin]);
    // The login's milestone waited for the tracker's start, which names the player.
    const std::vector<Call> tracked = {{Call::Kind::Start, 7, "", ""},
                                       {Call::Kind::Event, 31144, "", ""},
                                       {Call::Kind::Configuration, 0, "client_id", id}};
    // The whole list is compared, so a second start, or an event sent ahead of the start, fails
    // the test.
    EXPECT_EQ(TrackerCalls(), tracked);
    // SetUp emptied the data, so this also shows that the activity was noted exactly once.
    EXPECT_EQ(Party::PartytrackData::instance().firstTimeData.activityHash,
              std::vector{Activity::FIRST_MIRVEN_LOGIN_END});
}

TEST_F(HubListener, AReLoginEndsForTheSamePlayerAndSwitchesAtOnceToAnotherWithoutTheTracker) {
    // A player known before the login answer is what turns that answer into a re-login.
    AuthConnector::playerID = 42;
    Answer("onLogin", R"({"result":"request success","statusCode":1000})");
    ASSERT_TRUE(m_Startup.flags[Flag::GameCenterReLogin]);
    // Drops what the login answer recorded, so the checks below see only the effects of the
    // local-user answer.
    m_Startup.calls.clear();
    // The id equals playerID, 42, so the re-login ends quietly: the hub id is stored and the
    // start-up hears nothing.
    Answer("onLocalUser", R"({"result":{"user_id":"42","nick_name":"n"},"statusCode":1000})");
    EXPECT_EQ(VUXMirvenHubListener::hubPlayerID, "42");
    EXPECT_TRUE(m_Startup.calls.empty()) << "no status line, nickname or reward query";

    // A marker value, so that any replacement of the token can be seen.
    AuthConnector::mirvenAccessToken = "old";
    // 43 differs from the current 42, so the listener takes over the new id, replaces the token,
    // raises DirectReLogin and asks for the re-login once, with no further answer needed.
    Answer("onLocalUser", R"({"result":{"user_id":"43","nick_name":"m"},"statusCode":1000})");
    EXPECT_EQ(AuthConnector::playerID, 43);
    EXPECT_NE(AuthConnector::mirvenAccessToken, "old");
    EXPECT_TRUE(m_Startup.flags[Flag::DirectReLogin]);
    EXPECT_EQ(m_Startup.calls, std::vector<std::string>{"re-login"});
    // Only a start is ruled out here; other tracker calls are left open.
    for (const Call& call : TrackerCalls())
        EXPECT_NE(call.kind, Call::Kind::Start);
}

TEST_F(HubListener, TheFirstLocalUserStartsTheTrackerOnceAndTheRewardAnswerAlwaysGoesOn) {
    // playerID is 0 at this point, so the pair of answers runs as a first login, unlike the test
    // above.
    Answer("onLogin", R"({"result":"request success","statusCode":1000})");
    Answer("onLocalUser", R"({"result":{"user_id":"42","nick_name":"n"},"statusCode":1000})");
    EXPECT_EQ(AuthConnector::playerID, 42);
    EXPECT_EQ(m_Startup.Count("nickname n"), 1u);
    const std::vector<Call> tracked = {{Call::Kind::Start, 7, "", ""},
                                       {Call::Kind::Event, 31144, "", ""},
                                       {Call::Kind::Configuration, 0, "client_id", "42"}};
    EXPECT_EQ(TrackerCalls(), tracked);
    struct Case {
        const char* body;
        bool invited;
    };
    // The third case carries the status 5000 and is still taken at its result: for this answer the
    // listener goes by the result and moves on whatever the code, so that a failed reward query
    // cannot hold up the start.
    for (const Case& c : {Case{R"({"result":true,"statusCode":1000})", true},
                          Case{R"({"result":false,"statusCode":1000})", false},
                          Case{R"({"result":true,"statusCode":5000})", true}}) {
        // Starts from the opposite value, so an answer that left the field alone would fail the
        // check.
        AuthConnector::isInvitedUser = !c.invited;
        m_Startup.calls.clear();
        Answer("onQueryInvitedUserReward", c.body);
        EXPECT_EQ(AuthConnector::isInvitedUser, c.invited) << c.body;
        EXPECT_EQ(m_Startup.calls, std::vector<std::string>{"bundle check"}) << c.body;
    }
    m_Startup.calls.clear();
    // The text "yes" is not a boolean, so the answer stops before the bundle check.
    Answer("onQueryInvitedUserReward", R"({"result":"yes","statusCode":1000})");
    EXPECT_TRUE(m_Startup.calls.empty()) << "a result of another kind ends the answer";
}

// A hub id sent as a number is the same id; a value of any other kind is a failed local user.
TEST_F(HubListener, ALocalUserIdIsTakenAsTextOrNumberAndAnyOtherKindShowsTheRetryDialog) {
    // The number 42 has to end up both as the player's number and as the text "42" in hubPlayerID.
    Answer("onLocalUser", R"({"result":{"user_id":42},"statusCode":1000})");
    EXPECT_EQ(AuthConnector::playerID, 42);
    EXPECT_EQ(VUXMirvenHubListener::hubPlayerID, "42");
    EXPECT_EQ(m_Startup.Count("status Login Complete."), 1u);
    // Each value is put into the body without quotes, so it arrives as a JSON boolean, fraction,
    // object or null. The object holds a usable id inside, 43, which must not be picked up.
    for (const char* id : {"true", "4.5", R"({"id":"43"})", "null"}) {
        m_Startup.calls.clear();
        Answer("onLocalUser", std::string(R"({"result":{"user_id":)") + id + R"(},"statusCode":1000})");
        // Both ids keep the value of the first answer, so a refused local user does not disturb
        // the player already set.
        EXPECT_EQ(AuthConnector::playerID, 42) << id;
        EXPECT_EQ(VUXMirvenHubListener::hubPlayerID, "42") << id;
        // The dialog shows the body's own status code, which is 1000 here although the local user
        // was refused.
        EXPECT_EQ(m_Startup.calls, std::vector<std::string>{"retry Failed to login.\nErrorcode : 1000"})
            << id;
    }
}

TEST_F(HubListener, InvitationAndContactAnswersReachTheFriendScreensByTheirStatusCode) {
    // "heard" is the one line the friend callbacks must write for that body; each case expects
    // exactly one.
    struct Case {
        const char* method;
        const char* body;
        const char* heard;
    };
    // A success method needs the code 1000 to reach its success callback, and any other code goes
    // to the error callback as it is. The onFailedTo methods report an error even with 1000. A
    // store link without a result is error 1000 rather than a dropped answer, and the invited
    // players have a failure callback of their own.
    const Case cases[] = {
        {"onStoreLinkUrl", R"({"statusCode":1000,"result":{"down_url":"u","recommend_code":"c"}})",
         "store link u c"},
        {"onStoreLinkUrl", R"({"statusCode":1000})", "error 1000"},
        {"onStoreLinkUrl", R"({"statusCode":5102,"result":{"down_url":"u","recommend_code":"c"}})",
         "error 5102"},
        {"onFailedToStoreLinkUrl", R"({"statusCode":1000})", "error 1000"},
        {"onSendSms", R"({"result":"SMS transmission is completed","statusCode":1000})", "sent"},
        {"onSendSms", R"({"statusCode":4000})", "error 4000"},
        {"onFailedToSendSms", R"({"statusCode":1000})", "error 1000"},
        {"onInviteByIMessage", R"({"statusCode":1000})", "sent"},
        {"onFailedToInviteByIMessage", R"({"statusCode":7})", "error 7"},
        {"onFailedToSendInvitationMessage", R"({"statusCode":1000})", "error 1000"},
        {"onGetInvitationList",
         R"({"statusCode":1000,"result":[{"name":"a","phone_number":"1","email":"e"},{"name":"b"}]})",
         "contacts a/1/e b//"},
        {"onGetInvitationList", R"({"statusCode":300,"result":[]})", "error 300"},
        {"onGetInflowFriends", R"({"statusCode":1000,"result":[]})", "invited"},
        {"onGetInflowFriends",
         R"({"statusCode":1000,"result":[{"user_id":"5","channel":"sms","nick_name":"x"}]})",
         "invited 5/sms/x"},
        {"onGetInflowFriends", R"({"statusCode":9,"result":[]})", "invited failed 9"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison also catches a second callback for the same
        // answer.
        m_Friends.clear();
        Answer(c.method, c.body);
        EXPECT_EQ(m_Friends, std::vector<std::string>{c.heard}) << c.method << " " << c.body;
    }
    // Bodies of another shape end the answer; nothing reaches the screens.
    const Case malformed[] = {
        {"onSendSms", R"({"result":"x"})", ""},
        {"onSendSms", R"({"statusCode":"1000"})", ""},
        {"onFailedToSendSms", "not json", ""},
        {"onStoreLinkUrl", R"({"statusCode":1000,"result":"u"})", ""},
        {"onStoreLinkUrl", R"({"statusCode":1000,"result":{"down_url":1,"recommend_code":"c"}})", ""},
        {"onStoreLinkUrl", R"({"statusCode":1000,"result":{"down_url":"u"}})", ""},
        {"onGetInflowFriends", R"({"statusCode":1000,"result":{}})", ""},
        {"onGetInvitationList", R"({"statusCode":1000})", ""},
    };
    // Cleared once for the whole table, so a line from any of the bodies would still be there at
    // the end. A status code sent as text, such as "1000", is not read as the number. A contact
    // list without a result is dropped, while a store link without one was reported as error 1000
    // above.
    m_Friends.clear();
    for (const Case& c : malformed)
        Answer(c.method, c.body);
    EXPECT_TRUE(m_Friends.empty());
}

// While a mark is set, the question is not sent to the hub at all; the request counts on the
// service prove it. Both marks follow this rule, each with its own flag and path.
TEST_F(HubListener, ArticleMarksLatchUntilAnAnswerClearsThem) {
    SignIn();
    const std::string board = "/account/idp/v1/board/article/lasttime";
    const std::string clanBoard = "/account/idp/v1/clan/board/article/lasttime";
    m_Startup.flags[Flag::NewArticle] = true;
    m_Startup.flags[Flag::NewClanArticle] = true;
    VUXMirvenHubListener::HasNewArticle();
    Orvex::GetModuleInterface<IHubListener>().HasNewClanArticle(12);
    // Twenty turns give a request that had been sent time to reach the service, so the zero counts
    // below mean that none was made.
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_EQ(RequestsTo(board), 0u);
    EXPECT_EQ(RequestsTo(clanBoard), 0u);

    // Only the clan mark is cleared, so the clan question can go out below while the other mark
    // stays set.
    Answer("onHasNewClanArticle", R"({"result":{"isExist":false},"statusCode":1000})");
    EXPECT_FALSE(m_Startup.flags[Flag::NewClanArticle]);
    // The clan manager's question comes through the data store's door.
    Orvex::GetModuleInterface<IHubListener>().HasNewClanArticle(12);
    ASSERT_TRUE(FramesUntil([&] { return RequestsTo(clanBoard) == 1; }));
    // The clan id is passed as the number 12 and travels as quoted text. The wait above ended on
    // this request, so it is looked for at the end of the list.
    EXPECT_NE(Api().GetRequests().back().body.find("\"12\""), std::string::npos);

    struct Case {
        const char* body;
        bool mark;
    };
    // The mark carries over from one case to the next. A missing result, a result that is text, or
    // an isExist of 1 instead of a boolean leaves it set; an isExist of false clears it. The order
    // matters, because the question after the loop needs the mark to be clear.
    for (const Case& c :
         {Case{R"({"result":{"isExist":true},"statusCode":1000})", true},
          Case{R"({"statusCode":1000})", true}, Case{R"({"result":"x","statusCode":1000})", true},
          Case{R"({"result":{"isExist":1},"statusCode":1000})", true},
          Case{R"({"result":{"isExist":false},"statusCode":1000})", false},
          Case{R"({"result":{},"statusCode":1000})", false}}) {
        Answer("onHasNewArticle", c.body);
        EXPECT_EQ(m_Startup.flags[Flag::NewArticle], c.mark) << c.body;
    }
    VUXMirvenHubListener::HasNewArticle();
    EXPECT_TRUE(FramesUntil([&] { return RequestsTo(board) == 1; }));
}

TEST_F(HubListener, LoginGuideAnswersSwitchUserOnlyForANewIdOrAnUnmatchedAccount) {
    // Two routes lead to a switch. onLoginGuidePage goes straight to the listener's own object and
    // also looks at isMatched; onShowLoginGuidePage comes through the callback manager and goes by
    // the ids alone. "direct" is the DirectReLogin value expected after a switch.
    struct Case {
        const char* receiver;
        const char* method;
        const char* body;
        bool switched;
        bool direct;
    };
    const char* guide = "VUXMirvenHubListener";
    // With 1000, the first route switches when isMatched is false, even from 42 to 42, or when the
    // new id is 43; with 5000 it does not switch even though both hold. The second route ignores a
    // result that is plain text and switches only from 42 to 43.
    const Case cases[] = {
        {guide, "onLoginGuidePage",
         R"({"statusCode":1000,"result":{"oldUserId":"42","newUserId":"42","isMatched":false}})", true,
         false},
        {guide, "onLoginGuidePage",
         R"({"statusCode":1000,"result":{"oldUserId":"42","newUserId":"42","isMatched":true}})", false,
         false},
        {guide, "onLoginGuidePage",
         R"({"statusCode":1000,"result":{"oldUserId":"42","newUserId":"43","isMatched":true}})", true, false},
        {guide, "onLoginGuidePage",
         R"({"statusCode":5000,"result":{"oldUserId":"42","newUserId":"43","isMatched":false}})", false,
         false},
        {kHubCallbackObject, "onShowLoginGuidePage", R"({"statusCode":1000,"result":"request success"})",
         false, false},
        {kHubCallbackObject, "onShowLoginGuidePage",
         R"({"statusCode":1000,"result":{"oldUserId":"42","newUserId":"42"}})", false, false},
        {kHubCallbackObject, "onShowLoginGuidePage",
         R"({"statusCode":1000,"result":{"oldUserId":"42","newUserId":"43"}})", true, true},
    };
    for (const Case& c : cases) {
        // A switch changes the player, so every case starts again from 42.
        AuthConnector::playerID = 42;
        m_Startup.calls.clear();
        // Set to the opposite of the expected value, so the check holds only if the switch wrote
        // the flag.
        m_Startup.flags[Flag::DirectReLogin] = !c.direct;
        OrvexSendMessage(c.receiver, c.method, c.body);
        Orvex::GetScriptMessageQueue().DeliverAll();
        EXPECT_EQ(m_Startup.Count("re-login"), c.switched ? 1u : 0u) << c.method << " " << c.body;
        if (c.switched) {
            EXPECT_EQ(m_Startup.flags[Flag::DirectReLogin], c.direct) << c.body;
            // The player follows newUserId: 43 where the body says so, and still 42 in the first
            // case, which logs in again under the same id.
            EXPECT_EQ(AuthConnector::playerID,
                      Json::parse(c.body)["result"]["newUserId"].get<std::string>() == "43" ? 43 : 42);
        }
    }
}

// OpenLoginGuide serves as the trace here: it stays set while the guide is held back and is
// cleared once the call goes through.
TEST_F(HubListener, TheGuideOpensTheSignInOnlyForAnAccountLinkedToNeither) {
    m_Startup.flags[Flag::OpenLoginGuide] = true;
    VUXMirvenHubListener::ShowLogInGuidePage(true);
    // Leaves a few turns for a late effect before checking that the flag is still set.
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_TRUE(m_Startup.flags[Flag::OpenLoginGuide]) << "no hub account yet: no login type 1";

    SignIn();
    ASSERT_EQ(MirvenHubPlugin::GetLoginType(), 1);
    // No frame is turned between this call and the check, so the flag has to be cleared within the
    // call itself.
    VUXMirvenHubListener::ShowLogInGuidePage(false);
    EXPECT_FALSE(m_Startup.flags[Flag::OpenLoginGuide]);
}

TEST_F(HubListener, TimelineAnswersReachTheLastRegisteredScreenUnchanged) {
    RecordedTimeline first;
    RecordedTimeline second;
    // Each body contains the name of its own method, so an answer that ended up in the wrong
    // callback would be visible in the recorded line.
    const auto timelineAnswers = [] {
        for (const char* method :
             {"onSendTimelineMessage", "onFailedToSendTimelineMessage", "onGetTimelineList", "onNewTimeline",
              "onRefreshTimeline", "onInitTimeline"})
            Answer(method, std::string(R"({"m":")") + method + "\"}");
    };
    // With no screen registered, the answers have to pass without effect.
    timelineAnswers();
    m_Listener->RegisterTimeline(&first);
    // Registering replaces the earlier screen instead of stacking on it, unlike the callback
    // manager's listeners: the first one hears nothing afterwards.
    m_Listener->RegisterTimeline(&second);
    timelineAnswers();
    EXPECT_TRUE(first.heard.empty());
    const std::vector<std::string> heard = {
        R"(send {"m":"onSendTimelineMessage"})", R"(failed {"m":"onFailedToSendTimelineMessage"})",
        R"(list {"m":"onGetTimelineList"})",     R"(new {"m":"onNewTimeline"})",
        R"(refresh {"m":"onRefreshTimeline"})",  R"(init {"m":"onInitTimeline"})",
    };
    EXPECT_EQ(second.heard, heard);
    // The listener was given plain pointers to local objects, so it has to let go of them before
    // the test returns.
    m_Listener->UnregisterTimeline();
    timelineAnswers();
    // The same size as before means that no answer arrived after the screen was taken out.
    EXPECT_EQ(second.heard.size(), heard.size());
}

} // namespace
} // namespace Game
