// Assets/data/DataManager.h
#pragma once
// The client data store's component: one on the start-up scene's object, kept across loads; a
// copy in a later scene removes itself. Its state is the DataStore it holds.
#include "Assets/data/DataStore.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"

namespace Game {

struct MissionDataManager;
struct PlayerDataManager;

struct DataManager : PersistentSingleton<DataManager> {
    // The plain managers it links, held as objects: their classes refer back to this one.
    Orvex::ManagedObject* playerManager;
    Orvex::ManagedObject* missionManager;
    NativeHandle<DataStore> m_Store;

    // The live store's component, or null before any has woken; never makes one.
    static DataManager* get_instance() { return GetInstance(); }
    // The live store, or null.
    static DataStore* GetStore();

    DataStore& Store() { return m_Store.Get(); }
    PlayerDataManager* GetPlayerManager() const;
    MissionDataManager* GetMissionManager() const;

    void Awake();
    void OnAwake();
    void OnDestroy();
    void Finalize();
};

} // namespace Game
