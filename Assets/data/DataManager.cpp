// Assets/data/DataManager.cpp
#include "Assets/data/DataManager.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataDoors.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "OrvexEngine/Api/Application.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

// Brings up the store component, links the mission and player managers to it and takes the store
// down again. Awake goes on to OnAwake only for the copy that claims the instance, and OnDestroy
// releases the store only when ReleaseInstance confirms the claim.
DataStore* DataManager::GetStore() {
    DataManager* manager = GetInstance();
    return manager != nullptr ? &manager->Store() : nullptr;
}

PlayerDataManager* DataManager::GetPlayerManager() const {
    return static_cast<PlayerDataManager*>(playerManager);
}

MissionDataManager* DataManager::GetMissionManager() const {
    return static_cast<MissionDataManager*>(missionManager);
}

void DataManager::Awake() {
    if (!ClaimInstance())
        return;
    OnAwake();
}

void DataManager::OnAwake() {
    missionManager = MissionDataManager::GetInstance();
    playerManager = PlayerDataManager::GetInstance();
    // Made now, so its slots follow every crew set the store takes.
    CrewDataManager::GetInstance();
    DataStore& store = Store();
    store.achieveManager = &Orvex::GetModuleInterface<IAchieveDataManager>();
    const std::string folder = OrvexEngine::ToUTF8(OrvexEngine::Application::persistentDataPath());
    DataStore::constFileDirectory = folder + "/";
    // A path set before this wakes is kept.
    if (RankData::m_path.empty())
        RankData::m_path = folder;
}

void DataManager::OnDestroy() {
    if (ReleaseInstance())
        m_Store.Release();
}

// Does not ask for the claim, so a copy that lost in Awake gives up its handle here; after
// OnDestroy it is a second Release on the same handle.
void DataManager::Finalize() {
    m_Store.Release();
}

} // namespace Game
