// Assets/data/MissionDataManager.h
#pragma once
// The mission data's two-step refresh, with its success and error events. The store's two mission
// loaders deliver nothing, the second reporting 0, so a refresh ends in errorResult(0). A plain
// manager, made on first access.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brask::protocol {
class game_mission_race_info;
} // namespace brask::protocol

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
    // mission_no (305) of the store's missionInfo; 0 without one.
    int32_t get_missionNo() const;
    // Fewer than 2 whole minutes to the mission's end (359, server time), or past it.
    bool IsRefreshMissionData() const;
    // The remaining days, else hours, else minutes in the localized "DAY"/"HOUR"/"MIN" texts (mode
    // 1) or their "REMAIN_*" forms; "LABEL_SHORT_REMAIN_NONE" under a minute.
    std::string GetMissionRemainTime(int32_t mode) const;
    // The store's mission race of this key; null when absent.
    std::shared_ptr<brask::protocol::game_mission_race_info> GetMissionRaceInfo(int16_t key) const;
    // Asks the race table and ignores the answer.
    int32_t GetMissionRaceAp(int16_t) { return -1; }
    int32_t GetMissionCompleteCount() { return 0; }
    void SetMissionCompleteCount(int32_t) {}
};

} // namespace Game
