// Assets/protocol/account/PlayerLevelBar.cpp
#include "Assets/protocol/account/PlayerLevelBar.h"

#include "Assets/protocol/account/game_player_level_info.h"
#include "Assets/protocol/account/game_player_level_table_info.h"

#include <algorithm>
#include <limits>

namespace brask::protocol {
namespace {

constexpr int16_t kPlayerExp = 312;

// Levels outside the int16 keys of the table are missing levels.
bool LevelStart(const game_player_level_table_info& table, int64_t level, int64_t& start) {
    if (level < std::numeric_limits<int16_t>::min() || level > std::numeric_limits<int16_t>::max())
        return false;
    std::shared_ptr<game_player_level_info> record;
    if (!table.GetLevelTable(static_cast<int16_t>(level), record))
        return false;
    start = record->GetPropTable(kPlayerExp);
    return true;
}

} // namespace

float PlayerLevelBar(const game_player_level_table_info& table, int32_t level, int32_t experience) {
    if (static_cast<int64_t>(level) == static_cast<int64_t>(table.GetLevelTable().Count()))
        return 1.0f;
    int64_t from = 0;
    int64_t to = 0;
    if (!LevelStart(table, level, from) || !LevelStart(table, static_cast<int64_t>(level) + 1, to) || to == from)
        return 0.0f;
    // In 64 bits: a span or a distance of two int32 values overflows int32.
    const double bar = static_cast<double>(experience - from) / static_cast<double>(to - from);
    return static_cast<float>(std::clamp(bar, 0.0, 1.0));
}

} // namespace brask::protocol
