// Assets/garage/GarageStageSetUp.cpp
// Stage set-up and track types: each mode's set-up keeps the race record its screen chose, then
// the record's road and weather become the track types the car lists match against.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/ClanManager.h"
#include "Assets/data/CupManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/clan/game_clan_match_race_info.h"
#include "Assets/protocol/clan/game_clan_mission_race_info.h"
#include "Assets/protocol/cup/game_cup_class_info.h"
#include "Assets/protocol/cup/game_cup_class_table_info.h"
#include "Assets/protocol/cup/game_cup_info.h"
#include "Assets/protocol/cup/game_expert_cup_class_info.h"
#include "Assets/protocol/cup/game_expert_cup_class_table_info.h"
#include "Assets/protocol/cup/game_expert_cup_info.h"
#include "Assets/protocol/league/game_league_race_info.h"
#include "Assets/protocol/league/game_league_race_track_info.h"
#include "Assets/protocol/stage/game_mission_info.h"
#include "Assets/protocol/stage/game_mission_race_info.h"
#include "Assets/protocol/stage/game_mission_race_table_info.h"
#include "Assets/protocol/stage/game_mission_table_info.h"
#include "Assets/protocol/stage/game_stage_race_info.h"
#include "Assets/protocol/stage/game_stage_race_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/control/RaceDoors.h"
#include "Assets/startup/GameManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

using brask::prop;

// Named apart from its neighbours' helpers, which share its unity source.
namespace stage_set_up {

// Road codes are compared whole, not as bit flags. A road outside these three, such as the 0 that
// stands for a missing record, gets no track type in TrackTypes.
constexpr int32_t kRoadOn = 1;
constexpr int32_t kRoadOff = 2;
constexpr int32_t kRoadBoth = 3;
// Every other weather value, 0 included, takes the plain track types.
constexpr int32_t kRain = 2;

// The track types of a road in a weather, on-road before off-road.
std::vector<int32_t> TrackTypes(int32_t road, int32_t weather) {
    const bool rain = weather == kRain;
    const int32_t on = rain ? GarageDataManager::kOnRoadRain : GarageDataManager::kOnRoad;
    const int32_t off = rain ? GarageDataManager::kOffRoadRain : GarageDataManager::kOffRoad;
    // For example, road 3 in weather 2 gives {kOnRoadRain, kOffRoadRain}, road 2 in weather 1
    // gives {kOffRoad}, and road 0 gives an empty list.
    switch (road) {
    case kRoadOn: return {on};
    case kRoadOff: return {off};
    case kRoadBoth: return {on, off};
    default: return {};
    }
}

// Reads both properties from any record type that has GetPropTable. A null record gives {0, 0},
// which TrackTypes turns into an empty list, so callers need no null test of their own.
template <typename Record>
std::pair<int32_t, int32_t> RoadAndWeather(const std::shared_ptr<Record>& record) {
    if (record == nullptr)
        return {0, 0};
    return {record->GetPropTable(prop::road), record->GetPropTable(prop::weather)};
}

// The first cup of a class in the table's order; none for a class without cups.
template <typename Cup, typename Table>
std::shared_ptr<Cup> FirstCup(const Table& cups) {
    // The loop returns in its first pass. An entry holding a null cup comes back as null too,
    // which the callers treat like a class without cups.
    for (const auto& entry : cups)
        return entry.second;
    return nullptr;
}

} // namespace stage_set_up

// A race the mode's screen chose but its table lacks keeps no record and names no track type; the
// start then refuses rather than send the last visit's race.
template <typename Record>
void GarageUIManager::KeepStageRecord(NativeHandle<std::shared_ptr<Record>>& field, std::shared_ptr<Record> record,
                                      const char* what) {
    // The field is written before the test, so a null record also replaces the one kept by an
    // earlier set-up. SetTrackInfo reads the field, not the parameter, and so has to come after
    // this.
    field.Get() = std::move(record);
    if (field.Get() == nullptr) {
        Tovrel::Logging::Log::Error(std::string("GarageUIManager: no race record for the ") + what);
        // SetTrackInfo does not run on this path, so without the clear the list would still hold
        // the previous race's track types.
        mTrackTypeList.Get().clear();
        return;
    }
    // SetTrackInfo picks its record by GameManager::mRaceMode, not by the field just written, so
    // the mode must already match the set-up being run.
    SetTrackInfo();
}

// The race starts null and stays so without a stage state or race table; KeepStageRecord then logs
// it and empties the track types.
void GarageUIManager::InitMissionStage() {
    const StageState* stage = StageManager::GetState();
    std::shared_ptr<brask::protocol::game_stage_race_info> race;
    if (stage != nullptr && stage->m_raceTable != nullptr)
        stage->m_raceTable->GetStageRaceTable(static_cast<int16_t>(stage->m_raceNo), race);
    KeepStageRecord(mRaceInfo, std::move(race), "mission");
}

// The lookup takes two steps: the selected mission from the special mission table, then the race
// inside it by m_raceNo, the same number InitMissionStage uses with its own table.
void GarageUIManager::InitSpecialMissionStage() {
    const StageState* stage = StageManager::GetState();
    std::shared_ptr<brask::protocol::game_mission_info> mission;
    std::shared_ptr<brask::protocol::game_mission_race_info> race;
    // The order of the tests matters, since each one guards the pointer the next one follows. A
    // failure at any step leaves the race null for KeepStageRecord to report.
    if (stage != nullptr && stage->m_specialMissionTable != nullptr &&
        stage->m_specialMissionTable->GetMissionTable(static_cast<int16_t>(stage->m_selectedSpecialMissionNo),
                                                      mission) &&
        mission != nullptr && mission->GetRaceTableInfo() != nullptr)
        mission->GetRaceTableInfo()->GetMissionRaceTable(static_cast<int16_t>(stage->m_raceNo), race);
    KeepStageRecord(mSpecialMissionRaceInfo, std::move(race), "special mission");
}

void GarageUIManager::InitClanMissionStage() {
    KeepStageRecord(mClanMissionRaceInfo, Orvex::GetModuleInterface<IClanMissionManager>().mRaceInfo(),
                    "clan mission");
}

// A class the table lacks ends the set-up untouched; a class without cups keeps an earlier record.
void GarageUIManager::InitChallengeStage() {
    CupManager* cups = CupManager::get_instance();
    std::shared_ptr<brask::protocol::game_cup_class_info> cupClass;
    if (cups == nullptr || cups->State().m_CupClassInfo == nullptr ||
        !cups->State().m_CupClassInfo->GetClassTable(static_cast<int16_t>(cups->State().mSelectClassNo), cupClass) ||
        cupClass == nullptr)
        return;
    // The field is replaced just when a cup was found. SetTrackInfo runs either way, so for a
    // class without cups the track types are worked out again from the record already held.
    if (auto first = stage_set_up::FirstCup<brask::protocol::game_cup_info>(cupClass->GetCupTable()))
        mCupInfo.Get() = std::move(first);
    SetTrackInfo();
}

// Follows the same steps as InitChallengeStage, with the expert manager, its class table and a
// field of its own.
void GarageUIManager::InitExpertChallengeStage() {
    ExpertCupManager* cups = ExpertCupManager::get_instance();
    std::shared_ptr<brask::protocol::game_expert_cup_class_info> cupClass;
    if (cups == nullptr || cups->State().m_CupClassInfo == nullptr ||
        !cups->State().m_CupClassInfo->GetExpertClassTable(static_cast<int16_t>(cups->State().mSelectClassNo),
                                                           cupClass) ||
        cupClass == nullptr)
        return;
    if (auto first =
            stage_set_up::FirstCup<brask::protocol::game_expert_cup_info>(cupClass->GetExpertCupTable()))
        mExpertCupInfo.Get() = std::move(first);
    SetTrackInfo();
}

void GarageUIManager::InitLeagueStage() {
    const LeagueState* league = LeagueManager::GetState();
    // Find gives a pointer to the table's shared pointer, so both the entry and the race it holds
    // are tested before use. What is kept is the race's track info, not the race itself.
    const std::shared_ptr<brask::protocol::game_league_race_info>* race =
        league != nullptr ? league->m_leagueRaceInfo.Find(static_cast<int16_t>(league->m_selectTrackNo)) : nullptr;
    KeepStageRecord(mLeagueRaceInfo, race != nullptr && *race != nullptr ? (*race)->GetTrackInfo() : nullptr,
                    "league");
}

// Also the practice race's and the local match's, which keep no record of their own.
void GarageUIManager::InitClanMatchStage() {
    // Without a clan state the earlier record stays. KeepStageRecord is not used here because a
    // practice race or local match may have no clan record, and a null one would clear the list
    // and skip SetTrackInfo.
    if (const ClanState* clan = ClanManager::GetState())
        mClanMatchRaceInfo.Get() = clan->mMatchRaceInfo;
    SetTrackInfo();
}

// Rebuilds the whole track type list from the current race mode. The pair starts at {0, 0}, so a
// mode whose source is missing ends with an empty list rather than the previous one.
void GarageUIManager::SetTrackInfo() {
    std::pair<int32_t, int32_t> roadAndWeather{0, 0};
    switch (GameManager::mRaceMode) {
    case GameManager::RACE_MISSION:
        roadAndWeather = stage_set_up::RoadAndWeather(mRaceInfo.Get());
        break;
    case GameManager::RACE_PRACTICE:
    case GameManager::RACE_BLUETOOTH:
        // Road and weather come straight from the manager here, as these modes have no record to
        // read.
        if (const PracticeManager* practice = PracticeManager::get_instance())
            roadAndWeather = {practice->road, practice->weather};
        break;
    case GameManager::RACE_SPECIAL_MISSION:
        roadAndWeather = stage_set_up::RoadAndWeather(mSpecialMissionRaceInfo.Get());
        break;
    case GameManager::RACE_CLAN_MISSION:
        roadAndWeather = stage_set_up::RoadAndWeather(mClanMissionRaceInfo.Get());
        break;
    case GameManager::RACE_CHALLENGE:
        // The car grade limit is taken along with the track, in this mode alone. Without a cup the
        // limit keeps its value while the track types become empty.
        if (mCupInfo.Get() != nullptr)
            mChallengeLimitCarGrade = mCupInfo.Get()->GetPropTable(prop::car_grade_limit);
        roadAndWeather = stage_set_up::RoadAndWeather(mCupInfo.Get());
        break;
    case GameManager::RACE_EXPERT_CHALLENGE:
        roadAndWeather = stage_set_up::RoadAndWeather(mExpertCupInfo.Get());
        break;
    case GameManager::RACE_LEAGUE:
        roadAndWeather = stage_set_up::RoadAndWeather(mLeagueRaceInfo.Get());
        break;
    // A mode without a case above, not just the clan match, reads the clan match record.
    default:
        roadAndWeather = stage_set_up::RoadAndWeather(mClanMatchRaceInfo.Get());
        break;
    }
    mTrackTypeList.Get() = stage_set_up::TrackTypes(roadAndWeather.first, roadAndWeather.second);
}

} // namespace Game
