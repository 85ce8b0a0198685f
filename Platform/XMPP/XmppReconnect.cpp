// Platform/XMPP/XmppReconnect.cpp
#include "Platform/XMPP/XmppReconnect.h"

#include "Platform/XMPP/XmppStream.h"

namespace Orvex {

// Watches one stream through its delegate calls and, when an opened stream is lost, sets a timer
// that connects it again. A failed attempt comes back as another disconnect and sets the next
// timer, so the delays run 2, 20, 20 seconds until a sign-in succeeds.
XmppReconnect::XmppReconnect() = default;

XmppReconnect::~XmppReconnect() { Deactivate(); }

void XmppReconnect::Activate(const std::shared_ptr<XmppStream>& stream) {
    Deactivate();
    m_Stream = stream;
    m_Stream->AddDelegate(this);
}

void XmppReconnect::Deactivate() {
    ++*m_Generation;
    if (m_Stream)
        m_Stream->RemoveDelegate(this);
    m_Stream.reset();
    m_WasOpen = false;
    m_Reconnecting = false;
}

void XmppReconnect::xmppStreamDidConnect(XmppStream&) { m_WasOpen = true; }

void XmppReconnect::xmppStreamDidAuthenticate(XmppStream&) {
    m_Reconnecting = false;
    ++*m_Generation;
}

void XmppReconnect::xmppStreamDidDisconnect(XmppStream&, const std::string& reason) {
    // The stream gives an empty reason for a close asked for through Disconnect, which must stay
    // closed.
    if (!m_Stream || !m_WasOpen || reason.empty())
        return;
    Schedule(m_Reconnecting ? kRetryDelaySeconds : kFirstDelaySeconds);
    m_Reconnecting = true;
}

void XmppReconnect::Schedule(double seconds) {
    const uint64_t generation = ++*m_Generation;
    std::weak_ptr<uint64_t> current = m_Generation;
    m_Stream->GetScheduler()(seconds, [this, current, generation] {
        // The counter goes with this object, so a failed lock means there is nothing left to call.
        std::shared_ptr<uint64_t> live = current.lock();
        if (live && *live == generation)
            Attempt(generation);
    });
}

void XmppReconnect::Attempt(uint64_t) {
    if (!m_Stream || !m_Stream->IsDisconnected())
        return;
    std::string error;
    int code = 0;
    if (!m_Stream->Connect(kConnectTimeoutSeconds, error, code))
        Schedule(kRetryDelaySeconds);
}

} // namespace Orvex
