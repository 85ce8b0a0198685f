// Tools/GameServer/LeagueAnswers.cpp
#include "Tools/GameServer/LeagueAnswers.h"
#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/LeagueTable.h"
#include "Tools/GameServer/PeerArithmetic.h"

#include <utility>

namespace Orvex {
namespace {

using namespace AnswerKeys;

using Bytes = std::vector<uint8_t>;
using Keys = std::vector<int16_t>;

constexpr int16_t kLeagueNo = 306;
constexpr int16_t kGroupNo = 400;
constexpr int16_t kLeagueType = 793;
constexpr int16_t kLeagueProgress = 794;
constexpr int16_t kLeagueReqType = 799;
// This key and the next four describe a race's track in the league definitions; Build leaves out
// those whose value is zero.
constexpr int16_t kRaceTrackTrackNo = 308;
constexpr int16_t kRaceTrackWeather = 182;
constexpr int16_t kRaceTrackRoad = 476;
constexpr int16_t kRaceTrackDirection = 191;
constexpr int16_t kRaceTrackHurdle = 477;
// The game mode whose race items a league race takes.
constexpr int32_t kLeagueGameMode = 491;

// One row per request kind, read at both ends of an answer: Check takes the header forms and the
// layout from it, and Build walks its fields string to decide which tables follow the header, in
// which order.
struct LeagueShape {
    const char* name;
    LeagueKind kind;
    RaceLayout layout;
    // The header keys the client may set, in its order: in the league proper, and otherwise.
    std::vector<Keys> inLeague;
    // Checked whenever m_Progress is anything but 1, so it covers every state outside the league
    // proper.
    std::vector<Keys> outside;
    // Whether the pair answers 23203 once the league has ended.
    bool reportsEnd;
    // What follows the result and header: the League and Amateur league definitions, Money, the
    // Car raced, the start Grid, the gHost, the Items echoed, the race ranking and the standings
    // the finish made (K, N), the limited offer (X), world Rankings, reWard tables, the history's Seasons and the
    // standings of one of them (D), the raced car's leVel statistics, and T for one empty table.
    const char* fields;
};

// These lists are compared whole with the request's keys, so order counts as much as content: a
// header of compressing followed by league number does not match kLeagueNoOnly.
const Keys kCompressingOnly = {kCompressing};
const Keys kLeagueNoOnly = {kLeagueNo, kCompressing};
const Keys kStartKeys = {kLeagueNo, kRaceNo, kCarNo, kCarGasoline, kCompressing};
const Keys kFinishKeys = {kControllerType, kLeagueNo, kRaceNo, kTrackUniqNo, kCarNo, kCarLevel, kRaceLap,
                          kRaceTime, kRacePosition, kServerKey, kCompressing};

// Takes the list by value, so the shared constant keeps its keys. From kStartKeys without the
// league number it gives race, car, gasoline, compressing, the start's header outside the league.
Keys Without(Keys keys, int16_t key) {
    std::erase(keys, key);
    return keys;
}

// Built once, on the first call, and never changed afterwards, so the pointers and references that
// the lookups below hand out stay valid.
const std::vector<LeagueShape>& Shapes() {
    static const std::vector<LeagueShape> shapes = {
        {"gc_ls_game_league_req", LeagueKind::kLeague, RaceLayout::kGame, {kCompressingOnly}, {kCompressingOnly}, false, "LA"},
        {"gc_ls_game_league_reward_table_req", LeagueKind::kLeagueRewardTable, RaceLayout::kGame, {kCompressingOnly},
         {kCompressingOnly}, false, "T"},
        {"gc_ls_game_league_season_rank_table_req", LeagueKind::kSeasonRankTable, RaceLayout::kGame, {kCompressingOnly},
         {kCompressingOnly}, false, "T"},
        {"gc_ls_player_league_race_rank_summary_req", LeagueKind::kSummary, RaceLayout::kPlayer,
         {kLeagueNoOnly, {kLeagueReqType, kLeagueNo, kCompressing}},
         {{kLeagueType, kCompressing}, {kLeagueReqType, kLeagueType, kCompressing}}, true, "TTTTTMTWWLA"},
        {"gc_ls_player_league_race_rank_summary_v2_req", LeagueKind::kSummaryV2, RaceLayout::kPlayer,
         {kLeagueNoOnly, {kLeagueReqType, kLeagueNo, kCompressing}},
         {{kLeagueType, kCompressing}, {kLeagueReqType, kLeagueType, kCompressing}}, true, "TTTTTMTWWLARR"},
        {"gc_ls_player_league_world_rank_req", LeagueKind::kWorldRank, RaceLayout::kPlayer, {kLeagueNoOnly}, {kLeagueNoOnly},
         false, "RR"},
        {"gc_ls_player_league_all_race_rank_req", LeagueKind::kAllRaceRank, RaceLayout::kPlayer, {kLeagueNoOnly},
         {kLeagueNoOnly}, false, "T"},
        {"gc_ls_player_league_race_start_req", LeagueKind::kRaceStart, RaceLayout::kRaceStart, {kStartKeys},
         {Without(kStartKeys, kLeagueNo)}, true, "MCGTHVI"},
        {"gc_ls_player_league_race_finish_req", LeagueKind::kRaceFinish, RaceLayout::kRaceFinish, {kFinishKeys},
         {Without(kFinishKeys, kLeagueNo)}, true, "TMCKNX"},
        {"gc_ls_player_league_history_summary_req", LeagueKind::kHistorySummary, RaceLayout::kPlayer, {kLeagueNoOnly},
         {kLeagueNoOnly}, true, "S"},
        {"gc_ls_player_league_history_rank_req", LeagueKind::kHistoryRank, RaceLayout::kPlayer,
         {{kLeagueNo, kClassNo, kCompressing}}, {{kLeagueNo, kClassNo, kCompressing}}, false, "D"},
        // No client sends it; any header that ends with compressing passes.
        {"gc_ls_player_league_race_world_rank_req", LeagueKind::kRaceWorldRank, RaceLayout::kPlayer, {}, {}, false, "RR"},
    };
    return shapes;
}

uint32_t IdOf(const LeagueShape& shape) { return MessageIdOf(shape.name); }

// A null result marks a message of another family, which AnswerBody passes on as nullopt.
const LeagueShape* LeagueShapeOf(uint32_t id) {
    for (const LeagueShape& shape : Shapes()) {
        if (IdOf(shape) == id)
            return &shape;
    }
    return nullptr;
}

// The lookup by kind returns a reference and so must yield some row: a kind without one gets the
// first.
const LeagueShape& LeagueShapeOf(LeagueKind kind) {
    for (const LeagueShape& shape : Shapes()) {
        if (shape.kind == kind)
            return shape;
    }
    return Shapes().front();
}

} // namespace

// Races 1 to 3 stand until SetRaces replaces the whole map.
LeagueAnswers::LeagueAnswers() : m_Races{{1, {2201, 3}}, {2, {2202, 3}}, {3, {2203, 3}}} {}

uint32_t LeagueAnswers::RequestId(LeagueKind kind) { return IdOf(LeagueShapeOf(kind)); }

// Progress 1 makes Check expect the in-league header forms. Progress 2 moves the race list from
// the league definition to the amateur one.
void LeagueAnswers::SetLeague(int32_t progress, int32_t leagueNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Progress = progress;
    m_LeagueNo = leagueNo;
}

std::pair<int32_t, int32_t> LeagueAnswers::GetLeague() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return {m_Progress, m_LeagueNo};
}

// Races already started stay open across this call. CheckFinish looks the race up again, so a
// finish is refused if its race is gone from the new map or now has another track.
void LeagueAnswers::SetRaces(std::map<int16_t, Race> races) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Races = std::move(races);
}

// From here on AnswerBody hands Receive the expired result for the pairs whose reportsEnd is set,
// and Build puts this progress in that answer's header. The other pairs, such as the world rank,
// are not affected.
void LeagueAnswers::EndLeague(int32_t newProgress) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_EndedProgress = newProgress;
}

// Only summaries that would otherwise succeed are counted, both versions together. With answered 2
// and count 1, the next two succeed, the third gets kInvalidData and the fourth succeeds again.
void LeagueAnswers::RefuseSummaries(int32_t answered, int32_t count) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SummariesBeforeRefusals = answered;
    m_RefusedSummaries = count;
}

// Returns the first fault found, or an empty string when the request may be granted. It reads the
// league state without locking because AnswerBody already holds m_Mutex, which a std::mutex does
// not let the same thread take twice.
std::string LeagueAnswers::Check(const Request& request) const {
    const LeagueShape& shape = LeagueShapeOf(request.kind);
    const Keys keys = KeysOf(request.header);
    const std::vector<Keys>& allowed = m_Progress == 1 ? shape.inLeague : shape.outside;
    bool ordered = false;
    for (const Keys& form : allowed)
        ordered = ordered || keys == form;
    // This kind's lists of forms are empty, so the loop above can't accept it. The emptiness test
    // has to come first, since back() needs at least one key.
    if (request.kind == LeagueKind::kRaceWorldRank)
        ordered = !keys.empty() && keys.back() == kCompressing;
    if (!ordered)
        return "header out of order";
    // A finish is answered with the balances held, whatever its money record claims.
    if (shape.layout != RaceLayout::kGame && shape.layout != RaceLayout::kRaceFinish) {
        if (const std::string fault = m_Player.MoneyFault(request.money); !fault.empty())
            return fault;
    }
    // A header without a league number passes, as the forms outside the league carry none. The
    // history rank is exempt, so it may name a league other than the one held.
    if (request.kind != LeagueKind::kHistoryRank && PropertyOf(request.header, kLeagueNo) &&
        ValueOf(request.header, kLeagueNo) != m_LeagueNo)
        return "another league than the one held";
    if (request.kind == LeagueKind::kRaceStart) {
        // The header has matched a start form by now, so the race, car and gasoline keys read here
        // are present.
        if (m_Races.count(static_cast<int16_t>(ValueOf(request.header, kRaceNo))) == 0)
            return "no such race in the league";
        return m_Player.CarFault(static_cast<int16_t>(ValueOf(request.header, kCarNo)),
                                 ValueOf(request.header, kCarGasoline), nullptr);
    }
    if (request.kind == LeagueKind::kRaceFinish)
        return CheckFinish(request);
    return "";
}

// Ties a finish to the start that was granted under its server key. The car and lap count it is
// judged by come from the peer's own records, not from the request.
std::string LeagueAnswers::CheckFinish(const Request& request) const {
    const PeerProperties& header = request.header;
    const auto open = m_Open.find(ValueOf(header, kServerKey));
    if (open == m_Open.end())
        return "no race was started under this server key";
    const auto& started = open->second;
    const auto race = m_Races.find(started.raceNo);
    // The end() test must stay first, because the last comparison dereferences the iterator. The
    // race can be missing although it was started, when SetRaces has run in between.
    if (race == m_Races.end() || ValueOf(header, kRaceNo) != started.raceNo ||
        ValueOf(header, kTrackUniqNo) != race->second.trackUniqueNo)
        return "another race than the one started under this key";
    return m_Player.FinishFault(request, started.carNo, race->second.laps);
}

// Takes a request from lookup to encoded answer under one lock, so checking, changing state and
// building the answer can't interleave with another request or a setter.
std::optional<std::vector<uint8_t>> LeagueAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const LeagueShape* shape = LeagueShapeOf(id);
    if (shape == nullptr)
        return std::nullopt;
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A finish that Repeat recognises leaves here with its first answer, before RecordFinish could
    // credit the race's pay a second time.
    if (shape->kind == LeagueKind::kRaceFinish) {
        if (std::optional<std::vector<uint8_t>> first = Repeat(shape->kind, shape->layout, body))
            return first;
    }
    const int16_t ended = m_EndedProgress && shape->reportsEnd ? kExpiredLeague : 0;
    Request request =
        Receive(shape->kind, shape->layout, body, ended, [&](const Request& asked) { return Check(asked); });
    const bool summary = request.kind == LeagueKind::kSummary || request.kind == LeagueKind::kSummaryV2;
    // The successes still allowed are used up first; only when none are left do the refusals start
    // to count down.
    if (summary && request.answered == kSuccess && m_SummariesBeforeRefusals > 0) {
        --m_SummariesBeforeRefusals;
    } else if (summary && request.answered == kSuccess && m_RefusedSummaries > 0) {
        --m_RefusedSummaries;
        request.answered = kInvalidData;
    }
    // Comes before the success test below, so that test sees request.answered as it stands once
    // the items are dealt with.
    if (request.kind == LeagueKind::kRaceStart)
        TakeRaceItems(request, kLeagueGameMode);

    // Stays 0 unless a start is granted; Build writes it only into a granted start's header.
    int32_t serverKey = 0;
    if (request.answered == kSuccess && request.kind == LeagueKind::kRaceStart) {
        // Each granted start takes a new key, so two starts of the same race remain separate
        // entries in m_Open.
        serverKey = m_NextServerKey++;
        m_Open[serverKey] = {static_cast<int16_t>(ValueOf(request.header, kRaceNo)),
                             static_cast<int16_t>(ValueOf(request.header, kCarNo))};
    }
    // Must run before Build, which sends the earlier time, the change condition and the standings
    // that this call updates.
    if (request.answered == kSuccess && request.kind == LeagueKind::kRaceFinish)
        RecordFinish(request);
    std::vector<uint8_t> answer = Build(request, request.answered, serverKey);
    std::vector<uint8_t> handed = Hand(request, std::move(answer));
    // Comes last because it files the very bytes handed to the client under the race's server key.
    if (request.answered == kSuccess && request.kind == LeagueKind::kRaceFinish)
        Close(ValueOf(request.header, kServerKey), handed);
    return handed;
}

// Credits the pay, then keeps the time only if it beats the race's record. With a record of 60000,
// a finish of 61000 or of exactly 60000 leaves condition 1 and the standings alone; 59000 replaces
// the record and gives 4 if the race rank improves, say from 5 to 3, or 2 if it stays at 5.
void LeagueAnswers::RecordFinish(const Request& request) {
    const int16_t raceNo = static_cast<int16_t>(ValueOf(request.header, kRaceNo));
    const Record finished{ValueOf(request.header, kRaceTime), static_cast<int16_t>(ValueOf(request.header, kCarNo)),
                          ValueOf(request.header, kCarLevel)};
    // Pay doesn't depend on the time, so it is credited before the early return for a finish that
    // sets no record.
    if (const auto race = m_Races.find(raceNo); race != m_Races.end())
        for (const auto& [itemNo, count] : race->second.pay)
            m_Player.Credit(itemNo, count);
    const auto earlier = m_Records.find(raceNo);
    // Zero stands for no earlier record, which is why the comparison below tests for it before
    // comparing times.
    m_EarlierTime = earlier != m_Records.end() ? earlier->second.raceTime : 0;
    // Copied before Apply replaces m_Summary, as the rank comparison at the end needs the old
    // standings. It is also refreshed when the finish changes nothing.
    m_Before = m_Summary;
    m_ChangeCondition = 1;
    if (m_EarlierTime != 0 && finished.raceTime >= m_EarlierTime)
        return;
    m_Records[raceNo] = finished;
    // Recomputed from the seeded standings and all records, not from the current summary, so
    // successive finishes don't pile up on one another.
    m_Summary = LeagueTable::Apply(m_Seeded, m_Records);
    // A rank of 0 before the finish counts as an improvement, whatever the new rank is.
    const int32_t before = LeagueTable::RaceRank(m_Before, raceNo);
    // A better race rank always brings more points, so the standings page follows it.
    m_ChangeCondition = before == 0 || LeagueTable::RaceRank(m_Summary, raceNo) < before ? 4 : 2;
}

// The summary is derived from the records, so both change under the same lock.
void LeagueAnswers::SetRecords(std::map<int16_t, Record> records) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Records = std::move(records);
    m_Summary = LeagueTable::Apply(m_Seeded, m_Records);
}

std::map<int16_t, LeagueAnswers::Record> LeagueAnswers::GetRecords() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Records;
}

LeagueAnswers::Summary LeagueAnswers::GetSummary() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Summary;
}

// The player's car takes place 0, followed by the race's ranked rows in their order, up to
// GridCars() cars in all: with 4, the player and at most three rows. Rows with player number 0 are
// skipped.
void LeagueAnswers::PutGrid(BodyWriter& writer, int16_t raceNo, int16_t carNo, bool success) const {
    std::vector<RaceRow> cars;
    if (success) {
        cars.push_back({m_Player.PlayerNo(), carNo, 1, 0, 0, u"", u""});
        const auto race = m_Summary.raceRanks.find(raceNo);
        // Being a const vector like the one in the map, it lets the conditional below yield a
        // reference, so no rows are copied to loop over them.
        const std::vector<RaceRow> none;
        for (const RaceRow& row : race != m_Summary.raceRanks.end() ? race->second : none)
            if (row.playerNo != 0 && static_cast<int32_t>(cars.size()) < m_Player.GridCars())
                cars.push_back(row);
    }
    // On a refusal the list is empty, so the count of 0 is still written and the table keeps its
    // place in the body.
    writer.Put(static_cast<uint32_t>(cars.size()));
    for (size_t place = 0; place < cars.size(); ++place) {
        const RaceRow& car = cars[place];
        writer.Put(static_cast<int16_t>(place));
        // The 64-bit number travels as two 32-bit properties: 4294967298 goes out as high 1 and
        // low 2. A low half above 0x7FFFFFFF appears as a negative value with the same bits.
        PutProperties(writer, {{kPlayerNoHigh, static_cast<int32_t>(car.playerNo >> 32)},
                               {kPlayerNoLow, static_cast<int32_t>(car.playerNo & 0xFFFFFFFF)},
                               {kCarNo, car.carNo},
                               {kCarLevel, car.carLevel}});
        std::vector<std::pair<int16_t, std::u16string>> texts;
        // The text table is written even without a nickname, only empty.
        if (!car.nickname.empty())
            texts.emplace_back(kNickname, car.nickname);
        PutTexts16(writer, texts);
    }
}

// Writes the result, the header and then every table the kind's fields string names. A refusal
// goes through the same fields with success false, so its tables are emptied rather than dropped.
std::vector<uint8_t> LeagueAnswers::Build(const Request& request, int16_t result, int32_t serverKey) {
    const bool success = result == kSuccess;
    const PeerProperties& asked = request.header;
    BodyWriter writer;
    writer.Put(result);
    PeerProperties header;
    // The dereference relies on AnswerBody, which passes this result on only while m_EndedProgress
    // holds a value.
    if (result == kExpiredLeague)
        header.emplace_back(kLeagueProgress, *m_EndedProgress);
    const bool summary = request.kind == LeagueKind::kSummary || request.kind == LeagueKind::kSummaryV2;
    if (success && summary)
        header = SummaryHeader();
    if (success && request.kind == LeagueKind::kRaceStart)
        header.emplace_back(kServerKey, serverKey);
    const int16_t raceNo = static_cast<int16_t>(ValueOf(asked, kRaceNo));
    if (success && request.kind == LeagueKind::kRaceFinish) {
        header = {{kLastRaceTime, m_EarlierTime},
                  {kChangeRankCondition, m_ChangeCondition},
                  {kTrackUniqNo, ValueOf(asked, kTrackUniqNo)}};
    }
    PutProperties(writer, header);

    const int16_t carNo = static_cast<int16_t>(ValueOf(asked, kCarNo));
    // Writes either definition, for the letters L and A: properties, races, rewards. Only the
    // league proper names its league number.
    const auto putLeague = [&](bool amateur) {
        PeerProperties properties;
        if (success && !amateur)
            properties.emplace_back(kLeagueNo, m_LeagueNo);
        // A closeInSeconds of 0 means the fixed kDefinitionsClose; any other value is counted from
        // the present server time, by an addition that saturates instead of wrapping.
        if (success)
            properties.insert(properties.end(),
                              {{kCloseTime, m_Summary.closeInSeconds != 0 ? SaturatingAdd(ServerNow(), m_Summary.closeInSeconds) : kDefinitionsClose},
                               {kServerSideTime, ServerNow()}});
        PutProperties(writer, properties);
        // The races go into just one of the two definitions: at progress 2 the amateur one lists
        // them and the league one has a count of 0, at any other progress the reverse.
        const bool races = success && (m_Progress == 2) == amateur;
        writer.Put(static_cast<uint32_t>(races ? m_Races.size() : 0));
        for (auto race = m_Races.begin(); races && race != m_Races.end(); ++race) {
            const Race& held = race->second;
            PeerProperties track = {{kTrackUniqNo, held.trackUniqueNo}, {kLap, held.laps}};
            for (const auto& [key, value] : {std::pair<int16_t, int32_t>{kRaceTrackTrackNo, held.trackNo}, {kRaceTrackWeather, held.weather},
                                             {kRaceTrackRoad, held.road}, {kRaceTrackDirection, held.direction}, {kRaceTrackHurdle, held.hurdle}})
                if (value != 0)
                    track.emplace_back(key, value);
            PutProperties(writer.Put(race->first), track);
        }
        if (amateur)
            PutAmateurRewards(writer, success);
        else
            PutLeagueRewards(writer, success);
    };
    const char* const fields = LeagueShapeOf(request.kind).fields;
    for (const char* field = fields; *field != '\0'; ++field) {
        // The position, not the letter, tells a summary's tables apart: in "TTTTTMTWWLA" the T
        // after M is place 6. Adding or removing a letter therefore shifts what PutSummaryField is
        // asked for.
        const int place = static_cast<int>(field - fields);
        // Has to come before the switch, where these same letters write empty tables for the other
        // kinds.
        if (summary && (*field == 'T' || *field == 'W' || *field == 'R')) {
            PutSummaryField(writer, place, success);
            continue;
        }
        // In the two reward requests T stands for a filled table, so they too are caught before
        // the switch reaches its default.
        if (request.kind == LeagueKind::kLeagueRewardTable && *field == 'T') {
            PutClassRewards(writer, success);
            continue;
        }
        if (request.kind == LeagueKind::kSeasonRankTable && *field == 'T') {
            PutSeasonRewards(writer, success);
            continue;
        }
        switch (*field) {
        case 'L':
            putLeague(false);
            break;
        case 'A':
            putLeague(true);
            break;
        case 'M':
            m_Player.PutMoney(writer, success);
            break;
        case 'C':
            m_Player.PutCar(writer, carNo, success);
            break;
        case 'G':
            PutGrid(writer, raceNo, carNo, success);
            break;
        case 'H':
            m_Player.PutGhost(writer, success);
            break;
        case 'V':
            m_Player.PutLevelStats(writer, carNo, success);
            break;
        case 'I':
            RacePlayer::PutItems(writer, request.gameItems, success);
            break;
        case 'K':
            PutFinishRaceRanks(writer, raceNo, success);
            break;
        case 'N':
            PutFinishStandings(writer, success);
            break;
        case 'S':
            PutHistorySummary(writer, success);
            break;
        case 'D':
            PutHistoryStandings(writer, request, success);
            break;
        case 'X':  // properties, texts, items
            PutEmptyTables(writer, 3);
            break;
        case 'R':  // the player's rank, then no rows
            PutEmptyTables(writer, 2);
            break;
        case 'W':  // items, achievements
            PutEmptyTables(writer, 2);
            break;
        // Takes the remaining T fields, such as the first table of a finish, as one empty table
        // each.
        default:
            PutEmptyTables(writer, 1);
            break;
        }
    }
    return writer.Take();
}

} // namespace Orvex
