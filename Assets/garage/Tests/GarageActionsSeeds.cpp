// Assets/garage/Tests/GarageActionsSeeds.cpp
#include "Assets/garage/Tests/GarageActionsSeeds.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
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
#include "Tools/GameServer/GarageAnswers.h"

#include <vector>

namespace Game::GarageActionsSeeds {

using namespace brask::protocol;

namespace {

constexpr int16_t kCardBasis = 322;
constexpr int16_t kCarExp = 323;
constexpr int16_t kCardCount = 651;
// The money record's keys in the peer's order: trophy, coin, gasoline tank, clan badge, gacha
// point, clover.
constexpr int16_t kMoneyKeys[] = {314, 315, 725, 321, 320, 730};

DataStore& Store() {
    return *DataManager::GetStore();
}

} // namespace

void TableCar(int16_t carNo, Properties properties, std::initializer_list<int16_t> caps,
              std::initializer_list<LevelStats> levels) {
    if (Store().carTableDic == nullptr)
        Store().carTableDic = game_car_table_info::New();
    auto car = game_car_info::New();
    for (const auto& [key, value] : properties)
        car->SetPropTable(key, value);
    auto limits = game_car_level_limit_table_info::New();
    for (int16_t cap : caps)
        limits->SetLevelLimitTable(cap, game_car_level_limit_info::New());
    car->SetLevelLimitTableInfo(limits);
    auto table = game_car_level_stat_table_info::New();
    for (const LevelStats& level : levels) {
        auto stats = game_car_level_stat_info::New();
        for (const auto& [key, value] : level.stats)
            stats->SetPropTable(key, value);
        table->SetLevelStatTable(level.level, stats);
    }
    car->SetLevelStatTableInfo(table);
    Store().carTableDic->SetCarTable(carNo, car);
}

void TableCardBasis(int16_t cardNo, int32_t basis) {
    if (Store().gameCardDictionary == nullptr)
        Store().gameCardDictionary = game_card_table_info::New();
    auto card = game_card_info::New();
    card->SetPropTable(kCardBasis, basis);
    Store().gameCardDictionary->SetCardTable(cardNo, card);
}

void LevelTable(std::initializer_list<int32_t> beginsAt) {
    auto table = game_car_level_table_info::New();
    int16_t level = 1;
    for (int32_t experience : beginsAt) {
        auto row = game_car_level_info::New();
        row->SetPropTable(kCarExp, experience);
        table->SetLevelTable(level++, row);
    }
    Store().carLevelTableDic = table;
}

void HoldCar(Orvex::GarageAnswers& peer, int16_t carNo, Properties properties) {
    auto car = player_car_info::New();
    for (const auto& [key, value] : properties)
        car->SetPropTable(key, value);
    Store().playerCarDictionary.Set(carNo, car);
    peer.SetCar(carNo, Orvex::GarageAnswers::Properties(properties));
}

void HoldCards(Orvex::GarageAnswers& peer, int16_t cardNo, int32_t count) {
    auto card = player_card_info::New();
    card->SetPropTable(kCardCount, count);
    Store().playerCardDictionary.Set(cardNo, card);
    peer.SetCardCount(cardNo, count);
}

void SameBalances(Orvex::GarageAnswers& peer) {
    std::vector<int32_t> balances;
    for (int16_t key : kMoneyKeys)
        balances.push_back(Store().Money(key));
    peer.SetBalances(balances);
}

} // namespace Game::GarageActionsSeeds
