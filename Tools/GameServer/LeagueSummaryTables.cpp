// Tools/GameServer/LeagueSummaryTables.cpp: the league summary's tables, the class rewards and the
// season rewards the league peer answers, written from their byte layout as the seeded summary
// holds them.
#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/LeagueAnswers.h"
#include "Tools/GameServer/LeagueTable.h"

#include <algorithm>
#include <utility>

namespace Orvex {
// Named, so that its keys and writers meet no other peer source's of the same name.
namespace LeagueSummary {


constexpr int16_t kLeagueProgressKey = 794;
constexpr int16_t kGroupNoKey = 400;
constexpr int16_t kLastClassNo = 795;
constexpr int16_t kLeagueRewardType = 796;
constexpr int16_t kLeagueDailyDays = 797;
constexpr int16_t kLeagueDailyRank = 798;
constexpr int16_t kCountryCode = 356;
constexpr int16_t kNickname = 403;
constexpr int16_t kLeagueRankPoint = 405;
constexpr int16_t kLeagueTrackPoint = 406;
constexpr int16_t kLastRaceRank = 407;
constexpr int16_t kLastLeagueRank = 408;
constexpr int16_t kClassRating = 410;
constexpr int16_t kRaceTimeKey = 361;
constexpr int16_t kCarNoKey = 303;
constexpr int16_t kCarLv = 324;
constexpr int16_t kRangeBegin = 377;
constexpr int16_t kRangeEnd = 378;
constexpr int16_t kPlayerLow = 212;
constexpr int16_t kPlayerHigh = 213;

// Splits the 64-bit number into two 32-bit properties, low half first. A low half above 2147483647
// goes out as a negative int32_t with the same bits, so a reader has to widen it as unsigned
// before joining the halves.
PeerProperties PlayerKeys(int64_t playerNo) {
    return {{kPlayerLow, static_cast<int32_t>(playerNo & 0xFFFFFFFF)}, {kPlayerHigh, static_cast<int32_t>(playerNo >> 32)}};
}

// The texts are written country first, the reverse of the parameters' order. Both parameters have
// the same type, so swapped arguments would compile unnoticed.
void PutTexts(BodyWriter& writer, const std::u16string& nickname, const std::u16string& country) {
    PutTexts16(writer, {{kCountryCode, country}, {kNickname, nickname}});
}

// The rank (from 1) of the row of that player in rows before; for a row new to them, the count of
// rows with a time, so that it enters from the end of the timed ones.
template <typename Row>
int32_t RankBefore(const std::vector<Row>& before, int64_t playerNo, int32_t timed) {
    // Compares the numbers as the rows hold them. The player's own row may be held as 0, so
    // callers pass the row's raw number, not the one substituted for sending, or that row would
    // not be found.
    for (size_t place = 0; place < before.size(); ++place)
        if (before[place].playerNo == playerNo)
            return static_cast<int32_t>(place + 1);
    // The count is taken from the rows after the finish and so includes the newcomer: with 3 timed
    // rows before and 4 now, a new timed row reports 4 as its earlier rank.
    return timed;
}

// A ranking of the group: per rank its properties, texts and no race cars; with the standings
// before, each row's rank in them too.
void PutStandings(BodyWriter& writer, const std::vector<LeagueAnswers::Standing>& standings, int64_t player,
                  const std::vector<LeagueAnswers::Standing>* before = nullptr) {
    writer.Put(static_cast<uint32_t>(standings.size()));
    // Standings count rows with points, where a race's ranking counts rows with a time. The count
    // matters only when earlier standings are given.
    const int32_t scored = static_cast<int32_t>(std::count_if(
        standings.begin(), standings.end(), [](const LeagueAnswers::Standing& row) { return row.point != 0; }));
    for (size_t place = 0; place < standings.size(); ++place) {
        const LeagueAnswers::Standing& row = standings[place];
        // A row held as player 0 is sent under the real number, which the caller has already
        // resolved.
        PeerProperties properties = PlayerKeys(row.playerNo != 0 ? row.playerNo : player);
        properties.insert(properties.end(), {{kRaceTimeKey, row.raceTime},
                                             {kLeagueRankPoint, row.point},
                                             {kClassRating, row.classRating}});
        if (before != nullptr)
            properties.emplace_back(kLastLeagueRank, RankBefore(*before, row.playerNo, scored));
        PutProperties(writer.Put(static_cast<int16_t>(place + 1)), properties);
        PutTexts(writer, row.nickname, row.country);
        // The zero count of race cars belongs to each row, so it stays inside the loop.
        writer.Put(uint32_t{0});
    }
}

// Items by key: a game_item_info.
void PutItems(BodyWriter& writer, const LeagueAnswers::Items& items) {
    PutProperties(writer, items);
}

// A reward table by rank: its items, then no achievements.
void PutRewardTable(BodyWriter& writer, const LeagueAnswers::Rewards& rewards) {
    // The map gives the ranks in ascending order. The closing zero count stands once after the
    // whole table, so an empty table is still two counts, both 0.
    writer.Put(static_cast<uint32_t>(rewards.size()));
    for (const auto& [rank, items] : rewards)
        PutItems(writer.Put(rank), items);
    writer.Put(uint32_t{0});
}

// A daily reward table by rank: its items only.
void PutDailyRewardTable(BodyWriter& writer, const LeagueAnswers::Rewards& rewards) {
    writer.Put(static_cast<uint32_t>(rewards.size()));
    for (const auto& [rank, items] : rewards)
        PutItems(writer.Put(rank), items);
}

// A world ranking: the player's rank, then the player's own row at it.
void PutWorldRanking(BodyWriter& writer, int32_t rank, int64_t playerNo) {
    // Rank 5 writes 5, a count of 1, then a row keyed 5 with the player's keys and an empty table.
    // Rank 0 or below writes the rank and a count of 0. The row's key stays an int32_t here, while
    // the standings use int16_t.
    writer.Put(rank);
    writer.Put(static_cast<uint32_t>(rank > 0 ? 1 : 0));
    if (rank > 0) {
        PutProperties(writer.Put(rank), PlayerKeys(playerNo));
        writer.Put(uint32_t{0});
    }
}

} // namespace LeagueSummary


void LeagueAnswers::SetSummary(Summary summary) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Seeded = std::move(summary);
    // The seeded group is kept apart from the ranked one, so that the records can be applied to it
    // afresh. Records already held therefore count in a newly set group too, and m_Seeded has to
    // be assigned before this call.
    m_Summary = LeagueTable::Apply(m_Seeded, m_Records);
}

void LeagueAnswers::PutFinishRaceRanks(BodyWriter& writer, int16_t raceNo, bool success) const {
    // Rows and their order come from the summary as it stands after the finish, and only the
    // earlier ranks come from m_Before. RecordFinish therefore has to run before this table is
    // written.
    const auto race = m_Summary.raceRanks.find(raceNo);
    if (!success || race == m_Summary.raceRanks.end()) {
        writer.Put(uint32_t{0});
        return;
    }
    const int64_t player = m_Summary.player != 0 ? m_Summary.player : m_Player.PlayerNo();
    const auto earlier = m_Before.raceRanks.find(raceNo);
    // A race without an earlier ranking leaves this list empty, so each of its rows reports the
    // timed count as its earlier rank.
    const std::vector<RaceRow> before = earlier != m_Before.raceRanks.end() ? earlier->second : std::vector<RaceRow>{};
    const std::vector<RaceRow>& rows = race->second;
    const int32_t timed =
        static_cast<int32_t>(std::count_if(rows.begin(), rows.end(), [](const RaceRow& row) { return row.raceTime != 0; }));
    writer.Put(static_cast<uint32_t>(rows.size()));
    for (size_t place = 0; place < rows.size(); ++place) {
        const RaceRow& row = rows[place];
        PeerProperties properties = LeagueSummary::PlayerKeys(row.playerNo != 0 ? row.playerNo : player);
        properties.insert(properties.end(), {{LeagueSummary::kRaceTimeKey, row.raceTime},
                                             {LeagueSummary::kLastRaceRank, LeagueSummary::RankBefore(before, row.playerNo, timed)},
                                             {LeagueSummary::kLeagueTrackPoint, row.point}});
        PutProperties(writer.Put(static_cast<int16_t>(place + 1)), properties);
        LeagueSummary::PutTexts(writer, row.nickname, row.country);
    }
}

void LeagueAnswers::PutFinishStandings(BodyWriter& writer, bool success) const {
    const int64_t player = m_Summary.player != 0 ? m_Summary.player : m_Player.PlayerNo();
    // A refusal passes an empty list, which leaves a single zero count. The earlier standings add
    // each row's former rank, which the summary's own standings go without.
    LeagueSummary::PutStandings(writer, success ? m_Summary.standings : std::vector<Standing>{}, player, &m_Before.standings);
}

void LeagueAnswers::PutSummaryField(BodyWriter& writer, int field, bool success) const {
    const Summary& summary = m_Summary;
    const int64_t player = summary.player != 0 ? summary.player : m_Player.PlayerNo();
    // A refusal is turned into -1, which no case matches, so that it takes the default branch
    // while field still tells which empty shape to write.
    switch (success ? field : -1) {
    case 0:
        LeagueSummary::PutStandings(writer, summary.standings, player);
        return;
    case 1:
        writer.Put(static_cast<uint32_t>(summary.raceRanks.size()));
        for (const auto& [raceNo, rows] : summary.raceRanks) {
            // Each race carries its own row count after its number, and ranks restart at 1 within
            // it. These rows add the car and its level, which a finish's race ranking leaves out.
            writer.Put(raceNo).Put(static_cast<uint32_t>(rows.size()));
            for (size_t place = 0; place < rows.size(); ++place) {
                const RaceRow& row = rows[place];
                PeerProperties properties = LeagueSummary::PlayerKeys(row.playerNo != 0 ? row.playerNo : player);
                properties.insert(properties.end(), {{LeagueSummary::kCarNoKey, row.carNo},
                                                     {LeagueSummary::kCarLv, row.carLevel},
                                                     {LeagueSummary::kRaceTimeKey, row.raceTime},
                                                     {LeagueSummary::kLeagueTrackPoint, row.point}});
                PutProperties(writer.Put(static_cast<int16_t>(place + 1)), properties);
                LeagueSummary::PutTexts(writer, row.nickname, row.country);
            }
        }
        return;
    case 2:
        // The top rankings hold nothing the screen reads.
        writer.Put(uint32_t{0});
        return;
    case 3:
        writer.Put(static_cast<uint32_t>(summary.worldRanks.size()));
        for (const auto& [track, rank] : summary.worldRanks)
            LeagueSummary::PutWorldRanking(writer.Put(track), rank, player);
        return;
    case 4:
        // Final standings go out only with reward type 2; with another type the field is still
        // written, as an empty table.
        LeagueSummary::PutStandings(writer, summary.rewardType == 2 ? summary.finalStandings : std::vector<Standing>{},
                                    player);
        return;
    case 7:
        // Fields 7 and 8 depend on different reward types, so at most one of them holds rewards.
        // The other still writes its two zero counts, which keeps the fields after it in place.
        LeagueSummary::PutRewardTable(writer, summary.rewardType == 2 ? summary.finalRewards : Rewards{});
        return;
    case 8:
        LeagueSummary::PutRewardTable(writer, summary.rewardType == 1 ? summary.dailyRewards : Rewards{});
        return;
    case 11:
        // The season's top ranking: no rank, no rows.
        PutEmptyTables(writer, 2);
        return;
    case 12:
        LeagueSummary::PutWorldRanking(writer, summary.seasonRank, player);
        return;
    default:
        // An empty field has to keep the shape of a filled one. Reward tables end with a second
        // count and the season rankings start with a rank, so these four take two empties and the
        // rest one. Fields without a case, such as 5 and 6, also end here on success.
        PutEmptyTables(writer, field == 7 || field == 8 || field == 11 || field == 12 ? 2 : 1);
        return;
    }
}

void LeagueAnswers::PutLeagueRewards(BodyWriter& writer, bool success) const {
    // A refusal leaves three zero counts: two from the rank rewards, whose table has a closing
    // count, and one from the daily rewards, whose table has none.
    LeagueSummary::PutRewardTable(writer, success ? m_Summary.rankRewards : Rewards{});
    LeagueSummary::PutDailyRewardTable(writer, success ? m_Summary.dailyRankRewards : Rewards{});
}

void LeagueAnswers::PutClassRewards(BodyWriter& writer, bool success) const {
    const auto& classes = m_Summary.classRewards;
    writer.Put(static_cast<uint32_t>(success ? classes.size() : 0));
    // Classes go out in ascending order, so a filler of class -1 comes before the classes numbered
    // from 0 up. Each class carries a whole reward table with its own closing count.
    for (auto entry = classes.begin(); success && entry != classes.end(); ++entry)
        LeagueSummary::PutRewardTable(writer.Put(entry->first), entry->second);
}

void LeagueAnswers::PutSeasonRewards(BodyWriter& writer, bool success) const {
    const auto& ranges = m_Summary.seasonRewards;
    writer.Put(static_cast<uint32_t>(success ? ranges.size() : 0));
    for (size_t at = 0; success && at < ranges.size(); ++at) {
        // A range is keyed by its place from 1, so the order of seasonRewards decides the numbers
        // sent. Its bounds and its items are two separate property tables, in this order.
        PutProperties(writer.Put(static_cast<int16_t>(at + 1)), {{LeagueSummary::kRangeBegin, ranges[at].begin}, {LeagueSummary::kRangeEnd, ranges[at].end}});
        LeagueSummary::PutItems(writer, ranges[at].items);
    }
}

PeerProperties LeagueAnswers::SummaryHeader() const {
    PeerProperties header = {{LeagueSummary::kLeagueProgressKey, m_Progress}, {LeagueSummary::kGroupNoKey, 1}, {AnswerKeys::kClassNo, m_Summary.classNo}};
    // Optional keys are left out instead of being sent as 0. With reward type 2 the header carries
    // the type but no daily days or rank, which belong to type 1 alone.
    if (m_Summary.lastClassNo != 0)
        header.emplace_back(LeagueSummary::kLastClassNo, m_Summary.lastClassNo);
    if (m_Summary.rewardType != 0)
        header.emplace_back(LeagueSummary::kLeagueRewardType, m_Summary.rewardType);
    if (m_Summary.rewardType == 1)
        header.insert(header.end(), {{LeagueSummary::kLeagueDailyDays, m_Summary.dailyDays}, {LeagueSummary::kLeagueDailyRank, m_Summary.dailyRank}});
    return header;
}

} // namespace Orvex
