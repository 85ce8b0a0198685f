// Assets/hub/Tests/MirvenHubBridgeChattingTests.cpp
// The bridge's chat rows against a Prosody of their own: the hub sign-in signs the chat in, and
// every room event reaches the chat receiver under the name the scripts used.
#include "Assets/hub/MirvenHubEntryPoints.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/Tests/HubBridgeScene.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/xmpp/ChattingManager.h"
#include "MirvenHub/xmpp/Tests/ChatFixture.h"

namespace Game {
namespace {

constexpr const char* kClientId = "abcd1234";
constexpr const char* kPublicRoom = "public_room_key_for_mirevn_cahtting_room";

class MirvenHubBridgeChatting : public HubBridgeScene {
protected:
    void SetUp() override {
        HubBridgeScene::SetUp();
        std::string error;
        ASSERT_TRUE(m_Chat.Start({.servicePrefix = "abcd", .allowRegistration = true}, error)) << error;
        for (Orvex::HubServer* hub : {&m_Hub, &m_Second}) {
            hub->SetClient(kClientId, "secret");
            hub->SetChatDomain("localhost", m_Chat.GetPort());
        }
        Orvex::WriteTestFile(m_Folder.Path("chat.pem"), m_Chat.GetCertificatePEM());
        UseSettings({{Mirven::MirvenSettings::kChatPasswordConstant, "q"},
                     {Mirven::MirvenSettings::kChatTrustAnchorFile, m_Folder.Path("chat.pem")}});
        Mirven::ChattingManager::setScheduler(m_Clock.Scheduler());
        _mv_registerChattingCallback(kChattingReceiver);
    }
    void TearDown() override {
        m_Other.Close();
        Mirven::ChattingManager::sharedInstance().logoutWithHandler(nullptr);
        m_Loop.RunUntilIdle();
        Mirven::ChattingManager::setScheduler(nullptr);
        HubBridgeScene::TearDown();
    }
    // The hub client made and signed in with chatting on, and the chat signed in through it.
    void SignInWithChat() {
        _mv_setEnabled("timelinechat", 1);
        _mv_initialize(kClientId, "secret", "APPLE", kHubCallbackObject, "1.0.0", 1);
        ASSERT_TRUE(FramesUntil("onInitialize"));
        SignIn();
        ASSERT_TRUE(FramesUntil([] { return Mirven::ChattingManager::sharedInstance().isXmppConnected(); }));
    }
    Json Room(const std::string& method) const { return Parsed(method)["room_name"]; }

    Orvex::ProsodyServer m_Chat;
    Mirven::ChatClock m_Clock;
    Mirven::OtherDevice m_Other;
};

TEST_F(MirvenHubBridgeChatting, SignedOutEntriesFailWith910LeavesAreAnsweredAndTheIntervalDoesNothing) {
    Initialize();
    _mv_enterRoom("lobby");
    ASSERT_TRUE(FramesUntil("onFailedToEnterRoom"));
    EXPECT_EQ(Parsed("onFailedToEnterRoom"), (Json{{"room_name", "lobby"}, {"statusCode", 910}}));
    EXPECT_EQ(ReceiverOf("onFailedToEnterRoom"), kChattingReceiver);

    _mv_setIncomingMessageInterval("lobby", 5);
    _mv_leaveRoom("never entered");
    _mv_leaveRoom(nullptr);
    ASSERT_TRUE(FramesUntil([this] { return Count("onLeaveRoom") == 2; }));
    EXPECT_EQ(Methods(), (std::vector<std::string>{"onInitialize", "onFailedToEnterRoom", "onLeaveRoom", "onLeaveRoom"}));
    EXPECT_EQ(Room("onLeaveRoom"), kPublicRoom);
}

TEST_F(MirvenHubBridgeChatting, ARoomsEntryLinesAndNoticesReachTheChatReceiverUnderItsName) {
    SignInWithChat();
    ASSERT_TRUE(m_Other.SignIn(m_Chat, std::string("i") + kClientId + "555",
                               [this](std::function<bool()> done) { return FramesUntil(done); }));
    // No public room exists: the empty name's failure names the public room.
    _mv_enterRoom("");
    ASSERT_TRUE(FramesUntil("onFailedToEnterRoom"));
    EXPECT_EQ(Parsed("onFailedToEnterRoom"), (Json{{"room_name", kPublicRoom}, {"statusCode", 909}}));

    _mv_enterRoom("lobby");
    ASSERT_TRUE(FramesUntil("onEnterRoom"));
    EXPECT_EQ(Parsed("onEnterRoom"), (Json{{"room_name", "lobby"}}));
    Orvex::XmppRoom& other = m_Other.Join("abcdlobby@abcd.localhost", "555");
    ASSERT_TRUE(FramesUntil([this] { return m_Other.m_Joins == 1; }));

    _mv_sendChatMessage("lobby", "hi");
    ASSERT_TRUE(FramesUntil([this] { return !m_Other.m_Received.empty(); }));
    EXPECT_EQ(Json::parse(m_Other.m_Received.back())["userdata"], (Json{{"message", "aGk="}}));
    ASSERT_TRUE(FramesUntil("onIncomingMessage"));
    const Json own = Parsed("onIncomingMessage");
    EXPECT_EQ(own["room_name"], "lobby");
    ASSERT_EQ(own["message_list"].size(), 1u);
    EXPECT_EQ(own["message_list"][0]["msg"], "hi");

    // Left with a registration, the room keeps listening and announces the next line once.
    _mv_registerNewMessageHandler("lobby");
    Frames(5);
    m_Clock.Advance(2.0);
    _mv_leaveRoom("lobby");
    ASSERT_TRUE(FramesUntil("onLeaveRoom"));
    EXPECT_EQ(Parsed("onLeaveRoom"), (Json{{"room_name", "lobby"}}));
    for (const char* text : {"one", "two"}) {
        const Json body = {{"metadata", {{"nickname", "Bo"}}},
                           {"userdata", {{"message", Mirven::MirvenString::base64String(text)}}}};
        other.SendMessageWithBody(body.dump());
    }
    ASSERT_TRUE(FramesUntil("onNewMessage"));
    Frames(20);
    EXPECT_EQ(Count("onNewMessage"), 1u);
    EXPECT_EQ(Parsed("onNewMessage"), (Json{{"room_name", "lobby"}}));
    EXPECT_EQ(Count("onIncomingMessage"), 1u);

    // Entering again hands over both, oldest first, with the sender known by its address.
    _mv_enterRoom("lobby");
    ASSERT_TRUE(FramesUntil([this] { return Count("onIncomingMessage") == 2; }));
    const Json lines = Parsed("onIncomingMessage")["message_list"];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["msg"], "one");
    EXPECT_EQ(lines[1]["msg"], "two");
    EXPECT_EQ(lines[0]["user_id"], "555");
    EXPECT_EQ(lines[0]["nickname"], "Bo");
    _mv_unregisterNewMessageHandler("lobby");
}

} // namespace
} // namespace Game
