// Decoding a constant-table answer with full car, card and crew tables (120 car models of 30
// statistics levels and 4 caps, 700 cards, 80 crew members of 20 levels, and the level and fuel
// tables), against a flat little-endian reader that walks the same bytes field by field and sums
// the values, with no records, maps or streams: the floor of reading those bytes at all.
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/garage/Benchmarks/FlatReader.h"

#include <memory>
#include <vector>

namespace brask::protocol {
namespace {

template <typename R>
std::shared_ptr<R> WithProps(int count, int seed) {
    auto record = R::New();
    for (int i = 0; i < count; ++i)
        record->SetPropTable(int16_t(400 + i), seed * 31 + i);
    return record;
}

std::vector<uint8_t> EncodedAnswer() {
    gc_ls_game_const_table_ans answer;
    answer.SetResult(1);
    answer.GetAnswerInfo()->SetPropTable(20008, 10);
    for (int car = 0; car < 120; ++car) {
        auto model = WithProps<game_car_info>(13, car);
        for (int level = 1; level <= 30; ++level)
            model->GetLevelStatTableInfo()->SetLevelStatTable(int16_t(level), WithProps<game_car_level_stat_info>(10, level));
        for (int cap : {30, 40, 50, 60})
            model->GetLevelLimitTableInfo()->SetLevelLimitTable(int16_t(cap), WithProps<game_car_level_limit_info>(1, cap));
        answer.GetCarTableInfo()->SetCarTable(int16_t(1001 + 10 * car), model);
    }
    for (int card = 0; card < 700; ++card)
        answer.GetCardTableInfo()->SetCardTable(int16_t(1001 + card), WithProps<game_card_info>(2, card));
    for (int crew = 0; crew < 80; ++crew) {
        auto member = WithProps<game_crew_info>(5, crew);
        for (int level = 1; level <= 20; ++level)
            member->GetLevelStatTableInfo()->SetLevelStatTable(int16_t(level), WithProps<game_crew_level_stat_info>(5, level));
        answer.GetCrewTableInfo()->SetCrewTable(int16_t(11101 + crew), member);
    }
    for (int level = 1; level <= 50; ++level) {
        answer.GetCarLevelTableInfo()->SetLevelTable(int16_t(level), WithProps<game_car_level_info>(1, level));
        answer.GetCrewLevelTableInfo()->SetLevelTable(int16_t(level), WithProps<game_crew_level_info>(1, level));
        answer.GetPlayerLevelTableInfo()->SetLevelTable(int16_t(level), WithProps<game_player_level_info>(1, level));
    }
    for (int grade = 1; grade <= 6; ++grade)
        answer.GetCarGasolineTableInfo()->SetGasolineTable(int16_t(grade), WithProps<game_car_gasoline_info>(1, grade));
    answer.GetCarCommonInfo()->SetPropTable(452, 3);
    Tovrel::Network::MemStream stream(answer.Size());
    answer.Serialize(stream);
    return stream.ToArray();
}

int64_t WalkFlat(const std::vector<uint8_t>& bytes) {
    FlatReader r(bytes);
    auto props = [&] { return r.Props(); };
    auto none = [] { return int64_t(0); };
    int64_t sum = r.Take<int16_t>();
    sum += r.Props();
    sum += r.Map([&] {
        int64_t car = r.Props();
        car += r.Map(props);  // statistics per level
        return car + r.Map(props);  // caps
    });
    sum += r.Props();                                                        // common values
    sum += r.Map(props);                                                     // crew levels
    sum += r.Map([&] {
        const int64_t member = r.Props();
        return member + r.Map(props);
    });                                                                      // crew
    sum += r.Map(none);                                                      // scouts
    sum += r.Map(props);                                                     // fuel
    sum += r.Map(props);                                                     // car levels
    sum += r.Map(props);                                                     // stages
    sum += r.Map(props);                                                     // tracks
    sum += r.Map(props);                                                     // player levels
    sum += r.Map(props);                                                     // cards
    return sum;
}

void BM_ConstTableAnswerDecode(benchmark::State& state) {
    DecodeEach<gc_ls_game_const_table_ans>(state, EncodedAnswer());
}

void BM_FlatReaderWalk(benchmark::State& state) { WalkEach(state, EncodedAnswer(), WalkFlat); }

BENCHMARK(BM_ConstTableAnswerDecode);
BENCHMARK(BM_FlatReaderWalk);

} // namespace
} // namespace brask::protocol
