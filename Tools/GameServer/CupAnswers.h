// Tools/GameServer/CupAnswers.h
#pragma once
#include "Tools/GameServer/RaceEntryRules.h"
#include "Tools/GameServer/RacePeer.h"

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The cup family's pairs, by the request the client sends.
enum class CupKind {
    kCupTable,
    kExpertTables,
    kExpertTablesV2,
    kCupRankSummary,
    kCupClassRank,
    kCupJoin,
    kCupRaceStart,
    kCupRaceFinish,
    kCupRaceFinishV2,
    kCupHistorySummary,
    kCupHistoryRank,
    kRankSummary,
    kExpertClassRank,
    kExpertJoin,
    kExpertRaceStart,
    kExpertRaceFinish,
    kExpertHistorySummary,
    kExpertHistoryRank,
    kRetry
};

// What the cup peer keeps of an open race: its class, in its mode, and the car the start named.
struct CupOpenRace {
    std::pair<bool, int16_t> cupClass;
    int16_t carNo = 0;
    bool operator==(const CupOpenRace&) const = default;
};

// The lobby's answers to the cup family's nineteen pairs, the cup's and the expert cup's, read and
// written from their byte layout. The peer holds each mode's classes with their cup, the player's
// remaining chances per class, balances and cars, which a test seeds or leaves at their defaults.
// Each request must carry its header keys in the client's order, the class's own cup with its cost
// and grade limit, and the money record of the balances held. A join or a retry costs the cup's
// cost in coins, taken from the balances the peer holds whatever the request says; a retry gives
// the class its chances back. A race start spends a chance, and an auto race a battery charge
// (refused with 23101 without one, the answer still carrying the money record), takes its race
// items as the item shop gives them (UseRaceItemsOf), and opens a race under a server key of its own, which the peer keeps; a finish of that mode closes
// only a race it keeps, with that key, class and cup, the car the start named at its held level,
// the cup's laps, a time no shorter than the seeded least and places on the race's grid. A refusal
// is mismatch_server_data (20002). Once a test ends the cup, the tables, joins, race starts and
// finishes and history summaries answer expired_cup (23204). The player's own rows of the rank
// summaries and class rankings carry the best time finished in the class, which a finish reports as
// the earlier record. Every request is recorded.
class CupAnswers : public RaceAnswers<CupKind, CupOpenRace> {
public:
    using Kind = CupKind;
    static constexpr int16_t kExpiredCup = 23204;
    static constexpr int32_t kFirstServerKey = 9001;
    static constexpr int32_t kFirstSeasonPoints = 60;

    // The one cup a class runs.
    struct Cup {
        int16_t cupNo = 0;
        int32_t cost = 0;
        int32_t gradeLimit = 0;
        int32_t laps = 0;
        int32_t chance = 0;
        int32_t levelLimit = 0;
        // The track raced and its direction (1 the track's own, 0 reversed).
        int32_t trackNo = 1;
        int32_t direction = 1;
        // The item the join is paid in (314 trophies, 315 coins) and the reward's.
        int32_t costNo = 315;
        int32_t rewardType = 320;
        // What a retry costs and the chances it gives.
        int32_t retryItemNo = 314;
        int32_t retryItemCount = 10;
        int32_t retryCount = 3;
        int32_t maxReward = 5;
        // The track's road (476: 1 on-road, 2 off-road, 3 both) and weather (182: 1 dry, 2 rain),
        // which choose the class item's track icons; the builder's track is on-road and dry.
        int32_t road = 1;
        int32_t weather = 1;
    };

    // A ranked player of a class's rank list.
    struct RankRow {
        int64_t playerNo = 0;
        int32_t raceTime = 0;
        int32_t rewardCount = 0;
        int32_t rewardType = 0;
        // Empty for the peer's own "rival <rank>".
        std::string nickname;
    };

    CupAnswers();

    // A class's cup in either mode; classes 1 and 2 of each run cups 7 and 8 of 3 laps, 3 chances,
    // cost 100 and grade limit 3 on track 1 in its own direction, unless set. A start's rivals race
    // the car table's models (CarModels) in turn. Every cup closes a week after the peer's clock, as
    // a cup of the season's week would, and carries that clock as its server_side_time.
    void SetCup(bool expert, int16_t classNo, Cup cup);
    // The cups are over: the pairs that report it answer 23204.
    void EndCup();
    // The class is one the player has not joined: the rank summaries leave it out until a join.
    void SetNotJoined(bool expert, int16_t classNo);
    // The class's rank list by rank, as its class ranking answers it; until set, the player's own
    // row alone, first.
    void SetClassRanks(bool expert, int16_t classNo, std::map<int16_t, RankRow> rows);
    // The mode's history summaries answer no past cup.
    void ClearPastCups(bool expert);
    // The player's level the joins are checked against; until set none is.
    void SetPlayerLevel(int32_t level);
    // The chances left in each class (expert, class number) the player has raced in.
    std::map<std::pair<bool, int16_t>, int32_t> GetChances();
    void SetChances(std::map<std::pair<bool, int16_t>, int32_t> chances);
    // The races started and not yet finished, by server key, and the key the next start takes: what
    // a peer started again needs to finish the races started before.
    std::map<int32_t, CupOpenRace> GetStartedRaces();
    int32_t GetNextServerKey();
    void SetStartedRaces(std::map<int32_t, CupOpenRace> races, int32_t nextServerKey);
    // The player's battery, which a cup's auto race spends a charge of; the race starts' money
    // records carry it.
    void SetBattery(PeerBattery battery);
    PeerBattery GetBattery();
    // The best time finished in each class, in thousandths of a second.
    std::map<std::pair<bool, int16_t>, int32_t> GetBestTimes();
    void SetBestTimes(std::map<std::pair<bool, int16_t>, int32_t> bestTimes);
    // The player's season points, which the rank summaries answer: a new player's 60, and each
    // finish of the cup (the expert cup has no season) adds the points its class gives the place
    // finished, as the season's place table serves them.
    int32_t GetSeasonPoints();
    void SetSeasonPoints(int32_t points);

    // The encoded answer to a request body of this family; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    static uint32_t RequestId(Kind kind);

private:
    using ClassKey = std::pair<bool, int16_t>;

    // The class a request names, in its mode; a retry's in the cup's when the expert cup lacks it.
    ClassKey ClassOf(const Request& request) const;
    std::string Check(const Request& request);
    std::string CheckFinish(const Request& request) const;
    int32_t& ChancesOf(const ClassKey& cupClass);
    // The class's best finished time; 0, the empty time, before a finish.
    int32_t BestTimeOf(const ClassKey& cupClass) const;
    std::vector<uint8_t> Build(const Request& request, int16_t result, int32_t serverKey);
    // A started race with no battery charge for its auto race is refused.
    void CheckBattery(Request& request) const;

    std::map<ClassKey, Cup> m_Cups;
    std::map<ClassKey, int32_t> m_Chances;
    bool m_Ended = false;
    int32_t m_PlayerLevel = INT32_MAX;
    std::set<ClassKey> m_NotJoined;
    std::map<ClassKey, std::map<int16_t, RankRow>> m_ClassRanks;
    std::set<bool> m_NoPastCups;
    int32_t m_NextServerKey = kFirstServerKey;
    // The best time finished per class, which the next finish reports as the earlier record.
    std::map<ClassKey, int32_t> m_BestTimes;
    int32_t m_SeasonPoints = kFirstSeasonPoints;
    RaceEntryRules m_Entry;
};

} // namespace Orvex
