// Assets/race/control/RaceManagerOpponents.cpp
// The races against computer opponents from a race position table (missions, the clan mission)
// and against ranked players' cars (league, cup, expert cup).
#include "Assets/race/control/RaceManager.h"

#include "Assets/data/CupManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/RaceData.h"
#include "Assets/data/StageManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/game_clan_mission_race_info.h"
#include "Assets/protocol/cup/game_cup_class_info.h"
#include "Assets/protocol/cup/game_cup_class_table_info.h"
#include "Assets/protocol/cup/game_cup_info.h"
#include "Assets/protocol/cup/game_each_race_condition_table_info.h"
#include "Assets/protocol/cup/game_each_race_position_table_info.h"
#include "Assets/protocol/cup/game_expert_cup_class_info.h"
#include "Assets/protocol/cup/game_expert_cup_class_table_info.h"
#include "Assets/protocol/cup/game_expert_cup_info.h"
#include "Assets/protocol/cup/game_race_condition_table_info.h"
#include "Assets/protocol/cup/game_race_position_info.h"
#include "Assets/protocol/cup/game_race_position_table_info.h"
#include "Assets/protocol/cup/player_cup_class_rank_table_info.h"
#include "Assets/protocol/cup/player_cup_position_car_info.h"
#include "Assets/protocol/cup/player_expert_cup_class_rank_table_info.h"
#include "Assets/protocol/cup/player_expert_cup_position_car_info.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_limit_info.h"
#include "Assets/protocol/garage/game_car_level_limit_table_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/league/game_league_race_info.h"
#include "Assets/protocol/league/game_league_race_track_info.h"
#include "Assets/protocol/league/player_ghost_play_table_info.h"
#include "Assets/protocol/league/player_league_position_car_info.h"
#include "Assets/protocol/league/player_league_race_rank_table_info.h"
#include "Assets/protocol/stage/game_mission_info.h"
#include "Assets/protocol/stage/game_mission_race_info.h"
#include "Assets/protocol/stage/game_mission_race_table_info.h"
#include "Assets/protocol/stage/game_stage_race_info.h"
#include "Assets/protocol/stage/game_stage_race_table_info.h"
#include "Assets/race/control/RaceDoors.h"
#include "Assets/race/control/RaceSetupTables.h"
#include "Assets/startup/LoadingScreenType.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <functional>

namespace Game {

using namespace brask::protocol;

namespace {

using CarList = std::vector<std::shared_ptr<RaceCarData>>;

std::string RaceText(int32_t raceNo) {
    return " of race " + std::to_string(raceNo);
}

// A look-up by the race number's 16-bit key in a table set that may be missing; null, logged,
// when the set or the race is.
template <typename Record, typename Set, typename Lookup>
std::shared_ptr<Record> RaceRecord(const char* mode, const std::shared_ptr<Set>& set, int32_t raceNo, Lookup lookup,
                                   const char* what) {
    std::shared_ptr<Record> record;
    // The tests run from left to right: the set must exist before it is searched, and FitsKey
    // comes before the cast, which would turn race 70000 into key 4464 and find the wrong race. A
    // key that is present with a null record counts as missing.
    if (set == nullptr || !RaceSetupTables::FitsKey(raceNo) ||
        !std::invoke(lookup, *set, static_cast<int16_t>(raceNo), record) || record == nullptr) {
        RaceSetupTables::ReportMissing(mode, what + RaceText(raceNo));
        return nullptr;
    }
    // The caller gets a share in the record, so it stays alive even if the table lets go of it.
    return record;
}

// The condition values of keys 1, 2, … in order; nullopt, logged, when a key is missing.
std::optional<std::vector<int32_t>> MissionParams(const char* mode, const game_race_condition_table_info& table) {
    // Keys count from 1 and the vector from 0, so key k lands at k - 1. Keys 1, 2 and 3 fill
    // places 0, 1 and 2; with keys 1, 2 and 4 the count is also 3, and the search for key 3 ends
    // the set-up.
    std::vector<int32_t> params(table.GetConditionTable().Count());
    for (size_t k = 1; k <= params.size(); ++k) {
        if (!table.GetConditionTable(static_cast<int16_t>(k), params[k - 1])) {
            RaceSetupTables::ReportMissing(mode, "race condition " + std::to_string(k));
            return std::nullopt;
        }
    }
    return params;
}

// The largest level of the car's level limits, and at least 1.
int32_t MaxLevel(const game_car_info& car) {
    // Starting from 1 gives a car without a limit table, or with only null limits, a usable level.
    int32_t max = 1;
    if (const std::shared_ptr<game_car_level_limit_table_info>& limits = car.GetLevelLimitTableInfo()) {
        for (const auto& [key, limit] : limits->GetLevelLimitTable()) {
            if (limit != nullptr)
                max = std::max(max, limit->GetPropTable(brask::prop::car_limit_lv));
        }
    }
    return max;
}

// The computer cars of a position table, entries 1 to n - 1 around the player's slot: grid
// positions 0, 1, 2, … in key order, skipping the player's. False, logged, for a missing key,
// car or level.
bool AddComputerCars(const char* mode, const DataStore& store, const game_race_position_table_info& table,
                     int32_t playerSlot, const std::function<std::string()>& name, RaceData& race, CarList& cars) {
    const int32_t n = race.numOfPlayer;
    // q is the grid position counted from 0 and i is the car's index, with 0 kept for the player.
    // For 4 cars and the player in slot 1, cars 1, 2 and 3 take positions 0, 2 and 3, read from
    // table keys 1, 3 and 4.
    int32_t q = playerSlot == 0 ? 1 : 0;
    for (int32_t i = 1; i < n; ++i) {
        // Written at the index the car will have in the car list, so startPosition and raceCarData
        // line up entry by entry. This holds because the caller has already put the player at
        // index 0.
        race.startPosition[i] = q;
        std::shared_ptr<game_race_position_info> entry;
        // The table's keys run from 1, one above the position.
        if (!RaceSetupTables::FitsKey(q + 1) || !table.GetPositionTable(static_cast<int16_t>(q + 1), entry) ||
            entry == nullptr) {
            RaceSetupTables::ReportMissing(mode, "position " + std::to_string(q + 1) + " of the start grid");
            return false;
        }
        const int32_t carNo = entry->GetPropTable(brask::prop::car_no);
        const std::shared_ptr<game_car_info> car = RaceSetupTables::CarRecord(store, carNo, mode);
        if (car == nullptr)
            return false;
        // The table gives the computer car's level as a percentage, which GetAILevel applies to
        // the highest level that this car's limits allow.
        const int32_t level = RaceManager::GetAILevel(MaxLevel(*car), entry->GetPropTable(brask::prop::car_lv_pct));
        const auto stat = RaceSetupTables::LevelStat(*car, carNo, level, mode);
        if (stat == nullptr)
            return false;
        // name is called once for each car, and only after its records are found, so a failed
        // look-up uses up no name.
        cars.push_back(std::make_shared<RaceCarData>(carNo, car.get(), stat.get(), 0, 0, name(), level,
                                                     entry->GetPropTable(brask::prop::car_startnitro_rate),
                                                     entry->GetPropTable(brask::prop::car_nitro_pct)));
        // Steps over the player's slot: with the slot at 2, position 1 is followed by 3.
        q = q + 1 == playerSlot ? q + 2 : q + 1;
    }
    return true;
}

// The steps after the record is new, once the race's record and conditions are found: the
// conditions, the player's entry, the computer cars, the track. False, logged, for a gap in the
// conditions or a missing car, level or crew set.
bool FillComputerRace(const char* mode, const DataStore& store, RaceData& race,
                      const game_race_position_table_info& grid, int32_t playerSlot, const RaceProps& record,
                      const game_race_condition_table_info& conditions, int32_t carNo, int32_t carLv,
                      int32_t entryLevel, const game_car_level_stat_info* levelStatInfo,
                      const std::function<std::string()>& name) {
    // The conditions are checked before anything is written to the race, so a gap among them
    // leaves the new record unfilled.
    const std::optional<std::vector<int32_t>> params = MissionParams(mode, conditions);
    if (!params)
        return false;
    race.missionParams = *params;
    race.carNo = carNo;
    race.carLv = carLv;
    // Index 0 is the player in startPosition as well as in the car list.
    race.startPosition[0] = playerSlot;
    const std::shared_ptr<game_car_info> car = RaceSetupTables::CarRecord(store, carNo, mode);
    const std::shared_ptr<player_crew_set_info> crew = RaceSetupTables::CrewSet(store, mode);
    if (car == nullptr || crew == nullptr)
        return false;
    CarList cars;
    // The player's car has to be pushed first, since AddComputerCars counts on index 0 being
    // taken. It uses the fixed values 1 and 100 where computer cars take their nitro rate and
    // percentage from the grid. entryLevel is separate from carLv because the clan mission passes
    // 1 for it while the race record keeps the car's real level.
    cars.push_back(std::make_shared<RaceCarData>(carNo, car.get(), levelStatInfo,
                                                 crew->GetPropTable(brask::prop::driver_no),
                                                 crew->GetPropTable(brask::prop::mechanic_no), store.playerNickName,
                                                 entryLevel, 1, 100));
    if (!AddComputerCars(mode, store, grid, playerSlot, name, race, cars))
        return false;
    // The list is handed over only when complete, so a failure among the computer cars never
    // leaves a partly filled list in the race.
    race.raceCarData = std::move(cars);
    RaceSetupTables::SetTrack(race, record);
    return true;
}

} // namespace

// Finds the player's slot and makes the race record with one place for each grid entry. The
// player's place is the entry whose car number is 0; if several have it, the last one read wins,
// and without one playerSlot stays -1. The returned pointer is borrowed: the manager owns the
// record, and the pointer holds only until another race replaces it.
RaceData* RaceManager::NewComputerRace(const char* mode, const game_race_position_table_info& grid,
                                       int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                       int32_t& playerSlot) {
    playerSlot = -1;
    for (const auto& [key, entry] : grid.GetPositionTable()) {
        // Keys run from 1 and slots from 0, so an entry with key 4 and car number 0 puts the
        // player in slot 3.
        if (entry != nullptr && entry->GetPropTable(brask::prop::car_no) == 0)
            playerSlot = key - 1;
    }
    const int32_t n = static_cast<int32_t>(grid.GetPositionTable().Count());
    // An empty grid is refused before NewRace, so the race held until then is not replaced.
    if (n == 0) {
        RaceSetupTables::ReportMissing(mode, "every entry of the start grid");
        return nullptr;
    }
    return &NewRace(n, teamSkillLv, teamSkillDur, teamSkillVol, items);
}

// Does the work shared by missions and special missions. The special flag picks the source of the
// three tables: start grid, race and conditions. The steps run in a fixed order, as the grid sets
// the number of cars that the record is made for, and the later steps fill that record. False
// means a step has failed and been logged; the record may be new by then, so the caller must not
// start the race.
bool RaceManager::SetUpMission(const char* mode, int32_t carNo, int32_t raceNo, bool special, int32_t teamSkillLv,
                               int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                               const LevelStat& levelStatInfo) {
    // Has to come before FillComputerRace, which calls GetAIName for each computer car.
    CreateAINameList();
    const DataStore* store = RaceSetupTables::Store(mode);
    const StageState* stage = StageManager::GetState();
    if (store == nullptr)
        return false;
    if (stage == nullptr) {
        RaceSetupTables::ReportMissing(mode, "the stage manager");
        return false;
    }
    // A car the player does not own is the rent car.
    const int32_t level = RaceSetupTables::CarLevelIfOwned(*store, carNo).value_or(GarageDataManager::rentCarLevel);
    using GridLookup = bool (game_each_race_position_table_info::*)(
        int16_t, std::shared_ptr<game_race_position_table_info>&) const;
    // The cast to GridLookup names the look-up by key, because a template argument cannot be
    // deduced from an overloaded member name. RaceRecord also accepts a null table set and logs
    // it, so the set is not tested beforehand.
    const auto grid = RaceRecord<game_race_position_table_info>(
        mode, special ? stage->get_specialMissionRacePosTable() : stage->m_racePosTable, raceNo,
        static_cast<GridLookup>(&game_each_race_position_table_info::GetRacePositionTable), "the start grid");
    int32_t playerSlot = -1;
    // A missing grid has already been logged by RaceRecord, so it only has to pass through as a
    // null race.
    RaceData* race = grid != nullptr ? NewComputerRace(mode, *grid, teamSkillLv, teamSkillDur, teamSkillVol, items,
                                                       playerSlot)
                                     : nullptr;
    if (race == nullptr)
        return false;
    // Mission and stage races are different classes, but their property maps have the same type;
    // keeping just the map lets the rest of the method treat both alike.
    std::shared_ptr<const Tovrel::Wave::InsertionOrderedMap<int16_t, int32_t>> props;
    if (special) {
        using MissionLookup = bool (game_mission_race_table_info::*)(
            int16_t, std::shared_ptr<game_mission_race_info>&) const;
        const std::shared_ptr<game_mission_info> mission = stage->get_selectedSpecialMissionInfo();
        const auto record = RaceRecord<game_mission_race_info>(
            mode, mission != nullptr ? mission->GetRaceTableInfo() : nullptr, raceNo,
            static_cast<MissionLookup>(&game_mission_race_table_info::GetMissionRaceTable), "the race");
        // Points at the map inside the record while sharing ownership of the whole record. A plain
        // pointer to the map could dangle once record goes out of scope at the end of this block.
        if (record != nullptr)
            props = std::shared_ptr<const Tovrel::Wave::InsertionOrderedMap<int16_t, int32_t>>(record, &record->GetPropTable());
    } else {
        using StageLookup = bool (game_stage_race_table_info::*)(int16_t, std::shared_ptr<game_stage_race_info>&) const;
        const auto record = RaceRecord<game_stage_race_info>(
            mode, stage->m_raceTable, raceNo, static_cast<StageLookup>(&game_stage_race_table_info::GetStageRaceTable),
            "the race");
        // The same shared ownership as for a special mission: the map keeps its stage race alive.
        if (record != nullptr)
            props = std::shared_ptr<const Tovrel::Wave::InsertionOrderedMap<int16_t, int32_t>>(record, &record->GetPropTable());
    }
    // Null only when RaceRecord found no race, which it has already logged.
    if (props == nullptr)
        return false;
    using ConditionLookup = bool (game_each_race_condition_table_info::*)(
        int16_t, std::shared_ptr<game_race_condition_table_info>&) const;
    // The conditions are looked up by the same race number as the grid and the race; all three
    // tables must know it.
    const auto conditions = RaceRecord<game_race_condition_table_info>(
        mode, special ? stage->get_specialMissionRaceConTable() : stage->m_raceConTable, raceNo,
        static_cast<ConditionLookup>(&game_each_race_condition_table_info::GetRaceConditionTable),
        "the race conditions");
    if (conditions == nullptr)
        return false;
    const RaceProps record{*props};
    // The level is passed twice, as the race's car level and as the level in the player's entry.
    // The lambda holds this, which is fine because it is called only before FillComputerRace
    // returns.
    if (!FillComputerRace(mode, *store, *race, *grid, playerSlot, record, *conditions, carNo, level, level,
                          levelStatInfo.get(), [this] { return GetAIName(); }))
        return false;
    race->raceNo = raceNo;
    // Both forms are kept: a mode number of 9 races as Normal, while raceModeNo still says 9.
    const int32_t modeNo = record.GetPropTable(brask::prop::mode_no);
    race->raceMode = GetRaceMode(modeNo);
    race->raceModeNo = modeNo;
    // Mode number 5 is the one that leads here, as GetRaceMode maps no other number to Reverse.
    if (race->raceMode == RaceMode::Reverse)
        race->wrongWay = 1;
    return true;
}

void RaceManager::InitializeMission(int32_t carNo, int32_t raceNo, int32_t teamSkillLv, int32_t teamSkillDur,
                                    int32_t teamSkillVol, Items items, LevelStat levelStatInfo) {
    constexpr const char* kMode = "InitializeMission";
    // The transition is asked for only after a complete set-up; otherwise the player stays where
    // they are, with the reason in the log.
    if (SetUpMission(kMode, carNo, raceNo, false, teamSkillLv, teamSkillDur, teamSkillVol, items, levelStatInfo))
        StartRace(kMode, LoadingScreenType::StartMission);
}

void RaceManager::InitializeSpecialMission(int32_t carNo, int32_t raceNo, int32_t teamSkillLv, int32_t teamSkillDur,
                                           int32_t teamSkillVol, Items items, LevelStat levelStatInfo) {
    constexpr const char* kMode = "InitializeSpecialMission";
    // Differs from InitializeMission only in the special flag, which selects the special mission's
    // tables; the loading screen is the same.
    if (SetUpMission(kMode, carNo, raceNo, true, teamSkillLv, teamSkillDur, teamSkillVol, items, levelStatInfo))
        StartRace(kMode, LoadingScreenType::StartMission);
}

// Sets up like a mission, but the grid and the race come from the clan screens' door instead of
// the stage manager, and the mode is fixed instead of read from the record. No name list is made,
// because the computer cars get empty names.
void RaceManager::InitializeClanMission(int32_t carNo, int32_t teamSkillLv, int32_t teamSkillDur,
                                        int32_t teamSkillVol, Items items, LevelStat levelStatInfo) {
    constexpr const char* kMode = "InitializeClanMission";
    const DataStore* store = RaceSetupTables::Store(kMode);
    if (store == nullptr)
        return;
    // A car the player does not own races at the rent car's level.
    const int32_t level = RaceSetupTables::CarLevelIfOwned(*store, carNo).value_or(GarageDataManager::rentCarLevel);
    IClanMissionManager& clanMission = Orvex::GetModuleInterface<IClanMissionManager>();
    const std::shared_ptr<game_race_position_table_info> grid = clanMission.mClanMissionPositionTableInfo();
    // Until the clan screens supply a grid the door answers null, and the set-up ends before the
    // held race is replaced.
    if (grid == nullptr) {
        RaceSetupTables::ReportMissing(kMode, "the clan mission's start grid");
        return;
    }
    int32_t playerSlot = -1;
    RaceData* race = NewComputerRace(kMode, *grid, teamSkillLv, teamSkillDur, teamSkillVol, items, playerSlot);
    if (race == nullptr)
        return;
    const std::shared_ptr<game_clan_mission_race_info> record = clanMission.mRaceInfo();
    // The null test on the record comes first, as the second half reads through it; the message
    // below then says which of the two was absent.
    if (record == nullptr || record->GetConditionTable() == nullptr) {
        RaceSetupTables::ReportMissing(kMode, record == nullptr ? "the clan mission's race" : "its conditions");
        return;
    }
    // FillComputerRace takes a game_race_condition_table_info by reference, so one is built from
    // the record's table and lives until this method returns.
    const game_race_condition_table_info conditions(*record->GetConditionTable());
    // The player's entry gets level 1 while the race's carLv gets the real level, unlike a
    // mission, which uses the real level for both.
    if (FillComputerRace(kMode, *store, *race, *grid, playerSlot, RaceProps{record->GetPropTable()}, conditions,
                         carNo, level, 1, levelStatInfo.get(), [] { return std::string(); })) {
        // Set only after the fill has succeeded, and before StartRace, so the race starts with its
        // mode known.
        race->raceMode = RaceMode::ClanMission;
        StartRace(kMode, LoadingScreenType::StartClanMission);
    }
}

namespace {

// The 64-bit player number of a position record's two halves, the lower one unsigned.
int64_t PlayerNumber(int32_t high, int32_t low) {
    // The lower half goes through uint32_t so that a negative value is not sign-extended over the
    // upper half: high 1 and low -1 give 8589934591, where a direct widening would give -1.
    return (int64_t(high) << 32) | int64_t(uint32_t(low));
}

// The class's cups in table order; the last decides the race's cup and track. A missing class
// leaves both as they are.
template <typename ClassTable, typename ClassRecord, typename ClassLookup, typename CupsOf>
void SetCupTrack(RaceData& race, const ClassTable* classes, int32_t classNo, ClassLookup lookup, CupsOf cupsOf) {
    std::shared_ptr<ClassRecord> cupClass;
    // The number is tested against the key range before the cast, so an oversized class number
    // cannot wrap round to some other class. The null test on classes lets callers pass a table
    // that has not been loaded.
    if (classes == nullptr || !RaceSetupTables::FitsKey(classNo) ||
        !std::invoke(lookup, *classes, static_cast<int16_t>(classNo), cupClass) || cupClass == nullptr)
        return;
    // Each cup overwrites the one before: for cups 3 and then 4 the race ends with cupNo 4 and the
    // track of cup 4. Null cups are passed over and do not clear what an earlier one set.
    for (const auto& [cupNo, cup] : std::invoke(cupsOf, *cupClass)) {
        if (cup == nullptr)
            continue;
        race.cupNo = cupNo;
        RaceSetupTables::SetTrack(race, *cup);
    }
}

} // namespace

// Builds the race record for league, cup and expert cup from the ranked players' cars. The player
// is always car 0, the others follow in table order and the ghost, if there is one, comes last.
// The position table also holds the player's own entry, which gives the grid place, name and crew
// instead of adding a car. On false the caller must not start the race, though the held record may
// already be the new one.
template <typename Record>
bool RaceManager::SetUpRankedRace(const char* mode, int32_t carNo, const PositionTable<Record>& positionTableDic,
                                  const GhostTable& ghostPlayTable, int32_t teamSkillLv, int32_t teamSkillDur,
                                  int32_t teamSkillVol, Items items, const LevelStat& levelStatInfo) {
    // StoreWithGhost is told whether there is a ghost table, and the lines below read that table
    // without testing it again. They depend on a null store whenever the table is missing.
    const DataStore* store = RaceSetupTables::StoreWithGhost(mode, ghostPlayTable != nullptr);
    if (store == nullptr)
        return false;
    const int32_t ghostCarNo = ghostPlayTable->GetPropTable(brask::prop::car_no);
    // A ghost car number above 0 adds one car: 4 entries and a ghost make 5. The player is already
    // counted among the entries.
    const int32_t n = static_cast<int32_t>(positionTableDic.Count()) + (ghostCarNo > 0 ? 1 : 0);
    RaceData& race = NewRace(n, teamSkillLv, teamSkillDur, teamSkillVol, items);
    race.ghostPosition = ghostPlayTable->GetPropTable(brask::prop::race_position);
    race.ghostCarNo = ghostCarNo;
    // The record shares the ghost table, so ResetGhostCar can later empty its data through the
    // race.
    race.ghostPlayTable = ghostPlayTable;
    const std::shared_ptr<game_car_info> car = RaceSetupTables::OwnedPlayerCar(*store, race, carNo, mode);
    if (car == nullptr)
        return false;
    CarList cars;
    // Name and crew are blank for now; the loop fills them in when it reaches the player's own
    // entry, wherever that stands in the table.
    cars.push_back(std::make_shared<RaceCarData>(carNo, car.get(), levelStatInfo.get(), 0, 0, "", 1, 1, 100));
    bool foundSelf = false;
    // Grid position of the current entry. Null entries are skipped before the increment, so they
    // leave no gap on the grid.
    int32_t p = 0;
    for (const auto& [key, record] : positionTableDic) {
        if (record == nullptr)
            continue;
        const int32_t driverNo = record->GetPropTable(brask::prop::driver_no);
        const int32_t mechanicNo = record->GetPropTable(brask::prop::mechanic_no);
        const std::string nickname = ToUTF8(record->GetTextTable(brask::prop::nickname));
        // The player is recognised by the full 64-bit number; nicknames are not compared.
        if (PlayerNumber(record->GetPropTable(brask::prop::player_no_high),
                         record->GetPropTable(brask::prop::player_no_low)) == AuthConnector::playerID) {
            foundSelf = true;
            // For the entries A, player, B the grid positions are 0, 1 and 2: startPosition
            // becomes 1 for the player, 0 for A as car 1 and 2 for B as car 2.
            race.startPosition[0] = p;
            cars[0]->userName = nickname;
            cars[0]->driverNo = driverNo;
            cars[0]->mechanicNo = mechanicNo;
        } else if (static_cast<int32_t>(cars.size()) < n) {
            // Reached only while the list has fewer than n cars, which keeps the index into
            // startPosition below n.
            const int32_t otherCarNo = record->GetPropTable(brask::prop::car_no);
            const std::shared_ptr<game_car_info> other = RaceSetupTables::CarRecord(*store, otherCarNo, mode);
            // A car without a record also gives a null stat, so the single test below covers both
            // failures.
            const auto stat = other != nullptr ? RaceSetupTables::LevelStat(
                                                     *other, otherCarNo, record->GetPropTable(brask::prop::car_lv), mode)
                                               : nullptr;
            if (stat == nullptr)
                return false;
            // Must come before the push: the list's size is then the index this car is about to
            // take.
            race.startPosition[cars.size()] = p;
            cars.push_back(std::make_shared<RaceCarData>(otherCarNo, other.get(), stat.get(), driverNo, mechanicNo,
                                                         nickname, 1, 1, 100));
        }
        // Counts the player's entry too, so the cars behind it keep their own grid positions.
        ++p;
    }
    // Without the player's own entry the other cars and the ghost do not fit the record.
    if (!foundSelf) {
        // With 4 entries, a ghost and no own entry, the list would hold the player, 4 others and
        // the ghost: 6 cars in a record made for 5.
        RaceSetupTables::ReportMissing(mode, "the player's own entry in the start grid");
        return false;
    }
    // The same condition as the ghost's share in n, so list and count agree. The ghost has no car
    // record or level stats, and its grid place is in ghostPosition, not in startPosition.
    if (ghostCarNo >= 1)
        cars.push_back(std::make_shared<RaceCarData>(
            ghostCarNo, nullptr, nullptr, ghostPlayTable->GetPropTable(brask::prop::driver_no), 0,
            ToUTF8(ghostPlayTable->GetTextTable(brask::prop::nickname)), 1, 1, 100));
    // Handed over last, so an early return never leaves a partial car list in the race.
    race.raceCarData = std::move(cars);
    return true;
}

// Adds the league's parts to a ranked race: the rank table, the race number and the track of that
// league race. The track is required, so without it the race is not started.
void RaceManager::InitializeLeague(int32_t carNo, int32_t raceNo,
                                   const PositionTable<player_league_position_car_info>& positionTableDic,
                                   const player_league_race_rank_table_info& rankTable, GhostTable ghostPlayTable,
                                   int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                   LevelStat levelStatInfo) {
    constexpr const char* kMode = "InitializeLeague";
    if (!SetUpRankedRace(kMode, carNo, positionTableDic, ghostPlayTable, teamSkillLv, teamSkillDur, teamSkillVol,
                         items, levelStatInfo))
        return;
    // The record is there because SetUpRankedRace has just succeeded; the manager keeps it alive
    // while this reference is used.
    RaceData& race = *raceData();
    // A copy of its own, so the race does not depend on how long the caller's table lives.
    race.leagueRaceRankTable = std::make_shared<player_league_race_rank_table_info>(rankTable);
    race.raceNo = raceNo;
    const LeagueState* league = LeagueManager::GetState();
    // Stays null for a missing league state, a race number outside the key range or an unknown
    // race, so the track test below catches all of these at once.
    const std::shared_ptr<game_league_race_info>* leagueRace =
        league != nullptr && RaceSetupTables::FitsKey(raceNo)
            ? league->m_leagueRaceInfo.Find(static_cast<int16_t>(raceNo))
            : nullptr;
    // A borrowed pointer into the league's data, used only within this call. The record behind a
    // found key may itself be null, hence the second test.
    const game_league_race_track_info* track =
        leagueRace != nullptr && *leagueRace != nullptr ? (*leagueRace)->GetTrackInfo().get() : nullptr;
    if (track == nullptr) {
        RaceSetupTables::ReportMissing(kMode, "the league race's track" + RaceText(raceNo));
        return;
    }
    // The track's unique number is stored separately from what SetTrack takes from the same
    // record.
    race.trackUniqNo = track->GetPropTable(brask::prop::track_uniq_no);
    RaceSetupTables::SetTrack(race, *track);
    race.raceMode = RaceMode::League;
    StartRace(kMode, LoadingScreenType::StartLeague);
}

// Follows the league's steps, but the track comes from the cups of the chosen class instead of
// from a race number.
void RaceManager::InitializeCup(int32_t carNo, int32_t classNo,
                                const PositionTable<player_cup_position_car_info>& positionTableDic,
                                const player_cup_class_rank_table_info& rankTable, GhostTable ghostPlayTable,
                                int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                                LevelStat levelStatInfo) {
    constexpr const char* kMode = "InitializeCup";
    if (!SetUpRankedRace(kMode, carNo, positionTableDic, ghostPlayTable, teamSkillLv, teamSkillDur, teamSkillVol,
                         items, levelStatInfo))
        return;
    RaceData& race = *raceData();
    // Copied for the same reason as the league's table: the race may outlast the caller's.
    race.cupRaceRankTable = std::make_shared<player_cup_class_rank_table_info>(rankTable);
    race.classNo = classNo;
    CupManager* cups = CupManager::get_instance();
    // The ranked cars are already set up by now, but without the manager there is no class to take
    // a track from, so the race is not started.
    if (cups == nullptr) {
        RaceSetupTables::ReportMissing(kMode, "the cup manager");
        return;
    }
    using ClassLookup = bool (game_cup_class_table_info::*)(int16_t, std::shared_ptr<game_cup_class_info>&) const;
    using CupsOf = const Tovrel::Wave::InsertionOrderedMap<int16_t, std::shared_ptr<game_cup_info>>& (
        game_cup_class_info::*)() const;
    // The class types are spelled out because ClassRecord appears in no parameter and cannot be
    // deduced. The two casts pick the look-up by key and the accessor for the whole cup table.
    SetCupTrack<game_cup_class_table_info, game_cup_class_info>(
        race, cups->State().m_CupClassInfo.get(), classNo,
        static_cast<ClassLookup>(&game_cup_class_table_info::GetClassTable),
        static_cast<CupsOf>(&game_cup_class_info::GetCupTable));
    // Set after the track and before StartRace, so the transition finds a finished record.
    race.raceMode = RaceMode::Cup;
    StartRace(kMode, LoadingScreenType::StartCup);
}

void RaceManager::InitializeExpertCup(int32_t carNo, int32_t classNo,
                                      const PositionTable<player_expert_cup_position_car_info>& positionTableDic,
                                      const player_expert_cup_class_rank_table_info& rankTable,
                                      GhostTable ghostPlayTable, int32_t teamSkillLv, int32_t teamSkillDur,
                                      int32_t teamSkillVol, Items items, LevelStat levelStatInfo) {
    constexpr const char* kMode = "InitializeExpertCup";
    if (!SetUpRankedRace(kMode, carNo, positionTableDic, ghostPlayTable, teamSkillLv, teamSkillDur, teamSkillVol,
                         items, levelStatInfo))
        return;
    RaceData& race = *raceData();
    // The expert cup has its own field for the rank table; cupRaceRankTable is not set by this
    // method.
    race.expertCupRaceRankTable = std::make_shared<player_expert_cup_class_rank_table_info>(rankTable);
    race.classNo = classNo;
    ExpertCupManager* cups = ExpertCupManager::get_instance();
    // Ends the set-up before the mode is set or the transition is asked for.
    if (cups == nullptr) {
        RaceSetupTables::ReportMissing(kMode, "the expert cup manager");
        return;
    }
    using ClassLookup = bool (game_expert_cup_class_table_info::*)(
        int16_t, std::shared_ptr<game_expert_cup_class_info>&) const;
    using CupsOf = const Tovrel::Wave::InsertionOrderedMap<int16_t, std::shared_ptr<game_expert_cup_info>>& (
        game_expert_cup_class_info::*)() const;
    // The same walk as for the cup, over the expert cup's own class and cup types; again the last
    // cup that is not null decides.
    SetCupTrack<game_expert_cup_class_table_info, game_expert_cup_class_info>(
        race, cups->State().m_CupClassInfo.get(), classNo,
        static_cast<ClassLookup>(&game_expert_cup_class_table_info::GetExpertClassTable),
        static_cast<CupsOf>(&game_expert_cup_class_info::GetExpertCupTable));
    // Expert cup races run in the same mode and with the same loading screen as cup races. Code
    // that has to tell them apart cannot go by raceMode; of the fields set by these two methods,
    // the rank table's is the one that differs.
    race.raceMode = RaceMode::Cup;
    StartRace(kMode, LoadingScreenType::StartCup);
}

} // namespace Game
