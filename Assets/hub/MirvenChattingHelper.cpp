// Assets/hub/MirvenChattingHelper.cpp
#include "Assets/hub/MirvenChattingHelper.h"

#include "Assets/hub/HubScriptJson.h"
#include "Assets/hub/HubScripts.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <map>

namespace Game {
namespace {

using H = MirvenChattingHelper;

// Keeps one table of delegates for each kind of chat event, keyed by room, and calls the matching
// one when a hub message names that room. Entering, leaving and new-message registration pass the
// request to the plug-in and then change the tables. The message handlers parse the text, take
// "room_name" as the key and call the delegate found, or drop the event if there is none. The
// tables are static and outlive a helper object; when Instance has to create a helper, init
// empties them, so delegates stored before that are lost.
struct DelegateTables {
    std::map<std::string, H::IncomingMessageDelegate> mIncomingMessageDelegateHash;
    std::map<std::string, H::NewMessageDelegate> mNewMessageDelegateHash;
    std::map<std::string, H::DisconnectedRoomDelegate> mDisconnectedRoomDelegateHash;
    std::map<std::string, H::ReconnectedRoomDelegate> mReconnectedRoomDelegateHash;
    std::map<std::string, H::EnterRoomDelegate> mEnterRoomDelegateHash;
    std::map<std::string, H::FailedToEnterRoomDelegate> mFailedToEnterRoomDelegateHash;
    std::map<std::string, H::LeaveRoomDelegate> mLeaveRoomDelegateHash;
};

// Built on first use, so the tables exist whenever a caller asks, whatever the order of static
// initialisation.
DelegateTables& Tables() {
    static DelegateTables tables;
    return tables;
}

// Static data, which the collector scans.
MirvenChattingHelper* g_Helper = nullptr;

// The public room has no name, so it is filed under a reserved key; the tables can then use plain
// strings.
std::string KeyOf(const H::RoomName& roomName) {
    return roomName.value_or(H::PUBLIC_ROOM_KEY);
}

// The reverse of KeyOf: no name becomes PUBLIC_ROOM_KEY and comes back as no name, while "lobby"
// stays "lobby" both ways. The reserved key itself therefore cannot be reported as a room's name.
H::RoomName NameOf(const std::string& key) {
    return key == H::PUBLIC_ROOM_KEY ? std::nullopt : H::RoomName(key);
}

// The key is a copy of its own, so it does not depend on the body it was read from.
struct RoomMessage {
    HubScript::Json body;
    std::string key;
};

RoomMessage Read(Orvex::ManagedString* msg) {
    HubScript::Json body = HubScript::ParseObject(Orvex::ManagedStringToUTF8(msg));
    // Must be read before the body is moved into the answer on the next line. A message that
    // yields no room name gets an empty key.
    std::string key = HubScript::TextMember(body, "room_name").value_or("");
    return {std::move(body), std::move(key)};
}

// An entry that holds an empty delegate counts as no entry, so callers may call whatever they get
// without a second test.
template <typename D>
const D* Find(const std::map<std::string, D>& table, const std::string& key) {
    const auto found = table.find(key);
    return found != table.end() && found->second ? &found->second : nullptr;
}

// Serves the events that carry nothing but the room. The text is parsed before the lookup, so it
// must be a JSON object even when nobody listens.
template <typename D>
void NotifyRoom(const std::map<std::string, D>& table, Orvex::ManagedString* msg) {
    const RoomMessage message = Read(msg);
    if (const D* delegate = Find(table, message.key))
        (*delegate)(NameOf(message.key));
}

std::string TextOr(const HubScript::Json& record, const char* name) {
    return HubScript::TextMember(record, name).value_or("");
}

} // namespace

MirvenChattingHelper* MirvenChattingHelper::Instance() {
    // A pointer that is not null does not prove that the engine object still lives, so the object
    // test is asked as well, here and again after the search.
    if (g_Helper == nullptr || !OrvexEngine::Object(g_Helper)) {
        g_Helper = OrvexEngine::Object::FindObjectOfType<MirvenChattingHelper>();
        if (g_Helper == nullptr || !OrvexEngine::Object(g_Helper)) {
            // The new object bears the same name that init gives the plug-in, which ties the
            // plug-in's callbacks to this object. A helper found in the scene is taken as it is:
            // init does not run and the tables keep their delegates.
            g_Helper = OrvexEngine::GameObject(CALLBACK_METHOD).AddComponent<MirvenChattingHelper>();
            init();
        }
    }
    return g_Helper;
}

// Replaces all seven tables at once, then registers the callback name, so the plug-in is
// registered against empty tables.
void MirvenChattingHelper::init() {
    Tables() = DelegateTables();
    MirvenHubPlugin::RegisterChattingCallback(CALLBACK_METHOD);
}

void MirvenChattingHelper::Awake() {
    HubScript::Print("MirvenChattingHelper | Awake() ");
    // Keeps the object across scene changes; otherwise it would be destroyed with its scene and
    // the chat messages would lose their receiver.
    OrvexEngine::Object::DontDestroyOnLoad(OrvexEngine::ScriptBehaviour(this).gameObject());
}

void MirvenChattingHelper::EnterRoom(const RoomName& roomName, EnterRoomDelegate erDelegate,
                                     FailedToEnterRoomDelegate ferDelegate, IncomingMessageDelegate imDelegate,
                                     DisconnectedRoomDelegate rdDelegate, ReconnectedRoomDelegate rrDelegate) {
    MirvenHubPlugin::EnterRoom(roomName);
    // The five delegates go under one key. Entering the same room again replaces all five, and an
    // empty one passed here silences its event.
    const std::string key = KeyOf(roomName);
    DelegateTables& tables = Tables();
    tables.mEnterRoomDelegateHash[key] = std::move(erDelegate);
    tables.mFailedToEnterRoomDelegateHash[key] = std::move(ferDelegate);
    tables.mIncomingMessageDelegateHash[key] = std::move(imDelegate);
    tables.mDisconnectedRoomDelegateHash[key] = std::move(rdDelegate);
    tables.mReconnectedRoomDelegateHash[key] = std::move(rrDelegate);
}

void MirvenChattingHelper::LeaveRoom(const RoomName& roomName, LeaveRoomDelegate listener) {
    MirvenHubPlugin::LeaveRoom(roomName);
    const std::string key = KeyOf(roomName);
    DelegateTables& tables = Tables();
    tables.mEnterRoomDelegateHash.erase(key);
    tables.mIncomingMessageDelegateHash.erase(key);
    tables.mDisconnectedRoomDelegateHash.erase(key);
    tables.mReconnectedRoomDelegateHash.erase(key);
    // Stored only now because the leave event is answered later, by onLeaveRoom. Without a
    // listener the table is left alone, so a delegate from an earlier call for this room stays in
    // place.
    if (listener)
        tables.mLeaveRoomDelegateHash[key] = std::move(listener);
}

void MirvenChattingHelper::SendChattingMessage(const RoomName& roomName, const std::string& message) {
    MirvenHubPlugin::SendChatMessage(roomName, message);
}

// This table is separate from the ones EnterRoom fills, so a room's new-message delegate can be
// set without entering it, and LeaveRoom does not remove it.
void MirvenChattingHelper::RegisterNewMessageDelegate(const RoomName& roomName, NewMessageDelegate nmDelegate) {
    MirvenHubPlugin::RegisterNewMessageHandler(roomName);
    Tables().mNewMessageDelegateHash[KeyOf(roomName)] = std::move(nmDelegate);
}

void MirvenChattingHelper::UnregisterNewMessageDelegate(const RoomName& roomName) {
    MirvenHubPlugin::UnregisterNewMessageHandler(roomName);
    Tables().mNewMessageDelegateHash.erase(KeyOf(roomName));
}

void MirvenChattingHelper::SetIncomingMessageInterval(const RoomName& roomName, int32_t interval) {
    MirvenHubPlugin::SetIncomingMessageInterval(roomName, interval);
}

void MirvenChattingHelper::onEnterRoom(Orvex::ManagedString* msg) {
    NotifyRoom(Tables().mEnterRoomDelegateHash, msg);
}

void MirvenChattingHelper::onFailedToEnterRoom(Orvex::ManagedString* msg) {
    const RoomMessage message = Read(msg);
    // Read before the lookup, so the message needs its "statusCode" even when no delegate waits.
    // The value is narrowed to 32 bits, and the delegate's last argument is an empty text.
    const int32_t errorCode = static_cast<int32_t>(HubScript::IntegerMember(message.body, "statusCode"));
    if (const FailedToEnterRoomDelegate* delegate = Find(Tables().mFailedToEnterRoomDelegateHash, message.key))
        (*delegate)(NameOf(message.key), errorCode, "");
}

void MirvenChattingHelper::onDisconnectedRoom(Orvex::ManagedString* msg) {
    NotifyRoom(Tables().mDisconnectedRoomDelegateHash, msg);
}

void MirvenChattingHelper::onReconnectedRoom(Orvex::ManagedString* msg) {
    NotifyRoom(Tables().mReconnectedRoomDelegateHash, msg);
}

// The list is read whole, delegate or not: a record that does not read fails the message.
void MirvenChattingHelper::onIncomingMessage(Orvex::ManagedString* msg) {
    const RoomMessage message = Read(msg);
    // Lines are collected in the order the hub lists them and delivered in one call; an empty list
    // still calls the delegate, with no lines.
    std::vector<ChattingMessage> messageList;
    for (const HubScript::Json& record : HubScript::ArrayMember(message.body, "message_list")) {
        if (!record.is_object())
            HubScript::Fail("A chat line is not an object");
        // The time is required of each line, whereas a user id, nickname or text that yields
        // nothing becomes an empty string.
        const int64_t time = HubScript::IntegerMember(record, "msg_time");
        messageList.emplace_back(TextOr(record, "user_id"), TextOr(record, "nickname"), TextOr(record, "msg"), time);
    }
    if (const IncomingMessageDelegate* delegate = Find(Tables().mIncomingMessageDelegateHash, message.key))
        (*delegate)(NameOf(message.key), messageList);
}

void MirvenChattingHelper::onLeaveRoom(Orvex::ManagedString* msg) {
    NotifyRoom(Tables().mLeaveRoomDelegateHash, msg);
}

void MirvenChattingHelper::onNewMessage(Orvex::ManagedString* msg) {
    NotifyRoom(Tables().mNewMessageDelegateHash, msg);
}

// Binds each handler to the text name by which the runtime finds it. The names are separate
// strings, so renaming a C++ method does not rename its message, and a new handler needs its own
// entry here. The class is defined under CALLBACK_METHOD, the name also used for the object and
// the plug-in registration.
void DefineMirvenChattingHelper(Orvex::ManagedImage& image, const char* nameSpace) {
    DefineClass<H, Orvex::ScriptBehaviourLayout>(image, nameSpace, H::CALLBACK_METHOD)
        .Message<&H::Awake>(Messages::Awake)
        .Method<&H::onEnterRoom>("onEnterRoom")
        .Method<&H::onFailedToEnterRoom>("onFailedToEnterRoom")
        .Method<&H::onDisconnectedRoom>("onDisconnectedRoom")
        .Method<&H::onReconnectedRoom>("onReconnectedRoom")
        .Method<&H::onIncomingMessage>("onIncomingMessage")
        .Method<&H::onLeaveRoom>("onLeaveRoom")
        .Method<&H::onNewMessage>("onNewMessage");
}

} // namespace Game
