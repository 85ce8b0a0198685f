// Tools/GameServer/CarModels.h
#pragma once
// The car models the standalone peer seeds, as its constant table lists them and its race starts
// hand them out: each model's row (its road flags and the physics a race gives its body), its
// statistics by level, and the row every model shares.
#include "Tools/GameServer/PeerBody.h"

#include <array>
#include <cstdint>

namespace Orvex::CarModels {

// A model's road flags (onroad_spec, offroad_spec, onroadrain_spec, offroadrain_spec) and its
// statistics at level 1, which each level raises by a tenth.
struct Model {
    int16_t carNo;
    std::array<int32_t, 4> roads;
    int32_t grip;
    int32_t accel;
    int32_t speed;
    int32_t nitro;
};
inline constexpr Model kModels[] = {
    {1011, {1, 0, 0, 0}, 140, 120, 2600, 100},
    {2011, {1, 0, 0, 1}, 150, 130, 3000, 110},
    {2021, {0, 1, 1, 0}, 161, 140, 2800, 120},
};
inline constexpr int16_t kLevels = 30;
// Every model's level caps (car_limit_lv).
inline constexpr int16_t kCaps[] = {10, 20, 30};

// The model's grips, accelerations, speeds and nitro at the level; none for a model not seeded.
PeerProperties LevelStats(int16_t carNo, int32_t level);

// The constant table's car table and, after it, the common row of every model.
void PutCarTable(BodyWriter& writer);
void PutCommonRow(BodyWriter& writer);

} // namespace Orvex::CarModels
