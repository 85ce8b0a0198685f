// Assets/garage_data/Tests/GarageScene.cpp
#include "Assets/garage_data/Tests/GarageScene.h"

#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_limit_info.h"
#include "Assets/protocol/garage/game_car_level_limit_table_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/garage/game_card_info.h"
#include "Assets/protocol/garage/game_card_table_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/garage/player_card_info.h"

namespace Game {

using namespace brask::protocol;

GarageTest::GarageTest() {
    RegisterGarageDataScripts();
}

GarageTest::~GarageTest() {
    // The tables go with the test, not whenever the collector finalizes the manager.
    if (GarageDataManager* manager = GarageDataManager::s_Instance.load())
        manager->Finalize();
    GarageDataManager::ReleaseInstance();
    GarageDataManager::rentCarLevel = 0;
    GarageDataManager::targetEffectCarNo = 0;
}

void GarageTest::TableCar(int16_t carNo, Properties properties, std::initializer_list<int16_t> caps) {
    if (Store().carTableDic == nullptr)
        Store().carTableDic = game_car_table_info::New();
    auto car = game_car_info::New();
    for (const auto& [key, value] : properties)
        car->SetPropTable(key, value);
    auto limits = game_car_level_limit_table_info::New();
    for (int16_t cap : caps)
        limits->SetLevelLimitTable(cap, game_car_level_limit_info::New());
    car->SetLevelLimitTableInfo(limits);
    Store().carTableDic->SetCarTable(carNo, car);
}

void GarageTest::TableCards(std::initializer_list<int16_t> cardNos) {
    if (Store().gameCardDictionary == nullptr)
        Store().gameCardDictionary = game_card_table_info::New();
    for (int16_t cardNo : cardNos)
        Store().gameCardDictionary->SetCardTable(cardNo, game_card_info::New());
}

void GarageTest::HoldCard(int16_t cardNo, int32_t count) {
    auto card = player_card_info::New();
    card->SetPropTable(651, count);
    Store().playerCardDictionary.Set(cardNo, card);
}

void GarageTest::HoldCar(int16_t carNo, Properties properties) {
    auto car = player_car_info::New();
    for (const auto& [key, value] : properties)
        car->SetPropTable(key, value);
    Store().playerCarDictionary.Set(carNo, car);
}

void GarageTest::TableCardBasis(std::initializer_list<std::pair<int16_t, int32_t>> cards) {
    if (Store().gameCardDictionary == nullptr)
        Store().gameCardDictionary = game_card_table_info::New();
    for (const auto& [cardNo, basis] : cards) {
        auto card = game_card_info::New();
        card->SetPropTable(322, basis);
        Store().gameCardDictionary->SetCardTable(cardNo, card);
    }
}

} // namespace Game
