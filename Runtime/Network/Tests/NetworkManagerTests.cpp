// The manager's life cycle and join handshake against bare peers of the kit on loopback, so that
// every byte the server sends can be checked, and against a second manager as a client.
#include "Runtime/Network/NetworkManager.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Platform/PeerNetwork/PingTime.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/Tests/NetworkTestPeers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvex {
namespace {

using NetworkManagerTest = NetworkTest;

// Builds a message as it looks on the wire: the identifier, then each word most significant byte
// first, so 50 becomes 0, 0, 0, 50. Expected welcomes are compared with it and forged ones are
// made from it.
std::vector<uint8_t> Bytes(std::initializer_list<uint32_t> words, uint8_t identifier) {
    std::vector<uint8_t> bytes{identifier};
    for (uint32_t word : words)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<uint8_t>(word >> shift));
    return bytes;
}

// The search resumes one character after each hit, so overlapping matches count as well: "aa" is
// found twice in "aaa".
size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(NetworkManagerTest, StartsTheServerPeerWithTwoSpareConnectionsAndTheIncomingLimit) {
    NetworkManager& server = MakeManager();
    ASSERT_EQ(server.InitializeServer(4, 0, true), kNetworkNoError);
    server.SetIncomingLimit(8);
    // Four players were asked for, and the peer holds 4 + 2 = 6 connections. The incoming limit is
    // set after the start and reaches the running peer as it is, 8, with no spare added.
    EXPECT_EQ(server.GetPeer().GetMaximumConnections(), 6);
    EXPECT_EQ(server.GetPeer().GetMaximumIncomingConnections(), 8);
    EXPECT_EQ(server.GetIncomingLimit(), 8);
    EXPECT_EQ(server.GetRole(), kNetworkServer);
    EXPECT_EQ(server.GetOwnPlayer(), 0);
    // The whole list is compared, so any further script message during the start would fail the
    // test too.
    EXPECT_EQ(m_Broadcaster.heard, (std::vector<HeardMessage>{{"OnServerInitialized", 0}}));
    EXPECT_EQ(server.GetLocalIP(), "127.0.0.1");
}

TEST_F(NetworkManagerTest, APortInUseFailsWithItsText) {
    NetworkManager& first = MakeManager();
    // Port 0 leaves the choice of a free port to the system; the address the manager reports
    // afterwards gives the real one, which the second server then asks for.
    ASSERT_EQ(first.InitializeServer(2, 0, false), kNetworkNoError);
    NetworkManager& second = MakeManager();
    ConsoleCapture console;
    EXPECT_EQ(second.InitializeServer(2, first.OwnPublicAddress().port, false), kNetworkCreateSocketOrThreadFailure);
    EXPECT_NE(console.GetText().find("Failed to initialize network interface. Is the listen port already in use?"),
              std::string::npos);
    // A failed start leaves the role as it was, so the manager does not pass for a server.
    EXPECT_EQ(second.GetRole(), kNetworkDisconnected);
}

TEST_F(NetworkManagerTest, WelcomesClientsWithPlayerIDsAndBatches) {
    NetworkManager& server = MakeManager();
    ASSERT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
    Peer& first = MakePeer();
    std::unique_ptr<Packet> welcome = JoinAsBarePeer(first, server);
    ASSERT_TRUE(welcome);
    // The third word is the new player's ID, then come the batch size, the number of batches and
    // the batch numbers. Batches 1 and 2 of 50 stand for view IDs 50 to 149; batch 0 is the
    // server's own.
    EXPECT_EQ(welcome->data, Bytes({1, 0, 1, 50, 2, 1, 2}, kNetMsgWelcome));
    // One identifier byte and seven words of four bytes: 1 + 7 * 4 = 29.
    EXPECT_EQ(welcome->data.size(), 29u);

    Peer& second = MakePeer();
    welcome = JoinAsBarePeer(second, server);
    ASSERT_TRUE(welcome);
    // The second client gets the next ID and the next two batches, so the view IDs of the two can
    // never meet.
    EXPECT_EQ(welcome->data, Bytes({1, 0, 2, 50, 2, 3, 4}, kNetMsgWelcome));
    ASSERT_TRUE(PumpUntil([&] { return m_Broadcaster.Count("OnPlayerConnected") == 2; }));
    ASSERT_EQ(server.GetPlayers().size(), 2u);
    EXPECT_EQ(server.GetPlayers()[1].slotIndex, 1);
    EXPECT_EQ(server.PlayerIPText(2), "127.0.0.1");
    EXPECT_EQ(server.PlayerIdentifierText(2), Peer::GuidToString(second.GetGuid()));
    // No player has ID 9; both getters answer with a fixed text instead of failing.
    EXPECT_EQ(server.PlayerIdentifierText(9), "0");
    EXPECT_EQ(server.PlayerIPText(9), "");

    ConsoleCapture console;
    // A message the manager has no case for is logged with its number and sender, and the sender
    // stays connected.
    const uint8_t stray[] = {24, 1, 2};
    first.Send(stray, sizeof(stray), kHighPriority, kReliableOrdered, 0, server.OwnPublicAddress());
    const std::string expected = "Unhandled message 24 from " + first.GetExternalID().ToString();
    EXPECT_TRUE(PumpUntil([&] { return console.GetText().find(expected) != std::string::npos; }));

    // A player who leaves frees its slot; the next one gets a new ID and the lowest free slot.
    first.CloseConnection(server.OwnPublicAddress(), true);
    ASSERT_TRUE(PumpUntil([&] { return m_Broadcaster.Count("OnPlayerDisconnected") == 1; }));
    Peer& third = MakePeer();
    welcome = JoinAsBarePeer(third, server);
    ASSERT_TRUE(welcome);
    // Byte 12 is the low byte of the third word: one byte of identifier, two words of four, then
    // three high bytes. The ID is 3, because the 1 that became free is not given out again.
    EXPECT_EQ(welcome->data[12], 3);
    ASSERT_TRUE(PumpUntil([&] { return server.GetPlayers().size() == 2; }));
    // The list now holds the second player and then the third, so index 1 is the newcomer, in slot
    // 0 that the first player left.
    EXPECT_EQ(server.GetPlayers()[1].slotIndex, 0);
}

TEST_F(NetworkManagerTest, ALinkThatJoinsAgainIsRefusedAndLeavesNoPlayerBehind) {
    NetworkManager& server = MakeManager();
    ASSERT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
    Peer& client = MakePeer();
    ASSERT_TRUE(JoinAsBarePeer(client, server));

    ConsoleCapture console;
    // The same request a join begins with, sent again over a link that already has a player.
    BitStream join;
    join.WriteUInt8(kNetMsgJoinRequest);
    join.WriteUInt32(1);
    client.Send(join, kHighPriority, kReliableOrdered, 0, server.OwnPublicAddress());
    // A stray message after it: once the server logged that, it has taken the join too.
    const uint8_t stray[] = {24};
    client.Send(stray, sizeof(stray), kHighPriority, kReliableOrdered, 0, server.OwnPublicAddress());
    ASSERT_TRUE(PumpUntil([&] { return console.GetText().find("Unhandled message 24") != std::string::npos; }));
    EXPECT_NE(console.GetText().find("Refused client " + client.GetExternalID().ToString() + ": it has joined already"),
              std::string::npos);
    // The refusal leaves the first join untouched: one player, and scripts heard of one
    // connection.
    EXPECT_EQ(server.GetPlayers().size(), 1u);
    EXPECT_EQ(m_Broadcaster.Count("OnPlayerConnected"), 1);

    // Closing the link must empty the list. Had the second request added an entry, it would remain
    // here with no link behind it.
    client.CloseConnection(server.OwnPublicAddress(), true);
    ASSERT_TRUE(PumpUntil([&] { return m_Broadcaster.Count("OnPlayerDisconnected") == 1; }));
    EXPECT_TRUE(server.GetPlayers().empty());
}

TEST_F(NetworkManagerTest, AClientJoinsAndBothSidesHearOfItAndOfTheDisconnect) {
    NetworkManager& server = MakeManager();
    NetworkManager& client = MakeManager();
    ASSERT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
    ASSERT_EQ(client.ConnectToSingleIP("127.0.0.1", server.OwnPublicAddress().port, 0, ""), kNetworkNoError);
    // The client's role and the server's player list change on different sides and at different
    // moments, so the wait covers both.
    ASSERT_TRUE(PumpUntil([&] { return client.GetRole() == kNetworkClient && server.GetPlayers().size() == 1; }));
    EXPECT_EQ(client.GetOwnPlayer(), 1);
    EXPECT_EQ(m_Broadcaster.Count("OnConnectedToServer"), 1);
    EXPECT_EQ(m_Broadcaster.Count("OnPlayerConnected"), 1);
    // The client is player 1 and holds batches 1 and 2, view IDs 50 to 149. So 60 is its own, and
    // 160, from batch 3, is not.
    EXPECT_TRUE(client.IsViewIDMine(NetworkViewID::MakeAllocatedID(60)));
    EXPECT_FALSE(client.IsViewIDMine(NetworkViewID::MakeAllocatedID(160)));

    // Both managers report to the one broadcaster; clearing it lets the next check see only what
    // the disconnect itself raises.
    m_Broadcaster.heard.clear();
    client.Disconnect(200, true);
    // No pumping comes in between, so the client's scripts hear of the disconnect within the call
    // itself. The server learns of it later, through the network.
    EXPECT_EQ(m_Broadcaster.heard, (std::vector<HeardMessage>{{"OnDisconnectedFromServer", 19}}));
    EXPECT_EQ(client.GetOwnPlayer(), -1);
    ASSERT_TRUE(PumpUntil([&] { return server.GetPlayers().empty(); }));
    EXPECT_EQ(m_Broadcaster.Count("OnPlayerDisconnected"), 1);
    // Disconnecting again, when already disconnected, tells scripts nothing new.
    client.Disconnect(200, true);
    EXPECT_EQ(m_Broadcaster.Count("OnDisconnectedFromServer"), 1);
}

TEST_F(NetworkManagerTest, AClientHearsWhenTheServerShutsDown) {
    NetworkManager& server = MakeManager();
    NetworkManager& client = MakeManager();
    ASSERT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
    ASSERT_EQ(client.ConnectToSingleIP("127.0.0.1", server.OwnPublicAddress().port, 0, ""), kNetworkNoError);
    ASSERT_TRUE(PumpUntil([&] { return client.GetRole() == kNetworkClient; }));
    server.Disconnect(200, true);
    // The clearing comes after the server's own disconnect, so whatever that raised is dropped,
    // and before the pumping in which the client notices. What remains is the client's single
    // message.
    m_Broadcaster.heard.clear();
    ASSERT_TRUE(PumpUntil([&] { return client.GetRole() == kNetworkDisconnected; }));
    EXPECT_EQ(m_Broadcaster.heard, (std::vector<HeardMessage>{{"OnDisconnectedFromServer", 19}}));
}

TEST_F(NetworkManagerTest, AWrongPasswordFailsTheConnection) {
    NetworkManager& server = MakeManager();
    ASSERT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
    // The password goes straight to the running peer, with its length passed beside it.
    server.GetPeer().SetIncomingPassword("pass", 4);
    NetworkManager& client = MakeManager();
    // The attempt itself starts without error; the mismatch comes to light only when the server
    // answers, and then reaches scripts as a failed connection.
    ASSERT_EQ(client.ConnectToSingleIP("127.0.0.1", server.OwnPublicAddress().port, 0, "nope"), kNetworkNoError);
    ASSERT_TRUE(PumpUntil([&] { return m_Broadcaster.Count("OnFailedToConnect") == 1; }));
    EXPECT_EQ(m_Broadcaster.heard.back(), (HeardMessage{"OnFailedToConnect", 23}));
}

// A bare peer plays a server that sends the client a welcome of its own making.
class ForgedWelcomeTest : public NetworkTest {
protected:
    // Makes a new client and lets a bare peer answer it with the given bytes. The words after the
    // identifier follow the layout of a real welcome, so each test bends one of them.
    void Welcome(const std::vector<uint8_t>& bytes) {
        m_Client = &MakeManager();
        ServeAsBarePeer(MakePeer(), *m_Client, bytes);
    }
    NetworkManager* m_Client = nullptr;
};

TEST_F(ForgedWelcomeTest, AZeroBatchSizeIsRefused) {
    ConsoleCapture console;
    // The fourth word, the batch size, is 0: a batch would then hold no view IDs at all. The
    // client refuses the welcome as a whole and does not take the role.
    Welcome(Bytes({1, 0, 1, 0, 1, 7}, kNetMsgWelcome));
    EXPECT_EQ(m_Client->GetRole(), kNetworkDisconnected);
    EXPECT_NE(console.GetText().find("Refused the server's welcome"), std::string::npos);
}

TEST_F(ForgedWelcomeTest, ACountBeyondTheBytesIsRefused) {
    // The fifth word announces 1000 batches, but a single batch number follows. Acting on the
    // count alone would read past the message.
    Welcome(Bytes({1, 0, 1, 50, 1000, 7}, kNetMsgWelcome));
    EXPECT_EQ(m_Client->GetRole(), kNetworkDisconnected);
}

TEST_F(ForgedWelcomeTest, AWelcomeThatFitsMakesAClient) {
    Welcome(Bytes({1, 0, 5, 10, 1, 7}, kNetMsgWelcome));
    EXPECT_EQ(m_Client->GetRole(), kNetworkClient);
    EXPECT_EQ(m_Client->GetOwnPlayer(), 5);
    // Batch 7 with a size of 10 begins at view ID 7 * 10 = 70, so the client counts with the size
    // the server sent and not with a fixed 50.
    EXPECT_EQ(m_Client->AllocateViewID(), NetworkViewID::MakeAllocatedID(70));
}

TEST_F(NetworkManagerTest, TheServerIgnoresAWelcomeAndAClientIgnoresAJoinRequest) {
    NetworkManager& server = MakeManager();
    ASSERT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
    Peer& peer = MakePeer();
    ASSERT_TRUE(JoinAsBarePeer(peer, server));
    ConsoleCapture console;
    // The welcome names player 9 and no batches. A server that took it would change its role or
    // its own ID, so both are checked after it has been logged as unhandled under its number, 129.
    const std::vector<uint8_t> welcome = Bytes({1, 0, 9, 50, 0}, kNetMsgWelcome);
    peer.Send(welcome.data(), welcome.size(), kHighPriority, kReliableOrdered, 0, server.OwnPublicAddress());
    EXPECT_TRUE(PumpUntil([&] { return console.GetText().find("Unhandled message 129") != std::string::npos; }));
    EXPECT_EQ(server.GetRole(), kNetworkServer);
    EXPECT_EQ(server.GetOwnPlayer(), 0);
}

TEST_F(NetworkManagerTest, ServerAllocatesFromItsOwnBatchesAndAClientsRequestsAreCapped) {
    NetworkManager& server = MakeManager();
    NetworkSettings settings;
    settings.maxBatchesPerPlayer = 3;
    server.SetSettings(settings);
    ASSERT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
    Peer& peer = MakePeer();
    ASSERT_TRUE(JoinAsBarePeer(peer, server));
    // Batches 1 and 2 went to the client; a stock of 49 makes the server take 3 and 4.
    EXPECT_EQ(server.AllocateViewID(), NetworkViewID::MakeAllocatedID(1));
    // These 48 calls use up IDs 2 to 49, the rest of batch 0.
    for (int i = 2; i < 50; ++i)
        server.AllocateViewID();
    // The next number would be 50, but batches 1 and 2 belong to the client, so the server goes on
    // with batch 3, which starts at 3 * 50 = 150.
    EXPECT_EQ(server.AllocateViewID(), NetworkViewID::MakeAllocatedID(150));
    // The owner follows from the batch: 120 / 50 gives batch 2, which is the client's. 5000 lies
    // in batch 100, which nobody holds, so the answer is -1.
    EXPECT_EQ(server.GetViewIDOwner(NetworkViewID::MakeAllocatedID(120)), 1);
    EXPECT_EQ(server.GetViewIDOwner(NetworkViewID::MakeAllocatedID(5000)), -1);

    ConsoleCapture console;
    uint32_t granted = 0;
    peer.RegisterRPC("__RPCReceiveViewIDBatch", [&](const RPCParameters&) { ++granted; });
    // The welcome already gave the client two batches and the cap is three, so the first of these
    // requests is granted and the other two are refused.
    for (int i = 0; i < 3; ++i)
        peer.RPC("__RPCRequestViewIDBatch", BitStream(), kHighPriority, kReliableOrdered, 0, server.OwnPublicAddress(),
                 false, 0);
    std::string error;
    // Requests are handled in order, so by the time a refusal is logged the granted batch has been
    // sent and is there to be fetched.
    ASSERT_TRUE(PumpUntil([&] { return console.GetText().find("Refused a view id batch") != std::string::npos; }));
    std::unique_ptr<Packet> batch = NextPacket(peer);
    ASSERT_TRUE(batch);
    ASSERT_TRUE(peer.ProcessRPC(*batch, error)) << error;
    EXPECT_EQ(granted, 1u);
    EXPECT_EQ(CountOf(console.GetText(), "Refused a view id batch"), 2u);
}

TEST_F(NetworkManagerTest, APacketLimitLeavesTheRestForTheNextFrame) {
    NetworkManager& server = MakeManager();
    NetworkSettings settings;
    // With one packet a frame, the three strays sent below need three updates, and the log shows
    // how far the server has come.
    settings.maxPacketsPerFrame = 1;
    server.SetSettings(settings);
    ASSERT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
    Peer& peer = MakePeer();
    ASSERT_TRUE(JoinAsBarePeer(peer, server));
    const uint8_t stray[] = {24};
    for (int i = 0; i < 3; ++i)
        peer.Send(stray, sizeof(stray), kHighPriority, kReliableOrdered, 0, server.OwnPublicAddress());
    ConsoleCapture console;
    // Only the server's own step runs from here: the peer's packets are already on their way.
    for (int poll = 0; poll < 200000 && CountOf(console.GetText(), "Unhandled message 24") == 0; ++poll)
        server.PerFrameUpdate();
    EXPECT_EQ(CountOf(console.GetText(), "Unhandled message 24"), 1u);
    // One more update takes exactly one more packet, so those held back are kept and not lost.
    server.PerFrameUpdate();
    EXPECT_EQ(CountOf(console.GetText(), "Unhandled message 24"), 2u);
}


TEST_F(NetworkManagerTest, TheLocalAddressIsTheBoundOneElseTheProbedOne) {
    NetworkManager& server = MakeManager();
    NetworkSettings settings = server.GetSettings();
    settings.bindAddress = "127.0.1.23";
    server.SetSettings(settings);
    // The bind address has to be in the settings before the server starts, since the socket is
    // bound then.
    ASSERT_EQ(server.InitializeServer(2, 0, false), kNetworkNoError);
    EXPECT_EQ(server.GetLocalIP(), "127.0.1.23");
    // Without a bind address the probe decides. The server is not restarted, so the local address
    // is worked out from the current settings at each call.
    settings.bindAddress.clear();
    settings.localAddressProbe = "127.0.0.1";
    server.SetSettings(settings);
    EXPECT_EQ(server.GetLocalIP(), "127.0.0.1");
}

TEST_F(NetworkManagerTest, QueuedPingsRunOneAtATimeOnThePingThread) {
    NetworkManager& manager = MakeManager();
    ConsoleCapture console;
    PingTime* first = PingTime::Create("");
    PingTime* second = PingTime::Create("");
    // The test gives up its references right after queuing, while the pings may still be waiting
    // for their thread, so the queue has to keep its own for as long as it needs them.
    manager.QueuePing(*first);
    manager.QueuePing(*second);
    first->Release();
    second->Release();
    // One line from each ping: reaching two shows that the second also ran after the first had
    // finished.
    EXPECT_TRUE(PumpUntil([&] { return CountOf(console.GetText(), "No IP present in PingTime structure.") == 2; }));
}

TEST_F(NetworkManagerTest, PunchthroughAnswersAreReportedAndOnlyFailuresThisPeerBeganReachScripts) {
    NetworkManager& server = MakeManager();
    server.SetDebugLevel(1);
    ASSERT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
    // A joined bare peer plays the facilitator, so the test decides every byte of its answers.
    Peer& facilitator = MakePeer();
    ASSERT_TRUE(JoinAsBarePeer(facilitator, server));
    // The target is an eight-byte number, most significant byte first, so these bytes read as the
    // 42 in the expected lines.
    const uint8_t target[] = {0, 0, 0, 0, 0, 0, 0, 42};
    struct Case {
        std::vector<uint8_t> bytes;
        const char* logged;
        int32_t scriptMessages;
    };
    // These two messages carry the target right after their identifier; the punchthrough results
    // below have a byte of flags there instead, or nothing.
    std::vector<uint8_t> notConnected{kIDNatTargetNotConnected}, lost{kIDNatTargetConnectionLost};
    notConnected.insert(notConnected.end(), target, target + 8);
    lost.insert(lost.end(), target, target + 8);
    // Each case gives the bytes, the line expected in the log and the number of failures scripts
    // should hear of. In a failed punchthrough the high bit of the second byte, 0x80, marks an
    // attempt this peer began.
    const Case cases[] = {
        {notConnected, "NAT target 42 not connected to NAT facilitator", 1},
        {lost, "Connection to target 42 lost", 1},
        {{kIDNatPunchthroughFailed, 0x80}, "Initiating NAT punchthrough attempt to target", 1},
        // Without the bit the attempt was the other side's: reported, no script message.
        {{kIDNatPunchthroughFailed}, "Receiving NAT punchthrough attempt from target", 0},
        {{kIDNatPunchthroughSucceeded, 0}, "Successfully accepted NAT punchthrough connection from", 0},
    };
    for (const Case& c : cases) {
        // Clearing between cases makes the count belong to this case alone.
        m_Broadcaster.heard.clear();
        ConsoleCapture console;
        facilitator.Send(c.bytes.data(), c.bytes.size(), kHighPriority, kReliableOrdered, 0, server.OwnPublicAddress());
        EXPECT_TRUE(PumpUntil([&] { return console.GetText().find(c.logged) != std::string::npos; })) << c.logged;
        EXPECT_EQ(m_Broadcaster.Count("OnFailedToConnect"), c.scriptMessages) << c.logged;
        if (c.scriptMessages == 1) {
            // Scripts get the message's own identifier as the argument, so they can tell the kinds
            // of failure apart.
            EXPECT_EQ(m_Broadcaster.heard.back().argument, c.bytes[0]);
        }
    }
}

TEST_F(NetworkManagerTest, TheDirectProbeJoinsWhicheverServerAnswersItsPing) {
    NetworkManager& server = MakeManager();
    ASSERT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
    NetworkManager& client = MakeManager();
    ConsoleCapture console;
    // The probe takes a list of addresses and one port. It first pings them, and the client joins
    // the server whose pong arrives, which is why the log must show the pong as well as the
    // finished join.
    ASSERT_EQ(client.ConnectByProbe({"127.0.0.1"}, server.OwnPublicAddress().port, ""), kNetworkNoError);
    ASSERT_TRUE(PumpUntil([&] { return client.GetRole() == kNetworkClient && server.GetPlayers().size() == 1; }));
    EXPECT_NE(console.GetText().find("Received pong from " + server.OwnPublicAddress().ToString()), std::string::npos);
}

// The clock source is a plain function pointer and can carry no state, so the time it reports
// lives in a global the test moves by hand.
double g_ProbeClock = 0.0;
double ProbeClock() {
    return g_ProbeClock;
}

TEST_F(NetworkManagerTest, ADirectProbeNobodyAnswersGivesUpAfterSixSeconds) {
    // A peer is started only to learn a port that was free, then shut down, so that nobody answers
    // there.
    Peer& gone = MakePeer();
    const uint16_t port = gone.GetExternalID().port;
    gone.Shutdown(0);
    g_ProbeClock = 100.0;
    // The clock is replaced before the probe begins, so that its start is taken from the test's
    // time, 100.
    SetMonotonicClockSource(&ProbeClock);
    NetworkManager& client = MakeManager();
    ConsoleCapture console;
    ASSERT_EQ(client.ConnectByProbe({"127.0.0.1"}, port, ""), kNetworkNoError);
    // After 5.5 seconds the probe is still waiting. At 106.0 exactly six seconds have passed, and
    // that already counts as expired.
    g_ProbeClock = 105.5;
    client.PerFrameUpdate();
    EXPECT_EQ(m_Broadcaster.Count("OnFailedToConnect"), 0);
    g_ProbeClock = 106.0;
    client.PerFrameUpdate();
    // The real clock goes back in as soon as the last update has run, because the source is shared
    // with whatever runs after this test.
    SetMonotonicClockSource(nullptr);
    EXPECT_EQ(m_Broadcaster.heard.back(), (HeardMessage{"OnFailedToConnect", kNetworkInternalDirectConnectFailed}));
    EXPECT_NE(console.GetText().find("Unable to connect internally to NAT target(s), no response."), std::string::npos);
}

// A script cancelling the quit while it hears "OnApplicationQuit" keeps the match running.
TEST_F(NetworkManagerTest, QuittingShutsDownOnlyWhileTheQuitRequestStands) {
    for (const bool stands : {false, true}) {
        // The two lambdas have different types, so the choice between them compiles only because
        // the plus sign turns each into a function pointer.
        SetNetworkQuitRequestQuery(stands ? +[] { return true; } : +[] { return false; });
        NetworkManager& server = MakeManager();
        ASSERT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
        server.ShutdownOnQuit();
        // With the request withdrawn the server must still be up after the call; with it standing,
        // the role is gone.
        EXPECT_EQ(server.GetRole(), stands ? kNetworkDisconnected : kNetworkServer) << stands;
        // Ends the server that was kept running in the first round, so that it does not live on
        // into the second.
        server.Disconnect(0, true);
    }
    // The query is set for the whole process, so it is taken out again for later tests.
    SetNetworkQuitRequestQuery(nullptr);
}

// The prefab table is stored as its pairs in key order (words compared unsigned, word 0 first),
// and a read replaces the table it finds.
TEST_F(NetworkManagerTest, ThePrefabTableIsStoredInKeyOrderAndReadBackInPlaceOfTheOld) {
    NetworkManager& stored = MakeManager();
    GameObject& car = MakeViewObject("car", false);
    GameObject& wheel = MakeViewObject("wheel", false);
    // Compared as signed words, 0x80000000 would be negative and sort before 7. This key is also
    // inserted first, so neither signed comparison nor insertion order would pass the test.
    const NetworkAssetGUID high{{0x80000000u, 0, 0, 1}};
    const NetworkAssetGUID low{{7, 9, 9, 9}};
    stored.SetPrefabForAsset(high, &car);
    stored.SetPrefabForAsset(low, &wheel);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToVector(stored, bytes, 0));
    // The 12 bytes are the debug level, the send rate and the pair count. Each pair takes 24: 16
    // for the key and 8 for the object reference.
    ASSERT_GE(bytes.size(), 12u + 2 * 24u);
    uint32_t words[5];
    // Five words from offset 8: word 0 is the pair count and words 1 to 4 are the first key,
    // expected to be 7, 9, 9, 9.
    std::memcpy(words, bytes.data() + 8, sizeof(words)); // after the debug level and send rate
    EXPECT_EQ(words[0], 2u);
    EXPECT_EQ(words[1], 7u) << "the lower key first";
    EXPECT_EQ(words[4], 9u);

    NetworkManager& read = MakeManager();
    // This entry is in the target but not in the stored bytes, so it shows whether a read replaces
    // the table or adds to it.
    read.SetPrefabForAsset(NetworkAssetGUID{{1, 1, 1, 1}}, &car);
    ASSERT_TRUE(ReadObjectFromVector(read, bytes, 0));
    EXPECT_EQ(read.FindPrefab(high), &car);
    EXPECT_EQ(read.FindPrefab(low), &wheel);
    EXPECT_EQ(read.FindPrefab(NetworkAssetGUID{{1, 1, 1, 1}}), nullptr) << "reading clears the table first";

    TypeTree tree;
    GenerateTypeTree(stored, tree, 0);
    // The type tree describes the stored layout by path. The names and types here have to agree
    // with what the write above produced, down to the key's fourth word, data[3].
    const std::pair<const char*, const char*> nodes[] = {
        {"m_AssetToPrefab", "map"},
        {"m_AssetToPrefab.Array.data", "pair"},
        {"m_AssetToPrefab.Array.data.first", "GUID"},
        {"m_AssetToPrefab.Array.data.first.data[3]", "unsigned int"},
        {"m_AssetToPrefab.Array.data.second", "PPtr<GameObject>"},
    };
    for (const auto& [path, type] : nodes) {
        const TypeTree* node = FindTypeTreeChildByPath(tree, path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_EQ(node->m_Type, type) << path;
    }
    // The flag is masked out before the comparison, so other flags on the node do not matter.
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_AssetToPrefab")->m_MetaFlag & kMetaHideInEditor,
              kMetaHideInEditor);
}

// A scene view's ID stands unless it is 0, not a scene ID or another view's; then it becomes one
// past the highest scene ID loaded, with a line naming the old one.
TEST_F(NetworkManagerTest, SceneViewIDsAreRepairedToOnePastTheHighest) {
    NetworkManager& manager = MakeManager();
    NetworkView& first = ViewOf(MakeViewObject("first"));
    NetworkView& second = ViewOf(MakeViewObject("second"));
    first.SetViewID(NetworkViewID::MakeSceneID(3));
    second.SetViewID(NetworkViewID::MakeSceneID(7));
    // The highest scene ID among the loaded views is 7, so a fresh one is 8.
    EXPECT_EQ(manager.FreshSceneViewID(), NetworkViewID::MakeSceneID(8));
    // An ID held by the very view being repaired is no duplicate, so the first view keeps 3.
    EXPECT_EQ(manager.RepairSceneViewID(first, NetworkViewID::MakeSceneID(3)), NetworkViewID::MakeSceneID(3));
    // For the second view 3 is taken by the first, 0 is no valid ID, and an allocated ID is of the
    // wrong kind.
    const NetworkViewID invalid[] = {NetworkViewID::MakeSceneID(3), NetworkViewID::MakeSceneID(0),
                                     NetworkViewID::MakeAllocatedID(5)};
    for (const NetworkViewID& id : invalid) {
        ConsoleCapture console;
        // The answer is 8 in every round, so the repair only returns the new ID and does not put
        // it on the view: had the second view become 8, the next round would give 9.
        EXPECT_EQ(manager.RepairSceneViewID(second, id), NetworkViewID::MakeSceneID(8)) << id.ToString();
        EXPECT_NE(console.GetText().find("Fixing invalid scene view ID " + id.ToString()), std::string::npos);
    }
}

} // namespace
} // namespace Orvex
