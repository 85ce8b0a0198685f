// MirvenHub/Request/MVLinkMessageRequest.h
#pragma once
#include <cstdint>
#include <string>

namespace Mirven {

// A push message to another hub user: the receiver and the four message texts; the chat fields
// are never set.
class MVLinkMessageRequest {
public:
    MVLinkMessageRequest(std::string receiverID, std::string msg_alert, std::string msg_sound, std::string msg_badge,
                         std::string msg_payload);

    const std::string& receiverID() const { return m_ReceiverID; }
    int64_t chatTokenID() const { return 0; }
    const std::string& message() const { return m_Empty; }
    const std::string& executeURLString() const { return m_Empty; }
    const std::string& msg_alert() const { return m_MsgAlert; }
    const std::string& msg_sound() const { return m_MsgSound; }
    const std::string& msg_badge() const { return m_MsgBadge; }
    const std::string& msg_payload() const { return m_MsgPayload; }

private:
    std::string m_ReceiverID;
    std::string m_MsgAlert;
    std::string m_MsgSound;
    std::string m_MsgBadge;
    std::string m_MsgPayload;
    std::string m_Empty;
};

} // namespace Mirven
