// Assets/garage/RentCarTrigger.h
#pragma once
// The tap of a lender's entry: the garage shows the car that lender lends.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct GarageUIManager;

struct RentCarTrigger : Orvex::ScriptBehaviourLayout {
    // The garage screen, taken from "DualGarage(Clone)" by the first entry that starts without it.
    static inline GarageUIManager* garageUIManager = nullptr;

    int64_t userNo;

    void Start();
    void SelectCardItem();
};

} // namespace Game
