// Assets/garage/SelectPartsItemTrigger.h
#pragma once
// The tap of one card slot of the tuning strip, the detail slots and the card grid: selectedPartNo
// names the card the slot shows, 1000 on an empty place that offers more card space.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct GarageUIManager;

struct SelectPartsItemTrigger : Orvex::ScriptBehaviourLayout {
    // The empty place's number, and the number the add and remove taps pass over.
    static constexpr int32_t kBuySlotNo = 1000;
    static constexpr int32_t kNoPart = -1;
    // Found by the first slot that starts, then shared by every slot; cleared when the garage goes.
    static inline GarageUIManager* garageUIManager = nullptr;

    int32_t selectedPartNo;

    void Start();
    void SelectCardItem();
    void SelectAddParts();
    void SelectRemoveParts();
    // The slot's info tap, which shows nothing more.
    void SelectShowPartsInfo();
};

} // namespace Game
