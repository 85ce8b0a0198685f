// Assets/garage/GarageItemShop.cpp
// Race item shop: its closing and the purchase of a further item slot.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/kit/ScriptCalls.h"
#include "Assets/ui/UIPanel.h"
#include "OrvexEngine/Api/Object.h"

namespace Game {

// Named apart from its neighbours' helpers, which share its unity source.
namespace item_shop {

constexpr float kKeyReturnSeconds = 0.5f;

void DestroyEntries(std::vector<OrvexEngine::GameObject>& entries) {
    for (const OrvexEngine::GameObject& entry : entries) {
        if (entry)
            OrvexEngine::Object::Destroy(entry);
    }
    entries.clear();
}

} // namespace item_shop

using namespace item_shop;

void GarageUIManager::ClearItemShop() {
    DestroyEntries(mItemSelectTableList.Get());
    DestroyEntries(mItemTableList.Get());
    if (panelBuyItem != nullptr)
        OrvexEngine::ScriptBehaviour(panelBuyItem).gameObject().SetActive(false);
}

void GarageUIManager::OpenItemShop() {}

void GarageUIManager::CloseItemShop() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    ClearItemShop();
    Game::Invoke<&GarageUIManager::SetEnableKey>(*this, kKeyReturnSeconds);
}

void GarageUIManager::RequestBuySlot() {
    if (shopDataManager != nullptr)
        shopDataManager->RequestBuySlot(mSlotCount);
}

void GarageUIManager::ShowShopBuyItemResult() {}

void GarageUIManager::ShowSelectCarShopInfo(int32_t, ShopItemList*) {}

void GarageUIManager::ShowBuySlotResultSuccess(int32_t) {}

} // namespace Game
