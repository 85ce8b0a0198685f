// Assets/garage/GarageFilters.cpp
// Car and card filter menus.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

void GarageUIManager::OpenSortingMenu() {}

void GarageUIManager::OpenCardSortingMenu() {}

void GarageUIManager::CloseCarSorting() {}

void GarageUIManager::CloseCardSorting() {}

void GarageUIManager::CloseSortingMenu() {}

} // namespace Game
