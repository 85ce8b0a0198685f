// Assets/garage/Tests/GarageCardsData.h
#pragma once
// The car, card and level tables and the player's cars and cards the garage's panel, strip, grid
// and compound read, put straight into the client data store for their tests.
#include "Assets/data/DataStore.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace Game::GarageCardsData {

using Properties = std::initializer_list<std::pair<int16_t, int32_t>>;

// The car model with its properties, level caps in their order and statistics by level.
void TableCar(DataStore& store, int16_t carNo, Properties properties, std::initializer_list<int16_t> caps,
              std::initializer_list<std::pair<int16_t, Properties>> levelStats);
// Cards of the card table with their card_basis.
void TableCardBasis(DataStore& store, std::initializer_list<std::pair<int16_t, int32_t>> cards);
// The car levels' cumulative experience, level 1 first.
void LevelTable(DataStore& store, std::initializer_list<int32_t> minimums);
void HoldCar(DataStore& store, int16_t carNo, Properties properties);
void HoldCard(DataStore& store, int16_t cardNo, int32_t count);

} // namespace Game::GarageCardsData
