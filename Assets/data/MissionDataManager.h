// Assets/data/MissionDataManager.h
#pragma once
// The mission data's two-step refresh, with its success and error events. The store's two mission
// loaders deliver nothing, the second reporting 0, so a refresh ends in errorResult(0). A plain
// manager, made on first access.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>

namespace Game {

struct DataManager;

struct RefreshMissionDataSuccess : Delegate<void()> {};
struct ErrorResult : Delegate<void(int32_t)> {};

struct MissionDataManager : Singleton<MissionDataManager> {
    DataManager* store;
    RefreshMissionDataSuccess* refreshMissionDataSuccess;
    ErrorResult* errorResult;

    static MissionDataManager* get_instance() { return GetInstance(); }
    void Construct();

    // Listeners run in the order added; removing takes the last run of the value's handlers.
    void add_refreshMissionDataSuccess(RefreshMissionDataSuccess* value);
    void remove_refreshMissionDataSuccess(RefreshMissionDataSuccess* value);
    void add_errorResult(ErrorResult* value);
    void remove_errorResult(ErrorResult* value);

    // Both steps complete within the call.
    void RefreshMissionGameDataInfo();
    void RefreshMissionTableDataInfo();
    // Asks the race table and ignores the answer.
    int32_t GetMissionRaceAp(int16_t) { return -1; }
    int32_t GetMissionCompleteCount() { return 0; }
    void SetMissionCompleteCount(int32_t) {}
};

} // namespace Game
