// Assets/garage_data/CarInfoPopupOpener.h
#pragma once
// The car information pop-up as a car card or icon reaches it: the pop-up belongs to the garage
// screens above this area, which install themselves here; the default shows nothing.
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

#include <cstdint>

namespace Game {

class CarInfoPopupOpener {
public:
    virtual ~CarInfoPopupOpener() = default;
    virtual void OpenCarDetailInfoPopup(int16_t /*carNo*/, int16_t /*carLv*/, int32_t /*type*/) {}
};

// The door as start-up reports it while it holds its default.
const Orvex::ModuleAreaDoors& GetCarInfoPopupDoors();

} // namespace Game
