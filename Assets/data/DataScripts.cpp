// Assets/data/DataScripts.cpp
#include "Assets/data/DataScripts.h"

#include "Assets/data/BatteryManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

void DefineDataScripts(Orvex::ManagedImage& image) {
    DefineClass<DataManager, Orvex::ScriptBehaviourLayout>(image, kDataNamespace, "DataManager")
        .Field<&DataManager::playerManager>("playerManager")
        .Field<&DataManager::missionManager>("missionManager")
        .Field<&DataManager::m_Store>("m_Store")
        .Message<&DataManager::Awake>(Messages::Awake)
        .Message<&DataManager::OnDestroy>(Messages::OnDestroy)
        .Finalizer<&DataManager::Finalize>();
    DefineClass<PlayerDataManager, Orvex::ManagedObject>(image, kDataNamespace, "PlayerDataManager")
        .Field<&PlayerDataManager::store>("store")
        .Field<&PlayerDataManager::playerClanValue>("playerClanValue")
        .Field<&PlayerDataManager::lastRaceResultValue>("lastRaceResultValue")
        .Field<&PlayerDataManager::game_league_progress>("game_league_progress")
        .Field<&PlayerDataManager::game_cup_progress>("game_cup_progress")
        .Field<&PlayerDataManager::game_clan_progress>("game_clan_progress");
    DefineDelegate<RefreshMissionDataSuccess>(image, kDataNamespace, "RefreshMissionDataSuccess");
    DefineDelegate<ErrorResult>(image, kDataNamespace, "ErrorResult");
    DefineClass<MissionDataManager, Orvex::ManagedObject>(image, kDataNamespace, "MissionDataManager")
        .Field<&MissionDataManager::store>("store")
        .Field<&MissionDataManager::refreshMissionDataSuccess>("refreshMissionDataSuccess")
        .Field<&MissionDataManager::errorResult>("errorResult");
    DefineClass<BatteryManager, Orvex::ManagedObject>(image, kDataNamespace, "BatteryManager");
    DefineClass<StageManager, Orvex::ManagedObject>(image, kDataNamespace, "StageManager")
        .Field<&StageManager::m_State>("m_State")
        .Finalizer<&StageManager::Finalize>();
}

} // namespace

void RegisterDataScripts() {
    RegisterKitAssembly();
    Orvex::ManagedRuntime::GetDomain()->RegisterImage("Assembly-Data", kDataAssemblyName, &DefineDataScripts);
}

} // namespace Game
