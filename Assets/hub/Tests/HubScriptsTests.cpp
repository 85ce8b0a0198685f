// Assets/hub/Tests/HubScriptsTests.cpp
// The scripts' side of the hub over the real bridge and the hub service: the plug-in's calls, the
// callback manager's listener stack, the web API's callbacks, and the chat and Facebook helpers'
// reading of the bridge's messages.
#include "Assets/hub/IOSPushOption.h"
#include "Assets/hub/KakaoLinkObject.h"
#include "Assets/hub/MirvenAPICallbackMgr.h"
#include "Assets/hub/MirvenChattingHelper.h"
#include "Assets/hub/MirvenFBHelper.h"
#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/MirvenHubIABHelper.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/MirvenHubPluginIOS.h"
#include "Assets/hub/Tests/HubBridgeScene.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/SocialClients/FacebookSession.h"
#include "Platform/SocialClients/KakaoLinkSession.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

#include <memory>
#include <utility>

namespace Game {
namespace {

struct Heard {
    std::string operation;
    std::string text;
};

// Records three operations only. The others keep the interface's own behaviour and add nothing to
// the list, so the sizes the tests compare count just these three.
class RecordingListener : public MirvenAPIInterface {
public:
    void onInitialize(const std::string& msg) override { heard.push_back({"onInitialize", msg}); }
    void onLogin(const std::string& msg) override { heard.push_back({"onLogin", msg}); }
    void onFriends(const std::string& msg) override { heard.push_back({"onFriends", msg}); }
    std::vector<Heard> heard;
};

class HubScripts : public HubBridgeScene {
protected:
    // Turns the recorders off, so messages reach the real callback manager and the real chat and
    // Facebook helpers.
    bool RecordsScriptReceivers() const override { return false; }
    void TearDown() override {
        // The three are shared by the process and keep listeners and callbacks that refer to a
        // test's local variables. Destroying them at once gives the next test fresh ones.
        for (OrvexEngine::ScriptBehaviour script : {OrvexEngine::ScriptBehaviour(MirvenAPICallbackMgr::Instance()),
                                                    OrvexEngine::ScriptBehaviour(MirvenChattingHelper::Instance()),
                                                    OrvexEngine::ScriptBehaviour(MirvenFBHelper::Instance())})
            OrvexEngine::Object::DestroyImmediate(script.gameObject());
        HubBridgeScene::TearDown();
    }
    // A message as the bridge sends it, delivered with the frame's others.
    static void Deliver(const char* receiver, const char* method, const std::string& text) {
        // Delivery happens inside the call, so no frame is needed before checking; other messages
        // waiting in the queue are delivered with it.
        OrvexSendMessage(receiver, method, text.c_str());
        Orvex::GetScriptMessageQueue().DeliverAll();
    }
    // The raised script exception's message; empty when the call returned.
    template <typename Call>
    static std::string Raised(Call call) {
        // Gives back the fixed word "raised" when the caught exception yields a managed object, so
        // tests compare against that word and not against a message text. The conversion sits
        // inside the handler because it works on the exception being handled.
        try {
            call();
        } catch (...) {
            Orvex::ManagedObject* exception = nullptr;
            Orvex::StoreCaughtException(&exception);
            return exception != nullptr ? "raised" : "";
        }
        return "";
    }
    // The listener must be new and on top of the manager's stack. It is the only sign of progress,
    // and the waits have no limit, so with another listener above it this would not return. The
    // first answer heard is the initialisation and the second is the login.
    void SignInThroughThePlugin(RecordingListener& listener) {
        MirvenHubPlugin::Initialize("game", "secret", "1.0.0", true);
        ASSERT_TRUE(FramesUntil([&] { return !listener.heard.empty(); }));
        MirvenHubPlugin::Login();
        ASSERT_TRUE(FramesUntil([&] { return listener.heard.size() == 2; }));
    }
};

TEST_F(HubScripts, OnlyTheUpperListenerHearsAndAMessageWithoutOneIsLost) {
    MirvenAPICallbackMgr* manager = MirvenAPICallbackMgr::Instance();
    auto lower = std::make_shared<RecordingListener>();
    auto upper = std::make_shared<RecordingListener>();
    manager->PushListener(lower);
    manager->PushListener(upper);

    // The sign-in's answers go to the top of the stack and are not passed down, which the empty
    // lower list confirms.
    SignInThroughThePlugin(*upper);
    ASSERT_EQ(upper->heard.size(), 2u);
    EXPECT_EQ(upper->heard[0].operation, "onInitialize");
    // An initialisation that succeeded carries no text, unlike the login, which brings a result
    // and a status code.
    EXPECT_EQ(upper->heard[0].text, "");
    EXPECT_EQ(Json::parse(upper->heard[1].text), (Json{{"result", "request success"}, {"statusCode", 1000}}));
    EXPECT_TRUE(lower->heard.empty());

    // Takes the upper listener off, which makes the lower one the receiver for the next message.
    manager->PopListener();
    Deliver(kHubCallbackObject, "onFriends", "{}");
    ASSERT_EQ(lower->heard.size(), 1u);
    EXPECT_EQ(lower->heard[0].operation, "onFriends");

    // Emptied, the stack loses what comes; a listener pushed later hears only what follows.
    manager->PopListener();
    // Popping an empty stack raises, so pushes and pops have to be kept in pairs.
    EXPECT_EQ(Raised([&] { manager->PopListener(); }), "raised");
    Deliver(kHubCallbackObject, "onFriends", R"({"lost": true})");
    manager->PushListener(upper);
    Deliver(kHubCallbackObject, "onLogin", "{}");
    // Two entries come from the sign-in and the third is the login delivered just now. A kept
    // "lost" message would have made it four.
    ASSERT_EQ(upper->heard.size(), 3u);
    EXPECT_EQ(upper->heard[2].operation, "onLogin");

    // Destroyed, the manager comes back new and with an empty stack.
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(manager).gameObject());
    MirvenAPICallbackMgr* again = MirvenAPICallbackMgr::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, manager);
    // The upper listener was still on the stack when the manager was destroyed, so the raise shows
    // that nothing was carried over.
    EXPECT_EQ(Raised([&] { again->PopListener(); }), "raised");
}

TEST_F(HubScripts, AWebApiAnswerReachesItsCallbackWithoutItsRequestIdAndARefusedCallKeepsNothing) {
    auto listener = std::make_shared<RecordingListener>();
    MirvenAPICallbackMgr::Instance()->PushListener(listener);
    SignInThroughThePlugin(*listener);
    // The service is given the full path, while the plug-in below is called with "game/ranking"
    // only; the front part is added on the way.
    Api().AddWebApi("/account/idp/v1/game/ranking", Json{{"rank", 3}});
    // Kept callbacks are stored by request id for the whole process. Taking out the ids 1 to 999
    // first means that whatever is found at the end belongs to this test.
    for (int64_t id = 1; id < 1000; ++id)
        MirvenHubPlugin::popCallbackFunction(id);

    std::vector<std::string> refused;
    // Refused are an empty text, a JSON array, and an object that already has a requestId, since
    // that field is the one the plug-in uses to match the answer. The raise comes from the call
    // itself, before any answer.
    for (const char* param : {"", "[1]", R"({"requestId": 5})"}) {
        EXPECT_EQ(Raised([&] {
                      MirvenHubPlugin::WebApi("game/ranking", "POST", std::string(param),
                                              [&](const std::string& msg) { refused.push_back(msg); });
                  }),
                  "raised")
            << param;
    }
    std::vector<std::string> answers;
    MirvenHubPlugin::WebApi("game/ranking", "POST", std::string(R"({"a": 1})"),
                            [&](const std::string& msg) { answers.push_back(msg); });
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    // The whole object is compared, so a request id left in the answer would fail here.
    EXPECT_EQ(Json::parse(answers[0]), (Json{{"result", {{"rank", 3}}}, {"statusCode", 1000}}));
    EXPECT_TRUE(refused.empty());
    // Only the answered call was ever kept, and its answer took it out.
    int kept = 0;
    // Taking a callback out returns it, or an empty one for an unknown id, so the sum counts the
    // calls still kept.
    for (int64_t id = 1; id < 1000; ++id)
        kept += MirvenHubPlugin::popCallbackFunction(id) ? 1 : 0;
    EXPECT_EQ(kept, 0);
}

TEST_F(HubScripts, TheManagersOwnMessagesCallThePluginsKeptCallbacks) {
    MirvenAPICallbackMgr::Instance()->PushListener(std::make_shared<RecordingListener>());
    std::vector<bool> dialog;
    // The callback stays in place after an answer, so this one registration serves all four
    // messages below.
    MirvenHubPlugin::ShowYesNoDialog("t", "m", [&](bool yes) { dialog.push_back(yes); });
    // Only the exact text "yes" counts as agreement; "YES" and the empty text are both taken as
    // no.
    for (const char* text : {"yes", "no", "YES", ""})
        Deliver(kHubCallbackObject, "onShowYesNoDialog", text);
    EXPECT_EQ(dialog, (std::vector<bool>{true, false, false, false}));

    std::vector<int64_t> statuses;
    std::vector<std::pair<int64_t, MirvenHubPlugin::Text>> uploads;
    // Registers two callbacks in one call: the first gets the status changes and the second the
    // upload's outcome.
    MirvenHubPlugin::UploadProfileImageFromPicker([&](int64_t status) { statuses.push_back(status); },
                                                  [&](int64_t code, const MirvenHubPlugin::Text& image) {
                                                      uploads.push_back({code, image});
                                                  });
    Deliver(kHubCallbackObject, "onStatusChanged", R"({"status": 30})");
    // A status sent as text is dropped, so only the number 30 of the message before reaches the
    // callback.
    Deliver(kHubCallbackObject, "onStatusChanged", R"({"status": "30"})");
    // A null image still counts as an answer: the callback runs with the code and no text. It also
    // stays registered, since the second upload reaches it too.
    Deliver(kHubCallbackObject, "onUpload", R"({"errorCode": 1000, "profile_image": null})");
    Deliver(kHubCallbackObject, "onUpload", R"({"errorCode": 1000, "profile_image": "https://p/1.png"})");
    EXPECT_EQ(statuses, (std::vector<int64_t>{30}));
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].second, std::nullopt);
    EXPECT_EQ(uploads[1].second, "https://p/1.png");
}

TEST_F(HubScripts, StoreIdentifiersJoinWithTheSeparatorAndTheReceiverNeedsTwoCharacters) {
    using IOS = MirvenHubPluginIOS;
    // The separator is a word, not a character, and stands only between the ids: three ids give
    // two separators, and a single id is passed on unchanged.
    EXPECT_EQ(IOS::JoinProductIdentifiers({"a", "b", "c"}), "aproductSpliteStringbproductSpliteStringc");
    EXPECT_EQ(IOS::JoinProductIdentifiers({"a"}), "a");
    // No ids give no value at all rather than an empty text.
    EXPECT_EQ(IOS::JoinProductIdentifiers({}), std::nullopt);
    const std::string one = "A";
    const std::string shop = "Shop";
    // A name of one character and a null are both ignored, so the default receiver remains; "Shop"
    // is long enough and replaces it.
    MirvenHubIABHelper::setIABCallbackMethod(&one);
    MirvenHubIABHelper::setIABCallbackMethod(nullptr);
    EXPECT_EQ(MirvenHubIABHelper::IABCallbackMethod, "IABManager");
    MirvenHubIABHelper::setIABCallbackMethod(&shop);
    // The name reaches the bridge with a request, so one is made before the bridge's handler is
    // read.
    MirvenHubIABHelper::iOS::requestProductData({"7"}, false);
    EXPECT_EQ(MirvenHubBridge::instance().iapHandler(), "Shop");
    // The name is static, so the default is put back for the tests that follow.
    MirvenHubIABHelper::IABCallbackMethod = "IABManager";
}

TEST_F(HubScripts, AKakaoLinkObjectGoesOutWithItsSizesAndALocalPushByItsSecondsOrItsDate) {
    // The session's state is shared by the process. It is cleared first so that exactly one link
    // is counted, and again at the end.
    Orvex::KakaoLinkSession::Reset();
    KakaoLinkObject link;
    link.ImageUrl(std::string("https://example.com/car.png"));
    link.ImageWidth(40);
    link.LabelText(std::string("Race"));
    MirvenHubPlugin::SendKakaoLink(&link);
    const std::vector<Orvex::KakaoLinkSender::Link> links = Orvex::KakaoLinkSender::SentLinks();
    ASSERT_EQ(links.size(), 1u);
    ASSERT_TRUE(links[0].image);
    // The width set to 40 goes out as 80, and the height, which was never set, goes out as 81. The
    // label passes unchanged, and a button text that was not set stays absent instead of becoming
    // empty.
    EXPECT_EQ(links[0].image->width, 80);
    EXPECT_EQ(links[0].image->height, 81);
    EXPECT_EQ(links[0].label, "Race");
    EXPECT_EQ(links[0].buttonText, std::nullopt);

    auto listener = std::make_shared<RecordingListener>();
    MirvenAPICallbackMgr::Instance()->PushListener(listener);
    SignInThroughThePlugin(*listener);
    IOSPushOption later;
    later.Content(std::string("energy"));
    later.AfterTimeSecond(60);
    IOSPushOption dated;
    dated.Content(std::string("race day"));
    // Setting a date leaves the seconds at -1, which sets this option apart from the first one,
    // which has 60 seconds and no date.
    dated.setPushTime(2031, 5, 6, 7, 8);
    EXPECT_EQ(dated.AfterTimeSecond(), -1);
    // The returned number is the handle that CancelLocalPush takes, so it has to be kept for as
    // long as the push may be cancelled.
    const double first = MirvenHubPlugin::SetIOSLocalPush(&later);
    const double second = MirvenHubPlugin::SetIOSLocalPush(&dated);
    // A null option raises before anything is scheduled, so the count below stays at two.
    EXPECT_EQ(Raised([] { MirvenHubPlugin::SetIOSLocalPush(nullptr); }), "raised");
    // This is a reference to the live schedule, so the sizes after each cancel are read without
    // fetching it again.
    const auto& scheduled = m_App.GetLocalNotificationSchedule().GetScheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    MirvenHubPlugin::CancelLocalPush(first);
    ASSERT_EQ(scheduled.size(), 1u);
    // Cancelling the first handle leaves the dated push, so each handle stands for its own entry.
    EXPECT_EQ(scheduled[0].alertBody, "race day");
    MirvenHubPlugin::CancelLocalPush(second);
    EXPECT_TRUE(scheduled.empty());
    Orvex::KakaoLinkSession::Reset();
}

TEST_F(HubScripts, ChatMessagesReachTheRoomsDelegatesWithThePublicRoomAsNoName) {
    MirvenChattingHelper* chat = MirvenChattingHelper::Instance();
    // Getting the instance is enough to make the bridge address its chat messages to the helper.
    EXPECT_EQ(MirvenHubBridge::instance().chattingHandler(), "MirvenChattingHelper");
    std::vector<std::string> heard;
    // The delegates receive the public room as an absent name; the word "(public)" makes that
    // visible in the recorded lines.
    const auto name = [](const MirvenChattingHelper::RoomName& room) { return room.value_or("(public)"); };
    std::vector<ChattingMessage> lines;
    // Enters the same room twice to show that the second set of delegates replaces the first: only
    // "enter1" is heard, never "enter0". The round is captured by value because the delegates run
    // after the loop has ended.
    for (int round = 0; round < 2; ++round)
        chat->EnterRoom(
            std::nullopt, [&, round](const auto& room) { heard.push_back("enter" + std::to_string(round) + name(room)); },
            [&](const auto& room, int32_t code, const std::string& message) {
                heard.push_back("failed " + name(room) + " " + std::to_string(code) + "[" + message + "]");
            },
            [&](const auto&, const std::vector<ChattingMessage>& list) { lines = list; }, nullptr, nullptr);
    // An empty text is not the same as an absent name. This entry must neither be heard nor
    // replace the delegates of the public room.
    chat->EnterRoom(std::string(""), [&](const auto&) { heard.push_back("empty key"); }, nullptr, nullptr, nullptr,
                    nullptr);
    // The messages name the public room by its key, and the helper turns that key back into an
    // absent name before it calls a delegate.
    const std::string publicRoom = Json({{"room_name", MirvenChattingHelper::PUBLIC_ROOM_KEY}}).dump();
    Deliver(MirvenChattingHelper::CALLBACK_METHOD, "onEnterRoom", publicRoom);
    // The body has no message text, so the delegate gets an empty one, which shows as "[]".
    Deliver(MirvenChattingHelper::CALLBACK_METHOD, "onFailedToEnterRoom",
            Json{{"room_name", MirvenChattingHelper::PUBLIC_ROOM_KEY}, {"statusCode", 909}}.dump());
    Deliver(MirvenChattingHelper::CALLBACK_METHOD, "onIncomingMessage",
            Json{{"room_name", MirvenChattingHelper::PUBLIC_ROOM_KEY},
                 {"message_list",
                  {{{"msg", "one"}, {"msg_time", 1}, {"nickname", "A"}, {"user_id", "1"}},
                   {{"msg", "two"}, {"msg_time", 2}, {"nickname", "B"}, {"user_id", "2"}},
                   {{"msg", "three"}, {"msg_time", 3}, {"nickname", "C"}, {"user_id", "3"}}}}}
                .dump());
    // A record whose time is not a whole number fails the message: nobody hears it.
    Deliver(MirvenChattingHelper::CALLBACK_METHOD, "onIncomingMessage",
            Json{{"room_name", MirvenChattingHelper::PUBLIC_ROOM_KEY},
                 {"message_list", {{{"msg", "bad"}, {"msg_time", "4"}, {"nickname", "D"}, {"user_id", "4"}}}}}
                .dump());
    EXPECT_EQ(heard, (std::vector<std::string>{"enter1(public)", "failed (public) 909[]"}));
    // Still the three lines of the good message: the bad record that followed did not replace them
    // with a shorter list.
    ASSERT_EQ(lines.size(), 3u);
    // The text of a line ends with a carriage return and a line feed, which are part of what is
    // compared.
    EXPECT_EQ(lines[2].ToString(), "userId:3 nickName:C message:three timestamp:3\r\n");

    // Leaving keeps the failed-to-enter delegate and the leave delegate hears the leave.
    chat->LeaveRoom(std::nullopt, [&](const auto& room) { heard.push_back("left " + name(room)); });
    Deliver(MirvenChattingHelper::CALLBACK_METHOD, "onEnterRoom", publicRoom);
    Deliver(MirvenChattingHelper::CALLBACK_METHOD, "onLeaveRoom", publicRoom);
    Deliver(MirvenChattingHelper::CALLBACK_METHOD, "onFailedToEnterRoom",
            Json{{"room_name", MirvenChattingHelper::PUBLIC_ROOM_KEY}, {"statusCode", 910}}.dump());
    EXPECT_EQ(heard, (std::vector<std::string>{"enter1(public)", "failed (public) 909[]", "left (public)",
                                              "failed (public) 910[]"}));
}

TEST_F(HubScripts, FacebookAnswersCallTheWaitingCallbackOnceAndAppRequestsListTheInvited) {
    MirvenFBHelper* facebook = MirvenFBHelper::Instance();
    std::vector<std::string> calls;
    facebook->UpdateFriendsFromFacebook(
        [&](bool ok, int64_t code) { calls.push_back(std::string(ok ? "ok " : "no ") + std::to_string(code)); });
    // The same answer comes twice. The first uses up the callback, so the second finds none
    // waiting and adds nothing.
    for (int answer = 0; answer < 2; ++answer)
        Deliver(MirvenFBHelper::FacebookCallbackMethod, "onUpdateFriendsFromFacebook",
                R"({"statusCode": 5502, "result": false})");
    EXPECT_EQ(calls, std::vector<std::string>{"no 5502"});

    // Signed out, an invitation signs in first; a sign-in without a user hands its text over.
    Orvex::FacebookSession::Reset();
    // Scripts a sign-in that ends without a user, so the invitation cannot go out and its callback
    // gets an empty object.
    Orvex::FacebookSession::ScriptLogin({Orvex::FacebookSession::State::ClosedLoginFailed}, "");
    std::vector<std::string> unsent;
    facebook->InviteFriends(std::string("come"), [&](const std::string& msg) { unsent.push_back(msg); });
    // The sign-in's outcome comes back as a queued message, so the callback has not run until this
    // delivery.
    Orvex::GetScriptMessageQueue().DeliverAll();
    ASSERT_EQ(unsent.size(), 1u);
    EXPECT_EQ(Json::parse(unsent[0]), Json::object());

    // A sign-in still under way holds the invitation and refuses the next.
    Orvex::FacebookSession::ScriptLogin({}, "");
    std::vector<std::string> requests;
    facebook->InviteFriends(std::string("come"), [&](const std::string& msg) { requests.push_back(msg); });
    // Refused within the call: its callback gets the error with no delivery in between, and the
    // first invitation remains the one waiting.
    facebook->InviteFriends(std::string("again"), [&](const std::string& msg) { requests.push_back(msg); });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Json::parse(requests[0]), (Json{{"error_message", "request in progress"}}));
    // The bridge's answer lists the invited under separate keys, "to[0]" and "to[1]". The helper
    // gathers them into one array, ["11","22"], and hands it to the callback of the first
    // invitation.
    Deliver(MirvenFBHelper::FacebookCallbackMethod, "onAppRequest",
            R"({"request": "r1", "to[0]": "11", "to[1]": "22"})");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(Json::parse(requests[1]), (Json{{"request", "r1"}, {"to", {"11", "22"}}}));

    // The answer ended the request in progress, so a new invitation is accepted again.
    facebook->InviteFriends(std::string("once more"), [&](const std::string& msg) { requests.push_back(msg); });
    Deliver(MirvenFBHelper::FacebookCallbackMethod, "onAppRequest", "{}");
    ASSERT_EQ(requests.size(), 3u);
    const Json malformed = Json::parse(requests[2]);
    // An answer without the expected fields still calls the callback, with a single error_message.
    // The text itself is left open; only the shape is fixed.
    EXPECT_EQ(malformed.size(), 1u);
    EXPECT_TRUE(malformed.contains("error_message"));
    // The scripted sign-in is shared by the process, so it is cleared for the tests that follow.
    Orvex::FacebookSession::Reset();
}

} // namespace
} // namespace Game
