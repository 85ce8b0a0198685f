// MirvenHub/xmpp/Tests/ChattingManagerTests.cpp
// The chat's sign-in against Prosody: registration of a missing account, refused registration,
// verified TLS, the hub sign-in's door, logout, and rooms coming back after a lost link; and
// against a server that falls silent once it has the credentials.
#include "MirvenHub/xmpp/Tests/ChatFixture.h"
#include "Tools/ChatServer/SilentChatServer.h"

namespace Mirven {
namespace {

class ChattingSignInTest : public ChatFixture {};

TEST_F(ChattingSignInTest, RegistersAMissingAccountThenCompletesOnceAndASecondSignInAtOnce) {
    ChattingManager& chat = ChattingManager::sharedInstance();
    Completion first;
    chat.loginWithHandler(Record(first));
    ASSERT_TRUE(Until([&] { return first.calls > 0; }));
    // The login has completed once by now; the extra turns would let a second completion show up
    // in the count.
    Settle();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.error, nullptr);
    EXPECT_TRUE(chat.isXmppConnected());
    // The user part is "i", the client id and the hub user id, the same form SignInOther() builds
    // for the other device.
    EXPECT_EQ(chat.xmppStream()->GetBoundJid().Full(), "i" + std::string(kClientId) + m_UserId + "@localhost/MirvenHubChat");

    Completion second;
    chat.loginWithHandler(Record(second));
    // Checked without waiting: a sign-in while connected must complete inside the call. It does so
    // with an error, and the existing connection has to survive it.
    ASSERT_EQ(second.calls, 1);
    EXPECT_EQ(second.error->code(), 100);
    EXPECT_EQ(second.error->domain(), "already logged in");
    EXPECT_TRUE(chat.isXmppConnected());

    Completion logout;
    chat.logoutWithHandler(Record(logout));
    // The second logout finds nothing signed in and must still call its handler. Both calls share
    // one Completion, hence the count of 2, again without a wait.
    chat.logoutWithHandler(Record(logout));
    EXPECT_EQ(logout.calls, 2);
    EXPECT_FALSE(chat.isXmppConnected());
    EXPECT_EQ(chat.xmppStream(), nullptr);
}

class ChattingRegistrationRefusedTest : public ChatFixture {
protected:
    void SetUp() override {
        Orvex::ProsodyServer::Options options;
        // The account does not exist on the fresh server, so with registration off the sign-in has
        // no way to succeed.
        options.allowRegistration = false;
        StartChat(options);
    }
};

TEST_F(ChattingRegistrationRefusedTest, CompletesOnceWithTheRegistrationFailure) {
    Completion login;
    ChattingManager::sharedInstance().loginWithHandler(Record(login));
    ASSERT_TRUE(Until([&] { return login.calls > 0; }));
    // Guards against the failed registration and the closing stream each completing the same
    // login.
    Settle();
    EXPECT_EQ(login.calls, 1);
    ASSERT_NE(login.error, nullptr);
    EXPECT_EQ(login.error->code(), -100);
    EXPECT_EQ(login.error->domain(), "regist xmpp failed");
    EXPECT_FALSE(ChattingManager::sharedInstance().isXmppConnected());
}

// Parameter 0 is a server that offers no TLS; parameter 1 offers it with a certificate for
// chat.example, while the hub names the chat server localhost.
class ChattingUnsafeServerTest : public ChatFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Orvex::ProsodyServer::Options options;
        options.allowRegistration = true;
        if (GetParam() == 0)
            options.offerTls = false;
        else
            options.certificateName = "chat.example";
        StartChat(options);
    }
};

TEST_P(ChattingUnsafeServerTest, FailsTheSignInBeforeAnyPasswordIsSent) {
    Completion login;
    ChattingManager::sharedInstance().loginWithHandler(Record(login));
    ASSERT_TRUE(Until([&] { return login.calls > 0; }));
    Settle();
    EXPECT_EQ(login.calls, 1);
    ASSERT_NE(login.error, nullptr);
    // Both cases must end in the same code, which is also the one the silent server's timeout
    // gives.
    EXPECT_EQ(login.error->code(), 7);
    EXPECT_FALSE(ChattingManager::sharedInstance().isXmppConnected());
}

INSTANTIATE_TEST_SUITE_P(WithoutTlsOrForAnotherName, ChattingUnsafeServerTest, testing::Values(0, 1));

class ChattingDoorTest : public ChatFixture {};

TEST_F(ChattingDoorTest, TheHubSignInWithChattingSignsTheChatInAndLeavingSignsItOut) {
    ChattingManager& chat = ChattingManager::sharedInstance();
    m_Auth->setEnabledChatting(true);
    // The fixture's SetUp has already signed in to the hub with chatting not yet enabled, so a
    // second sign-in is needed for the setting to take effect.
    LoginOutcome outcome;
    SignIn(outcome);
    // The test never calls loginWithHandler(): the connection can only come from the hub sign-in.
    ASSERT_TRUE(Until([&] { return chat.isXmppConnected(); }));
    m_Auth->handleUnRegister(true);
    // Not waited for, so the chat has to be signed out by the time handleUnRegister() returns.
    EXPECT_FALSE(chat.isXmppConnected());
    EXPECT_EQ(chat.xmppStream(), nullptr);
}

class ChattingReconnectTest : public ChatFixture {};

TEST_F(ChattingReconnectTest, RoomsHearOfTheLossOnceAndComeBackAfterTwoSeconds) {
    ChattingManager& chat = ChattingManager::sharedInstance();
    Completion login;
    chat.loginWithHandler(Record(login));
    ASSERT_TRUE(Until([&] { return login.calls > 0; }));
    struct RoomEvents {
        int entered = 0, disconnected = 0, reconnected = 0;
    };
    RoomEvents lobby, garage;
    // An entry with an error adds 100, so it can never pass for the single clean entry that the
    // checks for 1 expect.
    for (auto [name, events] : {std::pair<const char*, RoomEvents*>{"lobby", &lobby}, {"garage", &garage}})
        chat.enterRoomWithRoomName(
            std::string(name), [events](MirvenError::Ptr error) { events->entered += error ? 100 : 1; }, nullptr,
            [events] { ++events->disconnected; }, [events] { ++events->reconnected; });
    ASSERT_TRUE(Until([&] { return lobby.entered == 1 && garage.entered == 1; }));

    std::string error;
    // Restarting the server breaks the link under both rooms without the chat having asked for it.
    ASSERT_TRUE(m_Chat.Restart(error)) << error;
    ASSERT_TRUE(Until([&] { return lobby.disconnected == 1 && garage.disconnected == 1; }));
    Settle();
    EXPECT_EQ(lobby.disconnected, 1);
    // Still down after the extra turns, because the retry waits on m_Clock, which has not moved
    // since the loss.
    EXPECT_FALSE(chat.isXmppConnected());

    m_Clock.Advance(2.0);
    ASSERT_TRUE(Until([&] { return lobby.reconnected == 1 && garage.reconnected == 1; }));
    // The reconnect notice and the finished join are waited for separately, since hearing of one
    // does not prove the other.
    ASSERT_TRUE(Until([&] { return chat.roomFor("abcdlobby")->room()->IsJoined() && chat.roomFor("abcdgarage")->room()->IsJoined(); }));
    Settle();
    // Coming back is not a new entry: RoomManager::notifyEnterRoomFinishCallback() passes over the
    // first finished join after a loss. The login handler is not called again either.
    EXPECT_EQ(lobby.entered, 1);
    EXPECT_EQ(garage.entered, 1);
    EXPECT_EQ(lobby.disconnected, 1);
    EXPECT_EQ(login.calls, 1);
    EXPECT_TRUE(chat.isXmppConnected());
}

// The hub names a chat server that takes the credentials and never answers.
class ChattingSilentServerTest : public ChatFixture {
protected:
    // The base SetUp runs against Prosody; then the hubs' chat address is switched before the
    // test's first chat login. The certificate overwrites the same chat.pem, so the installed
    // settings still point to the right file.
    void SetUp() override {
        ChatFixture::SetUp();
        ASSERT_TRUE(m_Silent.IsRunning());
        m_Hub.SetChatDomain("localhost", m_Silent.GetPort());
        m_Second.SetChatDomain("localhost", m_Silent.GetPort());
        Orvex::WriteTestFile(m_Folder.Path("chat.pem"), m_Silent.GetCertificatePEM());
    }

    Orvex::SilentChatServer m_Silent;
};

TEST_F(ChattingSilentServerTest, TheSignInFailsAfterTwentySecondsAndTheChatTriesAgainTwoSecondsLater) {
    ChattingManager& chat = ChattingManager::sharedInstance();
    Completion login;
    chat.loginWithHandler(Record(login));
    // Waits until the server has the credentials, so that the clock moves only once the chat is
    // waiting for an answer.
    ASSERT_TRUE(Until([&] { return m_Silent.GetAuthentications() == 1; }));
    // Just short of the limit: at 19.9 of 20 seconds the login must still be open. The next step
    // of 0.1 reaches the limit.
    m_Clock.Advance(19.9);
    Settle();
    EXPECT_EQ(login.calls, 0);
    m_Clock.Advance(0.1);
    ASSERT_TRUE(Until([&] { return login.calls > 0; }));
    ASSERT_NE(login.error, nullptr);
    EXPECT_EQ(login.error->code(), 7);
    EXPECT_EQ(login.error->domain(), "the sign-in timed out");
    EXPECT_FALSE(chat.isXmppConnected());
    // The retry is timed from the failure, at 22 seconds on the clock, and shows as a second
    // authentication at the server.
    m_Clock.Advance(2.0);
    ASSERT_TRUE(Until([&] { return m_Silent.GetAuthentications() == 2; }));
    // The retry is the chat's own, so the caller's handler, already called with the timeout, stays
    // at one call.
    EXPECT_EQ(login.calls, 1);
}

} // namespace
} // namespace Mirven
