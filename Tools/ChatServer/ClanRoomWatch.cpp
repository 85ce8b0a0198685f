// Another clan member's device for local runs: registers a new account on the chat server, joins
// the clan's room and prints every line the room carries, until interrupted. A session checks
// with it that a line the game sent in its clan chat reached a second client.
//
//   ClanRoomWatch <chat port> <certificate file> <room address>
//
// Prints "ClanRoomWatch: joined <room>" once in the room, then "ClanRoomWatch: received <body>" a line.
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/XMPP/XmppRoom.h"
#include "Platform/XMPP/XmppStream.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace Orvex;

class ClanRoomWatch final : public XmppStreamDelegate, public XmppRoomDelegate {
public:
    ClanRoomWatch(std::shared_ptr<XmppStream> stream, std::string room)
        : m_Stream(std::move(stream)), m_RoomJid(std::move(room)) {
        // A fresh account each run: the name is the process's, the password its own.
        m_Password = m_Stream->GenerateUUID();
        m_Stream->SetMyJid(XmppJid{"watch" + std::to_string(::getpid()), m_Stream->GetSettings().peerName, "watch"});
        m_Stream->AddDelegate(this);
    }
    ~ClanRoomWatch() override {
        if (m_Room)
            m_Room->Deactivate();
        m_Stream->RemoveDelegate(this);
    }

    // Whether the stream has told of its close.
    bool IsClosed() const { return m_Closed; }

    void xmppStreamDidConnect(XmppStream& stream) override {
        std::string error;
        if (!stream.RegisterWithPassword(m_Password, error))
            Fail("cannot register: " + error);
    }
    void xmppStreamDidRegister(XmppStream& stream) override {
        std::string error;
        if (!stream.AuthenticateWithPassword(m_Password, error))
            Fail("cannot sign in: " + error);
    }
    void xmppStreamDidNotRegister(XmppStream&, const XmlElement&) override { Fail("the registration was refused"); }
    void xmppStreamDidNotAuthenticate(XmppStream&, const XmlElement&) override { Fail("the sign-in was refused"); }
    void xmppStreamDidAuthenticate(XmppStream&) override {
        m_Room = std::make_shared<XmppRoom>(XmppJid::Parse(m_RoomJid));
        m_Room->SetDelegate(this);
        m_Room->Activate(m_Stream);
        m_Room->JoinRoomUsingNickname(m_Stream->GetMyJid().user);
    }
    void xmppStreamDidDisconnect(XmppStream&, const std::string& reason) override {
        if (!reason.empty())
            Fail("the chat server was lost: " + reason);
        m_Closed = true;
    }
    void xmppRoomDidJoin(XmppRoom&) override {
        std::printf("ClanRoomWatch: joined %s\n", m_RoomJid.c_str());
        std::fflush(stdout);
    }
    void xmppRoomDidReceiveMessage(XmppRoom&, const XmlElement& message, const std::string&) override {
        if (const XmlElement* body = message.Child("body")) {
            std::printf("ClanRoomWatch: received %s\n", body->GetText().c_str());
            std::fflush(stdout);
        }
    }

private:
    static void Fail(const std::string& reason) {
        std::fprintf(stderr, "ClanRoomWatch: %s\n", reason.c_str());
        std::exit(1);
    }

    std::shared_ptr<XmppStream> m_Stream;
    std::shared_ptr<XmppRoom> m_Room;
    std::string m_RoomJid;
    std::string m_Password;
    bool m_Closed = false;
};

bool ReadFile(const char* path, std::string& text) {
    std::ifstream file(path);
    std::stringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return file.good() || file.eof();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <chat port> <certificate file> <room address>\n", argv[0]);
        return 2;
    }
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    Orvex::XmppStream::Settings settings;
    settings.hostName = "localhost";
    settings.peerName = "localhost";
    settings.hostPort = static_cast<uint16_t>(std::atoi(argv[1]));
    if (settings.hostPort == 0 || !ReadFile(argv[2], settings.extraAnchorsPEM) || settings.extraAnchorsPEM.empty()) {
        std::fprintf(stderr, "ClanRoomWatch: no chat port, or no certificate in %s\n", argv[2]);
        return 2;
    }
    Orvex::RunLoop loop;
    Orvex::DispatchQueue::SetMainRunLoop(&loop);
    bool stopped = false;
    const int stopSignals = signalfd(-1, &stops, SFD_CLOEXEC);
    loop.AddEventSource(stopSignals, [&] {
        signalfd_siginfo info;
        stopped = read(stopSignals, &info, sizeof info) == sizeof info || stopped;
    });
    {
        const std::shared_ptr<Orvex::XmppStream> stream = Orvex::XmppStream::Create(settings);
        ClanRoomWatch watch(stream, argv[3]);
        std::string error;
        int code = 0;
        if (!stream->Connect(20, error, code)) {
            std::fprintf(stderr, "ClanRoomWatch: cannot connect: %s\n", error.c_str());
            return 1;
        }
        while (!stopped)
            loop.RunOneTurn(-1);
        // The close runs on the stream's threads: the process ends once it is told, not while they
        // still work over the socket and OpenSSL that ending takes down.
        stream->Disconnect();
        while (!watch.IsClosed())
            loop.RunOneTurn(-1);
    }
    loop.RemoveEventSource(stopSignals);
    close(stopSignals);
    Orvex::DispatchQueue::SetMainRunLoop(nullptr);
    return 0;
}
