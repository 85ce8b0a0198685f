// One start-up bundle from the asset host on loopback through the game's own road: the title
// scene's start-up check, the bundle manager's coroutine and the versioned cache, a frame at a time
// as the player runs it. Against the same file by one plain synchronous request, the floor under any
// download of it. The cache is emptied before each round, so every round downloads.
#include "Classes/Tests/StartupRoadHarness.h"
#include "OrvexEngine/Api/WWW.h"
#include "Platform/Http/URLConnection.h"
#include "Runtime/Testing/BenchmarkOnce.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

// The sanitized build runs each case once to find faults, not to time it.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kBundleBytes = size_t(1) << 20;
#else
constexpr size_t kBundleBytes = size_t(50) << 20;
#endif
constexpr const char* kBundleName = "startup.orvex3d";
constexpr int kFrameLimit = 1000000;

std::unique_ptr<StartupRoadHarness> ServedRoad() {
    static const bool environment = [] {
        SetUpStartupRoadEnvironment();
        return true;
    }();
    (void)environment;
    auto road = std::make_unique<StartupRoadHarness>();
    if (!road->StartScene(road->ServerInfo({{kBundleName, false}}, 7, "0", kBundleBytes)))
        return nullptr;
    return road;
}

void StartupBundleThroughTheManager(benchmark::State& state) {
    const std::unique_ptr<StartupRoadHarness> road = ServedRoad();
    if (!road) {
        state.SkipWithError("the bundle could not be served");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OrvexEngine::Caching::CleanCache();
        road->m_Game->SetHubState(GameManagerState::Init);
        state.ResumeTiming();
        road->m_Game->CheckAssetBundle();
        for (int frame = 0; frame < kFrameLimit && !road->PassedDownloads(); ++frame, ++frames)
            road->RunFrame();
        if (!road->PassedDownloads())
            state.SkipWithError(("the bundle did not arrive" + StartupRoadHarness::NetworkErrors()).c_str());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBundleBytes));
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}

void StartupBundleBaselinePlainRequest(benchmark::State& state) {
    const std::unique_ptr<StartupRoadHarness> road = ServedRoad();
    if (!road) {
        state.SkipWithError("the bundle could not be served");
        return;
    }
    Orvex::URLRequest request;
    request.url = road->m_Host.GetURL(std::string("/") + kBundleName);
    for (auto _ : state) {
        Orvex::URLResponse response;
        std::vector<uint8_t> data;
        Orvex::URLError error;
        if (!Orvex::URLConnection::SendSynchronousRequest(request, response, data, error) ||
            response.statusCode != 200 || data.size() < kBundleBytes)
            state.SkipWithError("no answer");
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBundleBytes));
}

BENCHMARK(StartupBundleThroughTheManager)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(Orvex::BenchmarkIterations(5));
BENCHMARK(StartupBundleBaselinePlainRequest)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(Orvex::BenchmarkIterations(5));

} // namespace
} // namespace Game
