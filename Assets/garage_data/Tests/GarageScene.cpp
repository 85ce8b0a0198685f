// Assets/garage_data/Tests/GarageScene.cpp
#include "Assets/garage_data/Tests/GarageScene.h"

#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/protocol/garage/game_car_info.h"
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
    GarageDataManager::ReleaseInstance();
    GarageDataManager::rentCarLevel = 0;
    GarageDataManager::targetEffectCarNo = 0;
}

void GarageTest::TableCar(int16_t carNo, Properties properties) {
    if (Store().carTableDic == nullptr)
        Store().carTableDic = std::make_shared<game_car_table_info>();
    auto car = std::make_shared<game_car_info>();
    for (const auto& [key, value] : properties)
        car->SetPropTable(key, value);
    Store().carTableDic->SetCarTable(carNo, car);
}

void GarageTest::TableCards(std::initializer_list<int16_t> cardNos) {
    if (Store().gameCardDictionary == nullptr)
        Store().gameCardDictionary = std::make_shared<game_card_table_info>();
    for (int16_t cardNo : cardNos)
        Store().gameCardDictionary->SetCardTable(cardNo, std::make_shared<game_card_info>());
}

void GarageTest::HoldCard(int16_t cardNo, int32_t count) {
    auto card = std::make_shared<player_card_info>();
    card->SetPropTable(651, count);
    Store().playerCardDictionary.Set(cardNo, card);
}

void GarageTest::HoldCar(int16_t carNo, int32_t level) {
    auto car = std::make_shared<player_car_info>();
    car->SetPropTable(324, level);
    Store().playerCarDictionary.Set(carNo, car);
}

} // namespace Game
