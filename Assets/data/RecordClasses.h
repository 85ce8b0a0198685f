// Assets/data/RecordClasses.h
#pragma once
// The client record files' classes: plain records with public fields, each field written under its
// own name in declaration order. Maps keyed by text keep their entries in the order stored, which
// is their order in the file; list entries of the rank lists are shared so that Add and Remove work
// on the very entry, as the screens hold them.
#include "Assets/data/GameDataFormatter.h"
#include "Assets/net/Wave/InsertionOrderedMap.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Game {

template <typename V>
using TextMap = Tovrel::Wave::InsertionOrderedMap<std::string, V>;

} // namespace Game

namespace nlohmann {

template <typename V>
struct adl_serializer<Game::TextMap<V>> {
    template <typename Json>
    static void to_json(Json& json, const Game::TextMap<V>& map) {
        json = Json::object();
        for (const auto& [key, value] : map)
            json[key] = value;
    }
    template <typename Json>
    static void from_json(const Json& json, Game::TextMap<V>& map) {
        if (!json.is_object())
            throw detail::type_error::create(302, "a text map is read from an object", &json);
        map.Clear();
        for (auto item = json.begin(); item != json.end(); ++item) {
            if constexpr (requires(V& value) { value.Clear(); }) {
                V value;
                if (!item.value().is_null())
                    value = item.value().template get<V>();
                map.Set(item.key(), std::move(value));
            } else {
                map.Set(item.key(), item.value().template get<V>());
            }
        }
    }
};

template <typename T>
struct adl_serializer<std::shared_ptr<T>> {
    template <typename Json>
    static void to_json(Json& json, const std::shared_ptr<T>& value) {
        if (value == nullptr)
            json = nullptr;
        else
            json = *value;
    }
    template <typename Json>
    static void from_json(const Json& json, std::shared_ptr<T>& value) {
        if (json.is_null()) {
            value = nullptr;
            return;
        }
        value = std::make_shared<T>(json.template get<T>());
    }
};

} // namespace nlohmann

#define GAME_RECORD_WRITE_FIELD(field) json[#field] = record.field;
#define GAME_RECORD_READ_FIELD(field) ::Game::GameDataFormatter::ReadProperty(json, #field, record.field);
// A record's to_json and from_json over its fields, in declaration order.
#define GAME_RECORD_JSON(Type, ...)                                                                    \
    inline void to_json(nlohmann::ordered_json& json, const Type& record) {                          \
        json = nlohmann::ordered_json::object();                                                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GAME_RECORD_WRITE_FIELD, __VA_ARGS__))              \
    }                                                                                                  \
    inline void from_json(const nlohmann::ordered_json& json, Type& record) {                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GAME_RECORD_READ_FIELD, __VA_ARGS__))               \
    }

namespace Game {

enum TIP : int32_t { CHARGE_GAS = 0, LEAGUE = 1, CLAN_CREATE = 2, CLAN = 3, CLAN_MISSION = 4, CHALLENGE = 5 };

struct ToolTipShow {
    std::vector<TIP> tipHash;
};
GAME_RECORD_JSON(ToolTipShow, tipHash)

// Keyed by the practice track key.
struct PracticeData {
    TextMap<std::string> ghostData;
    TextMap<int32_t> raceTime;
    TextMap<int32_t> carNo;
    TextMap<int32_t> carLv;
    TextMap<int32_t> driverNo;
};
GAME_RECORD_JSON(PracticeData, ghostData, raceTime, carNo, carLv, driverNo)

struct CupPointOldData {
    int32_t oldPoint = 0;
    int32_t oldLv = 0;
};
GAME_RECORD_JSON(CupPointOldData, oldPoint, oldLv)

struct IsCupT1ClosedPopupShown {
    bool isShown = false;
};
GAME_RECORD_JSON(IsCupT1ClosedPopupShown, isShown)

struct MainLeagueRewardIcon {
    std::vector<bool> enterStamp = {false, false, false};
};
GAME_RECORD_JSON(MainLeagueRewardIcon, enterStamp)

struct IsEvaluated {
    bool isEval = false;
    bool isDone = false;
};
GAME_RECORD_JSON(IsEvaluated, isEval, isDone)

// Error code's text -> detail text -> count.
struct ClientNetworkError {
    TextMap<TextMap<int32_t>> dicError;
};
GAME_RECORD_JSON(ClientNetworkError, dicError)

struct MissionIsNewTrack {
    TextMap<bool> trackTable;
};
GAME_RECORD_JSON(MissionIsNewTrack, trackTable)

struct LeagueClassShow {
    int64_t playerID = 0;
    int32_t leagueNo = 0;
};
GAME_RECORD_JSON(LeagueClassShow, playerID, leagueNo)

struct RankValue {
    int32_t cupNo = 0;
    int32_t currentRank = 0;
    int32_t lastRank = 0;
    int32_t lastRaceTime = 0;
};
GAME_RECORD_JSON(RankValue, cupNo, currentRank, lastRank, lastRaceTime)

// Class number -> player id -> rank.
struct CupClassRank {
    TextMap<TextMap<RankValue>> classTable;
};
GAME_RECORD_JSON(CupClassRank, classTable)

struct LeagueRankValue {
    int64_t playerNo = 0;
    int32_t lastRank = 0;
    int32_t lastPoint = 0;
};
GAME_RECORD_JSON(LeagueRankValue, playerNo, lastRank, lastPoint)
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
GAME_RECORD_JSON(AmateurLeagueRankData, rankTable)

struct LeagueRankData : RankList<LeagueRankValue> {
    int32_t leagueNo = 0;
    int32_t classNo = 0;
    bool firstClassShow = false;
};
GAME_RECORD_JSON(LeagueRankData, leagueNo, classNo, firstClassShow, rankTable)

struct ClanData {
    int32_t clanMatchSeason = 0;
    int32_t clanMemberLastVisitedTime = 0;
};
GAME_RECORD_JSON(ClanData, clanMatchSeason, clanMemberLastVisitedTime)

struct CrewData {
    std::vector<int16_t> playerCrewList;
};
GAME_RECORD_JSON(CrewData, playerCrewList)

struct MainMenuButtonNewData {
    int32_t recentLeagueNo = 0;
    // Class number -> cup number, both as text.
    TextMap<std::string> recentCupNoTable;
    int32_t recentClanMissionNo = 0;
};
GAME_RECORD_JSON(MainMenuButtonNewData, recentLeagueNo, recentCupNoTable, recentClanMissionNo)

struct LeagueRaceRankValue {
    int32_t lastRank = 0;
    int32_t lastRaceTime = 0;
    int32_t rankChange = 0;
};
GAME_RECORD_JSON(LeagueRaceRankValue, lastRank, lastRaceTime, rankChange)

// The amateur league's entry has the same fields.
using AmateurLeagueRaceRankValue = LeagueRaceRankValue;

// Race number -> player id -> rank.
struct AmateurLeagueRaceRankData {
    TextMap<TextMap<AmateurLeagueRaceRankValue>> raceTable;
};
GAME_RECORD_JSON(AmateurLeagueRaceRankData, raceTable)

struct LeagueRaceRankData {
    int32_t leagueNo = 0;
    int32_t classNo = 0;
    TextMap<TextMap<LeagueRaceRankValue>> raceTable;
};
GAME_RECORD_JSON(LeagueRaceRankData, leagueNo, classNo, raceTable)

} // namespace Game
