// Platform/XMPP/Tests/XmppStreamTests.cpp
// The stream against a Prosody of its own on loopback: TLS is required and verified, SCRAM signs
// in, registration makes an account, and a stream that had signed in comes back after a loss; and
// against a server that falls silent once it has the credentials.
#include "Platform/XMPP/XmlElement.h"
#include "Platform/XMPP/XmppReconnect.h"
#include "Platform/XMPP/XmppStream.h"
#include "Platform/XMPP/XmppStreamDelegate.h"
#include "Tools/ChatServer/ChatTestLoop.h"
#include "Tools/ChatServer/ProsodyServer.h"
#include "Tools/ChatServer/SilentChatServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// Keeps the stream's callbacks as names in the order they came, so that a test can wait for one or
// count repeats. A reason is stored for each disconnect alone, which makes the last reason that of
// the latest loss.
class Recorder : public XmppStreamDelegate {
public:
    void xmppStreamSocketDidConnect(XmppStream&) override { events.push_back("socket-connect"); }
    void xmppStreamDidConnect(XmppStream&) override { events.push_back("connect"); }
    void xmppStreamDidSecure(XmppStream&) override { events.push_back("secure"); }
    void xmppStreamDidAuthenticate(XmppStream&) override { events.push_back("authenticate"); }
    void xmppStreamDidNotAuthenticate(XmppStream&, const XmlElement&) override { events.push_back("not-authenticate"); }
    void xmppStreamDidRegister(XmppStream&) override { events.push_back("register"); }
    void xmppStreamDidNotRegister(XmppStream&, const XmlElement&) override { events.push_back("not-register"); }
    void xmppStreamDidDisconnect(XmppStream&, const std::string& reason) override {
        events.push_back("disconnect");
        reasons.push_back(reason);
    }
    bool Saw(const std::string& event) const { return std::count(events.begin(), events.end(), event) > 0; }
    int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

    std::vector<std::string> events;
    std::vector<std::string> reasons;
};

// Timers the test moves by hand.
class SteppedScheduler {
public:
    // The due time is set on the stepped clock, so real time spent waiting for the server never
    // fires a timer.
    XmppStream::Scheduler Get() {
        return [this](double seconds, std::function<void()> block) { m_Timers.push_back({m_Now + seconds, std::move(block)}); };
    }
    // Due blocks are first moved out of the list and only then run, because a block may schedule
    // another timer, and growing the vector would invalidate the iterator. A timer added by such a
    // block waits for the next Advance, even when its delay is zero.
    void Advance(double seconds) {
        m_Now += seconds;
        std::vector<std::function<void()>> due;
        // The small tolerance absorbs rounding: steps such as 19.9 and 0.1 may add up to a hair
        // less than the time a timer is due.
        for (auto t = m_Timers.begin(); t != m_Timers.end();)
            if (t->due <= m_Now + 1e-9) {
                due.push_back(std::move(t->block));
                t = m_Timers.erase(t);
            } else {
                ++t;
            }
        for (auto& block : due)
            block();
    }

private:
    struct Timer {
        double due;
        std::function<void()> block;
    };
    double m_Now = 0;
    std::vector<Timer> m_Timers;
};

// Gives each test an event loop, a server that runs only once StartServer is called, a recorder
// and a hand-moved clock. Tests start an operation, run the loop until the recorder or the server
// shows the result, and advance the clock only when a time-out or a retry is wanted.
class XmppStreamTest : public testing::Test {
protected:
    // A stream can outlive the test in the main queue's blocks and the socket's thread, and tell its
    // delegates of the server going away: the recorder leaves every stream before it goes.
    ~XmppStreamTest() override {
        for (const std::weak_ptr<XmppStream>& made : m_Streams)
            if (std::shared_ptr<XmppStream> stream = made.lock())
                stream->RemoveDelegate(&m_Recorder);
    }

    void StartServer(const ProsodyServer::Options& options) {
        std::string error;
        ASSERT_TRUE(m_Server.Start(options, error)) << error;
    }

    // Port and certificate are read from the running server, so StartServer has to come first.
    std::shared_ptr<XmppStream> MakeStream(const std::string& user) {
        return MakeStreamTo(user, m_Server.GetPort(), m_Server.GetCertificatePEM());
    }
    std::shared_ptr<XmppStream> MakeStreamTo(const std::string& user, uint16_t port, const std::string& anchors) {
        XmppStream::Settings settings;
        settings.hostName = "localhost";
        settings.hostPort = port;
        // The test server's certificate is handed over as a trust anchor, which lets verification
        // succeed without the system's own anchors knowing it.
        settings.extraAnchorsPEM = anchors;
        settings.scheduler = m_Timers.Get();
        std::shared_ptr<XmppStream> stream = XmppStream::Create(settings);
        stream->SetMyJid(XmppJid{user, "localhost", "test"});
        stream->AddDelegate(&m_Recorder);
        m_Streams.push_back(stream);
        return stream;
    }

    // Waits for either outcome, so a refused connection ends the wait at once instead of running
    // out the loop's patience. A caller that needs the connection must still check which of the
    // two came.
    void ConnectAndWait(XmppStream& stream) {
        std::string error;
        int code = 0;
        ASSERT_TRUE(stream.Connect(20, error, code)) << error;
        ASSERT_TRUE(m_Loop.RunUntil([&] { return m_Recorder.Saw("connect") || m_Recorder.Saw("disconnect"); }));
    }

    ChatTestLoop m_Loop;
    ProsodyServer m_Server;
    Recorder m_Recorder;
    SteppedScheduler m_Timers;
    // Weak, so that the fixture does not keep a stream alive after the test has let it go; the
    // destructor skips those already gone.
    std::vector<std::weak_ptr<XmppStream>> m_Streams;
};

// Both passwords are tried on one stream: a refused sign-in must leave it open and secured for the
// next attempt.
TEST_F(XmppStreamTest, SignsInOverVerifiedTlsAndRefusesAWrongPassword) {
    StartServer({});
    ASSERT_TRUE(m_Server.Register("alice", "secret"));
    std::shared_ptr<XmppStream> stream = MakeStream("alice");
    ConnectAndWait(*stream);
    ASSERT_TRUE(m_Recorder.Saw("secure"));
    EXPECT_TRUE(stream->IsSecure());
    std::string error;
    // True means only that the sign-in has begun; the server's refusal arrives later through the
    // delegate.
    ASSERT_TRUE(stream->AuthenticateWithPassword("wrong", error)) << error;
    ASSERT_TRUE(m_Loop.RunUntil([&] { return m_Recorder.Saw("not-authenticate"); }));
    ASSERT_TRUE(stream->AuthenticateWithPassword("secret", error)) << error;
    ASSERT_TRUE(m_Loop.RunUntil([&] { return m_Recorder.Saw("authenticate"); }));
    EXPECT_TRUE(stream->IsAuthenticated());
    EXPECT_EQ(stream->GetBoundJid().Full(), "alice@localhost/test");

    // A tracked IQ gets its answer; one to nobody that never answers ends on its time-out.
    XmlElement::Ptr ping = XmlElement::Make("iq");
    ping->SetAttribute("type", "get").SetAttribute("to", "localhost");
    ping->AddChild("query", "http://jabber.org/protocol/disco#info");
    XmlElement::Ptr answer;
    // The clock is not moved while this waits, so the 60 seconds cannot pass and only a real
    // answer can set the variable.
    stream->SendIq(ping, 60, [&](XmlElement::Ptr a) { answer = a; });
    ASSERT_TRUE(m_Loop.RunUntil([&] { return answer != nullptr; }));
    EXPECT_EQ(answer->Attribute("type"), "result");

    stream->Disconnect();
    ASSERT_TRUE(m_Loop.RunUntil([&] { return m_Recorder.Saw("disconnect"); }));
    // A disconnect the client asked for carries an empty reason.
    EXPECT_EQ(m_Recorder.reasons.back(), "");
}

TEST_F(XmppStreamTest, RegistersAnAccountOnlyWhereTheServerAllowsIt) {
    for (bool allowed : {true, false}) {
        ProsodyServer server;
        ProsodyServer::Options options;
        options.allowRegistration = allowed;
        std::string error;
        ASSERT_TRUE(server.Start(options, error)) << error;
        // Both passes share the fixture's recorder, so it is emptied first; otherwise the first
        // pass's "connect" and "register" would satisfy the second pass's waits.
        m_Recorder = Recorder();
        XmppStream::Settings settings;
        settings.hostName = "localhost";
        settings.hostPort = server.GetPort();
        settings.extraAnchorsPEM = server.GetCertificatePEM();
        settings.scheduler = m_Timers.Get();
        std::shared_ptr<XmppStream> stream = XmppStream::Create(settings);
        stream->SetMyJid(XmppJid{"newcomer", "localhost", "test"});
        stream->AddDelegate(&m_Recorder);
        ConnectAndWait(*stream);
        ASSERT_TRUE(stream->RegisterWithPassword("pw", error)) << error;
        // Waits for either answer, so that the pass where registration is forbidden ends on the
        // refusal rather than on a time-out.
        ASSERT_TRUE(m_Loop.RunUntil([&] { return m_Recorder.Saw("register") || m_Recorder.Saw("not-register"); }));
        EXPECT_EQ(m_Recorder.Saw("register"), allowed);
        if (allowed) {
            // The new account is used on the same stream, without connecting again.
            ASSERT_TRUE(stream->AuthenticateWithPassword("pw", error)) << error;
            ASSERT_TRUE(m_Loop.RunUntil([&] { return m_Recorder.Saw("authenticate"); }));
        }
        // This stream is not in m_Streams, so the fixture's destructor would not detach the
        // recorder from it. With the recorder gone, the wait below asks the stream itself whether
        // it has disconnected.
        stream->RemoveDelegate(&m_Recorder);
        stream->Disconnect();
        ASSERT_TRUE(m_Loop.RunUntil([&] { return stream->IsDisconnected(); }));
    }
}

TEST_F(XmppStreamTest, LeavesAServerWithoutTlsOrWithACertificateForAnotherName) {
    struct Case {
        const char* name;
        ProsodyServer::Options options;
        const char* reason;
    };
    ProsodyServer::Options noTls;
    noTls.offerTls = false;
    ProsodyServer::Options otherName;
    otherName.certificateName = "chat.example";
    // The third field is a piece of text to be found in the disconnect's reason, not the whole
    // reason.
    const Case cases[] = {{"no TLS", noTls, "does not offer TLS"}, {"other name", otherName, "certificate"}};
    for (const Case& c : cases) {
        ProsodyServer server;
        std::string error;
        ASSERT_TRUE(server.Start(c.options, error)) << error;
        Recorder recorder;
        XmppStream::Settings settings;
        settings.hostName = "localhost";
        settings.hostPort = server.GetPort();
        // The anchor is given in both cases, so for the other name the certificate is trusted and
        // only its name, "chat.example" instead of "localhost", can be the cause of the refusal.
        settings.extraAnchorsPEM = server.GetCertificatePEM();
        settings.scheduler = m_Timers.Get();
        std::shared_ptr<XmppStream> stream = XmppStream::Create(settings);
        stream->SetMyJid(XmppJid{"alice", "localhost", "test"});
        stream->AddDelegate(&recorder);
        int code = 0;
        // Connecting starts well in both cases; the refusal comes later, as a disconnect.
        ASSERT_TRUE(stream->Connect(20, error, code)) << error;
        ASSERT_TRUE(m_Loop.RunUntil([&] { return recorder.Saw("disconnect"); })) << c.name;
        EXPECT_FALSE(recorder.Saw("connect")) << c.name;
        EXPECT_NE(recorder.reasons.front().find(c.reason), std::string::npos) << c.name << ": " << recorder.reasons.front();
        EXPECT_FALSE(stream->AuthenticateWithPassword("secret", error)) << c.name;
        // The recorder is local to this pass and must be detached before it goes out of scope, as
        // the stream may still have something to tell.
        stream->RemoveDelegate(&recorder);
    }
}

// A peer on loopback that speaks XMPP in the clear: it opens its stream and offers PLAIN but not
// STARTTLS, then keeps whatever the client sends until the client closes.
class ClearTextChatServer {
public:
    // The port is left at zero in the address, so the system picks a free one and getsockname
    // reads it back. If any of the steps fails, m_Port stays 0, which the test checks. The thread
    // starts last, when the listener and the members it uses are ready.
    ClearTextChatServer() : m_Listener(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && listen(m_Listener, 1) == 0 &&
            getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    // Shutting the listener down wakes an accept that no client ever answered. It does not end a
    // connection already accepted: then the join waits until the client closes. The descriptor is
    // closed only after the thread has finished with it.
    ~ClearTextChatServer() {
        shutdown(m_Listener, SHUT_RDWR);
        m_Thread.join();
        close(m_Listener);
    }
    uint16_t GetPort() const { return m_Port; }
    // What the client sent after its stream's opening.
    std::string Received() {
        // Serve appends on its own thread while the test reads, so the text is copied out under
        // the lock.
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Received;
    }

private:
    // Serves a single connection and returns when it ends.
    void Serve() {
        const int connection = accept(m_Listener, nullptr, nullptr);
        if (connection < 0)
            return;
        std::string opening;
        char chunk[1024];
        ssize_t count = 0;
        // The XML declaration also ends in ">", so the stream tag must have been seen as well. A
        // piece that stops inside the tag keeps the loop reading. While nothing has arrived the
        // first test is true, so back() is never called on an empty string.
        while (opening.find("<stream:stream") == std::string::npos || opening.back() != '>') {
            if ((count = recv(connection, chunk, sizeof chunk, 0)) <= 0)
                break;
            opening.append(chunk, count);
        }
        const std::string answer = "<?xml version='1.0'?><stream:stream from='localhost' id='clear' version='1.0' "
                                   "xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'>"
                                   "<stream:features><mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>"
                                   "<mechanism>PLAIN</mechanism></mechanisms></stream:features>";
        // MSG_NOSIGNAL turns a client already gone into a failed send; otherwise the signal could
        // end the whole test process.
        send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        while ((count = recv(connection, chunk, sizeof chunk, 0)) > 0) {
            // Locked only after data has arrived, so Received never has to wait for the client to
            // send.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Received.append(chunk, count);
        }
        close(connection);
    }

    int m_Listener;
    uint16_t m_Port = 0;
    std::mutex m_Mutex;
    std::string m_Received;
    std::thread m_Thread;
};

// A server that offers no STARTTLS is left before anything is negotiated in the clear: signing in
// or registering there is refused, and no password leaves.
TEST_F(XmppStreamTest, RefusesToSignInOnAStreamNotYetSecured) {
    // Declared before the stream, so it is destroyed after the test's own hold on the stream, and
    // its destructor waits for the client to close.
    ClearTextChatServer server;
    ASSERT_NE(server.GetPort(), 0);
    XmppStream::Settings settings;
    settings.hostName = "127.0.0.1";
    settings.hostPort = server.GetPort();
    settings.scheduler = m_Timers.Get();
    std::shared_ptr<XmppStream> stream = XmppStream::Create(settings);
    stream->SetMyJid(XmppJid{"alice", "localhost", "test"});
    stream->AddDelegate(&m_Recorder);
    m_Streams.push_back(stream);
    std::string error;
    int code = 0;
    ASSERT_TRUE(stream->Connect(20, error, code)) << error;
    // The stream leaves, goes on in the clear, or asks for TLS the server never offered.
    ASSERT_TRUE(m_Loop.RunUntil([&] {
        const std::string received = server.Received();
        return m_Recorder.Saw("disconnect") || m_Recorder.Saw("connect") || received.find("starttls") != std::string::npos ||
               received.find("<auth") != std::string::npos;
    }));
    // The wait also ends on the wrong outcomes, and this line tells them apart and prints what the
    // client had sent.
    ASSERT_TRUE(m_Recorder.Saw("disconnect")) << server.Received();
    EXPECT_FALSE(m_Recorder.Saw("connect"));
    EXPECT_EQ(m_Recorder.reasons.front(), "the server does not offer TLS");
    EXPECT_FALSE(stream->IsSecure());
    EXPECT_FALSE(stream->AuthenticateWithPassword("secret", error));
    EXPECT_EQ(error, "the stream is not secured and open");
    // Emptied so that the next comparison cannot pass on the text left by the sign-in.
    error.clear();
    EXPECT_FALSE(stream->RegisterWithPassword("secret", error));
    EXPECT_EQ(error, "the stream is not secured and open");
    // The wait may have ended before the last bytes were read, so the server's record is checked
    // again after both refused calls.
    EXPECT_EQ(server.Received().find("starttls"), std::string::npos) << server.Received();
    EXPECT_EQ(server.Received().find("<auth"), std::string::npos) << server.Received();
}

// A server that never handles its termination signal (here, stopped) is killed: stopping returns.
TEST(ProsodyServerTest, StoppingKillsAServerThatMissesItsTermination) {
    ProsodyServer server;
    std::string error;
    ASSERT_TRUE(server.Start(ProsodyServer::Options{}, error)) << error;
    const pid_t pid = server.GetPid();
    // A stopped process does not act on a termination signal until it is continued, while a kill
    // takes effect even then.
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    int status = 0;
    // Sending the signal does not mean that it has taken effect. WUNTRACED makes waitpid report a
    // child that has stopped, without reaping it, so Stop still has a process to end.
    ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status));
    server.Stop();
    EXPECT_EQ(server.GetPid(), -1);
    // Signal 0 only asks whether the process exists. An ended child that had not been reaped would
    // still be found, so this also shows that Stop collected it.
    EXPECT_NE(kill(pid, 0), 0);
}

TEST_F(XmppStreamTest, ComesBackAfterALossOnTheSteppedClock) {
    StartServer({});
    ASSERT_TRUE(m_Server.Register("alice", "secret"));
    std::shared_ptr<XmppStream> stream = MakeStream("alice");
    XmppReconnect reconnect;
    // Activated before the connection is made, so that the module is there for the sign-in and the
    // loss that follow.
    reconnect.Activate(stream);
    ConnectAndWait(*stream);
    std::string error;
    ASSERT_TRUE(stream->AuthenticateWithPassword("secret", error));
    ASSERT_TRUE(m_Loop.RunUntil([&] { return m_Recorder.Saw("authenticate"); }));

    // The stream keeps the port it was given at its creation, so the server has to come back on
    // the same one for the retry to succeed.
    ASSERT_TRUE(m_Server.Restart(error)) << error;
    ASSERT_TRUE(m_Loop.RunUntil([&] { return m_Recorder.Saw("disconnect"); }));
    // Lets pending work run while the clock stands still: a reconnect made at once, without its
    // delay, would show up as a second connect.
    m_Loop.Turn(5);
    EXPECT_EQ(m_Recorder.Count("connect"), 1);
    // The retry is due 2 seconds after the loss. At 1.9 nothing may happen yet, and the further
    // 0.1 below brings it on.
    m_Timers.Advance(1.9);
    m_Loop.Turn(5);
    EXPECT_EQ(m_Recorder.Count("connect"), 1);
    m_Timers.Advance(0.1);
    ASSERT_TRUE(m_Loop.RunUntil([&] { return m_Recorder.Count("connect") == 2; }));
    // Still a single loss, so the first retry succeeded without a failed attempt in between.
    EXPECT_EQ(m_Recorder.Count("disconnect"), 1);
    reconnect.Deactivate();
}

// The sign-in has the connect's time of its own: once that passes without an answer the stream is
// dropped, and the reconnect module tries again 2 s later, then every 20 s.
TEST_F(XmppStreamTest, ASignInThatGetsNoAnswerTimesOutAndIsTriedAgain) {
    SilentChatServer silent;
    ASSERT_TRUE(silent.IsRunning());
    std::shared_ptr<XmppStream> stream = MakeStreamTo("alice", silent.GetPort(), silent.GetCertificatePEM());
    XmppReconnect reconnect;
    reconnect.Activate(stream);
    ConnectAndWait(*stream);
    ASSERT_TRUE(m_Recorder.Saw("connect"));
    std::string error;
    // Signs in, waits until the server holds the credentials, and then moves the clock to just
    // before and just onto the 20-second limit. The count is cumulative: the second call expects
    // two authentications and two disconnects in all.
    const auto signInUnanswered = [&](int count) {
        ASSERT_TRUE(stream->AuthenticateWithPassword("secret", error)) << error;
        ASSERT_TRUE(m_Loop.RunUntil([&] { return silent.GetAuthentications() == count; }));
        m_Timers.Advance(19.9);
        m_Loop.Turn(5);
        EXPECT_EQ(m_Recorder.Count("disconnect"), count - 1);
        m_Timers.Advance(0.1);
        ASSERT_TRUE(m_Loop.RunUntil([&] { return m_Recorder.Count("disconnect") == count; }));
        EXPECT_EQ(m_Recorder.reasons.back(), "the sign-in timed out");
    };
    // The connect's own time-out passes while the sign-in waits.
    m_Timers.Advance(10.0);
    // With the connect at 0, this sign-in starts at 10 and is due to time out at 30. The step to
    // 29.9 passes 20, where the connect's own limit lay, and must cause no disconnect; the loss
    // comes at 30.
    signInUnanswered(1);
    // Moves from 30 to 32, when the first retry is due. The second sign-in then starts at 32 and
    // times out at 52.
    m_Timers.Advance(2.0);
    ASSERT_TRUE(m_Loop.RunUntil([&] { return m_Recorder.Count("connect") == 2; }));
    signInUnanswered(2);
    // From 52 to 71.9 no attempt may be made, so the second loss does not bring another try after
    // 2 seconds. The next one comes at 72.
    m_Timers.Advance(19.9);
    m_Loop.Turn(5);
    // Counted at the server, so an attempt that never got as far as opening its stream would be
    // noticed too.
    EXPECT_EQ(silent.GetConnections(), 2);
    m_Timers.Advance(0.1);
    ASSERT_TRUE(m_Loop.RunUntil([&] { return m_Recorder.Count("connect") == 3; }));
    reconnect.Deactivate();
}

} // namespace
} // namespace Orvex
