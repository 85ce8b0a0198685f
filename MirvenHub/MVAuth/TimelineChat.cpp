// MirvenHub/MVAuth/TimelineChat.cpp
#include "MirvenHub/MVAuth/TimelineChat.h"

namespace Mirven {

void TimelineChat::setTimelineDelegate(TimelineMessageDelegate*) {}

void TimelineChat::enterClanRoomWithClanId(const std::string&, RoomHandler handler) {
    if (handler)
        handler(std::make_shared<MirvenError>("chatting is not available", 7, "chatting is not available"));
}

void TimelineChat::leaveClanRoomWithHandler(RoomHandler handler) {
    if (handler)
        handler(nullptr);
}

void TimelineChat::sendClanMessage(const std::string&) {}

} // namespace Mirven
