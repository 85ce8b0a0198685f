// The session layer of one device in a kit scene over the engine's networking on a loopback
// address of this test's range: its answers without a connection, a server session opened for real,
// the players table, and the remote calls counted only from the device that may make them.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/race/localmatch/LANBroadcastService.h"
#include "Assets/race/localmatch/LocalMatchScripts.h"
#include "Assets/race/localmatch/Tests/DeviceNetwork.h"
#include "Assets/race/localmatch/NetConnectionOrvexNetwork.h"
#include "Assets/race/localmatch/NetService.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Network/NetworkManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <optional>
#include <string>

namespace Game {
namespace {

using OrvexEngine::Network;
using OrvexEngine::NetworkPlayer;
using OrvexEngine::NetworkViewID;

// Only the bytes up to the first zero reach the conversion, since it is given c_str() and no
// length.
Orvex::ManagedString* Text(const std::string& text) {
    return Orvex::ManagedStringFromUTF8(text.c_str());
}

// The networking is up before the scene whose scripts use it, and TearDown drops the scene first,
// so the scripts go while the networking still stands.
class SessionTest : public testing::Test {
protected:
    void SetUp() override {
        const std::vector<std::string> free = DeviceNetwork::FreeAddresses(63, 1);
        // A fatal failure here skips the test body and keeps free[0] from being read out of an
        // empty list; TearDown still runs, and its resets do nothing on empty members.
        ASSERT_EQ(free.size(), 1u);
        m_Device = free[0];
        m_Network = std::make_unique<DeviceNetwork>(m_Device);
        m_Scene.emplace(kLocalMatchAssemblyName, "");
        // The two scripts share one object because Discovery() looks for the broadcast service on
        // the connection's own object.
        m_Scene->AddObject("NetService", {"NetService", "LANBroadcastService"});
        m_Scene->RunFrame();
    }
    void TearDown() override {
        m_Scene.reset();
        m_Network.reset();
    }

    // A call as this device itself makes it, to itself.
    static OrvexEngine::NetworkMessageInfo FromSelf() {
        // Time and view stay zero; the sender is what the remote calls are judged by, and here it
        // is this device's own player.
        return OrvexEngine::NetworkMessageInfo(Orvex::NetworkMessageInfoLayout{0.0, Network::player(), {0, 0, 0}});
    }
    // The tests number their views from 1, because an ID of three zeros is the table's answer for
    // an address it does not hold.
    static NetworkViewID ViewID(int32_t number) { return NetworkViewID(Orvex::NetworkViewIDLayout{0, number, 0}); }
    // Needs an earlier StartSession, even one that returned false: before the first one
    // connection() is null and there is no object to ask.
    LANBroadcastService& Discovery() const {
        return *OrvexEngine::ScriptBehaviour(NetService::connection()).gameObject().GetComponent<LANBroadcastService>();
    }

    std::string m_Device;
    std::unique_ptr<DeviceNetwork> m_Network;
    std::optional<KitScene> m_Scene;
};

TEST_F(SessionTest, WithoutAConnectionTheDeviceIsNoServerYetItsModeIsServer) {
    EXPECT_EQ(NetService::connection(), nullptr);
    // The mode alone does not tell whether this device serves, since it reads Server with no
    // session at all; isServer() is the question to ask.
    EXPECT_EQ(NetService::sessionMode(), SessionMode::Server);
    EXPECT_FALSE(NetService::isServer());
    EXPECT_FALSE(NetService::isConnected());
    EXPECT_EQ(NetService::netID(), "");
    EXPECT_EQ(NetService::netIDHash(), 0);
}

TEST_F(SessionTest, AServerSessionServesOnItsAddressAndAnnouncesItself) {
    if (!NetConnectionOrvexNetwork::IsLocalWifiAvailable())
        GTEST_SKIP() << "the machine reports no local network";
    static int initialized = 0;
    // The lambda can use a static without capturing it, but a static outlives the test, so a
    // repeated run in the same process has to start again from zero.
    initialized = 0;
    auto* handler = MakeDelegate<NetEventHandlerNoArgs>([] { ++initialized; });
    // Subscribed before the start, because the event fires inside StartSession: the count is
    // already 1 when it returns, with no frame run in between.
    NetService::Subscribe(NetService::Event::ServerInitialized, handler);
    ASSERT_TRUE(NetService::StartSession(ConnectionMode::TCP, SessionMode::Server));
    NetService::Unsubscribe(NetService::Event::ServerInitialized, handler);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(NetService::isServer());
    EXPECT_EQ(NetService::netID(), m_Device);
    EXPECT_EQ(NetService::serverNetID(), m_Device);
    EXPECT_EQ(NetService::netIDHash(), NetService::HashOfNetID(m_Device));
    EXPECT_EQ(Network::peerType(), OrvexEngine::NetworkPeerType::Server);
    EXPECT_EQ(Discovery().currentState, int32_t(enuState::Announcing));
    // The announcing state is read while the session is open; closing then disconnects at once,
    // without waiting for a frame.
    NetService::CloseSession();
    EXPECT_EQ(Network::peerType(), OrvexEngine::NetworkPeerType::Disconnected);
}

TEST_F(SessionTest, TheTableKeepsOneEntryAnAddressAndAtMostFour) {
    if (!NetConnectionOrvexNetwork::IsLocalWifiAvailable())
        GTEST_SKIP() << "the machine reports no local network";
    ASSERT_TRUE(NetService::StartSession(ConnectionMode::TCP, SessionMode::Client));
    NetConnectionOrvexNetwork& connection = *NetService::connection();
    EXPECT_EQ(Discovery().currentState, int32_t(enuState::Searching));
    connection.AddPlayer("127.0.0.2", ViewID(1), NetworkPlayer());
    connection.AddPlayer("127.0.0.3", ViewID(2), NetworkPlayer());
    // The same address with the same view ID is a duplicate and leaves the table at two entries,
    // in their old order.
    connection.AddPlayer("127.0.0.2", ViewID(1), NetworkPlayer());
    ASSERT_EQ(connection.ConnectedPlayers().size(), 2u);
    EXPECT_EQ(connection.ConnectedPlayers()[0].ip, "127.0.0.2");
    connection.AddPlayer("127.0.0.2", ViewID(5), NetworkPlayer());
    ASSERT_EQ(connection.ConnectedPlayers().size(), 2u);
    EXPECT_EQ(connection.ConnectedPlayers()[1].ip, "127.0.0.2");
    EXPECT_TRUE(connection.GetConnectedNetworkViewID(Text("127.0.0.2")) == ViewID(5));
    // Five more addresses, 4 to 8, on top of the two held would make seven; the size has to stop
    // at kMaxNumPlayers. Which of them stay is not checked.
    for (int n = 4; n < 9; ++n)
        connection.AddPlayer("127.0.0." + std::to_string(n), ViewID(n), NetworkPlayer());
    EXPECT_EQ(connection.ConnectedPlayers().size(), size_t(NetConnectionOrvexNetwork::kMaxNumPlayers));
    const NetworkViewID unknown = connection.GetConnectedNetworkViewID(Text("127.0.0.99"));
    EXPECT_EQ(unknown.a, 0);
    EXPECT_EQ(unknown.b, 0);
    EXPECT_EQ(unknown.c, 0);
}

TEST_F(SessionTest, RemoteCallsCountOnlyFromTheDeviceThatMayMakeThem) {
    if (!NetConnectionOrvexNetwork::IsLocalWifiAvailable())
        GTEST_SKIP() << "the machine reports no local network";
    ASSERT_TRUE(NetService::StartSession(ConnectionMode::TCP, SessionMode::Client));
    NetConnectionOrvexNetwork& connection = *NetService::connection();
    // An entry goes under its sender's own address, whatever address it names.
    connection.AddConnectedNetworkViewIDIfUnique(Text("10.9.9.9"), ViewID(3), NetworkPlayer(), FromSelf());
    ASSERT_EQ(connection.ConnectedPlayers().size(), 1u);
    EXPECT_EQ(connection.ConnectedPlayers()[0].ip, m_Device);
    // Server information from a device that is not this client's server changes nothing.
    connection.OnClientRecieveServerInfo(Text("10.0.0.5"), FromSelf());
    EXPECT_FALSE(connection.isConnected());
    // No server has been chosen yet, so _serverIP is empty and no sender can match it; the refused
    // call must not fill it in either.
    EXPECT_EQ(OrvexEngine::ToUTF8(connection._serverIP), "");
    // Nor does a removal of that very entry.
    connection.RemoveConnectedNetworkViewIDIfUnique(connection.ConnectedPlayers()[0].networkplayer.guid(), FromSelf());
    EXPECT_EQ(connection.ConnectedPlayers().size(), 1u);
    // The server's own call counts, under the address connected to, and its replay changes nothing.
    static int connected = 0;
    connected = 0;
    auto* handler = MakeDelegate<NetEventHandlerWithID>([](Orvex::ManagedString*) { ++connected; });
    NetService::Subscribe(NetService::Event::ClientConnectedToServer, handler);
    // The sender is this same device in every call of the test. What changes is _serverIP: while
    // it was empty the calls were refused, and now that it names this device they count.
    connection._serverIP = Text(m_Device);
    // The address in the argument differs from the one connected to on purpose, to show that
    // _serverIP keeps the latter.
    connection.OnClientRecieveServerInfo(Text("10.0.0.5"), FromSelf());
    EXPECT_TRUE(connection.isConnected());
    EXPECT_EQ(OrvexEngine::ToUTF8(connection._serverIP), m_Device);
    connection.OnClientRecieveServerInfo(Text(m_Device), FromSelf());
    NetService::Unsubscribe(NetService::Event::ClientConnectedToServer, handler);
    // One event for two accepted senders: the first call connects, the second finds the client
    // connected already and raises nothing.
    EXPECT_EQ(connected, 1);
}

TEST_F(SessionTest, AServerAddressOffLoopbackLeadsToNoConnectAttempt) {
    if (!NetConnectionOrvexNetwork::IsLocalWifiAvailable())
        GTEST_SKIP() << "the machine reports no local network";
    ASSERT_TRUE(NetService::StartSession(ConnectionMode::TCP, SessionMode::Client));
    NetConnectionOrvexNetwork& connection = *NetService::connection();
    // A client starts out searching. Being handed this address ends the search, as the state below
    // shows, yet no connection is begun and the address is not kept as the server's.
    connection.OnServerAvailable(Text("10.0.0.5"));
    EXPECT_EQ(Network::peerType(), OrvexEngine::NetworkPeerType::Disconnected);
    EXPECT_EQ(OrvexEngine::ToUTF8(connection._serverIP), "");
    EXPECT_EQ(Discovery().currentState, int32_t(enuState::NotActive));
}

TEST_F(SessionTest, AConfiguredAddressOffLoopbackOpensNothing) {
    if (!NetConnectionOrvexNetwork::IsLocalWifiAvailable())
        GTEST_SKIP() << "the machine reports no local network";
    Orvex::NetworkSettings settings = m_Network->Get().GetSettings();
    settings.bindAddress = "10.0.0.9";
    // The changed settings have to be in place before StartSession, which opens the server on the
    // configured address.
    m_Network->Get().SetSettings(settings);
    EXPECT_FALSE(NetService::StartSession(ConnectionMode::TCP, SessionMode::Server));
    EXPECT_EQ(Network::peerType(), OrvexEngine::NetworkPeerType::Disconnected);
    // The refusal comes before any announcing, so no other device is told of a server that never
    // opened.
    EXPECT_EQ(Discovery().currentState, int32_t(enuState::NotActive));
}

} // namespace
} // namespace Game
