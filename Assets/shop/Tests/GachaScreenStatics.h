// Assets/shop/Tests/GachaScreenStatics.h
#pragma once
#include "Assets/shop/GachaScrollList.h"
#include "Assets/shop/GachaTrigger.h"
#include "Assets/shop/GachaUIManager.h"

namespace Game {

// The managers and openers the gacha screen keeps class-wide across its copies, which the screen
// of a scene of its own must not find.
inline void ForgetGachaScreenStatics() {
    GachaUIManager::playerDataManager = nullptr;
    GachaUIManager::garageDataManager = nullptr;
    GachaUIManager::gachaDataManager = nullptr;
    GachaUIManager::shopUIManager = nullptr;
    GachaUIManager::popupUIManager = nullptr;
    GachaUIManager::garageUIManager = nullptr;
    GachaUIManager::uiMissionStage = nullptr;
    GachaUIManager::crewDataManager = nullptr;
    GachaScrollList::garageDataManager = nullptr;
    GachaTrigger::gachaUIManager = nullptr;
}

} // namespace Game
