// Platform/XMPP/XmppRoom.cpp
#include "Platform/XMPP/XmppRoom.h"

#include "Platform/XMPP/XmlElement.h"
#include "Platform/XMPP/XmppStream.h"

namespace Orvex {

// Follows one chat room over a shared stream: it sends the join, leave, message and list requests,
// and learns from the room's presences whether it is in and who the occupants are. Sending a join
// or a leave changes no joined state; that happens when the room's presence comes back. The
// addresses gathered from presences are then used to name the sender of each message.
XmppRoom::XmppRoom(const XmppJid& roomJid) : m_RoomJid{roomJid.user, roomJid.domain, {}} {}

XmppRoom::~XmppRoom() {
    Deactivate();
    *m_Alive = false;
}

void XmppRoom::Activate(const std::shared_ptr<XmppStream>& stream) {
    Deactivate();
    m_Stream = stream;
    m_Stream->AddDelegate(this);
}

void XmppRoom::Deactivate() {
    if (m_Stream)
        m_Stream->RemoveDelegate(this);
    m_Stream.reset();
    m_Joined = false;
    m_RealJids.clear();
}

void XmppRoom::JoinRoomUsingNickname(const std::string& nickname) {
    // A join while joined would be a rejoin, for which servers send the room's history again.
    if (!m_Stream || (m_Joined && nickname == m_Nickname))
        return;
    m_Nickname = nickname;
    XmlElement::Ptr presence = XmlElement::Make("presence");
    presence->SetAttribute("to", m_RoomJid.Bare() + "/" + nickname);
    presence->AddChild("x", kMucNs);
    m_Stream->SendElement(presence);
}

void XmppRoom::LeaveRoom() {
    // The nickname stays set after leaving, and m_Joined stays true until the room's unavailable
    // presence arrives; until then a join under the same nickname does nothing.
    if (!m_Stream || m_Nickname.empty())
        return;
    XmlElement::Ptr presence = XmlElement::Make("presence");
    presence->SetAttribute("to", m_RoomJid.Bare() + "/" + m_Nickname).SetAttribute("type", "unavailable");
    m_Stream->SendElement(presence);
}

void XmppRoom::SendMessageWithBody(const std::string& body) {
    if (!m_Stream)
        return;
    XmlElement::Ptr message = XmlElement::Make("message");
    message->SetAttribute("to", m_RoomJid.Bare()).SetAttribute("type", "groupchat");
    message->AddChild("body").SetText(body);
    m_Stream->SendElement(message);
}

void XmppRoom::SendFetch(XmppRoomFetch fetch) {
    if (!m_Stream)
        return;
    XmlElement::Ptr iq = XmlElement::Make("iq");
    iq->SetAttribute("type", "get").SetAttribute("to", m_RoomJid.Bare());
    if (fetch == XmppRoomFetch::ConfigurationForm) {
        iq->AddChild("query", kMucOwnerNs);
    } else {
        // The admin query selects by one attribute: moderators are a role, held while present, but
        // outcasts and members are lasting affiliations.
        XmlElement& item = iq->AddChild("query", kMucAdminNs).AddChild("item");
        if (fetch == XmppRoomFetch::ModeratorsList)
            item.SetAttribute("role", "moderator");
        else
            item.SetAttribute("affiliation", fetch == XmppRoomFetch::BanList ? "outcast" : "member");
    }
    std::weak_ptr<bool> alive = m_Alive;
    m_Stream->SendIq(iq, kFetchTimeoutSeconds, [this, alive, fetch](XmlElement::Ptr answer) {
        if (!alive.expired() && m_Delegate)
            m_Delegate->xmppRoomDidFetch(*this, fetch, answer);
    });
}

void XmppRoom::xmppStreamDidReceivePresence(XmppStream&, const XmlElement& presence) {
    const XmppJid from = XmppJid::Parse(presence.Attribute("from"));
    // The resource of a room address is the occupant's nickname, so a presence without one names
    // no occupant. An error, such as a refused join, leaves the state as it was.
    if (!from.SameBare(m_RoomJid) || from.resource.empty() || presence.Attribute("type") == "error")
        return;
    const XmlElement* user = presence.Child("x", kMucUserNs);
    bool self = from.resource == m_Nickname;
    std::string realJid;
    if (user != nullptr) {
        // Status 110 marks a presence as our own, which still holds when the room has given us
        // another nickname than the one asked for.
        for (const XmlElement* status : user->Children("status"))
            self = self || status->Attribute("code") == "110";
        if (const XmlElement* item = user->Child("item"))
            realJid = item->Attribute("jid");
    }
    if (presence.Attribute("type") == "unavailable") {
        m_RealJids.erase(from.resource);
        if (self && m_Joined) {
            m_Joined = false;
            if (m_Delegate)
                m_Delegate->xmppRoomDidLeave(*this);
        }
        return;
    }
    // Stored even when empty, so a later presence without an address clears the one known before.
    m_RealJids[from.resource] = realJid;
    if (self && !m_Joined) {
        m_Joined = true;
        if (m_Delegate)
            m_Delegate->xmppRoomDidJoin(*this);
    }
}

void XmppRoom::xmppStreamDidReceiveMessage(XmppStream&, const XmlElement& message) {
    const XmppJid from = XmppJid::Parse(message.Attribute("from"));
    if (!from.SameBare(m_RoomJid) || message.Attribute("type") != "groupchat" || message.Child("body") == nullptr)
        return;
    // Messages from the room itself have no nickname and so find no entry; their sender address is
    // empty.
    const auto found = m_RealJids.find(from.resource);
    if (m_Delegate)
        m_Delegate->xmppRoomDidReceiveMessage(*this, message, found == m_RealJids.end() ? "" : found->second);
}

void XmppRoom::xmppStreamDidDisconnect(XmppStream&, const std::string&) {
    // The delegate is not told of a leave here, and the nickname is kept. Clearing the flag lets
    // the same nickname join again on the next connection.
    m_Joined = false;
    m_RealJids.clear();
}

} // namespace Orvex
