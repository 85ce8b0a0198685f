// Assets/garage/SelectPartsItemTrigger.h
#pragma once
// The tap of one card slot of the tuning strip, the detail slots and the card grid: selectedPartNo
// names the card the slot shows, 1000 on an empty place that offers more card space.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct SelectPartsItemTrigger : Orvex::ScriptBehaviourLayout {
    int32_t selectedPartNo;
};

} // namespace Game
