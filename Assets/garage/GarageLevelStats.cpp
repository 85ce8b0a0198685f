// Assets/garage/GarageLevelStats.cpp
#include "Assets/garage/GarageLevelStats.h"

#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/game_car_level_stat_table_info.h"

namespace Game::GarageLevelStats {

using namespace brask::protocol;

// The level is narrowed to 16 bits for the lookup. A missing car, table or level ends in a new,
// empty record, so callers need no null check.
std::shared_ptr<game_car_level_stat_info> At(const game_car_info* car, int32_t level) {
    std::shared_ptr<game_car_level_stat_info> stats;
    if (car == nullptr || car->GetLevelStatTableInfo() == nullptr ||
        !car->GetLevelStatTableInfo()->GetLevelStatTable(static_cast<int16_t>(level), stats) || stats == nullptr)
        return game_car_level_stat_info::New();
    return stats;
}

// The division drops the remainder: 100, 101 and 101 give 302 / 3 = 100. The three keys must be
// consecutive.
int32_t Mean(const game_car_level_stat_info& stats, int16_t firstKey) {
    return (stats.GetPropTable(firstKey) + stats.GetPropTable(firstKey + 1) + stats.GetPropTable(firstKey + 2)) / 3;
}

} // namespace Game::GarageLevelStats
