// Assets/garage/GarageTutorial.cpp
// Tutorial comments and the tuning tutorial.
#include "Assets/garage/GarageUIManager.h"

namespace Game {

void GarageUIManager::ShowTutorialComment() {}

void GarageUIManager::LoadString() {}

void GarageUIManager::SkipTutorialComment() {}

void GarageUIManager::TutorialCommentComplete() {}

void GarageUIManager::ShowTuningTutorial() {}

void GarageUIManager::ShowFirstTutorial() {}

void GarageUIManager::BrightOpenBG() {}

void GarageUIManager::AfterBrightBG() {}

void GarageUIManager::SelectTutorialCard() {}

void GarageUIManager::SelectDummyCard() {}

void GarageUIManager::TuningTutorialSelectCard() {}

void GarageUIManager::DummyTuningCardList() {}

void GarageUIManager::TuningTutorialComplete() {}

void GarageUIManager::ShowTuningTutorialComplete(int32_t) {}

void GarageUIManager::OpenDummyTuning() {}

void GarageUIManager::OpenDummyCardList() {}

} // namespace Game
