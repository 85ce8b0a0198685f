// Assets/data/Benchmarks/CupSummaryBenchmark.cpp
// Applying a cup rank-summary answer of 5 classes by 2,000 rows (the stored copy and the player's
// remaining entries) against decoding the same answer body.
#include "Assets/data/CupState.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/cup/CupClasses.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace brask::protocol;

constexpr int64_t kPlayer = 4242;
constexpr int16_t kClasses = 5;
constexpr int16_t kRows = 2000;

// Every class ranks 2,000 players, the player among them at the middle.
std::vector<uint8_t> EncodedSummary() {
    gc_ls_player_expert_cup_rank_summary_ans answer;
    answer.SetResult(1);
    answer.GetAnswerInfo()->SetPropTable(396, 2);
    answer.GetAnswerInfo()->SetPropTable(862, 120);
    for (int16_t classNo = 1; classNo <= kClasses; ++classNo) {
        auto ranks = player_cup_rank_table_info::New();
        for (int16_t row = 1; row <= kRows; ++row) {
            auto entry = player_cup_rank_info::New();
            // Row 1000 carries kPlayer; the others get 100001 to 102000, so no other row shares
            // the id 4242.
            const int64_t player = row == kRows / 2 ? kPlayer : 100000 + row;
            entry->SetPropTable(531, 7);
            entry->SetPropTable(434, row);
            entry->SetPropTable(361, 60000 + row);
            entry->SetPropTable(533, row % 4);
            // The 64-bit id travels as two 32-bit halves, low then high: 4242 gives 4242 and 0.
            entry->SetPropTable(212, static_cast<int32_t>(player & 0xFFFFFFFF));
            entry->SetPropTable(213, static_cast<int32_t>(player >> 32));
            ranks->SetRankTable(row, entry);
        }
        answer.GetRankSummaryTable()->SetRankSummaryTable(classNo, ranks);
    }
    Tovrel::Network::MemStream stream(answer.Size());
    answer.Serialize(stream);
    return stream.ToArray();
}

const std::vector<uint8_t>& Body() {
    // Built on the first call and kept, so both benchmarks work on the same bytes and neither
    // encodes inside its timed loop.
    static const std::vector<uint8_t> body = EncodedSummary();
    return body;
}

// Baseline: the body decoded into a fresh answer.
void BM_DecodeCupRankSummary(benchmark::State& state) {
    std::vector<uint8_t> bytes = Body();
    for (auto _ : state) {
        // A new answer and a new stream on each pass, so decoding starts at the first byte and
        // fills empty tables.
        gc_ls_player_expert_cup_rank_summary_ans answer;
        Tovrel::Network::MemStream stream(bytes.data(), int32_t(bytes.size()), false);
        benchmark::DoNotOptimize(answer.Deserialize(stream));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeCupRankSummary);

// The decoded answer's summary taken by a manager's state, as the answer handler does.
void BM_ApplyCupRankSummary(benchmark::State& state) {
    std::vector<uint8_t> bytes = Body();
    gc_ls_player_expert_cup_rank_summary_ans answer;
    Tovrel::Network::MemStream stream(bytes.data(), int32_t(bytes.size()), false);
    // Decoded once before the loop, which leaves only the applying to be timed.
    answer.Deserialize(stream);
    // Set before the summary is taken, since the check in the loop counts on this player's rows
    // being found.
    Game::AuthConnector::playerID = kPlayer;
    for (auto _ : state) {
        // Starts empty on each pass, so entries from an earlier pass cannot satisfy the check
        // below; making and destroying the state is part of the measured time.
        Game::CupState<Game::OrdinaryCups> cups;
        cups.TakeRankSummary(2, answer.GetRankSummaryTable());
        // The player stands once in each class, so 5 entries are due; any other count is reported
        // as an error.
        if (cups.dicRemainChance.Count() != size_t(kClasses))
            state.SkipWithError("the player's rows were not found");
        benchmark::DoNotOptimize(cups.mCupRankSummaryTable.get());
    }
    // Counts the encoded body's size, although this loop reads decoded tables, so that the rate
    // compares directly with the decoding baseline's.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ApplyCupRankSummary);

} // namespace
