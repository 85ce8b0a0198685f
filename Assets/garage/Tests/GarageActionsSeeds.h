// Assets/garage/Tests/GarageActionsSeeds.h
#pragma once
// What the card actions', effect view's and tutorial's tests put in the client's data store and the
// peer's garage before they act: car and card tables, level statistics, the experience per level,
// the player's cars and cards, and the balances both sides hold alike.
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Tools/GameServer/GarageAnswers.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace Game::GarageActionsSeeds {

using GarageTables::LevelStats;
using GarageTables::Properties;

// A car model with its properties (track flags), its level caps and its statistics by level.
void TableCar(int16_t carNo, Properties properties, std::initializer_list<int16_t> caps,
              std::initializer_list<LevelStats> levels = {});
void TableCardBasis(int16_t cardNo, int32_t basis);
// The experience at which each level from 1 begins.
void LevelTable(std::initializer_list<int32_t> beginsAt);
// The player's car with its properties (324 car_lv, 325 car_max_lv), on both sides.
void HoldCar(Orvex::GarageAnswers& peer, int16_t carNo, Properties properties);
// The player's cards of that number, on both sides.
void HoldCards(Orvex::GarageAnswers& peer, int16_t cardNo, int32_t count);
// The balances the store holds, in the order the peer holds them.
std::vector<int32_t> StoreBalances();
// The peer holds the balances the store holds, so that its money check passes.
void SameBalances(Orvex::GarageAnswers& peer);
// The header value the peer's last request of that kind carried under the key; none without one.
std::optional<int32_t> LastHeader(Orvex::GarageAnswers& peer, Orvex::GarageAnswers::Kind kind, int16_t key);

} // namespace Game::GarageActionsSeeds
