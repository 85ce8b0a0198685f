// Assets/garage/GarageCarStats.h
#pragma once
// A car model's statistics at one level as the garage shows them: the top speed in the player's
// unit, truncated; nitro; cornering and acceleration as the average of their three values above the
// base of 100; and each one's bar. A level the model's table lacks has no statistics: its values
// and bars are 0.
#include <array>
#include <cstdint>
#include <memory>

namespace brask::protocol {
class game_car_info;
class game_car_level_stat_info;
} // namespace brask::protocol

namespace Game {

class GarageCarStats {
public:
    enum Stat : int32_t { kSpeed = 0, kNitro = 1, kCornering = 2, kAcceleration = 3, kStatCount = 4 };

    static GarageCarStats Of(const brask::protocol::game_car_info& car, int32_t level, float kpmToMph);
    // value / divisor, and 0 for a divisor of 0 or less.
    static float Ratio(float value, float divisor);

    bool Found() const { return m_Record != nullptr; }
    const brask::protocol::game_car_level_stat_info* Record() const { return m_Record.get(); }
    int32_t Value(int32_t stat) const { return Found() ? m_Values[stat] : 0; }
    float Bar(int32_t stat) const { return Found() ? m_Bars[stat] : 0.0f; }

private:
    std::shared_ptr<brask::protocol::game_car_level_stat_info> m_Record;
    std::array<int32_t, kStatCount> m_Values{};
    std::array<float, kStatCount> m_Bars{};
};

} // namespace Game
