// Assets/shop/ShopItemTrigger.h
#pragma once
// On each row of the shop's product list: a tap hands the row's product to the shop screen.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct ShopUIManager;

struct ShopItemTrigger : Orvex::ScriptBehaviourLayout {
    // Found once, when still null or gone with an earlier scene.
    static inline ShopUIManager* shopUIManager = nullptr;

    int16_t selectedShopItemNo;
    Orvex::ManagedString* itemID;
    Orvex::ManagedString* itemName;
    bool isEventItem;
    int32_t itemCost;

    void Start();
    void SelectShopItem();

private:
    void FindScreen();
};

} // namespace Game
