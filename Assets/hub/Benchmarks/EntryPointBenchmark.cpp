// An asynchronous entry point's work on the calling thread (its texts converted and its block
// queued on the main queue) against queuing the same three texts as a script message, which every
// answer costs anyway. The queued work is drained between batches, outside the timing: only the
// caller's share is measured.
#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/MirvenHubEntryPoints.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

#include <benchmark/benchmark.h>

namespace Game {
namespace {

constexpr int kCallsPerFrame = 64;
constexpr const char* kUrl = "game/ranking";
constexpr const char* kMethod = "POST";
constexpr const char* kParam = R"({"requestId":42,"a":1})";

int DiscardConsole(Orvex::ConsoleOutputKind, const char*, va_list) {
    return 0;
}

void BM_WebApiEntryPoint(benchmark::State& state) {
    Orvex::RunLoop loop;
    Orvex::DispatchQueue::SetMainRunLoop(&loop);
    MirvenHubBridge::instance();
    int calls = 0;
    for (auto _ : state) {
        _mv_webApi(kUrl, kMethod, kParam);
        if (++calls % kCallsPerFrame == 0) {
            state.PauseTiming();
            loop.RunUntilIdle();
            state.ResumeTiming();
        }
    }
    loop.RunUntilIdle();
    Orvex::DispatchQueue::SetMainRunLoop(nullptr);
    MirvenHubBridge::destroyInstance();
}
BENCHMARK(BM_WebApiEntryPoint);

void BM_OrvexSendMessageAlone(benchmark::State& state) {
    Orvex::SetLogConsoleHook(&DiscardConsole);
    int calls = 0;
    for (auto _ : state) {
        OrvexSendMessage(kUrl, kMethod, kParam);
        if (++calls % kCallsPerFrame == 0) {
            state.PauseTiming();
            Orvex::GetScriptMessageQueue().DeliverAll();
            state.ResumeTiming();
        }
    }
    Orvex::GetScriptMessageQueue().DeliverAll();
    Orvex::SetLogConsoleHook(nullptr);
}
BENCHMARK(BM_OrvexSendMessageAlone);

} // namespace
} // namespace Game
