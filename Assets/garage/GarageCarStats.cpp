// Assets/garage/GarageCarStats.cpp
#include "Assets/garage/GarageCarStats.h"

#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/game_car_level_stat_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_car_stats {

using brask::prop;

// The stored speed is twelve times the shown one; the bars are full at a shown speed of 291.66666,
// a nitro of 100, and cornering and acceleration of 120 and 150 above their base.
constexpr float kSpeedModifier = 12.0f;
constexpr float kFullSpeed = 291.66666f;
constexpr float kFullNitro = 100.0f;
constexpr int32_t kStatBase = 100;
constexpr float kFullCornering = 120.0f;
constexpr float kFullAcceleration = 150.0f;

int32_t Average(const brask::protocol::game_car_level_stat_info& stat, int16_t first) {
    return (stat.GetPropTable(first) + stat.GetPropTable(first + 1) + stat.GetPropTable(first + 2)) / 3;
}

} // namespace garage_car_stats

float GarageCarStats::Ratio(float value, float divisor) {
    return divisor > 0 ? value / divisor : 0.0f;
}

GarageCarStats GarageCarStats::Of(const brask::protocol::game_car_info& car, int32_t level, float kpmToMph) {
    using namespace garage_car_stats;
    GarageCarStats stats;
    const auto& table = car.GetLevelStatTableInfo();
    if (table == nullptr || !table->GetLevelStatTable(static_cast<int16_t>(level), stats.m_Record) ||
        stats.m_Record == nullptr) {
        stats.m_Record = nullptr;
        return stats;
    }
    const brask::protocol::game_car_level_stat_info& stat = *stats.m_Record;
    const int32_t speed = stat.GetPropTable(prop::speed3);
    const int32_t nitro = stat.GetPropTable(prop::nitro);
    const int32_t cornering = Average(stat, prop::grip1) - kStatBase;
    const int32_t acceleration = Average(stat, prop::accel1) - kStatBase;
    stats.m_Values = {static_cast<int32_t>(static_cast<float>(speed) * kpmToMph / kSpeedModifier), nitro, cornering,
                      acceleration};
    stats.m_Bars = {static_cast<float>(speed) / kSpeedModifier / kFullSpeed, static_cast<float>(nitro) / kFullNitro,
                    static_cast<float>(cornering) / kFullCornering,
                    static_cast<float>(acceleration) / kFullAcceleration};
    return stats;
}

} // namespace Game
