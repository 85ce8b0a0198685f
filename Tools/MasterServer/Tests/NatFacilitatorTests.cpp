// A server with NAT on against the project's own facilitator on loopback: its link, its relinking
// when the facilitator goes, a redirect to another facilitator, and punch-through requests.
#include "Tools/MasterServer/NatFacilitator.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Network/Tests/NetworkTestPeers.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace Orvex {
namespace {

size_t CountOf(const std::string& text, const std::string& part) {
    // The search goes on one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The managers under test talk to real facilitators on loopback, and Pump drives both sides.
// m_Client is a bare peer whose packets are queued unread, so a test can look at each answer in
// the order it came.
class NatFacilitatorTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        ASSERT_TRUE(m_Facilitator.Start("127.0.0.1", 0));
    }
    void TearDown() override {
        m_Facilitator.Stop(0);
        m_Second.Stop(0);
        m_Client.Shutdown(0);
        NetworkTest::TearDown();
    }
    // Pumps the facilitators and the client with everything else; a millisecond a poll gives the
    // kit's connection attempts, half a second apart, polls enough to come through.
    bool Pump(const std::function<bool()>& condition) {
        return PumpUntil([&] {
            m_Facilitator.Poll();
            m_Second.Poll();
            if (Packet* packet = m_Client.Receive())
                m_ClientPackets.emplace_back(packet);
            if (condition())
                return true;
            Thread::Sleep(0.001);
            return false;
        });
    }
    // The client's next packet; null when none came.
    std::unique_ptr<Packet> NextClientPacket() {
        // Pump gives up after its polls, and the null then fails the caller's ASSERT_TRUE before
        // anything is read through it.
        if (!Pump([&] { return !m_ClientPackets.empty(); }))
            return nullptr;
        // Moved out before pop_front, which destroys the front element and would take the packet
        // with it.
        std::unique_ptr<Packet> packet = std::move(m_ClientPackets.front());
        m_ClientPackets.pop_front();
        return packet;
    }
    // A server with NAT on, told where the facilitator is.
    NetworkManager& NatServer() {
        NetworkManager& server = MakeManager();
        // Copying the current settings keeps all the others as they are. The port was chosen when
        // the facilitator started, so it can only be filled in now, and it must be set before
        // InitializeServer turns NAT on.
        NetworkSettings settings = server.GetSettings();
        settings.facilitatorPort = m_Facilitator.GetAddress().port;
        server.SetSettings(settings);
        server.SetDebugLevel(1);
        EXPECT_EQ(server.InitializeServer(4, 0, true), kNetworkNoError);
        return server;
    }

    NatFacilitator m_Facilitator;
    NatFacilitator m_Second;
    Peer m_Client;
    std::deque<std::unique_ptr<Packet>> m_ClientPackets;
};

TEST_F(NatFacilitatorTest, ANatServerLinksToTheFacilitatorAndAsksOncePerLossToRelink) {
    ConsoleCapture console;
    NetworkManager& server = NatServer();
    // The log line is the server's view of the link; IsLinked below is the facilitator's.
    ASSERT_TRUE(Pump([&] { return console.GetText().find("Connected to facilitator at 127.0.0.1:") != std::string::npos; }));
    EXPECT_TRUE(m_Facilitator.IsLinked(server.GetPeer().GetGuid()));
    EXPECT_EQ(m_Broadcaster.Count("OnServerInitialized"), 1);

    // Read before Stop, because the facilitator must come back on the very port the server keeps
    // trying.
    const uint16_t port = m_Facilitator.GetAddress().port;
    m_Facilitator.Stop(200);
    const char* relinking = "Connection lost to NAT facilitator, reconnecting.";
    ASSERT_TRUE(Pump([&] { return CountOf(console.GetText(), relinking) == 1; }));
    // Back on the same port, the relink request that is still trying comes through.
    ASSERT_TRUE(m_Facilitator.Start("127.0.0.1", port));
    ASSERT_TRUE(Pump([&] { return m_Facilitator.IsLinked(server.GetPeer().GetGuid()); }));
    // Counted again after the relink: one loss gives one message, however many attempts the
    // reconnection took.
    EXPECT_EQ(CountOf(console.GetText(), relinking), 1u);
    EXPECT_EQ(server.GetRole(), kNetworkServer);
}

TEST_F(NatFacilitatorTest, ARedirectMovesTheLinkAndLosingTheOldFacilitatorIsIgnored) {
    ConsoleCapture console;
    NetworkManager& server = NatServer();
    const uint64_t guid = server.GetPeer().GetGuid();
    ASSERT_TRUE(Pump([&] { return m_Facilitator.IsLinked(guid); }));
    ASSERT_TRUE(m_Second.Start("127.0.0.1", 0));
    server.ChangeFacilitator(m_Second.GetAddress());
    // Both halves are needed: the server must be linked to the new facilitator and must also have
    // left the old one.
    ASSERT_TRUE(Pump([&] { return m_Second.IsLinked(guid) && !m_Facilitator.IsLinked(guid); }));
    EXPECT_EQ(server.GetFacilitatorAddress(), m_Second.GetAddress());
    m_Facilitator.Stop(200);
    // Waits until the server's peer has dropped the old facilitator, so the check for a missing
    // message does not run before the loss could have been noticed.
    ASSERT_TRUE(Pump([&] { return !server.GetPeer().IsConnected(m_Facilitator.GetAddress()); }));
    EXPECT_EQ(CountOf(console.GetText(), "Connection lost to NAT facilitator"), 0u);
    EXPECT_TRUE(m_Second.IsLinked(guid));
}

TEST_F(NatFacilitatorTest, PunchthroughBringsTogetherOnlyTwoLinkedPeers) {
    ConsoleCapture console;
    NetworkManager& server = NatServer();
    const uint64_t serverGuid = server.GetPeer().GetGuid();
    ASSERT_TRUE(Pump([&] { return m_Facilitator.IsLinked(serverGuid); }));
    Peer& client = m_Client;
    ASSERT_TRUE(client.Startup(2, 0, "127.0.0.1"));
    const SystemAddress facilitator = m_Facilitator.GetAddress();
    ASSERT_TRUE(client.Connect("127.0.0.1", facilitator.port, "", 0));
    // Taken out here so that the next packet read is the answer to the first OpenNAT.
    std::unique_ptr<Packet> accepted = NextClientPacket();
    ASSERT_TRUE(accepted);
    ASSERT_EQ(accepted->data[0], kIDConnectionRequestAccepted);
    // An accepted connection is not yet a link on the facilitator's side, and a punch-through
    // needs both peers linked.
    ASSERT_TRUE(Pump([&] { return m_Facilitator.IsLinked(client.GetGuid()); }));

    // A target the facilitator has no link to is refused.
    ASSERT_TRUE(client.OpenNAT(serverGuid + 1, facilitator));
    std::unique_ptr<Packet> refusal = NextClientPacket();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->data[0], kIDNatTargetNotConnected);

    ASSERT_TRUE(client.OpenNAT(serverGuid, facilitator));
    std::unique_ptr<Packet> success = NextClientPacket();
    ASSERT_TRUE(success);
    EXPECT_EQ(success->data, (std::vector<uint8_t>{kIDNatPunchthroughSucceeded, 1}));
    // The packet carries the server's address and identifier, not the facilitator's, so the client
    // learns from it where to connect.
    EXPECT_EQ(success->systemAddress, server.OwnPublicAddress());
    EXPECT_EQ(success->guid, serverGuid);
    // The server's side is checked as well: it logs the client's address, so both ends took part.
    EXPECT_TRUE(Pump([&] {
        return console.GetText().find("Successfully accepted NAT punchthrough connection from " +
                                      client.GetExternalID().ToString()) != std::string::npos;
    }));
}

// Another connection that claims the server's identifier neither takes over its link, which would
// send the server's players to it, nor unlinks the server by closing.
TEST_F(NatFacilitatorTest, AConnectionClaimingTheServersIdentifierLeavesItsLinkAlone) {
    NetworkManager& server = NatServer();
    const uint64_t serverGuid = server.GetPeer().GetGuid();
    ASSERT_TRUE(Pump([&] { return m_Facilitator.IsLinked(serverGuid); }));
    Packet claimant;
    // Packets made by hand go straight to Handle. The connection number differs from the server's
    // while the identifier is the same.
    claimant.connectionID = uint64_t(1) << 40;
    claimant.guid = serverGuid;
    // An address other than the server's, so if the claimant had taken over the link, the success
    // packet further down would name port 9.
    ASSERT_TRUE(SystemAddress::FromText("127.0.0.1", 9, claimant.systemAddress));
    claimant.data = {kIDNewIncomingConnection};
    m_Facilitator.Handle(claimant);

    ASSERT_TRUE(m_Client.Startup(2, 0, "127.0.0.1"));
    ASSERT_TRUE(m_Client.Connect("127.0.0.1", m_Facilitator.GetAddress().port, "", 0));
    ASSERT_TRUE(Pump([&] { return m_Facilitator.IsLinked(m_Client.GetGuid()); }));
    // Drops the connection's acceptance, so the next packet is the answer to OpenNAT.
    m_ClientPackets.clear();
    ASSERT_TRUE(m_Client.OpenNAT(serverGuid, m_Facilitator.GetAddress()));
    std::unique_ptr<Packet> success = NextClientPacket();
    ASSERT_TRUE(success);
    EXPECT_EQ(success->data[0], kIDNatPunchthroughSucceeded);
    EXPECT_EQ(success->systemAddress, server.OwnPublicAddress());

    // The same connection now closes. Removing links by claimed identifier alone would unlink the
    // server here.
    claimant.data = {kIDDisconnectionNotification};
    m_Facilitator.Handle(claimant);
    EXPECT_TRUE(m_Facilitator.IsLinked(serverGuid));
}

TEST_F(NatFacilitatorTest, AClientBehindNatJoinsTheServerThroughTheFacilitator) {
    NetworkManager& server = NatServer();
    ASSERT_TRUE(Pump([&] { return m_Facilitator.IsLinked(server.GetPeer().GetGuid()); }));
    NetworkManager& client = MakeManager();
    NetworkSettings settings = client.GetSettings();
    settings.facilitatorPort = m_Facilitator.GetAddress().port;
    client.SetSettings(settings);
    // The client names the server by identifier only; the address checked below came to it through
    // the facilitator.
    ASSERT_EQ(client.ConnectViaFacilitator(server.GetPeer().GetGuid(), ""), kNetworkNoError);
    // Waits for both ends, since the client may see itself connected before the server has listed
    // the player, or the other way round.
    ASSERT_TRUE(Pump([&] { return client.GetRole() == kNetworkClient && server.GetPlayers().size() == 1; }));
    EXPECT_EQ(client.GetOwnPlayer(), 1);
    EXPECT_EQ(client.GetServerAddress(), server.OwnPublicAddress());

    // A target the facilitator does not know fails the attempt for the scripts.
    NetworkManager& stray = MakeManager();
    // The same settings send this manager to the same facilitator, so the failure comes from the
    // target and not from a missing facilitator.
    stray.SetSettings(settings);
    // The call itself succeeds, as it only starts the attempt. The refusal arrives later and
    // reaches the scripts as a message.
    ASSERT_EQ(stray.ConnectViaFacilitator(12345, ""), kNetworkNoError);
    EXPECT_TRUE(Pump([&] { return m_Broadcaster.Count("OnFailedToConnect") == 1; }));
    // The message carries the identifier of the facilitator's refusal, so scripts can tell this
    // failure from others.
    EXPECT_EQ(m_Broadcaster.heard.back(), (HeardMessage{"OnFailedToConnect", kIDNatTargetNotConnected}));
}

} // namespace
} // namespace Orvex
