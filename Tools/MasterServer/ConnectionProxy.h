// Tools/MasterServer/ConnectionProxy.h
#pragma once
// The connection proxy of tests and local runs: a server sets up a relay with it, clients join
// that server through it, and it passes every message between them. It relays only for servers
// that set up a relay, and only between such a server and the clients that joined it here.
#include "Platform/PeerNetwork/Peer.h"

#include <cstdint>
#include <map>
#include <string>

namespace Orvex {

class ConnectionProxy {
public:
    static constexpr int32_t kVersion = 1;

    // Port 0 takes any free port; past maxServers relays a server is answered with no port. Peers
    // must give the password to connect; empty lets everyone in.
    bool Start(const char* bindAddress, uint16_t port, uint16_t maxConnections = 64, size_t maxServers = 16,
               const std::string& password = "");
    void Stop(uint32_t timeoutMs);
    SystemAddress GetAddress() const { return m_Peer.GetExternalID(); }
    // Handles every packet waiting.
    void Poll();
    bool IsRelaying(const SystemAddress& server) const { return m_Servers.count(Key(server)) != 0; }
    // The server a client joined through this proxy; unassigned when it joined none.
    SystemAddress ServerOf(const SystemAddress& client) const;

private:
    static uint64_t Key(const SystemAddress& address) {
        return static_cast<uint64_t>(address.binaryAddress) << 16 | address.port;
    }
    void OnRelaySetup(const Packet& packet);
    void OnJoinRequest(const Packet& packet);
    void OnToServer(const Packet& packet);
    void OnToClient(const Packet& packet);
    void OnDisconnection(const SystemAddress& address);
    // The client's own message to its server, after the client's address.
    void RelayToServer(const SystemAddress& client, const SystemAddress& server, const uint8_t* message,
                       size_t size);

    Peer m_Peer;
    size_t m_MaxServers = 0;
    std::map<uint64_t, SystemAddress> m_Servers;
    // Each client that joined here, and the server it joined.
    std::map<uint64_t, std::pair<SystemAddress, SystemAddress>> m_Clients;
};

} // namespace Orvex
