// Assets/garage/GarageLevelStats.h
#pragma once
// A car model's statistics at a level, as the effect view and the tutorial's preview read them: a
// model or level the tables lack gives empty statistics, every value 0.
#include <cstdint>
#include <memory>

namespace brask::protocol {
class game_car_info;
class game_car_level_stat_info;
} // namespace brask::protocol

namespace Game::GarageLevelStats {

// How the statistics are shown: speed is speed3 over 12, its gauge full at 291.66666 of that;
// nitro's gauge is full at 100; grip and acceleration count above a base of 100, their gauges full
// at 120 and 150 above it.
inline constexpr float kSpeedDivisor = 12.0f;
inline constexpr float kFullSpeed = 291.66666f;
inline constexpr float kFullNitro = 100.0f;
inline constexpr float kFullGrip = 120.0f;
inline constexpr float kFullAccel = 150.0f;
inline constexpr int32_t kStatBase = 100;

std::shared_ptr<brask::protocol::game_car_level_stat_info> At(const brask::protocol::game_car_info* car, int32_t level);
// The mean of the three values from the key on (grip1 to grip3, accel1 to accel3), in integers.
int32_t Mean(const brask::protocol::game_car_level_stat_info& stats, int16_t firstKey);

} // namespace Game::GarageLevelStats
