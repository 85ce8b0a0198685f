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

#include <functional>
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
        ASSERT_TRUE(m_Proxy.Start("127.0.0.1", 0, 16, 1));
    }
    void TearDown() override {
        m_Proxy.Stop(0);
        NetworkTest::TearDown();
    }
    // A millisecond a poll gives the kit's connection attempts, half a second apart, polls enough.
    bool Pump(const std::function<bool()>& condition) {
        return PumpUntil([&] {
            m_Proxy.Poll();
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
    static BitStream Value(uint32_t value) {
        BitStream body;
        body.WriteUInt32(value);
        return body;
    }

    ConnectionProxy m_Proxy;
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

} // namespace
} // namespace Orvex
