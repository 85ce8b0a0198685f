// Assets/garage/ItemTrigger.h
#pragma once
// The tap of one race-item entry of the item shop: an offered item is chosen, a chosen one dropped,
// the greyed cheer entry explains why it is greyed.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct GarageUIManager;

struct ItemTrigger : Orvex::ScriptBehaviourLayout {
    // The garage screen, taken from "DualGarage(Clone)" by the first entry that starts without it.
    static inline GarageUIManager* garageUIManager = nullptr;

    int32_t selectedItemNo;

    void Start();
    void SelectItem();
    void RemoveItem();
    void DisableItem();
};

} // namespace Game
