// Assets/race/localmatch/NetConnectionOrvexNetwork.h
#pragma once
// The local match's connection over the engine's legacy networking: it finds the peer through the
// discovery on its object, serves or joins on port 25137, and by remote calls exchanges the
// server's address and every device's entry of the players table. A remote call counts only from
// the device that may make it: server information and removals from the server, and each entry
// under its sender's own address; the table holds at most kMaxNumPlayers entries. The match never
// leaves the loopback network: any other address, heard, called or configured, is refused.
#include "Assets/kit/NativeHandle.h"
#include "Assets/race/localmatch/ConnectedNetPlayer.h"
#include "Assets/race/localmatch/NetConnection.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/Network.h"

#include <string>

namespace Game {

struct LANBroadcastService;

struct NetConnectionOrvexNetwork : NetConnection {
    static constexpr int32_t kMaxNumPlayers = 4;
    static constexpr int32_t kConnectionPort = 25137;

    LANBroadcastService* _refLANBroadcastService;
    Orvex::ManagedString* _localIP;
    Orvex::ManagedString* _serverIP;
    OrvexEngine::NetworkViewID _localNVID;
    NativeHandle<ConnectedNetPlayers> _connectedPlayers;

    void Awake();
    void OnDestroy();
    bool StartSession(int32_t smode);
    void CloseSession();
    void BlockIncomingConnections();
    static bool IsLocalWifiAvailable();
    static bool isOnline() { return false; }
    Orvex::ManagedString* netID() const { return _localIP; }
    Orvex::ManagedString* serverNetID() const { return _serverIP; }

    void OnServerAvailable(Orvex::ManagedString* serverIP);
    void OnClientDecidedToStartServer();

    void OnServerInitialized();
    void OnPlayerConnected(OrvexEngine::NetworkPlayer nplayer);
    void OnConnectedToServer() {}
    void OnPlayerDisconnected(OrvexEngine::NetworkPlayer player);
    void OnDisconnectedFromServer();

    void OnClientRecieveServerInfo(Orvex::ManagedString* serverIP, OrvexEngine::NetworkMessageInfo info);
    void OnServerAckClientRecieveServerInfo(Orvex::ManagedString* clientIP, OrvexEngine::NetworkMessageInfo info);
    void AddConnectedNetworkViewIDIfUnique(Orvex::ManagedString* ip, OrvexEngine::NetworkViewID nvid,
                                           OrvexEngine::NetworkPlayer nplayer, OrvexEngine::NetworkMessageInfo info);
    void RemoveConnectedNetworkViewIDIfUnique(Orvex::ManagedString* guid, OrvexEngine::NetworkMessageInfo info);
    OrvexEngine::NetworkViewID GetConnectedNetworkViewID(Orvex::ManagedString* ip);

    void BroadcastMessageToEveryone(OrvexEngine::Component destObject, Orvex::ManagedString* functionName,
                                    Orvex::ManagedString* data, bool reliable);
    void SendMessageToServer(OrvexEngine::Component destObject, Orvex::ManagedString* functionName,
                             Orvex::ManagedString* data, bool reliable);
    void SendMessageToOthers(OrvexEngine::Component destObject, Orvex::ManagedString* functionName,
                             Orvex::ManagedString* data, bool reliable);

    ConnectedNetPlayers& ConnectedPlayers() { return _connectedPlayers.Get(); }
    // The table as the remote calls fill it, once their sender is known.
    void AddPlayer(const std::string& ip, OrvexEngine::NetworkViewID nvid, OrvexEngine::NetworkPlayer nplayer);
    void RemovePlayer(const std::string& guid);

private:
    void StartAnnouncing();
    void StopDiscovery();
    // Who made the call, by the address the connection knows it under.
    std::string SenderAddress(const OrvexEngine::NetworkMessageInfo& info) const;
    // Whether the call came from the server of this session.
    bool FromServer(const OrvexEngine::NetworkMessageInfo& info) const;
    void AnnounceOwnEntry();
    void SendNamed(OrvexEngine::Component destObject, Orvex::ManagedString* functionName, Orvex::ManagedString* data,
                   OrvexEngine::RPCMode mode);
};

} // namespace Game
