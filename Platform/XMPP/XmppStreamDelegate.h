// Platform/XMPP/XmppStreamDelegate.h
#pragma once
#include <string>

namespace Orvex {

class XmppStream;
class XmlElement;

// What a stream tells its delegates, always on the main queue. Every call has a do-nothing default.
class XmppStreamDelegate {
public:
    virtual ~XmppStreamDelegate() = default;
    virtual void xmppStreamSocketDidConnect(XmppStream&) {}
    virtual void xmppStreamDidSecure(XmppStream&) {}
    // The stream is secured and open: authentication or registration may start.
    virtual void xmppStreamDidConnect(XmppStream&) {}
    virtual void xmppStreamDidAuthenticate(XmppStream&) {}
    virtual void xmppStreamDidNotAuthenticate(XmppStream&, const XmlElement& /*failure*/) {}
    virtual void xmppStreamDidRegister(XmppStream&) {}
    virtual void xmppStreamDidNotRegister(XmppStream&, const XmlElement& /*error*/) {}
    // IQs the stream's tracker did not take; answers whether the delegate handled it.
    virtual bool xmppStreamDidReceiveIQ(XmppStream&, const XmlElement&) { return false; }
    virtual void xmppStreamDidReceiveMessage(XmppStream&, const XmlElement&) {}
    virtual void xmppStreamDidReceivePresence(XmppStream&, const XmlElement&) {}
    virtual void xmppStreamDidReceiveError(XmppStream&, const XmlElement&) {}
    // An empty reason: the stream was closed as asked.
    virtual void xmppStreamDidDisconnect(XmppStream&, const std::string& /*reason*/) {}
};

} // namespace Orvex
