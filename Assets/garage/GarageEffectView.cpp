// Assets/garage/GarageEffectView.cpp
// Car effect view.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

void GarageUIManager::ShowEffectCarInfo(bool) {}

Orvex::ManagedCoroutine GarageUIManager::WaitDisable() {
    co_return;
}

void GarageUIManager::CloseEffectView() {}

} // namespace Game
