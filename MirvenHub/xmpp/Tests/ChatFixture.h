// MirvenHub/xmpp/Tests/ChatFixture.h
#pragma once
// The game chat against a Prosody of its own and the project's hub service on loopback: the hub
// client signed in (so it has a user id), the hub answering the chat server's address, the chat's
// timers on a clock the test steps, and a second chat client on the platform layer that plays
// another device.
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "MirvenHub/xmpp/ChattingManager.h"
#include "Platform/XMPP/XmppRoom.h"
#include "Platform/XMPP/XmppStream.h"
#include "Tools/ChatServer/ProsodyServer.h"

#include <algorithm>
#include <map>

namespace Mirven {

// Timers due on a clock the test moves.
class ChatClock {
public:
    // The returned function points back at this clock, so it must not be called after the clock is
    // gone; TearDown takes it out of ChattingManager for that reason.
    ChattingManager::Scheduler Scheduler() {
        return [this](double seconds, std::function<void()> block) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Timers.push_back({m_Now + seconds, std::move(block)});
        };
    }
    // Due blocks are collected under the lock and run after it, because a block may schedule
    // another timer, which takes the same mutex. Such a timer counts from the time already
    // advanced to, and waits for a later Advance() even if its delay is zero.
    void Advance(double seconds) {
        std::vector<std::function<void()>> due;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Now += seconds;
            // The small tolerance absorbs rounding when steps are summed, as in 19.9 and then 0.1
            // for a timer due at 20. Blocks run in the order they were scheduled, not by due time.
            for (auto t = m_Timers.begin(); t != m_Timers.end();)
                if (t->due <= m_Now + 1e-9) {
                    due.push_back(std::move(t->block));
                    t = m_Timers.erase(t);
                } else {
                    ++t;
                }
        }
        for (auto& block : due)
            block();
    }

private:
    struct Timer {
        // An absolute time on this clock, not a delay: 2 seconds asked for at 20 is stored as 22.
        double due;
        std::function<void()> block;
    };
    std::mutex m_Mutex;
    double m_Now = 0;
    std::vector<Timer> m_Timers;
};

// Another device in the rooms: its own stream and room objects, what its rooms received.
class OtherDevice : public Orvex::XmppStreamDelegate, public Orvex::XmppRoomDelegate {
public:
    void xmppStreamDidConnect(Orvex::XmppStream& stream) override {
        std::string error;
        if (!stream.AuthenticateWithPassword(m_Password, error))
            m_SignInFailure = "the stream refused to authenticate: " + error;
    }
    void xmppStreamDidAuthenticate(Orvex::XmppStream&) override { m_SignedIn = true; }
    void xmppStreamDidNotAuthenticate(Orvex::XmppStream&, const Orvex::XmlElement&) override {
        m_SignInFailure = "the server refused the password";
    }
    // Only a close before the sign-in is a failure; a later one, such as a server restart, is
    // ignored.
    void xmppStreamDidDisconnect(Orvex::XmppStream&, const std::string& reason) override {
        if (!m_SignedIn)
            m_SignInFailure = "the stream closed before the sign-in: " + reason;
    }
    void xmppRoomDidJoin(Orvex::XmppRoom&) override { ++m_Joins; }
    // Kept by kind of fetch, so a later answer of the same kind replaces the earlier one.
    void xmppRoomDidFetch(Orvex::XmppRoom&, Orvex::XmppRoomFetch fetch, Orvex::XmlElement::Ptr answer) override {
        m_Fetched[fetch] = std::move(answer);
    }
    void xmppRoomDidReceiveMessage(Orvex::XmppRoom&, const Orvex::XmlElement& message, const std::string&) override {
        m_Received.push_back(message.Child("body")->GetText());
    }

    // Waits until the stream is signed in or has failed to, and says which.
    testing::AssertionResult SignIn(Orvex::ProsodyServer& server, const std::string& user,
                                    const std::function<bool(std::function<bool()>)>& until) {
        // Stored before connecting, because xmppStreamDidConnect() reads it to authenticate.
        m_Password = "pw-" + user;
        if (!server.Register(user, m_Password))
            return testing::AssertionFailure() << "the server did not register " << user;
        Orvex::XmppStream::Settings settings;
        settings.hostName = "localhost";
        settings.hostPort = server.GetPort();
        // The test server's own certificate is added as an anchor, so that this stream can verify
        // it.
        settings.extraAnchorsPEM = server.GetCertificatePEM();
        m_Stream = Orvex::XmppStream::Create(settings);
        m_Stream->SetMyJid(Orvex::XmppJid{user, "localhost", "MirvenHubChat"});
        m_Stream->AddDelegate(this);
        std::string error;
        int code = 0;
        if (!m_Stream->Connect(20, error, code))
            return testing::AssertionFailure() << "the stream did not connect (" << code << "): " << error;
        // The wait can also give up. Its result is not used: m_SignedIn decides, and an empty
        // m_SignInFailure then means that nothing was heard in time.
        until([this] { return m_SignedIn || !m_SignInFailure.empty(); });
        if (!m_SignedIn)
            return testing::AssertionFailure() << user << " did not sign in: "
                                               << (m_SignInFailure.empty() ? "the wait gave up" : m_SignInFailure);
        return testing::AssertionSuccess();
    }
    // Returns once the join is requested, not when it is done; a test waits for m_Joins to rise.
    // The reference stays valid until Close(), since m_Rooms holds the room.
    Orvex::XmppRoom& Join(const std::string& roomJid, const std::string& nickname) {
        auto room = std::make_shared<Orvex::XmppRoom>(Orvex::XmppJid::Parse(roomJid));
        room->SetDelegate(this);
        room->Activate(m_Stream);
        room->JoinRoomUsingNickname(nickname);
        m_Rooms.push_back(room);
        return *room;
    }
    // Called by TearDown and again by the destructor. The second call finds no rooms and only
    // repeats the stream's part.
    void Close() {
        for (auto& room : m_Rooms)
            room->Deactivate();
        m_Rooms.clear();
        if (m_Stream) {
            // Removed before disconnecting, so that the close is not reported to this object,
            // which may be in its destructor.
            m_Stream->RemoveDelegate(this);
            m_Stream->Disconnect();
        }
    }
    ~OtherDevice() override { Close(); }

    std::shared_ptr<Orvex::XmppStream> m_Stream;
    std::vector<std::shared_ptr<Orvex::XmppRoom>> m_Rooms;
    std::vector<std::string> m_Received;
    std::string m_Password;
    std::string m_SignInFailure;
    std::map<Orvex::XmppRoomFetch, Orvex::XmlElement::Ptr> m_Fetched;
    int m_Joins = 0;
    bool m_SignedIn = false;
};

class ChatFixture : public HubClientFixture {
protected:
    static constexpr const char* kClientId = "abcd1234";

    // What a handler made by Record() saw: the number of calls, so that a test can tell once from
    // twice, and the last error, null on success.
    struct Completion {
        int calls = 0;
        MirvenError::Ptr error;
    };

    void SetUp() override { StartChat({.allowRegistration = true}); }

    // Brings up the chat server first, since its port and certificate go into the hubs and
    // settings, then signs the hub client in. Derived fixtures call it with their own options in
    // place of the default SetUp().
    void StartChat(Orvex::ProsodyServer::Options options) {
        HubClientFixture::SetUp();
        // The first four characters of kClientId. Tests enter a room as "lobby" and look it up as
        // "abcdlobby".
        options.servicePrefix = "abcd";
        std::string error;
        ASSERT_TRUE(m_Chat.Start(options, error)) << error;
        m_Hub.SetClient(kClientId, "secret");
        // Both hubs get the same client and chat address, so the answer does not depend on which
        // one the client asks.
        m_Second.SetClient(kClientId, "secret");
        m_Hub.SetChatDomain("localhost", m_Chat.GetPort());
        m_Second.SetChatDomain("localhost", m_Chat.GetPort());
        Orvex::WriteTestFile(m_Folder.Path("chat.pem"), m_Chat.GetCertificatePEM());
        MirvenSettings::Settings().Install({{MirvenSettings::kApiBaseUrl, m_Hub.GetURL("")},
                                            {MirvenSettings::kSecondApiBaseUrl, m_Second.GetURL("")},
                                            {MirvenSettings::kTrustAnchorFile, m_Folder.Path("hub.pem")},
                                            {MirvenSettings::kChatPasswordConstant, "q"},
                                            {MirvenSettings::kChatTrustAnchorFile, m_Folder.Path("chat.pem")}});
        // Installed before any sign-in, so that the chat's delays are counted on m_Clock and pass
        // only when a test advances it.
        ChattingManager::setScheduler(m_Clock.Scheduler());
        Create(kClientId);
        LoginOutcome outcome;
        SignIn(outcome);
        ASSERT_EQ(outcome.error, nullptr);
        ASSERT_TRUE(m_Auth->userId());
        m_UserId = *m_Auth->userId();
    }

    // The chat manager is a shared instance that outlives each test, so its delegate, session and
    // scheduler are all released here, before the base fixture goes down.
    void TearDown() override {
        m_Other.Close();
        ChattingManager::sharedInstance().setTimelineDelegate(nullptr);
        ChattingManager::sharedInstance().logoutWithHandler(nullptr);
        // Lets work queued by the logout finish while the clock and servers still exist.
        m_Loop.RunUntilIdle();
        ChattingManager::setScheduler(nullptr);
        HubClientFixture::TearDown();
    }

    // The handler keeps a reference, so the Completion must live until the last call that could
    // reach it.
    ChattingManager::Handler Record(Completion& completion) {
        return [&completion](MirvenError::Ptr error) {
            ++completion.calls;
            completion.error = std::move(error);
        };
    }
    bool Until(const std::function<bool()>& done) { return TurnUntil(done); }
    // Used after an expected event, to give an unwanted second one the chance to arrive before a
    // test checks the counts.
    void Settle(int turns = 20) {
        for (int turn = 0; turn < turns; ++turn)
            m_Loop.RunOneTurn(10);
    }
    // A failed assertion returns from this helper only; the calling test goes on unless it checks
    // for the failure.
    void SignInChat() {
        Completion login;
        ChattingManager::sharedInstance().loginWithHandler(Record(login));
        ASSERT_TRUE(Until([&] { return login.calls > 0; }));
        // The streamed text is evaluated only when the assertion fails, so a null error is not
        // dereferenced.
        ASSERT_EQ(login.error, nullptr) << login.error->domain();
    }
    // Another device signed in as another hub user of the same game.
    void SignInOther(const std::string& userId) {
        // The account name has the form the chat itself signs in with: user id 42 gives
        // "iabcd123442".
        ASSERT_TRUE(m_Other.SignIn(m_Chat, std::string("i") + kClientId + userId, [this](std::function<bool()> done) {
            return Until(done);
        }));
    }
    // Builds the shape RoomManager::handleIncomingMessage() reads, with the line in base64. There
    // is no timestamp, so the receiver puts in its own time.
    static Json Body(const std::string& line, Json metadata) {
        return Json{{"metadata", std::move(metadata)}, {"userdata", {{"message", MirvenString::base64String(line)}}}};
    }

    Orvex::ProsodyServer m_Chat;
    ChatClock m_Clock;
    OtherDevice m_Other;
    std::string m_UserId;
};

} // namespace Mirven
