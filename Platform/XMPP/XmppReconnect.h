// Platform/XMPP/XmppReconnect.h
#pragma once
#include "Platform/XMPP/XmppStreamDelegate.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class XmppStream;

// Brings a stream back after it was lost: a stream that had been opened (secured, with the
// server's features read) and was not closed on purpose is connected again after the first delay,
// then after every retry delay while it stays disconnected; so is one whose sign-in timed out.
// Runs on the main queue, on the stream's scheduler.
class XmppReconnect : public XmppStreamDelegate {
public:
    static constexpr double kFirstDelaySeconds = 2.0;
    static constexpr double kRetryDelaySeconds = 20.0;
    static constexpr double kConnectTimeoutSeconds = 20.0;

    XmppReconnect();
    ~XmppReconnect() override;

    void Activate(const std::shared_ptr<XmppStream>& stream);
    void Deactivate();

    void xmppStreamDidConnect(XmppStream&) override;
    void xmppStreamDidAuthenticate(XmppStream&) override;
    void xmppStreamDidDisconnect(XmppStream&, const std::string& reason) override;

private:
    void Schedule(double seconds);
    void Attempt(uint64_t generation);

    std::shared_ptr<XmppStream> m_Stream;
    // Bumped by every schedule and by deactivation, so a stale timer does nothing.
    std::shared_ptr<uint64_t> m_Generation = std::make_shared<uint64_t>(0);
    bool m_WasOpen = false;
    bool m_Reconnecting = false;
};

} // namespace Orvex
