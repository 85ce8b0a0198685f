// MirvenHub/MVAuth/TimelineChat.h
#pragma once
#include "MirvenHub/Common/MirvenError.h"

#include <functional>
#include <string>

namespace Mirven {

// What the clan room's messages are handed to.
class TimelineMessageDelegate {
public:
    virtual ~TimelineMessageDelegate() = default;
    virtual void onIncommingMessage(const std::string& message) = 0;
};

// The game chat's clan room as the timeline uses it, which the chat installs. The default enters
// no room (its handler gets an error) and sends nothing.
class TimelineChat {
public:
    using RoomHandler = std::function<void(MirvenError::Ptr error)>;

    virtual ~TimelineChat() = default;
    virtual void setTimelineDelegate(TimelineMessageDelegate* delegate);
    virtual void enterClanRoomWithClanId(const std::string& clanId, RoomHandler handler);
    virtual void leaveClanRoomWithHandler(RoomHandler handler);
    virtual void sendClanMessage(const std::string& message);
};

} // namespace Mirven
