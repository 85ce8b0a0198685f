// MirvenHub/MVAuth/ChattingRooms.h
#pragma once
#include "MirvenHub/Common/MirvenError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace Mirven {

// The game chat's rooms as the hub client forwards them, which the chat installs. A room name
// that is absent means the public room. The default enters nothing (its handler hears that the
// chat is not signed in), answers every leave and sends nothing.
class ChattingRooms {
public:
    using ErrorHandler = std::function<void(MirvenError::Ptr error)>;
    // An array of chat message records {"msg", "msg_time", "nickname", "user_id"}, oldest first.
    using MessagesHandler = std::function<void(const nlohmann::ordered_json& messages)>;
    using Notice = std::function<void()>;

    virtual ~ChattingRooms() = default;
    virtual void enterRoomWithRoomName(const std::optional<std::string>& roomName, ErrorHandler enterHandler,
                                       MessagesHandler incomingMessageHandler, Notice disconnectedHandler,
                                       Notice reconnectedHandler);
    virtual void leaveRoomWithRoomName(const std::optional<std::string>& roomName, ErrorHandler handler);
    virtual void sendMessage(const std::string& message, const std::optional<std::string>& roomName);
    virtual void registerNewMessageHandler(const std::optional<std::string>& roomName, Notice handler);
    virtual void unregisterNewMessageHandler(const std::optional<std::string>& roomName);
};

} // namespace Mirven
