// Tools/MasterServer/ConnectionTesterService.cpp
#include "Tools/MasterServer/ConnectionTesterService.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Tools/MasterServer/ServicePeer.h"

#include <algorithm>

namespace Orvex {
namespace {

// Answers NAT-type requests at once and runs port probes in two steps that share a list of pending
// probes. A probe request starts a connection back to the asker and records who asked. When that
// connection is accepted, a later packet leads back to the record, the asker is told, and link and
// record are dropped. Start empties the list, so no probe outlives a restart.
constexpr uint8_t kProbeRequest = 253;
constexpr uint8_t kReachable = 254;
constexpr uint8_t kNoTranslation = 0;

} // namespace

bool ConnectionTesterService::Start(const char* bindAddress, uint16_t port, uint16_t maxConnections) {
    m_Probes.clear();
    return StartServicePeer(m_Peer, bindAddress, port, maxConnections);
}

void ConnectionTesterService::Poll() {
    while (Packet* packet = m_Peer.Receive()) {
        switch (packet->data.empty() ? 0 : packet->data[0]) {
        case kIDNatTypeDetectionRequest: {
            const uint8_t answer[] = {kIDNatTypeDetectionResult, kNoTranslation};
            m_Peer.Send(answer, sizeof(answer), kHighPriority, kReliable, 0, packet->systemAddress);
            break;
        }
        case kProbeRequest:
            OnProbeRequest(*packet);
            break;
        case kIDConnectionRequestAccepted:
            OnProbeConnected(packet->systemAddress);
            break;
        default:
            break;
        }
        m_Peer.DeallocatePacket(packet);
    }
}

// Only the asker's own address is tried, so the tester cannot be turned on anyone else.
void ConnectionTesterService::OnProbeRequest(const Packet& packet) {
    BitStream request(packet.data.data(), packet.data.size());
    request.IgnoreBits(8);
    uint32_t port = 0;
    // The port arrives as 32 bits but is kept in 16, so the range is checked before the cast:
    // 65536 would otherwise become 0.
    if (!request.ReadUInt32(port) || port == 0 || port > 65535)
        return;
    SystemAddress target = packet.systemAddress;
    target.port = static_cast<uint16_t>(port);
    // Recorded only when the attempt began; its success arrives later as a packet of its own.
    if (m_Peer.Connect(target.ToString(false).c_str(), target.port, "", 0))
        m_Probes.push_back({target, packet.systemAddress});
}

void ConnectionTesterService::OnProbeConnected(const SystemAddress& target) {
    const auto probe = std::find_if(m_Probes.begin(), m_Probes.end(), [&](const Probe& p) { return p.target == target; });
    if (probe == m_Probes.end())
        return;
    const uint8_t reachable = kReachable;
    // The asker is read from the record, so the record is erased last.
    m_Peer.Send(&reachable, 1, kHighPriority, kReliable, 0, probe->asker);
    m_Peer.CloseConnection(target, true);
    m_Probes.erase(probe);
}

} // namespace Orvex
