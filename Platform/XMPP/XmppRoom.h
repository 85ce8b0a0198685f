// Platform/XMPP/XmppRoom.h
#pragma once
#include "Platform/XMPP/XmlElement.h"
#include "Platform/XMPP/XmppJid.h"
#include "Platform/XMPP/XmppStreamDelegate.h"

#include <map>
#include <memory>
#include <string>

namespace Orvex {

class XmppStream;
class XmppRoom;

// What a room's fetch asks it for: its configuration form, or its outcasts, members or moderators.
enum class XmppRoomFetch { ConfigurationForm, BanList, MembersList, ModeratorsList };

// What a room tells its delegate, on the main queue.
class XmppRoomDelegate {
public:
    virtual ~XmppRoomDelegate() = default;
    virtual void xmppRoomDidJoin(XmppRoom&) {}
    virtual void xmppRoomDidLeave(XmppRoom&) {}
    // Group-chat messages with a body. The sender's real address is the one the room gave for that
    // occupant (empty when the room gave none, or the occupant has gone).
    virtual void xmppRoomDidReceiveMessage(XmppRoom&, const XmlElement& /*message*/, const std::string& /*senderRealJid*/) {}
    // The room's answer to one of its fetches: a result or an error (a member who may not see that
    // list), null when none came within the time-out.
    virtual void xmppRoomDidFetch(XmppRoom&, XmppRoomFetch, XmlElement::Ptr /*answer*/) {}
};

// One multi-user-chat room on a stream: joined under a nickname without asking for history (the
// room sends its default), left, and talked in; it keeps its occupants' real addresses from their
// presences.
class XmppRoom : public XmppStreamDelegate {
public:
    static constexpr const char* kMucNs = "http://jabber.org/protocol/muc";
    static constexpr const char* kMucUserNs = "http://jabber.org/protocol/muc#user";
    static constexpr const char* kMucOwnerNs = "http://jabber.org/protocol/muc#owner";
    static constexpr const char* kMucAdminNs = "http://jabber.org/protocol/muc#admin";
    static constexpr double kFetchTimeoutSeconds = 60.0;

    explicit XmppRoom(const XmppJid& roomJid);
    ~XmppRoom() override;

    const XmppJid& GetRoomJid() const { return m_RoomJid; }
    void SetDelegate(XmppRoomDelegate* delegate) { m_Delegate = delegate; }
    void Activate(const std::shared_ptr<XmppStream>& stream);
    void Deactivate();

    // Nothing while joined under that nickname.
    void JoinRoomUsingNickname(const std::string& nickname);
    void LeaveRoom();
    void SendMessageWithBody(const std::string& body);
    void FetchConfigurationForm() { SendFetch(XmppRoomFetch::ConfigurationForm); }
    void FetchBanList() { SendFetch(XmppRoomFetch::BanList); }
    void FetchMembersList() { SendFetch(XmppRoomFetch::MembersList); }
    void FetchModeratorsList() { SendFetch(XmppRoomFetch::ModeratorsList); }
    bool IsJoined() const { return m_Joined; }
    const std::string& GetNickname() const { return m_Nickname; }

    void xmppStreamDidReceivePresence(XmppStream&, const XmlElement& presence) override;
    void xmppStreamDidReceiveMessage(XmppStream&, const XmlElement& message) override;
    void xmppStreamDidDisconnect(XmppStream&, const std::string& reason) override;

private:
    void SendFetch(XmppRoomFetch fetch);

    XmppJid m_RoomJid;
    std::shared_ptr<XmppStream> m_Stream;
    XmppRoomDelegate* m_Delegate = nullptr;
    std::string m_Nickname;
    std::map<std::string, std::string> m_RealJids;
    bool m_Joined = false;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Orvex
