// Assets/data/RecordClasses.cpp
#include "Assets/data/RecordClasses.h"

#include "Assets/data/RecordJson.h"

namespace Game {

// Defines the JSON conversion of the record classes, one macro line per class. Writing starts from
// an empty object and stores each listed field under its own name, in the order listed here;
// reading passes each name to GameDataFormatter::ReadProperty. This list decides what is stored: a
// field added to a struct but not listed is neither written nor read. An inherited field is listed
// too, as rankTable is for LeagueRankData, where it comes last.
GAME_RECORD_JSON_FIELDS(ToolTipShow, tipHash)
GAME_RECORD_JSON_FIELDS(PracticeData, ghostData, raceTime, carNo, carLv, driverNo)
GAME_RECORD_JSON_FIELDS(CupPointOldData, oldPoint, oldLv)
GAME_RECORD_JSON_FIELDS(IsCupT1ClosedPopupShown, isShown)
GAME_RECORD_JSON_FIELDS(MainLeagueRewardIcon, enterStamp)
GAME_RECORD_JSON_FIELDS(IsEvaluated, isEval, isDone)
GAME_RECORD_JSON_FIELDS(ClientNetworkError, dicError)
GAME_RECORD_JSON_FIELDS(MissionIsNewTrack, trackTable)
GAME_RECORD_JSON_FIELDS(LeagueClassShow, playerID, leagueNo)
GAME_RECORD_JSON_FIELDS(RankValue, cupNo, currentRank, lastRank, lastRaceTime)
GAME_RECORD_JSON_FIELDS(CupClassRank, classTable)
GAME_RECORD_JSON_FIELDS(LeagueRankValue, playerNo, lastRank, lastPoint)
GAME_RECORD_JSON_FIELDS(AmateurLeagueRankData, rankTable)
GAME_RECORD_JSON_FIELDS(LeagueRankData, leagueNo, classNo, firstClassShow, rankTable)
GAME_RECORD_JSON_FIELDS(ClanData, clanMatchSeason, clanMemberLastVisitedTime)
GAME_RECORD_JSON_FIELDS(CrewData, playerCrewList)
GAME_RECORD_JSON_FIELDS(MainMenuButtonNewData, recentLeagueNo, recentCupNoTable, recentClanMissionNo)
GAME_RECORD_JSON_FIELDS(LeagueRaceRankValue, lastRank, lastRaceTime, rankChange)
GAME_RECORD_JSON_FIELDS(AmateurLeagueRaceRankData, raceTable)
GAME_RECORD_JSON_FIELDS(LeagueRaceRankData, leagueNo, classNo, raceTable)

} // namespace Game
