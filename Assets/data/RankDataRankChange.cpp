// Assets/data/RankDataRankChange.cpp
// The record store's rank-change marks: league, race and cup rankings compared with the values
// last shown.
#include "Assets/data/RankData.h"

#include "Assets/net/Common/Util.h"
#include "Assets/protocol/league/player_league_race_rank_info.h"
#include "Assets/protocol/league/player_league_race_rank_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"

namespace Game {
namespace {

using Common::Util;

// A list records more than this many players only as newcomers below them.
constexpr size_t kShownPlayers = 6;

// True when the operation may go on: a negative league or class stops it; another one empties the
// record first.
template <typename Record, typename Clear>
bool SwitchLeagueOrClass(Record& record, int32_t leagueNo, int32_t classNo, Clear clear) {
    // Tested before anything is written, so a negative number leaves the record and its marks as
    // they were.
    if (leagueNo < 0 || classNo < 0)
        return false;
    // One record holds the marks of a single league and class. Going from league 2, class 1 to
    // league 2, class 3 drops them all, so ranks from different tables are never compared.
    if (record.leagueNo != leagueNo || record.classNo != classNo) {
        record.leagueNo = leagueNo;
        record.classNo = classNo;
        clear(record);
    }
    return true;
}

// An entry of the player reports its values and takes the current ones; true when there was one.
template <typename List>
bool ReportAndTake(List& list, int64_t playerId, int32_t currentRank, int32_t currentPoint, int32_t& lastRank,
                   int32_t& lastPoint) {
    // The entry is shared with the list, so the writes below change the record in place. Without
    // an entry, lastRank and lastPoint are left untouched, and the caller has to supply them.
    std::shared_ptr<LeagueRankValue> entry;
    if (!list.TryGetValue(playerId, entry))
        return false;
    // The old values must be read out before the current ones overwrite them.
    lastRank = entry->lastRank;
    lastPoint = entry->lastPoint;
    entry->lastRank = currentRank;
    entry->lastPoint = currentPoint;
    return true;
}

std::shared_ptr<LeagueRankValue> NewEntry(int64_t playerId, int32_t rank, int32_t point) {
    auto entry = std::make_shared<LeagueRankValue>();
    entry->playerNo = playerId;
    entry->lastRank = rank;
    entry->lastPoint = point;
    return entry;
}

// The standings screen's rule: a player beyond the sixth reports the sixth place and no points.
template <typename List>
void RankOnStandings(List& list, int64_t playerId, int32_t currentRank, int32_t currentPoint, int32_t& lastRank,
                     int32_t& lastPoint) {
    if (ReportAndTake(list, playerId, currentRank, currentPoint, lastRank, lastPoint))
        return;
    // The entry goes in before the size is taken, so the count includes the newcomer. The sixth
    // player still reports its own rank; a seventh at rank 3 with 40 points reports rank 6 and 0
    // points, which shows as a rise. Its entry holds the true 3 and 40, and the next call reports
    // those. The limit counts recorded players, not the rank.
    list.rankTable.push_back(NewEntry(playerId, currentRank, currentPoint));
    const bool beyond = list.rankTable.size() > kShownPlayers;
    lastRank = beyond ? static_cast<int32_t>(kShownPlayers) : currentRank;
    lastPoint = beyond ? 0 : currentPoint;
}

// Handles three cases: a race without a table, a player already in it, and a newcomer to it. Each
// of them sets lastRank, so callers need not preset it. The change is worked out here and stored,
// for StoredChange to read later without the rank table.
void RaceLastRank(TextMap<TextMap<LeagueRaceRankValue>>& raceTable, int16_t raceNo, int64_t playerId,
                  int32_t currentRank, int32_t raceTime,
                  const brask::protocol::player_league_race_rank_table_info& table, int32_t& lastRank) {
    const std::string raceKey = std::to_string(raceNo);
    const std::string playerKey = std::to_string(playerId);
    TextMap<LeagueRaceRankValue>* race = raceTable.Find(raceKey);
    if (race == nullptr) {
        TextMap<LeagueRaceRankValue> made;
        // The first player of a race has no earlier rank or time, so the current rank stands in
        // for the last one and 0 is passed as the last time.
        made.Set(playerKey, {currentRank, raceTime, RankData::GetRankChange(currentRank, currentRank, raceTime, 0, table)});
        raceTable.Set(raceKey, std::move(made));
        lastRank = currentRank;
        return;
    }
    if (LeagueRaceRankValue* stored = race->Find(playerKey)) {
        // Copied because the entry is removed below while its old rank and time are still needed
        // for the new change.
        const LeagueRaceRankValue old = *stored;
        lastRank = old.lastRank;
        if (old.lastRank == currentRank) {
            // Calling again with an unchanged rank wipes the change stored by the call before, so
            // a screen that wants to show it must read it first. The stored rank and time stay as
            // they are.
            stored->rankChange = 0;
            return;
        }
        race->Remove(playerKey);
        race->Set(playerKey, {currentRank, raceTime,
                              RankData::GetRankChange(currentRank, old.lastRank, raceTime, old.lastRaceTime, table)});
        return;
    }
    // Counted before the insert, unlike in RankOnStandings, hence the limit lowered by one: with
    // five players stored the newcomer reports its own rank, with six it reports 6. Both places
    // apply the same limit.
    lastRank = race->Count() > kShownPlayers - 1 ? static_cast<int32_t>(kShownPlayers) : currentRank;
    race->Set(playerKey, {currentRank, raceTime, RankData::GetRankChange(currentRank, lastRank, raceTime, 0, table)});
}

int32_t StoredChange(const TextMap<TextMap<LeagueRaceRankValue>>& raceTable, int16_t raceNo, int64_t playerId) {
    const TextMap<LeagueRaceRankValue>* race = raceTable.Find(std::to_string(raceNo));
    const LeagueRaceRankValue* value = race != nullptr ? race->Find(std::to_string(playerId)) : nullptr;
    // A 0 can also mean a stored player whose rank did not move, so it does not tell whether an
    // entry exists.
    return value != nullptr ? value->rankChange : 0;
}

// Marks are kept by class and then by player, with the cup number inside the value. A new cup
// therefore replaces each player's mark as that player is met, instead of emptying the table as a
// league change does.
void CupRank(CupClassRank& record, int32_t cupNo, int32_t classNo, int64_t playerId, int32_t currentRank,
             int32_t currentRaceTime, int32_t& lastRank, int32_t& lastRaceTime) {
    // Preset to the current values, so a negative cup or class, a newcomer and a player from
    // another cup all report no change.
    lastRank = currentRank;
    lastRaceTime = currentRaceTime;
    if (cupNo < 0 || classNo < 0)
        return;
    const std::string classKey = std::to_string(classNo);
    const std::string playerKey = std::to_string(playerId);
    const RankValue fresh{cupNo, currentRank, currentRank, currentRaceTime};
    TextMap<RankValue>* players = record.classTable.Find(classKey);
    if (players == nullptr) {
        TextMap<RankValue> made;
        made.Set(playerKey, fresh);
        record.classTable.Set(classKey, std::move(made));
        return;
    }
    const RankValue* stored = players->Find(playerKey);
    if (stored == nullptr) {
        players->Set(playerKey, fresh);
        return;
    }
    RankValue value = fresh;
    // Example: the mark holds cup 7, rank 5, time 61000, and the player now has rank 3, time
    // 60500. In cup 7 this reports 5 and 61000 and stores {7, 3, 5, 60500}. In cup 8 it reports 3
    // and 60500 and stores {8, 3, 3, 60500}.
    if (stored->cupNo == cupNo) {
        lastRank = stored->currentRank;
        lastRaceTime = stored->lastRaceTime;
        value = {cupNo, currentRank, stored->currentRank, currentRaceTime};
    }
    // The stored pointer refers to the entry removed here, so everything needed from it has to be
    // read before this line.
    players->Remove(playerKey);
    players->Set(playerKey, value);
}

} // namespace

void RankData::LeagueRank(int32_t leagueNo, int32_t classNo, int64_t playerId, int32_t currentRank,
                          int32_t currentPoint, int32_t& lastRank, int32_t& lastPoint) {
    // Preset for the early return on a negative league or class; past that point RankOnStandings
    // sets both itself.
    lastRank = currentRank;
    lastPoint = currentPoint;
    if (!SwitchLeagueOrClass(*leagueRankData, leagueNo, classNo, [](LeagueRankData& r) { r.rankTable.clear(); }))
        return;
    RankOnStandings(*leagueRankData, playerId, currentRank, currentPoint, lastRank, lastPoint);
}

void RankData::AmateurLeagueRank(int64_t playerId, int32_t currentRank, int32_t currentPoint, int32_t& lastRank,
                                 int32_t& lastPoint) {
    // There is no league or class to compare here, so this record is never emptied by a switch and
    // its players accumulate.
    RankOnStandings(*amateurLeagueRankData, playerId, currentRank, currentPoint, lastRank, lastPoint);
}

void RankData::LeagueRankForMain(int32_t leagueNo, int32_t classNo, int64_t playerId, int32_t currentRank,
                                 int32_t currentPoint, int32_t& lastRank, int32_t& lastPoint) {
    lastRank = currentRank;
    lastPoint = currentPoint;
    if (!SwitchLeagueOrClass(*leagueRankDataForMain, leagueNo, classNo,
                             [](LeagueRankData& r) { r.rankTable.clear(); }))
        return;
    // The sixth-place rule does not apply here: a newcomer reports the current values set above,
    // which ReportAndTake leaves alone when it finds no entry.
    if (!ReportAndTake(*leagueRankDataForMain, playerId, currentRank, currentPoint, lastRank, lastPoint))
        leagueRankDataForMain->Add(NewEntry(playerId, currentRank, currentPoint));
}

void RankData::AmateurLeagueRankForMain(int64_t playerId, int32_t currentPoint, int32_t& lastPoint) {
    std::shared_ptr<LeagueRankValue> entry;
    if (amateurLeagueRankDataForMain->TryGetValue(playerId, entry)) {
        lastPoint = entry->lastPoint;
        entry->lastPoint = currentPoint;
        return;
    }
    // Only points are tracked for this record, so a new entry gets rank 0, and an existing entry's
    // rank is not touched.
    amateurLeagueRankDataForMain->Add(NewEntry(playerId, 0, currentPoint));
    lastPoint = currentPoint;
}

// Compares without taking the new points, so it has to be asked before LeagueRankForMain, which
// replaces them. It is not a pure query: another league or class empties the record here too.
bool RankData::IsPointChangedForMain(int32_t leagueNo, int32_t classNo, int64_t playerId, int32_t currentPoint) {
    if (!SwitchLeagueOrClass(*leagueRankDataForMain, leagueNo, classNo,
                             [](LeagueRankData& r) { r.rankTable.clear(); }))
        return false;
    std::shared_ptr<LeagueRankValue> entry;
    if (!leagueRankDataForMain->TryGetValue(playerId, entry))
        return currentPoint != 0;
    return currentPoint != entry->lastPoint;
}

bool RankData::IsFirstClassShow() {
    // The flag lives in the league rank record, so it lasts beyond this run only once
    // SerializeLeagueRank has saved it. A league switch clears the rank table alone and leaves the
    // flag set.
    if (leagueRankData->firstClassShow)
        return true;
    leagueRankData->firstClassShow = true;
    return false;
}

void RankData::LeagueRaceLastRank(int32_t leagueNo, int32_t classNo, int16_t raceNo, int64_t playerId,
                                  int32_t currentRank, int32_t raceTime,
                                  const brask::protocol::player_league_race_rank_table_info& race_rank_table,
                                  int32_t& lastRank) {
    lastRank = currentRank;
    // A switch drops the tables of all races, not just the one asked for.
    if (!SwitchLeagueOrClass(*leagueRaceRankData, leagueNo, classNo,
                             [](LeagueRaceRankData& r) { r.raceTable.Clear(); }))
        return;
    RaceLastRank(leagueRaceRankData->raceTable, raceNo, playerId, currentRank, raceTime, race_rank_table, lastRank);
}

void RankData::AmateurLeagueRaceLastRank(int16_t raceNo, int64_t playerId, int32_t currentRank, int32_t raceTime,
                                         const brask::protocol::player_league_race_rank_table_info& race_rank_table,
                                         int32_t& lastRank) {
    RaceLastRank(amateurLeagueRaceRankData->raceTable, raceNo, playerId, currentRank, raceTime, race_rank_table,
                 lastRank);
}

int32_t RankData::LeagueRaceRankChange(int16_t raceNo, int64_t playerId) const {
    return StoredChange(leagueRaceRankData->raceTable, raceNo, playerId);
}

int32_t RankData::AmateurLeagueRaceRankChange(int16_t raceNo, int64_t playerId) const {
    return StoredChange(amateurLeagueRaceRankData->raceTable, raceNo, playerId);
}

// Works from the table passed in and touches no record. A fall is the plain difference of ranks,
// while a climb counts rows, because places held by players without a time do not count as gained.
int32_t RankData::GetRankChange(int32_t currentRank, int32_t lastRank, int32_t raceTime, int32_t lastRaceTime,
                                const brask::protocol::player_league_race_rank_table_info& race_rank_table) {
    if (Util::IsEmptyRaceTime(raceTime))
        return 0;
    const bool earlierTime = !Util::IsEmptyRaceTime(lastRaceTime);
    // From rank 2 to rank 5 gives -3, and an unchanged rank gives 0. A last rank below 1 is no
    // place, so nothing can be lost from it.
    if (lastRank <= currentRank && earlierTime)
        return lastRank < 1 ? 0 : lastRank - currentRank;
    int32_t gained = 0;
    for (const auto& [rank, row] : race_rank_table.GetLeagueRaceRankTable()) {
        if (row == nullptr || Util::IsEmptyRaceTime(row->GetPropTable(brask::prop::race_time)))
            continue;
        // A climb from 5 to 2 looks at ranks 3, 4 and 5; if the row at 4 has no time, the gain is
        // 2. Without an earlier time lastRank is ignored and every timed row below the current
        // rank counts.
        if (earlierTime ? currentRank < rank && rank <= lastRank : rank > currentRank)
            ++gained;
    }
    return gained;
}

void RankData::CupClassRankData(int32_t cupNo, int32_t classNo, int64_t playerId, int32_t currentRank,
                                int32_t currentRaceTime, int32_t& lastRank, int32_t& lastRaceTime) {
    // The four cup methods differ only in the record they pass, so a player's mark in one is not
    // affected by the others.
    CupRank(*cupClassRank, cupNo, classNo, playerId, currentRank, currentRaceTime, lastRank, lastRaceTime);
}

void RankData::CupClassRankDataInTrack(int32_t cupNo, int32_t classNo, int64_t playerId, int32_t currentRank,
                                       int32_t currentRaceTime, int32_t& lastRank, int32_t& lastRaceTime) {
    // This record has its own file, but SerializeCupClassRank writes it together with the plain
    // one.
    CupRank(*cupClassRankInTrack, cupNo, classNo, playerId, currentRank, currentRaceTime, lastRank, lastRaceTime);
}

void RankData::ExpertCupClassRankData(int32_t cupNo, int32_t classNo, int64_t playerId, int32_t currentRank,
                                      int32_t currentRaceTime, int32_t& lastRank, int32_t& lastRaceTime) {
    CupRank(*expertCupClassRank, cupNo, classNo, playerId, currentRank, currentRaceTime, lastRank, lastRaceTime);
}

void RankData::ExpertCupClassRankDataInTrack(int32_t cupNo, int32_t classNo, int64_t playerId, int32_t currentRank,
                                             int32_t currentRaceTime, int32_t& lastRank, int32_t& lastRaceTime) {
    // Like the others this changes memory only; SerializeExpertCupClassRank saves both expert
    // records.
    CupRank(*expertCupClassRankInTrack, cupNo, classNo, playerId, currentRank, currentRaceTime, lastRank,
            lastRaceTime);
}

} // namespace Game
