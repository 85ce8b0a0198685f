// Assets/garage/GarageItemShop.cpp
// Race item shop.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

void GarageUIManager::OpenItemShop() {}

void GarageUIManager::CloseItemShop() {}

void GarageUIManager::RequestBuySlot() {}

void GarageUIManager::ShowShopBuyItemResult() {}

void GarageUIManager::ShowSelectCarShopInfo(int32_t, ShopItemList*) {}

void GarageUIManager::ShowBuySlotResultSuccess(int32_t) {}

} // namespace Game
