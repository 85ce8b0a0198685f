// Assets/race/control/RaceSetupTables.cpp
#include "Assets/race/control/RaceSetupTables.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/game_car_level_stat_table_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Runtime/Core/Utilities/Log.h"

#include <limits>

namespace Game {

using namespace brask::protocol;

namespace {

// Upper bound on numOfPlayer: 8 cars pass, 9 are refused.
constexpr int32_t kRaceGridSlots = 8;

// A mode absent from this list passes FaultOfRace with empty missionParams, so a new mode that
// reads them must be added.
bool NeedsMissionParameter(RaceMode mode) {
    return mode == RaceMode::Normal || mode == RaceMode::Boss || mode == RaceMode::TimeExtend ||
           mode == RaceMode::Reverse || mode == RaceMode::ClanMission;
}

} // namespace

// Returns the first fault as text, or an empty string when none is found. The order counts: the
// player count is bounded and the table sizes are checked before the loop indexes startPosition.
std::string RaceSetupTables::FaultOfRace(const RaceData& race) {
    // A negative count turns into a huge value here, but the range check returns before it is
    // used.
    const auto cars = static_cast<size_t>(race.numOfPlayer);
    if (race.numOfPlayer < 1 || race.numOfPlayer > kRaceGridSlots)
        return "a race of " + std::to_string(race.numOfPlayer) + " cars";
    // Only the player's last lap ends some races, and no lap count reaches a negative one.
    if (race.numOfLap < 0)
        return "a race of " + std::to_string(race.numOfLap) + " laps";
    if (race.startPosition.size() < cars || race.finishedPosition.size() < cars || race.raceTime.size() < cars ||
        race.bestLapTime.size() < cars)
        return "per-car tables shorter than its " + std::to_string(cars) + " cars";
    // Slots count from 0: with 4 cars, slots 0 to 3 pass and 4 is a fault.
    for (size_t car = 0; car < cars; ++car) {
        if (race.startPosition[car] < 0 || race.startPosition[car] >= race.numOfPlayer)
            return "car " + std::to_string(car) + " on grid slot " + std::to_string(race.startPosition[car]);
    }
    if (race.raceCarData.size() < cars)
        return "no record for each of its cars";
    if (NeedsMissionParameter(race.raceMode) && race.missionParams.empty())
        return "no mission parameters";
    return {};
}

void RaceSetupTables::ReportMissing(const char* mode, const std::string& what) {
    Orvex::ReportErrorFormat(0, "%s: %s is missing; the race is not started", mode, what.c_str());
}

// Lookups are keyed by int16_t, so this must hold before a number is narrowed. Otherwise 65537
// would become 1 and fetch another car's record.
bool RaceSetupTables::FitsKey(int32_t number) {
    return number >= std::numeric_limits<int16_t>::min() && number <= std::numeric_limits<int16_t>::max();
}

DataStore* RaceSetupTables::Store(const char* mode) {
    DataStore* store = DataManager::GetStore();
    if (store == nullptr)
        ReportMissing(mode, "the data store");
    return store;
}

// The ghost table is checked first, so when both are missing only that one is reported.
DataStore* RaceSetupTables::StoreWithGhost(const char* mode, bool hasGhostTable) {
    if (!hasGhostTable) {
        ReportMissing(mode, "the ghost table");
        return nullptr;
    }
    return Store(mode);
}

// Ownership is settled before race is touched. After that carNo and carLv are written, and they
// stay written even if CarRecord then returns null.
std::shared_ptr<game_car_info> RaceSetupTables::OwnedPlayerCar(const DataStore& store, RaceData& race,
                                                              int32_t carNo, const char* mode) {
    const std::optional<int32_t> level = OwnedCarLevel(store, carNo, mode);
    if (!level)
        return nullptr;
    race.carNo = carNo;
    race.carLv = *level;
    return CarRecord(store, carNo, mode);
}

// Reports nothing, so it suits callers for whom not owning the car is no error; OwnedCarLevel adds
// the report. An entry holding a null record counts as not owned.
std::optional<int32_t> RaceSetupTables::CarLevelIfOwned(const DataStore& store, int32_t carNo) {
    const std::shared_ptr<player_car_info>* owned =
        FitsKey(carNo) ? store.playerCarDictionary.Find(static_cast<int16_t>(carNo)) : nullptr;
    if (owned == nullptr || *owned == nullptr)
        return std::nullopt;
    return (*owned)->GetPropTable(brask::prop::car_lv);
}

std::optional<int32_t> RaceSetupTables::OwnedCarLevel(const DataStore& store, int32_t carNo, const char* mode) {
    const std::optional<int32_t> level = CarLevelIfOwned(store, carNo);
    if (!level)
        ReportMissing(mode, "car " + std::to_string(carNo) + " among the player's cars");
    return level;
}

std::shared_ptr<game_car_info> RaceSetupTables::CarRecord(const DataStore& store, int32_t carNo, const char* mode) {
    std::shared_ptr<game_car_info> car;
    // Evaluation stops at the first failure, so the table is not used when null and the number is
    // not narrowed unless it fits.
    if (store.carTableDic == nullptr || !FitsKey(carNo) ||
        !store.carTableDic->GetCarTable(static_cast<int16_t>(carNo), car) || car == nullptr) {
        ReportMissing(mode, "car " + std::to_string(carNo) + " in the car table");
        return nullptr;
    }
    return car;
}

// The car's own table is searched by level; carNo serves only the message. A missing table, an
// unfit level and an absent entry give the same report and null.
std::shared_ptr<game_car_level_stat_info> RaceSetupTables::LevelStat(const game_car_info& car, int32_t carNo,
                                                                      int32_t level, const char* mode) {
    std::shared_ptr<game_car_level_stat_info> stat;
    const std::shared_ptr<game_car_level_stat_table_info>& table = car.GetLevelStatTableInfo();
    if (table == nullptr || !FitsKey(level) || !table->GetLevelStatTable(static_cast<int16_t>(level), stat) ||
        stat == nullptr) {
        ReportMissing(mode, "level " + std::to_string(level) + " of car " + std::to_string(carNo));
        return nullptr;
    }
    return stat;
}

// Null is reported and also returned, so the caller still has to test the result.
std::shared_ptr<player_crew_set_info> RaceSetupTables::CrewSet(const DataStore& store, const char* mode) {
    if (store.playerCrewSetInfo == nullptr)
        ReportMissing(mode, "the player's crew set");
    return store.playerCrewSetInfo;
}

} // namespace Game
