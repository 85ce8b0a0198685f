// Assets/garage/GarageCompound.cpp
// Compound card picking, compound and evolve closing.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

void GarageUIManager::SelectCompoundCardList() {}

void GarageUIManager::SelectCompoundCardComplete() {}

void GarageUIManager::CloseCompoundMenu() {}

void GarageUIManager::CloseCompoundEffect() {}

void GarageUIManager::CloseEvolve() {}

void GarageUIManager::CloseEvolveBusterPopup() {}

void GarageUIManager::CompoundScrollListComplete() {}

void GarageUIManager::SelectCompoundCardList1() {}

void GarageUIManager::SelectCompoundCardList2() {}

void GarageUIManager::ShowCompoundCard(OrvexEngine::GameObject, int32_t, int16_t) {}

void GarageUIManager::SetCompoundPercent(bool) {}

void GarageUIManager::ShowCompoundResult(int16_t) {}

void GarageUIManager::ShowCompoundResultInfo() {}

} // namespace Game
