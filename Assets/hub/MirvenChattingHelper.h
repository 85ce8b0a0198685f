// Assets/hub/MirvenChattingHelper.h
#pragma once
// The game screens' side of the hub chat: one persistent object named "MirvenChattingHelper" that
// enters and leaves rooms, sends lines and registers for new-message notices, and hands the
// bridge's room messages to the delegates a screen registered per room. A delegate hears the
// public room as no name; one delegate a room and kind, a later registration replacing it.
#include "Assets/hub/ChattingMessage.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct MirvenChattingHelper : Orvex::ScriptBehaviourLayout {
    using RoomName = std::optional<std::string>;
    using EnterRoomDelegate = std::function<void(const RoomName& roomName)>;
    using FailedToEnterRoomDelegate =
        std::function<void(const RoomName& roomName, int32_t errorCode, const std::string& errorMessage)>;
    using DisconnectedRoomDelegate = std::function<void(const RoomName& roomName)>;
    using ReconnectedRoomDelegate = std::function<void(const RoomName& roomName)>;
    using IncomingMessageDelegate =
        std::function<void(const RoomName& roomName, const std::vector<ChattingMessage>& messageList)>;
    using LeaveRoomDelegate = std::function<void(const RoomName& roomName)>;
    using NewMessageDelegate = std::function<void(const RoomName& roomName)>;

    static constexpr const char* CALLBACK_METHOD = "MirvenChattingHelper";
    static constexpr const char* PUBLIC_ROOM_KEY = "public_room_key_for_mirevn_cahtting_room";

    // Found in the scene as it is, or made on its own object and set up.
    static MirvenChattingHelper* Instance();

    void Awake();

    void EnterRoom(const RoomName& roomName, EnterRoomDelegate erDelegate, FailedToEnterRoomDelegate ferDelegate,
                   IncomingMessageDelegate imDelegate, DisconnectedRoomDelegate rdDelegate,
                   ReconnectedRoomDelegate rrDelegate);
    // The failed-to-enter delegate stays.
    void LeaveRoom(const RoomName& roomName, LeaveRoomDelegate listener);
    void SendChattingMessage(const RoomName& roomName, const std::string& message);
    void RegisterNewMessageDelegate(const RoomName& roomName, NewMessageDelegate nmDelegate);
    void UnregisterNewMessageDelegate(const RoomName& roomName);
    // No effect on the native side.
    void SetIncomingMessageInterval(const RoomName& roomName, int32_t interval);

    void onEnterRoom(Orvex::ManagedString* msg);
    void onFailedToEnterRoom(Orvex::ManagedString* msg);
    void onDisconnectedRoom(Orvex::ManagedString* msg);
    void onReconnectedRoom(Orvex::ManagedString* msg);
    void onIncomingMessage(Orvex::ManagedString* msg);
    void onLeaveRoom(Orvex::ManagedString* msg);
    void onNewMessage(Orvex::ManagedString* msg);

private:
    static void init();
};

} // namespace Game
