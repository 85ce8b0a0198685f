// The server's routing and buffer of remote calls, seen from bare peers that join on loopback.
#include "Runtime/Network/NetworkManager.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/Tests/NetworkTestPeers.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// MakeManager puts only its first manager in the context slot. Making the server here gives it
// that place, and a client made later in a test stays out of the slot.
class NetworkRPCBufferTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        m_Server = &MakeManager();
    }
    // The settings go in before the server starts. A failed ASSERT_EQ returns from this helper
    // alone, so the calling test still runs on.
    void Start(const NetworkSettings& settings = NetworkSettings()) {
        m_Server->SetSettings(settings);
        ASSERT_EQ(m_Server->InitializeServer(4, 0, false), kNetworkNoError);
    }
    // The names of the calls a peer receives until it has count of them, with the identifiers of
    // what it received before each.
    std::vector<std::string> Calls(Peer& peer, size_t count, std::vector<uint8_t>* before = nullptr) {
        std::vector<std::string> names;
        peer.RegisterRPC("Honk", [&](const RPCParameters& call) { names.push_back(call.functionName); });
        peer.RegisterRPC("Steer", [&](const RPCParameters& call) { names.push_back(call.functionName); });
        std::string error;
        // A peer that stays silent ends the loop through the poll limit in NextPacket, so the
        // caller compares a short list instead of hanging. Packets that are no calls are dropped
        // here, and a later NextPacket won't see them.
        while (names.size() < count) {
            std::unique_ptr<Packet> packet = NextPacket(peer);
            if (!packet)
                break;
            // A timestamped packet has its real identifier at index 9, behind the marker byte and
            // eight more bytes.
            const uint8_t identifier = packet->data[0] == kIDTimestamp ? packet->data[9] : packet->data[0];
            if (before != nullptr)
                before->push_back(identifier);
            if (identifier == kIDRemoteProcedureCall)
                peer.ProcessRPC(*packet, error);
        }
        return names;
    }
    static BitStream Body(uint32_t value) {
        BitStream body;
        body.WriteUInt32(value);
        return body;
    }

    NetworkManager* m_Server = nullptr;
};

TEST_F(NetworkRPCBufferTest, ALateJoinerGetsTheBufferedCallsAfterItsWelcome) {
    Start();
    Peer& early = MakePeer();
    ASSERT_TRUE(JoinAsBarePeer(early, *m_Server));
    const NetworkViewID view = NetworkViewID::MakeAllocatedID(1);
    m_Server->SendRPC("Honk", kRPCAll | kRPCBuffered, Body(1), view, 0);
    m_Server->SendRPC("Steer", kRPCOthers, Body(2), view, 0);
    EXPECT_EQ(Calls(early, 2), (std::vector<std::string>{"Honk", "Steer"}));
    // Both calls reached the early peer, but only Honk carried kRPCBuffered, so it alone is kept.
    ASSERT_EQ(m_Server->GetBufferedRPCs().size(), 1u);

    // The server's step sends the buffer before it tells the scripts of the player.
    size_t bufferedAtConnect = 0;
    // The reaction runs while the server is being stepped inside the join below. The count starts
    // at 0, so a final 1 proves both that the message came and that the buffer still held Honk
    // then.
    m_Broadcaster.reaction = [&](const HeardMessage& message) {
        if (message.name == "OnPlayerConnected")
            bufferedAtConnect = m_Server->GetBufferedRPCs().size();
    };
    Peer& late = MakePeer();
    // The join returns the first packet after the request, so finding the welcome there puts it
    // ahead of any buffered call.
    std::unique_ptr<Packet> welcome = JoinAsBarePeer(late, *m_Server);
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->data[0], kNetMsgWelcome);
    EXPECT_EQ(Calls(late, 1), (std::vector<std::string>{"Honk"}));
    EXPECT_EQ(bufferedAtConnect, 1u);
}

// The three entries differ in player, view and group, so each removal below shows one filter at
// work. A player of -1 and an unassigned view match everything.
TEST_F(NetworkRPCBufferTest, RemoveRPCsTakesTheMatchingCallsOut) {
    Start();
    const NetworkViewID first = NetworkViewID::MakeAllocatedID(1), second = NetworkViewID::MakeAllocatedID(2);
    m_Server->BufferRPC("Honk", 1, first, 0, Body(1));
    m_Server->BufferRPC("Honk", 2, first, 3, Body(2));
    m_Server->BufferRPC("Steer", 1, second, 0, Body(3));
    m_Server->RemoveRPCs(-1, second, 0);
    EXPECT_EQ(m_Server->GetBufferedRPCs().size(), 3u) << "an empty group mask removes nothing";
    // Player 1 owns the first and third entries, under different views, and both go. Player 2's
    // call stays.
    m_Server->RemoveRPCs(1, NetworkViewID(), 0xFFFFFFFFu);
    ASSERT_EQ(m_Server->GetBufferedRPCs().size(), 1u);
    EXPECT_EQ(m_Server->GetBufferedRPCs()[0].playerID, 2);
    // The group is a bit in the mask: the remaining call is in group 3, which 1u << 3 selects.
    m_Server->RemoveRPCs(-1, first, 1u << 3);
    EXPECT_TRUE(m_Server->GetBufferedRPCs().empty());
}

TEST_F(NetworkRPCBufferTest, AClientsRemoveRequestReachesTheServer) {
    Start();
    NetworkManager& client = MakeManager();
    ASSERT_EQ(client.ConnectToSingleIP("127.0.0.1", m_Server->OwnPublicAddress().port, 0, ""), kNetworkNoError);
    ASSERT_TRUE(PumpUntil([&] { return client.GetRole() == kNetworkClient; }));
    // BufferRPC fills the server's buffer directly, so only the client's request, pumped across
    // the connection, can empty it again.
    m_Server->BufferRPC("Honk", 1, NetworkViewID::MakeAllocatedID(60), 0, Body(1));
    client.RemoveRPCs(1, NetworkViewID(), 0xFFFFFFFFu);
    EXPECT_TRUE(PumpUntil([&] { return m_Server->GetBufferedRPCs().empty(); }));
}

// With a cap of one, Honk takes the only place. Both Steer calls are still delivered, but neither
// is kept.
TEST_F(NetworkRPCBufferTest, AFullBufferStillDeliversButKeepsNothingAndSaysSoOnce) {
    NetworkSettings settings;
    settings.rpcBufferMaxEntries = 1;
    Start(settings);
    Peer& player = MakePeer();
    ASSERT_TRUE(JoinAsBarePeer(player, *m_Server));
    ConsoleCapture console;
    const NetworkViewID view = NetworkViewID::MakeAllocatedID(1);
    m_Server->SendRPC("Honk", kRPCAll | kRPCBuffered, Body(1), view, 0);
    m_Server->SendRPC("Steer", kRPCAll | kRPCBuffered, Body(2), view, 0);
    m_Server->SendRPC("Steer", kRPCAll | kRPCBuffered, Body(3), view, 0);
    EXPECT_EQ(Calls(player, 3), (std::vector<std::string>{"Honk", "Steer", "Steer"}));
    ASSERT_EQ(m_Server->GetBufferedRPCs().size(), 1u);
    const std::string text = console.GetText();
    const std::string refusal = "RPC buffer full: 'Steer' of player 0 not buffered (cap 1 calls";
    ASSERT_NE(text.find(refusal), std::string::npos);
    // Searching again from one character past the first hit finds a second refusal if there is
    // one, although two calls were refused.
    EXPECT_EQ(text.find(refusal, text.find(refusal) + 1), std::string::npos);
}

TEST_F(NetworkRPCBufferTest, ATargetedCallToAPlayerWhoLeftSaysSo) {
    Start();
    ConsoleCapture console;
    // Nobody has joined, so the number 4 belongs to no connected player.
    m_Server->SendRPCToPlayer("Honk", Body(1), 4);
    EXPECT_NE(console.GetText().find("Couldn't relay RPC call 'Honk' because the player 4 is not connected"),
              std::string::npos);
}

} // namespace
} // namespace Orvex
