// Tools/MasterServer/ConnectionTesterService.h
#pragma once
// The connection tester of tests and local runs: it answers a NAT-type request with "no
// translation" (loopback has none) and, asked to try a peer's external port, connects to that
// port at the asker's address and tells the asker when it got in.
#include "Platform/PeerNetwork/Peer.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class ConnectionTesterService {
public:
    // Port 0 takes any free port.
    bool Start(const char* bindAddress, uint16_t port, uint16_t maxConnections = 64);
    void Stop(uint32_t timeoutMs) { m_Peer.Shutdown(timeoutMs); m_Probes.clear(); }
    SystemAddress GetAddress() const { return m_Peer.GetExternalID(); }
    // Handles every packet waiting.
    void Poll();

private:
    struct Probe {
        SystemAddress target;
        SystemAddress asker;
    };

    void OnProbeRequest(const Packet& packet);
    void OnProbeConnected(const SystemAddress& target);

    Peer m_Peer;
    std::vector<Probe> m_Probes;
};

} // namespace Orvex
