// Assets/net/Components/Tests/FamilyPairTest.h
#pragma once
// The families' round trips share one fixture: a pair's request as its form filled it, sent
// through the lobby sender on a game object against the loopback lobby listener, whose own frame
// layer reads the request from its bytes and answers from the player a test seeds.
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/LobbySenderExchange.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Components/Tests/ConnectorScene.h"
#include "Assets/net/Components/Tests/LobbyPeers.h"
#include "Assets/protocol/garage/GarageRequests.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvex::FamilyPairTests {

using Game::AuthConnector;
using Game::LobbySender;
using Game::NetSender;
using namespace brask::protocol;

constexpr int32_t kAnsweredTimeOut = 20000;
constexpr double kFrameSeconds = 0.01;
const PlayerBalances kHeld = {3, 1500, 20, 0, 2, 9};

inline int32_t Reachable() { return 2; }

// What a pair's callback received: its result and a value the case reads from the answer.
struct Decoded {
    int calls = 0;
    int16_t result = 0;
    int64_t value = 0;
};

// Sends the request the form built through a new pair of its classes; read, where given, takes the
// case's value from the answer. The callables stay as they are given: a std::function of each
// would be a type of its own for every pair.
template <class Req, class Ans, class Form, class Read = std::nullptr_t>
std::function<void(Decoded&)> PairOf(Form form, Read read = nullptr) {
    return [form, read](Decoded& decoded) {
        NetSender<Req, Ans> pair;
        pair.GetReq()->CopyFrom(*form());
        pair.Send([&decoded, read](const std::shared_ptr<Ans>& ans) {
            ++decoded.calls;
            decoded.result = ans->GetResult();
            if constexpr (!std::is_null_pointer_v<Read>)
                decoded.value = read(*ans);
        });
    };
}

class FamilyPairTest : public testing::Test, protected LobbyPeers {
protected:
    FamilyPairTest()
        : LobbyPeers(kAnsweredTimeOut),
          m_Scene(std::vector<std::pair<const char*, const char*>>{
                      {"", "AuthConnector"}, {"", "LobbyConnector"}, {"", "LobbySender"}},
                  kFrameSeconds) {
        GetManagedInternalCallTable().Add("OrvexEngine.Application::get_internetReachability",
                                          reinterpret_cast<ManagedInternalCall>(&Reachable));
        Aim(*static_cast<AuthConnector*>(m_Scene.Instance(0)));
        Step();
    }

    LobbySender& Sender() const { return *static_cast<LobbySender*>(m_Scene.Instance(2)); }
    void Step() { m_Scene.RunFrame(); }
    bool RunUntil(const std::function<bool()>& done) { return m_Scene.RunFramesUntil(done); }
    bool RunUntilFree() {
        return RunUntil([this] { return !Sender().isBusy && !Sender().Exchange().IsPending(); });
    }

    struct Case {
        const char* name;
        uint32_t requestId;
        std::function<void(Decoded&)> send;
        int16_t result;
        int64_t value;
    };
    // Each pair in turn, the first opening both links and logging in; the request frame as the
    // client's form wrote it.
    void RunCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Decoded decoded;
            c.send(decoded);
            ASSERT_TRUE(RunUntil([&] { return decoded.calls == 1; }));
            ASSERT_TRUE(RunUntilFree());
            EXPECT_EQ(decoded.result, c.result);
            EXPECT_EQ(decoded.value, c.value);
            EXPECT_EQ(LobbyFrames().back().id, c.requestId);
        }
    }

    ConnectorScene m_Scene;
};

} // namespace Orvex::FamilyPairTests
