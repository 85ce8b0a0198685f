// Runtime/Network/ConnectionTester.h
#pragma once
// A test of how this device can be reached, against a tester service over a peer of its own: in
// state 1 the kind of address translation in front of it, in any other positive state whether the
// tester gets in on this peer's external port. The network manager polls it every frame and keeps
// its status: -2 error or time-out, 2 reached, 3 reachable, 5 to 8 the translation's kind.
#include "Platform/PeerNetwork/Peer.h"

#include <cstdint>
#include <string>

namespace Orvex {

class ConnectionTester {
public:
    static constexpr int64_t kTimeoutSeconds = 61;

    // Starts the tester's peer on the bind address and connects it to the tester service; clock
    // answers whole seconds.
    ConnectionTester(const SystemAddress& tester, const std::string& bindAddress, int32_t state,
                     uint16_t externalPort, int64_t (*clock)());
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    // Takes the tester peer's packets; answers the status, -2 once the test timed out.
    int32_t Update();
    void StartTest();
    void SetStatus(int32_t status) { m_Status = status; }
    int32_t GetState() const { return m_State; }

private:
    void React(const Packet& packet);
    void Finish(int32_t status);

    Peer m_Peer;
    SystemAddress m_TesterAddress;
    int32_t m_Status = -1;
    int32_t m_State;
    uint16_t m_ExternalPort;
    int64_t (*m_Clock)();
    int64_t m_StartTime;
};

} // namespace Orvex
