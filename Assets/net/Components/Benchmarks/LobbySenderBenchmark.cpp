// Assets/net/Components/Benchmarks/LobbySenderBenchmark.cpp
// The main thread's cost of one lobby request through a request pair and the lobby sender
// (construction, send, the coroutines' frames, the hand-over and the release with its forced
// collection) against the same request framed and sent on the link by hand, its wrapped answer
// inflated and decoded on the socket thread and read on the main thread: no coroutine, no
// collection. Both against the loopback lobby listener, on the stepped game clock; CPU time is the
// main thread's. The forced collection is timed apart, in the sender's own heap.
#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/Benchmarks/BenchmarkEngine.h"
#include "Assets/net/Components/Connector.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/LobbySenderExchange.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Components/Tests/ConnectorScene.h"
#include "Assets/net/Components/WrappedAnswer.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Wave/Link.h"
#include "Assets/protocol/account/gc_compressed_ans.h"
#include "Assets/protocol/account/gc_ls_player_info_ans.h"
#include "Assets/protocol/account/gc_ls_player_info_req.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/GameServer/AuthListener.h"
#include "Tools/GameServer/LobbyListener.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Orvex {
namespace {

using namespace brask::protocol;
using Game::Common::Def;
using Game::Common::GameSettings;
using PlayerInfo = Game::NetSender<gc_ls_player_info_req, gc_ls_player_info_ans>;

constexpr int64_t kPlayer = 4242;
// A frame of the game clock.
constexpr double kFrameSeconds = 0.1;

// The request as the start-up fills it for a player who was not invited.
void Fill(player_request_info& header) {
    header.SetPropTable(855, 0);
    header.SetPropTable(5, 1);
}

// The loopback peer for the whole program, with the game's link keys.
struct Peer {
    Peer() {
        GameSettings::Install({{GameSettings::kAuthLinkKey, "0x0123456789ABCDEF"},
                               {GameSettings::kLobbyLinkKey, "0xFEDCBA9876543210"}});
        lobby = std::make_unique<LobbyListener>(
            server, *AuthListener::KeyFromSettings(GameSettings::kLobbyLinkKey),
            [this](uint32_t token, uint32_t session) { return auth->Issued(token, session); });
        auth = std::make_unique<AuthListener>(
            server, AuthListener::Config{*AuthListener::KeyFromSettings(GameSettings::kAuthLinkKey),
                                         lobby->GetPort(),
                                         {kPlayer},
                                         false});
    }
    GameServer server;
    std::unique_ptr<LobbyListener> lobby;
    std::unique_ptr<AuthListener> auth;
};

Peer& ThePeer() {
    static Peer* const peer = new Peer();
    return *peer;
}

// The two connectors and the sender on a game object, logged in by a first request.
class SenderScene {
public:
    SenderScene() : m_Scene({{"", "AuthConnector"}, {"", "LobbyConnector"}, {"", "LobbySender"}}, kFrameSeconds) {
        auto& auth = *static_cast<Game::AuthConnector*>(m_Scene.Instance(0));
        Game::AuthConnector::playerID = kPlayer;
        Game::AuthConnector::mirvenAccessToken = "hub-token";
        auth.SetAuthIP(ManagedStringFromUTF8("127.0.0.1"));
        auth.SetAuthPort(ThePeer().auth->GetPort());
        m_Scene.RunFrame();
        m_LoginResult = Request(false);
    }
    int16_t LoginResult() const { return m_LoginResult; }
    // As the player loop's frame: its steps, then the finalizers' safe point.
    void Frame() {
        m_Scene.RunFrame();
        ManagedHeap::RunPendingFinalizers();
    }

    // One request to its callback; the frames it took. Once the link is open, the main thread sleeps
    // while the answer is on its way rather than stepping frames.
    int16_t Request(bool linkOpen, int* frames = nullptr) {
        int16_t result = 0;
        bool done = false;
        PlayerInfo pair;
        Fill(*pair.GetReq()->GetRequestInfo());
        pair.Send([&](const std::shared_ptr<gc_ls_player_info_ans>& ans) {
            result = ans->GetResult();
            done = true;
        });
        auto& sender = *static_cast<Game::LobbySender*>(m_Scene.Instance(2));
        for (int frame = 0; !done && frame < 10000; ++frame) {
            Frame();
            if (frames != nullptr)
                ++*frames;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (linkOpen && sender.isBusy && sender.Exchange().IsPending() &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            if (!linkOpen)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return result;
    }

private:
    ConnectorScene m_Scene;
    int16_t m_LoginResult = 0;
};

// Long enough that no request of a run times out.
struct TimeOutScope {
    TimeOutScope() { Def::SetTimeOut(60000); }
};

void NetSenderRequest(benchmark::State& state) {
    StartEngineOnce();
    TimeOutScope timeOut;
    SenderScene scene;
    if (scene.LoginResult() != 1) {
        state.SkipWithError(("the login road ended with " + std::to_string(scene.LoginResult())).c_str());
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (scene.Request(true, &frames) != 1) {
            state.SkipWithError("the request failed");
            return;
        }
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(NetSenderRequest);

// One frame of the same scene with no request: the part of a request's cost that any frame has.
void NetSenderIdleFrame(benchmark::State& state) {
    StartEngineOnce();
    TimeOutScope timeOut;
    SenderScene scene;
    for (auto _ : state)
        scene.Frame();
}
BENCHMARK(NetSenderIdleFrame);

// The release's forced full collection alone, in the heap the sender runs in.
void NetSenderForcedCollection(benchmark::State& state) {
    StartEngineOnce();
    TimeOutScope timeOut;
    SenderScene scene;
    for (auto _ : state)
        ManagedHeap::Collect();
}
BENCHMARK(NetSenderForcedCollection);

void LinkRequest(benchmark::State& state) {
    StartEngineOnce();
    ConnectorScene scene;
    scene.StartConnect(ThePeer().lobby->GetPort(), 1000);
    scene.RunUntilReported();
    const std::shared_ptr<Tovrel::Wave::Link> link = scene.Component().GetLink();
    if (scene.GetReported().code != 1 || link == nullptr) {
        state.SkipWithError("the link did not open");
        return;
    }
    const uint64_t seed = Def::BRASK_LOBBY_CRYPTO_SEED();
    Tovrel::Wave::Link::Key key{};
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint8_t>(seed >> (8 * (7 - i)));
    link->SetCryptoKey(key);

    std::mutex mutex;
    std::condition_variable answered;
    std::shared_ptr<gc_ls_player_info_ans> ans;
    bool decoded = false;
    scene.Component().AddDispatcher(
        gc_compressed_ans::kMessageId,
        [&](const std::shared_ptr<Tovrel::Wave::Link>&, Tovrel::Network::MemStream& stream) {
            const std::unique_ptr<Tovrel::Network::MemStream> inflated = Game::UnwrapAnswer(stream);
            const bool whole = inflated != nullptr && ans->Deserialize(*inflated);
            std::lock_guard<std::mutex> lock(mutex);
            decoded = whole;
            answered.notify_one();
        });
    for (auto _ : state) {
        gc_ls_player_info_req request;
        Fill(*request.GetRequestInfo());
        {
            std::lock_guard<std::mutex> lock(mutex);
            ans = gc_ls_player_info_ans::New();
            decoded = false;
        }
        link->Send(&request);
        std::unique_lock<std::mutex> lock(mutex);
        if (!answered.wait_for(lock, std::chrono::seconds(1), [&] { return decoded; }) ||
            ans->GetResult() != 1) {
            lock.unlock();
            state.SkipWithError("no answer");
            break;
        }
    }
    scene.Component().Close();
}
BENCHMARK(LinkRequest);

} // namespace
} // namespace Orvex
