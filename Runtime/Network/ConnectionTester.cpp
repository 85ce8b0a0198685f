// Runtime/Network/ConnectionTester.cpp
#include "Runtime/Network/ConnectionTester.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Network/NetworkLog.h"
#include "Runtime/Network/NetworkMessages.h"

namespace Orvex {
namespace {

constexpr int32_t kStatusError = -2;

// The tester's NAT type, 0 to 4, as a status; nothing for another type.
int32_t StatusOfNatType(uint8_t type) {
    constexpr int32_t kStatuses[] = {2, 7, 8, 5, 6};
    return type < 5 ? kStatuses[type] : kStatusError;
}

} // namespace

ConnectionTester::ConnectionTester(const SystemAddress& tester, const std::string& bindAddress, int32_t state,
                                   uint16_t externalPort, int64_t (*clock)())
    : m_TesterAddress(tester), m_State(state), m_ExternalPort(externalPort), m_Clock(clock), m_StartTime(clock()) {
    if (!m_Peer.Startup(1, 0, bindAddress.c_str()) ||
        !m_Peer.Connect(tester.ToString(false).c_str(), tester.port, "", 0))
        Finish(kStatusError);
}

ConnectionTester::~ConnectionTester() {
    m_Peer.Shutdown(0);
}

void ConnectionTester::Finish(int32_t status) {
    m_Status = status;
    m_State = 0;
    m_Peer.Shutdown(200);
}

void ConnectionTester::StartTest() {
    if (m_State == 1) {
        NetLogInfo("Starting NAT connection test.");
        const uint8_t request = kIDNatTypeDetectionRequest;
        m_Peer.Send(&request, 1, kHighPriority, kReliable, 0, m_TesterAddress);
        return;
    }
    BitStream probe;
    probe.WriteUInt8(kNetMsgTesterProbe);
    probe.WriteUInt32(m_ExternalPort);
    m_Peer.Send(probe, kHighPriority, kReliable, 0, m_TesterAddress);
    NetLogInfo("Connection Tester requesting test on external IP and port %d", m_ExternalPort);
}

int32_t ConnectionTester::Update() {
    if (m_State > 0 && m_Clock() - m_StartTime >= kTimeoutSeconds) {
        // The status found so far stays; only this answer says the test ran out.
        NetReportLine("Timeout during connection test");
        m_State = 0;
        return kStatusError;
    }
    while (m_State > 0 && m_Peer.IsActive()) {
        Packet* packet = m_Peer.Receive();
        if (packet == nullptr)
            break;
        React(*packet);
        m_Peer.DeallocatePacket(packet);
    }
    return m_Status;
}

void ConnectionTester::React(const Packet& packet) {
    const std::string sender = packet.systemAddress.ToString();
    const uint8_t identifier = packet.data.empty() ? 0 : packet.data[0];
    switch (identifier) {
    case kIDConnectionRequestAccepted:
        return StartTest();
    case kIDAlreadyConnected:
        NetLogInfo("Already connected to connection tester, attempting to trigger new test.");
        return StartTest();
    case kIDConnectionAttemptFailed:
        NetLogInfo("Failed to connect to connection tester at %s", sender.c_str());
        return Finish(kStatusError);
    case kIDNoFreeIncomingConnections:
        NetLogError("The connection tester is not accepting new connections, test finished.");
        return Finish(kStatusError);
    case kIDDisconnectionNotification:
        NetLogInfo("Disconnected from connection tester.");
        return Finish(kStatusError);
    case kIDConnectionLost:
        NetLogError("Lost connection to connection tester.");
        return Finish(kStatusError);
    case kIDConnectionBanned:
        NetLogInfo("The connection tester has banned this connection.");
        return Finish(kStatusError);
    case kIDNatTypeDetectionResult: {
        const int32_t status = StatusOfNatType(packet.data.size() > 1 ? packet.data[1] : 0xFF);
        if (status == kStatusError)
            NetLogError("Connection Tester returned invalid NAT type.");
        return Finish(status);
    }
    case kNetMsgTesterReachable:
        return Finish(3);
    default:
        NetLogInfo("Received invalid message type %d from connection tester at %s", identifier, sender.c_str());
        return;
    }
}

} // namespace Orvex
