// Assets/garage/CarInfoPopupDoor.h
#pragma once
// The car information pop-up as the garage data's card triggers reach it: the scene's
// "Panel-CarInfoPopup" shows the car, when the scene has one.
#include "Assets/garage_data/CarInfoPopupOpener.h"

namespace Game {

class CarInfoPopupDoor : public CarInfoPopupOpener {
public:
    void OpenCarDetailInfoPopup(int16_t carNo, int16_t carLv, int32_t type) override;

    // Fills the garage data's door with the pop-up.
    static void Install();
};

} // namespace Game
