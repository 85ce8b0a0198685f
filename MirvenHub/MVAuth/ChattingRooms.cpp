// MirvenHub/MVAuth/ChattingRooms.cpp
#include "MirvenHub/MVAuth/ChattingRooms.h"

namespace Mirven {

void ChattingRooms::enterRoomWithRoomName(const std::optional<std::string>&, ErrorHandler enterHandler,
                                          MessagesHandler, Notice, Notice) {
    if (enterHandler)
        enterHandler(std::make_shared<MirvenError>("xmpp not logged in", 910, "xmpp not logged in"));
}

void ChattingRooms::leaveRoomWithRoomName(const std::optional<std::string>&, ErrorHandler handler) {
    if (handler)
        handler(nullptr);
}

void ChattingRooms::sendMessage(const std::string&, const std::optional<std::string>&) {}

void ChattingRooms::registerNewMessageHandler(const std::optional<std::string>&, Notice) {}

void ChattingRooms::unregisterNewMessageHandler(const std::optional<std::string>&) {}

} // namespace Mirven
