// Assets/garage/GarageCarLists.cpp
// Car selection from the lists.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

void GarageUIManager::SelectCar(int16_t, bool) {}

void GarageUIManager::ScrollListComplete() {}

void GarageUIManager::AttachCar() {}

} // namespace Game
