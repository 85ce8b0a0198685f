// Assets/data/Tests/ReleasedDataManagers.h
#pragma once
// For a scene's teardown: the data store's component and every request manager let go, so that
// the collection after the scene finalizes them and the next test makes its own.
#include "Assets/data/BatteryManager.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/MessageDataManager.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/StageManager.h"

namespace Game {

inline void ReleaseDataManagers() {
    DataManager::ClearInstance();
    PracticeManager::ClearInstance();
    PlayerDataManager::ReleaseInstance();
    StageManager::ReleaseInstance();
    BatteryManager::ReleaseInstance();
    MissionDataManager::ReleaseInstance();
    LeagueManager::ReleaseInstance();
    MessageDataManager::ReleaseInstance();
    CrewDataManager::ReleaseInstance();
    // A clan screen's timeline start left unanswered would keep the next scene's from starting.
    ClanManager::ReleaseInstance();
    CupManager::ClearInstance();
    ExpertCupManager::ClearInstance();
}

} // namespace Game
