/*
 * Relays messages between game servers and their clients over one peer that both connect to. A
 * server registers with a relay setup message, and a client is then bound to a registered server
 * by its join request. Poll sorts packets by their first byte; messages towards a server are
 * wrapped with the client's address, and those towards a client are stripped of that header. Both
 * maps are keyed by sender address, and an address is in at most one of them, which the handlers
 * check before adding.
 */
#include "Tools/MasterServer/ConnectionProxy.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Tools/MasterServer/ServicePeer.h"

#include <vector>

namespace Orvex {
namespace {

// Where a server's message for a client starts: after 134 and the client's address.
constexpr size_t kClientMessageOffset = 7;

} // namespace

// The maps are emptied first, so a restart carries over no earlier registrations even when the
// peer fails to start.
bool ConnectionProxy::Start(const char* bindAddress, uint16_t port, uint16_t maxConnections, size_t maxServers,
                            const std::string& password) {
    m_Servers.clear();
    m_Clients.clear();
    m_MaxServers = maxServers;
    if (!StartServicePeer(m_Peer, bindAddress, port, maxConnections))
        return false;
    m_Peer.SetIncomingPassword(password.data(), static_cast<uint32_t>(password.size()));
    return true;
}

void ConnectionProxy::Stop(uint32_t timeoutMs) {
    m_Peer.Shutdown(timeoutMs);
    m_Servers.clear();
    m_Clients.clear();
}

// An address that hasn't joined gives the unassigned address, never a null or a stale server.
SystemAddress ConnectionProxy::ServerOf(const SystemAddress& client) const {
    const auto found = m_Clients.find(Key(client));
    return found == m_Clients.end() ? SystemAddress::Unassigned() : found->second.second;
}

void ConnectionProxy::Poll() {
    while (Packet* packet = m_Peer.Receive()) {
        // An empty packet is treated as type 0, so its missing first byte is never read.
        switch (packet->data.empty() ? 0 : packet->data[0]) {
        case kNetMsgProxyRelaySetup:
            OnRelaySetup(*packet);
            break;
        case kNetMsgProxiedJoinRequest:
            OnJoinRequest(*packet);
            break;
        case kNetMsgToServerViaProxy:
            OnToServer(*packet);
            break;
        case kNetMsgToClientViaProxy:
            OnToClient(*packet);
            break;
        case kIDDisconnectionNotification:
        case kIDConnectionLost:
            OnDisconnection(packet->systemAddress);
            break;
        default:
            break;
        }
        // The packet is released after its handler returns, so handlers must copy what they keep,
        // as they do with the address.
        m_Peer.DeallocatePacket(packet);
    }
}

void ConnectionProxy::OnRelaySetup(const Packet& packet) {
    const uint64_t key = Key(packet.systemAddress);
    if (m_Clients.count(key) != 0)
        return;
    // A server that registers again keeps its place even when the table is full. With a limit of 2
    // and two registered, a third gets port 0 as its refusal, while either of the two gets the
    // real port again.
    const bool room = m_Servers.count(key) != 0 || m_Servers.size() < m_MaxServers;
    if (room)
        m_Servers[key] = packet.systemAddress;
    BitStream answer;
    answer.WriteUInt8(kNetMsgProxyRelaySetup);
    answer.WriteUInt32(kVersion);
    answer.WriteUInt16(room ? GetAddress().port : 0);
    m_Peer.Send(answer, kHighPriority, kReliableOrdered, 0, packet.systemAddress);
}

// A client names the server it joins and the password it gives it; the server checks the
// password, so the proxy passes it on with the join request.
void ConnectionProxy::OnJoinRequest(const Packet& packet) {
    BitStream request(packet.data.data(), packet.data.size());
    request.IgnoreBits(8);
    uint32_t version = 0, length = 0, protocol = 0;
    SystemAddress server;
    bool hasPassword = false, nat = false;
    std::vector<uint8_t> password;
    bool wellFormed = request.ReadUInt32(version) && request.ReadAddress(server) && request.ReadBit(hasPassword);
    if (wellFormed && hasPassword) {
        // The length comes from the client, so it is checked against the bytes left before the
        // buffer is sized: a claimed 4000000000 in a short packet allocates nothing. It also
        // bounds length * 8 by the bits left.
        wellFormed = request.ReadUInt32(length) && length <= request.GetNumberOfUnreadBits() / 8;
        password.resize(wellFormed ? length : 0);
        wellFormed = wellFormed && request.ReadBits(password.data(), length * 8);
    }
    wellFormed = wellFormed && request.ReadBit(nat) && request.ReadUInt32(protocol);
    const uint64_t key = Key(packet.systemAddress);
    // The named server must be registered already, and the sender must be neither a server nor a
    // client that has joined; otherwise its connection is closed.
    if (!wellFormed || !IsRelaying(server) || m_Servers.count(key) != 0 || m_Clients.count(key) != 0) {
        m_Peer.CloseConnection(packet.systemAddress, true);
        return;
    }
    m_Clients[key] = {packet.systemAddress, server};
    BitStream join;
    join.WriteUInt8(kNetMsgJoinRequest);
    join.WriteUInt32(kVersion);
    join.WriteUInt32(protocol);
    join.WriteBit(hasPassword);
    if (hasPassword) {
        join.WriteUInt32(length);
        join.WriteBits(password.data(), length * 8);
    }
    RelayToServer(packet.systemAddress, server, join.GetData(), join.GetNumberOfBytesUsed());
}

void ConnectionProxy::OnToServer(const Packet& packet) {
    const auto client = m_Clients.find(Key(packet.systemAddress));
    // Two bytes are the least that carry anything: the type byte, dropped below, and one byte of
    // message.
    if (client == m_Clients.end() || packet.data.size() < 2)
        return;
    RelayToServer(packet.systemAddress, client->second.second, packet.data.data() + 1, packet.data.size() - 1);
}

// The server receives a type byte, the client's address and then the message unchanged, so it can
// tell apart clients that share this one connection.
void ConnectionProxy::RelayToServer(const SystemAddress& client, const SystemAddress& server, const uint8_t* message,
                                    size_t size) {
    BitStream relayed;
    relayed.WriteUInt8(kNetMsgFromClientViaProxy);
    relayed.WriteAddress(client);
    relayed.WriteBits(message, static_cast<uint32_t>(size * 8));
    m_Peer.Send(relayed, kHighPriority, kReliableOrdered, 0, server);
}

// A server can reach only clients bound to itself. A 10-byte packet forwards its last 3 bytes; one
// of 7 bytes has no message and is dropped.
void ConnectionProxy::OnToClient(const Packet& packet) {
    BitStream header(packet.data.data(), packet.data.size());
    header.IgnoreBits(8);
    SystemAddress target;
    if (!IsRelaying(packet.systemAddress) || !header.ReadAddress(target) ||
        packet.data.size() <= kClientMessageOffset || !(ServerOf(target) == packet.systemAddress))
        return;
    m_Peer.Send(packet.data.data() + kClientMessageOffset, packet.data.size() - kClientMessageOffset, kHighPriority,
                kReliableOrdered, 0, target);
}

// A client's leaving reaches its server as a relayed disconnection; a server's takes its clients
// with it.
void ConnectionProxy::OnDisconnection(const SystemAddress& address) {
    const uint64_t key = Key(address);
    if (const auto client = m_Clients.find(key); client != m_Clients.end()) {
        // Copied before the erase, which destroys the entry it is read from.
        const SystemAddress server = client->second.second;
        m_Clients.erase(client);
        const uint8_t notice = kIDDisconnectionNotification;
        RelayToServer(address, server, &notice, 1);
        return;
    }
    if (m_Servers.erase(key) == 0)
        return;
    // Entries go together with their connections, so a later disconnection from one of these
    // clients finds no entry and relays nothing to the departed server.
    std::erase_if(m_Clients, [&](const auto& entry) {
        if (!(entry.second.second == address))
            return false;
        m_Peer.CloseConnection(entry.second.first, true);
        return true;
    });
}

} // namespace Orvex
