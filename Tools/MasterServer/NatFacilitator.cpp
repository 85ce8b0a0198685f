// Tools/MasterServer/NatFacilitator.cpp
#include "Tools/MasterServer/NatFacilitator.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Tools/MasterServer/ServicePeer.h"

namespace Orvex {

// Keeps a map from claimed identifier to connection and address, and uses it to introduce two
// linked peers. New connections fill the map and closes empty it, while a punchthrough request
// looks up both ends and sends each the address of the other. Links of an earlier run are dropped
// before the peer starts.
bool NatFacilitator::Start(const char* bindAddress, uint16_t port, uint16_t maxConnections) {
    m_Linked.clear();
    return StartServicePeer(m_Peer, bindAddress, port, maxConnections);
}

void NatFacilitator::Poll() {
    while (Packet* packet = m_Peer.Receive()) {
        Handle(*packet);
        m_Peer.DeallocatePacket(packet);
    }
}

void NatFacilitator::Handle(const Packet& packet) {
    switch (packet.data.empty() ? 0 : packet.data[0]) {
    case kIDNewIncomingConnection:
        // emplace keeps the first claim; assigning here would hand the identifier to the latest
        // connection.
        m_Linked.emplace(packet.guid, Link{packet.connectionID, packet.systemAddress});
        break;
    case kIDDisconnectionNotification:
    case kIDConnectionLost:
        if (IsLinkedConnection(packet))
            m_Linked.erase(packet.guid);
        break;
    case kIDNatPunchthroughRequest:
        OnPunchthroughRequest(packet);
        break;
    default:
        break;
    }
}

// With identifier 7 linked to connection 5, a packet claiming 7 from connection 9 gives false, so
// its close does not unlink 7.
bool NatFacilitator::IsLinkedConnection(const Packet& packet) const {
    const auto found = m_Linked.find(packet.guid);
    return found != m_Linked.end() && found->second.connectionID == packet.connectionID;
}

void NatFacilitator::OnPunchthroughRequest(const Packet& packet) {
    BitStream request(packet.data.data(), packet.data.size());
    uint64_t target = 0;
    request.IgnoreBits(8);
    const bool wellFormed = request.ReadUInt64(target);
    const auto found = m_Linked.find(target);
    // One refusal answers four cases: a short request, a sender not linked under its claim, an
    // unlinked target, and a peer naming itself.
    if (!wellFormed || !IsLinkedConnection(packet) || found == m_Linked.end() || target == packet.guid) {
        BitStream refusal;
        refusal.WriteUInt8(kIDNatTargetNotConnected);
        refusal.WriteUInt64(target);
        m_Peer.Send(refusal, kHighPriority, kReliableOrdered, 0, packet.systemAddress);
        return;
    }
    // The asker gets flag 1 and the target flag 0, so each can tell which of them asked.
    SendWhereTheOtherIs(packet.systemAddress, true, found->second.address, target);
    SendWhereTheOtherIs(found->second.address, false, packet.systemAddress, packet.guid);
}

void NatFacilitator::SendWhereTheOtherIs(const SystemAddress& to, bool initiated, const SystemAddress& other,
                                         uint64_t otherGuid) {
    BitStream message;
    message.WriteUInt8(kIDNatConnectAtAddress);
    message.WriteUInt8(initiated ? 1 : 0);
    message.WriteBits(&other.binaryAddress, 32);
    message.WriteUInt16(other.port);
    message.WriteUInt64(otherGuid);
    m_Peer.Send(message, kHighPriority, kReliableOrdered, 0, to);
}

} // namespace Orvex
