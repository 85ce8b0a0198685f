// Platform/XMPP/XmppMUC.h
#pragma once
#include "Platform/XMPP/XmlElement.h"
#include "Platform/XMPP/XmppStreamDelegate.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

class XmppStream;
class XmppMUC;

// What the multi-user-chat module tells, on the main queue.
class XmppMUCDelegate {
public:
    virtual ~XmppMUCDelegate() = default;
    virtual void xmppMUCDidDiscoverRooms(XmppMUC&, const std::vector<XmlElement::Ptr>& /*items*/, const std::string& /*service*/) {}
    virtual void xmppMUCFailedToDiscoverRooms(XmppMUC&, const std::string& /*service*/, const std::string& /*error*/) {}
    // A null answer: none came within the time-out.
    virtual void xmppMUCDidQueryRoomInfo(XmppMUC&, XmlElement::Ptr /*answer*/, const std::string& /*roomJid*/) {}
};

// The multi-user-chat module: lists a service's rooms (service discovery items) and asks a room
// for its information (service discovery information), each tracked by id with a time-out.
class XmppMUC : public XmppStreamDelegate {
public:
    static constexpr double kDiscoveryTimeoutSeconds = 60.0;
    static constexpr double kRoomInfoTimeoutSeconds = 60.0;
    static constexpr const char* kDiscoItemsNs = "http://jabber.org/protocol/disco#items";
    static constexpr const char* kDiscoInfoNs = "http://jabber.org/protocol/disco#info";

    XmppMUC() = default;
    ~XmppMUC() override;

    void Activate(const std::shared_ptr<XmppStream>& stream);
    void Deactivate();
    void AddDelegate(XmppMUCDelegate* delegate);
    void RemoveDelegate(XmppMUCDelegate* delegate);

    void DiscoverRoomsForServiceNamed(const std::string& service);
    void QueryRoomInfo(const std::string& roomJid);

    // Held by whoever works on the module's answers off the main queue; shared, so such work may
    // outlive the module.
    std::mutex& GetMonitor() { return *m_Monitor; }
    std::shared_ptr<std::mutex> GetSharedMonitor() const { return m_Monitor; }

private:
    template <class Call>
    void Tell(Call call);

    std::shared_ptr<XmppStream> m_Stream;
    std::vector<XmppMUCDelegate*> m_Delegates;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    std::shared_ptr<std::mutex> m_Monitor = std::make_shared<std::mutex>();
};

} // namespace Orvex
