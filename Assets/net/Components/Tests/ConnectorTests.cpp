// The connector components on a game object, driven by the script steps of frames on a stepped game
// clock, against the loopback game-server peer and real sockets that refuse or never complete a
// connect.
#include "Assets/net/Components/Connector.h"
#include "Assets/net/Components/TCPConnector.h"
#include "Assets/net/Components/TCPConnectorState.h"
#include "Assets/net/Components/Tests/ConnectorScene.h"
#include "Assets/net/Components/Tests/LoopbackPort.h"
#include "Assets/net/Logging/Log.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Tools/GameServer/GameServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace Orvex {
namespace {

using Tovrel::Wave::Connector;

constexpr int16_t kSuccess = 1;
constexpr int16_t kNetworkDisabled = 10002;
constexpr int16_t kConnTimeout = 10003;
constexpr std::chrono::milliseconds kPoll = ConnectorScene::kPoll;
// Far longer than any loopback socket needs, however loaded the machine.
constexpr std::chrono::seconds kHangGuard(20);

// Real time, for what other threads do; fails only on a hang.
bool WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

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
    // The socket's answer to the connect is in, before any frame has looked for it.
    bool WaitForConnectOutcome() const {
        const Tovrel::Network::TCP::TCPConnectorState& state = Component().connector_->State();
        return WaitFor([&state] { return state.IsConnected() || state.GetErrorCode() != kSuccess; });
    }
    // The game time from the start of the connect to its one result, counted in frames once the
    // sockets have done what the result follows from.
    std::chrono::milliseconds CountUntilReported() {
        const std::chrono::milliseconds took = m_Scene.CountUntilReported();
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
    ASSERT_TRUE(WaitForConnectOutcome());
    CountUntilReported();

    EXPECT_TRUE(Reported().connected);
    EXPECT_EQ(Reported().code, kSuccess);
    EXPECT_TRUE(Reported().linkOpenedBefore);
    EXPECT_TRUE(Component().GetConnected());
}

TEST_F(ConnectorTest, RefusedConnectReportsFailureWithinOnePoll) {
    LoopbackPort refusing(false);

    StartConnect(refusing.Port(), 1000);
    ASSERT_TRUE(WaitForConnectOutcome());
    const std::chrono::milliseconds took = CountUntilReported();

    EXPECT_FALSE(Reported().connected);
    EXPECT_EQ(Reported().code, kNetworkDisabled);
    // The first look after the refusal reports it: the one at the start if the refusal came first,
    // else the one after the first poll; a second poll would end at 0.2 s.
    EXPECT_LT(took, 2 * kPoll);
}

TEST_F(ConnectorTest, ConnectThatNeverCompletesTimesOutAtTheTenthPoll) {
    LoopbackPort silent(true);

    StartConnect(silent.Port(), 1000);
    const std::chrono::milliseconds took = CountUntilReported();

    EXPECT_FALSE(Reported().connected);
    EXPECT_EQ(Reported().code, kConnTimeout);
    // Polls at 0, 0.1 .. 0.9 s: the tenth finds no time left; an eleventh would be at 1 s.
    EXPECT_GE(took, 9 * kPoll);
    EXPECT_LT(took, 10 * kPoll);
}

// The first link's close reaches the component only after the second attempt has begun (its
// receive thread is held in a handler until then): it must not close the second attempt's socket,
// whose connect would then fail instead of timing out.
TEST_F(ConnectorTest, LateCloseOfAnEarlierLinkLeavesTheNewAttemptAlone) {
    constexpr uint32_t kHeldId = 7;
    GameServer server;
    GameServer::Script script;
    script.onAccept = {{PeerFrame::Build(std::nullopt, kHeldId, {1}), 0, false}};
    const uint16_t port = server.Listen(std::nullopt, script);
    // Shared with the receive thread, which may still be in the handler when a failed test ends.
    const auto held = std::make_shared<std::atomic<bool>>(false);
    const auto released = std::make_shared<std::atomic<bool>>(false);
    // In place before the connect, so that the frame finds it whenever it comes.
    Component().AddDispatcher(kHeldId, [held, released](const std::shared_ptr<Tovrel::Wave::Link>&,
                                                        Tovrel::Network::MemStream&) {
        held->store(true);
        WaitFor([&released] { return released->load(); });
    });
    StartConnect(port, 1000);
    ASSERT_TRUE(WaitForConnectOutcome());
    CountUntilReported();
    ASSERT_EQ(Reported().code, kSuccess);
    ASSERT_TRUE(WaitFor([&held] { return held->load(); }));

    // The link traces the end of its close once the component's close handler has returned.
    const auto closed = std::make_shared<std::atomic<int>>(0);
    Tovrel::Logging::Log::AddInfo([closed](std::string_view message, std::span<ManagedObject* const>) {
        if (message == "[TCP.Link] DoOnClosed")
            ++*closed;
    });
    LoopbackPort silent(true);
    m_Scene.ClearReported();
    StartConnect(silent.Port(), 1000);
    released->store(true);
    const bool lateClose = WaitFor([&closed] { return closed->load() > 0; });
    Tovrel::Logging::Log::RemoveAll();
    ASSERT_TRUE(lateClose) << "the first link's close never reached the component";
    CountUntilReported();

    EXPECT_EQ(Reported().code, kConnTimeout);
    EXPECT_FALSE(Component().GetConnected());
}

} // namespace
} // namespace Orvex
