// MirvenHub/Request/MVLinkMessageRequest.cpp
#include "MirvenHub/Request/MVLinkMessageRequest.h"

namespace Mirven {

MVLinkMessageRequest::MVLinkMessageRequest(std::string receiverID, std::string msg_alert, std::string msg_sound,
                                           std::string msg_badge, std::string msg_payload)
    : m_ReceiverID(std::move(receiverID)), m_MsgAlert(std::move(msg_alert)), m_MsgSound(std::move(msg_sound)),
      m_MsgBadge(std::move(msg_badge)), m_MsgPayload(std::move(msg_payload)) {}

} // namespace Mirven
