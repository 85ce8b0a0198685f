// Platform/XMPP/XmppMUC.cpp
#include "Platform/XMPP/XmppMUC.h"

#include "Platform/XMPP/XmppStream.h"

#include <algorithm>

namespace Orvex {

// Sends service discovery queries over the active stream and tells its delegates the outcome. Each
// query goes through XmppStream::SendIq, which pairs the answer with its request by id and calls
// back with it, or with null at the time-out or when the stream drops. Without an active stream a
// query does nothing.
XmppMUC::~XmppMUC() {
    Deactivate();
    *m_Alive = false;
}

void XmppMUC::Activate(const std::shared_ptr<XmppStream>& stream) {
    Deactivate();
    m_Stream = stream;
    m_Stream->AddDelegate(this);
}

void XmppMUC::Deactivate() {
    if (m_Stream)
        m_Stream->RemoveDelegate(this);
    m_Stream.reset();
}

void XmppMUC::AddDelegate(XmppMUCDelegate* delegate) {
    if (std::find(m_Delegates.begin(), m_Delegates.end(), delegate) == m_Delegates.end())
        m_Delegates.push_back(delegate);
}

void XmppMUC::RemoveDelegate(XmppMUCDelegate* delegate) {
    m_Delegates.erase(std::remove(m_Delegates.begin(), m_Delegates.end(), delegate), m_Delegates.end());
}

template <class Call>
void XmppMUC::Tell(Call call) {
    // Walks a copy because a delegate may add or remove others while it is told; one removed
    // meanwhile is skipped by the check against the live list.
    const std::vector<XmppMUCDelegate*> delegates = m_Delegates;
    for (XmppMUCDelegate* delegate : delegates)
        if (std::find(m_Delegates.begin(), m_Delegates.end(), delegate) != m_Delegates.end())
            call(*delegate);
}

void XmppMUC::DiscoverRoomsForServiceNamed(const std::string& service) {
    if (!m_Stream)
        return;
    XmlElement::Ptr iq = XmlElement::Make("iq");
    iq->SetAttribute("type", "get").SetAttribute("to", service);
    iq->AddChild("query", kDiscoItemsNs);
    // Expires when the module is destroyed, so a late answer does not touch it. Deactivation does
    // not expire it: an answer to an earlier query is still told.
    std::weak_ptr<bool> alive = m_Alive;
    m_Stream->SendIq(iq, kDiscoveryTimeoutSeconds, [this, alive, service](XmlElement::Ptr answer) {
        if (alive.expired())
            return;
        if (!answer || answer->Attribute("type") != "result") {
            const std::string error = !answer ? "no answer" : "the service refused the discovery";
            Tell([&](XmppMUCDelegate& d) { d.xmppMUCFailedToDiscoverRooms(*this, service, error); });
            return;
        }
        // A result without a query element still counts as success, with an empty list.
        std::vector<XmlElement::Ptr> items;
        if (const XmlElement* query = answer->Child("query", kDiscoItemsNs))
            for (const XmlElement::Ptr& child : query->GetChildren())
                if (child->GetName() == "item")
                    items.push_back(child);
        Tell([&](XmppMUCDelegate& d) { d.xmppMUCDidDiscoverRooms(*this, items, service); });
    });
}

void XmppMUC::QueryRoomInfo(const std::string& roomJid) {
    if (!m_Stream)
        return;
    XmlElement::Ptr iq = XmlElement::Make("iq");
    iq->SetAttribute("type", "get").SetAttribute("to", roomJid);
    iq->AddChild("query", kDiscoInfoNs);
    std::weak_ptr<bool> alive = m_Alive;
    // Delegates get the answer as it came, so they tell result, error and null apart themselves.
    m_Stream->SendIq(iq, kRoomInfoTimeoutSeconds, [this, alive, roomJid](XmlElement::Ptr answer) {
        if (!alive.expired())
            Tell([&](XmppMUCDelegate& d) { d.xmppMUCDidQueryRoomInfo(*this, answer, roomJid); });
    });
}

} // namespace Orvex
