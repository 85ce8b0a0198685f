// Assets/garage/GarageCardGrid.cpp
// Card grid selection.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

void GarageUIManager::SelectCardItem(int32_t) {}

void GarageUIManager::OpenCardList(bool) {}

} // namespace Game
