// The connector components on a game object, driven by the script steps of real frames, against
// the loopback game-server peer and real sockets that refuse or never complete a connect.
#include "Assets/net/Components/Connector.h"
#include "Assets/net/Components/Tests/ConnectorScene.h"
#include "Assets/net/Components/Tests/LoopbackPort.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Tools/GameServer/GameServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Orvex {
namespace {

using Tovrel::Wave::Connector;

constexpr int16_t kSuccess = 1;
constexpr int16_t kNetworkDisabled = 10002;
constexpr int16_t kConnTimeout = 10003;

class ConnectorSceneEnvironment : public testing::Environment {
public:
    void SetUp() override { RegisterConnectorSceneImages(); }
};

testing::Environment* const g_SceneEnvironment = testing::AddGlobalTestEnvironment(new EngineSceneEnvironment);
testing::Environment* const g_ConnectorEnvironment =
    testing::AddGlobalTestEnvironment(new ConnectorSceneEnvironment);

class ConnectorTest : public testing::Test {
protected:
    Connector& Component() const { return m_Scene.Component(); }
    void StartConnect(uint16_t port, int32_t timeout) { m_Scene.StartConnect(port, timeout); }
    // The time from the start of the connect to its one result.
    std::chrono::milliseconds RunUntilReported() {
        const std::chrono::milliseconds took = m_Scene.RunUntilReported();
        EXPECT_EQ(Reported().calls, 1);
        return took;
    }
    const ConnectorScene::Reported& Reported() const { return m_Scene.GetReported(); }

    ConnectorScene m_Scene;
};

TEST_F(ConnectorTest, AcceptedConnectOpensTheLinkBeforeReportingSuccess) {
    GameServer server;
    const uint16_t port = server.Listen(std::nullopt, {});
    ASSERT_NE(port, 0);
    EXPECT_FALSE(Component().GetConnected());

    StartConnect(port, 1000);
    RunUntilReported();

    EXPECT_TRUE(Reported().connected);
    EXPECT_EQ(Reported().code, kSuccess);
    EXPECT_TRUE(Reported().linkOpenedBefore);
    EXPECT_TRUE(Component().GetConnected());
}

TEST_F(ConnectorTest, RefusedConnectReportsFailureWithinOnePoll) {
    LoopbackPort refusing(false);

    StartConnect(refusing.Port(), 1000);
    const std::chrono::milliseconds took = RunUntilReported();

    EXPECT_FALSE(Reported().connected);
    EXPECT_EQ(Reported().code, kNetworkDisabled);
    EXPECT_LT(took.count(), 100);
}

TEST_F(ConnectorTest, ConnectThatNeverCompletesTimesOutAtTheTenthPoll) {
    LoopbackPort silent(true);

    StartConnect(silent.Port(), 1000);
    const std::chrono::milliseconds took = RunUntilReported();

    EXPECT_FALSE(Reported().connected);
    EXPECT_EQ(Reported().code, kConnTimeout);
    // Polls at 0, 0.1 .. 0.9 s: the tenth finds no time left; an eleventh would be at 1 s.
    EXPECT_GE(took.count(), 880);
    EXPECT_LT(took.count(), 1000);
}

// The first link's close reaches the component only after the second attempt has begun (its
// receive thread is held in a handler meanwhile): it must not close the second attempt's socket,
// whose connect would then fail instead of timing out.
TEST_F(ConnectorTest, LateCloseOfAnEarlierLinkLeavesTheNewAttemptAlone) {
    constexpr uint32_t kHeldId = 7;
    GameServer server;
    GameServer::Script script;
    // Sent well after the connect has been reported, so that the handler is in place.
    script.onAccept = {{PeerFrame::Build(std::nullopt, kHeldId, {1}), 400, false}};
    const uint16_t port = server.Listen(std::nullopt, script);
    StartConnect(port, 1000);
    RunUntilReported();
    ASSERT_EQ(Reported().code, kSuccess);
    std::atomic<bool> held{false};
    Component().AddDispatcher(kHeldId, [&held](const std::shared_ptr<Tovrel::Wave::Link>&, Tovrel::Network::MemStream&) {
        held.store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!held.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(held.load());

    LoopbackPort silent(true);
    m_Scene.ClearReported();
    StartConnect(silent.Port(), 1000);
    RunUntilReported();

    EXPECT_EQ(Reported().code, kConnTimeout);
    EXPECT_FALSE(Component().GetConnected());
}

} // namespace
} // namespace Orvex
