// Assets/garage_data/CarDetailInfoScrollItemTrigger.cpp
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"

#include "Assets/garage_data/CarInfoPopupOpener.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

void CarDetailInfoScrollItemTrigger::OnCarIconClicked() {
    if (carNo == 0)
        return;
    // The opener is looked up at each click, so whichever one is installed by then answers. A
    // level of 0 is passed on unchanged.
    Orvex::GetModuleInterface<CarInfoPopupOpener>().OpenCarDetailInfoPopup(carNo, carLv, type);
}

} // namespace Game
