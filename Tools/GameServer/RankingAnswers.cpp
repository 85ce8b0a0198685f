// Tools/GameServer/RankingAnswers.cpp
#include "Tools/GameServer/RankingAnswers.h"

#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/PeerBody.h"

#include <algorithm>

namespace Orvex {
namespace {

using Bytes = std::vector<uint8_t>;
using RankKind = RankingAnswers::Kind;
using AnswerKeys::kCarLevel;
using AnswerKeys::kCarNo;
using AnswerKeys::kMissionNo;
using AnswerKeys::kRaceNo;

// Answers the lobby's ranking, season reward and profile requests from data held in memory.
// AnswerBody finds the request's row in a static table, decodes the body by that row's layout,
// settles on one result code, records the request and passes both to Build, which writes the
// tables. The full ranking is not stored: Ranking assembles it for each answer from the players
// set and the signed-in player. One mutex guards the state; the setters, GetRequests and
// AnswerBody take it, and the private methods count on it being held. Players or a signed-in rank
// must be set first, since AnswerBody returns nullopt until then.
constexpr int16_t kRankStageNo = 601;
constexpr int16_t kRankLeagueNo = 306;
constexpr int16_t kRankNickname = 403;
constexpr int16_t kRankCountryCode = 356;
constexpr int16_t kRankRaceTime = 361;
constexpr int16_t kRankWorldRank = 435;
constexpr int16_t kRankPlayerLevel = 313;
constexpr int16_t kRankClassNo = 396;
constexpr int16_t kRankLeagueRank = 404;
constexpr int16_t kRankClanName = 15107;
constexpr int16_t kRankClanRank = 15108;
constexpr int16_t kRankCrewLevel = 685;
constexpr int16_t kRankRangeBegin = 377;
constexpr int16_t kRankRangeEnd = 378;
// An item key the game has no icon for, last of the first reward row.
constexpr int16_t kRankUnknownItem = 400;
// mismatch_server_data: a request the client never sends so.
constexpr int16_t kRankMismatch = 20002;
// The ranks above and below the player's that its surround table holds.
constexpr int32_t kRankSurround = 2;

// What follows the header in a request body: kPlayer adds a second property list, kProfile puts a
// player number before that list, and kGame ends with the header.
enum class RankLayout { kPlayer, kGame, kProfile };

// The message id is derived from the name, so the spelling of the name decides which requests are
// recognised.
struct RankingShapeRow {
    const char* name;
    RankKind kind;
    RankLayout layout;
    // The header keys in the order the client sets them.
    std::vector<int16_t> keys;
};

const std::vector<RankingShapeRow>& RankShapes() {
    // Built once on the first call and kept for the program's life, which is why RankShapeOf can
    // hand out pointers into it.
    static const std::vector<RankingShapeRow> shapes = {
        {"gc_ls_player_stage_race_world_rank_req", RankKind::kStageRaceWorldRank, RankLayout::kPlayer, {kRankStageNo, kRaceNo, kCompressing}},
        {"gc_ls_player_mission_race_world_rank_req", RankKind::kMissionRaceWorldRank, RankLayout::kPlayer, {kMissionNo, kCompressing}},
        {"gc_ls_player_league_world_rank_req", RankKind::kLeagueWorldRank, RankLayout::kPlayer, {kRankLeagueNo, kCompressing}},
        // A league track's: the track's keys as the league screen names them, compressing last.
        {"gc_ls_player_league_race_world_rank_req", RankKind::kLeagueRaceWorldRank, RankLayout::kPlayer, {}},
        {"gc_ls_game_league_season_rank_table_req", RankKind::kSeasonRankTable, RankLayout::kGame, {kCompressing}},
        {"gc_ls_player_profile_req", RankKind::kProfile, RankLayout::kProfile, {kCompressing}},
    };
    return shapes;
}

uint32_t RankIdOf(const RankingShapeRow& shape) {
    return MessageIdOf(shape.name);
}

const RankingShapeRow* RankShapeOf(uint32_t id) {
    for (const RankingShapeRow& shape : RankShapes())
        if (RankIdOf(shape) == id)
            return &shape;
    return nullptr;
}

// Fills the request as it reads, so after a false return the request may hold only part of the
// body. AnswerBody still records it that way, with its fault.
bool RankDecode(const Bytes& body, const RankingShapeRow& shape, RankingAnswers::Request& request) {
    BodyReader reader(body);
    // Read only to move past it; the balances are neither compared nor recorded here.
    PeerProperties money;
    if (!ReadProperties(reader, request.header))
        return false;
    if (shape.layout == RankLayout::kProfile && !reader.Read(request.playerNo))
        return false;
    if (shape.layout != RankLayout::kGame && !ReadProperties(reader, money))
        return false;
    // Leftover bytes mean the body does not have the row's layout, so they fail the decode as a
    // short body does.
    return reader.AtEnd();
}

void RankPutRow(BodyWriter& writer, const RankingAnswers::Player& player, int32_t rank) {
    // A property holds 32 bits, so the number travels as two halves. 0x180000000 becomes high 1
    // and low 0x80000000, which is a negative int32; a reader has to join the halves as unsigned
    // values.
    const auto bits = static_cast<uint64_t>(player.playerNo);
    PutProperties(writer, {{AnswerKeys::kPlayerNoHigh, static_cast<int32_t>(bits >> 32)},
                           {AnswerKeys::kPlayerNoLow, static_cast<int32_t>(bits & 0xFFFFFFFFu)},
                           {kRankWorldRank, rank},
                           {kRankRaceTime, player.raceTime},
                           {kCarNo, player.carNo},
                           {kCarLevel, player.carLevel}});
    PutTexts16(writer, {{kRankNickname, player.nickname}, {kRankCountryCode, player.country}});
}

} // namespace

std::vector<RankingAnswers::Player> RankingAnswers::SeededPlayers() {
    const char16_t* names[] = {u"Blaze", u"Comet", u"Dash", u"Ember", u"Flint", u"Gale", u"Hawk"};
    std::vector<Player> players;
    for (size_t at = 0; at < std::size(kCountries); ++at) {
        Player player;
        // Gives each player a distinct number wider than 32 bits with the top bit of its low half
        // set: 0x180000000 for the first, 0x280000001 for the second. Both halves written by
        // RankPutRow therefore matter.
        player.playerNo = 0x100000000LL * static_cast<int64_t>(at + 1) + 0x80000000LL + static_cast<int64_t>(at);
        player.nickname = names[at];
        const std::string country = kCountries[at];
        player.country.assign(country.begin(), country.end());
        // The thousands digit runs from 1 to 6 and then starts over: 1101, 2101 and so on to 6101,
        // and the seventh player is back on 1101.
        player.carNo = static_cast<int32_t>(1000 * (at % 6 + 1) + 101);
        player.carLevel = static_cast<int32_t>(10 + at);
        player.raceTime = static_cast<int32_t>(61000 + 1000 * at);
        player.level = static_cast<int32_t>(20 + at);
        player.classNo = static_cast<int32_t>(at % 8);
        player.leagueRank = static_cast<int32_t>(at * 3);
        if (at % 2 == 0) {
            player.clanName = u"Racers";
            player.clanRank = static_cast<int32_t>(at);
        }
        if (at + 1 < std::size(kCountries))
            player.crew = {{1312, 5}};
        // Players at index 1, 2, 4 and 5 get a second crew member, so the seeded profiles cover
        // crews of none, one and two.
        if (at % 3 != 0 && at + 1 < std::size(kCountries))
            player.crew.emplace_back(2205, 3);
        players.push_back(std::move(player));
    }
    return players;
}

RankingAnswers::RankingAnswers() {
    // The default ranges join without a gap from rank 1 to 99999. SetSeasonRewards replaces the
    // whole list.
    m_SeasonRewards = {{1, 1, {{315, 5000}, {314, 50}, {kRankUnknownItem, 7}}}, {2, 10, {{315, 3000}}}, {11, 100, {{320, 20}}},
                       {101, 1000, {{725, 5}}}, {1001, 99999, {{730, 1}}}};
}

uint32_t RankingAnswers::RequestId(Kind kind) {
    for (const RankingShapeRow& shape : RankShapes())
        if (shape.kind == kind)
            return RankIdOf(shape);
    return 0;
}

void RankingAnswers::SetPlayers(std::vector<Player> players) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Players = std::move(players);
}

void RankingAnswers::SetSignedIn(Player player, int32_t rank) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SignedIn = std::move(player);
    m_SignedInRank = rank;
}

// The function is called while m_Mutex is held, so it must not call back into this object: the
// mutex is not recursive and the call would deadlock.
void RankingAnswers::SetSignedInNumber(std::function<int64_t()> playerNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SignedInNo = std::move(playerNo);
}

void RankingAnswers::SetSeasonRewards(std::vector<SeasonReward> rewards) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SeasonRewards = std::move(rewards);
}

// Refusals queue up. Each one serves a single well-formed request of its kind, and several for one
// kind are used in the order they were added.
void RankingAnswers::RefuseNext(Kind kind, int16_t result) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Refusals.emplace_back(kind, result);
}

std::vector<RankingAnswers::Request> RankingAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

// Works on a copy, so m_Players stays free of the signed-in player and a later change of rank
// needs no removal. The caller must hold m_Mutex.
std::vector<RankingAnswers::Player> RankingAnswers::Ranking() const {
    std::vector<Player> ranking = m_Players;
    if (m_SignedInRank > 0) {
        Player own = m_SignedIn;
        if (m_SignedInNo)
            own.playerNo = m_SignedInNo();
        // Rank 3 among seven players goes in at index 2 and moves the rest down one. A rank past
        // the end, such as 50, is cut to index 7, which makes the player eighth.
        const size_t at = std::min(static_cast<size_t>(m_SignedInRank - 1), ranking.size());
        ranking.insert(ranking.begin() + static_cast<std::ptrdiff_t>(at), std::move(own));
    }
    return ranking;
}

// The ranks from `from` to `to`, both counted from 1, that the ranking holds, keyed by rank.
void RankingAnswers::PutRankTable(BodyWriter& writer, const std::vector<Player>& ranking, size_t from, size_t to) const {
    // Cut to the ranking's size just as Ranking cuts the insert position, so the rank sent names
    // the row the player really has. An empty ranking, as used for a refusal, gives 0.
    const int32_t own = m_SignedInRank > 0 ? std::min(m_SignedInRank, static_cast<int32_t>(ranking.size())) : 0;
    to = std::min(to, ranking.size());
    writer.Put(own);
    // The count must equal the rows the loop below writes. Ranks 1 to 10 of an eight-player
    // ranking give 8, and the range 1 to 0 asks for an empty table.
    writer.Put(static_cast<uint32_t>(from <= to && from >= 1 ? to - from + 1 : 0));
    for (size_t rank = from; rank >= 1 && rank <= to; ++rank) {
        writer.Put(static_cast<int32_t>(rank));
        RankPutRow(writer, ranking[rank - 1], static_cast<int32_t>(rank));
    }
}

std::optional<std::vector<uint8_t>> RankingAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const RankingShapeRow* shape = RankShapeOf(id);
    if (shape == nullptr)
        return std::nullopt;
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Players.empty() && m_SignedInRank == 0)
        return std::nullopt;
    Request request;
    request.kind = shape->kind;
    int16_t result = kSuccess;
    // The checks run from the outside in, and the first to fail sets the code. A shape without
    // listed keys only needs compressing as its last header key.
    if (!RankDecode(body, *shape, request)) {
        request.fault = "undecodable body";
        result = kRankMismatch;
    } else if (shape->keys.empty() ? request.header.empty() || request.header.back().first != kCompressing
                                   : KeysOf(request.header) != shape->keys) {
        request.fault = "header out of order";
        result = kRankMismatch;
    }
    const auto refusal = std::find_if(m_Refusals.begin(), m_Refusals.end(),
                                      [&](const auto& entry) { return entry.first == request.kind; });
    // A request that already failed leaves the queued refusal in place for the next good one.
    if (result == kSuccess && refusal != m_Refusals.end()) {
        result = refusal->second;
        m_Refusals.erase(refusal);
    }
    // The ranking is searched, not m_Players alone, so the signed-in player's own profile is found
    // too, but only while that player is ranked.
    if (result == kSuccess && request.kind == RankKind::kProfile) {
        const std::vector<Player> ranking = Ranking();
        const bool known = std::any_of(ranking.begin(), ranking.end(),
                                       [&](const Player& player) { return player.playerNo == request.playerNo; });
        if (!known) {
            request.fault = "unknown player";
            result = kUnknownPlayer;
        }
    }
    m_Requests.push_back(request);
    return Build(request, result);
}

// A refusal writes the same tables as a success, only empty, so the layout of an answer depends on
// its kind and not on its result.
std::vector<uint8_t> RankingAnswers::Build(const Request& request, int16_t result) const {
    BodyWriter writer;
    writer.Put(result);
    PutProperties(writer, {});
    const bool success = result == kSuccess;
    switch (request.kind) {
    case RankKind::kStageRaceWorldRank:
    case RankKind::kMissionRaceWorldRank:
    case RankKind::kLeagueWorldRank:
    case RankKind::kLeagueRaceWorldRank: {
        const std::vector<Player> ranking = success ? Ranking() : std::vector<Player>{};
        PutRankTable(writer, ranking, 1, kTopRows);
        // The second table is centred on the player: rank 5 gives rows 3 to 7, and rank 2 gives 1
        // to 4 because the lower end stops at 1. The upper end is cut in PutRankTable.
        const size_t own = m_SignedInRank > 0 ? std::min(static_cast<size_t>(m_SignedInRank), ranking.size()) : 0;
        if (own == 0)
            PutRankTable(writer, ranking, 1, 0);
        else
            PutRankTable(writer, ranking, own > kRankSurround ? own - kRankSurround : 1, own + kRankSurround);
        break;
    }
    case RankKind::kSeasonRankTable:
        writer.Put(static_cast<uint32_t>(success ? m_SeasonRewards.size() : 0));
        for (size_t row = 0; success && row < m_SeasonRewards.size(); ++row) {
            const SeasonReward& reward = m_SeasonRewards[row];
            writer.Put(static_cast<int16_t>(row + 1));
            PutProperties(writer, {{kRankRangeBegin, reward.begin}, {kRankRangeEnd, reward.end}});
            PutProperties(writer, reward.items);
        }
        break;
    case RankKind::kProfile: {
        writer.Put(request.playerNo);
        // Building the ranking asks for the signed-in number again, so the player is looked up
        // anew and a miss is written like a refusal.
        const std::vector<Player> ranking = Ranking();
        const auto found = std::find_if(ranking.begin(), ranking.end(),
                                        [&](const Player& player) { return player.playerNo == request.playerNo; });
        // Three empty tables stand for the properties, the crew and the texts written below.
        if (!success || found == ranking.end()) {
            PutEmptyTables(writer, 3);
            break;
        }
        PutProperties(writer, {{kRankPlayerLevel, found->level},
                               {kRankClassNo, found->classNo},
                               {kRankLeagueRank, found->leagueRank},
                               {kRankClanRank, found->clanRank}});
        writer.Put(static_cast<uint32_t>(found->crew.size()));
        for (const auto& [crewNo, level] : found->crew)
            PutProperties(writer.Put(crewNo), {{kRankCrewLevel, level}});
        std::vector<std::pair<int16_t, std::u16string>> texts = {{kRankNickname, found->nickname}};
        if (!found->clanName.empty())
            texts.emplace_back(kRankClanName, found->clanName);
        PutTexts16(writer, texts);
        break;
    }
    }
    return writer.Take();
}

} // namespace Orvex
