// Platform/XMPP/XmppStream.cpp
#include "Platform/XMPP/XmppStream.h"

#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/ManagedRuntime/ManagedSocket.h"
#include "Platform/XMPP/ScramSha1.h"
#include "Platform/XMPP/TlsChannel.h"
#include "Platform/XMPP/XmlStreamParser.h"
#include "Platform/XMPP/XmppStreamDelegate.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>
#include <random>

namespace Orvex {

namespace {

// Carries an XMPP stream from TCP connect through STARTTLS, SASL sign-in and resource binding to
// open traffic, and tears it down again. Connection work runs on one serial socket queue, while
// delegates are told on the main queue. Received bytes pass through TLS once it is set up, then
// the parser, then OnStanza, which picks the next step by namespace, name and state. m_State says
// how far the stream has come; m_Generation marks one attempt, so a late callback or timer finds
// another number and does nothing. Drop is the one way back to Disconnected.
constexpr const char* kStreamsNs = "http://etherx.jabber.org/streams";
constexpr const char* kTlsNs = "urn:ietf:params:xml:ns:xmpp-tls";
constexpr const char* kSaslNs = "urn:ietf:params:xml:ns:xmpp-sasl";
constexpr const char* kBindNs = "urn:ietf:params:xml:ns:xmpp-bind";
constexpr const char* kSessionNs = "urn:ietf:params:xml:ns:xmpp-session";
constexpr const char* kRegisterNs = "jabber:iq:register";

// One queue for every stream's socket work; it never goes, so a stream released by its own last
// block does not wait for itself.
DispatchQueue& SocketQueue() {
    static DispatchQueue* queue = new DispatchQueue("xmpp.socket", DispatchQueue::Attribute::Serial);
    return *queue;
}

// Gives the first IPv4 address found as dotted text, or an empty string when the look-up fails.
// getaddrinfo blocks until it has an answer, so this belongs on the socket queue, not the main
// one.
std::string ResolveIPv4(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof(text));
    freeaddrinfo(found);
    return text;
}

// SASL over XMPP writes an empty payload as "=", because an element with no text would mean that
// no payload was sent at all.
XmlElement::Ptr SaslElement(const char* name, const std::string& payload) {
    XmlElement::Ptr element = XmlElement::Make(name, kSaslNs);
    element->SetText(payload.empty() ? "=" : ScramSha1::Base64Encode(payload));
    return element;
}

} // namespace

// What one connection attempt holds; a new attempt starts a new one.
struct XmppStream::Connection {
    uint64_t generation = 0;
    std::shared_ptr<ManagedSocket> socket;
    std::unique_ptr<TlsChannel> tls;
    std::unique_ptr<XmlStreamParser> parser;
    std::vector<XmlElement::Ptr> arrived;
    uint8_t buffer[16384];
    // Bytes as they go on the wire, already encrypted under TLS. While sending is true the socket
    // reads from the front entry, so it is removed only on completion.
    std::deque<std::string> outgoing;
    bool sending = false;
    bool closing = false;
    std::string closeReason;
    std::vector<std::string> mechanisms;
    // Set only while a SCRAM sign-in runs and null for PLAIN, which tells OnSasl whether a success
    // must carry the server's signature.
    std::unique_ptr<ScramSha1> scram;
    bool needsSession = false;
    // A request the stream itself sent, for binding, session or registration. Its handler runs
    // directly on the socket queue, unlike those in m_Tracked, and a dropped connection takes it
    // along uncalled.
    struct Internal {
        std::string id;
        std::function<void(const XmlElement&)> handler;
    };
    std::vector<Internal> internal;
};

// A stream must be owned by a shared_ptr from the start, because its queued work uses
// shared_from_this and weak_from_this, which need such an owner.
std::shared_ptr<XmppStream> XmppStream::Create(Settings settings) {
    return std::shared_ptr<XmppStream>(new XmppStream(std::move(settings)));
}

XmppStream::XmppStream(Settings settings) : m_Settings(std::move(settings)) {
    if (!m_Settings.scheduler)
        m_Settings.scheduler = [](double seconds, std::function<void()> block) {
            DispatchQueue::GetMainQueue().After(seconds, std::move(block));
        };
    std::random_device random;
    char prefix[16];
    std::snprintf(prefix, sizeof(prefix), "%08x", random());
    m_IdPrefix = prefix;
}

XmppStream::~XmppStream() {
    if (m_Connection && m_Connection->socket)
        m_Connection->socket->Close();
}

void XmppStream::AddDelegate(XmppStreamDelegate* delegate) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (std::find(m_Delegates.begin(), m_Delegates.end(), delegate) == m_Delegates.end())
        m_Delegates.push_back(delegate);
}

void XmppStream::RemoveDelegate(XmppStreamDelegate* delegate) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Delegates.erase(std::remove(m_Delegates.begin(), m_Delegates.end(), delegate), m_Delegates.end());
}

XmppJid XmppStream::GetBoundJid() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_BoundJid;
}

// Joins the stream's random eight-digit hex prefix to a counter: with prefix 0000beef and the
// counter at 6, the next id is 0000beef-7. The prefix makes it unlikely that two streams share an
// id.
std::string XmppStream::GenerateUUID() {
    return m_IdPrefix + "-" + std::to_string(++m_NextId);
}

// Queues the call for the main queue. The block holds the stream, so calls that capture a bare
// this stay valid until they have run.
void XmppStream::Notify(std::function<void(XmppStreamDelegate&)> call) {
    DispatchQueue::GetMainQueue().Async([self = shared_from_this(), call = std::move(call)] {
        // The mutex is free during each call, since a delegate may call AddDelegate or
        // RemoveDelegate, which lock it again. A delegate added during the walk hears from the
        // next notice on.
        std::vector<XmppStreamDelegate*> delegates;
        {
            std::lock_guard<std::mutex> lock(self->m_Mutex);
            delegates = self->m_Delegates;
        }
        for (XmppStreamDelegate* delegate : delegates) {
            // A delegate may remove another while it is told.
            bool present;
            {
                std::lock_guard<std::mutex> lock(self->m_Mutex);
                present = std::find(self->m_Delegates.begin(), self->m_Delegates.end(), delegate) !=
                          self->m_Delegates.end();
            }
            if (present)
                call(*delegate);
        }
    });
}

void XmppStream::Deliver(IqHandler handler, XmlElement::Ptr answer) {
    DispatchQueue::GetMainQueue().Async([handler = std::move(handler), answer = std::move(answer)] { handler(answer); });
}

// True means only that the attempt has begun; how it ends is told through the delegates. False
// leaves the state unchanged and brings no disconnect notice, which is why XmppReconnect sets its
// own retry then.
bool XmppStream::Connect(double timeoutSeconds, std::string& error, int& code) {
    if (!IsDisconnected()) {
        error = "the stream is already connecting or connected";
        code = kInvalidState;
        return false;
    }
    if (m_MyJid.domain.empty()) {
        error = "the stream's address has no domain";
        code = kInvalidProperty;
        return false;
    }
    m_State = State::Connecting;
    m_TimeoutSeconds = timeoutSeconds;
    const uint64_t generation = ++m_Generation;
    SocketQueue().Async([self = shared_from_this(), generation] { self->BeginConnect(generation); });
    // One timer covers everything up to Connected. That state is left out, since the stream may
    // rest there until a password is given.
    DropIfStillIn(timeoutSeconds, {State::Connecting, State::Opening, State::Securing, State::Negotiating},
                  "the connection timed out");
    return true;
}

// Drops the stream if, when time is up, it is still in the same attempt, the same sign-in and one
// of the waiting states. With 20 seconds allowed, take a sign-in begun at 0 and refused at 5, and
// a second begun at 15: at 20 the first timer finds m_SignIns changed and does nothing, so the
// second has until 35.
void XmppStream::DropIfStillIn(double seconds, std::vector<State> waiting, const char* reason) {
    const uint64_t generation = m_Generation.load();
    const uint64_t signIn = m_SignIns.load();
    std::weak_ptr<XmppStream> weak = weak_from_this();
    m_Settings.scheduler(seconds, [weak, generation, signIn, waiting = std::move(waiting), reason] {
        if (std::shared_ptr<XmppStream> self = weak.lock())
            SocketQueue().Async([self, generation, signIn, waiting, reason] {
                const State state = self->m_State.load();
                if (self->m_Generation == generation && self->m_SignIns == signIn &&
                    std::find(waiting.begin(), waiting.end(), state) != waiting.end())
                    self->Drop(reason);
            });
    });
}

void XmppStream::BeginConnect(uint64_t generation) {
    if (generation != m_Generation)
        return;
    m_Connection = std::make_shared<Connection>();
    m_Connection->generation = generation;
    // hostName only redirects the TCP connection; the stream opening, and TLS unless peerName is
    // set, still name the address's domain.
    const std::string host = m_Settings.hostName.empty() ? m_MyJid.domain : m_Settings.hostName;
    const std::string address = ResolveIPv4(host);
    m_Connection->socket = ManagedSocket::CreateTcp();
    std::weak_ptr<XmppStream> weak = weak_from_this();
    const bool started = !address.empty() &&
        m_Connection->socket->BeginConnect(address, m_Settings.hostPort,
                                           [weak, generation](ManagedSocket::Error failure, size_t) {
                                               std::shared_ptr<XmppStream> self = weak.lock();
                                               if (!self)
                                                   return;
                                               SocketQueue().Async([self, generation, failure] {
                                                   if (generation != self->m_Generation)
                                                       return;
                                                   if (failure == ManagedSocket::kNone)
                                                       self->OnSocketConnected(generation);
                                                   else
                                                       self->Drop("the server cannot be reached");
                                               });
                                           });
    if (!started)
        Drop(address.empty() ? "the host name cannot be resolved: " + host : "the connection cannot start");
}

void XmppStream::OnSocketConnected(uint64_t generation) {
    Notify([this](XmppStreamDelegate& d) { d.xmppStreamSocketDidConnect(*this); });
    m_State = State::Opening;
    OpenStream();
    Receive(generation);
}

// Starts a fresh XML stream with a new parser: on the plain socket, again inside TLS and again
// after sign-in, as XMPP requires. It must not run inside Feed, because it destroys the parser
// that Feed belongs to.
void XmppStream::OpenStream() {
    Connection& c = *m_Connection;
    XmlStreamParser::Handlers handlers;
    handlers.stanza = [&c](XmlElement::Ptr stanza) { c.arrived.push_back(std::move(stanza)); };
    handlers.streamClosed = [this] { CloseAfterSending("the server closed the stream"); };
    handlers.failed = [this](const std::string& reason) { CloseAfterSending(reason); };
    c.parser = std::make_unique<XmlStreamParser>(m_Settings.stanzaCapBytes, std::move(handlers));
    Write("<?xml version='1.0'?><stream:stream to='" + XmlElement::Escape(m_MyJid.domain) +
          "' version='1.0' xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'>");
}

// Starts one read; OnReceived calls this again after each batch of bytes. Handling a batch may
// have dropped the connection, and the check at the top then ends the loop.
void XmppStream::Receive(uint64_t generation) {
    if (!m_Connection || generation != m_Connection->generation)
        return;
    std::weak_ptr<XmppStream> weak = weak_from_this();
    std::shared_ptr<Connection> connection = m_Connection;
    const bool started = connection->socket->BeginReceive(
        connection->buffer, sizeof(connection->buffer), [weak, generation](ManagedSocket::Error failure, size_t count) {
            std::shared_ptr<XmppStream> self = weak.lock();
            if (!self)
                return;
            SocketQueue().Async([self, generation, failure, count] {
                if (generation != self->m_Generation || !self->m_Connection)
                    return;
                // A read that succeeds with zero bytes means the peer has closed its end.
                if (failure != ManagedSocket::kNone || count == 0)
                    self->Lost(failure == ManagedSocket::kNone ? "the server closed the connection"
                                                               : "the connection was lost");
                else
                    self->OnReceived(generation, count);
            });
        });
    if (!started)
        Drop("the connection was lost");
}

// Feeds the parser directly, or through TLS once that has begun. Handshake bytes may call for an
// answer without yielding plain text, so Flush follows each TLS receive.
void XmppStream::OnReceived(uint64_t generation, size_t count) {
    Connection& c = *m_Connection;
    const char* data = reinterpret_cast<const char*>(c.buffer);
    if (c.tls) {
        const bool wasSecure = c.tls->IsEstablished();
        std::string plain;
        const bool ok = c.tls->Receive(data, count, plain);
        Flush();
        if (!ok) {
            Lost(c.tls->GetError());
            return;
        }
        // Holds once, for the bytes that finish the handshake. The stream is opened before plain
        // is parsed, because those bytes may already carry text and the server's proceed removed
        // the old parser.
        if (!wasSecure && c.tls->IsEstablished()) {
            m_Secure = true;
            m_State = State::Negotiating;
            Notify([this](XmppStreamDelegate& d) { d.xmppStreamDidSecure(*this); });
            OpenStream();
        }
        if (!plain.empty())
            OnBytes(plain.data(), plain.size());
    } else {
        OnBytes(data, count);
    }
    Receive(generation);
}

void XmppStream::OnBytes(const char* data, size_t length) {
    // Keeps the connection, and so the parser, alive while a callback inside Feed closes the
    // stream and drops m_Connection.
    std::shared_ptr<Connection> connection = m_Connection;
    if (connection->closing)
        return;
    connection->parser->Feed(data, length);
    // Stanzas are handled only after Feed returns, since one may replace or remove the parser.
    // Those behind one that closed or dropped the stream are left unhandled.
    std::vector<XmlElement::Ptr> arrived = std::move(connection->arrived);
    connection->arrived.clear();
    for (XmlElement::Ptr& stanza : arrived) {
        if (m_Connection != connection || connection->closing)
            return;
        OnStanza(std::move(stanza));
    }
}

void XmppStream::OnStanza(XmlElement::Ptr stanza) {
    const std::string& name = stanza->GetName();
    const std::string& ns = stanza->GetNamespace();
    if (ns == kStreamsNs && name == "features") {
        OnFeatures(*stanza);
    } else if (ns == kStreamsNs && name == "error") {
        Notify([this, stanza](XmppStreamDelegate& d) { d.xmppStreamDidReceiveError(*this, *stanza); });
        // The first child names the condition, so host-unknown gives "the server ended the stream:
        // host-unknown". The reason is never empty, so XmppReconnect takes it as a loss.
        const std::string condition = stanza->GetChildren().empty() ? "" : stanza->GetChildren().front()->GetName();
        CloseAfterSending("the server ended the stream: " + condition);
    } else if (ns == kTlsNs && name == "proceed" && m_State == State::Securing) {
        m_Connection->tls = std::make_unique<TlsChannel>();
        const std::string peer = m_Settings.peerName.empty() ? m_MyJid.domain : m_Settings.peerName;
        const bool started = m_Connection->tls->Start(peer, m_Settings.extraAnchorsPEM);
        m_Connection->parser.reset(); // the rest comes inside TLS, under a new stream
        Flush();
        if (!started)
            Drop(m_Connection->tls->GetError());
    } else if (ns == kTlsNs) {
        CloseAfterSending("the server refused TLS");
    } else if (ns == kSaslNs) {
        OnSasl(*stanza);
    } else if (name == "iq") {
        OnIq(std::move(stanza));
    } else if (name == "message") {
        Notify([this, stanza](XmppStreamDelegate& d) { d.xmppStreamDidReceiveMessage(*this, *stanza); });
    } else if (name == "presence") {
        Notify([this, stanza](XmppStreamDelegate& d) { d.xmppStreamDidReceivePresence(*this, *stanza); });
    }
}

// Features follow each stream opening, and the state tells which set this is: before TLS it must
// offer starttls, after TLS it lists the sign-in mechanisms, and after sign-in it leads to binding
// a resource.
void XmppStream::OnFeatures(const XmlElement& features) {
    Connection& c = *m_Connection;
    if (!m_Secure) {
        if (features.Child("starttls", kTlsNs) == nullptr) {
            CloseAfterSending("the server does not offer TLS");
            return;
        }
        m_State = State::Securing;
        Write(XmlElement("starttls", kTlsNs).ToString());
        return;
    }
    if (m_State == State::Negotiating) {
        c.mechanisms.clear();
        if (const XmlElement* mechanisms = features.Child("mechanisms", kSaslNs))
            for (const XmlElement* mechanism : mechanisms->Children("mechanism"))
                c.mechanisms.push_back(mechanism->GetText());
        m_State = State::Connected;
        Notify([this](XmppStreamDelegate& d) { d.xmppStreamDidConnect(*this); });
        return;
    }
    if (m_State == State::Binding) {
        const XmlElement* session = features.Child("session", kSessionNs);
        // A session is asked for only when the server offers one without marking it optional.
        c.needsSession = session != nullptr && session->Child("optional") == nullptr;
        XmlElement::Ptr iq = XmlElement::Make("iq");
        const std::string id = GenerateUUID();
        iq->SetAttribute("type", "set").SetAttribute("id", id);
        iq->AddChild("bind", kBindNs).AddChild("resource").SetText(m_MyJid.resource);
        c.internal.push_back({id, [this](const XmlElement& answer) { OnBound(answer); }});
        Write(iq->ToString());
    }
}

// Takes the address the server bound, which may differ from the one asked for, then asks for a
// session if one is needed. The address is stored before the sign-in is told, so a delegate can
// read it at that point.
void XmppStream::OnBound(const XmlElement& iq) {
    const XmlElement* bind = iq.Child("bind", kBindNs);
    const XmlElement* jid = bind ? bind->Child("jid") : nullptr;
    if (iq.Attribute("type") != "result" || jid == nullptr) {
        CloseAfterSending("the server refused the resource");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_BoundJid = XmppJid::Parse(jid->GetText());
    }
    auto authenticated = [this] {
        m_State = State::Authenticated;
        Notify([this](XmppStreamDelegate& d) { d.xmppStreamDidAuthenticate(*this); });
    };
    if (!m_Connection->needsSession) {
        authenticated();
        return;
    }
    XmlElement::Ptr session = XmlElement::Make("iq");
    const std::string id = GenerateUUID();
    session->SetAttribute("type", "set").SetAttribute("id", id);
    session->AddChild("session", kSessionNs);
    m_Connection->internal.push_back({id, [this, authenticated](const XmlElement& answer) {
                                          if (answer.Attribute("type") == "result")
                                              authenticated();
                                          else
                                              CloseAfterSending("the server refused the session");
                                      }});
    Write(session->ToString());
}

// OnFeatures leaves a server that offers no STARTTLS, so Connected comes only after TLS; the second
// term holds that for any later road to Connected, so that no password goes out in the clear.
bool XmppStream::IsSecuredAndOpen() const {
    return m_State == State::Connected && m_Secure;
}

// True means the sign-in has begun; its outcome reaches the delegates. The state changes here,
// before the work is queued, so a second call made meanwhile is turned away.
bool XmppStream::AuthenticateWithPassword(const std::string& password, std::string& error) {
    if (!IsSecuredAndOpen()) {
        error = "the stream is not secured and open";
        return false;
    }
    m_State = State::Authenticating;
    // Counted before the timer is set, because DropIfStillIn remembers the number it finds.
    ++m_SignIns;
    DropIfStillIn(m_TimeoutSeconds, {State::Authenticating, State::Binding}, "the sign-in timed out");
    SocketQueue().Async([self = shared_from_this(), password, generation = m_Generation.load()] {
        if (generation != self->m_Generation || !self->m_Connection)
            return;
        Connection& c = *self->m_Connection;
        const std::vector<std::string>& offered = c.mechanisms;
        // SCRAM comes first because it proves the password without sending it, which PLAIN cannot
        // do.
        if (std::find(offered.begin(), offered.end(), "SCRAM-SHA-1") != offered.end()) {
            c.scram = std::make_unique<ScramSha1>(self->m_MyJid.user, password);
            XmlElement::Ptr auth = SaslElement("auth", c.scram->ClientFirstMessage());
            auth->SetAttribute("mechanism", "SCRAM-SHA-1");
            self->Write(auth->ToString());
        } else if (std::find(offered.begin(), offered.end(), "PLAIN") != offered.end()) {
            // Only ever inside TLS: the stream is never open otherwise.
            c.scram.reset();
            // An empty authorization identity, the user and the password, parted by zero bytes:
            // "ann" with "pw" makes 1 + 3 + 1 + 2 = 7 bytes. The first zero is built by count,
            // because a "\0" literal would give an empty string.
            XmlElement::Ptr auth = SaslElement("auth", std::string(1, '\0') + self->m_MyJid.user + '\0' + password);
            auth->SetAttribute("mechanism", "PLAIN");
            self->Write(auth->ToString());
        } else {
            // With no mechanism in common nothing is sent. The stream returns to Connected for
            // another try, and the element made here gives delegates the same form as a server's
            // refusal.
            self->m_State = State::Connected;
            XmlElement::Ptr failure = XmlElement::Make("failure", kSaslNs);
            failure->AddChild("invalid-mechanism", kSaslNs);
            self->Notify([self, failure](XmppStreamDelegate& d) { d.xmppStreamDidNotAuthenticate(*self, *failure); });
        }
    });
    return true;
}

// Under SCRAM a challenge is answered with the client's final message; under PLAIN only success
// and failure count. SASL elements outside a sign-in are ignored.
void XmppStream::OnSasl(const XmlElement& stanza) {
    if (m_State != State::Authenticating)
        return;
    Connection& c = *m_Connection;
    const std::optional<std::string> payload = ScramSha1::Base64Decode(stanza.GetText());
    if (stanza.GetName() == "challenge" && c.scram) {
        const std::optional<std::string> final = payload ? c.scram->ClientFinalMessage(*payload) : std::nullopt;
        if (!final) {
            CloseAfterSending("the server's challenge is malformed");
            return;
        }
        Write(SaslElement("response", *final)->ToString());
    } else if (stanza.GetName() == "success") {
        // The server's signature shows that it too holds a key derived from the password; without
        // this check a peer that lacks one could claim success.
        if (c.scram && !(payload && c.scram->VerifyServerFinalMessage(*payload))) {
            CloseAfterSending("the server's signature does not match");
            return;
        }
        c.scram.reset();
        // Set before the new stream opens, so that OnFeatures takes the next features as the ones
        // to bind with.
        m_State = State::Binding;
        OpenStream();
    } else if (stanza.GetName() == "failure") {
        c.scram.reset();
        // A refusal leaves the connection open, so another password can be tried on it.
        m_State = State::Connected;
        XmlElement::Ptr failure = std::make_shared<XmlElement>(stanza);
        Notify([this, failure](XmppStreamDelegate& d) { d.xmppStreamDidNotAuthenticate(*this, *failure); });
    }
}

// Asks the server to create the account named in the stream's address. The state stays Connected,
// so a sign-in can follow on the same stream. If the stream drops before the answer, delegates
// hear only the disconnect.
bool XmppStream::RegisterWithPassword(const std::string& password, std::string& error) {
    if (!IsSecuredAndOpen()) {
        error = "the stream is not secured and open";
        return false;
    }
    SocketQueue().Async([self = shared_from_this(), password, generation = m_Generation.load()] {
        if (generation != self->m_Generation || !self->m_Connection)
            return;
        XmlElement::Ptr iq = XmlElement::Make("iq");
        const std::string id = self->GenerateUUID();
        iq->SetAttribute("type", "set").SetAttribute("id", id).SetAttribute("to", self->m_MyJid.domain);
        XmlElement& query = iq->AddChild("query", kRegisterNs);
        query.AddChild("username").SetText(self->m_MyJid.user);
        query.AddChild("password").SetText(password);
        self->m_Connection->internal.push_back({id, [self](const XmlElement& answer) {
                                                    XmlElement::Ptr copy = std::make_shared<XmlElement>(answer);
                                                    if (answer.Attribute("type") == "result")
                                                        self->Notify([self](XmppStreamDelegate& d) {
                                                            d.xmppStreamDidRegister(*self);
                                                        });
                                                    else
                                                        self->Notify([self, copy](XmppStreamDelegate& d) {
                                                            d.xmppStreamDidNotRegister(*self, *copy);
                                                        });
                                                }});
        self->Write(iq->ToString());
    });
    return true;
}

// Matches a result or error by id, first with the stream's own requests, then with those of
// SendIq. Whatever matches neither goes to the delegates, as does an answer whose time-out has
// already removed its entry.
void XmppStream::OnIq(XmlElement::Ptr iq) {
    const std::string type = iq->Attribute("type");
    const std::string id = iq->Attribute("id");
    if (type == "result" || type == "error") {
        Connection& c = *m_Connection;
        for (auto entry = c.internal.begin(); entry != c.internal.end(); ++entry)
            if (entry->id == id) {
                // Moved out and erased before the call, because the handler may add another entry,
                // as OnBound does for the session, and so invalidate this iterator.
                auto handler = std::move(entry->handler);
                c.internal.erase(entry);
                handler(*iq);
                return;
            }
        // Whoever removes the entry under the lock, be it this method, the timer or Drop, is the
        // one to call the handler, so it is called at most once.
        IqHandler handler;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            for (auto entry = m_Tracked.begin(); entry != m_Tracked.end(); ++entry)
                if (entry->first == id) {
                    handler = std::move(entry->second);
                    m_Tracked.erase(entry);
                    break;
                }
        }
        if (handler) {
            Deliver(std::move(handler), std::move(iq));
            return;
        }
    }
    Notify([this, iq](XmppStreamDelegate& d) { d.xmppStreamDidReceiveIQ(*this, *iq); });
}

// The element becomes text only on the socket queue, so the caller must not change it after this
// call. With no connection, or a closing one, it is dropped without notice.
void XmppStream::SendElement(XmlElement::Ptr element) {
    SocketQueue().Async([self = shared_from_this(), element = std::move(element)] {
        if (self->m_Connection && !self->m_Connection->closing && !self->IsDisconnected())
            self->Write(element->ToString());
    });
}

// Calls the handler with the answer, or with null at the time-out or when the stream drops. A
// request that SendElement discards still gets its null at the time-out. If the stream is released
// first, the handler is not called.
void XmppStream::SendIq(XmlElement::Ptr iq, double timeoutSeconds, IqHandler handler) {
    if (iq->Attribute("id").empty())
        iq->SetAttribute("id", GenerateUUID());
    const std::string id = iq->Attribute("id");
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Tracked.emplace_back(id, std::move(handler));
    }
    std::weak_ptr<XmppStream> weak = weak_from_this();
    m_Settings.scheduler(timeoutSeconds, [weak, id] {
        std::shared_ptr<XmppStream> self = weak.lock();
        if (!self)
            return;
        IqHandler expired;
        {
            std::lock_guard<std::mutex> lock(self->m_Mutex);
            for (auto entry = self->m_Tracked.begin(); entry != self->m_Tracked.end(); ++entry)
                if (entry->first == id) {
                    expired = std::move(entry->second);
                    self->m_Tracked.erase(entry);
                    break;
                }
        }
        // Called after the lock is released, so that the handler may itself send another request.
        if (expired)
            expired(nullptr);
    });
    SendElement(std::move(iq));
}

// Needs a live m_Connection and may end it: a failure in TLS or in starting the send drops the
// stream, so m_Connection can be null afterwards.
void XmppStream::Write(const std::string& text) {
    Connection& c = *m_Connection;
    if (c.tls) {
        if (!c.tls->Send(text)) {
            Drop(c.tls->GetError());
            return;
        }
        Flush();
    } else {
        c.outgoing.push_back(text);
        SendNext();
    }
}

void XmppStream::Flush() {
    Connection& c = *m_Connection;
    std::string bytes = c.tls ? c.tls->TakeOutgoing() : std::string();
    if (!bytes.empty())
        c.outgoing.push_back(std::move(bytes));
    SendNext();
}

// Keeps a single send in flight; each completion calls this again for the next text. An empty
// queue ends the chain, or drops the connection when it is closing.
void XmppStream::SendNext() {
    std::shared_ptr<Connection> connection = m_Connection;
    if (!connection || connection->sending)
        return;
    if (connection->outgoing.empty()) {
        if (connection->closing)
            Drop(connection->closeReason);
        return;
    }
    connection->sending = true;
    // The socket reads these bytes until the send completes. Later push_back calls leave a deque's
    // entries in place, and the callback's hold on the connection keeps them alive even after a
    // drop.
    const std::string& front = connection->outgoing.front();
    std::weak_ptr<XmppStream> weak = weak_from_this();
    const uint64_t generation = connection->generation;
    const bool started = connection->socket->BeginSend(
        reinterpret_cast<const uint8_t*>(front.data()), front.size(),
        [weak, connection, generation](ManagedSocket::Error failure, size_t) {
            std::shared_ptr<XmppStream> self = weak.lock();
            if (!self)
                return;
            SocketQueue().Async([self, connection, generation, failure] {
                connection->sending = false;
                if (generation != self->m_Generation)
                    return;
                if (failure != ManagedSocket::kNone) {
                    self->Drop("the connection was lost");
                    return;
                }
                connection->outgoing.pop_front();
                self->SendNext();
            });
        });
    if (!started) {
        connection->sending = false;
        Drop("the connection was lost");
    }
}

// Queues the closing tag behind earlier text and drops the connection when all of it has gone out,
// without waiting for the server's own tag. The first reason counts, as later calls return at
// once.
void XmppStream::CloseAfterSending(const std::string& reason) {
    if (!m_Connection || m_Connection->closing)
        return;
    Write("</stream:stream>");
    // Write may have failed and dropped the stream already.
    if (!m_Connection)
        return;
    m_Connection->closing = true;
    m_Connection->closeReason = reason;
    // Needed when nothing is left to send, as no completion would then come to trigger the drop.
    SendNext();
}

void XmppStream::Disconnect() {
    SocketQueue().Async([self = shared_from_this()] {
        if (self->IsDisconnected())
            return;
        // Connect has set the state but BeginConnect has not run yet. The drop changes the
        // generation, so the queued BeginConnect does nothing.
        if (!self->m_Connection)
            self->Drop("");
        else
            self->CloseAfterSending("");
    });
}

void XmppStream::Lost(const std::string& reason) {
    // The server's answer to a close of ours ends the stream as that close meant to.
    Drop(m_Connection && m_Connection->closing ? m_Connection->closeReason : reason);
}

// Ends the attempt from whatever state it is in; a second call finds Disconnected and returns. The
// reason is taken by value because it may lie in the connection released here, as closeReason
// does.
void XmppStream::Drop(std::string reason) {
    if (m_State == State::Disconnected)
        return;
    m_State = State::Disconnected;
    m_Secure = false;
    // From here on, pending socket callbacks and timers of this attempt no longer match.
    ++m_Generation;
    std::shared_ptr<Connection> connection = std::move(m_Connection);
    m_Connection.reset();
    if (connection && connection->socket)
        connection->socket->Close();
    // The TLS session and this thread's OpenSSL state go before the close is told: a process may
    // end once it hears of it, and a thread still holding either then (a socket thread dropping the
    // last hold a pending send kept, or this queue's) meets OpenSSL cleaned up, or leaves its error
    // queue behind.
    if (connection && connection->tls) {
        connection->tls.reset();
        TlsChannel::ReleaseThreadState();
    }
    std::vector<std::pair<std::string, IqHandler>> tracked;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        tracked.swap(m_Tracked);
    }
    // Queued ahead of the disconnect notice, so waiting handlers are sent their null before the
    // delegates are told of the close.
    for (auto& entry : tracked)
        Deliver(std::move(entry.second), nullptr);
    Notify([this, reason](XmppStreamDelegate& d) { d.xmppStreamDidDisconnect(*this, reason); });
}

} // namespace Orvex
