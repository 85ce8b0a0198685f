// Assets/garage/AccelTypeCaption.h
#pragma once
// The acceleration type a car's level statistics name, as the car pop-up and the car reveal show
// it: the largest of the three accelerations names it, ties going to the second, then the first.
#include <string>

namespace brask::protocol {
class game_car_level_stat_info;
} // namespace brask::protocol

namespace Game {

// The localized caption; empty without statistics.
std::string AccelTypeCaption(const brask::protocol::game_car_level_stat_info* info);

} // namespace Game
