// Platform/XMPP/XmppStream.h
#pragma once
#include "Platform/XMPP/XmlElement.h"
#include "Platform/XMPP/XmppJid.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

class XmppStreamDelegate;

// A client stream to an XMPP server over the class library's socket: STARTTLS is required before
// anything else (a server that does not offer it is left), then SASL (SCRAM-SHA-1, PLAIN only
// as a fallback inside TLS), resource binding, in-band registration on request, stanzas in and
// out, and IQs tracked by id with a time-out. The socket, TLS and parsing run on the stream's own
// serial queue; delegates and tracked IQ answers are told on the main queue. Public calls are made
// on the main queue.
class XmppStream : public std::enable_shared_from_this<XmppStream> {
public:
    using Scheduler = std::function<void(double seconds, std::function<void()> block)>;
    using IqHandler = std::function<void(XmlElement::Ptr answer)>; // null on time-out or loss

    static constexpr size_t kDefaultStanzaCapBytes = 256 * 1024;

    struct Settings {
        std::string hostName;
        uint16_t hostPort = 5222;
        // The name the server's certificate must carry; the address's domain when empty.
        std::string peerName;
        // PEM certificates trusted beside the system's roots.
        std::string extraAnchorsPEM;
        size_t stanzaCapBytes = kDefaultStanzaCapBytes;
        // Time-outs and delayed work; the main queue's timers unless a test steps its own.
        Scheduler scheduler;
    };

    static std::shared_ptr<XmppStream> Create(Settings settings);
    ~XmppStream();
    XmppStream(const XmppStream&) = delete;
    XmppStream& operator=(const XmppStream&) = delete;

    void AddDelegate(XmppStreamDelegate* delegate);
    void RemoveDelegate(XmppStreamDelegate* delegate);

    const Settings& GetSettings() const { return m_Settings; }
    void SetMyJid(const XmppJid& jid) { m_MyJid = jid; }
    const XmppJid& GetMyJid() const { return m_MyJid; }
    // The address the server bound, once authenticated.
    XmppJid GetBoundJid() const;

    // Why connecting could not start.
    enum ConnectError : int { kInvalidState = 1, kInvalidProperty = 2 };
    // False, with the reason and its code, when connecting cannot start (no domain, already
    // connecting); later failures end in `xmppStreamDidDisconnect`. Connecting, and then each
    // authentication with the binding after it, ends in a disconnection when not done within
    // the time-out.
    bool Connect(double timeoutSeconds, std::string& error, int& code);
    // Sends the stream's end and closes; delegates hear of it with an empty reason.
    void Disconnect();
    bool IsDisconnected() const { return m_State.load() == State::Disconnected; }
    bool IsSecure() const { return m_Secure.load(); }
    bool IsAuthenticated() const { return m_State.load() == State::Authenticated; }

    // Both need a secured, open stream; false with the reason otherwise.
    bool AuthenticateWithPassword(const std::string& password, std::string& error);
    bool RegisterWithPassword(const std::string& password, std::string& error);

    void SendElement(XmlElement::Ptr element);
    // Gives the IQ a fresh id when it has none, sends it, and hands its answer to the handler on
    // the main queue, or null once the time-out passes.
    void SendIq(XmlElement::Ptr iq, double timeoutSeconds, IqHandler handler);
    std::string GenerateUUID();
    const Scheduler& GetScheduler() const { return m_Settings.scheduler; }

    struct Connection;

private:
    enum class State { Disconnected, Connecting, Opening, Securing, Negotiating, Connected, Authenticating, Binding, Authenticated };

    explicit XmppStream(Settings settings);

    // After the time, drops this connection if it still waits in one of the states and no other
    // sign-in has started meanwhile.
    void DropIfStillIn(double seconds, std::vector<State> waiting, const char* reason);
    // Signing in and registering start only here.
    bool IsSecuredAndOpen() const;

    // Everything below runs on the stream's queue.
    void BeginConnect(uint64_t generation);
    void OnSocketConnected(uint64_t generation);
    void Receive(uint64_t generation);
    void OnReceived(uint64_t generation, size_t count);
    void OnBytes(const char* data, size_t length);
    void OpenStream();
    void OnStanza(XmlElement::Ptr stanza);
    void OnFeatures(const XmlElement& features);
    void OnSasl(const XmlElement& stanza);
    void OnBound(const XmlElement& iq);
    void OnIq(XmlElement::Ptr iq);
    void Write(const std::string& text);
    void Flush();
    void SendNext();
    // By value: a caller may pass the TLS channel's own error, which the drop frees.
    void Drop(std::string reason);
    void Lost(const std::string& reason);
    void CloseAfterSending(const std::string& reason);

    void Notify(std::function<void(XmppStreamDelegate&)> call);
    void Deliver(IqHandler handler, XmlElement::Ptr answer);

    Settings m_Settings;
    XmppJid m_MyJid;
    std::shared_ptr<Connection> m_Connection;
    std::atomic<State> m_State{State::Disconnected};
    std::atomic<bool> m_Secure{false};
    std::atomic<uint64_t> m_Generation{0};
    std::atomic<uint64_t> m_NextId{0};
    // Each authentication gets the time connecting had: a server may take the credentials and
    // never answer.
    double m_TimeoutSeconds = 0.0;
    std::atomic<uint64_t> m_SignIns{0};
    std::string m_IdPrefix;

    mutable std::mutex m_Mutex;
    std::vector<XmppStreamDelegate*> m_Delegates;
    std::vector<std::pair<std::string, IqHandler>> m_Tracked;
    XmppJid m_BoundJid;
};

} // namespace Orvex
