// Assets/protocol/cup/Tests/CupRecordTests.cpp
#include "Assets/protocol/account/Tests/RecordBytes.h"
#include "Assets/protocol/account/Tests/WireHex.h"
#include "Assets/protocol/cup/CupClasses.h"

#include <gtest/gtest.h>

#include <memory>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace cup_record_tests {

// Race 2: position 1 a computer car 1205 at 80 % level, position 2 the player's own car.
std::shared_ptr<game_each_race_position_table_info> RaceTwoGrid() {
    auto computer = std::make_shared<game_race_position_info>();
    computer->SetPropTable(303, 1205);
    computer->SetPropTable(394, 80);
    auto player = std::make_shared<game_race_position_info>();
    player->SetPropTable(303, 0);
    auto grid = std::make_shared<game_race_position_table_info>();
    grid->SetPositionTable(1, computer);
    grid->SetPositionTable(2, player);
    auto races = std::make_shared<game_each_race_position_table_info>();
    races->SetRacePositionTable(2, grid);
    return races;
}

TEST(CupRecords, EncodeByteForByteWithTheirSize) {
    RecordBytes::ExpectFixtures({
        {"grid of race 2", [] { return RaceTwoGrid(); },
         "01 00 00 00 02 00 02 00 00 00 01 00 02 00 00 00 2F 01 B5 04 00 00 8A 01 50 00 00 00 "
         "02 00 01 00 00 00 2F 01 00 00 00 00",
         40},
        {"conditions of race 1",
         [] {
             auto conditions = std::make_shared<game_race_condition_table_info>();
             conditions->SetConditionTable(1, 3);
             conditions->SetConditionTable(2, -1);
             auto races = std::make_shared<game_each_race_condition_table_info>();
             races->SetRaceConditionTable(1, conditions);
             return races;
         },
         WireHex::Join({"01 00 00 00 01 00", WireHex::PropHex({{1, 3}, {2, -1}})}), 22},
    });
}

TEST(CupRecords, CopySharesTheGridsOfEachRace) {
    const auto races = RaceTwoGrid();
    const game_each_race_position_table_info copy(*races);
    std::shared_ptr<game_race_position_table_info> grid;
    ASSERT_TRUE(copy.GetRacePositionTable(2, grid));
    grid->SetPositionTable(3, std::make_shared<game_race_position_info>());
    std::shared_ptr<game_race_position_table_info> original;
    ASSERT_TRUE(races->GetRacePositionTable(2, original));
    EXPECT_EQ(original->GetPositionTable().Count(), 3u);
}

} // namespace cup_record_tests
} // namespace brask::protocol
