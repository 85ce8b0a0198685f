// Assets/data/RaceData.h
#pragma once
// One race of any mode as the race scene gets it and writes its results into: rules, track, laps,
// weather, the ghost, each car's record and the rankings carried into the result screens. A plain
// record of the main thread, replaced by the race manager for every race.
#include "Assets/data/RaceCarData.h"
#include "Assets/kit/ManagedRef.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace brask::protocol {
class player_cup_class_rank_table_info;
class player_expert_cup_class_rank_table_info;
class player_ghost_play_table_info;
class player_league_race_rank_table_info;
} // namespace brask::protocol

namespace Game {

// The rules of one race.
enum class RaceMode : int32_t {
    None = 0,
    Normal = 1,
    Elimination = 2,
    TimeExtend = 3,
    Boss = 4,
    Reverse = 5,
    TestDriving = 6,
    StatTest = 7,
    League = 8,
    Cup = 9,
    ClanMission = 10,
    ClanRecord = 11,
    ClanAttack = 12,
    ClanDefence = 13,
    Practice = 14,
    BlueTooth = 15,
    Max = 16,
};

class RaceData {
public:
    // The per-car arrays hold p_numOfPlayer zeros; the rest is zero, false or empty but for
    // allowAINitro, the dry weather and the pickups.
    explicit RaceData(int32_t p_numOfPlayer);

    int32_t raceNo = 0;
    int32_t carNo = 0;
    int32_t carLv = 0;
    int32_t classNo = 0;
    int32_t cupNo = 0;
    RaceMode raceMode = RaceMode::None;
    int32_t raceModeNo = 0;
    int32_t numOfPlayer = 0;
    int32_t trackNo = 0;
    int32_t trackUniqNo = 0;
    int32_t wrongWay = 0;
    bool isReverseTrack = false;
    // 1 dry, 2 rain.
    int32_t weather = 1;
    int32_t numOfLap = 0;
    bool allowAINitro = true;
    // Empty until the mode's set-up fills one per car.
    std::vector<std::shared_ptr<RaceCarData>> raceCarData;
    ManagedRef<OrvexEngine::GameObject> ghostCarGo;
    std::vector<int32_t> startPosition;
    std::vector<int32_t> finishedPosition;
    std::vector<float> raceTime;
    std::vector<float> bestLapTime;
    // Eight ints alternating 0 and 1; empty means the race has no pickups.
    std::vector<int32_t> pickupProbability;
    // Below 1 the car logic uses 4.
    int32_t solverIterationCountMax = 0;
    int32_t solverIterationCountMin = 0;
    std::vector<int32_t> missionParams;
    bool missionClear = false;
    // The local two-device match was won.
    bool isNetRaceWin = false;
    int32_t raceRank = 0;
    int32_t racedLap = 0;
    // Index of the ghost in raceCarData; 0 for none.
    int32_t ghostPosition = 0;
    int32_t ghostCarNo = 0;
    int32_t obstacles = 0;
    int32_t teamSkillLv = 0;
    int32_t teamSkillDur = 0;
    int32_t teamSkillVol = 0;
    bool nitroCharger = false;
    bool nitroTank = false;
    bool cheer = false;
    std::vector<ManagedRef<OrvexEngine::Transform>> lapMarkerTransforms;
    std::shared_ptr<brask::protocol::player_ghost_play_table_info> ghostPlayTable;
    std::shared_ptr<brask::protocol::player_league_race_rank_table_info> leagueRaceRankTable;
    std::shared_ptr<brask::protocol::player_cup_class_rank_table_info> cupRaceRankTable;
    std::shared_ptr<brask::protocol::player_expert_cup_class_rank_table_info> expertCupRaceRankTable;
};

} // namespace Game
