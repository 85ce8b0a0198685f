// A server's connection test against the project's own tester service on loopback, and against a
// tester that never answers.
#include "Tools/MasterServer/ConnectionTesterService.h"

#include "Platform/PeerNetwork/PacketTypes.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/Tests/NetworkTestPeers.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Orvex {
namespace {

// The connection test reads its time from here through TestSeconds, so a test moves time by adding
// to it instead of waiting.
int64_t g_Seconds = 1000;
int64_t TestSeconds() {
    return g_Seconds;
}

// m_Service is a tester that does its work whenever Pump polls it. m_Silent is a bare peer that
// stands in as a tester once a test starts it.
class ConnectionTesterTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        // The clock is a global and outlives a test, so the 61 seconds one test adds must not leak
        // into the next.
        g_Seconds = 1000;
        ASSERT_TRUE(m_Service.Start("127.0.0.1", 0));
    }
    void TearDown() override {
        NetworkTest::TearDown();
        m_Service.Stop(0);
        m_Silent.Shutdown(0);
    }
    bool Pump(const std::function<bool()>& condition) {
        return PumpUntil([&] {
            m_Service.Poll();
            // Packets to the silent peer are taken and dropped unread, so it accepts a connection
            // but never replies.
            if (Packet* packet = m_Silent.Receive())
                m_Silent.DeallocatePacket(packet);
            if (condition())
                return true;
            Thread::Sleep(0.001);
            return false;
        });
    }
    NetworkManager& Server() {
        NetworkManager& server = MakeManager();
        server.SetDebugLevel(1);
        EXPECT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
        return server;
    }

    ConnectionTesterService m_Service;
    Peer m_Silent;
};

TEST_F(ConnectionTesterTest, TheTesterGetsInOnTheExternalPortAndReportsReachable) {
    NetworkManager& server = Server();
    server.StartConnectionTest(m_Service.GetAddress(), 2, &TestSeconds);
    bool reached = false;
    EXPECT_TRUE(Pump([&] {
        // Status 2 is passed on the way to 3 and may be gone by the next poll, so the condition
        // itself records having seen it.
        reached = reached || server.GetTesterResult() == 2;
        return server.GetTesterResult() == 3;
    }));
    EXPECT_TRUE(reached);
    // The tester's own connection in and out is no player.
    EXPECT_TRUE(server.GetPlayers().empty());
}

TEST_F(ConnectionTesterTest, TheNatTypeTestReportsNoTranslationOnTheLoopback) {
    NetworkManager& server = Server();
    server.StartConnectionTest(m_Service.GetAddress(), 1, &TestSeconds);
    EXPECT_TRUE(Pump([&] { return server.GetTesterResult() == 2; }));
}

TEST_F(ConnectionTesterTest, ATesterThatNeverAnswersEndsTheTestAfterSixtyOneSeconds) {
    ASSERT_TRUE(m_Silent.Startup(4, 0, "127.0.0.1"));
    m_Silent.SetMaximumIncomingConnections(4);
    NetworkManager& server = Server();
    ConsoleCapture console;
    server.StartConnectionTest(m_Silent.GetExternalID(), 2, &TestSeconds);
    // Connected and asked: nothing comes back.
    ASSERT_TRUE(Pump([&] {
        return console.GetText().find("Connection Tester requesting test on external IP and port") != std::string::npos;
    }));
    // The clock goes from 1000 to 1060 and the status must still be -1; one more second, 1061,
    // ends the test with -2.
    g_Seconds += 60;
    for (int frame = 0; frame < 10; ++frame)
        server.PerFrameUpdate();
    EXPECT_EQ(server.GetTesterResult(), -1);
    g_Seconds += 1;
    ASSERT_TRUE(Pump([&] { return server.GetTesterResult() == -2; }));
    EXPECT_NE(console.GetText().find("Timeout during connection test"), std::string::npos);
}

TEST_F(ConnectionTesterTest, EachNatTypeAnswerGivesItsStatusAndAnUnknownOneAnError) {
    ASSERT_TRUE(m_Silent.Startup(8, 0, "127.0.0.1"));
    m_Silent.SetMaximumIncomingConnections(8);
    NetworkManager& server = Server();
    struct Case {
        uint8_t type;
        int32_t status;
    };
    // Type 9 has no status of its own and ends in -2. No two cases share a status, so the result
    // left by one case cannot satisfy the wait of the next.
    for (const Case& c : {Case{0, 2}, Case{1, 7}, Case{2, 8}, Case{3, 5}, Case{4, 6}, Case{9, -2}}) {
        // A fresh capture for each case keeps the error text of one out of the check of another.
        ConsoleCapture console;
        server.StartConnectionTest(m_Silent.GetExternalID(), 1, &TestSeconds);
        // A tester of its own answers the NAT-type request with the case's type.
        ASSERT_TRUE(PumpUntil([&] {
            // PumpUntil is used directly because the fixture's Pump would take this peer's packets
            // and drop them before they could be answered.
            if (Packet* packet = m_Silent.Receive()) {
                if (packet->data[0] == kIDNatTypeDetectionRequest) {
                    const uint8_t answer[] = {kIDNatTypeDetectionResult, c.type};
                    m_Silent.Send(answer, sizeof(answer), kHighPriority, kReliable, 0, packet->systemAddress);
                }
                m_Silent.DeallocatePacket(packet);
            }
            return server.GetTesterResult() == c.status;
        })) << int(c.type);
        // Compares both ways: the message must appear for type 9 and must be absent for the other
        // five.
        EXPECT_EQ(console.GetText().find("Connection Tester returned invalid NAT type.") != std::string::npos,
                  c.status == -2)
            << int(c.type);
    }
}

} // namespace
} // namespace Orvex
