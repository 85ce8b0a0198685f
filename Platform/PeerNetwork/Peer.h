// Platform/PeerNetwork/Peer.h
#pragma once
// The networking kit's peer: one UDP host bound to an address and port, connections to other peers,
// packets sent with a priority, reliability and ordering channel, and packets taken one at a time.
// Connection events arrive as packets whose first byte is the kit's identifier (PacketTypes.h).
// The password and both peers' identifiers and clocks ride on the kit's own connect handshake.
// The kit has no thread: the network of a peer moves only while it is asked to receive, send or
// shut down, all from one thread.
#include "Platform/PeerNetwork/PacketTypes.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

struct _ENetEvent;
struct _ENetHost;
struct _ENetPeer;

namespace Orvex {

class BitStream;

// What a by-name remote call hands its handler.
struct RPCParameters {
    const char* functionName = "";
    const uint8_t* input = nullptr;
    uint32_t numberOfBitsOfData = 0;
    SystemAddress sender;
    // Milliseconds on the receiver's kit clock; 0 without a time stamp.
    uint64_t remoteTimestamp = 0;
};

class Peer {
public:
    using RPCHandler = std::function<void(const RPCParameters&)>;

    // Connection attempts of a connect request, and the wait between them.
    static constexpr uint32_t kConnectAttempts = 12;
    static constexpr uint32_t kConnectIntervalMs = 500;

    Peer();
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Binds bindAddress (dotted IPv4) on port (0: any) for maxConnections connections. False when the
    // address or port cannot be bound; a running peer is shut down first.
    bool Startup(uint16_t maxConnections, uint16_t port, const char* bindAddress);
    bool IsActive() const { return m_Host != nullptr; }
    // The connections the running peer was started for; 0 while stopped.
    uint16_t GetMaximumConnections() const { return m_MaxConnections; }
    // Waits at most timeoutMs for disconnection notices to go out, then closes everything; the
    // packets not yet taken are dropped.
    void Shutdown(uint32_t timeoutMs);

    // False when the request cannot be made (not started, bad address, no free connection). The
    // outcome arrives as a packet: accepted, failed, invalid password or no free connections.
    bool Connect(const char* host, uint16_t port, const char* password, uint32_t passwordLength,
                 uint32_t attempts = kConnectAttempts, uint32_t intervalMs = kConnectIntervalMs);
    void CloseConnection(const SystemAddress& address, bool sendNotice);
    bool IsConnected(const SystemAddress& address) const;

    bool Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability, uint8_t channel,
              const SystemAddress& address);
    bool Send(const uint8_t* data, size_t byteCount, PacketPriority priority, PacketReliability reliability,
              uint8_t channel, const SystemAddress& address);
    // The next packet, or null; the caller gives it back with DeallocatePacket.
    Packet* Receive();
    void DeallocatePacket(Packet* packet);

    // A peer that connects must give this password; empty accepts everyone.
    void SetIncomingPassword(const char* password, uint32_t length);
    bool HasIncomingPassword() const { return m_PasswordDigest != 0; }
    // Whether a peer giving this password could connect; a proxy's clients join without the
    // kit's handshake, so their password is checked against this.
    bool AcceptsPassword(const char* password, uint32_t length) const {
        return PasswordDigest(password, length) == m_PasswordDigest;
    }
    void SetMaximumIncomingConnections(uint16_t count) { m_MaxIncoming = count; }
    uint16_t GetMaximumIncomingConnections() const { return m_MaxIncoming; }
    // The bound address and port, as other peers on this machine's loopback reach it.
    SystemAddress GetExternalID() const { return m_BoundAddress; }
    uint64_t GetGuid() const { return m_Guid; }
    // 0 when the address is not connected.
    uint64_t GetGuidOf(const SystemAddress& address) const;
    static std::string GuidToString(uint64_t guid);
    // The first IPv4 address of a host name, in network byte order.
    static bool ResolveHost(const char* hostName, uint32_t& binaryAddress);

    // An unconnected ping to a host and port: every running peer answers one with an unconnected
    // pong, which arrives as a packet 28 from the answering address. False when the request cannot
    // be made.
    bool Ping(const char* host, uint16_t port);

    // Asks the facilitator to bring this peer and the target together; the outcome arrives as 69
    // or 74. False when the facilitator is not connected.
    bool OpenNAT(uint64_t targetGuid, const SystemAddress& facilitator);

    // By-name remote calls: handlers run inside ProcessRPC, on the caller's thread.
    void RegisterRPC(const char* name, RPCHandler handler);
    // The handler of every name registered with none of its own: the script methods, which are
    // looked up by name when a call arrives.
    void SetFallbackRPCHandler(RPCHandler handler) { m_FallbackRPC = std::move(handler); }
    // A call packet: the optional time stamp, identifier 11, the name, the bit count and the bits.
    bool RPC(const char* name, const BitStream& body, PacketPriority priority, PacketReliability reliability,
             uint8_t channel, const SystemAddress& address, bool withTimestamp, uint64_t timestamp);
    // The same call through a connection proxy: the relay identifier goes first, then the real
    // target's address when there is one (a call to the server behind the proxy names none).
    bool ProxiedRPC(const char* name, const BitStream& body, PacketPriority priority, PacketReliability reliability,
                    uint8_t channel, const SystemAddress& proxy, bool withTimestamp, uint64_t timestamp,
                    uint8_t relayID, const SystemAddress* target);
    // Runs the handler of a delivered call packet; false with the reason when it cannot.
    bool ProcessRPC(const Packet& packet, std::string& error);

private:
    struct Connection;
    static void WriteRPC(BitStream& packet, const char* name, const BitStream& body, bool withTimestamp,
                         uint64_t timestamp);
    Connection* FindConnection(const SystemAddress& address) const;
    void ServiceEvent();
    void OnConnect(_ENetPeer* enetPeer, uint32_t digest);
    void OnHandshake(_ENetPeer* enetPeer, const uint8_t* data, size_t size);
    void OnDisconnect(_ENetPeer* enetPeer, uint32_t reason);
    void OnData(_ENetPeer* enetPeer, uint8_t channel, const uint8_t* data, size_t size);
    void SendHandshake(_ENetPeer* enetPeer);
    void Deliver(const Connection& connection, std::vector<uint8_t> data);
    void DeliverEvent(const Connection& connection, uint8_t identifier);
    // A facilitator's word of where the other side is, delivered as that side's success.
    void DeliverPunchthrough(const std::vector<uint8_t>& data);
    // The kit's raw datagrams before its protocol sees them: unconnected pings are answered and
    // pongs delivered; anything else goes on to the protocol.
    static int InterceptDatagram(_ENetHost* host, _ENetEvent* event);
    bool OnRawDatagram(uint32_t binaryAddress, uint16_t port, const uint8_t* data, size_t size);
    bool SendRawDatagram(uint32_t binaryAddress, uint16_t port, const uint8_t* data, size_t size);
    size_t CountIncoming() const;
    static uint32_t PasswordDigest(const char* password, uint32_t length);

    _ENetHost* m_Host = nullptr;
    SystemAddress m_BoundAddress;
    uint64_t m_Guid = 0;
    uint64_t m_NextConnectionID = 1;
    uint32_t m_PasswordDigest = 0;
    uint16_t m_MaxIncoming = 0;
    uint16_t m_MaxConnections = 0;
    std::map<_ENetPeer*, std::unique_ptr<Connection>> m_Connections;
    std::deque<std::unique_ptr<Packet>> m_Incoming;
    std::map<std::string, RPCHandler, std::less<>> m_RPCs;
    RPCHandler m_FallbackRPC;
};

} // namespace Orvex
