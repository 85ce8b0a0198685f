// Assets/data/MissionDataManager.cpp
#include "Assets/data/MissionDataManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/kit/Delegate.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/stage/game_mission_info.h"
#include "Assets/protocol/stage/game_mission_race_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"

namespace Game {
namespace {

// The mission's end, in seconds since 1970 (server time).
constexpr int16_t kMissionEndTime = brask::prop::close_time;

const DataStore* HeldStore(DataManager* store) { return store != nullptr ? &store->Store() : nullptr; }

// A property of the store's current mission; 0 without one.
int32_t MissionProperty(DataManager* store, int16_t key) {
    // Both the store and its mission may be absent, and both cases end in 0, so callers can't tell
    // a missing mission from a property that is 0.
    const DataStore* data = HeldStore(store);
    return data != nullptr && data->missionInfo != nullptr ? data->missionInfo->GetPropTable(key) : 0;
}

} // namespace

int32_t MissionDataManager::get_missionNo() const { return MissionProperty(store, brask::prop::mission_no); }

// True once fewer than two whole minutes are left: a gap of 2 gives false, 1 gives true. Without a
// mission the end time passed on is 0.
bool MissionDataManager::IsRefreshMissionData() const {
    return Common::Util::GetCurTimeGapMinutes(MissionProperty(store, kMissionEndTime)) < 2;
}

// Shows only the largest unit that is above zero and drops the rest. With a gap of 0 days and 5
// hours, mode 1 picks "HOUR" and any other mode "REMAIN_HOUR", both formatted with 5.
std::string MissionDataManager::GetMissionRemainTime(int32_t mode) const {
    const int64_t end = MissionProperty(store, kMissionEndTime);
    const char* key = nullptr;
    int32_t value = 0;
    if (const int32_t days = Common::Util::GetCurTimeGapDays(end); days > 0) {
        key = mode == 1 ? "DAY" : "REMAIN_DAY";
        value = days;
    } else if (const int32_t hours = Common::Util::GetCurTimeGapHours(end); hours > 0) {
        key = mode == 1 ? "HOUR" : "REMAIN_HOUR";
        value = hours;
    } else if (const int32_t minutes = Common::Util::GetCurTimeGapMinutes(end); minutes > 0) {
        key = mode == 1 ? "MIN" : "REMAIN_MIN";
        value = minutes;
    } else {
        // Reached when none of the three gaps is positive, which includes a last stretch of less
        // than a minute. This text takes no number.
        return Localization::Localize("LABEL_SHORT_REMAIN_NONE");
    }
    return LocalizeWithNumber(key, value);
}

// Gives null for a missing store or an unknown key; otherwise the caller shares ownership of the
// record.
std::shared_ptr<brask::protocol::game_mission_race_info> MissionDataManager::GetMissionRaceInfo(int16_t key) const {
    const DataStore* data = HeldStore(store);
    const auto* entry = data != nullptr ? data->missionRaceInfoDic.Find(key) : nullptr;
    return entry != nullptr ? *entry : nullptr;
}

// The store is looked up here once and not again in this code, so if it is null the getters keep
// answering 0 or null.
void MissionDataManager::Construct() {
    store = DataManager::get_instance();
}

void MissionDataManager::add_refreshMissionDataSuccess(RefreshMissionDataSuccess* value) {
    AddHandler(refreshMissionDataSuccess, value);
}
void MissionDataManager::remove_refreshMissionDataSuccess(RefreshMissionDataSuccess* value) {
    RemoveHandler(refreshMissionDataSuccess, value);
}
void MissionDataManager::add_errorResult(ErrorResult* value) { AddHandler(errorResult, value); }
void MissionDataManager::remove_errorResult(ErrorResult* value) { RemoveHandler(errorResult, value); }

// First of two chained requests: the table is asked for only after the mission data came back with
// result 1. One refresh thus raises either the success event, at the very end, or the error event
// with the code of the step that failed.
void MissionDataManager::RefreshMissionGameDataInfo() {
    // Without a store neither event is raised, so a listener gets no answer; only the log tells of
    // it.
    if (store == nullptr) {
        Tovrel::Logging::Log::Error("MissionDataManager: made before the data store woke; it holds no store");
        return;
    }
    store->Store().RequestGameMissionData([this](int32_t result) {
        if (result == 1)
            RefreshMissionTableDataInfo();
        else
            InvokeIfSet(errorResult, result);
    });
}

void MissionDataManager::RefreshMissionTableDataInfo() {
    if (store == nullptr)
        return;
    store->Store().RequestMissionTableData([this](int32_t result) {
        if (result == 1)
            InvokeIfSet(refreshMissionDataSuccess);
        else
            InvokeIfSet(errorResult, result);
    });
}

} // namespace Game
