// Assets/garage/GarageFuel.cpp
// Fuel consumption and charge closing.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

Orvex::ManagedCoroutine GarageUIManager::StartGasConsumeEffect() {
    co_return;
}

void GarageUIManager::SpendGasComplete() {}

void GarageUIManager::CloseChargeGasoline() {}

void GarageUIManager::ShowChargeGasolineResult() {}

} // namespace Game
