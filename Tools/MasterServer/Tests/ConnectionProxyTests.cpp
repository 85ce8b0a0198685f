// A server and its clients through the project's own connection proxy on loopback: the relay's
// set-up, a client's join, calls and state both ways, and what the proxy refuses to pass.
#include "Tools/MasterServer/ConnectionProxy.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/Tests/NetworkTestPeers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

struct HeardCall {
    SystemAddress sender;
    uint32_t value = 0;
};

class ConnectionProxyTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        ASSERT_TRUE(m_Proxy.Start("127.0.0.1", 0, 16, 2));
    }
    void TearDown() override {
        m_Proxy.Stop(0);
        for (auto& [peer, packets] : m_Bare)
            peer->Shutdown(0);
        NetworkTest::TearDown();
    }
    // A millisecond a poll gives the kit's connection attempts, half a second apart, polls enough.
    bool Pump(const std::function<bool()>& condition) {
        return PumpUntil([&] {
            m_Proxy.Poll();
            for (auto& [peer, packets] : m_Bare)
                if (Packet* packet = peer->Receive())
                    packets.emplace_back(packet);
            if (condition())
                return true;
            Thread::Sleep(0.001);
            return false;
        });
    }
    NetworkManager& ProxiedManager() {
        NetworkManager& manager = MakeManager();
        NetworkSettings settings = manager.GetSettings();
        settings.useProxy = true;
        settings.proxyPort = m_Proxy.GetAddress().port;
        manager.SetSettings(settings);
        manager.SetDebugLevel(1);
        return manager;
    }
    // A server whose relay the proxy set up.
    NetworkManager& RelayedServer() {
        NetworkManager& server = ProxiedManager();
        EXPECT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
        EXPECT_TRUE(Pump([&] { return server.GetProxyRelayPort() != 0; }));
        return server;
    }
    NetworkManager& JoinedClient(NetworkManager& server) {
        NetworkManager& client = ProxiedManager();
        EXPECT_EQ(client.ConnectToSingleIP("127.0.0.1", server.OwnPublicAddress().port, 0, ""), kNetworkNoError);
        EXPECT_TRUE(Pump([&] { return client.GetRole() == kNetworkClient; }));
        return client;
    }
    // Records the calls of that name a manager runs.
    void Listen(NetworkManager& manager, const char* name, std::vector<HeardCall>& heard) {
        manager.RegisterRemoteProcedure(name, [&heard](const RPCParameters& call) {
            BitStream body = BitStream::FromBits(call.input, call.numberOfBitsOfData);
            HeardCall entry{call.sender};
            body.ReadUInt32(entry.value);
            heard.push_back(entry);
        });
    }
    // A bare peer linked to the proxy.
    Peer& LinkedPeer() {
        m_Bare.emplace_back(std::make_unique<Peer>(), std::deque<std::unique_ptr<Packet>>());
        Peer& peer = *m_Bare.back().first;
        EXPECT_TRUE(peer.Startup(4, 0, "127.0.0.1"));
        EXPECT_TRUE(peer.Connect("127.0.0.1", m_Proxy.GetAddress().port, "", 0));
        EXPECT_TRUE(NextOf(peer, kIDConnectionRequestAccepted));
        return peer;
    }
    // Waits for the bare peer's next packet with that identifier, passing over others.
    bool NextOf(Peer& peer, uint8_t identifier) {
        for (auto& [bare, packets] : m_Bare)
            if (bare.get() == &peer)
                return Pump([&] {
                    while (!packets.empty() && packets.front()->data[0] != identifier)
                        packets.pop_front();
                    if (packets.empty())
                        return false;
                    packets.pop_front();
                    return true;
                });
        return false;
    }
    void Send(Peer& peer, const BitStream& message) {
        peer.Send(message, kHighPriority, kReliableOrdered, 0, m_Proxy.GetAddress());
    }
    // A join request for the server as a client gives it to the proxy.
    static BitStream JoinRequest(const SystemAddress& server) {
        BitStream join;
        join.WriteUInt8(kNetMsgProxiedJoinRequest);
        join.WriteUInt32(1);
        join.WriteAddress(server);
        join.Write0();
        join.Write0();
        join.WriteUInt32(1);
        return join;
    }
    static BitStream RelaySetup() {
        BitStream setup;
        setup.WriteUInt8(kNetMsgProxyRelaySetup);
        setup.WriteUInt32(1);
        return setup;
    }
    static BitStream Value(uint32_t value) {
        BitStream body;
        body.WriteUInt32(value);
        return body;
    }

    ConnectionProxy m_Proxy;
    // Peers of the tests' own making, with the packets they got.
    std::vector<std::pair<std::unique_ptr<Peer>, std::deque<std::unique_ptr<Packet>>>> m_Bare;
};

TEST_F(ConnectionProxyTest, AClientJoinsAServerThroughTheProxyAndCallsAndStateReachBothWays) {
    NetworkManager& server = RelayedServer();
    EXPECT_EQ(server.GetProxyRelayPort(), m_Proxy.GetAddress().port);
    EXPECT_EQ(m_Broadcaster.heard, (std::vector<HeardMessage>{{"OnServerInitialized", -2}}));
    EXPECT_TRUE(m_Proxy.IsRelaying(server.OwnPublicAddress()));
    EXPECT_EQ(server.PlayerIPText(-2), "127.0.0.1");

    NetworkManager& client = JoinedClient(server);
    ASSERT_EQ(server.GetPlayers().size(), 1u);
    const NetworkPlayerRecord& player = server.GetPlayers()[0];
    EXPECT_TRUE(player.proxied);
    EXPECT_EQ(player.address, client.OwnPublicAddress());
    EXPECT_EQ(client.GetOwnPlayer(), 1);
    EXPECT_EQ(client.GetServerAddress(), m_Proxy.GetAddress());
    EXPECT_EQ(m_Proxy.ServerOf(client.OwnPublicAddress()), server.OwnPublicAddress());

    std::vector<HeardCall> atClient, atServer;
    Listen(client, "Greet", atClient);
    Listen(server, "Answer", atServer);
    server.SendRPCToPlayer("Greet", Value(42), 1);
    ASSERT_TRUE(Pump([&] { return !atClient.empty(); }));
    EXPECT_EQ(atClient[0].value, 42u);
    EXPECT_EQ(atClient[0].sender, m_Proxy.GetAddress());
    client.SendRPC("Answer", kRPCServer, Value(7), NetworkViewID(), 0);
    ASSERT_TRUE(Pump([&] { return !atServer.empty(); }));
    EXPECT_EQ(atServer[0].value, 7u);
    // The server takes the call as the client's own, not the proxy's.
    EXPECT_EQ(atServer[0].sender, client.OwnPublicAddress());

    // The server's view and the client's copy of it share the view ID; the copy lives only in the
    // client's lists, so what moves it is the state the server sent through the proxy.
    GameObject& original = MakeViewObject("server's car");
    GameObject& copy = MakeViewObject("client's car");
    NetworkView& copyView = ViewOf(copy);
    ViewOf(original).SetViewID(server.AllocateViewID());
    copyView.SetViewID(ViewOf(original).GetViewID());
    copyView.ClearInitialStateAndOwner();
    server.RemoveView(copyView);
    client.AddActiveView(copyView, true);
    original.GetTransformComponent()->SetLocalPosition(Vector3f(3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Pump([&] { return copy.GetTransformComponent()->GetLocalPosition().x == 3.0f; }));
    client.RemoveView(copyView);

    client.Disconnect(200, true);
    EXPECT_TRUE(Pump([&] { return server.GetPlayers().empty(); }));
    EXPECT_EQ(m_Broadcaster.Count("OnPlayerDisconnected"), 1);
}

// Losing the proxy is losing the server for its client, and its clients for the server.
TEST_F(ConnectionProxyTest, WhenTheProxyGoesTheClientIsNoClientAndTheServerDropsItsProxiedPlayers) {
    NetworkManager& server = RelayedServer();
    NetworkManager& client = JoinedClient(server);
    ASSERT_EQ(server.GetPlayers().size(), 1u);
    m_Proxy.Stop(200);
    ASSERT_TRUE(Pump([&] { return client.GetRole() == kNetworkDisconnected && server.GetPlayers().empty(); }));
    EXPECT_EQ(m_Broadcaster.Count("OnDisconnectedFromServer"), 1);
    EXPECT_EQ(m_Broadcaster.Count("OnPlayerDisconnected"), 1);
    EXPECT_EQ(server.GetProxyRelayPort(), 0);
    EXPECT_EQ(server.GetRole(), kNetworkServer);
}

TEST_F(ConnectionProxyTest, OnlyAPeerThatJoinedARelayedServerHereIsPassedOn) {
    NetworkManager& server = RelayedServer();
    ConsoleCapture console;
    // Before it joined, a peer's message for a server is dropped: here a join request of the
    // server's own form, which would register it.
    Peer& stray = LinkedPeer();
    BitStream early;
    early.WriteUInt8(kNetMsgToServerViaProxy);
    early.WriteUInt8(kNetMsgJoinRequest);
    early.WriteUInt32(1);
    early.WriteUInt32(1);
    early.Write0();
    Send(stray, early);
    Send(stray, JoinRequest(server.OwnPublicAddress()));
    ASSERT_TRUE(Pump([&] { return server.GetPlayers().size() == 1; }));
    ASSERT_TRUE(NextOf(stray, kNetMsgWelcome));
    EXPECT_EQ(console.GetText().find("Refused proxied client"), std::string::npos);

    // A join naming a server that set up no relay closes the link; a proxied client hears it as
    // its server gone.
    NetworkManager& unrelayed = MakeManager();
    ASSERT_EQ(unrelayed.InitializeServer(4, 0, false), kNetworkNoError);
    NetworkManager& client = ProxiedManager();
    ASSERT_EQ(client.ConnectToSingleIP("127.0.0.1", unrelayed.OwnPublicAddress().port, 0, ""), kNetworkNoError);
    ASSERT_TRUE(Pump([&] { return m_Broadcaster.Count("OnDisconnectedFromServer") == 1; }));
    EXPECT_EQ(m_Broadcaster.heard.back(), (HeardMessage{"OnDisconnectedFromServer", kIDDisconnectionNotification}));
    EXPECT_EQ(client.GetRole(), kNetworkDisconnected);
    EXPECT_TRUE(m_Proxy.ServerOf(client.OwnPublicAddress()).IsUnassigned());
    EXPECT_TRUE(unrelayed.GetPlayers().empty());
}

TEST_F(ConnectionProxyTest, APeerReachesOnlyTheClientsThatJoinedItThroughTheProxy) {
    NetworkManager& server = RelayedServer();
    NetworkManager& client = JoinedClient(server);
    std::vector<HeardCall> heard;
    Listen(client, "Greet", heard);
    const SystemAddress target = client.OwnPublicAddress();
    const SystemAddress proxy = m_Proxy.GetAddress();
    Peer& rogue = LinkedPeer();
    // Without a relay of its own, then with one but to a client of another server. Each relay
    // answer shows the proxy has handled what came before it.
    rogue.ProxiedRPC("Greet", Value(1), kHighPriority, kReliableOrdered, 0, proxy, false, 0, kNetMsgToClientViaProxy,
                     &target);
    Send(rogue, RelaySetup());
    ASSERT_TRUE(NextOf(rogue, kNetMsgProxyRelaySetup));
    rogue.ProxiedRPC("Greet", Value(2), kHighPriority, kReliableOrdered, 0, proxy, false, 0, kNetMsgToClientViaProxy,
                     &target);
    Send(rogue, RelaySetup());
    ASSERT_TRUE(NextOf(rogue, kNetMsgProxyRelaySetup));
    // The proxy passes the server's call after anything it passed before, on the same link.
    server.SendRPCToPlayer("Greet", Value(3), 1);
    ASSERT_TRUE(Pump([&] { return !heard.empty(); }));
    EXPECT_EQ(heard[0].value, 3u);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ConnectionProxyTest, AServerPastTheProxysRelaysHearsItHasNoPort) {
    RelayedServer();
    RelayedServer();
    NetworkManager& third = ProxiedManager();
    ASSERT_EQ(third.InitializeServer(4, 0, false), kNetworkNoError);
    ASSERT_TRUE(Pump([&] { return m_Broadcaster.Count("OnServerInitialized") == 3; }));
    EXPECT_EQ(m_Broadcaster.heard.back(), (HeardMessage{"OnServerInitialized", -1}));
    EXPECT_EQ(third.GetProxyRelayPort(), 0);
    EXPECT_FALSE(m_Proxy.IsRelaying(third.OwnPublicAddress()));
}

TEST_F(ConnectionProxyTest, AProxyWithAPasswordLetsInOnlyPeersThatGiveIt) {
    m_Proxy.Stop(0);
    ASSERT_TRUE(m_Proxy.Start("127.0.0.1", 0, 16, 2, "relay"));
    NetworkManager& server = ProxiedManager();
    NetworkSettings settings = server.GetSettings();
    settings.proxyPort = m_Proxy.GetAddress().port;
    settings.proxyPassword = "relay";
    server.SetSettings(settings);
    ASSERT_EQ(server.InitializeServer(4, 0, false), kNetworkNoError);
    ASSERT_TRUE(Pump([&] { return server.GetProxyRelayPort() != 0; }));

    ConsoleCapture console;
    NetworkManager& client = ProxiedManager();
    settings.proxyPassword = "guess";
    client.SetSettings(settings);
    ASSERT_EQ(client.ConnectToSingleIP("127.0.0.1", server.OwnPublicAddress().port, 0, ""), kNetworkNoError);
    ASSERT_TRUE(Pump([&] { return m_Broadcaster.Count("OnFailedToConnect") == 1; }));
    EXPECT_EQ(m_Broadcaster.heard.back(), (HeardMessage{"OnFailedToConnect", kIDInvalidPassword}));
    EXPECT_NE(console.GetText().find("The proxy server is using a password"), std::string::npos);
    EXPECT_TRUE(server.GetPlayers().empty());
}

// The server checks the password a proxied client gave: the kit's handshake never saw it.
TEST_F(ConnectionProxyTest, AProxiedClientJoinsOnlyWithTheServersPassword) {
    NetworkManager& server = RelayedServer();
    server.GetPeer().SetIncomingPassword("pass", 4);
    ConsoleCapture console;
    NetworkManager& wrong = ProxiedManager();
    ASSERT_EQ(wrong.ConnectToSingleIP("127.0.0.1", server.OwnPublicAddress().port, 0, "nope"), kNetworkNoError);
    ASSERT_TRUE(Pump([&] { return console.GetText().find("Refused proxied client") != std::string::npos; }));
    EXPECT_TRUE(server.GetPlayers().empty());
    NetworkManager& right = ProxiedManager();
    ASSERT_EQ(right.ConnectToSingleIP("127.0.0.1", server.OwnPublicAddress().port, 0, "pass"), kNetworkNoError);
    ASSERT_TRUE(Pump([&] { return right.GetRole() == kNetworkClient; }));
    EXPECT_EQ(server.GetPlayers().size(), 1u);
    EXPECT_EQ(wrong.GetRole(), kNetworkDisconnected);
}

// A relayed message speaks for a client, so a server takes it only from the proxy it set up a
// relay with, not from a client of its own.
TEST_F(ConnectionProxyTest, AServerTakesRelayedMessagesOnlyFromItsProxy) {
    NetworkManager& server = RelayedServer();
    Peer& direct = MakePeer();
    ASSERT_TRUE(JoinAsBarePeer(direct, server));
    ConsoleCapture console;
    BitStream forged;
    forged.WriteUInt8(kNetMsgFromClientViaProxy);
    forged.WriteAddress({0x0100007Fu, 4242});
    forged.WriteUInt8(kNetMsgJoinRequest);
    forged.WriteUInt32(1);
    forged.WriteUInt32(1);
    forged.Write0();
    direct.Send(forged, kHighPriority, kReliableOrdered, 0, server.OwnPublicAddress());
    ASSERT_TRUE(Pump([&] { return console.GetText().find("Unhandled message 135") != std::string::npos; }));
    EXPECT_EQ(server.GetPlayers().size(), 1u);
}

} // namespace
} // namespace Orvex
