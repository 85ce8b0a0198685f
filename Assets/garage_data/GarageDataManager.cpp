// Assets/garage_data/GarageDataManager.cpp
#include "Assets/garage_data/GarageDataManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/garage/game_card_table_info.h"
#include "Assets/protocol/garage/player_card_info.h"

#include <algorithm>
#include <array>

namespace Game {

using namespace brask::protocol;

namespace {

constexpr int16_t kCardCount = 651;
constexpr std::array<int16_t, 5> kExpCards = {1998, 2998, 3998, 4998, 5998};
constexpr std::array<int16_t, 6> kJokerCards = {1999, 2999, 3999, 4999, 5999, 6999};

template <size_t N>
bool IsOneOf(const std::array<int16_t, N>& numbers, int16_t no) {
    return std::find(numbers.begin(), numbers.end(), no) != numbers.end();
}

} // namespace

void GarageDataManager::Construct() {
    dataMan = DataManager::get_instance();
}

DataStore* GarageDataManager::Data() {
    if (dataMan == nullptr)
        dataMan = DataManager::get_instance();
    if (dataMan == nullptr)
        Tovrel::Logging::Log::Error("GarageDataManager: no data store has woken");
    return dataMan != nullptr ? &dataMan->Store() : nullptr;
}

std::shared_ptr<game_car_info> GarageDataManager::GetGameCarInfo(int16_t carNo) {
    const DataStore* data = Data();
    std::shared_ptr<game_car_info> car;
    if (data == nullptr || data->carTableDic == nullptr || !data->carTableDic->GetCarTable(carNo, car))
        return nullptr;
    return car;
}

std::shared_ptr<player_card_info> GarageDataManager::GetPlayerCardInfo(int16_t cardNo) {
    const DataStore* data = Data();
    const std::shared_ptr<player_card_info>* card = data != nullptr ? data->playerCardDictionary.Find(cardNo) : nullptr;
    return card != nullptr ? *card : nullptr;
}

int32_t GarageDataManager::GetCardCount(int16_t itemNo) {
    const std::shared_ptr<player_card_info> card = GetPlayerCardInfo(itemNo);
    return card != nullptr ? card->GetPropTable(kCardCount) : 0;
}

bool GarageDataManager::IsExpCard(int16_t cardNo) {
    return IsOneOf(kExpCards, cardNo);
}

bool GarageDataManager::IsJokerCard(int16_t cardNo) {
    return IsOneOf(kJokerCards, cardNo);
}

bool GarageDataManager::IsValidCarCard(int16_t cardNo) {
    if (IsExpCard(cardNo) || IsJokerCard(cardNo))
        return false;
    const DataStore* data = Data();
    std::shared_ptr<game_card_info> card;
    return data != nullptr && data->gameCardDictionary != nullptr && data->gameCardDictionary->GetCardTable(cardNo, card);
}

} // namespace Game
