/*
 * Checks the lap board in the two steps it is built by. AverageLapTimes turns whole-race records
 * into a pace for each opponent; BuildLapBoard multiplies the paces by the laps driven, places the
 * player's race time among them and picks the two or three rows around it. The race times are ones
 * a float holds exactly, such as 61.5 and 88.25, so milliseconds can be compared for equality.
 */
#include "Assets/race/control/LapTimeBoard.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// Divides as decimals, so 31000 ms is exactly 31 s.
Orvex::ManagedDecimal Seconds(int32_t milliseconds) {
    return Orvex::ManagedDecimal(milliseconds) / Orvex::ManagedDecimal(1000);
}

TEST(LapTimeBoard, PacesComeFromRecordedTimesOnlyAndNeedLaps) {
    const std::vector<RecordedRaceTime> records = {
        {90000, 1, 2}, {0, 0, 3}, {3600000, 0, 4}, {7200000, 0, 5}, {100000, 0, 6}};
    // Times of 0 and of an hour or more give no pace, so two of the five records remain; 90000 ms
    // over 3 laps is 30 s. The id joins the record's last two numbers, the former as the upper 32
    // bits.
    const std::vector<AvgLapTime> paces = AverageLapTimes(records, 3);
    ASSERT_EQ(paces.size(), 2u);
    EXPECT_EQ(paces[0].id, (int64_t{1} << 32) + 2);
    EXPECT_EQ(paces[0].avgTime, Orvex::ManagedDecimal(30));
    EXPECT_EQ(paces[1].id, 6);
    // 100 s over 3 laps, in decimal: 33.33… to 28 places, not a binary fraction.
    EXPECT_EQ(paces[1].avgTime.ToString(), "33.333333333333333333333333333");
    EXPECT_TRUE(AverageLapTimes(records, 0).empty());
    EXPECT_TRUE(AverageLapTimes(records, -1).empty());
}

TEST(LapTimeBoard, TheRowsFollowThePlayersPlace) {
    // Rank 0 marks the player's own row; opponents are ranked from 1 without counting the player.
    // In the first case paces of 30 and 31 s project to 60 and 62 s after 2 laps, so 61.5 s lands
    // at index 1, 1500 ms behind rank 1.
    const struct {
        std::vector<int32_t> paces;
        int32_t lap;
        float raceTime;
        int32_t index;
        std::vector<LapBoardRow> rows;
        int32_t comparedRank;
        int64_t difference;
    } cases[] = {
        // Between two opponents: the one ahead, the player, the one behind.
        {{30000, 31000}, 2, 61.5f, 1, {{false, 1, 60000}, {true, 0, 61500}, {false, 2, 62000}}, 1, 1500},
        // Leading: the two behind, compared with the first of them.
        {{30000, 31000, 32000}, 1, 29.0f, 0, {{true, 0, 29000}, {false, 1, 30000}, {false, 2, 31000}}, 1, -1000},
        // Last: the two ahead, then the player.
        {{30000, 31000, 32000}, 2, 70.0f, 3, {{false, 2, 62000}, {false, 3, 64000}, {true, 0, 70000}}, 3, 6000},
        // One opponent: two rows either way.
        {{30000}, 3, 92.0f, 1, {{false, 1, 90000}, {true, 0, 92000}}, 1, 2000},
        {{30000}, 3, 88.25f, 0, {{true, 0, 88250}, {false, 1, 90000}}, 1, -1750},
    };
    for (const auto& c : cases) {
        std::vector<AvgLapTime> paces;
        for (int32_t pace : c.paces)
            paces.push_back({static_cast<int64_t>(paces.size() + 1), Seconds(pace)});
        const LapBoard board = BuildLapBoard(paces, c.lap, c.raceTime);
        EXPECT_EQ(board.copyList.size(), c.paces.size() + 1);
        EXPECT_EQ(board.index, c.index) << c.raceTime;
        ASSERT_EQ(board.rows.size(), c.rows.size()) << c.raceTime;
        for (size_t row = 0; row < c.rows.size(); ++row) {
            EXPECT_EQ(board.rows[row].player, c.rows[row].player) << c.raceTime << " row " << row;
            EXPECT_EQ(board.rows[row].rank, c.rows[row].rank) << c.raceTime << " row " << row;
            EXPECT_EQ(board.rows[row].milliseconds, c.rows[row].milliseconds) << c.raceTime << " row " << row;
        }
        EXPECT_EQ(board.comparedRank, c.comparedRank) << c.raceTime;
        EXPECT_EQ(board.difference, c.difference) << c.raceTime;
    }
}

TEST(LapTimeBoard, ProjectedTimesAreExactDecimalsShownCutAndComparedRounded) {
    // 100 s over 3 laps projects 66.66… s after 2: the board shows 01:06.666, the difference
    // takes 66.667.
    const std::vector<AvgLapTime> paces = AverageLapTimes({{100000, 0, 1}}, 3);
    const LapBoard board = BuildLapBoard(paces, 2, 66.5f);
    EXPECT_EQ(board.copyList[1].avgTime.ToString(), "66.666666666666666666666666666");
    ASSERT_EQ(board.rows.size(), 2u);
    EXPECT_EQ(board.index, 0);
    EXPECT_EQ(board.rows[1].milliseconds, 66666);
    // The player is 167 ms ahead; the cut time shown in the row would give 166.
    EXPECT_EQ(board.difference, 66500 - 66667);
}

} // namespace
} // namespace Game
