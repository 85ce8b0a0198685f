// Assets/shop/ShopItemTrigger.cpp
#include "Assets/shop/ShopItemTrigger.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/shop/ShopUIManager.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

void ShopItemTrigger::Start() {
    FindScreen();
}

// The pointer is static, so the search of one row serves all the others. The ScriptBehaviour test
// catches a pointer that is still set although its screen is gone; the search then runs again and
// stores null when the scene has no such panel.
void ShopItemTrigger::FindScreen() {
    if (shopUIManager != nullptr && OrvexEngine::ScriptBehaviour(shopUIManager))
        return;
    const OrvexEngine::GameObject shop = OrvexEngine::GameObject::Find("Panel-Shop");
    shopUIManager = shop ? shop.GetComponent<ShopUIManager>() : nullptr;
}

// A tap may come before the row's first frame has started it.
void ShopItemTrigger::SelectShopItem() {
    FindScreen();
    // Without a screen the tap is dropped. With one, the screen's own gate decides whether it
    // counts.
    if (shopUIManager != nullptr)
        shopUIManager->SelectShopItem(selectedShopItemNo, itemID, itemName, itemCost);
}

ORVEX_SCRIPT_CLASS(ShopItemTrigger) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ShopItemTrigger")
        ORVEX_FIELD(selectedShopItemNo)
        ORVEX_FIELD(itemID)
        ORVEX_FIELD(itemName)
        ORVEX_FIELD(isEventItem)
        ORVEX_FIELD(itemCost)
        ORVEX_METHOD(SelectShopItem);
}

} // namespace Game
