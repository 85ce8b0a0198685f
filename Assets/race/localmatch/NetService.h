// Assets/race/localmatch/NetService.h
#pragma once
// The local match's session as game code sees it: one component instance whose state is static.
// It starts and closes a session over a new connection component on its object, answers the
// device's role and identity, raises the session's five events, files networked entities as the
// device's own or the peer's, sends named messages to the other device, and each fixed step
// carries its own entities' records to the peer in one stream with the step count as the tick.
#include "Assets/kit/Delegate.h"
#include "Assets/race/localmatch/NetConnection.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

struct NetScriptBehaviour;
struct NetConnectionOrvexNetwork;

struct NetEventHandlerNoArgs : Delegate<void()> {};
struct NetEventHandlerWithID : Delegate<void(Orvex::ManagedString*)> {};

struct NetService : Orvex::ScriptBehaviourLayout {
    void Awake();
    void OnDestroy() {}
    void FixedUpdate();

    static bool StartSession(ConnectionMode cmode, SessionMode smode);
    static void CloseSession();
    static void BlockIncomingConnections();
    static ConnectionMode connectionMode();
    static NetConnectionOrvexNetwork* connection();
    static SessionMode sessionMode();
    static bool isServer();
    static bool isConnected();
    static std::string netID();
    static std::string serverNetID();
    static int32_t netIDHash();
    // The hash netIDHash takes of an identity, the same on every device.
    static int32_t HashOfNetID(const std::string& id);
    static void RegisterNetEntity(NetScriptBehaviour* netEntity);
    static void UnregisterNetEntity(NetScriptBehaviour* netEntity);
    static const std::vector<NetScriptBehaviour*>& localNetworkEntities();
    static const std::vector<NetScriptBehaviour*>& remoteNetworkEntities();
    static void BroadcastMessageToEveryone(OrvexEngine::Component destObject, Orvex::ManagedString* functionName,
                                           Orvex::ManagedString* data, bool reliable);
    static void SendMessageToServer(OrvexEngine::Component destObject, Orvex::ManagedString* functionName,
                                    Orvex::ManagedString* data, bool reliable);
    static void SendMessageToOthers(OrvexEngine::Component destObject, Orvex::ManagedString* functionName,
                                    Orvex::ManagedString* data, bool reliable);
    static void StartNetworkUpdate() {}

    // Raised by the connection only.
    static void OnServerInitialized();
    static void OnServerPlayerConnected(Orvex::ManagedString* netID);
    static void OnServerPlayerDisconnected(Orvex::ManagedString* netID);
    static void OnClientConnectedToServer(Orvex::ManagedString* netID);
    static void OnDisconnectedFromServer();

    enum class Event { ServerInitialized, ServerPlayerConnected, ServerPlayerDisconnected, ClientConnectedToServer,
                       DisconnectedFromServer };
    static void Subscribe(Event event, Orvex::ManagedDelegate* handler);
    static void Unsubscribe(Event event, Orvex::ManagedDelegate* handler);

    // The peer's stream of one fixed step, read into its entities in netIDHash order; each drops
    // a tick not above the last it took.
    static void ReceiveEntities(int32_t tick, const std::vector<uint8_t>& bytes);
    // The remote call carrying that stream, as hexadecimal digits.
    void OnNetServiceUpdate(int32_t tick, Orvex::ManagedString* hex);
    static int32_t fixedUpdateTick();
};

} // namespace Game
