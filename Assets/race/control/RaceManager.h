// Assets/race/control/RaceManager.h
#pragma once
// The next race's set-up: each mode's set-up builds a new race record from the race-start answer
// and the game tables, keeps it as raceData and asks for the main-to-race transition with the
// mode's loading screen. A set-up that finds a table or record missing logs what it missed and
// stops without the transition, leaving the player on the garage screen. One component kept
// across scene loads; the data store and the start-up reach it through the data area's race door.
#include "Assets/data/DataStore.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace brask::protocol {
class game_car_level_stat_info;
class game_race_position_table_info;
class player_cup_class_rank_table_info;
class player_cup_position_car_info;
class player_expert_cup_class_rank_table_info;
class player_expert_cup_position_car_info;
class player_ghost_play_table_info;
class player_league_position_car_info;
class player_league_race_rank_table_info;
} // namespace brask::protocol

namespace Game {

class RaceData;
enum class LoadingScreenType : int32_t;
enum class RaceMode : int32_t;

// What the manager keeps outside its managed layout.
struct RaceManagerState {
    std::shared_ptr<RaceData> m_raceData;
    // The computer drivers' names and those given in the current race.
    std::vector<std::string> aiUserName;
    std::vector<std::string> aiUserNameUsed;
};

struct RaceManager : PersistentSingleton<RaceManager> {
    using Items = std::span<const int16_t>;
    using LevelStat = std::shared_ptr<brask::protocol::game_car_level_stat_info>;
    using GhostTable = std::shared_ptr<brask::protocol::player_ghost_play_table_info>;
    template <typename Record>
    using PositionTable = OrderedMap<int16_t, std::shared_ptr<Record>>;

    // Race items the player brings.
    static constexpr int16_t kNitroChargerItem = 22602;
    static constexpr int16_t kNitroTankItem = 22603;
    static constexpr int16_t kCheerItem = 22604;

    // The server key of the last race-start answer, which the race-finish requests send back.
    static inline int32_t raceServerKey = 0;

    NativeHandle<RaceManagerState> m_State;

    static RaceManager* GetInstance() { return PersistentSingleton::GetInstance(); }

    // The first instance also opens the race door; a later one destroys its game object.
    void Awake();
    void OnDestroy();
    void Finalize();

    std::shared_ptr<RaceData> raceData() const;
    void raceData(std::shared_ptr<RaceData> value);
    const std::vector<std::string>& aiUserName() { return m_State.Get().aiUserName; }
    const std::vector<std::string>& aiUserNameUsed() { return m_State.Get().aiUserNameUsed; }

    // The player alone or against one recorded ghost.
    void InitializeClanMatchDefence(int32_t carNo, GhostTable ghostPlayTable, int32_t teamSkillLv,
                                    int32_t teamSkillDur, int32_t teamSkillVol, Items items, LevelStat levelStatInfo);
    void InitializeClanMatchAttack(int32_t carNo, GhostTable ghostPlayTable, int32_t teamSkillLv,
                                   int32_t teamSkillDur, int32_t teamSkillVol, Items items, LevelStat levelStatInfo);
    void InitializeClanRecord(GhostTable ghostPlayTable, int32_t carNo, int32_t teamSkillLv, int32_t teamSkillDur,
                              int32_t teamSkillVol, Items items, LevelStat levelStatInfo);
    void InitializePractice(GhostTable ghostPlayTable, int32_t carNo, int32_t teamSkillLv, int32_t teamSkillDur,
                            int32_t teamSkillVol, Items items, LevelStat levelStatInfo);
    // A two-device race gets no set-up here.
    void InitializeBlueTooth(int32_t, int32_t, int32_t, int32_t, Items, LevelStat) {}

    // Computer opponents from a race position table; these accept a rented car.
    void InitializeMission(int32_t carNo, int32_t raceNo, int32_t teamSkillLv, int32_t teamSkillDur,
                           int32_t teamSkillVol, Items items, LevelStat levelStatInfo);
    void InitializeSpecialMission(int32_t carNo, int32_t raceNo, int32_t teamSkillLv, int32_t teamSkillDur,
                                  int32_t teamSkillVol, Items items, LevelStat levelStatInfo);
    void InitializeClanMission(int32_t carNo, int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol,
                               Items items, LevelStat levelStatInfo);

    // Ranked players' cars, in the table's grid order, plus at most one ghost.
    void InitializeLeague(int32_t carNo, int32_t raceNo,
                          const PositionTable<brask::protocol::player_league_position_car_info>& positionTableDic,
                          const brask::protocol::player_league_race_rank_table_info& rankTable,
                          GhostTable ghostPlayTable, int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol,
                          Items items, LevelStat levelStatInfo);
    void InitializeCup(int32_t carNo, int32_t classNo,
                       const PositionTable<brask::protocol::player_cup_position_car_info>& positionTableDic,
                       const brask::protocol::player_cup_class_rank_table_info& rankTable, GhostTable ghostPlayTable,
                       int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                       LevelStat levelStatInfo);
    void InitializeExpertCup(int32_t carNo, int32_t classNo,
                             const PositionTable<brask::protocol::player_expert_cup_position_car_info>& positionTableDic,
                             const brask::protocol::player_expert_cup_class_rank_table_info& rankTable,
                             GhostTable ghostPlayTable, int32_t teamSkillLv, int32_t teamSkillDur,
                             int32_t teamSkillVol, Items items, LevelStat levelStatInfo);

    // Sets the item flags of the race; other item numbers are ignored.
    static void GetItemInfo(RaceData& race, Items items);
    // max × percent as an integer product, × 0.01 in single precision, truncated; at least 1.
    static int32_t GetAILevel(int32_t max, int32_t percent);
    // 2 Elimination, 3 TimeExtend, 4 Boss, 5 Reverse, anything else Normal.
    static RaceMode GetRaceMode(int32_t mode);
    // Both lists emptied, then the texts of "MUI_AINAME_" 1 to 11.
    void CreateAINameList();
    // A name of the first ten not yet given in this race; empty once all ten are.
    std::string GetAIName();
    // Forgets the ghost of the held race and its recorded samples.
    void ResetGhostCar();

private:
    // The shared first steps: a new record replaces raceData, with the team skill and items.
    RaceData& NewRace(int32_t numOfPlayer, int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol,
                      Items items);
    void InitializeClanGhostRace(const char* mode, RaceMode raceMode, bool match, int32_t carNo,
                                 const GhostTable& ghostPlayTable, int32_t teamSkillLv, int32_t teamSkillDur,
                                 int32_t teamSkillVol, Items items, const LevelStat& levelStatInfo);
    bool SetUpGhostRace(const char* mode, int32_t carNo, const GhostTable& ghostPlayTable, bool namedGhost,
                        int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                        const LevelStat& levelStatInfo);
    bool SetUpMission(const char* mode, int32_t carNo, int32_t raceNo, bool special, int32_t teamSkillLv,
                      int32_t teamSkillDur, int32_t teamSkillVol, Items items, const LevelStat& levelStatInfo);
    // A new record of the start grid's size; null, logged, for an empty grid. playerSlot is the
    // last entry without a car, less 1, or -1.
    RaceData* NewComputerRace(const char* mode, const brask::protocol::game_race_position_table_info& grid,
                              int32_t teamSkillLv, int32_t teamSkillDur, int32_t teamSkillVol, Items items,
                              int32_t& playerSlot);
    template <typename Record>
    bool SetUpRankedRace(const char* mode, int32_t carNo, const PositionTable<Record>& positionTableDic,
                         const GhostTable& ghostPlayTable, int32_t teamSkillLv, int32_t teamSkillDur,
                         int32_t teamSkillVol, Items items, const LevelStat& levelStatInfo);
    // The final step: the main-to-race transition with the mode's loading screen.
    static void StartRace(const char* mode, LoadingScreenType type);
};

} // namespace Game
