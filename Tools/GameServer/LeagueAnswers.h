// Tools/GameServer/LeagueAnswers.h
#pragma once
#include "Tools/GameServer/RacePeer.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

// The league family's pairs, by the request the client sends.
enum class LeagueKind {
    kLeague, kLeagueRewardTable, kSeasonRankTable,
    kSummary, kSummaryV2, kWorldRank, kAllRaceRank,
    kRaceStart, kRaceFinish,
    kHistorySummary, kHistoryRank, kRaceWorldRank
};

// What the league peer keeps of an open race: its race number and the car the start named.
struct LeagueOpenRace {
    int16_t raceNo = 0;
    int16_t carNo = 0;
};

// The lobby's answers to the league family's twelve pairs, read and written from their byte layout.
// The peer holds the player's league (its progress, its league_no and races), balances and cars,
// which a test seeds or leaves at their defaults. Each request must carry its header keys in the
// client's order, league_no exactly while the league proper is in play and equal to the league
// held, and the money record of the balances held. A race start takes its race items as the item
// shop gives them (UseRaceItemsOf) and opens a race under a server key of its own, which the peer
// keeps; a finish closes only a race it keeps, with that key, that race and track, the car the
// start named at its held level, the race's laps, a time no shorter than the seeded least and a
// position within a grid's size. A refusal is mismatch_server_data (20002).
// A start's grid holds the player's car and the cars of the rivals the race's ranking holds. A
// confirmed finish pays what its race pays into the balances held, which its money record then
// shows. A finish that betters the player's time on its race is the race's new record, which ranks
// the player in the race and in the group (LeagueTable) from then on; its answer holds both
// rankings with each row's rank before it, and says whether the race rank rose (4: the standings
// follow), only the time did (2), or nothing (1).
// Once a test ends the league, the summaries, the race start and finish and the history summary
// answer expired_league (23203) with the new league_progress. Every request is recorded.
class LeagueAnswers : public RaceAnswers<LeagueKind, LeagueOpenRace> {
public:
    using Kind = LeagueKind;
    static constexpr int16_t kExpiredLeague = 23203;
    // invalid_data_error: a refusal the screen that asked answers itself.
    static constexpr int16_t kInvalidData = 23101;

    using Items = std::vector<std::pair<int16_t, int32_t>>;
    struct Race {
        int32_t trackUniqueNo = 0;
        int32_t laps = 0;
        // Sent only when set: the track, its weather (2 rain), road, direction (2 reversed), hurdles.
        int32_t trackNo = 0;
        int32_t weather = 0;
        int32_t road = 0;
        int32_t direction = 0;
        int32_t hurdle = 0;
        // What each confirmed finish pays, by item of the money record (315 coins, 320 coupons).
        Items pay{};
    };

    // The player's best finish of a race: its time in milliseconds and the car it was driven in.
    struct Record {
        int32_t raceTime = 0;
        int16_t carNo = 0;
        int32_t carLevel = 0;
        bool operator==(const Record&) const = default;
    };

    // What the league screen reads of a summary: the group's standings (rank = place + 1), each
    // race's ranking, the world and season ranks of the player, the reward tables, the class and
    // the daily or final result of a day or period that has ended. A row of player 0 is the player's.
    using Rewards = std::map<int16_t, Items>;
    struct Standing {
        int64_t playerNo = 0;
        int32_t point = 0;
        int32_t raceTime = 0;
        int32_t classRating = 0;
        std::u16string nickname;
        std::u16string country;
    };
    struct RaceRow {
        int64_t playerNo = 0;
        int32_t carNo = 0;
        int32_t carLevel = 0;
        int32_t raceTime = 0;
        int32_t point = 0;
        std::u16string nickname;
        std::u16string country;
    };
    struct SeasonRange {
        int32_t begin = 0;
        int32_t end = 0;
        Items items;
    };
    struct Summary {
        // The player whose rows the world and season rankings hold; 0 for the race player's.
        int64_t player = 0;
        // The league closes that long after the peer's now; 0 keeps the definitions' far close.
        int32_t closeInSeconds = 0;
        int32_t classNo = 1;
        // 0: the player had no class before.
        int32_t lastClassNo = 0;
        // 1 the day's reward is due, 2 the period's final result; 0 neither.
        int32_t rewardType = 0;
        int32_t dailyDays = 0;
        int32_t dailyRank = 0;
        std::vector<Standing> standings;
        std::map<int16_t, std::vector<RaceRow>> raceRanks;
        // The player's world rank by the track's unique number; a track missing has no ranking.
        std::map<int32_t, int32_t> worldRanks;
        int32_t seasonRank = 0;
        // The league's rank rewards (final) and daily rank rewards, by rank.
        Rewards rankRewards;
        Rewards dailyRankRewards;
        // The day's reward table (type 1) and the period's final standings and rewards (type 2).
        Rewards dailyRewards;
        std::vector<Standing> finalStandings;
        Rewards finalRewards;
        // The class rewards (class -1 a filler) and the season's rank ranges.
        std::map<int16_t, Rewards> classRewards;
        std::vector<SeasonRange> seasonRewards;
        // The amateur league's achievement grades, in this order: each grade's time limit and items.
        struct Achieve {
            int16_t grade = 0;
            int32_t raceTime = 0;
            Items items;
        };
        std::vector<Achieve> achieves;
    };

    LeagueAnswers();

    // league_progress 1 league, 2 amateur league; 1 and league_no 7 unless set. Both leagues close at
    // 2000000000 and carry the peer's clock as their server_side_time.
    void SetLeague(int32_t progress, int32_t leagueNo);
    // league_progress and league_no as they stand.
    std::pair<int32_t, int32_t> GetLeague();
    // The league's races by race number; races 1 to 3 on tracks 2201 to 2203, of 3 laps, unless set.
    void SetRaces(std::map<int16_t, Race> races);
    // The season is over: the pairs that report it answer 23203 with this league_progress.
    void EndLeague(int32_t newProgress);
    // After the next answered summaries, count summaries are refused with kInvalidData, as a server
    // that cannot rank the group.
    void RefuseSummaries(int32_t answered, int32_t count);
    // The group as seeded, which the player's records then rank the player into.
    void SetSummary(Summary summary);
    // The player's records by race number, as finishes confirmed them.
    void SetRecords(std::map<int16_t, Record> records);
    std::map<int16_t, Record> GetRecords();
    // The summary the league screen is answered: the seeded group ranked by the records.
    Summary GetSummary();

    // The player's past seasons, sent in this order, and one season class's final standings by
    // rank; a standings request for another season or class answers no rows.
    struct HistorySeason {
        int16_t leagueNo = 0;
        int32_t leagueRank = 0;
        int32_t classNo = 0;
        int32_t classRating = 0;
    };
    struct HistoryRow {
        int16_t rank = 0;
        int64_t playerNo = 0;
        int32_t points = 0;
        int32_t carNo = 0;
        int32_t carLevel = 0;
        std::u16string nickname;
        std::u16string countryCode;
    };
    void SetHistory(std::vector<HistorySeason> seasons);
    void SetHistoryStandings(int32_t leagueNo, int32_t classNo, std::vector<HistoryRow> rows);

    // The encoded answer to a request body of this family; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    static uint32_t RequestId(Kind kind);

private:

    std::string Check(const Request& request) const;
    std::string CheckFinish(const Request& request) const;
    std::vector<uint8_t> Build(const Request& request, int16_t result, int32_t serverKey);
    // The summary's field of that place in its body ("TTTTTMTWWLARR"), the class reward table and
    // the season reward table, as the seeded summary holds them.
    void PutSummaryField(BodyWriter& writer, int field, bool success) const;
    void PutClassRewards(BodyWriter& writer, bool success) const;
    void PutSeasonRewards(BodyWriter& writer, bool success) const;
    void PutLeagueRewards(BodyWriter& writer, bool success) const;
    // A race start's grid: the player's car first, then the cars of the rivals the race's ranking
    // holds, as many as a grid has room for, so that the race is run against the players its
    // ranking then counts.
    void PutGrid(BodyWriter& writer, int16_t raceNo, int16_t carNo, bool success) const;
    PeerProperties SummaryHeader() const;
    // With m_Mutex held: a confirmed finish's pay credited, its time kept where it betters the
    // race's record, the summary ranked again, and what the answer reports of it set.
    void RecordFinish(const Request& request);
    // The finish's race ranking and standings, each row with its rank before the finish.
    void PutFinishRaceRanks(BodyWriter& writer, int16_t raceNo, bool success) const;
    void PutFinishStandings(BodyWriter& writer, bool success) const;
    // The history summary's and the standings' tables, empty for a refused request.
    void PutHistorySummary(BodyWriter& writer, bool success) const;
    void PutHistoryStandings(BodyWriter& writer, const Request& request, bool success) const;
    // The amateur league definition's reward table: the rank rewards and the achievement grades.
    void PutAmateurRewards(BodyWriter& writer, bool success) const;

    int32_t m_Progress = 1;
    int32_t m_LeagueNo = 7;
    std::map<int16_t, Race> m_Races;
    std::optional<int32_t> m_EndedProgress;
    int32_t m_SummariesBeforeRefusals = 0;
    int32_t m_RefusedSummaries = 0;
    int32_t m_NextServerKey = 8001;
    // The best finish per race, whose time the next finish reports as the earlier record.
    std::map<int16_t, Record> m_Records;
    Summary m_Seeded;
    // The seeded group ranked by the records.
    Summary m_Summary;
    // What the finish being answered changed: the summary before it, the race's earlier record
    // and the rank change code.
    Summary m_Before;
    int32_t m_EarlierTime = 0;
    int32_t m_ChangeCondition = 1;
    std::vector<HistorySeason> m_History;
    std::map<std::pair<int32_t, int32_t>, std::vector<HistoryRow>> m_HistoryStandings;
};

} // namespace Orvex
