// Assets/garage/GarageCardActions.cpp
// Break, build, sell and over-limit actions.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

void GarageUIManager::StartOverLimit() {}

void GarageUIManager::StartBreak() {}

void GarageUIManager::StartBuild() {}

void GarageUIManager::CloseBreakResult() {}

void GarageUIManager::CloseSellPopup() {}

void GarageUIManager::ShowOverLimitResult(bool) {}

void GarageUIManager::ShowBreakResult(CardGainDic*) {}

void GarageUIManager::ShowSellCardResult() {}

void GarageUIManager::ShowBuildCarResult() {}

void GarageUIManager::ReverseWhiteEffect() {}

} // namespace Game
