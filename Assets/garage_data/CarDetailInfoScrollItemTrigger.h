// Assets/garage_data/CarDetailInfoScrollItemTrigger.h
#pragma once
// The car a card or icon stands for, which a touch on it shows in the car information pop-up.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Game {

struct CarDetailInfoScrollItemTrigger : Orvex::ScriptBehaviourLayout {
    // The view kind the pop-up shows the car in.
    enum infoType : int32_t { DEFAULT = 0, COLLECTION = 1, CATALOG = 2 };

    // 0: an empty card.
    int16_t carNo;
    // 0: the car's highest level is shown.
    int16_t carLv;
    int32_t type;

    // Nothing for an empty card; otherwise the pop-up opens on the trigger's car.
    void OnCarIconClicked();
};

} // namespace Game
