/*
 * Runs one ENet host as a peer that opens and accepts connections, exchanges messages and remote
 * procedure calls, and answers unconnected pings. Startup creates the host; after that, incoming
 * traffic is handled while Receive, or the wait in Shutdown, services it. Receive turns ENet's
 * events into packets on m_Incoming and hands them out one at a time, and the caller returns each
 * through DeallocatePacket. Connections live in m_Connections under their ENet peer, entered by
 * Connect or OnConnect, and carry messages once the other side's handshake has arrived. Pings and
 * pongs bypass connections through ENet's intercept hook.
 */
#include "Platform/PeerNetwork/Peer.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/PeerClock.h"
#include "Platform/PeerNetwork/StringCompressor.h"

#include <enet/enet.h>

#include <array>
#include <cstring>
#include <map>
#include <random>

namespace Orvex {
namespace {

// Channels 0 to 31 carry the callers' ordering channels; the last one the kit's handshake.
constexpr uint8_t kOrderingChannels = 32;
// Equals 32, one past the highest ordering channel, which is why hosts and connections are created
// with kOrderingChannels + 1 channels.
constexpr uint8_t kHandshakeChannel = kOrderingChannels;
// Eight bytes of guid followed by eight bytes of the sender's clock.
constexpr size_t kHandshakeBytes = 16;
// The identifier byte and a 64-bit time.
constexpr size_t kTimestampBytes = 9;
// Passed to both the encoder and the decoder of a call's name, so the two must keep using the same
// value.
constexpr uint32_t kMaxRPCNameBytes = 256;

// The static runs enet_initialize once per process and remembers the outcome, so a failed start is
// not tried again.
bool InitializeENetOnce() {
    static const bool initialized = enet_initialize() == 0;
    return initialized;
}

// Assembles the value byte by byte, so the result does not depend on the machine's byte order: 00
// 00 00 00 00 00 01 02 gives 258.
uint64_t ReadBigEndian64(const uint8_t* bytes) {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// The inverse of ReadBigEndian64: fills from the last byte back, dropping eight bits of the value
// each round.
void WriteBigEndian64(uint64_t value, uint8_t* bytes) {
    for (int i = 7; i >= 0; --i, value >>= 8)
        bytes[i] = static_cast<uint8_t>(value);
}

// Maps a reliability to ENet's flags. Unsequenced packets may arrive in any order, while flag 0
// makes ENet drop one that arrives after a newer one. Both reliable kinds fall to the default, as
// ENet delivers reliable packets in order within a channel.
uint32_t PacketFlags(PacketReliability reliability) {
    switch (reliability) {
    case kUnreliable:
        return ENET_PACKET_FLAG_UNSEQUENCED;
    case kUnreliableSequenced:
        return 0;
    default:
        return ENET_PACKET_FLAG_RELIABLE;
    }
}

// Unconnected ping and pong: a marker byte no kit datagram starts with at that length, a tag, and
// the pinging side's clock, which the pong returns.
constexpr std::array<uint8_t, 6> kPingTag = {0xFF, 'O', 'P', 'I', 'N', 'G'};
constexpr std::array<uint8_t, 6> kPongTag = {0xFF, 'O', 'P', 'O', 'N', 'G'};
// The six tag bytes plus the 64-bit clock, 14 in all; OnRawDatagram passes over datagrams of
// another length.
constexpr size_t kPingBytes = 6 + 8;

// Which peer a host's raw datagrams belong to.
std::map<ENetHost*, Peer*>& PeersOfHosts() {
    // ENet's intercept callback receives the host and no pointer of the caller's, so this table
    // leads back to the Peer. Startup adds the entry and Shutdown removes it before the host is
    // destroyed.
    static std::map<ENetHost*, Peer*> peers;
    return peers;
}

SystemAddress AddressOf(const ENetPeer* enetPeer) {
    SystemAddress address;
    address.binaryAddress = enetPeer->address.host;
    address.port = enetPeer->address.port;
    // ENet's index of the peer's slot in this host.
    address.systemIndex = static_cast<uint16_t>(enetPeer->incomingPeerID);
    return address;
}

} // namespace

// One link as this side sees it, owned by m_Connections. Connect creates it for outgoing links and
// OnConnect for incoming ones that pass the checks.
struct Peer::Connection {
    ENetPeer* enetPeer = nullptr;
    SystemAddress address;
    // Stays 0 until the other side's handshake arrives.
    uint64_t guid = 0;
    uint64_t id = 0;
    // The difference of the two clocks, added to the other side's time stamps.
    int64_t clockOffset = 0;
    // Selects which events the caller hears, keeps the link out of the incoming limit, and decides
    // whether a punch-through message from it is acted on.
    bool outgoing = false;
    // Both sides' handshakes are through: only now does the caller hear of the connection.
    bool accepted = false;
    // Closed from this side: its end is not reported.
    bool closing = false;
};

Peer::Peer() {
    std::random_device random;
    // Two 32-bit draws fill the upper and lower halves of the 64-bit identifier.
    m_Guid = (static_cast<uint64_t>(random()) << 32) | random();
}

Peer::~Peer() {
    Shutdown(0);
}

bool Peer::Startup(uint16_t maxConnections, uint16_t port, const char* bindAddress) {
    // Starting again first ends a running host; otherwise its pointer would be overwritten and its
    // connections left behind.
    Shutdown(0);
    SystemAddress bound;
    if (!InitializeENetOnce() || !SystemAddress::FromText(bindAddress, port, bound))
        return false;
    ENetAddress address{};
    address.host = bound.binaryAddress;
    address.port = port;
    // A limit of 0 still gets one slot from ENet, while m_MaxConnections keeps the 0 that was
    // asked for.
    m_Host = enet_host_create(&address, maxConnections == 0 ? 1 : maxConnections, kOrderingChannels + 1, 0, 0);
    if (m_Host == nullptr)
        return false;
    // Port 0 lets the system choose, so the actual port is read back from the host.
    bound.port = m_Host->address.port;
    m_BoundAddress = bound;
    m_Host->intercept = &Peer::InterceptDatagram;
    // Must follow the host's creation and precede its first servicing, or the intercept would find
    // no peer and leave pings unanswered.
    PeersOfHosts()[m_Host] = this;
    m_MaxConnections = maxConnections;
    return true;
}

// Announces the end to the connections, then waits up to timeoutMs for ENet to confirm. With 0 the
// notices are still flushed but nothing is waited for. Does nothing without a host, so the
// destructor and Startup can call it at any time.
void Peer::Shutdown(uint32_t timeoutMs) {
    if (m_Host == nullptr)
        return;
    for (auto& [enetPeer, connection] : m_Connections) {
        connection->closing = true;
        enet_peer_disconnect(enetPeer, kIDDisconnectionNotification);
    }
    enet_host_flush(m_Host);
    // The kit's own real clock: a test that steps the engine's clock cannot stall the wait.
    const uint32_t start = enet_time_get();
    // Unsigned subtraction keeps the elapsed time right even if the millisecond counter wraps
    // during the wait.
    while (!m_Connections.empty() && enet_time_get() - start < timeoutMs) {
        ENetEvent event;
        if (enet_host_service(m_Host, &event, 1) <= 0)
            continue;
        // Events are consumed here and not queued for the caller. Received packets still have to
        // be destroyed, because ENet hands over their ownership with the event.
        if (event.type == ENET_EVENT_TYPE_DISCONNECT)
            m_Connections.erase(event.peer);
        else if (event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
    }
    PeersOfHosts().erase(m_Host);
    enet_host_destroy(m_Host);
    m_Host = nullptr;
    // Drops entries whose disconnect was not confirmed in time. Their ENet peers went with the
    // host, so the stored pointers must not be used again.
    m_Connections.clear();
    m_Incoming.clear();
    m_BoundAddress = SystemAddress::Unassigned();
    m_MaxConnections = 0;
}

// Starts an attempt and returns; true means that it began or that an entry for the address already
// exists. The outcome arrives later as a packet from Receive.
bool Peer::Connect(const char* host, uint16_t port, const char* password, uint32_t passwordLength,
                   uint32_t attempts, uint32_t intervalMs) {
    SystemAddress target;
    if (m_Host == nullptr || !SystemAddress::FromText(host, port, target))
        return false;
    if (Connection* existing = FindConnection(target)) {
        DeliverEvent(*existing, kIDAlreadyConnected);
        return true;
    }
    ENetAddress address{};
    address.host = target.binaryAddress;
    address.port = port;
    ENetPeer* enetPeer =
        enet_host_connect(m_Host, &address, kOrderingChannels + 1, PasswordDigest(password, passwordLength));
    if (enetPeer == nullptr)
        return false;
    // The total time the attempt may take: 12 attempts of 500 ms give 6000 ms. Minimum and maximum
    // are set alike so that ENet gives up at that point, and the setting stays with the link after
    // it connects.
    const uint32_t patience = attempts * intervalMs;
    enet_peer_timeout(enetPeer, 0, patience, patience);
    auto connection = std::make_unique<Connection>();
    connection->enetPeer = enetPeer;
    connection->address = target;
    connection->id = m_NextConnectionID++;
    connection->outgoing = true;
    // The entry has to exist before ENet reports the connection, since OnConnect tells an outgoing
    // link from an incoming one by finding it here.
    m_Connections[enetPeer] = std::move(connection);
    // Sends the request now instead of at the next Receive.
    enet_host_flush(m_Host);
    return true;
}

void Peer::CloseConnection(const SystemAddress& address, bool sendNotice) {
    Connection* connection = FindConnection(address);
    if (connection == nullptr)
        return;
    if (sendNotice) {
        // Makes IsConnected and Send refuse the link at once, and keeps OnDisconnect silent when
        // ENet reports the end.
        connection->closing = true;
        enet_peer_disconnect(connection->enetPeer, kIDDisconnectionNotification);
        enet_host_flush(m_Host);
    } else {
        // Copied out first, because the erase destroys the connection that holds it. The reset
        // then drops the link without telling the other side, and ENet raises no event for it.
        ENetPeer* enetPeer = connection->enetPeer;
        m_Connections.erase(enetPeer);
        enet_peer_reset(enetPeer);
    }
}

bool Peer::IsConnected(const SystemAddress& address) const {
    const Connection* connection = FindConnection(address);
    return connection != nullptr && connection->accepted && !connection->closing;
}

bool Peer::Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability, uint8_t channel,
                const SystemAddress& address) {
    // Sends whole bytes: a stream of 13 bits goes out as 2 bytes, so a receiver that needs the
    // exact length must be told it in the message.
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, channel, address);
}

bool Peer::Send(const uint8_t* data, size_t byteCount, PacketPriority, PacketReliability reliability,
                uint8_t channel, const SystemAddress& address) {
    Connection* connection = FindConnection(address);
    // Nothing goes out before the other side's handshake is in, and OnData could not read an
    // identifier from an empty message.
    if (connection == nullptr || !connection->accepted || connection->closing || byteCount == 0)
        return false;
    ENetPacket* packet = enet_packet_create(data, byteCount, PacketFlags(reliability));
    if (packet == nullptr)
        return false;
    // The remainder keeps callers off the handshake channel: 31 stays 31, while 32 becomes 0.
    if (enet_peer_send(connection->enetPeer, channel % kOrderingChannels, packet) != 0) {
        // ENet takes over the packet only when the send succeeds, so on failure it must be freed
        // here.
        enet_packet_destroy(packet);
        return false;
    }
    enet_host_flush(m_Host);
    return true;
}

Packet* Peer::Receive() {
    // Keeps servicing until something is ready for the caller or ENet has no more events. One
    // event may queue nothing, as a new connection does before its handshake, so a single pass is
    // not enough.
    while (m_Host != nullptr && m_Incoming.empty()) {
        ENetEvent event;
        if (enet_host_service(m_Host, &event, 0) <= 0)
            break;
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            OnConnect(event.peer, event.data);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            OnDisconnect(event.peer, event.data);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            OnData(event.peer, event.channelID, event.packet->data, event.packet->dataLength);
            // OnData copies what it keeps, which allows the ENet packet to be destroyed right
            // after it.
            enet_packet_destroy(event.packet);
            break;
        default:
            break;
        }
    }
    // Tested again after the loop because a pong is queued from inside enet_host_service, which
    // can report no event for it.
    if (m_Incoming.empty())
        return nullptr;
    // Ownership passes to the caller, who gives the packet back through DeallocatePacket.
    Packet* packet = m_Incoming.front().release();
    m_Incoming.pop_front();
    return packet;
}

void Peer::DeallocatePacket(Packet* packet) {
    delete packet;
}

void Peer::OnConnect(ENetPeer* enetPeer, uint32_t digest) {
    // A known peer is one Connect entered, so this is our own attempt succeeding and no password
    // or limit applies to it.
    if (m_Connections.count(enetPeer) != 0) {
        SendHandshake(enetPeer);
        return;
    }
    // An incoming connection: the password and the limit decide before the caller hears of it.
    if (digest != m_PasswordDigest) {
        // The refused peer gets no entry, so its later handshake and disconnect are ignored here.
        // The reason code travels with the disconnect and becomes the other side's event in
        // OnDisconnect.
        enet_peer_disconnect(enetPeer, kIDInvalidPassword);
        return;
    }
    if (CountIncoming() >= m_MaxIncoming) {
        enet_peer_disconnect(enetPeer, kIDNoFreeIncomingConnections);
        return;
    }
    auto connection = std::make_unique<Connection>();
    connection->enetPeer = enetPeer;
    connection->address = AddressOf(enetPeer);
    connection->id = m_NextConnectionID++;
    m_Connections[enetPeer] = std::move(connection);
    // The caller is not told yet; that waits for the other side's handshake in OnHandshake.
    SendHandshake(enetPeer);
}

void Peer::SendHandshake(ENetPeer* enetPeer) {
    uint8_t bytes[kHandshakeBytes];
    WriteBigEndian64(m_Guid, bytes);
    // Sent with the guid so that the receiver can work out the difference between the two clocks.
    WriteBigEndian64(GetPeerTimeMs(), bytes + 8);
    enet_peer_send(enetPeer, kHandshakeChannel, enet_packet_create(bytes, sizeof(bytes), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(m_Host);
}

// Completes a connection. A handshake from an unknown peer, of another size, or after the first is
// ignored, so the guid and the clock offset cannot change later.
void Peer::OnHandshake(ENetPeer* enetPeer, const uint8_t* data, size_t size) {
    auto found = m_Connections.find(enetPeer);
    if (found == m_Connections.end() || size != kHandshakeBytes || found->second->accepted)
        return;
    Connection& connection = *found->second;
    connection.guid = ReadBigEndian64(data);
    // If our clock reads 5000 and the handshake says 1200, the offset is 3800. It includes the
    // time the handshake spent travelling, as no round trip is subtracted.
    connection.clockOffset =
        static_cast<int64_t>(GetPeerTimeMs()) - static_cast<int64_t>(ReadBigEndian64(data + 8));
    connection.accepted = true;
    DeliverEvent(connection, connection.outgoing ? kIDConnectionRequestAccepted : kIDNewIncomingConnection);
}

void Peer::OnDisconnect(ENetPeer* enetPeer, uint32_t reason) {
    auto found = m_Connections.find(enetPeer);
    if (found == m_Connections.end())
        return;
    // A copy, because the erase below destroys the original and the event still needs its address,
    // guid and id.
    const Connection connection = *found->second;
    m_Connections.erase(found);
    if (connection.closing)
        return;
    // An accepted link ends as a notified or a lost one; an outgoing one not yet accepted reports
    // a refusal or a failed attempt. An incoming link that ends before its handshake is dropped
    // silently, as the caller never heard of it.
    if (connection.accepted) {
        DeliverEvent(connection,
                     reason == kIDDisconnectionNotification ? kIDDisconnectionNotification : kIDConnectionLost);
    } else if (connection.outgoing) {
        const bool refused = reason == kIDInvalidPassword || reason == kIDNoFreeIncomingConnections;
        // Not accepted: its guid is still 0.
        DeliverEvent(connection,
                     refused ? static_cast<uint8_t>(reason) : static_cast<uint8_t>(kIDConnectionAttemptFailed));
    }
}

void Peer::OnData(ENetPeer* enetPeer, uint8_t channel, const uint8_t* data, size_t size) {
    if (channel == kHandshakeChannel) {
        OnHandshake(enetPeer, data, size);
        return;
    }
    auto found = m_Connections.find(enetPeer);
    // Messages from refused or half-open links stop here, so the caller sees the connection event
    // before any data.
    if (found == m_Connections.end() || !found->second->accepted || size == 0)
        return;
    std::vector<uint8_t> bytes(data, data + size);
    // A time stamp of the other side's clock becomes one of ours.
    if (bytes[0] == kIDTimestamp && bytes.size() >= kTimestampBytes) {
        // With an offset of 3800, a stamp of 1300 becomes 5100 on our clock. A negative result is
        // clamped to 0, since as an unsigned value it would turn into an enormous time.
        const int64_t local = static_cast<int64_t>(ReadBigEndian64(&bytes[1])) + found->second->clockOffset;
        WriteBigEndian64(local < 0 ? 0 : static_cast<uint64_t>(local), &bytes[1]);
    }
    // Obeyed only on a link this side opened; from an incoming one, the message goes to the caller
    // like any other data.
    if (bytes[0] == kIDNatConnectAtAddress && found->second->outgoing) {
        DeliverPunchthrough(bytes);
        return;
    }
    Deliver(*found->second, std::move(bytes));
}

// 70, whether this side began, the other side's address (IPv4 as stored, port most significant
// byte first) and identifier. On the loopback there is nothing to punch: the other side is
// reachable where the facilitator saw it.
void Peer::DeliverPunchthrough(const std::vector<uint8_t>& data) {
    BitStream stream(data.data(), data.size());
    uint8_t identifier = 0, initiated = 0;
    SystemAddress other;
    uint64_t guid = 0;
    // A message cut short is dropped whole, with no event. The address is read as raw bits because
    // it travels in its stored byte order, unlike the port.
    if (!stream.ReadUInt8(identifier) || !stream.ReadUInt8(initiated) ||
        !stream.ReadBits(&other.binaryAddress, 32) || !stream.ReadUInt16(other.port) || !stream.ReadUInt64(guid))
        return;
    auto packet = std::make_unique<Packet>();
    packet->systemAddress = other;
    packet->guid = guid;
    // The caller gets the identifier and the flag for which side began. connectionID stays 0,
    // since no connection to the other side exists yet.
    packet->data = {kIDNatPunchthroughSucceeded, initiated};
    m_Incoming.push_back(std::move(packet));
}

// ENet calls this for each raw datagram before parsing it. Returning 1 marks the datagram as
// handled; 0 lets ENet process it as its own.
int Peer::InterceptDatagram(ENetHost* host, ENetEvent*) {
    const auto found = PeersOfHosts().find(host);
    if (found == PeersOfHosts().end())
        return 0;
    return found->second->OnRawDatagram(host->receivedAddress.host, host->receivedAddress.port, host->receivedData,
                                        host->receivedDataLength)
               ? 1
               : 0;
}

bool Peer::OnRawDatagram(uint32_t binaryAddress, uint16_t port, const uint8_t* data, size_t size) {
    // The exact length is checked first, so the comparisons and copies below stay inside the
    // datagram.
    if (size != kPingBytes)
        return false;
    if (std::memcmp(data, kPingTag.data(), kPingTag.size()) == 0) {
        std::vector<uint8_t> pong(kPongTag.begin(), kPongTag.end());
        // The pinging side's clock is echoed untouched, so that side can subtract it from its own
        // time without the clocks having to agree.
        pong.insert(pong.end(), data + kPingTag.size(), data + size);
        SendRawDatagram(binaryAddress, port, pong.data(), pong.size());
        return true;
    }
    if (std::memcmp(data, kPongTag.data(), kPongTag.size()) != 0)
        return false;
    auto packet = std::make_unique<Packet>();
    packet->systemAddress.binaryAddress = binaryAddress;
    packet->systemAddress.port = port;
    packet->data.push_back(kIDPong);
    // The caller receives the pong identifier and the eight echoed clock bytes, most significant
    // first.
    packet->data.insert(packet->data.end(), data + kPongTag.size(), data + size);
    m_Incoming.push_back(std::move(packet));
    return true;
}

bool Peer::SendRawDatagram(uint32_t binaryAddress, uint16_t port, const uint8_t* data, size_t size) {
    ENetAddress address{};
    address.host = binaryAddress;
    address.port = port;
    ENetBuffer buffer;
    // ENet's buffer type has no const form; sending only reads the bytes.
    buffer.data = const_cast<uint8_t*>(data);
    buffer.dataLength = size;
    // A datagram that went out only in part counts as a failure.
    return m_Host != nullptr && enet_socket_send(m_Host->socket, &address, &buffer, 1) == static_cast<int>(size);
}

bool Peer::Ping(const char* host, uint16_t port) {
    uint32_t binaryAddress = 0;
    if (m_Host == nullptr || !ResolveHost(host, binaryAddress))
        return false;
    uint8_t ping[kPingBytes];
    std::memcpy(ping, kPingTag.data(), kPingTag.size());
    WriteBigEndian64(GetPeerTimeMs(), ping + kPingTag.size());
    // Goes straight to the host's socket, so no connection is needed. The answer comes through
    // Receive as a pong packet.
    return SendRawDatagram(binaryAddress, port, ping, sizeof(ping));
}

bool Peer::OpenNAT(uint64_t targetGuid, const SystemAddress& facilitator) {
    // The facilitator must already be connected. True means only that the request was sent; its
    // result arrives as a later packet.
    if (!IsConnected(facilitator))
        return false;
    BitStream request;
    request.WriteUInt8(kIDNatPunchthroughRequest);
    request.WriteUInt64(targetGuid);
    return Send(request, kHighPriority, kReliableOrdered, 0, facilitator);
}

void Peer::Deliver(const Connection& connection, std::vector<uint8_t> data) {
    auto packet = std::make_unique<Packet>();
    packet->systemAddress = connection.address;
    packet->guid = connection.guid;
    packet->data = std::move(data);
    packet->connectionID = connection.id;
    m_Incoming.push_back(std::move(packet));
}

void Peer::DeliverEvent(const Connection& connection, uint8_t identifier) {
    Deliver(connection, {identifier});
}

// Scans the connections by address. The pointer belongs to m_Connections and is valid until that
// entry is erased.
Peer::Connection* Peer::FindConnection(const SystemAddress& address) const {
    for (const auto& [enetPeer, connection] : m_Connections)
        if (connection->address == address)
            return connection.get();
    return nullptr;
}

size_t Peer::CountIncoming() const {
    size_t count = 0;
    // Counts links whose handshake is still pending too, so they already take up room under the
    // limit.
    for (const auto& [enetPeer, connection] : m_Connections)
        count += connection->outgoing ? 0 : 1;
    return count;
}

void Peer::SetIncomingPassword(const char* password, uint32_t length) {
    m_PasswordDigest = PasswordDigest(password, length);
}

// The connect request carries one 32-bit word: a digest of the password, never its text; 0 is none.
uint32_t Peer::PasswordDigest(const char* password, uint32_t length) {
    if (password == nullptr || length == 0)
        return 0;
    // FNV-1a over the password's bytes, each mixed in by exclusive or before the multiplication.
    // Both sides must compute it alike, as OnConnect compares only the results.
    uint32_t hash = 2166136261u;
    for (uint32_t i = 0; i < length; ++i)
        hash = (hash ^ static_cast<uint8_t>(password[i])) * 16777619u;
    // A hash that happens to be 0 becomes 1, so that a real password cannot pass for none.
    return hash == 0 ? 1 : hash;
}

uint64_t Peer::GetGuidOf(const SystemAddress& address) const {
    const Connection* connection = FindConnection(address);
    // 0 means either that the address is unknown or that its handshake has not arrived.
    return connection == nullptr ? 0 : connection->guid;
}

std::string Peer::GuidToString(uint64_t guid) {
    return std::to_string(guid);
}

bool Peer::ResolveHost(const char* hostName, uint32_t& binaryAddress) {
    // May wait on a name lookup. On failure binaryAddress is left unchanged.
    ENetAddress address{};
    if (!InitializeENetOnce() || hostName == nullptr || enet_address_set_host(&address, hostName) != 0)
        return false;
    binaryAddress = address.host;
    return true;
}

void Peer::RegisterRPC(const char* name, RPCHandler handler) {
    // Registering a name again replaces its handler.
    m_RPCs[name] = std::move(handler);
}

bool Peer::RPC(const char* name, const BitStream& body, PacketPriority priority, PacketReliability reliability,
               uint8_t channel, const SystemAddress& address, bool withTimestamp, uint64_t timestamp) {
    BitStream packet;
    WriteRPC(packet, name, body, withTimestamp, timestamp);
    return Send(packet, priority, reliability, channel, address);
}

bool Peer::ProxiedRPC(const char* name, const BitStream& body, PacketPriority priority, PacketReliability reliability,
                      uint8_t channel, const SystemAddress& proxy, bool withTimestamp, uint64_t timestamp,
                      uint8_t relayID, const SystemAddress* target) {
    BitStream packet;
    // The relay byte, and the target if given, go ahead of the whole call, time stamp included, so
    // the proxy must take them off before the rest can be read as a call.
    packet.WriteUInt8(relayID);
    if (target != nullptr)
        packet.WriteAddress(*target);
    WriteRPC(packet, name, body, withTimestamp, timestamp);
    return Send(packet, priority, reliability, channel, proxy);
}

// Lays out the optional time stamp, the call identifier, the encoded name, the body's length in
// bits and the body itself. ProcessRPC reads in the same order, so the two must change together.
void Peer::WriteRPC(BitStream& packet, const char* name, const BitStream& body, bool withTimestamp,
                    uint64_t timestamp) {
    if (withTimestamp) {
        packet.WriteUInt8(kIDTimestamp);
        packet.WriteUInt64(timestamp);
    }
    packet.WriteUInt8(kIDRemoteProcedureCall);
    StringCompressor::EncodeString(name, kMaxRPCNameBytes, packet);
    // The exact length has to travel because packets are sent in whole bytes: after a 5-bit body,
    // the padding could not be told from data.
    packet.WriteUInt32(body.GetNumberOfBitsUsed());
    // Copied so that the read position can be set back to the start without altering the caller's
    // stream; otherwise a partly read body would lose its beginning.
    BitStream bits = body;
    bits.ResetReadPointer();
    packet.WriteUnreadBitsOf(bits);
}

bool Peer::ProcessRPC(const Packet& packet, std::string& error) {
    BitStream stream(packet.data.data(), packet.data.size());
    RPCParameters call;
    call.sender = packet.systemAddress;
    uint8_t identifier = 0;
    // The result needs no check: a failed read leaves identifier as it was, 0 here or the time
    // stamp's below, and either is refused as malformed.
    stream.ReadUInt8(identifier);
    if (identifier == kIDTimestamp) {
        // For a packet that came through Receive, OnData has already moved this time onto our
        // clock.
        stream.ReadUInt64(call.remoteTimestamp);
        stream.ReadUInt8(identifier);
    }
    std::string name;
    uint32_t bitCount = 0;
    if (identifier != kIDRemoteProcedureCall || !StringCompressor::DecodeString(name, kMaxRPCNameBytes, stream) ||
        !stream.ReadUInt32(bitCount) || bitCount > stream.GetNumberOfUnreadBits()) {
        error = "Malformed remote procedure call";
        return false;
    }
    auto handler = m_RPCs.find(name);
    // A name without a handler of its own goes to the fallback if one is set, and is an error
    // otherwise.
    if (handler == m_RPCs.end() && !m_FallbackRPC) {
        error = "Unknown remote procedure call '" + name + "'";
        return false;
    }
    // Points into the local name, as input points into the packet, so a handler must copy whatever
    // it wants to keep after it returns.
    call.functionName = name.c_str();
    call.input = packet.data.data() + stream.GetReadOffset() / 8;
    call.numberOfBitsOfData = bitCount;
    (handler == m_RPCs.end() ? m_FallbackRPC : handler->second)(call);
    return true;
}

} // namespace Orvex
