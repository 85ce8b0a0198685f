// Assets/net/Components/Tests/LobbyConnectorTests.cpp
// The lobby connector beside the authentication connector on a game object, driven by real frames,
// against the loopback authentication and lobby listeners; and its exchange's answer handling.
#include "Assets/net/Common/CryptoManager.h"
#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/NetworkErrorCounter.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/AuthExchange.h"
#include "Assets/net/Components/Connector.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/LobbyExchange.h"
#include "Assets/net/Components/Tests/ConnectorScene.h"
#include "Assets/net/Components/Tests/LobbyPeers.h"
#include "Assets/net/Components/Tests/LoopbackPort.h"
#include "Assets/net/Network/MemStream.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Tools/GameServer/AuthListener.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace Orvex::LobbyTests {
namespace {

using Bytes = std::vector<uint8_t>;
using Game::AuthConnector;
using Game::LobbyConnector;
using Game::LobbyExchange;
using Game::Common::Def;
using Result = std::pair<bool, int16_t>;

constexpr int16_t kSuccess = 1;
constexpr uint32_t kToken = 1001;
constexpr uint32_t kAuthSession = 77;
constexpr std::chrono::milliseconds kPoll = ConnectorScene::kPoll;

Bytes LittleEndian(uint64_t value, size_t size) {
    Bytes bytes;
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return bytes;
}

Bytes HeaderBytes(const PeerFrame& frame) {
    Bytes bytes = {frame.version, frame.flag};
    for (uint32_t field : {frame.crc1, frame.id, frame.length, frame.crc2}) {
        const Bytes part = LittleEndian(field, 4);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

Game::INetworkErrorCounter& ErrorCounts() {
    return GetModuleInterface<Game::INetworkErrorCounter>();
}

class LobbyConnectorTest : public testing::Test, protected LobbyPeers {
protected:
    LobbyConnectorTest()
        : LobbyPeers(1000), m_Scene(std::vector<std::pair<const char*, const char*>>{
                                {"", "AuthConnector"}, {"", "LobbyConnector"}}) {
        LobbyConnector::m_isFirstLogin = 1;
        Aim(Auth());
        m_Scene.RunFrame();
    }

    AuthConnector& Auth() const { return *static_cast<AuthConnector*>(m_Scene.Instance(0)); }
    LobbyConnector& Lobby() const { return *static_cast<LobbyConnector*>(m_Scene.Instance(1)); }
    Game::OnComplete* OnComplete() const { return m_Scene.NewResultCallback<Game::OnComplete>(); }
    std::chrono::milliseconds Run(ManagedCoroutine routine) {
        m_Scene.ClearReported();
        m_Scene.StartClock();
        Lobby().StartCoroutine(routine.ToManagedObject());
        const std::chrono::milliseconds took = m_Scene.RunUntilReported();
        EXPECT_EQ(m_Scene.GetReported().calls, 1);
        for (int frame = 0; frame < 3; ++frame)
            m_Scene.RunFrame();
        return took;
    }
    Result Reported() const { return {m_Scene.GetReported().connected, m_Scene.GetReported().code}; }
    // The peer sees each close a moment after the client made it, however long a loaded machine
    // takes; the test run's limit ends a wait that never ends.
    void RunFramesUntil(const std::function<bool()>& done) {
        while (!done()) {
            m_Scene.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // A port's link events once there are that many, sorted: a link closed just before the next
    // opens may reach the peer after it.
    std::vector<std::string> LinkEventsOnceThereAre(uint16_t port, size_t count) {
        RunFramesUntil([&] { return m_Server.GetLinkEvents(port).size() >= count; });
        std::vector<std::string> events = m_Server.GetLinkEvents(port);
        std::sort(events.begin(), events.end());
        return events;
    }
    Result Connect() {
        Run(Lobby().Connect(OnComplete()));
        return Reported();
    }
    void ScriptTokens() {
        AuthListener::Scripted tokens;
        tokens.lobbyToken = kToken;
        tokens.asSessionId = kAuthSession;
        m_Auth->Script(tokens);
    }

    ConnectorScene m_Scene;
};

TEST_F(LobbyConnectorTest, ConnectLogsInAfreshThenLogsInToTheLobby) {
    Run(Auth().Connect(OnComplete()));
    ASSERT_EQ(Reported(), Result(true, kSuccess)) << "an open authentication link to begin with";
    ScriptTokens();
    EXPECT_EQ(Connect(), Result(true, kSuccess));
    EXPECT_EQ(LinkEventsOnceThereAre(m_Auth->GetPort(), 3), std::vector<std::string>({"close", "open", "open"}))
        << "the open authentication link is closed for a fresh login";
    EXPECT_EQ(m_Auth->GetRequests().size(), 2u);
    ASSERT_EQ(LobbyFrames().size(), 1u);
    EXPECT_EQ(HeaderBytes(LobbyFrames()[0]), Bytes({0x01, 0x00, 0x31, 0x02, 0x00, 0x00, 0xE1, 0x0D, 0xB9, 0x0D, 0x32,
                                                    0x00, 0x00, 0x00, 0xF1, 0x10, 0x00, 0x00}));
    EXPECT_EQ(m_Lobby->GetRequests().at(0).header,
              (std::vector<std::pair<int16_t, int32_t>>{{1, 1001}, {116, 77}, {120, 1}, {5, 1}}));
    EXPECT_EQ(LobbyConnector::m_isFirstLogin, 0);
    EXPECT_EQ(Lobby().Exchange().lsSessionID, m_Lobby->GetLastSessionId());

    // On the open link: at the next end of frame, nothing sent on either link.
    m_Scene.ClearReported();
    Lobby().StartCoroutine(Lobby().Connect(OnComplete()).ToManagedObject());
    m_Scene.RunFrame();
    EXPECT_EQ(m_Scene.GetReported().calls, 1);
    EXPECT_EQ(Reported(), Result(true, kSuccess));
    EXPECT_EQ(LobbyFrames().size(), 1u);
    EXPECT_EQ(m_Auth->GetRequests().size(), 2u);

    // A later login reports the cached constant-table version instead, 0 while none is stored.
    for (const int32_t version : {0, 7}) {
        if (version != 0)
            Game::CryptoManager::SetInt("game_const_table_ver", version);
        Lobby().Disconnect();
        m_Scene.RunFrame();
        ScriptTokens();
        EXPECT_EQ(Connect(), Result(true, kSuccess));
        EXPECT_EQ(m_Lobby->GetRequests().back().header,
                  (std::vector<std::pair<int16_t, int32_t>>{{1, 1001}, {116, 77}, {801, version}, {5, 1}}));
        EXPECT_EQ(LobbyFrames().back().body.size(), 32u);
    }
}

TEST_F(LobbyConnectorTest, LoginAnsweredWith22004StillTakesTheSessionId) {
    LobbyListener::Scripted invalid;
    invalid.result = 22004;
    m_Lobby->Script(invalid);
    EXPECT_EQ(Connect(), Result(true, int16_t(22004)));
    EXPECT_NE(m_Lobby->GetLastSessionId(), 0u);
    EXPECT_EQ(Lobby().Exchange().lsSessionID, m_Lobby->GetLastSessionId());
}

TEST_F(LobbyConnectorTest, AuthenticationFailureReachesTheCallerUnchanged) {
    AuthListener::Scripted maintenance;
    maintenance.result = 21001;
    m_Auth->Script(maintenance);
    EXPECT_EQ(Connect(), Result(true, int16_t(21001)));
    EXPECT_TRUE(LobbyFrames().empty());
}

TEST_F(LobbyConnectorTest, LobbyConnectTimeOutIs10021AndCountsNothing) {
    Def::SetTimeOut(300);
    LoopbackPort saturated(true);
    m_Auth = NewAuthListener(saturated.Port());
    Auth().SetAuthPort(m_Auth->GetPort());
    EXPECT_EQ(Connect(), Result(false, int16_t(10021)));
    EXPECT_EQ(ErrorCounts().GetCount(10021), 0);
    EXPECT_EQ(ErrorCounts().GetCount(10003), 0);
}

TEST_F(LobbyConnectorTest, SilentLobbyTimesOutAndReplacesBothLinks) {
    Def::SetTimeOut(300);
    LobbyListener::Scripted silence;
    silence.silent = true;
    m_Lobby->Script(silence);
    const std::chrono::milliseconds took = Run(Lobby().Connect(OnComplete()));
    EXPECT_EQ(Reported(), Result(true, LobbyExchange::kLoginTimeout));
    // The login's looks at 0 and 0.1 s find time left; the one at 0.2 s finds it used up.
    EXPECT_GE(took, 2 * kPoll);
    EXPECT_FALSE(Lobby().connector->GetConnected());
    EXPECT_FALSE(Auth().connector->GetConnected());
    RunFramesUntil([this] {
        return m_Server.GetLinkEvents(m_Lobby->GetPort()).size() >= 2 &&
               m_Server.GetLinkEvents(m_Auth->GetPort()).back() == "close";
    });
    EXPECT_EQ(m_Server.GetLinkEvents(m_Lobby->GetPort()), std::vector<std::string>({"open", "close"}));
    EXPECT_EQ(m_Server.GetLinkEvents(m_Auth->GetPort()).back(), "close");
}

// Damaged (its inflate fails) or undecodable: the exchange's own code at once, not a time-out.
TEST_F(LobbyConnectorTest, UndecodableAnswersEndAtOnceWithTheExchangesCode) {
    Def::SetTimeOut(ConnectorScene::kUnreachedTimeOutMs);
    for (const bool damaged : {true, false}) {
        LobbyListener::Scripted broken;
        broken.damaged = damaged;
        broken.undecodable = !damaged;
        m_Lobby->Script(broken);
        Lobby().Disconnect();
        m_Scene.RunFrame();
        const std::chrono::milliseconds took = Run(Lobby().Connect(OnComplete()));
        EXPECT_EQ(Reported(), Result(true, LobbyExchange::kLoginUndecodable)) << damaged;
        EXPECT_LT(took.count(), ConnectorScene::kUnreachedTimeOutMs) << damaged;
        EXPECT_FALSE(Lobby().Exchange().IsPending());
    }
    EXPECT_EQ(Lobby().Exchange().lsSessionID, 0u) << "kept";

    ASSERT_EQ(Connect(), Result(true, kSuccess));
    for (const bool damaged : {true, false}) {
        LobbyListener::Scripted broken;
        broken.damaged = damaged;
        broken.undecodable = !damaged;
        m_Lobby->Script(broken);
        const std::chrono::milliseconds took = Run(Lobby().UnregisterLobby(OnComplete()));
        EXPECT_EQ(Reported(), Result(true, LobbyExchange::kUnregisterUndecodable)) << damaged;
        EXPECT_LT(took.count(), ConnectorScene::kUnreachedTimeOutMs) << damaged;
    }
}

TEST_F(LobbyConnectorTest, UnregisterLogsInFirstWhenTheLobbyLinkIsClosed) {
    ScriptTokens();
    Run(Lobby().Unregister(OnComplete()));
    EXPECT_EQ(Reported(), Result(true, kSuccess));
    const std::vector<LobbyListener::Request> requests = m_Lobby->GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, LobbyListener::Kind::kLogin);
    EXPECT_EQ(requests[1].kind, LobbyListener::Kind::kUnregister);
    EXPECT_EQ(requests[1].header, (std::vector<std::pair<int16_t, int32_t>>{
                                      {1, 1001}, {119, int32_t(m_Lobby->GetLastSessionId())}, {5, 1}}));
    EXPECT_EQ(requests[1].texts, (std::vector<std::pair<int16_t, std::string>>{{1, "hub-token"}}));
    const PeerFrame unregister = LobbyFrames().at(1);
    EXPECT_EQ(unregister.body.size(), 32u + 9u);
    EXPECT_EQ(m_Server.GetLinkEvents(m_Auth->GetPort()), std::vector<std::string>({"open"}))
        << "the authentication link is not closed first";

    // On the open link it withdraws at once; the withdrawn session is refused.
    Run(Lobby().Unregister(OnComplete()));
    EXPECT_EQ(Reported(), Result(true, LobbyListener::kInvalidSessionId));
    EXPECT_EQ(m_Lobby->GetRequests().size(), 3u);
}

TEST_F(LobbyConnectorTest, UnregisterOverAnOpenAuthenticationLinkReusesItsLastLogin) {
    ScriptTokens();
    ASSERT_EQ(Connect(), Result(true, kSuccess));
    Lobby().Disconnect();
    m_Scene.RunFrame();
    Run(Lobby().Unregister(OnComplete()));
    EXPECT_EQ(Reported(), Result(true, kSuccess));
    EXPECT_EQ(m_Auth->GetRequests().size(), 1u) << "no second authentication login";
    const std::vector<LobbyListener::Request> requests = m_Lobby->GetRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].header.at(0), std::make_pair(int16_t(1), int32_t(kToken)));
    EXPECT_EQ(requests[2].kind, LobbyListener::Kind::kUnregister);
}

TEST_F(LobbyConnectorTest, ExchangesNeedAnOpenLink) {
    Run(Lobby().CertificationLobby(OnComplete()));
    EXPECT_EQ(Reported(), Result(false, int16_t(10002)));
    Run(Lobby().UnregisterLobby(OnComplete()));
    EXPECT_EQ(Reported(), Result(false, int16_t(10002)));
}

TEST(LobbyExchange, ALateAnswerWritesNothing) {
    LobbyExchange exchange;
    const uint32_t first = exchange.Begin();
    EXPECT_TRUE(exchange.ClaimTimeOut(first));
    EXPECT_EQ(exchange.serverResult, LobbyExchange::kLoginTimeout);
    EXPECT_FALSE(exchange.Claim(first)) << "the answer after its time-out";
    const uint32_t second = exchange.Begin();
    EXPECT_FALSE(exchange.Claim(first)) << "an answer of the last exchange in the next one";
    EXPECT_TRUE(exchange.Claim(second));
}

} // namespace
} // namespace Orvex::LobbyTests
