// Assets/garage/GarageStageSetUp.cpp
// Stage set-up and track types: each mode's set-up keeps the race record its screen chose, then
// the record's road and weather become the track types the car lists match against.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/ClanManager.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/clan/game_clan_match_race_info.h"
#include "Assets/protocol/stage/game_stage_race_info.h"
#include "Assets/protocol/stage/game_stage_race_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"

namespace Game {

using brask::prop;

// Named apart from its neighbours' helpers, which share its unity source.
namespace stage_set_up {

constexpr int32_t kRoadOn = 1;
constexpr int32_t kRoadOff = 2;
constexpr int32_t kRoadBoth = 3;
constexpr int32_t kRain = 2;

// The track types of a road in a weather, on-road before off-road.
std::vector<int32_t> TrackTypes(int32_t road, int32_t weather) {
    const bool rain = weather == kRain;
    const int32_t on = rain ? GarageDataManager::kOnRoadRain : GarageDataManager::kOnRoad;
    const int32_t off = rain ? GarageDataManager::kOffRoadRain : GarageDataManager::kOffRoad;
    switch (road) {
    case kRoadOn: return {on};
    case kRoadOff: return {off};
    case kRoadBoth: return {on, off};
    default: return {};
    }
}

template <typename Record>
std::pair<int32_t, int32_t> RoadAndWeather(const std::shared_ptr<Record>& record) {
    if (record == nullptr)
        return {0, 0};
    return {record->GetPropTable(prop::road), record->GetPropTable(prop::weather)};
}

} // namespace stage_set_up

using namespace stage_set_up;

void GarageUIManager::InitMissionStage() {
    const StageState* stage = StageManager::GetState();
    std::shared_ptr<brask::protocol::game_stage_race_info> race;
    if (stage == nullptr || stage->m_raceTable == nullptr ||
        !stage->m_raceTable->GetStageRaceTable(static_cast<int16_t>(stage->m_raceNo), race)) {
        Tovrel::Logging::Log::Error("GarageUIManager: the mission's race is not in the stage's race table");
        return;
    }
    mRaceInfo.Get() = std::move(race);
    SetTrackInfo();
}

// The special mission's, the clan mission's, the cups' and the league's records come with their
// stage screens; until then their races name no track type.
void GarageUIManager::InitSpecialMissionStage() { SetTrackInfo(); }

void GarageUIManager::InitClanMissionStage() { SetTrackInfo(); }

void GarageUIManager::InitChallengeStage() { SetTrackInfo(); }

void GarageUIManager::InitExpertChallengeStage() { SetTrackInfo(); }

void GarageUIManager::InitLeagueStage() { SetTrackInfo(); }

// Also the practice race's and the local match's, which keep no record of their own.
void GarageUIManager::InitClanMatchStage() {
    if (const ClanState* clan = ClanManager::GetState())
        mClanMatchRaceInfo.Get() = clan->mMatchRaceInfo;
    SetTrackInfo();
}

void GarageUIManager::SetTrackInfo() {
    std::pair<int32_t, int32_t> roadAndWeather{0, 0};
    switch (GameManager::mRaceMode) {
    case GameManager::RACE_MISSION:
        roadAndWeather = RoadAndWeather(mRaceInfo.Get());
        break;
    case GameManager::RACE_PRACTICE:
    case GameManager::RACE_BLUETOOTH:
        if (const PracticeManager* practice = PracticeManager::get_instance())
            roadAndWeather = {practice->road, practice->weather};
        break;
    case GameManager::RACE_SPECIAL_MISSION:
    case GameManager::RACE_CLAN_MISSION:
    case GameManager::RACE_CHALLENGE:
    case GameManager::RACE_EXPERT_CHALLENGE:
    case GameManager::RACE_LEAGUE:
        break;
    default:
        roadAndWeather = RoadAndWeather(mClanMatchRaceInfo.Get());
        break;
    }
    mTrackTypeList.Get() = TrackTypes(roadAndWeather.first, roadAndWeather.second);
}

} // namespace Game
