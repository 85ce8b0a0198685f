// Assets/data/RecordClasses.h
#pragma once
// The client record files' classes: plain records with public fields, each field written under its
// own name in declaration order. Maps keyed by text keep their entries in the order stored, which
// is their order in the file; list entries of the rank lists are shared so that Add and Remove work
// on the very entry, as the screens hold them.
#include "Assets/net/Wave/InsertionOrderedMap.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A record's to_json and from_json, defined over its fields in RecordClasses.cpp, so that an
// includer of the records does not parse the JSON library.
#define GAME_RECORD_JSON(Type)                                                                         \
    void to_json(nlohmann::ordered_json& json, const Type& record);                                    \
    void from_json(const nlohmann::ordered_json& json, Type& record);

namespace Game {

template <typename V>
using TextMap = Tovrel::Wave::InsertionOrderedMap<std::string, V>;

enum TIP : int32_t { CHARGE_GAS = 0, LEAGUE = 1, CLAN_CREATE = 2, CLAN = 3, CLAN_MISSION = 4, CHALLENGE = 5 };

struct ToolTipShow {
    std::vector<TIP> tipHash;
};
GAME_RECORD_JSON(ToolTipShow)

// Keyed by the practice track key.
struct PracticeData {
    TextMap<std::string> ghostData;
    TextMap<int32_t> raceTime;
    TextMap<int32_t> carNo;
    TextMap<int32_t> carLv;
    TextMap<int32_t> driverNo;
};
GAME_RECORD_JSON(PracticeData)

struct CupPointOldData {
    int32_t oldPoint = 0;
    int32_t oldLv = 0;
};
GAME_RECORD_JSON(CupPointOldData)

struct IsCupT1ClosedPopupShown {
    bool isShown = false;
};
GAME_RECORD_JSON(IsCupT1ClosedPopupShown)

struct MainLeagueRewardIcon {
    std::vector<bool> enterStamp = {false, false, false};
};
GAME_RECORD_JSON(MainLeagueRewardIcon)

struct IsEvaluated {
    bool isEval = false;
    bool isDone = false;
};
GAME_RECORD_JSON(IsEvaluated)

// Error code's text -> detail text -> count.
struct ClientNetworkError {
    TextMap<TextMap<int32_t>> dicError;
};
GAME_RECORD_JSON(ClientNetworkError)

struct MissionIsNewTrack {
    TextMap<bool> trackTable;
};
GAME_RECORD_JSON(MissionIsNewTrack)

struct LeagueClassShow {
    int64_t playerID = 0;
    int32_t leagueNo = 0;
};
GAME_RECORD_JSON(LeagueClassShow)

struct RankValue {
    int32_t cupNo = 0;
    int32_t currentRank = 0;
    int32_t lastRank = 0;
    int32_t lastRaceTime = 0;
};
GAME_RECORD_JSON(RankValue)

// Class number -> player id -> rank.
struct CupClassRank {
    TextMap<TextMap<RankValue>> classTable;
};
GAME_RECORD_JSON(CupClassRank)

struct LeagueRankValue {
    int64_t playerNo = 0;
    int32_t lastRank = 0;
    int32_t lastPoint = 0;
};
GAME_RECORD_JSON(LeagueRankValue)
// The amateur league's entry has the same fields.
using AmateurLeagueRankValue = LeagueRankValue;

// A list of rank entries looked up by player, added and removed as the very entry.
template <typename Value>
struct RankList {
    std::vector<std::shared_ptr<Value>> rankTable;

    // The first entry of the player; the out value stays as it was when none is.
    bool TryGetValue(int64_t playerNo, std::shared_ptr<Value>& value) const {
        for (const std::shared_ptr<Value>& entry : rankTable) {
            if (entry != nullptr && entry->playerNo == playerNo) {
                value = entry;
                return true;
            }
        }
        return false;
    }
    bool Add(const std::shared_ptr<Value>& value) {
        for (const std::shared_ptr<Value>& entry : rankTable) {
            if (entry == value)
                return false;
        }
        rankTable.push_back(value);
        return true;
    }
    bool Remove(const std::shared_ptr<Value>& value) {
        for (auto entry = rankTable.begin(); entry != rankTable.end(); ++entry) {
            if (*entry == value) {
                rankTable.erase(entry);
                return true;
            }
        }
        return false;
    }
};

struct AmateurLeagueRankData : RankList<AmateurLeagueRankValue> {};
GAME_RECORD_JSON(AmateurLeagueRankData)

struct LeagueRankData : RankList<LeagueRankValue> {
    int32_t leagueNo = 0;
    int32_t classNo = 0;
    bool firstClassShow = false;
};
GAME_RECORD_JSON(LeagueRankData)

struct ClanData {
    int32_t clanMatchSeason = 0;
    int32_t clanMemberLastVisitedTime = 0;
};
GAME_RECORD_JSON(ClanData)

struct CrewData {
    std::vector<int16_t> playerCrewList;
};
GAME_RECORD_JSON(CrewData)

struct MainMenuButtonNewData {
    int32_t recentLeagueNo = 0;
    // Class number -> cup number, both as text.
    TextMap<std::string> recentCupNoTable;
    int32_t recentClanMissionNo = 0;
};
GAME_RECORD_JSON(MainMenuButtonNewData)

struct LeagueRaceRankValue {
    int32_t lastRank = 0;
    int32_t lastRaceTime = 0;
    int32_t rankChange = 0;
};
GAME_RECORD_JSON(LeagueRaceRankValue)

// The amateur league's entry has the same fields.
using AmateurLeagueRaceRankValue = LeagueRaceRankValue;

// Race number -> player id -> rank.
struct AmateurLeagueRaceRankData {
    TextMap<TextMap<AmateurLeagueRaceRankValue>> raceTable;
};
GAME_RECORD_JSON(AmateurLeagueRaceRankData)

struct LeagueRaceRankData {
    int32_t leagueNo = 0;
    int32_t classNo = 0;
    TextMap<TextMap<LeagueRaceRankValue>> raceTable;
};
GAME_RECORD_JSON(LeagueRaceRankData)

} // namespace Game
