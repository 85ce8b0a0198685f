// Assets/garage/GarageCarInfo.cpp
// Car data panel and car icons.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

void GarageUIManager::ShowCarInfo(int16_t) {}

void GarageUIManager::InitCarValue() {}

Orvex::ManagedCoroutine GarageUIManager::LoadCarIcon(UITexture*, Orvex::ManagedString*) {
    co_return;
}

Orvex::ManagedCoroutine GarageUIManager::LoadPartsIcon(UITexture*, Orvex::ManagedString*) {
    co_return;
}

void GarageUIManager::SetAccelType(UILabel*, const brask::protocol::game_car_level_stat_info*) {}

void GarageUIManager::ShowCarTypeIcon(const brask::protocol::game_car_info*) {}

void GarageUIManager::DrawCarTypeIcon(UISprite*, UISprite*, const brask::protocol::game_car_info*) {}

} // namespace Game
