// Assets/garage/GarageStageSetUp.cpp
// Stage set-up and track types.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

void GarageUIManager::InitMissionStage() {}

void GarageUIManager::InitSpecialMissionStage() {}

void GarageUIManager::InitClanMissionStage() {}

void GarageUIManager::InitChallengeStage() {}

void GarageUIManager::InitExpertChallengeStage() {}

void GarageUIManager::InitLeagueStage() {}

void GarageUIManager::InitClanMatchStage() {}

void GarageUIManager::SetTrackInfo() {}

} // namespace Game
