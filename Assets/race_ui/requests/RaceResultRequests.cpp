// Assets/race_ui/requests/RaceResultRequests.cpp
#include "Assets/race_ui/requests/RaceResultRequests.h"

#include "Assets/net/Logging/Log.h"
#include "Assets/net/Wave/IObjectBase.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/clan/ClanRequests.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/cup/CupRequests.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/stage/StageRequests.h"

#include <string>

namespace Game {
namespace {

using namespace brask::protocol;

// The car level and the laps are parameters because the modes differ: league and cup races pass
// recordCarLevel and numOfLap, missions setUpCarLevel and racedLap. The braces fill RaceResult by
// position, so the order here must follow its fields.
RaceResult Result(const FinishedRace& race, int32_t carLevel, int32_t laps) {
    return {race.viewMode, race.raceNo, race.raceModeNo, race.carNo, carLevel,
            laps,          race.raceSeconds, race.racePosition, race.serverKey};
}

// The clan match modes share this record, with the car's recorded level and the race's full laps.
// Track and index come from the caller, since a record race takes them from elsewhere than attack
// and defence do. It carries no finishing place.
ClanMatchRaceResult ClanResult(const FinishedRace& race, int32_t trackUniqueNo, int32_t index) {
    return {race.viewMode, race.clanMatchSeason, trackUniqueNo,     race.clanUniqueNo, index,
            race.carNo,    race.recordCarLevel,  race.numOfLap,     race.raceSeconds,  race.serverKey};
}

} // namespace

RaceResultRequest RaceResultRequests::KindOf(const FinishedRace& race) {
    switch (race.mode) {
    case RaceMode::Normal:
    case RaceMode::Elimination:
    case RaceMode::TimeExtend:
    case RaceMode::Boss:
    case RaceMode::Reverse:
        // These five modes report only when played as a mission. The plain mission flag is tested
        // first and wins if both are set; with neither set there is nothing to send.
        return race.isPlayMission          ? RaceResultRequest::kMission
               : race.isPlaySpecialMission ? RaceResultRequest::kSpecialMission
                                           : RaceResultRequest::kNone;
    case RaceMode::League: return RaceResultRequest::kLeague;
    // isExpertCup counts in this mode alone; a flag left set has no effect on the others.
    case RaceMode::Cup: return race.isExpertCup ? RaceResultRequest::kExpertCup : RaceResultRequest::kCup;
    case RaceMode::ClanMission: return RaceResultRequest::kClanMission;
    case RaceMode::ClanRecord: return RaceResultRequest::kClanRecord;
    case RaceMode::ClanAttack: return RaceResultRequest::kClanAttack;
    case RaceMode::ClanDefence: return RaceResultRequest::kClanDefence;
    case RaceMode::Practice: return RaceResultRequest::kPractice;
    default: return RaceResultRequest::kNone;
    }
}

std::shared_ptr<Tovrel::Wave::IObjectBase> RaceResultRequests::Build(RaceResultRequest kind,
                                                                    const FinishedRace& race) {
    // startPosition counts from 0 and the request from 1: a car with startPosition 2 reports start
    // place 3.
    const int32_t startPlace = race.startPosition + 1;
    const CupRace cup = {race.classNo, race.cupNo};
    // race_lap is the race's laps in the league, cup and clan match modes, the laps driven in the
    // mission and clan mission modes.
    switch (kind) {
    case RaceResultRequest::kLeague:
        return LeagueRequests::RaceFinish(race.league, race.trackUniqNo, Result(race, race.recordCarLevel, race.numOfLap),
                                          race.packedRun, startPlace, race.balances);
    case RaceResultRequest::kMission:
        return StageRequests::StageRaceFinish(race.currentStage, Result(race, race.setUpCarLevel, race.racedLap),
                                              race.balances);
    // Like the stage and clan missions, this sends neither the ghost nor the start place.
    case RaceResultRequest::kSpecialMission:
        return StageRequests::MissionRaceFinish(race.specialMissionNo, race.specialMissionDifficultyNo,
                                                Result(race, race.setUpCarLevel, race.racedLap), race.balances);
    case RaceResultRequest::kCup:
        return CupRequests::RaceFinish(cup, Result(race, race.recordCarLevel, race.numOfLap), race.packedRun,
                                       startPlace, race.balances);
    case RaceResultRequest::kExpertCup:
        return CupRequests::ExpertRaceFinish(cup, Result(race, race.recordCarLevel, race.numOfLap), race.packedRun,
                                             startPlace, race.balances);
    case RaceResultRequest::kClanMission:
        return ClanRequests::ClanMissionRaceFinish(race.clanMissionNo, race.clanMissionLoseCount,
                                                   Result(race, race.setUpCarLevel, race.racedLap), race.balances);
    case RaceResultRequest::kClanRecord:
        // A record race is run on the race's own track, not on a chosen match entry, so it takes
        // trackUniqNo and index 0. It sends the ghost but no start place.
        return ClanRequests::RecordRaceFinish(ClanResult(race, race.trackUniqNo, 0), race.packedRun, race.balances);
    case RaceResultRequest::kClanAttack:
        return ClanRequests::AttackRaceFinish(ClanResult(race, race.clanTrackUniqueNo, race.clanAttackIndex),
                                              race.packedRun, startPlace, race.balances);
    // Unlike an attack, a defence sends neither ghost nor start place, and its index is the place
    // in the defence list.
    case RaceResultRequest::kClanDefence:
        return ClanRequests::DefenceRaceFinish(ClanResult(race, race.clanTrackUniqueNo, race.clanDefenceIndex),
                                               race.balances);
    // kNone and kPractice end here, so the result must be tested for null before it is sent.
    default: return nullptr;
    }
}

int32_t RaceResultRequests::CarLevel(const int32_t* recordLevel, int32_t carNo, int32_t setUpLevel) {
    // Only the pointer tells whether there is a record; a stored level of 0 is returned as it is.
    // With a null pointer, car 1011 and set-up level 5, the error is logged and 5 returned.
    if (recordLevel != nullptr)
        return *recordLevel;
    Tovrel::Logging::Log::Error("RequestRaceResult: the raced car " + std::to_string(carNo) +
                                " is not among the player's cars; its level is the race's, " +
                                std::to_string(setUpLevel));
    return setUpLevel;
}

} // namespace Game
