// Assets/garage_data/Tests/GarageTables.cpp
#include "Assets/garage_data/Tests/GarageTables.h"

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

#include <memory>

namespace Game::GarageTables {

using namespace brask::protocol;

namespace {

// Builds car, card and level records and writes them straight into a data store. The car and card
// builders create the shared table on first use and add to it afterwards, so several calls
// accumulate, whereas LevelTable replaces its table whole. Both TableCar overloads get the record
// from NewCar and store it with PutCar, the longer one attaching statistics in between.
std::shared_ptr<game_car_info> NewCar(Properties properties, std::initializer_list<int16_t> caps) {
    auto car = game_car_info::New();
    for (const auto& [key, value] : properties)
        car->SetPropTable(key, value);
    auto limits = game_car_level_limit_table_info::New();
    // The caps are the keys and their rows carry no properties: {10, 20} sets rows 10 and 20. With
    // no caps the car still gets a limit table, an empty one.
    for (int16_t cap : caps)
        limits->SetLevelLimitTable(cap, game_car_level_limit_info::New());
    car->SetLevelLimitTableInfo(limits);
    return car;
}

void PutCar(DataStore& store, int16_t carNo, const std::shared_ptr<game_car_info>& car) {
    // Created only when missing, so cars put earlier stay in the table.
    if (store.carTableDic == nullptr)
        store.carTableDic = game_car_table_info::New();
    store.carTableDic->SetCarTable(carNo, car);
}

} // namespace

void TableCar(DataStore& store, int16_t carNo, Properties properties, std::initializer_list<int16_t> caps) {
    PutCar(store, carNo, NewCar(properties, caps));
}

void TableCar(DataStore& store, int16_t carNo, Properties properties, std::initializer_list<int16_t> caps,
              std::initializer_list<LevelStats> levels) {
    auto car = NewCar(properties, caps);
    auto table = game_car_level_stat_table_info::New();
    // Only the levels listed get a row: {3, {{5, 40}}} gives level 3 a property 5 of 40. An empty
    // list still attaches a table, while the shorter overload attaches none.
    for (const LevelStats& level : levels) {
        auto stats = game_car_level_stat_info::New();
        for (const auto& [key, value] : level.stats)
            stats->SetPropTable(key, value);
        table->SetLevelStatTable(level.level, stats);
    }
    car->SetLevelStatTableInfo(table);
    PutCar(store, carNo, car);
}

void TableCards(DataStore& store, std::initializer_list<int16_t> cardNos) {
    if (store.gameCardDictionary == nullptr)
        store.gameCardDictionary = game_card_table_info::New();
    for (int16_t cardNo : cardNos)
        store.gameCardDictionary->SetCardTable(cardNo, game_card_info::New());
}

void LevelTable(DataStore& store, std::initializer_list<int32_t> beginsAt) {
    auto table = game_car_level_table_info::New();
    // Position decides the level: beginsAt {0, 100, 250} sets property 323 to 0 for level 1, 100
    // for level 2 and 250 for level 3.
    int16_t level = 1;
    for (int32_t experience : beginsAt) {
        auto row = game_car_level_info::New();
        row->SetPropTable(323, experience);
        table->SetLevelTable(level++, row);
    }
    // Any earlier level table is dropped, so one call must list all the levels a test needs.
    store.carLevelTableDic = table;
}

void HoldCard(DataStore& store, int16_t cardNo, int32_t count) {
    // A new card each time, so it carries property 651 and nothing from a card held before.
    auto card = player_card_info::New();
    card->SetPropTable(651, count);
    store.playerCardDictionary.Set(cardNo, card);
}

void HoldCar(DataStore& store, int16_t carNo, Properties properties) {
    auto car = player_car_info::New();
    for (const auto& [key, value] : properties)
        car->SetPropTable(key, value);
    store.playerCarDictionary.Set(carNo, car);
}

void TableCardBasis(DataStore& store, std::initializer_list<std::pair<int16_t, int32_t>> cards) {
    // The same table TableCards fills, so the two can be combined in one test.
    if (store.gameCardDictionary == nullptr)
        store.gameCardDictionary = game_card_table_info::New();
    for (const auto& [cardNo, basis] : cards) {
        auto card = game_card_info::New();
        card->SetPropTable(322, basis);
        store.gameCardDictionary->SetCardTable(cardNo, card);
    }
}

} // namespace Game::GarageTables
