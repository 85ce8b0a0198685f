// Assets/garage/CardListItemTrigger.h
#pragma once
// The click of one slot of the garage's car lists: an empty slot (1000) opens the gacha over the
// garage, an own car (userNo -1) selects that car, a rent car (selectedCarNo 0) selects its owner.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct GarageUIManager;

struct CardListItemTrigger : Orvex::ScriptBehaviourLayout {
    // The garage screen, taken from "DualGarage(Clone)" by the first slot that starts without it;
    // cleared when the garage goes.
    static inline GarageUIManager* garageUIManager = nullptr;

    int32_t selectedCarNo;
    int64_t userNo;
    bool isEnableOverLimit;

    void Start();
    void SelectCardItem();
};

} // namespace Game
