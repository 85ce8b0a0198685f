// Decoding a mission-table answer of every mission (150 special missions of 10 values and 5 races,
// each race with 9 settings, a start grid of 6 places and 8 conditions, and the player's progress on
// each mission), against a flat little-endian reader walking the same bytes field by field.
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/garage/Benchmarks/FlatReader.h"
#include "Assets/protocol/stage/StageClasses.h"

#include <memory>
#include <vector>

namespace brask::protocol {
namespace mission_table_benchmark {

// Both counts also serve as map keys from 1 and are cast to int16_t, so neither may exceed 32767.
constexpr int kMissions = 150;
constexpr int kRaces = 5;

// Fills keys 200 upward with seed * 31 + i: seed 2 and count 3 give 62, 63 and 64. While count
// stays at 31 or less, neighbouring seeds share no value.
template <typename R>
std::shared_ptr<R> WithProps(int count, int seed) {
    auto record = R::New();
    for (int i = 0; i < count; ++i)
        record->SetPropTable(int16_t(200 + i), seed * 31 + i);
    return record;
}

// Races, start grids and conditions are three separate maps keyed by the same race number.
// Conditions are plain numbers and not records, so each race's set is a single map.
std::shared_ptr<game_mission_info> Mission(int number) {
    auto mission = WithProps<game_mission_info>(10, number);
    for (int race = 1; race <= kRaces; ++race) {
        mission->GetRaceTableInfo()->SetMissionRaceTable(int16_t(race), WithProps<game_mission_race_info>(9, race));
        auto grid = game_race_position_table_info::New();
        for (int place = 1; place <= 6; ++place)
            grid->SetPositionTable(int16_t(place), WithProps<game_race_position_info>(3, place));
        mission->GetRacePositionTable()->SetRacePositionTable(int16_t(race), grid);
        auto conditions = game_race_condition_table_info::New();
        for (int condition = 1; condition <= 8; ++condition)
            conditions->SetConditionTable(int16_t(condition), condition * race);
        mission->GetRaceConditionTable()->SetRaceConditionTable(int16_t(race), conditions);
    }
    return mission;
}

std::vector<uint8_t> EncodedAnswer() {
    gc_ls_player_mission_table_ans answer;
    answer.SetResult(1);
    answer.GetAnswerInfo()->SetPropTable(5, 1);
    for (int number = 1; number <= kMissions; ++number) {
        answer.GetMissionTableInfo()->SetMissionTable(int16_t(number), Mission(number));
        auto progress = WithProps<player_mission_progress_info>(3, number);
        for (int race = 1; race <= kRaces; ++race)
            progress->SetRaceProgressTable(int16_t(race), WithProps<player_mission_progress_race_info>(2, race));
        answer.GetProgressTableInfo()->SetProgressTable(int16_t(number), progress);
    }
    // The stream is made from the size of the finished answer, so this has to follow the loop that
    // fills it.
    Tovrel::Network::MemStream stream(answer.Size());
    answer.Serialize(stream);
    return stream.ToArray();
}

// Reads the fields in the order they were serialized; a change to the answer's layout must be
// repeated here. The sum uses what is read, which keeps the walk from being discarded as dead
// work.
int64_t WalkFlat(const std::vector<uint8_t>& bytes) {
    FlatReader r(bytes);
    auto props = [&] { return r.Props(); };
    int64_t sum = r.Take<int16_t>();
    sum += r.Props();
    sum += r.Map([&] {
        // Each read is its own statement because C++ leaves the order of the operands of + open,
        // and two reads in one expression could take each other's bytes.
        int64_t mission = r.Props();
        mission += r.Map(props);                              // races
        mission += r.Map([&] { return r.Map(props); });       // start grids
        return mission + r.Map(props);                        // conditions
    });
    sum += r.Map([&] {
        // Held in a local for the same reason: the properties must be consumed before the map.
        const int64_t progress = r.Props();
        return progress + r.Map(props);
    });
    return sum;
}

// The answer is encoded once, as the argument, so building it happens before any decoding starts.
void BM_MissionTableAnswerDecode(benchmark::State& state) {
    DecodeEach<gc_ls_player_mission_table_ans>(state, EncodedAnswer());
}

// EncodedAnswer has no varying input, so this walk gets the same bytes as the decode it is
// compared with.
void BM_MissionTableFlatReaderWalk(benchmark::State& state) { WalkEach(state, EncodedAnswer(), WalkFlat); }

BENCHMARK(BM_MissionTableAnswerDecode);
BENCHMARK(BM_MissionTableFlatReaderWalk);

} // namespace mission_table_benchmark
} // namespace brask::protocol
