// Assets/race_ui/requests/RaceResultRequests.h
#pragma once
// The race-finish request of each mode, built from what the race and the mode's managers hold at
// the finish; the display gathers those values and sends what this builds.
#include "Assets/data/RaceData.h"
#include "Assets/protocol/garage/GarageRequests.h"
#include "Assets/protocol/league/LeagueRequests.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tovrel::Wave {
class IObjectBase;
}

namespace Game {

// Which request a finished race sends; kNone returns to the main scene at once and kPractice is
// scored on the device.
enum class RaceResultRequest {
    kNone, kLeague, kMission, kSpecialMission, kCup, kExpertCup,
    kClanMission, kClanRecord, kClanAttack, kClanDefence, kPractice
};

// A finished race as the requests report it.
struct FinishedRace {
    RaceMode mode = RaceMode::None;
    // GameManager's mission flags and the expert cup manager's flag.
    bool isPlayMission = false;
    bool isPlaySpecialMission = false;
    bool isExpertCup = false;

    // GameSettings.viewMode: 0 top, 1 behind.
    int32_t viewMode = 0;
    brask::protocol::PlayerBalances balances;
    int32_t raceNo = 0;
    int32_t raceModeNo = 0;
    int32_t trackUniqNo = 0;
    int32_t carNo = 0;
    // The race set-up's carLv, and the car_lv of the player's record of the car (RecordCarLevel).
    int32_t setUpCarLevel = 0;
    int32_t recordCarLevel = 0;
    int32_t numOfLap = 0;
    int32_t racedLap = 0;
    // raceTime[0].
    float raceSeconds = 0.0f;
    // 1-based; the start place is startPosition[0], 0-based.
    int32_t racePosition = 0;
    int32_t startPosition = 0;
    int32_t serverKey = 0;
    // The recorded run as the ghost codec packs it.
    std::vector<uint8_t> packedRun;

    brask::protocol::LeagueState league;
    // current_stage of the stored current-stage table.
    int32_t currentStage = 0;
    int32_t specialMissionNo = 0;
    int32_t specialMissionDifficultyNo = 0;
    int32_t classNo = 0;
    int32_t cupNo = 0;
    int32_t clanMissionNo = 0;
    int32_t clanMissionLoseCount = 0;
    int32_t clanMatchSeason = 0;
    // The clan match entry chosen: its track, unique number and place in the attack or defence list.
    int32_t clanTrackUniqueNo = 0;
    int32_t clanUniqueNo = 0;
    int32_t clanAttackIndex = 0;
    int32_t clanDefenceIndex = 0;
};

class RaceResultRequests {
public:
    static RaceResultRequest KindOf(const FinishedRace& race);
    // The request of that kind; null for kNone and kPractice, which send none.
    static std::shared_ptr<Tovrel::Wave::IObjectBase> Build(RaceResultRequest kind, const FinishedRace& race);
    // The car_lv of the player's record of the raced car; the set-up's level, logged, when the
    // record is missing, so the race is still reported.
    static int32_t CarLevel(const int32_t* recordLevel, int32_t carNo, int32_t setUpLevel);
};

} // namespace Game
