// Assets/garage/Tests/GarageCardsData.cpp
#include "Assets/garage/Tests/GarageCardsData.h"

#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_info.h"
#include "Assets/protocol/garage/game_car_level_limit_info.h"
#include "Assets/protocol/garage/game_car_level_limit_table_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/game_car_level_stat_table_info.h"
#include "Assets/protocol/garage/game_car_level_table_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/garage/game_card_info.h"
#include "Assets/protocol/garage/game_card_table_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/garage/player_card_info.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace Game::GarageCardsData {

using namespace brask::protocol;

// Builds the whole car first and puts it into the table last. The car table is made only when the
// store has none, so repeated calls add cars beside the ones already there. Empty caps or
// statistics still give the car an empty table object, not a null one.
void TableCar(DataStore& store, int16_t carNo, Properties properties, std::initializer_list<int16_t> caps,
              std::initializer_list<std::pair<int16_t, Properties>> levelStats) {
    if (store.carTableDic == nullptr)
        store.carTableDic = game_car_table_info::New();
    auto car = game_car_info::New();
    for (const auto& [key, value] : properties)
        car->SetPropTable(key, value);
    auto limits = game_car_level_limit_table_info::New();
    // A cap is only a key here: {10, 20} makes two entries, each with a limit info that has no
    // properties set.
    for (int16_t cap : caps)
        limits->SetLevelLimitTable(cap, game_car_level_limit_info::New());
    car->SetLevelLimitTableInfo(limits);
    auto stats = game_car_level_stat_table_info::New();
    for (const auto& [level, values] : levelStats) {
        auto stat = game_car_level_stat_info::New();
        for (const auto& [key, value] : values)
            stat->SetPropTable(key, value);
        stats->SetLevelStatTable(level, stat);
    }
    car->SetLevelStatTableInfo(stats);
    store.carTableDic->SetCarTable(carNo, car);
}

// Like the car table, the card table is made on first use and added to afterwards. card_basis is
// the only property a card gets here.
void TableCardBasis(DataStore& store, std::initializer_list<std::pair<int16_t, int32_t>> cards) {
    if (store.gameCardDictionary == nullptr)
        store.gameCardDictionary = game_card_table_info::New();
    for (const auto& [cardNo, basis] : cards) {
        auto card = game_card_info::New();
        card->SetPropTable(brask::prop::card_basis, basis);
        store.gameCardDictionary->SetCardTable(cardNo, card);
    }
}

void LevelTable(DataStore& store, std::initializer_list<int32_t> minimums) {
    // A fresh table replaces the one in the store, so a shorter list leaves no levels of an
    // earlier, longer one behind.
    store.carLevelTableDic = game_car_level_table_info::New();
    int16_t level = 1;
    for (const int32_t minimum : minimums) {
        auto entry = game_car_level_info::New();
        entry->SetPropTable(brask::prop::car_exp, minimum);
        // Levels are numbered by position from 1: {0, 100, 300} gives level 1 a car_exp of 0,
        // level 2 100 and level 3 300.
        store.carLevelTableDic->SetLevelTable(level++, entry);
    }
}

// Makes a new player car with just the listed properties; nothing is read from a car the store may
// already hold under this number.
void HoldCar(DataStore& store, int16_t carNo, Properties properties) {
    auto car = player_car_info::New();
    for (const auto& [key, value] : properties)
        car->SetPropTable(key, value);
    store.playerCarDictionary.Set(carNo, car);
}

// The count is absolute, not an addition: two calls with 1 both put in a card whose card_count is
// 1.
void HoldCard(DataStore& store, int16_t cardNo, int32_t count) {
    auto card = player_card_info::New();
    card->SetPropTable(brask::prop::card_count, count);
    store.playerCardDictionary.Set(cardNo, card);
}

} // namespace Game::GarageCardsData
