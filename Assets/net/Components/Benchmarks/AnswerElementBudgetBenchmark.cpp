// Assets/net/Components/Benchmarks/AnswerElementBudgetBenchmark.cpp
// An achievement answer whose table holds four million empty records (16 MB inflated from about
// 16 KB) decoded as the link decodes answers, within the default element budget, against the
// inflate alone and against the same answer decoded with no budget open, which makes every record.
// The heap counter is the bytes in use after a decode, the answer still held.
#include "Assets/net/Components/WrappedAnswer.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/account/gc_compressed_ans.h"
#include "Assets/protocol/account/gc_ls_player_achieve_ans.h"
#include "Tools/GameServer/AuthListener.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

using brask::protocol::gc_ls_player_achieve_ans;

// The sanitized build runs each case once to find faults: there a count just past the budget keeps
// the unbudgeted decode small.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint32_t kRecords = uint32_t(Game::kDefaultAnswerElementBudget) + 1;
#else
constexpr uint32_t kRecords = 4'000'000;
#endif

// The result, an empty answer information, a common table of empty records and four empty tables.
std::vector<uint8_t> FloodAnswer() {
    std::vector<uint8_t> bytes(2 + 4);
    bytes[0] = 1;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8_t(kRecords >> shift));
    bytes.resize(bytes.size() + size_t(kRecords) * 4 + 4 * 4, 0);
    return bytes;
}

// The frame body: the compressed-answer wrapper around the answer.
std::vector<uint8_t> WrappedFlood() {
    brask::protocol::gc_compressed_ans wrapper;
    wrapper.SetData(AuthListener::Wrap(FloodAnswer(), false));
    Tovrel::Network::MemStream stream(wrapper.Size());
    wrapper.Serialize(stream);
    return stream.ToArray();
}

void SetHeapCounter(benchmark::State& state) {
    state.counters["heapMB"] = double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void BM_FloodAnswerDecodedWithinBudget(benchmark::State& state) {
    std::vector<uint8_t> body = WrappedFlood();
    for (auto _ : state) {
        Tovrel::Network::MemStream stream(body.data(), int32_t(body.size()), false);
        gc_ls_player_achieve_ans answer;
        if (Game::DecodeWrappedAnswer(stream, answer))
            state.SkipWithError("the answer was decoded past its budget");
        SetHeapCounter(state);
    }
}
BENCHMARK(BM_FloodAnswerDecodedWithinBudget)->Unit(benchmark::kMillisecond);

void BM_FloodAnswerInflatedOnly(benchmark::State& state) {
    std::vector<uint8_t> body = WrappedFlood();
    for (auto _ : state) {
        Tovrel::Network::MemStream stream(body.data(), int32_t(body.size()), false);
        const std::unique_ptr<Tovrel::Network::MemStream> inflated = Game::UnwrapAnswer(stream);
        benchmark::DoNotOptimize(inflated.get());
        SetHeapCounter(state);
    }
}
BENCHMARK(BM_FloodAnswerInflatedOnly)->Unit(benchmark::kMillisecond);

void BM_FloodAnswerDecodedWithoutBudget(benchmark::State& state) {
    std::vector<uint8_t> body = WrappedFlood();
    for (auto _ : state) {
        Tovrel::Network::MemStream stream(body.data(), int32_t(body.size()), false);
        const std::unique_ptr<Tovrel::Network::MemStream> inflated = Game::UnwrapAnswer(stream);
        gc_ls_player_achieve_ans answer;
        if (inflated == nullptr || !answer.Deserialize(*inflated))
            state.SkipWithError("the answer did not decode");
        SetHeapCounter(state);
    }
}
BENCHMARK(BM_FloodAnswerDecodedWithoutBudget)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex
