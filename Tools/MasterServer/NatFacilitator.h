// Tools/MasterServer/NatFacilitator.h
#pragma once
// The NAT facilitator of tests and local runs: hosts and clients stay linked to it, and on a
// linked peer's request it tells that peer and the target where the other is. It brings together
// only two peers that are both linked to it. Requests name peers by the identifiers they claim,
// which anyone may copy: an identifier stays linked to the connection that claimed it first, and
// only that connection's close unlinks it.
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
    // One packet as if it had arrived; answers to a connection the peer does not hold go nowhere.
    void Handle(const Packet& packet);
    bool IsLinked(uint64_t guid) const { return m_Linked.count(guid) != 0; }

private:
    void OnPunchthroughRequest(const Packet& packet);
    void SendWhereTheOtherIs(const SystemAddress& to, bool initiated, const SystemAddress& other, uint64_t otherGuid);

    struct Link {
        uint64_t connectionID = 0;
        SystemAddress address;
    };
    // Whether the packet comes from the connection its identifier is linked to.
    bool IsLinkedConnection(const Packet& packet) const;

    Peer m_Peer;
    // By the identifier claimed.
    std::map<uint64_t, Link> m_Linked;
};

} // namespace Orvex
