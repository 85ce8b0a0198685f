// Assets/garage_data/CarDetailInfoScrollItemTrigger.h
#pragma once
// The car a card or icon stands for, which a touch on it shows in the car information pop-up. The
// pop-up belongs to the car collection's screens; until they are here the trigger carries its car.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct CarDetailInfoScrollItemTrigger : Orvex::ScriptBehaviourLayout {
    // 0: an empty card.
    int16_t carNo;
    // 0: the car's highest level is shown.
    int16_t carLv;
    // The view kind: 0 default, 1 collection, 2 catalogue.
    int32_t type;
};

} // namespace Game
