// Messages from native code queued from four threads and delivered once per frame, against the
// same three texts copied into a plain vector under a std::mutex and cleared once per frame. The
// delivered messages find no game object, so the pass's lookups and lines are part of the cost; the
// lines go nowhere.
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int kThreads = 4;
// Messages each sender queues between two frames of the first sender.
constexpr int kMessagesPerFrame = 64;
constexpr const char* kObject = "HubBridge";
constexpr const char* kMethod = "onAchievementsLoaded";
constexpr const char* kText = R"({"result":"ok","achievements":[{"id":"first_win","percent":100}]})";

int DiscardConsole(ConsoleOutputKind, const char*, va_list) {
    return 0;
}

void BM_OrvexSendMessageDeliveredPerFrame(benchmark::State& state) {
    if (state.thread_index() == 0)
        SetLogConsoleHook(&DiscardConsole);
    int sent = 0;
    for (auto _ : state) {
        OrvexSendMessage(kObject, kMethod, kText);
        if (state.thread_index() == 0 && ++sent % kMessagesPerFrame == 0)
            GetScriptMessageQueue().DeliverAll();
    }
    if (state.thread_index() == 0) {
        GetScriptMessageQueue().DeliverAll();
        SetLogConsoleHook(nullptr);
    }
}
BENCHMARK(BM_OrvexSendMessageDeliveredPerFrame)->Threads(kThreads)->UseRealTime();

struct PlainMessage {
    std::string objectName;
    std::string methodName;
    std::string text;
};

std::mutex g_PlainMutex;
std::vector<PlainMessage> g_PlainMessages;

void BM_MutexVectorAppendClearedPerFrame(benchmark::State& state) {
    int sent = 0;
    for (auto _ : state) {
        PlainMessage message{kObject, kMethod, kText};
        {
            std::lock_guard<std::mutex> lock(g_PlainMutex);
            g_PlainMessages.push_back(std::move(message));
        }
        if (state.thread_index() == 0 && ++sent % kMessagesPerFrame == 0) {
            std::lock_guard<std::mutex> lock(g_PlainMutex);
            g_PlainMessages.clear();
        }
    }
    if (state.thread_index() == 0) {
        std::lock_guard<std::mutex> lock(g_PlainMutex);
        g_PlainMessages.clear();
    }
}
BENCHMARK(BM_MutexVectorAppendClearedPerFrame)->Threads(kThreads)->UseRealTime();

} // namespace
} // namespace Orvex
