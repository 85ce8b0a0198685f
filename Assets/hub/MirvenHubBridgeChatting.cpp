// Assets/hub/MirvenHubBridgeChatting.cpp: chat rooms through the bridge, every room event sent to
// `chattingHandler` under the room name the scripts asked for.
#include "Assets/hub/MirvenHubBridge.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"

namespace Game {
namespace {

using Mirven::MirvenError;
using Json = MirvenHubBridge::Json;

// The scripts' empty name is the public room.
std::optional<std::string> RoomOf(const std::string& roomName) {
    return roomName.empty() ? std::nullopt : std::optional<std::string>(roomName);
}

// Undoes RoomOf for the answers: "clan7" comes back as "clan7", while the empty name has become no
// value and comes back as kPublicRoomKey.
std::string RoomNameText(const std::optional<std::string>& room) {
    return room.value_or(MirvenHubBridge::kPublicRoomKey);
}

} // namespace

// Room events from the client's callbacks all pass through here. The receiver is read when the
// block runs, so a handler changed in the meantime gets the event.
void MirvenHubBridge::SendRoomEvent(const std::optional<std::string>& room, const std::string& method, Json payload) {
    OnMain([room, method, payload = std::move(payload)]() mutable {
        MirvenHubBridge* bridge = Current();
        if (bridge == nullptr)
            return;
        Json text = {{"room_name", RoomNameText(room)}};
        // The room name goes in first and the payload is merged over it: a failed entry to "clan7"
        // with code 12 sends {"room_name": "clan7", "statusCode": 12}. A payload must not use the
        // key "room_name", since it would replace the name.
        text.update(payload);
        if (method == "onEnterRoom")
            Mirven::MirvenLog::log("enterRoom resultDict:%s", dictionaryToString(text).c_str());
        else if (method == "onFailedToEnterRoom")
            Mirven::MirvenLog::log("failedToEnterRoom resultDict:%s", dictionaryToString(text).c_str());
        bridge->Send(bridge->m_ChattingHandler, method, dictionaryToString(text));
    });
}

void MirvenHubBridge::_enterRoom(const std::string& roomName) {
    Mirven::MirvenLog::log("enterroom name:%s", roomName.c_str());
    const std::optional<std::string> room = RoomOf(roomName);
    OnMain([room] {
        if (Auth() == nullptr)
            return;
        Mirven::MirvenLog::log("enterroom API called name:%s", room.value_or("(null)").c_str());
        // One entry hands over four callbacks: the outcome, incoming messages, disconnection and
        // reconnection. Each holds its own copy of the room, because it can run long after this
        // block has ended.
        Auth()->enterChattingRoomWithRoomName(
            room,
            [room](MirvenError::Ptr error) {
                // Only a failure carries a status; a successful entry sends the room name alone.
                if (error)
                    SendRoomEvent(room, "onFailedToEnterRoom", Json{{"statusCode", error->code()}});
                else
                    SendRoomEvent(room, "onEnterRoom", Json::object());
            },
            [room](const Json& messages) { SendRoomEvent(room, "onIncomingMessage", Json{{"message_list", messages}}); },
            [room] { SendRoomEvent(room, "onDisconnectedRoom", Json::object()); },
            [room] { SendRoomEvent(room, "onReconnectedRoom", Json::object()); });
    });
}

// The completion ignores its error, so onLeaveRoom does not tell whether the leave succeeded.
// Without a client nothing is sent.
void MirvenHubBridge::_leaveRoom(const std::string& roomName) {
    const std::optional<std::string> room = RoomOf(roomName);
    OnMain([room] {
        if (Auth() != nullptr)
            Auth()->leaveChattingRoomWithRoomName(
                room, [room](MirvenError::Ptr) { SendRoomEvent(room, "onLeaveRoom", Json::object()); });
    });
}

void MirvenHubBridge::_sendChatMessage(const std::string& roomName, const std::string& message) {
    const std::optional<std::string> room = RoomOf(roomName);
    OnMain([room, message] {
        // The client takes the message first and the room second, the reverse of this method. No
        // completion is passed, so this call itself brings the scripts no answer.
        if (Auth() != nullptr)
            Auth()->sendChattingMessage(message, room);
    });
}

// onNewMessage only signals that something arrived and names the room; message contents come
// through onIncomingMessage, set up by _enterRoom.
void MirvenHubBridge::_registerNewMessageHandler(const std::string& roomName) {
    const std::optional<std::string> room = RoomOf(roomName);
    OnMain([room] {
        if (Auth() != nullptr)
            Auth()->registerNewChattingMessageHandler(
                room, [room] { SendRoomEvent(room, "onNewMessage", Json::object()); });
    });
}

// Pass the same name as when registering, the empty one for the public room, so that RoomOf yields
// the same room.
void MirvenHubBridge::_unregisterNewMessageHandler(const std::string& roomName) {
    const std::optional<std::string> room = RoomOf(roomName);
    OnMain([room] {
        if (Auth() != nullptr)
            Auth()->unregisterNewChattingMessageHandler(room);
    });
}

} // namespace Game
