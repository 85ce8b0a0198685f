// Assets/shop/GachaTrigger.h
#pragma once
// On each slot of the card coin shop: holds the slot's card, entry key, price and whether the
// player may buy it now, and hands a tap to the gacha screen.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct GachaUIManager;

struct GachaTrigger : Orvex::ScriptBehaviourLayout {
    // Found once, when still null or gone with an earlier scene.
    static inline GachaUIManager* gachaUIManager = nullptr;

    // 0 for an empty slot.
    int32_t selectedCarNo;
    int32_t index;
    int32_t cardPrice;
    bool isEnableBuy;

    void Start();
    void SelectCardItem();

private:
    void FindScreen();
};

} // namespace Game
