// Assets/protocol/garage/Benchmarks/FullConstTable.h
#pragma once
// The largest answer the game receives, for the benchmarks that decode, store or sum it: a
// constant-table answer with full car, card and crew tables (120 car models of 30 statistics levels
// and 4 caps, 700 cards, 80 crew members of 20 levels, and the level and fuel tables).
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/account/AccountClasses.h"

#include <memory>
#include <vector>

namespace brask::protocol::full_const_table {

// Fills a record with count properties under consecutive keys from 400, valued seed * 31 + i. The
// largest count used here is 13, below 31, so records of one type built from different seeds share
// no value. WithProps<game_card_info>(2, 5) holds 400 = 155 and 401 = 156.
template <typename R>
std::shared_ptr<R> WithProps(int count, int seed) {
    auto record = R::New();
    for (int i = 0; i < count; ++i)
        record->SetPropTable(int16_t(400 + i), seed * 31 + i);
    return record;
}

// Every value comes from loop counters and constants, so each call builds the same records. The
// car loop dominates: a car carries 13 + 30 * 10 + 4 = 317 properties, 38,040 over 120 cars.
inline std::shared_ptr<gc_ls_game_const_table_ans> Answer() {
    auto answer = gc_ls_game_const_table_ans::New();
    answer->SetResult(1);
    answer->GetAnswerInfo()->SetPropTable(20008, 10);
    for (int car = 0; car < 120; ++car) {
        auto model = WithProps<game_car_info>(13, car);
        for (int level = 1; level <= 30; ++level)
            model->GetLevelStatTableInfo()->SetLevelStatTable(int16_t(level), WithProps<game_car_level_stat_info>(10, level));
        for (int cap : {30, 40, 50, 60})
            model->GetLevelLimitTableInfo()->SetLevelLimitTable(int16_t(cap), WithProps<game_car_level_limit_info>(1, cap));
        // Keys run from 1001 to 2191 in steps of 10. Table keys are int16_t, so larger counts or
        // bases must stay within 32767 or the cast changes the key.
        answer->GetCarTableInfo()->SetCarTable(int16_t(1001 + 10 * car), model);
    }
    for (int card = 0; card < 700; ++card)
        answer->GetCardTableInfo()->SetCardTable(int16_t(1001 + card), WithProps<game_card_info>(2, card));
    for (int crew = 0; crew < 80; ++crew) {
        auto member = WithProps<game_crew_info>(5, crew);
        for (int level = 1; level <= 20; ++level)
            member->GetLevelStatTableInfo()->SetLevelStatTable(int16_t(level), WithProps<game_crew_level_stat_info>(5, level));
        // The last key is 11180, still within int16_t.
        answer->GetCrewTableInfo()->SetCrewTable(int16_t(11101 + crew), member);
    }
    for (int level = 1; level <= 50; ++level) {
        answer->GetCarLevelTableInfo()->SetLevelTable(int16_t(level), WithProps<game_car_level_info>(1, level));
        answer->GetCrewLevelTableInfo()->SetLevelTable(int16_t(level), WithProps<game_crew_level_info>(1, level));
        answer->GetPlayerLevelTableInfo()->SetLevelTable(int16_t(level), WithProps<game_player_level_info>(1, level));
    }
    for (int grade = 1; grade <= 6; ++grade)
        answer->GetCarGasolineTableInfo()->SetGasolineTable(int16_t(grade), WithProps<game_car_gasoline_info>(1, grade));
    answer->GetCarCommonInfo()->SetPropTable(452, 3);
    return answer;
}

// Builds and serializes the whole answer on each call, so take the bytes once, before a timed
// loop.
inline std::vector<uint8_t> Bytes() {
    const std::shared_ptr<gc_ls_game_const_table_ans> answer = Answer();
    // The stream is constructed from the answer's own Size(), so the answer must be complete by
    // this point.
    Tovrel::Network::MemStream stream(answer->Size());
    answer->Serialize(stream);
    return stream.ToArray();
}

} // namespace brask::protocol::full_const_table
