// Assets/garage_data/Tests/GarageTables.h
#pragma once
// Small builders of the car, card and level tables and the player's cars and cards that the garage
// reads, written straight into a data store.
#include "Assets/data/DataStore.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace Game::GarageTables {

using Properties = std::initializer_list<std::pair<int16_t, int32_t>>;
struct LevelStats {
    int16_t level;
    Properties stats;
};

// A car-table record with the given properties and level caps in their order.
void TableCar(DataStore& store, int16_t carNo, Properties properties = {}, std::initializer_list<int16_t> caps = {});
// The same with a statistics table, which holds the statistics of the levels given.
void TableCar(DataStore& store, int16_t carNo, Properties properties, std::initializer_list<int16_t> caps,
              std::initializer_list<LevelStats> levels);
// Card-table records without properties.
void TableCards(DataStore& store, std::initializer_list<int16_t> cardNos);
// Card-table records with their card_basis.
void TableCardBasis(DataStore& store, std::initializer_list<std::pair<int16_t, int32_t>> cards);
// The car levels' table: the experience at which each level from 1 begins.
void LevelTable(DataStore& store, std::initializer_list<int32_t> beginsAt);
// The player's card with its card_count.
void HoldCard(DataStore& store, int16_t cardNo, int32_t count);
// The player's car with its properties (324 car_lv, 325 car_max_lv, 323 car_exp).
void HoldCar(DataStore& store, int16_t carNo, Properties properties);

} // namespace Game::GarageTables
