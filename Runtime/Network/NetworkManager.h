// Runtime/Network/NetworkManager.h
#pragma once
// The project's legacy multiplayer network (manager-context slot 13): the one peer of the
// networking kit, whether this process is a server, a client or neither, the player list, the
// view-ID batches, the views, the routing and buffering of remote calls, and the per-frame step
// that takes the peer's packets and sends the views' state.
#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/Peer.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Network/NetworkInstantiate.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/ViewIDBatchAllocator.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

class ConnectionTester;
class GameObject;
class MessageRecord;
class NetworkView;
class PingTime;

struct NetworkPlayerRecord {
    int32_t playerID = -1;
    // The player's bit in every view's scope and initial-state sets.
    int32_t slotIndex = 0;
    SystemAddress address;
    uint32_t receiveGroups = 0xFFFFFFFFu;
    uint32_t sendGroups = 0xFFFFFFFFu;
    // Set while the player's leaving is being announced.
    bool disconnected = false;
    bool proxied = false;
    std::string identifierText;
};

// A call kept on the server for players who join later.
struct BufferedRPC {
    std::string name;
    NetworkViewID viewID;
    int32_t playerID = -1;
    int32_t group = 0;
    BitStream stream;
};

// Bounds and addresses a deployment may change; the defaults serve the local match on loopback.
struct NetworkSettings {
    // Servers and clients bind this address; the own player's address is this one. Empty binds
    // every interface, and the local address is then the one a datagram to localAddressProbe
    // would leave from.
    std::string bindAddress = "127.0.0.1";
    std::string localAddressProbe = "127.0.0.1";
    // Packets taken from the peer a frame; the rest wait for the next frame.
    int32_t maxPacketsPerFrame = 1024;
    // The RPC buffer stops keeping calls beyond these.
    size_t rpcBufferMaxEntries = 4096;
    size_t rpcBufferMaxBytes = 4u << 20;
    // Batches of view IDs one player may hold.
    int32_t maxBatchesPerPlayer = 1024;
    // The NAT facilitator a server started with NAT on stays linked to.
    std::string facilitatorHost = "127.0.0.1";
    uint16_t facilitatorPort = 50005;
    // The connection proxy: with useProxy on, a server sets up a relay with it and a client joins
    // its server through it, both giving the proxy's own password. Nothing in the game turns it on.
    bool useProxy = false;
    std::string proxyHost = "127.0.0.1";
    uint16_t proxyPort = 10746;
    std::string proxyPassword;
};

// Whether the application's quit request still stands: a script may cancel it while it hears
// "OnApplicationQuit". The flag lies above networking, so the player installs the query; without
// one the request stands.
using NetworkQuitRequestQuery = bool (*)();
void SetNetworkQuitRequestQuery(NetworkQuitRequestQuery query);

class NetworkManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 149;

    NetworkManager(MemLabelId label, ObjectCreationMode mode);
    ~NetworkManager() override;

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void NetworkUpdate() override { PerFrameUpdate(); }
    void NetworkOnApplicationQuit() override { ShutdownOnQuit(); }

    // Script-facing operations; results are NetworkConnectionError codes.
    int32_t InitializeServer(int32_t connections, int32_t listenPort, bool useNAT);
    int32_t ConnectToSingleIP(const std::string& ip, int32_t remotePort, int32_t localPort,
                              const std::string& password);
    // The direct probe: pings the addresses on the port and joins whichever answers first, with the
    // password; with no answer in 6 seconds the per-frame step gives up. Results as
    // ConnectToSingleIP's.
    int32_t ConnectByProbe(const std::vector<std::string>& addresses, uint16_t port, const std::string& password);
    // A client behind NAT: through the facilitator to the server of that peer identifier, which
    // it then joins with the password. Results as ConnectToSingleIP's.
    int32_t ConnectViaFacilitator(uint64_t targetGuid, const std::string& password);
    void Disconnect(int32_t timeoutMs, bool reset);
    void SetIncomingLimit(int32_t count);
    int32_t GetIncomingLimit() const { return m_IncomingLimit; }
    int32_t GetOwnPlayer() const { return m_OwnPlayer; }
    int32_t GetRole() const { return m_Role; }
    double GetNetworkSeconds() const;
    uint64_t GetNetworkTimeMs() const;
    std::string PlayerIPText(int32_t playerID) const;
    std::string PlayerIdentifierText(int32_t playerID) const;
    std::string OwnIdentifierText() const;
    // The bound address (the own player's address on the local match), else the probed one.
    std::string GetLocalIP() const;
    NetworkViewID AllocateViewID();
    bool IsViewIDMine(const NetworkViewID& id) const;
    int32_t GetViewIDOwner(const NetworkViewID& id) const { return m_BatchAllocator.OwnerOf(id); }
    void RemoveRPCs(int32_t playerID, const NetworkViewID& viewID, uint32_t groupMask);

    void PerFrameUpdate();
    // Acts only while the quit request stands.
    void ShutdownOnQuit();
    // A redirect of the master server: the link to the old facilitator closes and one to the new
    // address opens; losing either old address later is not taken for a player leaving.
    void ChangeFacilitator(const SystemAddress& address);
    void RememberPreviousMasterServer(const SystemAddress& address) { m_PrevMasterAddr = address; }
    const SystemAddress& GetFacilitatorAddress() const { return m_FacilitatorAddr; }
    bool IsNATEnabled() const { return m_PunchEnabled; }
    // A connection test against the tester service (state 1 the NAT type, else the external
    // port), polled every frame; the clock answers whole seconds. Nothing here starts one but
    // whoever calls this.
    void StartConnectionTest(const SystemAddress& tester, int32_t state, int64_t (*clock)());
    int32_t GetTesterResult() const { return m_TesterResult; }
    // The per-frame step sends queued pings one at a time on the ping thread; the queue holds a
    // reference of its own on the job until its ping ran.
    void QueuePing(PingTime& job);

    // Queries of the other parts of the networking.
    bool RunsAsServer() const { return m_Role == 1; }
    bool RunsAsClient() const { return m_Role == 2; }
    Peer& GetPeer() { return m_Peer; }
    int32_t GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int32_t level) { m_DebugLevel = level; }
    float GetSendrate() const { return m_Sendrate; }
    void SetSendrate(float rate) { m_Sendrate = rate; }
    const NetworkSettings& GetSettings() const { return m_Settings; }
    // The facilitator's and the proxy's addresses are resolved anew from the settings.
    void SetSettings(const NetworkSettings& settings);
    const std::vector<NetworkPlayerRecord>& GetPlayers() const { return m_PlayerList; }
    int32_t GetPlayerIDByAddress(const SystemAddress& address) const;
    const NetworkPlayerRecord* FindPlayerRecord(const SystemAddress& address) const;
    SystemAddress AddressOfPlayer(int32_t playerID) const;
    SystemAddress OwnPublicAddress() const { return m_Peer.GetExternalID(); }
    const SystemAddress& GetServerAddress() const { return m_ServerAddr; }
    bool IsGroupEnabled(int32_t group) const;
    bool IsSendingEnabledForPlayer(const SystemAddress& address, int32_t group) const;
    bool IsReceivingEnabledForPlayer(const SystemAddress& address, int32_t group) const;
    size_t GetSlotCount() const { return m_SlotBits.size(); }
    const std::vector<BufferedRPC>& GetBufferedRPCs() const { return m_CallBuffer; }
    // The port the proxy relays this server's clients on; 0 without a relay.
    uint16_t GetProxyRelayPort() const { return m_ProxyRelayPort; }
    // A message to a player, or to the server, wrapped for the proxy when it is reached through it.
    bool SendToPlayer(const BitStream& message, PacketReliability reliability, const SystemAddress& address);

    // Views enter the lists as they load and as they are enabled.
    void AddLoadedView(NetworkView& view);
    void AddActiveView(NetworkView& view, bool stateSynchronized);
    void RemoveActiveView(NetworkView& view);
    void RemoveView(NetworkView& view);
    NetworkView* FindNetworkView(const NetworkViewID& id) const;
    uint32_t GetScenePrefix() const { return m_ScenePrefix; }
    // Scene IDs for views set up while a scene is authored: one past the highest loaded, and the
    // view's own unless it is 0, not a scene ID or carried by another active view.
    NetworkViewID FreshSceneViewID() const;
    NetworkViewID RepairSceneViewID(const NetworkView& view, const NetworkViewID& id) const;

    // The prefab instantiations name by asset; null when the asset has none.
    GameObject* FindPrefab(const NetworkAssetGUID& guid) const;
    void SetPrefabForAsset(const NetworkAssetGUID& guid, GameObject* prefab);

    // Remote calls: a named procedure with its handler, and the routing of a view's call.
    void RegisterRemoteProcedure(const char* name, Peer::RPCHandler handler);
    void SendRPC(const char* name, uint8_t mode, const BitStream& body, const NetworkViewID& viewID, int32_t group);
    void RelayRPC(const char* name, uint8_t mode, const NetworkViewID& viewID, int32_t group, uint64_t stamp,
                  const SystemAddress& sender, const BitStream& body);
    void SendRPCToPlayer(const char* name, const BitStream& body, int32_t playerID);
    void SendRPCToPlayers(const char* name, const BitStream& body, const SystemAddress& excluded, uint64_t stamp,
                          int32_t group);
    void BufferRPC(const char* name, int32_t playerID, const NetworkViewID& viewID, int32_t group,
                   const BitStream& body);

private:
    // Drops the queued pings and waits for the one running.
    void StopPingWorker();
    // Disconnects, then starts the peer for a connection out; false after reporting.
    bool StartClientPeer(int32_t localPort);
    void DispatchPacket(const Packet& packet, uint8_t identifier);
    // A call packet's handler; a relayed call's failure names the proxy.
    void RunCall(const Packet& packet, bool proxied);
    void ReportFailedConnect(const Packet& packet, uint8_t identifier);
    void OnIncomingConnection(const Packet& packet);
    void OnConnectionAccepted(const Packet& packet);
    void OnDisconnection(const Packet& packet, uint8_t identifier);
    // The facilitator, resolved once, unless the peer already counts it as connected; false when
    // the request was refused.
    bool ConnectToFacilitator();
    // The proxy, resolved once, with its password; false when the request was refused.
    bool ConnectToProxy();
    int32_t ConnectThroughProxy(const std::string& ip, int32_t remotePort, const std::string& password);
    void OnProxyConnected(const Packet& packet);
    void OnRelaySetupAnswer(const Packet& packet);
    void OnRelayedMessage(const Packet& packet);
    // 0 when a message to the address goes straight there, else the proxy's relay identifier.
    uint8_t RelayFor(const SystemAddress& address) const;
    bool SendRPCTo(const char* name, const BitStream& body, const SystemAddress& address, bool withTimestamp,
                   uint64_t stamp);
    // Scripts hear the server is gone, and this peer is no client any more.
    void LoseServer(uint8_t identifier);
    bool ResolveHostOnce(SystemAddress& address, const std::string& host, const char* failure);
    void OnFacilitatorConnected(const Packet& packet);
    void OnPunchthroughResult(const Packet& packet, uint8_t identifier);
    void OnPong(const Packet& packet);
    // A proxied client's packet is its relayed message, sent from its own address.
    void AcceptClient(const Packet& packet, bool proxied);
    void ApplyServerWelcome(const Packet& packet);
    void HandleRemoveRPCsMessage(const Packet& packet);
    void RouteStateUpdate(const Packet& packet);
    void DropPlayer(const SystemAddress& address);
    int32_t AcquirePlayerSlot();
    void SendStatePass();
    bool SendWorkStream(const SystemAddress& address);
    void OnRequestViewIDBatch(const RPCParameters& call);
    void OnReceiveViewIDBatch(const RPCParameters& call);
    void SendBufferedRPCs(const NetworkPlayerRecord& record);
    void SendMessageToAll(const MessageRecord& message, int32_t argument) const;
    void SendMessageToAllNoArg(const MessageRecord& message) const;

    Peer m_Peer;
    NetworkSettings m_Settings;
    int32_t m_DebugLevel = 0;
    float m_Sendrate = 15.0f;
    float m_PreviousStateSend = -1.0f;
    bool m_TakePackets = true;
    int32_t m_Role = 0;
    int32_t m_OwnPlayer = -1;
    int32_t m_PlayerCounter = 0;
    int32_t m_ViewIDStock = 100;
    int32_t m_IncomingLimit = 0;
    uint32_t m_ScenePrefix = 0;
    uint32_t m_GroupSendMask = 0;
    bool m_PunchEnabled = false;
    // The punch-through target's peer identifier and the direct probe; no operation here sets
    // them, the reactions to their answers are complete all the same.
    uint64_t m_PunchTarget = 0;
    bool m_ProbePending = false;
    int64_t m_ProbeStart = 0;
    SystemAddress m_FacilitatorAddr;
    SystemAddress m_PrevFacilitatorAddr;
    SystemAddress m_PrevMasterAddr;
    SystemAddress m_ProxyAddr;
    bool m_ViaProxy = false;
    std::string m_ProxyPassText;
    uint16_t m_ProxyRelayPort = 0;
    BitStream m_WorkStream;
    SystemAddress m_ServerAddr;
    std::string m_JoinPassword;
    std::vector<BufferedRPC> m_CallBuffer;
    size_t m_CallBufferBytes = 0;
    // Reported once a time the buffer fills, so a flood of calls costs one line.
    bool m_CallBufferFullReported = false;
    std::vector<NetworkView*> m_StateViews;
    std::vector<NetworkView*> m_PlainViews;
    std::vector<NetworkView*> m_LoadedViews;
    std::vector<NetworkPlayerRecord> m_PlayerList;
    std::vector<bool> m_SlotBits;
    ViewIDBatchAllocator m_BatchAllocator;
    std::map<NetworkAssetGUID, PPtr<GameObject>> m_AssetToPrefab;
    std::unique_ptr<ConnectionTester> m_Tester;
    int32_t m_TesterResult = -1;
    SystemAddress m_TesterAddr;
    std::deque<PingTime*> m_PingJobs;
    Thread m_PingWorkerThread;
};

// Null while no network manager exists, so callers test it rather than trust it.
NetworkManager* GetNetworkManagerPtr();

ORVEX_DECLARE_CLASS(NetworkManager)

} // namespace Orvex
