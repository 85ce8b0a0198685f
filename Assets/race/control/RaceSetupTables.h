// Assets/race/control/RaceSetupTables.h
#pragma once
// What every race set-up reads of the data store: the player's own car, the car table's records
// and their level statistics, the crew set. Each look-up that finds nothing logs, under the set-up
// that asked, what was missing, and answers null: the set-up then stops without its transition.
#include "Assets/data/RaceData.h"
#include "Assets/net/Wave/InsertionOrderedMap.h"
#include "Assets/protocol/vocabulary/prop.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace brask::protocol {
class game_car_info;
class game_car_level_stat_info;
class player_crew_set_info;
} // namespace brask::protocol

namespace Game {

class DataStore;

class RaceSetupTables {
public:
    // The live data store, or null, logged.
    static DataStore* Store(const char* mode);
    // The same for a race against a recorded ghost, which first needs the ghost's table.
    static DataStore* StoreWithGhost(const char* mode, bool hasGhostTable);
    // A car the player owns becomes the race's car at its level; its car record, or null, logged,
    // for a car not owned or not in the table.
    static std::shared_ptr<brask::protocol::game_car_info> OwnedPlayerCar(const DataStore& store, RaceData& race,
                                                                          int32_t carNo, const char* mode);
    // The level of a car the player owns; nullopt for a car the player does not own, which the
    // second form logs.
    static std::optional<int32_t> CarLevelIfOwned(const DataStore& store, int32_t carNo);
    static std::optional<int32_t> OwnedCarLevel(const DataStore& store, int32_t carNo, const char* mode);
    static std::shared_ptr<brask::protocol::game_car_info> CarRecord(const DataStore& store, int32_t carNo,
                                                                     const char* mode);
    static std::shared_ptr<brask::protocol::game_car_level_stat_info> LevelStat(
        const brask::protocol::game_car_info& car, int32_t carNo, int32_t level, const char* mode);
    static std::shared_ptr<brask::protocol::player_crew_set_info> CrewSet(const DataStore& store, const char* mode);
    // Why the record cannot make a race the scene can run to its end, or empty when it can.
    static std::string FaultOfRace(const RaceData& race);
    // Logs "<mode>: <what> is missing; the race is not started".
    static void ReportMissing(const char* mode, const std::string& what);
    // A number of the tables' 16-bit keys; false for one outside their range.
    static bool FitsKey(int32_t number);

    // The track, its direction (1 forward), laps, weather and obstacles of a race's table record.
    template <typename Record>
    static void SetTrack(RaceData& race, const Record& record) {
        race.trackNo = record.GetPropTable(brask::prop::track_no);
        race.isReverseTrack = record.GetPropTable(brask::prop::direction) != 1;
        race.numOfLap = record.GetPropTable(brask::prop::lap);
        race.weather = record.GetPropTable(brask::prop::weather);
        race.obstacles = record.GetPropTable(brask::prop::hurdle);
    }
};

// A race record's property table seen as the record, for the steps that read any race record.
struct RaceProps {
    const Tovrel::Wave::InsertionOrderedMap<int16_t, int32_t>& props;
    int32_t GetPropTable(int16_t key) const {
        const int32_t* found = props.Find(key);
        return found != nullptr ? *found : 0;
    }
};

} // namespace Game
