// Decoding the expert-cup class table of every class (classes 1 to 5, four cups each with every
// setting the client reads), against a flat little-endian reader walking the same bytes.
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/garage/Benchmarks/FlatReader.h"

#include <memory>
#include <vector>

namespace brask::protocol {
namespace expert_cup_table_benchmark {

constexpr int16_t kClasses = 5;
constexpr int16_t kCupsPerClass = 4;
// server_side_time, close_time, track_no, direction, lap, weather, road, hurdle, cup_cost, cost_no,
// reward_type_no, max_reward_count, chance, player_count, car_grade_limit, level_limit and the three
// retry settings.
const int16_t kSettings[] = {622, 359, 308, 191, 357, 182, 476, 477, 539, 512,
                             389, 544, 532, 534, 543, 545, 848, 849, 850};

std::vector<uint8_t> EncodedTable() {
    game_expert_cup_class_table_info table;
    for (int16_t classNo = 1; classNo <= kClasses; ++classNo) {
        auto cupClass = game_expert_cup_class_info::New();
        for (int16_t cup = 0; cup < kCupsPerClass; ++cup) {
            auto settings = game_expert_cup_info::New();
            for (int16_t key : kSettings)
                settings->SetPropTable(key, classNo * 1000 + cup * 37 + key);
            cupClass->SetExpertCupTable(static_cast<int16_t>(classNo * 100 + cup), settings);
        }
        table.SetExpertClassTable(classNo, cupClass);
    }
    Tovrel::Network::MemStream stream(table.Size());
    table.Serialize(stream);
    return stream.ToArray();
}

int64_t WalkFlat(const std::vector<uint8_t>& bytes) {
    FlatReader r(bytes);
    return r.Map([&] { return r.Map([&] { return r.Props(); }); });
}

void BM_ExpertCupClassTableDecode(benchmark::State& state) {
    DecodeEach<game_expert_cup_class_table_info>(state, EncodedTable());
}

void BM_ExpertCupClassTableFlatReaderWalk(benchmark::State& state) {
    WalkEach(state, EncodedTable(), WalkFlat);
}

BENCHMARK(BM_ExpertCupClassTableDecode);
BENCHMARK(BM_ExpertCupClassTableFlatReaderWalk);

} // namespace expert_cup_table_benchmark
} // namespace brask::protocol
