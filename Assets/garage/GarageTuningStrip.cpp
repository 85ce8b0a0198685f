// Assets/garage/GarageTuningStrip.cpp
// Tuning card strip and tuning.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

void GarageUIManager::ShowTuningCardList() {}

void GarageUIManager::SkipTuningSlideEffect() {}

void GarageUIManager::AddCard(int32_t) {}

void GarageUIManager::TuningCarInfo() {}

void GarageUIManager::UpdateTuningGage() {}

void GarageUIManager::RunTuningTimer() {}

void GarageUIManager::PlayTuningGageSound() {}

void GarageUIManager::ShowTuningResult() {}

} // namespace Game
