// Assets/garage/GarageTitleCar.cpp
// Title car, rent toggle and crew bonuses.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

void GarageUIManager::ShowTitleCarBtn(bool) {}

void GarageUIManager::SetTitleCar() {}

void GarageUIManager::InitRentToggleBtn() {}

void GarageUIManager::SetCrewInfo() {}

void GarageUIManager::ShowTitleCarResult() {}

void GarageUIManager::SelectToggleMyCar() {}

void GarageUIManager::SelectToggleRentCar() {}

void GarageUIManager::ShowRentCarInfo() {}

} // namespace Game
