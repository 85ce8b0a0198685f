/*
 * Runs this peer as a server or a client: it opens and closes the session, takes packets each
 * frame, and keeps the player list, the views and the buffered calls. PerFrameUpdate feeds
 * DispatchPacket, which routes by sender and identifier to the handlers for joins, state, calls
 * and lost links. A server has its role from InitializeServer on, while a client gets its role
 * only when the server's welcome arrives. Messages to a player pass through RelayFor, which picks
 * the direct or the proxied path. Disconnect clears the session's state and runs before each new
 * start.
 */
#include "Runtime/Network/NetworkManager.h"

#include "Platform/PeerNetwork/LocalAddress.h"
#include "Platform/PeerNetwork/PeerClock.h"
#include "Platform/PeerNetwork/PingTime.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkLog.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/RPCReceiveHandler.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/SceneBroadcaster.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>

namespace Orvex {
namespace {

// While this is null, ShutdownOnQuit goes ahead without asking; a query that returns false stops
// the shutdown.
NetworkQuitRequestQuery g_QuitRequestQuery = nullptr;

// The stored form of the prefab table: its pairs in key order.
struct AssetPrefabEntry {
    static const char* GetTypeString() { return "pair"; }
    static const char* GetContainerTypeString() { return "map"; }

    NetworkAssetGUID first;
    PPtr<GameObject> second;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second", kMetaHideInEditor);
    }
};

// Written into both the direct and the proxied join request, so that the server can log which
// protocol a client speaks.
constexpr int32_t kProtocolVersion = 1;
// View IDs are handed out in batches of this size. A client takes the size from the server's
// welcome, so only the server's value counts in a session.
constexpr int32_t kBatchSize = 50;
constexpr int32_t kDefaultViewIDStock = 100;
constexpr uint32_t kAllGroups = 0xFFFFFFFFu;
// Upper bound for the batch size a client accepts in a welcome, so that a damaged message cannot
// configure the allocator with a huge one.
constexpr int32_t kMaxWelcomeBatchSize = 65536;
constexpr uint16_t kDefaultTesterPort = 10737;
constexpr int64_t kProbeTimeoutSeconds = 6;
constexpr int32_t kProxyVersion = 1;
// The player ID the address and identifier queries take for the proxy.
constexpr int32_t kProxyPlayer = -2;
// A relayed message: its identifier, the client's address, then the client's own message.
constexpr size_t kRelayedMessageOffset = 7;
constexpr const char* kRequestViewIDBatch = "__RPCRequestViewIDBatch";
constexpr const char* kReceiveViewIDBatch = "__RPCReceiveViewIDBatch";

// A packet's identifier: the byte after a time stamp when it carries one.
uint8_t IdentifierOf(const Packet& packet) {
    // An empty packet gives 0, so no byte is read from it.
    if (packet.data.empty())
        return 0;
    // The stamped form is one identifier byte, eight bytes of time and the real identifier at
    // index 9, hence the 10 bytes. A shorter stamped packet yields the time stamp identifier
    // itself.
    if (packet.data[0] == kIDTimestamp && packet.data.size() >= 10)
        return packet.data[9];
    return packet.data[0];
}

// Groups are the bits of a mask, so mask 5 holds groups 0 and 2. The range test must come first,
// because shifting a 32-bit value by a negative amount or by 32 and more is undefined. It also
// makes any group outside 0 to 31 count as disabled.
bool GroupBit(uint32_t mask, int32_t group) {
    return group >= 0 && group < 32 && (mask & (1u << group)) != 0;
}

// The stream of a packet, read from after its identifier byte.
BitStream BodyOf(const Packet& packet) {
    // Skips a single byte, so this fits only messages without a leading time stamp.
    // RouteStateUpdate reads its header itself for that reason.
    BitStream stream(packet.data.data(), packet.data.size());
    stream.IgnoreBits(8);
    return stream;
}

// Signed values travel as their 32 bits, so 0xFFFFFFFF comes back as -1. On failure value keeps
// what the caller put there, and callers that ignore the result depend on that starting value.
bool ReadInt32(BitStream& stream, int32_t& value) {
    uint32_t raw = 0;
    if (!stream.ReadUInt32(raw))
        return false;
    value = static_cast<int32_t>(raw);
    return true;
}

// A proxied join carries the password the client gave the proxy: the kit's handshake that checks
// a direct client's never ran for it.
bool ProxiedPasswordMatches(BitStream& body, const Peer& peer) {
    bool present = false;
    uint32_t length = 0;
    std::string password;
    // This is the same presence bit, byte length and characters that OnProxyConnected writes.
    // Without the bit the password stays empty, and the peer decides whether it accepts that.
    if (body.ReadBit(present) && present) {
        // The length is held against the bytes left before the resize, so an announced length
        // cannot force a large allocation. With 80 bits left, 10 passes and 11 is refused.
        if (!body.ReadUInt32(length) || length > body.GetNumberOfUnreadBits() / 8)
            return false;
        password.resize(length);
        body.ReadBits(password.data(), length * 8);
    }
    return peer.AcceptsPassword(password.data(), static_cast<uint32_t>(password.size()));
}

} // namespace

NetworkManager::NetworkManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {
    m_Peer.RegisterRPC(kRequestViewIDBatch, [this](const RPCParameters& call) { OnRequestViewIDBatch(call); });
    m_Peer.RegisterRPC(kReceiveViewIDBatch, [this](const RPCParameters& call) { OnReceiveViewIDBatch(call); });
    // These two names must equal the ones NetworkInstantiate.cpp uses when it relays, or the
    // relayed calls would not find their handlers.
    m_Peer.RegisterRPC("__RPCNetworkInstantiate", &HandleRPCNetworkInstantiate);
    m_Peer.RegisterRPC("__RPCNetworkDestroy", &HandleRPCNetworkDestroy);
    m_Peer.SetFallbackRPCHandler(&RPCReceiveHandler);
    // The last two arguments are the server's player ID and this peer's own, which is -1 until a
    // session gives it one.
    m_BatchAllocator.Configure(kBatchSize, kDefaultViewIDStock, 0, -1);
    m_TesterAddr = {0, kDefaultTesterPort};
    SetSettings(m_Settings);
    // Brings the session fields to their idle values by the same path that ends a session, so the
    // two cannot drift apart.
    Disconnect(0, true);
}

void NetworkManager::SetSettings(const NetworkSettings& settings) {
    m_Settings = settings;
    // Binary address 0 means not resolved yet. Setting it here makes the next connection attempt
    // look up the host name again, so a changed host takes effect.
    m_FacilitatorAddr = {0, settings.facilitatorPort};
    m_ProxyAddr = {0, settings.proxyPort};
    m_ViaProxy = settings.useProxy;
    m_ProxyPassText = settings.proxyPassword;
}

NetworkManager::~NetworkManager() {
    StopPingWorker();
}

// Releases the queue's references to the jobs that have not started, then waits for the running
// one. PerFrameUpdate takes a job out of the queue before starting it, so the running job's
// reference is not touched here.
void NetworkManager::StopPingWorker() {
    for (PingTime* job : m_PingJobs)
        job->Release();
    m_PingJobs.clear();
    m_PingWorkerThread.WaitForExit();
}

std::string NetworkManager::GetLocalIP() const {
    // The Orvex:: prefix is needed, because the bare name would find this method and not the free
    // function. A configured bind address takes precedence over probing for one.
    return m_Settings.bindAddress.empty() ? Orvex::GetLocalIP(m_Settings.localAddressProbe.c_str())
                                          : m_Settings.bindAddress;
}

void NetworkManager::StartConnectionTest(const SystemAddress& tester, int32_t state, int64_t (*clock)()) {
    // Kept apart from the tester object, because OnIncomingConnection and OnDisconnection
    // recognise the tester's link by this address.
    m_TesterAddr = tester;
    m_Tester = std::make_unique<ConnectionTester>(tester, m_Settings.bindAddress, state, OwnPublicAddress().port,
                                                  clock);
}

void NetworkManager::QueuePing(PingTime& job) {
    // The queue holds a reference of its own, so the caller may release its own while the job is
    // still waiting.
    job.Retain();
    m_PingJobs.push_back(&job);
}

void SetNetworkQuitRequestQuery(NetworkQuitRequestQuery query) {
    g_QuitRequestQuery = query;
}

// The table travels as its pairs; a pass that reads takes them back, replacing what was there.
template <class TransferFunction>
void NetworkManager::Transfer(TransferFunction& transfer) {
    GlobalGameManager::Transfer(transfer);
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_Sendrate, "m_Sendrate");
    std::vector<AssetPrefabEntry> entries;
    entries.reserve(m_AssetToPrefab.size());
    for (const auto& [guid, prefab] : m_AssetToPrefab)
        entries.push_back({guid, prefab});
    transfer.Transfer(entries, "m_AssetToPrefab", kMetaHideInEditor);
    if (transfer.IsReading()) {
        m_AssetToPrefab.clear();
        // If a key occurs twice in the stored list, its last prefab wins, since the assignment
        // overwrites.
        for (const AssetPrefabEntry& entry : entries)
            m_AssetToPrefab[entry.first] = entry.second;
    }
}

void NetworkManager::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void NetworkManager::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// Visits the references inside the map itself. Transfer works on copies and writes them back only
// on a reading pass, so references changed by a remap could be lost there.
void NetworkManager::TransferRemap(RemapPPtrTransfer& transfer) {
    for (auto& [guid, prefab] : m_AssetToPrefab)
        transfer.Transfer(prefab, "second", kMetaHideInEditor);
}

void NetworkManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "NetworkManager", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

int32_t NetworkManager::InitializeServer(int32_t connections, int32_t listenPort, bool useNAT) {
    // Ends any running session first. The false keeps an incoming password that was set
    // beforehand, so it still applies to the new server.
    Disconnect(200, false);
    m_IncomingLimit = connections;
    m_PunchEnabled = useNAT;
    // The peer starts with two links more than the players allowed, while the incoming limit below
    // stays at the player count. This leaves room for links the server opens itself, to the
    // facilitator and the proxy. With 32 connections the peer starts with 34.
    if (!m_Peer.Startup(static_cast<uint16_t>(connections + 2), static_cast<uint16_t>(listenPort),
                        m_Settings.bindAddress.c_str())) {
        NetReportError("Failed to initialize network interface. Is the listen port already in use?");
        return kNetworkCreateSocketOrThreadFailure;
    }
    m_Peer.SetMaximumIncomingConnections(static_cast<uint16_t>(connections));
    m_OwnPlayer = 0;
    m_PlayerCounter = 0;
    m_GroupSendMask = kAllGroups;
    m_BatchAllocator.Configure(kBatchSize, m_ViewIDStock, 0, -1);
    // A server has nobody to send it a welcome, so it opens a first batch for player 0 and
    // releases it to itself. Configure has to come before, since it sets the batch size.
    m_BatchAllocator.ReleaseServerBatch(m_BatchAllocator.OpenBatch(0));
    // The role has to be set before scripts hear that the server is up, because SendRPC and
    // AllocateViewID branch on it and would do nothing useful for a disconnected peer.
    m_Role = kNetworkServer;
    // Without a facilitator the server plays on; only clients behind NAT cannot punch through.
    if (m_PunchEnabled)
        ConnectToFacilitator();
    NetLogInfo("Running as server. Player ID is 0.");
    // Through the proxy the scripts hear of the server once the relay is set up.
    if (!m_ViaProxy)
        SendMessageToAll(kOnServerInitialized, m_OwnPlayer);
    else if (!ConnectToProxy())
        NetReportError("Failed to connect to proxy server at %s.", m_ProxyAddr.ToString().c_str());
    return kNetworkNoError;
}

bool NetworkManager::StartClientPeer(int32_t localPort) {
    // Passing true also clears the incoming password, which a client has no use for. This call
    // wipes the server address and join password too, so callers set those only afterwards.
    Disconnect(200, true);
    if (m_Peer.Startup(2, static_cast<uint16_t>(localPort), m_Settings.bindAddress.c_str()))
        return true;
    NetReportError("Failed to initialize network connection before connecting.");
    return false;
}

int32_t NetworkManager::ConnectToSingleIP(const std::string& ip, int32_t remotePort, int32_t localPort,
                                          const std::string& password) {
    if (!StartClientPeer(localPort))
        return kNetworkCreateSocketOrThreadFailure;
    m_PunchEnabled = false;
    if (m_ViaProxy)
        return ConnectThroughProxy(ip, remotePort, password);
    // Connect only starts the attempt. The outcome arrives later as a packet, through
    // OnConnectionAccepted or ReportFailedConnect, so the role stays disconnected on return.
    if (!m_Peer.Connect(ip.c_str(), static_cast<uint16_t>(remotePort), password.data(),
                        static_cast<uint32_t>(password.size()))) {
        NetReportError("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                       "existing connections.");
        return kNetworkIncorrectParameters;
    }
    m_JoinPassword = password;
    NetLogInfo("Running as client. No player ID set yet.");
    return kNetworkNoError;
}

// A non-zero address is kept, so the lookup is not repeated until something puts 0 back, as
// SetSettings and ShutdownOnQuit do. On failure the address stays 0 and the caller's text is
// reported.
bool NetworkManager::ResolveHostOnce(SystemAddress& address, const std::string& host, const char* failure) {
    if (address.binaryAddress != 0)
        return true;
    uint32_t binary = 0;
    if (!Peer::ResolveHost(host.c_str(), binary)) {
        NetReportError("%s", failure);
        return false;
    }
    address.binaryAddress = binary;
    return true;
}

bool NetworkManager::ConnectToFacilitator() {
    // A link that is already up is enough, so repeated calls do not open a second one.
    if (m_Peer.IsConnected(m_FacilitatorAddr))
        return true;
    ResolveHostOnce(m_FacilitatorAddr, m_Settings.facilitatorHost,
                    "Cannot resolve facilitator address, make sure you are connected to the internet before "
                    "connecting to a server with NAT punchthrough enabled");
    if (m_Peer.Connect(m_FacilitatorAddr.ToString(false).c_str(), m_FacilitatorAddr.port, "", 0))
        return true;
    NetReportError("Failed to connect to NAT facilitator\n");
    return false;
}

bool NetworkManager::ConnectToProxy() {
    ResolveHostOnce(m_ProxyAddr, m_Settings.proxyHost,
                    "Cannot resolve proxy address, make sure you are connected to the internet before connecting to a "
                    "server.");
    return m_Peer.Connect(m_ProxyAddr.ToString(false).c_str(), m_ProxyAddr.port, m_ProxyPassText.data(),
                          static_cast<uint32_t>(m_ProxyPassText.size()));
}

int32_t NetworkManager::ConnectThroughProxy(const std::string& ip, int32_t remotePort, const std::string& password) {
    SystemAddress server{0, static_cast<uint16_t>(remotePort)};
    if (!Peer::ResolveHost(ip.c_str(), server.binaryAddress)) {
        NetReportError("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                       "existing connections.");
        return kNetworkIncorrectParameters;
    }
    if (!ConnectToProxy()) {
        NetReportError("Failed to connect to proxy server at %s\n", m_ProxyAddr.ToString().c_str());
        return kNetworkCreateSocketOrThreadFailure;
    }
    NetLogInfo("Sent connect request to proxy at %s\n", m_ProxyAddr.ToString().c_str());
    // Holds the game server's address only until the welcome. OnProxyConnected sends it to the
    // proxy as the join's target, and ApplyServerWelcome then replaces it with the proxy's
    // address, from which the server's messages arrive.
    m_ServerAddr = server;
    m_JoinPassword = password;
    NetLogInfo("Running as client. No player ID set yet.");
    return kNetworkNoError;
}

void NetworkManager::ChangeFacilitator(const SystemAddress& address) {
    m_Peer.CloseConnection(m_FacilitatorAddr, true);
    // Remembered so that OnDisconnection on a server ignores a loss notice for the link closed
    // here and does not take it for a player's.
    m_PrevFacilitatorAddr = m_FacilitatorAddr;
    m_FacilitatorAddr = address;
    // The kit closes the old link at once, so the new one is opened whatever the old one's state.
    if (!m_Peer.IsConnected(m_FacilitatorAddr) &&
        !m_Peer.Connect(m_FacilitatorAddr.ToString(false).c_str(), m_FacilitatorAddr.port, "", 0))
        NetReportError("Internal problem connecting to new facilitator address");
}

int32_t NetworkManager::ConnectByProbe(const std::vector<std::string>& addresses, uint16_t port,
                                       const std::string& password) {
    if (!StartClientPeer(0))
        return kNetworkCreateSocketOrThreadFailure;
    m_PunchEnabled = false;
    m_JoinPassword = password;
    // All addresses are pinged, and OnPong connects to the first that answers. If none does,
    // PerFrameUpdate ends the probe and reports the failure to scripts.
    for (const std::string& address : addresses)
        m_Peer.Ping(address.c_str(), port);
    m_ProbePending = true;
    // Cut to whole seconds, as is the time it is compared with. A probe begun at 10.9 s counts
    // from 10 and ends at 16, so the wait can be up to a second shorter than the timeout.
    m_ProbeStart = static_cast<int64_t>(GetMonotonicTimeSeconds());
    NetLogInfo("Running as client. No player ID set yet.");
    return kNetworkNoError;
}

int32_t NetworkManager::ConnectViaFacilitator(uint64_t targetGuid, const std::string& password) {
    if (!StartClientPeer(0))
        return kNetworkCreateSocketOrThreadFailure;
    // Has to be set before the facilitator answers. DispatchPacket treats a client's accepted link
    // as the facilitator's only while this flag is on; otherwise the link would be taken for a
    // game server's and sent a join request.
    m_PunchEnabled = true;
    m_PunchTarget = targetGuid;
    m_JoinPassword = password;
    if (!ConnectToFacilitator())
        return kNetworkIncorrectParameters;
    NetLogInfo("Running as client. No player ID set yet.");
    return kNetworkNoError;
}

void NetworkManager::Disconnect(int32_t timeoutMs, bool reset) {
    // The master server talks to a registered host over m_Peer, so the host is withdrawn before
    // the peer shuts down.
    if (MasterServerInterface* master = GetMasterServerInterfacePtr()) {
        master->UnregisterHost();
        master->CloseQueryConnection();
    }
    // A negative timeout counts as 0; cast directly, -1 would become a wait of more than four
    // billion milliseconds.
    m_Peer.Shutdown(static_cast<uint32_t>(timeoutMs < 0 ? 0 : timeoutMs));
    // Scripts hear of the end while the role and the player list still hold their old values. The
    // role test keeps quiet when no session was running, as on the call from the constructor.
    if (m_Role == kNetworkServer || m_Role == kNetworkClient)
        SendMessageToAll(kOnDisconnectedFromServer, kIDDisconnectionNotification);
    if (reset)
        m_Peer.SetIncomingPassword("", 0);
    m_PlayerList.clear();
    m_Role = kNetworkDisconnected;
    m_TakePackets = true;
    m_GroupSendMask = 0;
    m_ScenePrefix = 0;
    m_CallBuffer.clear();
    m_CallBufferBytes = 0;
    m_CallBufferFullReported = false;
    m_ServerAddr = SystemAddress::Unassigned();
    m_JoinPassword.clear();
    m_OwnPlayer = -1;
    m_PlayerCounter = 0;
    m_PreviousStateSend = -1.0f;
    m_ProbePending = false;
    m_ProxyRelayPort = 0;
    m_SlotBits.clear();
    // The views outlive the session and stay in the lists. Only what the session gave them is
    // cleared, so they start the next one without old owners or marks of initial state already
    // sent.
    for (NetworkView* view : m_LoadedViews)
        view->ClearInitialStateAndOwner();
}

void NetworkManager::ShutdownOnQuit() {
    if (g_QuitRequestQuery != nullptr && !g_QuitRequestQuery())
        return;
    Disconnect(100, true);
    // Disconnect leaves the fields from here on alone, so they carry over from one session to the
    // next. Quitting resets them as well.
    m_ViewIDStock = kDefaultViewIDStock;
    m_PunchEnabled = false;
    m_FacilitatorAddr = {0, m_Settings.facilitatorPort};
    m_ProxyAddr = {0, m_Settings.proxyPort};
    // Destroys a running connection test, so PerFrameUpdate no longer overwrites the result set
    // below.
    m_Tester.reset();
    m_TesterResult = -1;
    m_TesterAddr = {0, kDefaultTesterPort};
    m_IncomingLimit = 0;
    StopPingWorker();
    m_ViaProxy = false;
    m_ProxyPassText.clear();
}

void NetworkManager::SetIncomingLimit(int32_t count) {
    // The value -1 freezes the limit at the present number of players: with 3 in the list, the
    // limit becomes 3.
    if (count == -1)
        count = static_cast<int32_t>(m_PlayerList.size());
    m_Peer.SetMaximumIncomingConnections(static_cast<uint16_t>(count));
    m_IncomingLimit = count;
}

double NetworkManager::GetNetworkSeconds() const {
    return static_cast<double>(GetNetworkTimeMs()) / 1000.0;
}

uint64_t NetworkManager::GetNetworkTimeMs() const {
    return GetPeerTimeMs();
}

std::string NetworkManager::PlayerIPText(int32_t playerID) const {
    // The proxy has no player record, so its ID is answered from the proxy address, and only on a
    // server that uses one.
    if (playerID == kProxyPlayer && RunsAsServer() && m_ViaProxy)
        return m_ProxyAddr.ToString(false);
    for (const NetworkPlayerRecord& record : m_PlayerList)
        if (record.playerID == playerID)
            return record.address.ToString(false);
    return "";
}

std::string NetworkManager::PlayerIdentifierText(int32_t playerID) const {
    if (playerID == kProxyPlayer && RunsAsServer() && m_ViaProxy)
        return Peer::GuidToString(m_Peer.GetGuidOf(m_ProxyAddr));
    for (const NetworkPlayerRecord& record : m_PlayerList)
        if (record.playerID == playerID)
            return record.identifierText;
    // A player without a record gives the text 0, not an error.
    return "0";
}

std::string NetworkManager::OwnIdentifierText() const {
    return Peer::GuidToString(m_Peer.GetGuid());
}

// Packets come first and the state pass last, so the state sent in a frame already reflects what
// arrived in it. The probe timeout is also judged after the packets, so a pong taken in this frame
// still counts.
void NetworkManager::PerFrameUpdate() {
    // At most a set number of packets a frame, so a flooding peer cannot hold the frame.
    for (int32_t taken = 0; m_TakePackets && taken < m_Settings.maxPacketsPerFrame; ++taken) {
        // m_TakePackets is read again before each packet, so a handler that turns it off stops the
        // intake for the rest of the frame.
        Packet* packet = m_Peer.Receive();
        if (packet == nullptr)
            break;
        // The handlers only borrow the packet, which goes back to the peer on the next line.
        // Nothing may keep a pointer into its data.
        DispatchPacket(*packet, IdentifierOf(*packet));
        m_Peer.DeallocatePacket(packet);
    }
    if (m_ProbePending && static_cast<int64_t>(GetMonotonicTimeSeconds()) - m_ProbeStart >= kProbeTimeoutSeconds) {
        m_ProbePending = false;
        NetLogError("Unable to connect internally to NAT target(s), no response.");
        SendMessageToAll(kOnFailedToConnect, kNetworkInternalDirectConnectFailed);
    }
    if (m_Tester)
        m_TesterResult = m_Tester->Update();
    // One ping runs at a time, and a new one starts only after the last thread has ended.
    if (!m_PingJobs.empty() && !m_PingWorkerThread.IsRunning()) {
        // The finished thread is joined before the next one starts.
        m_PingWorkerThread.WaitForExit(false);
        PingTime* job = m_PingJobs.front();
        // Taking the job out of the queue does not release its reference, so it stays alive for
        // the thread started below.
        m_PingJobs.pop_front();
        m_PingWorkerThread.SetName("Ping");
        m_PingWorkerThread.Run(&PingTime::PingWorker, job);
    }
    if (!m_Peer.IsActive())
        return;
    const float now = static_cast<float>(GetMonotonicTimeSeconds());
    // m_Sendrate is in passes per second, so at 20 a pass falls due after more than 0.05 s. The
    // mark moves to now and not by a fixed step, so a long frame is not made up for with extra
    // passes.
    if (now > m_PreviousStateSend + 1.0f / m_Sendrate && !m_PlayerList.empty()) {
        SendStatePass();
        m_PreviousStateSend = now;
    }
}

void NetworkManager::SendStatePass() {
    const SystemAddress own = OwnPublicAddress();
    // Loops over a copy, so that a view added or removed while state is being sent does not
    // invalidate the iteration.
    const std::vector<NetworkView*> views = m_StateViews;
    for (NetworkView* view : views) {
        if (!GroupBit(m_GroupSendMask, view->GetGroup()))
            continue;
        // A server forwards the state of each enabled view to everyone but its owner. A client
        // sends only the views it owns, and only to its server.
        if (RunsAsServer())
            view->SendStateToAllButOwner();
        else if (view->GetOwnerAddress() == own)
            view->SendState(m_ServerAddr, false);
    }
}

void NetworkManager::DispatchPacket(const Packet& packet, uint8_t identifier) {
    // The master server speaks to a registered host over this peer.
    MasterServerInterface* master = GetMasterServerInterfacePtr();
    // The sender is tested before the identifier, so a master server message is not mistaken for
    // one of the cases below.
    if (master != nullptr && packet.systemAddress == master->GetMasterServerAddress())
        return master->HandleMessage(packet);
    switch (identifier) {
    case 1:
        return;
    case kIDRemoteProcedureCall:
        return RunCall(packet, false);
    case kIDConnectionRequestAccepted:
        // The same identifier announces a link to the facilitator, to the proxy or to a game
        // server, and only the address and the mode tell them apart. What matches neither of the
        // first two is treated as the server to join.
        if (packet.systemAddress == m_FacilitatorAddr && (RunsAsServer() || m_PunchEnabled))
            return OnFacilitatorConnected(packet);
        if (packet.systemAddress == m_ProxyAddr && (RunsAsServer() || m_ViaProxy))
            return OnProxyConnected(packet);
        return OnConnectionAccepted(packet);
    case kIDPong:
        return OnPong(packet);
    case kIDNatTargetNotConnected:
    case kIDNatTargetConnectionLost:
    case kIDNatPunchthroughFailed:
    case kIDNatPunchthroughSucceeded:
        return OnPunchthroughResult(packet, identifier);
    case kIDNewIncomingConnection:
        return OnIncomingConnection(packet);
    case kIDConnectionAttemptFailed:
    case kIDAlreadyConnected:
    case kIDNoFreeIncomingConnections:
    case kIDRSAPublicKeyMismatch:
    case kIDConnectionBanned:
    case kIDInvalidPassword:
        return ReportFailedConnect(packet, identifier);
    case kIDDisconnectionNotification:
    case kIDConnectionLost:
        return OnDisconnection(packet, identifier);
    case kIDModifiedPacket:
        NetReportError("A packet has been tampered with in transit.");
        return;
    case kNetMsgViewState:
    case kNetMsgViewStateInitial:
        return RouteStateUpdate(packet);
    case kNetMsgWelcome:
        return ApplyServerWelcome(packet);
    case kNetMsgJoinRequest:
        // Without the server role, this and the other role-bound cases break out of the switch and
        // end in the log line at the bottom.
        if (RunsAsServer())
            return AcceptClient(packet, false);
        break;
    case kNetMsgDropBufferedCalls:
        if (RunsAsServer())
            return HandleRemoveRPCsMessage(packet);
        break;
    case kNetMsgFromClientViaProxy:
        // Only the proxy this server set up a relay with speaks for clients.
        if (RunsAsServer() && m_ProxyRelayPort != 0 && packet.systemAddress == m_ProxyAddr)
            return OnRelayedMessage(packet);
        break;
    case kNetMsgProxyRelaySetup:
        if (RunsAsServer() && m_ViaProxy && packet.systemAddress == m_ProxyAddr)
            return OnRelaySetupAnswer(packet);
        break;
    default:
        break;
    }
    // Anything else, and the server's and the proxy's messages from whoever may not send them,
    // is logged and dropped.
    NetLogError("Unhandled message %d from %s", packet.data.empty() ? 0 : packet.data[0],
                packet.systemAddress.ToString().c_str());
}

// The flag changes only the wording of the log. A relayed call is processed like a direct one,
// with the client's address as the packet's sender.
void NetworkManager::RunCall(const Packet& packet, bool proxied) {
    std::string error;
    if (m_Peer.ProcessRPC(packet, error))
        return;
    if (proxied)
        NetLogError("Error receiving proxy RPC: %s", error.c_str());
    else
        NetLogError("%s", error.c_str());
}

void NetworkManager::ReportFailedConnect(const Packet& packet, uint8_t identifier) {
    const std::string sender = packet.systemAddress.ToString();
    switch (identifier) {
    case kIDConnectionAttemptFailed:
        NetReportError("The connection request to %s failed. Are you sure the server can be connected to?",
                       sender.c_str());
        break;
    case kIDAlreadyConnected:
        NetLogError("Failed to connect to %s because this system is already connected. This can occur when the "
                    "network connection is disconnected too quickly for the remote system to receive the "
                    "disconnect notification, for example when using Network.Disconnect(0).",
                    sender.c_str());
        break;
    case kIDNoFreeIncomingConnections:
        NetReportError("The system we attempted to connect to is not accepting new connections.");
        break;
    case kIDRSAPublicKeyMismatch:
        NetReportError("We preset an RSA public key which does not match what the system we connected to is using.");
        break;
    case kIDConnectionBanned:
        NetReportError("We are banned from the system we attempted to connect to.");
        break;
    // Of the identifiers DispatchPacket sends here, only kIDInvalidPassword is left for this
    // branch. The proxy has a password of its own, so the sender decides which of the two was
    // wrong.
    default:
        if (packet.systemAddress == m_ProxyAddr)
            NetReportError("The proxy server is using a password and has refused our connection because we did not "
                           "set it correctly.");
        else
            NetReportError("The remote system is using a password and has refused our connection because we did "
                           "not set the correct password.");
        break;
    }
    // Scripts get the packet identifier itself as the error code.
    SendMessageToAll(kOnFailedToConnect, identifier);
}

void NetworkManager::OnIncomingConnection(const Packet& packet) {
    // The tester got in on the external port: this peer can be reached.
    if (packet.systemAddress == m_TesterAddr) {
        m_TesterResult = 2;
        if (m_Tester)
            m_Tester->SetStatus(2);
    }
    // A peer that is not a server takes no links. The tester's link is closed here as well, but
    // only after its result has been noted above.
    if (!RunsAsServer()) {
        m_Peer.CloseConnection(packet.systemAddress, true);
        NetLogError("New incoming connection but not a server.");
        return;
    }
    // No player exists yet at this point. The record is made in AcceptClient, once the client's
    // join request arrives.
    NetLogInfo("New connection established (%s)", packet.systemAddress.ToString().c_str());
}

void NetworkManager::OnConnectionAccepted(const Packet& packet) {
    // m_WorkStream is shared by the methods that build messages, so each message starts with a
    // Reset and has to be sent before another is begun.
    m_WorkStream.Reset();
    m_WorkStream.WriteUInt8(kNetMsgJoinRequest);
    m_WorkStream.WriteUInt32(kProtocolVersion);
    // ApplyServerWelcome compares the sender of the welcome with this address and refuses the
    // welcome while it is unassigned.
    m_ServerAddr = packet.systemAddress;
    if (!SendWorkStream(m_ServerAddr))
        NetReportError("Failed to send client init to server.");
    NetLogInfo("Connected to %s\n", packet.systemAddress.ToString().c_str());
}

void NetworkManager::AcceptClient(const Packet& packet, bool proxied) {
    BitStream body = BodyOf(packet);
    if (proxied) {
        // The proxy puts its own version before the client's protocol version, so it has to be
        // read first to keep the later fields in step.
        int32_t proxyVersion = 0;
        ReadInt32(body, proxyVersion);
        NetLogVerbose("Proxy version %d", proxyVersion);
    }
    int32_t version = 0;
    ReadInt32(body, version);
    NetLogVerbose("Network protocol version %d connected", version);
    if (proxied && (FindPlayerRecord(packet.systemAddress) != nullptr || !ProxiedPasswordMatches(body, m_Peer))) {
        NetReportError("Refused proxied client %s: it is connected already or gave the wrong password",
                       packet.systemAddress.ToString().c_str());
        return;
    }
    // One player a link: a second record for the address would stay behind, its slot taken, when
    // the link goes.
    if (!proxied && FindPlayerRecord(packet.systemAddress) != nullptr) {
        NetReportError("Refused client %s: it has joined already", packet.systemAddress.ToString().c_str());
        return;
    }

    // IDs count up from 1 and are not reused within a session, 0 being the server's own. The slot
    // below is different: it goes to a later player once its holder has left.
    const int32_t playerID = ++m_PlayerCounter;
    NetworkPlayerRecord record;
    record.playerID = playerID;
    record.slotIndex = AcquirePlayerSlot();
    record.address = packet.systemAddress;
    record.proxied = proxied;
    record.identifierText = Peer::GuidToString(packet.guid);
    if (proxied)
        NetLogInfo("Registering new proxied client %s", packet.systemAddress.ToString().c_str());
    m_PlayerList.push_back(record);

    const int32_t batchSize = m_BatchAllocator.GetBatchSize();
    // Divides the stock by the batch size and rounds up. With batches of 50, a stock of 100 gives
    // 99 / 50 + 1 = 2 batches and a stock of 101 gives 3. The form needs a stock of at least 1.
    const uint32_t count = static_cast<uint32_t>(m_ViewIDStock - 1) / static_cast<uint32_t>(batchSize) + 1;
    std::vector<int32_t> batches;
    for (uint32_t i = 0; i < count; ++i) {
        // A negative result means that the player's cap is reached or the IDs ran out. Such
        // batches are left out, and the welcome announces the vector's size, so it matches the
        // entries that follow.
        const int32_t batch = m_BatchAllocator.OpenBatch(playerID, m_Settings.maxBatchesPerPlayer);
        if (batch >= 0)
            batches.push_back(batch);
    }
    m_WorkStream.Reset();
    m_WorkStream.WriteUInt8(kNetMsgWelcome);
    // The client reads this first value and ignores it. It still has to be sent, because the
    // fields after it are found by their position.
    m_WorkStream.WriteUInt32(1);
    m_WorkStream.WriteUInt32(static_cast<uint32_t>(m_OwnPlayer));
    m_WorkStream.WriteUInt32(static_cast<uint32_t>(playerID));
    m_WorkStream.WriteUInt32(static_cast<uint32_t>(batchSize));
    m_WorkStream.WriteUInt32(static_cast<uint32_t>(batches.size()));
    for (int32_t batch : batches)
        m_WorkStream.WriteUInt32(static_cast<uint32_t>(batch));
    NetLogVerbose("Allocated %d batches of size %d for player %d", static_cast<int32_t>(batches.size()), batchSize,
                  playerID);
    if (SendWorkStream(packet.systemAddress))
        NetLogInfo("Sent initalization to player %d", playerID);
    else
        NetReportError("Failed to send initialization message to new client");
    // Sent after the welcome in the same reliable ordered channel, so the client knows its player
    // ID and has its role before the first buffered call reaches it.
    SendBufferedRPCs(record);
    SendMessageToAll(kOnPlayerConnected, playerID);
}

void NetworkManager::ApplyServerWelcome(const Packet& packet) {
    // Only the server this client connected to (or the proxy it joined through) may make it a
    // client, and only once.
    const SystemAddress& expected = m_ViaProxy ? m_ProxyAddr : m_ServerAddr;
    if (m_Role != kNetworkDisconnected || m_ServerAddr.IsUnassigned() || !(packet.systemAddress == expected)) {
        NetLogError("Unhandled message %d from %s", kNetMsgWelcome, packet.systemAddress.ToString().c_str());
        return;
    }
    BitStream body = BodyOf(packet);
    // A short message leaves these starting values in place. If it ends before the batch size, the
    // 0 fails the range test below and the welcome is refused.
    int32_t ignored = 0, serverPlayer = 0, ownPlayer = -1, batchSize = 0, count = 0;
    ReadInt32(body, ignored);
    ReadInt32(body, serverPlayer);
    ReadInt32(body, ownPlayer);
    ReadInt32(body, batchSize);
    ReadInt32(body, count);
    // Each announced batch needs 32 bits, so with 100 bits left a count of 3 passes and 4 is
    // refused. Nothing in the manager has changed up to here, so a refused welcome leaves the peer
    // as it was.
    if (batchSize < 1 || batchSize > kMaxWelcomeBatchSize || count < 0 ||
        static_cast<uint32_t>(count) > body.GetNumberOfUnreadBits() / 32) {
        NetReportError("Refused the server's welcome: batch size %d and count %d do not fit the message", batchSize,
                       count);
        return;
    }
    m_OwnPlayer = ownPlayer;
    // Has to come before AcceptBatch, since a batch number means something only with the server's
    // batch size.
    m_BatchAllocator.Configure(batchSize, m_ViewIDStock, serverPlayer, ownPlayer);
    for (int32_t i = 0; i < count; ++i) {
        int32_t batch = 0;
        ReadInt32(body, batch);
        m_BatchAllocator.AcceptBatch(batch);
    }
    // The server gets a record in the client's list, so lookups by address, such as the group
    // tests and the sender's player ID, work for it as for any player.
    NetworkPlayerRecord server;
    server.playerID = serverPlayer;
    server.slotIndex = 0;
    server.address = packet.systemAddress;
    m_PlayerList.push_back(server);
    m_Role = kNetworkClient;
    m_GroupSendMask = kAllGroups;
    // From now on the server's messages arrive from the proxy, so the sender tests and RelayFor
    // have to compare with the proxy's address. The record above already holds it, as the welcome
    // came from there.
    if (m_ViaProxy)
        m_ServerAddr = m_ProxyAddr;
    NetLogInfo("Set player ID to %d\n", m_OwnPlayer);
    SendMessageToAllNoArg(kOnConnectedToServer);
}

void NetworkManager::HandleRemoveRPCsMessage(const Packet& packet) {
    BitStream body = BodyOf(packet);
    int32_t playerID = 0;
    NetworkViewID viewID;
    uint32_t mask = 0;
    // All three filters have to be read before anything is removed. RemoveRPCs takes a default
    // view ID as a wildcard, so a message cut short could otherwise match more calls than were
    // meant.
    if (!ReadInt32(body, playerID) || !viewID.Read(body) || !body.ReadUInt32(mask)) {
        NetLogError("Malformed remove RPCs request from %s", packet.systemAddress.ToString().c_str());
        return;
    }
    RemoveRPCs(playerID, viewID, mask);
}

void NetworkManager::OnFacilitatorConnected(const Packet& packet) {
    NetLogInfo("Connected to facilitator at %s\n", packet.systemAddress.ToString().c_str());
    // A server only needs the link to stay open. A client goes on to punch through to the target
    // that ConnectViaFacilitator stored.
    if (RunsAsServer())
        return;
    NetLogInfo("Doing NAT punch through to %s using %s\n", Peer::GuidToString(m_PunchTarget).c_str(),
               packet.systemAddress.ToString().c_str());
    m_Peer.OpenNAT(m_PunchTarget, packet.systemAddress);
}

// The punch-through plug-in's answers: 69 and 71 carry the target's identifier, 73 whether this
// peer began the attempt (a bit), 74 the same as a byte.
void NetworkManager::OnPunchthroughResult(const Packet& packet, uint8_t identifier) {
    BitStream body = BodyOf(packet);
    const std::string sender = packet.systemAddress.ToString();
    switch (identifier) {
    case kIDNatTargetNotConnected:
    case kIDNatTargetConnectionLost: {
        uint64_t target = 0;
        body.ReadUInt64(target);
        if (identifier == kIDNatTargetNotConnected)
            NetReportError("NAT target %s not connected to NAT facilitator %s\n", Peer::GuidToString(target).c_str(),
                           sender.c_str());
        else
            NetReportError("Connection to target %s lost\n", Peer::GuidToString(target).c_str());
        SendMessageToAll(kOnFailedToConnect, identifier);
        return;
    }
    case kIDNatPunchthroughFailed: {
        bool initiated = false;
        const std::string target = Peer::GuidToString(packet.guid);
        // Only the side that began the attempt is waiting for a connection, so only there do
        // scripts hear of the failure. If the bit cannot be read, this peer counts as the
        // receiving side.
        if (body.ReadBit(initiated) && initiated) {
            NetReportError("Initiating NAT punchthrough attempt to target %s failed\n", target.c_str());
            SendMessageToAll(kOnFailedToConnect, identifier);
        } else {
            NetReportError("Receiving NAT punchthrough attempt from target %s failed\n", target.c_str());
        }
        return;
    }
    default: {
        uint8_t initiated = 0;
        body.ReadUInt8(initiated);
        // The accepting side stops here and waits for the other peer to connect. Only the
        // initiator opens the connection, now that the path is open.
        if (initiated == 0) {
            NetLogInfo("Successfully accepted NAT punchthrough connection from %s\n", sender.c_str());
            return;
        }
        NetLogInfo("Successfully performed NAT punchthrough to %s\n", sender.c_str());
        // The address that the punch-through opened becomes the server's. The password is the one
        // kept since ConnectViaFacilitator.
        m_ServerAddr = packet.systemAddress;
        if (!m_Peer.Connect(m_ServerAddr.ToString(false).c_str(), m_ServerAddr.port, m_JoinPassword.data(),
                            static_cast<uint32_t>(m_JoinPassword.size())))
            NetReportError("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                           "existing connections.");
        return;
    }
    }
}

void NetworkManager::OnProxyConnected(const Packet& packet) {
    const std::string proxy = packet.systemAddress.ToString();
    m_WorkStream.Reset();
    if (RunsAsServer()) {
        if (!m_ViaProxy) {
            NetReportError("Connected to proxy server but proxy support not enabled.");
            return;
        }
        m_WorkStream.WriteUInt8(kNetMsgProxyRelaySetup);
        m_WorkStream.WriteUInt32(kProxyVersion);
        // Sent straight through the peer and not through SendWorkStream, because the message is
        // meant for the proxy itself and must not be wrapped for relaying.
        if (m_Peer.Send(m_WorkStream, kHighPriority, kReliableOrdered, 0, packet.systemAddress))
            NetLogInfo("Sending init req. to proxy server at %s", proxy.c_str());
        else
            NetReportError("Failed to send server init to proxy server.");
        return;
    }
    // Takes the place of the plain join request. The target's address goes along, since the proxy
    // has to know which server to pass the join to.
    m_WorkStream.WriteUInt8(kNetMsgProxiedJoinRequest);
    m_WorkStream.WriteUInt32(kProxyVersion);
    m_WorkStream.WriteAddress(m_ServerAddr);
    // The bit tells the reader whether a length and characters follow; the length counts bytes,
    // while WriteBits takes bits.
    m_WorkStream.WriteBit(!m_JoinPassword.empty());
    if (!m_JoinPassword.empty()) {
        m_WorkStream.WriteUInt32(static_cast<uint32_t>(m_JoinPassword.size()));
        m_WorkStream.WriteBits(m_JoinPassword.data(), static_cast<uint32_t>(m_JoinPassword.size()) * 8);
    }
    m_WorkStream.WriteBit(m_PunchEnabled);
    m_WorkStream.WriteUInt32(kProtocolVersion);
    if (m_Peer.Send(m_WorkStream, kHighPriority, kReliableOrdered, 0, packet.systemAddress))
        NetLogInfo("Sending init req. to %s, relayed through proxy", m_ServerAddr.ToString().c_str());
    else
        NetReportError("Failed to send client init to server.");
}

void NetworkManager::OnRelaySetupAnswer(const Packet& packet) {
    BitStream body = BodyOf(packet);
    int32_t version = 0;
    uint16_t port = 0;
    ReadInt32(body, version);
    body.ReadUInt16(port);
    NetLogVerbose("Proxy version %d", version);
    // Port 0 means that there is no relay, and it is also what a message that is too short leaves
    // behind. Scripts then hear of the server with -1 in place of the proxy's player ID.
    if (port == 0) {
        NetLogVerbose("Failed to initialize relay service from proxy server. No available ports reported.");
        SendMessageToAll(kOnServerInitialized, -1);
        return;
    }
    // A non-zero port is also what lets DispatchPacket accept relayed client messages, so none are
    // taken before this answer.
    m_ProxyRelayPort = port;
    NetLogVerbose("Successfully initialized relay service from proxy server. Using port %u.", port);
    SendMessageToAll(kOnServerInitialized, kProxyPlayer);
}

// A client's message as the proxy passes it on: the client's address, then its own message, taken
// as if the client had sent it. Only clients that joined through the proxy speak this way.
void NetworkManager::OnRelayedMessage(const Packet& packet) {
    BitStream body = BodyOf(packet);
    Packet inner;
    // The relayed form names the client by address only, so the inner packet takes over the
    // identifier of the packet that carried it.
    inner.guid = packet.guid;
    // The offset of 7 is one identifier byte, four bytes of address and two of port. The packet
    // has to be longer than that, so the inner message holds at least its own identifier: 20 bytes
    // leave 13.
    if (!body.ReadAddress(inner.systemAddress) || packet.data.size() <= kRelayedMessageOffset) {
        NetLogError("Malformed relayed message from %s", packet.systemAddress.ToString().c_str());
        return;
    }
    inner.data.assign(packet.data.begin() + kRelayedMessageOffset, packet.data.end());
    const SystemAddress& client = inner.systemAddress;
    const uint8_t identifier = IdentifierOf(inner);
    const NetworkPlayerRecord* record = FindPlayerRecord(client);
    // A join request is the one message allowed without a record, because it creates the record.
    // Requiring a proxied record for the rest keeps the proxy from speaking for clients that have
    // a link of their own.
    if (identifier != kNetMsgJoinRequest && (record == nullptr || !record->proxied)) {
        NetLogError("Relayed message %d for %s, who did not join through the proxy. Packet was ignored.", identifier,
                    client.ToString().c_str());
        return;
    }
    switch (identifier) {
    case kIDRemoteProcedureCall:
        return RunCall(inner, true);
    case kIDDisconnectionNotification:
        // The test above makes sure that record is not null here, as only a join request gets past
        // it without one.
        NetLogInfo("A proxied client has disconnected from this server. Player ID %d, IP %s", record->playerID,
                   client.ToString().c_str());
        // client refers to the inner packet and not to the record, so it stays valid while
        // DropPlayer erases that record.
        return DropPlayer(client);
    case kNetMsgViewState:
    case kNetMsgViewStateInitial:
        NetLogVerbose("State update from client %s, through proxy", client.ToString().c_str());
        return RouteStateUpdate(inner);
    case kNetMsgJoinRequest:
        return AcceptClient(inner, true);
    default:
        NetLogError("Unhandled relayed message %d from %s", identifier, packet.systemAddress.ToString().c_str());
        return;
    }
}

// The direct probe connects to whoever answers first.
void NetworkManager::OnPong(const Packet& packet) {
    NetReportLine("Received pong from %s", packet.systemAddress.ToString().c_str());
    if (!m_ProbePending)
        return;
    // Clearing the flag before connecting makes later pongs do nothing beyond the log line, and it
    // also stops the timeout in PerFrameUpdate.
    m_ProbePending = false;
    m_Peer.Connect(packet.systemAddress.ToString(false).c_str(), packet.systemAddress.port, m_JoinPassword.data(),
                   static_cast<uint32_t>(m_JoinPassword.size()));
}

void NetworkManager::OnDisconnection(const Packet& packet, uint8_t identifier) {
    const SystemAddress& sender = packet.systemAddress;
    // Links to a replaced master server or facilitator, or to the tester, belong to no player.
    // Without this test a server would look for a player to drop, and a client would believe it
    // had lost its server.
    if ((RunsAsServer() && (sender == m_PrevMasterAddr || sender == m_PrevFacilitatorAddr)) || sender == m_TesterAddr)
        return;
    if (RunsAsServer() && sender == m_FacilitatorAddr) {
        // One request per loss notice, and no limit on them.
        if (m_Peer.Connect(sender.ToString(false).c_str(), sender.port, "", 0))
            NetReportLine("Connection lost to NAT facilitator, reconnecting.\n");
        else
            NetReportError("Failed to reconnect to NAT facilitator at %s\n", sender.ToString().c_str());
        return;
    }
    if (sender == m_ProxyAddr) {
        NetLogVerbose("Lost connection to proxy server at %s", sender.ToString().c_str());
        // For a client behind the proxy, this link is its only way to the server, so losing it
        // ends the session.
        if (!RunsAsServer())
            return LoseServer(identifier);
        // The clients behind the proxy are gone with it.
        m_ProxyRelayPort = 0;
        // The addresses are copied out first, because DropPlayer erases from m_PlayerList and
        // would invalidate a loop running over it.
        std::vector<SystemAddress> proxied;
        for (const NetworkPlayerRecord& record : m_PlayerList)
            if (record.proxied)
                proxied.push_back(record.address);
        for (const SystemAddress& address : proxied)
            DropPlayer(address);
        return;
    }
    if (RunsAsServer()) {
        NetLogInfo("A client has disconnected from this server. Player ID %d, IP %s",
                   GetPlayerIDByAddress(packet.systemAddress), packet.systemAddress.ToString().c_str());
        DropPlayer(packet.systemAddress);
        return;
    }
    NetReportLine("The server has disconnected from the client. Most likely the server has shut down.");
    LoseServer(identifier);
}

// Scripts are told while the role is still that of a client and the server's record still exists.
// Unlike Disconnect, this does not shut the peer down or reset the other session fields.
void NetworkManager::LoseServer(uint8_t identifier) {
    SendMessageToAll(kOnDisconnectedFromServer, identifier);
    m_Role = kNetworkDisconnected;
    m_PlayerList.clear();
}

void NetworkManager::DropPlayer(const SystemAddress& address) {
    const int32_t playerID = GetPlayerIDByAddress(address);
    if (playerID == -1) {
        NetReportError("A client which was not in the connected player list disconnected. ???");
        return;
    }
    // Marked before scripts are told, so that calls they send from their handler skip this player,
    // while its ID and address can still be looked up.
    for (NetworkPlayerRecord& record : m_PlayerList)
        if (record.address == address) {
            record.disconnected = true;
            break;
        }
    SendMessageToAll(kOnPlayerDisconnected, playerID);
    // Searched anew after the message, because a script's handler may change the list; Disconnect,
    // for one, empties it.
    auto record = std::find_if(m_PlayerList.begin(), m_PlayerList.end(),
                               [&](const NetworkPlayerRecord& r) { return r.address == address; });
    if (record == m_PlayerList.end())
        return;
    // Frees the slot for the next player. The range test keeps an index without a matching bit
    // from being written.
    if (record->slotIndex >= 0 && static_cast<size_t>(record->slotIndex) < m_SlotBits.size())
        m_SlotBits[record->slotIndex] = false;
    m_PlayerList.erase(record);
}

// Takes the lowest free slot: with 0 and 2 in use it returns 1, and with all in use the vector
// grows by one.
int32_t NetworkManager::AcquirePlayerSlot() {
    auto free = std::find(m_SlotBits.begin(), m_SlotBits.end(), false);
    // Worked out before push_back, which may move the storage and invalidate the iterator.
    const int32_t slot = static_cast<int32_t>(free - m_SlotBits.begin());
    if (free == m_SlotBits.end())
        m_SlotBits.push_back(true);
    else
        *free = true;
    // The slot may have belonged to an earlier player, so each view's marks for it are reset.
    // Otherwise the newcomer could miss the initial state or stay out of scope.
    for (NetworkView* view : m_LoadedViews) {
        view->SetInitialStateSent(slot, false);
        view->SetScope(slot, true);
    }
    return slot;
}

void NetworkManager::RouteStateUpdate(const Packet& packet) {
    BitStream stream(packet.data.data(), packet.data.size());
    uint8_t identifier = 0;
    // Stays -1 when the packet carries no time stamp.
    double timestamp = -1.0;
    stream.ReadUInt8(identifier);
    // The real identifier follows the stamp, so it is read again into the same variable. The stamp
    // is in milliseconds: 2500 becomes 2.5 seconds.
    if (identifier == kIDTimestamp) {
        uint64_t ms = 0;
        stream.ReadUInt64(ms);
        timestamp = static_cast<double>(ms) / 1000.0;
        stream.ReadUInt8(identifier);
    }
    NetworkViewID viewID;
    viewID.Read(stream);
    NetworkView* view = FindNetworkView(viewID);
    if (view == nullptr) {
        NetLogErrorFor(0, "Received state update for view id' %s' but the NetworkView doesn't exist",
                       viewID.ToString().c_str());
        return;
    }
    // The group comes from the local view and not from the packet. A sender without a player
    // record is turned away here too.
    if (!IsReceivingEnabledForPlayer(packet.systemAddress, view->GetGroup())) {
        NetLogInfoFor(view->GetInstanceID(),
                      "Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
                      viewID.ToString().c_str(), view->GetGroup());
        return;
    }
    if (RunsAsClient()) {
        // On a client, a non-zero owner address is taken as the sign of a view of its own, whose
        // state it sends and does not receive.
        if (view->GetOwnerAddress().binaryAddress != 0) {
            NetLogError("State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        if (!(packet.systemAddress == m_ServerAddr)) {
            NetLogError("State update was received from someone else than the server. Packet was ignored. Sender "
                        "was %s",
                        packet.systemAddress.ToString().c_str());
            return;
        }
    } else if (GetViewIDOwner(viewID) != GetPlayerIDByAddress(packet.systemAddress)) {
        // A server takes a view's state only from the player who owns it.
        NetLogError("State update for view '%s' from %s, who does not own it. Packet was ignored.",
                    viewID.ToString().c_str(), packet.systemAddress.ToString().c_str());
        return;
    }
    view->UnpackState(stream, {timestamp, GetPlayerIDByAddress(packet.systemAddress), viewID}, identifier);
}

bool NetworkManager::SendWorkStream(const SystemAddress& address) {
    return SendToPlayer(m_WorkStream, kReliableOrdered, address);
}

// Returns the identifier of the wrapper a message needs, or 0 if it goes direct. A client wraps
// only what goes to its server, and a server only what goes to players marked as proxied, so
// direct and proxied players can share one server.
uint8_t NetworkManager::RelayFor(const SystemAddress& address) const {
    if (!m_ViaProxy)
        return 0;
    if (RunsAsClient())
        return address == m_ServerAddr ? kNetMsgToServerViaProxy : 0;
    const NetworkPlayerRecord* record = FindPlayerRecord(address);
    return RunsAsServer() && record != nullptr && record->proxied ? kNetMsgToClientViaProxy : 0;
}

bool NetworkManager::SendToPlayer(const BitStream& message, PacketReliability reliability,
                                  const SystemAddress& address) {
    const uint8_t relay = RelayFor(address);
    if (relay == 0)
        return m_Peer.Send(message, kHighPriority, reliability, 0, address);
    // The wrapper is the relay identifier, then the client's address when the message goes to a
    // client, then the message itself. Towards the server no address is needed, as the proxy
    // already knows which server the client joined.
    BitStream wrapped;
    wrapped.WriteUInt8(relay);
    if (relay == kNetMsgToClientViaProxy)
        wrapped.WriteAddress(address);
    // Only unread bits are appended, so the read position has to be at the start. The copy allows
    // that rewind without touching the caller's const stream.
    BitStream bits = message;
    bits.ResetReadPointer();
    wrapped.WriteUnreadBitsOf(bits);
    return m_Peer.Send(wrapped, kHighPriority, reliability, 0, m_ProxyAddr);
}

bool NetworkManager::SendRPCTo(const char* name, const BitStream& body, const SystemAddress& address,
                               bool withTimestamp, uint64_t stamp) {
    const uint8_t relay = RelayFor(address);
    if (relay == 0)
        return m_Peer.RPC(name, body, kHighPriority, kReliableOrdered, 0, address, withTimestamp, stamp);
    // The peer gets the relay identifier and, towards a client, the client's address: the same two
    // things SendToPlayer puts before a message.
    return m_Peer.ProxiedRPC(name, body, kHighPriority, kReliableOrdered, 0, m_ProxyAddr, withTimestamp, stamp, relay,
                             relay == kNetMsgToClientViaProxy ? &address : nullptr);
}

// Returns -1 for an address without a record. Callers comparing it with an owner's ID have to keep
// that value in mind.
int32_t NetworkManager::GetPlayerIDByAddress(const SystemAddress& address) const {
    const NetworkPlayerRecord* record = FindPlayerRecord(address);
    return record == nullptr ? -1 : record->playerID;
}

// The result points into m_PlayerList and must not be kept across a change to the list.
const NetworkPlayerRecord* NetworkManager::FindPlayerRecord(const SystemAddress& address) const {
    for (const NetworkPlayerRecord& record : m_PlayerList)
        if (record.address == address)
            return &record;
    return nullptr;
}

SystemAddress NetworkManager::AddressOfPlayer(int32_t playerID) const {
    for (const NetworkPlayerRecord& record : m_PlayerList)
        if (record.playerID == playerID)
            return record.address;
    return SystemAddress::Unassigned();
}

bool NetworkManager::IsGroupEnabled(int32_t group) const {
    return GroupBit(m_GroupSendMask, group);
}

bool NetworkManager::IsSendingEnabledForPlayer(const SystemAddress& address, int32_t group) const {
    const NetworkPlayerRecord* record = FindPlayerRecord(address);
    if (record == nullptr) {
        NetLogInfo("NetworkPlayer instance not found for address %s, probably not connected",
                   address.ToString().c_str());
        return false;
    }
    return GroupBit(record->sendGroups, group);
}

bool NetworkManager::IsReceivingEnabledForPlayer(const SystemAddress& address, int32_t group) const {
    const NetworkPlayerRecord* record = FindPlayerRecord(address);
    return record != nullptr && GroupBit(record->receiveGroups, group);
}

NetworkViewID NetworkManager::AllocateViewID() {
    // The refill is started before an ID is taken. A server's new batches can be used at once,
    // while a client's arrive later by RPC, so its next ID has to come from what it still holds.
    const int32_t wanted = m_BatchAllocator.BatchesToRequest();
    if (wanted > 0 && RunsAsClient()) {
        // Counted before the requests go out, so that allocations made before the answers arrive
        // do not ask for the same batches again. OnReceiveViewIDBatch takes one off for each batch
        // received.
        m_BatchAllocator.AddOutstanding(wanted);
        for (int32_t i = 0; i < wanted; ++i)
            if (!SendRPCTo(kRequestViewIDBatch, BitStream(), m_ServerAddr, false, 0))
                NetReportError("Failed to request view id batch");
    } else if (wanted > 0 && RunsAsServer()) {
        for (int32_t i = 0; i < wanted; ++i) {
            const int32_t batch = m_BatchAllocator.OpenBatch(m_OwnPlayer);
            if (batch >= 0)
                m_BatchAllocator.ReleaseServerBatch(batch);
        }
    }
    const NetworkViewID id = m_BatchAllocator.TakeViewID();
    // A default ID means that no ID was left. It is returned as it is, so the caller has to check
    // for it.
    if (id == NetworkViewID())
        NetReportError("Failed to allocate view id because no NetworkView's were available to allocate from. You "
                       "should increase the minimum client NetworkViewID count.");
    NetLogInfo("Allocating view ID %s.\n", id.ToString().c_str());
    return id;
}

bool NetworkManager::IsViewIDMine(const NetworkViewID& id) const {
    return m_BatchAllocator.OwnerOf(id) == m_OwnPlayer;
}

void NetworkManager::OnRequestViewIDBatch(const RPCParameters& call) {
    if (!RunsAsServer())
        return;
    const int32_t player = GetPlayerIDByAddress(call.sender);
    if (player == -1) {
        NetLogError("Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    // A client cannot drain the ID space: its batches are capped, and none passes the compact form.
    const int32_t batch = m_BatchAllocator.OpenBatch(player, m_Settings.maxBatchesPerPlayer);
    if (batch < 0) {
        NetReportError("Refused a view id batch to player %d: it holds the most batches allowed or the IDs ran out",
                       player);
        return;
    }
    BitStream body;
    body.WriteUInt32(static_cast<uint32_t>(batch));
    if (!SendRPCTo(kReceiveViewIDBatch, body, call.sender, false, 0))
        NetLogError("Failed to send RPC batch to client!");
    else
        NetLogVerbose("Sent batch %d of size %d to %d\n", batch, m_BatchAllocator.GetBatchSize(), player);
}

void NetworkManager::OnReceiveViewIDBatch(const RPCParameters& call) {
    BitStream body = BitStream::FromBits(call.input, call.numberOfBitsOfData);
    int32_t batch = 0;
    // A batch decides which view IDs this peer may hand out, so it is taken only from the server
    // and only while running as a client.
    if (!ReadInt32(body, batch) || !(call.sender == m_ServerAddr) || !RunsAsClient()) {
        NetLogError("Failed receiving RPC batch index");
        return;
    }
    m_BatchAllocator.AcceptBatch(batch);
    m_BatchAllocator.AddOutstanding(-1);
}

void NetworkManager::AddLoadedView(NetworkView& view) {
    // Adding a view that is already listed does nothing, so loops over the loaded views visit it
    // once.
    if (std::find(m_LoadedViews.begin(), m_LoadedViews.end(), &view) == m_LoadedViews.end())
        m_LoadedViews.push_back(&view);
}

// Returns one more than the highest scene ID among the loaded views: 3 and 7 give 8, without
// filling the gap. With no scene views the result is 1, since RepairSceneViewID treats 0 as
// invalid.
NetworkViewID NetworkManager::FreshSceneViewID() const {
    uint32_t highest = 0;
    for (const NetworkView* view : m_LoadedViews)
        if (view->GetViewID().m_Type == 1)
            highest = std::max(highest, view->GetViewID().m_ID);
    return NetworkViewID::MakeSceneID(highest + 1);
}

NetworkViewID NetworkManager::RepairSceneViewID(const NetworkView& view, const NetworkViewID& id) const {
    // Leaves out the view itself, so one that is already active does not clash with its own ID.
    const auto carriesID = [&](const NetworkView* other) { return other != &view && other->GetViewID() == id; };
    // The ID has to be of the scene type, non-zero and not carried by another active view.
    // Otherwise a new one is returned; the caller has to store it, as the view is const here.
    const bool valid = id.m_Type == 1 && id.m_ID != 0 &&
                       std::none_of(m_StateViews.begin(), m_StateViews.end(), carriesID) &&
                       std::none_of(m_PlainViews.begin(), m_PlainViews.end(), carriesID);
    if (valid)
        return id;
    NetReportLine("Fixing invalid scene view ID %s", id.ToString().c_str());
    return FreshSceneViewID();
}

void NetworkManager::AddActiveView(NetworkView& view, bool stateSynchronized) {
    // Removing first lets this also move a view between the two lists, and it keeps a view from
    // being listed twice.
    RemoveActiveView(view);
    (stateSynchronized ? m_StateViews : m_PlainViews).push_back(&view);
}

void NetworkManager::RemoveActiveView(NetworkView& view) {
    std::erase(m_StateViews, &view);
    std::erase(m_PlainViews, &view);
}

// The lists hold plain pointers, so a view has to be removed here before it is destroyed.
void NetworkManager::RemoveView(NetworkView& view) {
    RemoveActiveView(view);
    std::erase(m_LoadedViews, &view);
}

NetworkView* NetworkManager::FindNetworkView(const NetworkViewID& id) const {
    // Searches the active views only, so a view that is loaded but not active counts as not found.
    // The miss is reported at every debug level.
    for (const std::vector<NetworkView*>* list : {&m_StateViews, &m_PlainViews})
        for (NetworkView* view : *list)
            if (view->GetViewID() == id)
                return view;
    NetReportError("View ID %s not found during lookup. Strange behaviour may occur", id.ToString().c_str());
    return nullptr;
}

GameObject* NetworkManager::FindPrefab(const NetworkAssetGUID& guid) const {
    auto found = m_AssetToPrefab.find(guid);
    // The table keeps references by instance ID, so the object is looked up on each call and no
    // pointer to it is held.
    return found == m_AssetToPrefab.end() ? nullptr : PPtr<GameObject>::Resolve(found->second.GetInstanceID());
}

void NetworkManager::SetPrefabForAsset(const NetworkAssetGUID& guid, GameObject* prefab) {
    // A null prefab is stored as instance ID 0; the key itself stays in the table.
    m_AssetToPrefab[guid] = PPtr<GameObject>(prefab == nullptr ? 0 : prefab->GetInstanceID());
}

void NetworkManager::RegisterRemoteProcedure(const char* name, Peer::RPCHandler handler) {
    m_Peer.RegisterRPC(name, std::move(handler));
}

void NetworkManager::SendRPC(const char* name, uint8_t mode, const BitStream& body, const NetworkViewID& viewID,
                             int32_t group) {
    const uint64_t stamp = GetNetworkTimeMs();
    if (RunsAsServer()) {
        // An unassigned address as the excluded one leaves out no player, so the call goes to
        // everyone enabled for the group.
        SendRPCToPlayers(name, body, SystemAddress::Unassigned(), stamp, group);
        NetLogInfo("Sent RPC call '%s' to all connected clients\n", name);
        // A server buffers its own calls here under its own player ID. Calls that come from
        // clients are buffered by RelayRPC, under the sender's ID.
        if (mode & kRPCBuffered)
            BufferRPC(name, m_OwnPlayer, viewID, group, body);
    } else if (RunsAsClient()) {
        if (!SendRPCTo(name, body, m_ServerAddr, true, stamp))
            NetLogError(m_ViaProxy ? "Couldn't send proxied RPC function '%s' to proxy server\n"
                                   : "Couldn't send RPC function '%s' to server\n",
                        name);
    }
}

void NetworkManager::SendRPCToPlayers(const char* name, const BitStream& body, const SystemAddress& excluded,
                                      uint64_t stamp, int32_t group) {
    for (const NetworkPlayerRecord& record : m_PlayerList) {
        // Skips the excluded sender, a player whose departure is just being announced, and players
        // for whom the group is switched off.
        if (record.address == excluded || record.disconnected || !IsSendingEnabledForPlayer(record.address, group))
            continue;
        if (!SendRPCTo(name, body, record.address, true, stamp))
            NetLogError(record.proxied ? "Couldn't send RPC function '%s' through proxy\n"
                                       : "Couldn't send RPC function '%s'\n",
                        name);
    }
}

void NetworkManager::RelayRPC(const char* name, uint8_t mode, const NetworkViewID& viewID, int32_t group,
                              uint64_t stamp, const SystemAddress& sender, const BitStream& body) {
    NetLogVerbose("Relay RPC - name: %s - mode %d - sender %s", name, mode & 3, sender.ToString().c_str());
    if (!RunsAsServer())
        return;
    // The low two bits of the mode say who receives the call, and kRPCBuffered is a flag of its
    // own. Both modes relay alike, as the sender is left out either way; running the call on the
    // server is up to the caller, as HandleRPCNetworkInstantiate does.
    if ((mode & 3) == kRPCOthers || (mode & 3) == kRPCAll)
        SendRPCToPlayers(name, body, sender, stamp, group);
    if (mode & kRPCBuffered)
        BufferRPC(name, GetPlayerIDByAddress(sender), viewID, group, body);
}

void NetworkManager::SendRPCToPlayer(const char* name, const BitStream& body, int32_t playerID) {
    const SystemAddress address = AddressOfPlayer(playerID);
    // A player who left between the request and this call has no address any more, so the call is
    // dropped with a log line.
    if (address.IsUnassigned()) {
        NetLogError("Couldn't relay RPC call '%s' because the player %d is not connected", name, playerID);
        return;
    }
    if (!SendRPCTo(name, body, address, true, GetNetworkTimeMs()))
        NetLogError("Couldn't relay RPC call '%s'", name);
}

void NetworkManager::BufferRPC(const char* name, int32_t playerID, const NetworkViewID& viewID, int32_t group,
                               const BitStream& body) {
    // The byte cap is tested with the new call included. With a cap of 1000 and 990 held, a call
    // of 10 bytes fits and one of 11 does not.
    const size_t bytes = body.GetNumberOfBytesUsed();
    // A remote player cannot grow the buffer without bound: past the caps the call is still
    // delivered but not kept, and the first refusal names who and which cap.
    if (m_CallBuffer.size() >= m_Settings.rpcBufferMaxEntries || m_CallBufferBytes + bytes > m_Settings.rpcBufferMaxBytes) {
        if (!m_CallBufferFullReported)
            NetReportError("RPC buffer full: '%s' of player %d not buffered (cap %zu calls, %zu bytes)", name,
                           playerID, m_Settings.rpcBufferMaxEntries, m_Settings.rpcBufferMaxBytes);
        // Keeps further refusals silent until RemoveRPCs frees some room or Disconnect empties the
        // buffer.
        m_CallBufferFullReported = true;
        return;
    }
    BufferedRPC entry;
    entry.name = name;
    entry.viewID = viewID;
    entry.playerID = playerID;
    entry.group = group;
    entry.stream = BitStream(body.GetData(), bytes);
    m_CallBuffer.push_back(std::move(entry));
    // RemoveRPCs subtracts the size of the stored stream, so the amount added here has to be the
    // same measure, or the total would drift.
    m_CallBufferBytes += bytes;
    NetLogInfo("Added RPC '%s' to buffer.", name);
}

void NetworkManager::SendBufferedRPCs(const NetworkPlayerRecord& record) {
    const uint64_t stamp = GetNetworkTimeMs();
    // Replays the calls in the order they were buffered, so an instantiation comes before later
    // calls on its views. They carry the time of this sending and not of the original call.
    for (const BufferedRPC& entry : m_CallBuffer)
        if (!SendRPCTo(entry.name.c_str(), entry.stream, record.address, true, stamp))
            NetReportError("Couldn't send buffered RPCs to client");
}

void NetworkManager::RemoveRPCs(int32_t playerID, const NetworkViewID& viewID, uint32_t groupMask) {
    // The buffer that counts is the server's, so a client only forwards the filters, which
    // HandleRemoveRPCsMessage reads in this same order.
    if (RunsAsClient()) {
        m_WorkStream.Reset();
        m_WorkStream.WriteUInt8(kNetMsgDropBufferedCalls);
        m_WorkStream.WriteUInt32(static_cast<uint32_t>(playerID));
        viewID.Write(m_WorkStream);
        m_WorkStream.WriteUInt32(groupMask);
        if (SendWorkStream(m_ServerAddr))
            NetLogInfo("Sent remove RPCs player command to server");
        else
            NetLogError("Failed to send remove RPCs command to network");
        return;
    }
    int32_t removed = 0;
    std::erase_if(m_CallBuffer, [&](const BufferedRPC& entry) {
        // A call has to match all three filters. A default view ID and player -1 match anything,
        // but the mask has no such wildcard short of all bits set. Player -1, a default view ID
        // and mask 4 remove every buffered call in group 2.
        const bool matches = GroupBit(groupMask, entry.group) &&
                             (viewID == NetworkViewID() || entry.viewID == viewID) &&
                             (playerID == -1 || entry.playerID == playerID);
        if (matches) {
            NetLogInfo("RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", entry.name.c_str(),
                       entry.viewID.ToString().c_str(), entry.playerID, entry.group);
            // The standard algorithm applies this test once to each entry, so the totals changed
            // inside it come out right.
            m_CallBufferBytes -= entry.stream.GetNumberOfBytesUsed();
            ++removed;
        }
        return matches;
    });
    // With room in the buffer again, the next refusal is worth reporting anew.
    if (removed > 0)
        m_CallBufferFullReported = false;
    NetLogInfo("%d RPC function were removed with RemoveRPC", removed);
}

// What the number means depends on the message: a player ID for kOnPlayerConnected, an error code
// for kOnFailedToConnect.
void NetworkManager::SendMessageToAll(const MessageRecord& message, int32_t argument) const {
    GetSceneBroadcaster().SendMessageToEveryActiveGameObject(message, MessagePayload::Int(argument));
}

void NetworkManager::SendMessageToAllNoArg(const MessageRecord& message) const {
    GetSceneBroadcaster().SendMessageToEveryActiveGameObject(message, MessagePayload());
}

// Gives null while the slot is empty, which is why the free RPC handlers test the result. The cast
// is unchecked, so that slot may hold nothing but a NetworkManager.
NetworkManager* GetNetworkManagerPtr() {
    return static_cast<NetworkManager*>(GetManagerPtrFromContext(kNetworkManagerSlot));
}

ORVEX_IMPLEMENT_CLASS(NetworkManager, NetworkManager::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
