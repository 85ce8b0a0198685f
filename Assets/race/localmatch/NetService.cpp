/*
 * Keeps one session for the whole process in a static state and moves the networked entities
 * across it. On a fixed step the local entities are written into one stream and sent as text; the
 * other device decodes it and lets its remote entities read from it in turn. The records carry no
 * names, so both devices must hold matching entities in the same order, which sorted registration
 * provides. Session requests are passed to the live connection, which reports back through the
 * methods that raise the events.
 */
#include "Assets/race/localmatch/NetService.h"

#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/race/localmatch/NetCarSync.h"
#include "Assets/race/localmatch/NetConnectionOrvexNetwork.h"
#include "Assets/race/localmatch/NetReadBitStream.h"
#include "Assets/race/localmatch/NetWriteBitStream.h"
#include "Assets/race/localmatch/RemoteCallArguments.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Game {
namespace {

constexpr size_t kEventCount = 5;
constexpr const char* kHexDigits = "0123456789abcdef";

// Outlives the scene objects it points to. The connection and the instance are engine components
// that may be destroyed while their pointers remain here, so they are tested as engine objects
// before a new instance or a connection call relies on them.
struct SessionState {
    ConnectionMode connectionMode = ConnectionMode::TCP;
    NetConnectionOrvexNetwork* connection = nullptr;
    std::vector<NetScriptBehaviour*> localEntities;
    std::vector<NetScriptBehaviour*> remoteEntities;
    int32_t fixedUpdateTick = 0;
    NetService* instance = nullptr;
    // Indexed by the numeric value of Event, so every value must stay below kEventCount.
    std::array<ManagedRef<Orvex::ManagedDelegate*>, kEventCount> events;
    NetWriteBitStream outgoing;
};

SessionState& Session() {
    static SessionState state;
    return state;
}

// The connection while its component lives.
NetConnectionOrvexNetwork* LiveConnection() {
    NetConnectionOrvexNetwork* connection = Session().connection;
    return connection != nullptr && OrvexEngine::Object(OrvexEngine::ScriptBehaviour(connection)) ? connection
                                                                                                   : nullptr;
}

std::vector<NetScriptBehaviour*>& EntityListOf(NetScriptBehaviour* netEntity) {
    // Without a live connection netIDHash() is 0, so only entities whose own hash is 0 count as
    // local. The choice is made at registration: an entity is not moved when the device's hash
    // changes later.
    return netEntity->netIDHash == NetService::netIDHash() ? Session().localEntities : Session().remoteEntities;
}

// The car sync is the one networked component with a record of its own.
void SerializeEntity(NetScriptBehaviour& entity, NetBitStream& stream, NetMessageInfo& info) {
    // The method is not virtual, so a call through the base type would run the empty base version
    // and neither write nor read a record. Another component type with a record needs its own
    // branch here.
    if (entity.m_Class->IsSubclassOf(RecordedClassOf<NetCarSync>()))
        static_cast<NetCarSync&>(entity).OnSerializeNetworkData(stream, info);
    else
        entity.OnSerializeNetworkData(stream, info);
}

void Raise(NetService::Event event, Orvex::ManagedString* netID) {
    Orvex::ManagedDelegate* handlers = Session().events[size_t(event)].Get();
    if (handlers == nullptr)
        return;
    // A null text selects the handler type without arguments. The casts are unchecked, so an event
    // that carries an ID must be raised with a non-null text, and its subscribers must be of the
    // matching type.
    if (netID != nullptr)
        static_cast<NetEventHandlerWithID*>(handlers)->Invoke(netID);
    else
        static_cast<NetEventHandlerNoArgs*>(handlers)->Invoke();
}

// The remote calls take texts: the stream goes as hexadecimal digits.
std::string ToHex(const std::vector<uint8_t>& bytes, size_t count) {
    std::string text;
    text.reserve(count * 2);
    for (size_t at = 0; at < count; ++at) {
        // Byte 175 becomes "af": 175 >> 4 is 10 and 175 & 15 is 15. A car's 28 bytes thus take 56
        // digits.
        text += kHexDigits[bytes[at] >> 4];
        text += kHexDigits[bytes[at] & 0xf];
    }
    return text;
}

bool FromHex(const std::string& text, std::vector<uint8_t>& bytes) {
    if (text.size() % 2 != 0)
        return false;
    bytes.clear();
    for (size_t at = 0; at < text.size(); at += 2) {
        const char* high = std::strchr(kHexDigits, text[at]);
        const char* low = std::strchr(kHexDigits, text[at + 1]);
        // strchr also finds the terminating zero, so a zero character in the text would pass as a
        // digit without the last two tests. Capital letters are refused, as ToHex writes small
        // ones.
        if (high == nullptr || low == nullptr || *high == '\0' || *low == '\0')
            return false;
        bytes.push_back(uint8_t((high - kHexDigits) << 4 | (low - kHexDigits)));
    }
    return true;
}

} // namespace

void NetService::Awake() {
    SessionState& session = Session();
    // The first living instance keeps its place. A later one returns here, and its FixedUpdate
    // does nothing because it is not the instance.
    if (session.instance != nullptr && OrvexEngine::Object(OrvexEngine::ScriptBehaviour(session.instance)))
        return;
    session.instance = this;
    // The static state may still hold the tick and entities of an earlier instance. The event
    // handlers are not cleared, so subscriptions carry over.
    session.fixedUpdateTick = 0;
    session.localEntities.clear();
    session.remoteEntities.clear();
}

bool NetService::StartSession(ConnectionMode cmode, SessionMode smode) {
    SessionState& session = Session();
    if (session.instance == nullptr)
        return false;
    session.connectionMode = cmode;
    // The old connection is destroyed before its successor is added. The new one goes on the
    // instance's own object, where its StartSession looks for the discovery component.
    if (NetConnectionOrvexNetwork* previous = LiveConnection())
        OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(previous));
    session.connection =
        OrvexEngine::ScriptBehaviour(session.instance).gameObject().AddComponent<NetConnectionOrvexNetwork>();
    return session.connection != nullptr && session.connection->StartSession(int32_t(smode));
}

void NetService::CloseSession() {
    if (NetConnectionOrvexNetwork* connection = LiveConnection())
        connection->CloseSession();
}

void NetService::BlockIncomingConnections() {
    if (NetConnectionOrvexNetwork* connection = LiveConnection())
        connection->BlockIncomingConnections();
}

ConnectionMode NetService::connectionMode() {
    return Session().connectionMode;
}

NetConnectionOrvexNetwork* NetService::connection() {
    return LiveConnection();
}

SessionMode NetService::sessionMode() {
    const NetConnectionOrvexNetwork* connection = LiveConnection();
    // Without a connection the mode reads as Server while isServer() returns false, so only
    // isServer() tells whether a live session is being served.
    return connection != nullptr ? connection->sessionMode() : SessionMode::Server;
}

bool NetService::isServer() {
    const NetConnectionOrvexNetwork* connection = LiveConnection();
    return connection != nullptr && connection->isServer();
}

bool NetService::isConnected() {
    const NetConnectionOrvexNetwork* connection = LiveConnection();
    return connection != nullptr && connection->isConnected();
}

std::string NetService::netID() {
    const NetConnectionOrvexNetwork* connection = LiveConnection();
    return connection != nullptr ? OrvexEngine::ToUTF8(connection->netID()) : std::string();
}

std::string NetService::serverNetID() {
    const NetConnectionOrvexNetwork* connection = LiveConnection();
    return connection != nullptr ? OrvexEngine::ToUTF8(connection->serverNetID()) : std::string();
}

int32_t NetService::HashOfNetID(const std::string& id) {
    // FNV-1a over the UTF-8 bytes: the same on every device.
    uint32_t hash = 2166136261u;
    // The cast to a byte stops a negative char from spreading its sign over the upper bits. The
    // result may be negative: "a" hashes to 3826002220, which is returned as -468965076.
    for (const char c : id)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int32_t>(hash);
}

int32_t NetService::netIDHash() {
    return LiveConnection() != nullptr ? HashOfNetID(netID()) : 0;
}

void NetService::RegisterNetEntity(NetScriptBehaviour* netEntity) {
    std::vector<NetScriptBehaviour*>& list = EntityListOf(netEntity);
    if (std::find(list.begin(), list.end(), netEntity) != list.end())
        return;
    // In netIDHash order, which both devices share.
    const auto at = std::upper_bound(list.begin(), list.end(), netEntity,
                                     [](const NetScriptBehaviour* a, const NetScriptBehaviour* b) {
                                         return a->netIDHash < b->netIDHash;
                                     });
    // Goes behind entities with an equal hash, so the entities of one owner stay in registration
    // order. Both devices must therefore register them in the same order, or a record would reach
    // the wrong car.
    list.insert(at, netEntity);
}

void NetService::UnregisterNetEntity(NetScriptBehaviour* netEntity) {
    // Searches both lists, because the device's own hash may have changed since registration and
    // EntityListOf could then name the wrong one.
    for (std::vector<NetScriptBehaviour*>* list : {&Session().localEntities, &Session().remoteEntities})
        list->erase(std::remove(list->begin(), list->end(), netEntity), list->end());
}

const std::vector<NetScriptBehaviour*>& NetService::localNetworkEntities() {
    return Session().localEntities;
}

const std::vector<NetScriptBehaviour*>& NetService::remoteNetworkEntities() {
    return Session().remoteEntities;
}

void NetService::BroadcastMessageToEveryone(OrvexEngine::Component destObject, Orvex::ManagedString* functionName,
                                            Orvex::ManagedString* data, bool reliable) {
    // With no connection the message goes straight to the object on this device, so callers need
    // no separate path for play without a session. The two senders below fall back in the same
    // way.
    if (NetConnectionOrvexNetwork* connection = LiveConnection())
        connection->BroadcastMessageToEveryone(destObject, functionName, data, reliable);
    else
        destObject.SendMessage(functionName, data, OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void NetService::SendMessageToServer(OrvexEngine::Component destObject, Orvex::ManagedString* functionName,
                                     Orvex::ManagedString* data, bool reliable) {
    if (NetConnectionOrvexNetwork* connection = LiveConnection())
        connection->SendMessageToServer(destObject, functionName, data, reliable);
    else
        destObject.SendMessage(functionName, data, OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void NetService::SendMessageToOthers(OrvexEngine::Component destObject, Orvex::ManagedString* functionName,
                                     Orvex::ManagedString* data, bool reliable) {
    if (NetConnectionOrvexNetwork* connection = LiveConnection())
        connection->SendMessageToOthers(destObject, functionName, data, reliable);
    else
        destObject.SendMessage(functionName, data, OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

// The connection calls this directly when it opens a server, both for a requested server and for a
// search that ended in serving.
void NetService::OnServerInitialized() {
    Raise(Event::ServerInitialized, nullptr);
}

void NetService::OnServerPlayerConnected(Orvex::ManagedString* netID) {
    Raise(Event::ServerPlayerConnected, netID);
}

void NetService::OnServerPlayerDisconnected(Orvex::ManagedString* netID) {
    Raise(Event::ServerPlayerDisconnected, netID);
}

void NetService::OnClientConnectedToServer(Orvex::ManagedString* netID) {
    Raise(Event::ClientConnectedToServer, netID);
}

void NetService::OnDisconnectedFromServer() {
    Raise(Event::DisconnectedFromServer, nullptr);
}

void NetService::Subscribe(Event event, Orvex::ManagedDelegate* handler) {
    ManagedRef<Orvex::ManagedDelegate*>& handlers = Session().events[size_t(event)];
    handlers.Reset(CombineHandlers(handlers.Get(), handler));
}

void NetService::Unsubscribe(Event event, Orvex::ManagedDelegate* handler) {
    ManagedRef<Orvex::ManagedDelegate*>& handlers = Session().events[size_t(event)];
    Orvex::ManagedDelegate* left = RemoveHandlers(handlers.Get(), handler);
    // Once the last handler is gone the slot is emptied, so Raise finds null and returns.
    if (left != nullptr)
        handlers.Reset(left);
    else
        handlers.Reset();
}

int32_t NetService::fixedUpdateTick() {
    return Session().fixedUpdateTick;
}

void NetService::FixedUpdate() {
    SessionState& session = Session();
    // Keeps a second NetService from advancing the shared tick or sending the entities twice in
    // one step.
    if (session.instance != this)
        return;
    // Counts on while disconnected or without local entities. Receivers drop a record whose tick
    // is not newer than the last, so the tick must rise before the records are sent.
    ++session.fixedUpdateTick;
    if (!isConnected() || session.localEntities.empty())
        return;
    // The stream is reused from step to step; without the reset the earlier records would be sent
    // again in front of the new ones.
    session.outgoing.Reset();
    NetMessageInfo info;
    info.timestamp = session.fixedUpdateTick;
    for (NetScriptBehaviour* entity : session.localEntities)
        SerializeEntity(*entity, session.outgoing, info);
    const OrvexEngine::NetworkView view = OrvexEngine::ScriptBehaviour(this).networkView();
    // Sent unbuffered, so old poses do not pile up for a device that joins later. Two local cars
    // make 56 bytes, or 112 digits, in one call.
    if (view)
        view.RPC("OnNetServiceUpdate", OrvexEngine::RPCMode::Others,
                 RemoteCallArguments({session.fixedUpdateTick,
                                      Orvex::ManagedStringFromUTF8(
                                          ToHex(session.outgoing.bytes(), size_t(session.outgoing.size())).c_str())}));
}

void NetService::OnNetServiceUpdate(int32_t tick, Orvex::ManagedString* hex) {
    std::vector<uint8_t> bytes;
    // Text with an odd length or a foreign character is dropped whole, and the remote cars then
    // get nothing from this step.
    if (FromHex(OrvexEngine::ToUTF8(hex), bytes))
        ReceiveEntities(tick, bytes);
}

void NetService::ReceiveEntities(int32_t tick, const std::vector<uint8_t>& bytes) {
    NetReadBitStream stream;
    stream.Assign(bytes, 0);
    NetMessageInfo info;
    info.timestamp = tick;
    // Records are matched to entities by position alone. With 56 bytes and three remote cars the
    // first two get a pose and the third is not reached. With 40 bytes the second car reads its
    // position, fails on the rotation and keeps the record out of its pipe.
    for (NetScriptBehaviour* entity : Session().remoteEntities) {
        if (stream.isEof() || stream.failed())
            return;
        SerializeEntity(*entity, stream, info);
    }
}

} // namespace Game
