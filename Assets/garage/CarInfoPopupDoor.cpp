// Assets/garage/CarInfoPopupDoor.cpp
#include "Assets/garage/CarInfoPopupDoor.h"

#include "Assets/garage/UICarInfoPopupManager.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {

// Forwards a card's request to the pop-up in the scene. The panel is looked up at each call, so no
// pointer to a pop-up is kept; without the panel or its component the request is dropped.
void CarInfoPopupDoor::OpenCarDetailInfoPopup(int16_t carNo, int16_t carLv, int32_t type) {
    const OrvexEngine::GameObject panel = OrvexEngine::GameObject::Find("Panel-CarInfoPopup");
    if (UICarInfoPopupManager* popup = panel ? panel.GetComponent<UICarInfoPopupManager>() : nullptr)
        popup->OpenCarDetailInfoPopup(carNo, carLv, type);
}

void CarInfoPopupDoor::Install() {
    // Static because the installed door is reached by its address after Install has returned.
    static CarInfoPopupDoor door;
    Orvex::InstallAreaDoor<CarInfoPopupOpener>("OrvexGarage", "CarInfoPopupOpener", &door);
}

} // namespace Game
