/*
 * Runs a session from discovery to teardown. StartSession either opens a server and announces it,
 * or starts a search that ends in one of two callbacks: join the server found, or become the
 * server. When a player connects, the server sends its information, the client marks itself
 * connected and acknowledges, and the acknowledgement marks the server connected too. NetService
 * sends no entities before that mark is set. The players table is filled and emptied by remote
 * calls that are judged by their sender's address.
 */
#include "Assets/race/localmatch/NetConnectionOrvexNetwork.h"

#include "Assets/race/localmatch/LANBroadcastService.h"
#include "Assets/race/localmatch/NetService.h"
#include "Assets/race/localmatch/RemoteCallArguments.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedUdpSocket.h"

namespace Game {
namespace {

constexpr int32_t kServerConnections = 4;
constexpr int32_t kServerMaxConnections = 8;
constexpr int32_t kRefuseConnections = -1;

using OrvexEngine::Network;
using OrvexEngine::NetworkPlayer;
using OrvexEngine::NetworkViewID;
using OrvexEngine::RPCMode;

std::string Text(Orvex::ManagedString* value) {
    return OrvexEngine::ToUTF8(value);
}

Orvex::ManagedString* NewText(const std::string& text) {
    return Orvex::ManagedStringFromUTF8(text.data(), text.size());
}

// The local match stays on loopback; anything else is refused with a line saying so.
bool OnLoopback(const std::string& address, const char* what) {
    if (Orvex::ManagedUdpSocket::IsLoopback(address))
        return true;
    OrvexEngine::Debug::LogWarning(
        NewText(std::string("The local match refuses to ") + what + " " + address + ": it stays on loopback"));
    return false;
}

} // namespace

void NetConnectionOrvexNetwork::Awake() {
    ConnectedPlayers().clear();
    _localIP = NewText("");
    _serverIP = NewText("");
    // Unassigned means that this device has no view ID yet; OnServerInitialized and
    // OnClientRecieveServerInfo both test for it before they allocate one.
    _localNVID = NetworkViewID::unassigned();
}

void NetConnectionOrvexNetwork::OnDestroy() {
    _connectedPlayers.Release();
}

bool NetConnectionOrvexNetwork::IsLocalWifiAvailable() {
    return OrvexEngine::Application::internetReachability() ==
           OrvexEngine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool NetConnectionOrvexNetwork::StartSession(int32_t smode) {
    // Stored ahead of the checks, so sessionMode() reports the requested role even when this
    // method returns false.
    _sessionMode = smode;
    const OrvexEngine::ScriptBehaviour self(this);
    _refLANBroadcastService = self.gameObject().GetComponent<LANBroadcastService>();
    if (_refLANBroadcastService == nullptr)
        return false;
    OrvexEngine::ScriptBehaviour(_refLANBroadcastService).enabled(true);
    // The discovery component sits on the same object and is not replaced with the connection, so
    // a search or announcement of an earlier session is ended before this one picks its role.
    _refLANBroadcastService->StopBroadCasting();
    if (!IsLocalWifiAvailable())
        return false;
    // The address the engine's networking binds, which must be a loopback one before anything opens.
    if (!OnLoopback(Text(Network::player().ipAddress()), "serve or join from"))
        return false;
    if (smode == int32_t(SessionMode::Server)) {
        const OrvexEngine::NetworkConnectionError result =
            Network::InitializeServer(kServerConnections, kConnectionPort, true);
        Network::maxConnections(kServerMaxConnections);
        if (result != OrvexEngine::NetworkConnectionError::NoError)
            return false;
    }
    // From here on this address is the device's netID. NetService hashes it to tell local entities
    // from remote ones, so entities registered earlier were filed without it.
    _localIP = Network::player().ipAddress();
    _refLANBroadcastService->setLocalIP(_localIP);
    if (smode == int32_t(SessionMode::Server)) {
        _refLANBroadcastService->StartAnnounceBroadCasting();
        _serverIP = _localIP;
        NetService::OnServerInitialized();
        return true;
    }
    // Every mode except Server searches, so OnlineAutoMatch and OnlineInvite do the same as
    // Client. True then means that the search has begun, not that a server was found.
    NetConnectionOrvexNetwork* self_ = this;
    _refLANBroadcastService->StartSearchBroadCasting(
        MakeDelegate<delJoinServer>([self_](Orvex::ManagedString* ip) { self_->OnServerAvailable(ip); }),
        MakeDelegate<delStartServer>([self_] { self_->OnClientDecidedToStartServer(); }));
    return true;
}

void NetConnectionOrvexNetwork::StopDiscovery() {
    if (_refLANBroadcastService != nullptr)
        _refLANBroadcastService->StopBroadCasting();
}

void NetConnectionOrvexNetwork::StartAnnouncing() {
    // One service both searches and announces, so the search that led here has to end before the
    // announcement starts.
    StopDiscovery();
    _refLANBroadcastService->setLocalIP(_localIP);
    _refLANBroadcastService->StartAnnounceBroadCasting();
}

void NetConnectionOrvexNetwork::OnServerAvailable(Orvex::ManagedString* serverIP) {
    StopDiscovery();
    if (!OnLoopback(Text(serverIP), "connect to"))
        return;
    // Set before connecting, because FromServer compares against it as soon as the server's first
    // call comes in. A refused address leaves the old value in place.
    _serverIP = serverIP;
    Network::Connect(_serverIP, kConnectionPort);
}

void NetConnectionOrvexNetwork::OnClientDecidedToStartServer() {
    _serverIP = _localIP;
    // The search began with a client role. Without this change isServer() would stay false, and
    // the acknowledgement of a joining client would be ignored.
    _sessionMode = int32_t(SessionMode::Server);
    Network::InitializeServer(kServerConnections, kConnectionPort, false);
    StartAnnouncing();
    NetService::OnServerInitialized();
}

// Only fills in the view ID, and only once, as a second call finds it assigned. The session event
// of the same name is raised by StartSession and OnClientDecidedToStartServer instead.
void NetConnectionOrvexNetwork::OnServerInitialized() {
    if (_localNVID == NetworkViewID::unassigned())
        _localNVID = Network::AllocateViewID();
}

// Publishes this device's row to every device, itself included, and buffered so that one joining
// later gets it too. The receiver files the row under the sender's address and does not read the
// address passed here.
void NetConnectionOrvexNetwork::AnnounceOwnEntry() {
    if (const OrvexEngine::NetworkView view = OrvexEngine::ScriptBehaviour(this).networkView())
        view.RPC("AddConnectedNetworkViewIDIfUnique", RPCMode::AllBuffered,
                 RemoteCallArguments({_localIP, _localNVID, Network::player()}));
}

// First step of the handshake, on the server. _isConnected is left alone here: it turns true when
// the client's acknowledgement arrives, so NetService does not yet send entities to the new
// player.
void NetConnectionOrvexNetwork::OnPlayerConnected(NetworkPlayer) {
    if (const OrvexEngine::GameObject menu = OrvexEngine::GameObject::Find("/MultiplayerMenu"))
        menu.SendMessage("OnNetServerPlayerConnected", NewText(""), OrvexEngine::SendMessageOptions::RequireReceiver);
    SendMessageToOthers(OrvexEngine::ScriptBehaviour(this), NewText("OnClientRecieveServerInfo"), _serverIP, true);
    AnnounceOwnEntry();
}

std::string NetConnectionOrvexNetwork::SenderAddress(const OrvexEngine::NetworkMessageInfo& info) const {
    // The engine names no player for a call this device makes to itself.
    const std::string address = Text(info.sender().ipAddress());
    return address.empty() ? Text(_localIP) : address;
}

// On the server _serverIP is its own _localIP, and SenderAddress falls back to _localIP for its
// calls to itself, so those pass as well. That is how the server's own table follows the removals
// it sends out.
bool NetConnectionOrvexNetwork::FromServer(const OrvexEngine::NetworkMessageInfo& info) const {
    return SenderAddress(info) == Text(_serverIP);
}

void NetConnectionOrvexNetwork::OnClientRecieveServerInfo(Orvex::ManagedString*,
                                                          OrvexEngine::NetworkMessageInfo info) {
    // The server's address is the one this client connected to; the text it sends is not taken.
    if (_isConnected || _localNVID != NetworkViewID::unassigned() || isServer() || !FromServer(info))
        return;
    _isConnected = true;
    // The view ID has to exist before AnnounceOwnEntry, which sends it to the other devices as
    // part of the row.
    _localNVID = Network::AllocateViewID();
    AnnounceOwnEntry();
    SendMessageToServer(OrvexEngine::ScriptBehaviour(this), NewText("OnServerAckClientRecieveServerInfo"),
                        _localIP, true);
    // Raised after the flag, the row and the acknowledgement, so handlers already see
    // isConnected() as true.
    NetService::OnClientConnectedToServer(NewText(""));
}

// Last step of the handshake. The text argument is not read: the event carries the address the
// connection reports for the sender.
void NetConnectionOrvexNetwork::OnServerAckClientRecieveServerInfo(Orvex::ManagedString*,
                                                                   OrvexEngine::NetworkMessageInfo info) {
    if (!isServer())
        return;
    _isConnected = true;
    NetService::OnServerPlayerConnected(NewText(SenderAddress(info)));
}

void NetConnectionOrvexNetwork::AddConnectedNetworkViewIDIfUnique(Orvex::ManagedString*, NetworkViewID nvid,
                                                                  NetworkPlayer, OrvexEngine::NetworkMessageInfo info) {
    // Keyed by who sent it: no device enters another under its own or a made-up address.
    AddPlayer(SenderAddress(info), nvid, info.sender());
}

// Keeps one row per address. The same address with the same view ID changes nothing; with a
// different one the old row is erased and the new one goes to the end. When four rows are present
// a fifth address is dropped without notice, while a replacement still fits, since its erase
// leaves three.
void NetConnectionOrvexNetwork::AddPlayer(const std::string& ip, NetworkViewID nvid, NetworkPlayer nplayer) {
    ConnectedNetPlayers& players = ConnectedPlayers();
    for (auto entry = players.begin(); entry != players.end(); ++entry) {
        if (entry->ip != ip)
            continue;
        if (entry->nvid == nvid)
            return;
        players.erase(entry);
        // The loop must end here, because erase has made the iterator unusable.
        break;
    }
    if (players.size() < size_t(kMaxNumPlayers))
        players.push_back({ip, nvid, nplayer});
}

void NetConnectionOrvexNetwork::RemoveConnectedNetworkViewIDIfUnique(Orvex::ManagedString* guid,
                                                                     OrvexEngine::NetworkMessageInfo info) {
    if (FromServer(info))
        RemovePlayer(Text(guid));
}

// Looks a row up by the engine's guid, not by the address that AddPlayer uses as the key. A guid
// that no row has leaves the table as it was.
void NetConnectionOrvexNetwork::RemovePlayer(const std::string& guid) {
    ConnectedNetPlayers& players = ConnectedPlayers();
    for (auto entry = players.begin(); entry != players.end(); ++entry) {
        if (Text(entry->networkplayer.guid()) != guid)
            continue;
        // Done before the erase, since the row holds the player this call needs. It clears the
        // player's buffered calls, so a device that joins later is not told of someone who has
        // left.
        Network::RemoveRPCs(entry->networkplayer);
        players.erase(entry);
        return;
    }
}

NetworkViewID NetConnectionOrvexNetwork::GetConnectedNetworkViewID(Orvex::ManagedString* ip) {
    const std::string address = Text(ip);
    for (const ConnectedNetPlayer& entry : ConnectedPlayers())
        if (entry.ip == address)
            return entry.nvid;
    // An address without a row gives an ID made of zeros, so the caller has to compare the result
    // rather than expect a failure.
    return NetworkViewID(Orvex::NetworkViewIDLayout{0, 0, 0});
}

void NetConnectionOrvexNetwork::OnPlayerDisconnected(NetworkPlayer player) {
    // Handlers run before the row is removed, so they can still look the leaving player up by
    // address.
    NetService::OnServerPlayerDisconnected(player.ipAddress());
    const OrvexEngine::NetworkView view = OrvexEngine::ScriptBehaviour(this).networkView();
    // While the network is up the removal goes to every device and comes back to this one through
    // RemoveConnectedNetworkViewIDIfUnique. Otherwise nobody can be told, and only the local table
    // changes.
    if (view && Network::peerType() != OrvexEngine::NetworkPeerType::Disconnected)
        view.RPC("RemoveConnectedNetworkViewIDIfUnique", RPCMode::AllBuffered, RemoteCallArguments({player.guid()}));
    else
        RemovePlayer(Text(player.guid()));
}

void NetConnectionOrvexNetwork::OnDisconnectedFromServer() {
    _isConnected = false;
    _serverIP = NewText("");
    Network::RemoveRPCs(Network::player());
    ConnectedPlayers().clear();
    StopDiscovery();
    // Raised last, so that handlers find the session already torn down: not connected, the table
    // empty and the discovery stopped.
    NetService::OnDisconnectedFromServer();
}

void NetConnectionOrvexNetwork::CloseSession() {
    if (!IsLocalWifiAvailable())
        return;
    // Changes only this device's table. The other devices drop the row when the server handles
    // OnPlayerDisconnected.
    RemovePlayer(Text(Network::player().guid()));
    StopDiscovery();
    Network::Disconnect();
}

// Closes the door without ending the match: unlike CloseSession it does not disconnect. The
// discovery component stays switched off until the next StartSession enables it again.
void NetConnectionOrvexNetwork::BlockIncomingConnections() {
    StopDiscovery();
    if (_refLANBroadcastService != nullptr)
        OrvexEngine::ScriptBehaviour(_refLANBroadcastService).enabled(false);
    Network::maxConnections(kRefuseConnections);
}

// The three senders below differ only in the mode they pass. With a network view on the
// destination and a running peer, the named method is called remotely; otherwise the message goes
// to the destination on this device, whatever the mode. So SendMessageToOthers without a network
// reaches this device itself.
void NetConnectionOrvexNetwork::SendNamed(OrvexEngine::Component destObject, Orvex::ManagedString* functionName,
                                          Orvex::ManagedString* data, RPCMode mode) {
    const OrvexEngine::NetworkView view = destObject.networkView();
    if (view && Network::peerType() != OrvexEngine::NetworkPeerType::Disconnected)
        view.RPC(functionName, mode, RemoteCallArguments({data}));
    else
        destObject.SendMessage(functionName, data, OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void NetConnectionOrvexNetwork::BroadcastMessageToEveryone(OrvexEngine::Component destObject,
                                                           Orvex::ManagedString* functionName,
                                                           Orvex::ManagedString* data, bool) {
    // Buffered, so a device that joins later receives the message too; SendMessageToOthers does
    // the same, while SendMessageToServer is not buffered.
    SendNamed(destObject, functionName, data, RPCMode::AllBuffered);
}

void NetConnectionOrvexNetwork::SendMessageToServer(OrvexEngine::Component destObject,
                                                    Orvex::ManagedString* functionName, Orvex::ManagedString* data,
                                                    bool) {
    SendNamed(destObject, functionName, data, RPCMode::Server);
}

void NetConnectionOrvexNetwork::SendMessageToOthers(OrvexEngine::Component destObject,
                                                    Orvex::ManagedString* functionName, Orvex::ManagedString* data,
                                                    bool) {
    SendNamed(destObject, functionName, data, RPCMode::OthersBuffered);
}

} // namespace Game
