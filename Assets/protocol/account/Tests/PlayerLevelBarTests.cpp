// Assets/protocol/account/Tests/PlayerLevelBarTests.cpp
#include "Assets/protocol/account/PlayerLevelBar.h"

#include "Assets/protocol/account/game_player_level_info.h"
#include "Assets/protocol/account/game_player_level_table_info.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <utility>

namespace brask::protocol {
namespace {

// Levels and the experience at which each begins.
game_player_level_table_info Levels(std::initializer_list<std::pair<int16_t, int32_t>> starts) {
    // Each level gets a record of its own with its start under key 312. The pair {2, 100} means
    // that level 2 begins at 100 experience.
    game_player_level_table_info table;
    for (const auto& [level, start] : starts) {
        auto record = game_player_level_info::New();
        record->SetPropTable(312, start);
        table.SetLevelTable(level, record);
    }
    return table;
}

TEST(PlayerLevelBar, ReadsTheWayThroughTheLevel) {
    struct Case {
        const char* what;
        game_player_level_table_info table;
        int32_t level;
        int32_t experience;
        float bar;
    };
    // The plain case is (200 - 100) / (300 - 100) = 0.5, and results are held within 0 and 1: 250
    // / 100 gives 1, -50 / 200 gives 0. A missing next level means full only at the highest level;
    // a gap below it gives 0. Level 65537 would become 1 if cut to int16 and wrongly give 50 /
    // 100. From INT_MIN to INT_MAX the span is 4294967295, so the subtraction needs more than 32
    // bits.
    const Case cases[] = {
        {"the top level is full whatever the experience", Levels({{1, 0}, {2, 100}, {3, 300}}), 3, -5, 1.0f},
        {"at the level's start", Levels({{1, 0}, {2, 100}, {3, 300}}), 2, 100, 0.0f},
        {"halfway", Levels({{1, 0}, {2, 100}, {3, 300}}), 2, 200, 0.5f},
        {"the next level missing", Levels({{1, 0}, {2, 100}, {4, 300}}), 2, 150, 0.0f},
        {"the level itself missing", Levels({{2, 100}, {3, 300}, {4, 600}}), 1, 50, 0.0f},
        {"a span of zero", Levels({{1, 0}, {2, 100}, {3, 100}}), 2, 100, 0.0f},
        {"past the next level's start", Levels({{1, 0}, {2, 100}, {3, 300}}), 1, 250, 1.0f},
        {"below the level's start", Levels({{1, 0}, {2, 100}, {3, 300}}), 2, 50, 0.0f},
        {"a falling table", Levels({{1, 100}, {2, 0}, {3, 300}}), 1, 150, 0.0f},
        {"spans beyond int32", Levels({{1, INT_MIN}, {2, INT_MAX}, {3, INT_MAX}}), 1, 0, 0.5f},
        {"a level beyond the int16 keys", Levels({{1, 0}, {2, 100}}), 65537, 50, 0.0f},
        {"an empty table", Levels({}), 1, 0, 0.0f},
    };
    // The case's description is printed on failure, as the loop would otherwise not show which row
    // was wrong.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PlayerLevelBar(c.table, c.level, c.experience), c.bar) << c.what;
}

} // namespace
} // namespace brask::protocol
