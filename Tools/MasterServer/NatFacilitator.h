// Tools/MasterServer/NatFacilitator.h
#pragma once
// The NAT facilitator of tests and local runs: hosts and clients stay linked to it, and on a
// linked peer's request it tells that peer and the target where the other is. It brings together
// only two peers that are both linked to it.
#include "Platform/PeerNetwork/Peer.h"

#include <cstdint>
#include <map>

namespace Orvex {

class NatFacilitator {
public:
    // Port 0 takes any free port.
    bool Start(const char* bindAddress, uint16_t port, uint16_t maxConnections = 64);
    void Stop(uint32_t timeoutMs) { m_Peer.Shutdown(timeoutMs); m_Linked.clear(); }
    SystemAddress GetAddress() const { return m_Peer.GetExternalID(); }
    // Handles every packet waiting.
    void Poll();
    bool IsLinked(uint64_t guid) const { return m_Linked.count(guid) != 0; }

private:
    void OnPunchthroughRequest(const Packet& packet);
    void SendWhereTheOtherIs(const SystemAddress& to, bool initiated, const SystemAddress& other, uint64_t otherGuid);

    Peer m_Peer;
    std::map<uint64_t, SystemAddress> m_Linked;
};

} // namespace Orvex
