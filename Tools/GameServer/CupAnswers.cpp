// Tools/GameServer/CupAnswers.cpp
#include "Tools/GameServer/CupAnswers.h"

#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/CarModels.h"

#include <iterator>
#include <utility>

namespace Orvex {
namespace {

using namespace AnswerKeys;

using Bytes = std::vector<uint8_t>;
using Keys = std::vector<int16_t>;

constexpr int16_t kDirection = 191;
constexpr int16_t kRoad = 476;
constexpr int16_t kWeather = 182;
constexpr int16_t kRaceRank = 434;
constexpr int16_t kCupNo = 531;
// How long a class's cup runs on from the peer's clock.
constexpr int32_t kCupWeek = 7 * 24 * 3600;
constexpr int16_t kCupCost = 539;
constexpr int16_t kCarGradeLimit = 543;
constexpr int16_t kLevelLimit = 545;
constexpr int16_t kCupRewardType = 389;
constexpr int16_t kCupCostNo = 512;
constexpr int16_t kCupChance = 532;
constexpr int16_t kCupMaxReward = 544;
constexpr int16_t kRetryItemNo = 848;
constexpr int16_t kRetryItemCount = 849;
constexpr int16_t kCupRetryCount = 850;
constexpr int16_t kPoint = 862;
constexpr int16_t kCupRewardCount = 540;
// The game modes whose race items a cup and an expert cup race take.
constexpr int32_t kCupGameMode = 492;
constexpr int32_t kExpertCupGameMode = 498;
// The season points each class of the cup gives its places, first to sixth.
constexpr int32_t kPlacePoints[] = {10, 8, 6, 4, 2, 1};

// What the request asks of the class it names: nothing, the class alone, its cup, its cup's cost
// and grade limit as well, or one of its past cups.
enum class Names { kNothing, kCup, kCupCost, kPastCup };

// One row describes one message: Check reads the layout, keys and names, AnswerBody reads
// reportsEnd, and Build walks fields. The expert flag picks the mode of the class key, of the past
// cups and of the race items; the letters U, E, P and Q name their mode themselves, so it is false
// on the table requests that write both.
struct CupShape {
    const char* name;
    CupKind kind;
    RaceLayout layout;
    bool expert;
    // The header keys the client sets, in its order; empty for a pair no client sends, for which
    // any header ending with compressing passes.
    Keys keys;
    Names names;
    bool reportsEnd;
    // What follows the result and header: cUp classes, Expert classes, the Season, the rank
    // summaries of the cuP and of the expert cup (Q), a class ranKing, Money, the Car raced, the
    // start Grid, the gHost, the raced car's level statistics (D), the Items echoed, the Level
    // record, the limited offer (X), the past cups (Y), and T for one empty table.
    const char* fields;
};

// These lists are copied into kCupShapes at start-up. Objects in one source file are initialised
// from top to bottom, so the lists must stay above the table.
const Keys kCupCompressingOnly = {kCompressing};
const Keys kClassCup = {kClassNo, kCupNo, kCompressing};
const Keys kJoin = {kClassNo, kCupNo, kCupCost, kCarGradeLimit, kCompressing};
// Has no kAutoPlay, unlike kStart, and CheckBattery accordingly passes over the expert start.
// Check compares the whole list in order, so moving a key here changes which requests are
// accepted.
const Keys kExpertStart = {kCarGasoline, kClassNo,       kCupNo,        kCarNo,
                           kCarLevel,    kCarGradeLimit, kRemainChance, kCompressing};
const Keys kStart = {kCarGasoline,   kClassNo,      kCupNo,    kCarNo,      kCarLevel,
                     kCarGradeLimit, kRemainChance, kAutoPlay, kCompressing};
const Keys kFinish = {kControllerType, kClassNo,  kCupNo,        kCarNo,     kCarLevel,
                      kRaceLap,        kRaceTime, kRacePosition, kServerKey, kCompressing};
const Keys kRetry = {kClassNo, kCupNo, kRetryItemNo, kRetryItemCount, kCompressing};

// Check, Build and ClassOf dereference the row they find for a request's kind, so a kind has to
// have a row here before it can be handled. The kinds must also stay distinct, because RequestId
// returns the first match.
const CupShape kCupShapes[] = {
    {"gc_ls_game_cup_req", CupKind::kCupTable, RaceLayout::kGame, false, {}, Names::kNothing, true, "U"},
    {"gc_ls_game_expert_cup_req",
     CupKind::kExpertTables,
     RaceLayout::kGame,
     false,
     {},
     Names::kNothing,
     true,
     "UE"},
    {"gc_ls_game_expert_cup_v2_req", CupKind::kExpertTablesV2, RaceLayout::kGame, false, kCupCompressingOnly,
     Names::kNothing, true, "UES"},
    {"gc_ls_player_cup_rank_summary_req",
     CupKind::kCupRankSummary,
     RaceLayout::kPlayer,
     false,
     {},
     Names::kNothing,
     false,
     "P"},
    {"gc_ls_player_cup_class_rank_req", CupKind::kCupClassRank, RaceLayout::kPlayer, false, kClassCup,
     Names::kCup, false, "K"},
    {"gc_ls_player_cup_join_req", CupKind::kCupJoin, RaceLayout::kPlayer, false, kJoin, Names::kCupCost, true,
     "M"},
    {"gc_ls_player_cup_race_start_req", CupKind::kCupRaceStart, RaceLayout::kRaceStart, false, kStart,
     Names::kCup, true, "MCGKHDI"},
    {"gc_ls_player_cup_race_finish_req", CupKind::kCupRaceFinish, RaceLayout::kRaceFinish, false, kFinish,
     Names::kNothing, true, "MKX"},
    {"gc_ls_player_cup_race_finish_v2_req", CupKind::kCupRaceFinishV2, RaceLayout::kRaceFinish, false, kFinish,
     Names::kNothing, true, "LMCKX"},
    {"gc_ls_player_cup_history_rank_summary_req", CupKind::kCupHistorySummary, RaceLayout::kPlayer, false,
     kCupCompressingOnly, Names::kNothing, true, "Y"},
    {"gc_ls_player_cup_history_rank_req", CupKind::kCupHistoryRank, RaceLayout::kPlayer, false, kClassCup,
     Names::kPastCup, false, "K"},
    {"gc_ls_player_expert_cup_rank_summary_req", CupKind::kRankSummary, RaceLayout::kPlayer, false,
     kCupCompressingOnly, Names::kNothing, false, "PQ"},
    {"gc_ls_player_expert_cup_class_rank_req", CupKind::kExpertClassRank, RaceLayout::kPlayer, true, kClassCup,
     Names::kCup, false, "K"},
    {"gc_ls_player_expert_cup_join_req", CupKind::kExpertJoin, RaceLayout::kPlayer, true, kJoin, Names::kCupCost,
     true, "M"},
    {"gc_ls_player_expert_cup_race_start_req", CupKind::kExpertRaceStart, RaceLayout::kRaceStart, true,
     kExpertStart, Names::kCup, true, "MCGKHDI"},
    {"gc_ls_player_expert_cup_race_finish_req", CupKind::kExpertRaceFinish, RaceLayout::kRaceFinish, true,
     kFinish, Names::kNothing, true, "LMCKX"},
    {"gc_ls_player_expert_cup_history_rank_summary_req", CupKind::kExpertHistorySummary, RaceLayout::kPlayer,
     true, kCupCompressingOnly, Names::kNothing, true, "Y"},
    {"gc_ls_player_expert_cup_history_rank_req", CupKind::kExpertHistoryRank, RaceLayout::kPlayer, true,
     kClassCup, Names::kPastCup, false, "K"},
    // Either mode's retry; the class is looked up in the expert cup's, then the cup's.
    {"gc_ls_player_expert_cup_retry_req", CupKind::kRetry, RaceLayout::kPlayer, true, kRetry, Names::kCup, false,
     "M"},
};

struct IdShape {
    uint32_t id;
    const CupShape* shape;
};

// Built on the first call, which C++ makes safe across threads, and kept, so lookups do not work
// out the message ids again. The pointers stay valid because kCupShapes lives as long as the
// program.
const std::vector<IdShape>& Ids() {
    static const std::vector<IdShape> ids = [] {
        std::vector<IdShape> all;
        for (const CupShape& shape : kCupShapes)
            all.push_back({MessageIdOf(shape.name), &shape});
        return all;
    }();
    return ids;
}

// Null means the id belongs to none of these messages, which AnswerBody turns into nullopt.
const CupShape* CupShapeOf(uint32_t id) {
    for (const IdShape& entry : Ids()) {
        if (entry.id == id)
            return entry.shape;
    }
    return nullptr;
}

// Must name the kinds whose row has the kRaceFinish layout. It decides who gets the repeated
// answer, CheckFinish, the season points, the best time and Close, so a new finish message has to
// be added here as well as to the table.
bool IsFinish(CupKind kind) {
    return kind == CupKind::kCupRaceFinish || kind == CupKind::kCupRaceFinishV2 || kind == CupKind::kExpertRaceFinish;
}

// Splits the 64-bit number into two 32-bit properties: 5000000000 becomes high 1 and low
// 705032704. A low half of 2147483648 or more comes out negative as int32_t, so joining the halves
// again has to treat it as unsigned.
PeerProperties OwnerOf(int64_t playerNo) {
    return {{kPlayerNoHigh, static_cast<int32_t>(playerNo >> 32)},
            {kPlayerNoLow, static_cast<int32_t>(playerNo & 0xFFFFFFFF)}};
}

// Appends without looking for duplicate keys, so the two lists must not share one. The first list
// is taken by value, which leaves the caller's own unchanged.
PeerProperties With(PeerProperties properties, const PeerProperties& more) {
    properties.insert(properties.end(), more.begin(), more.end());
    return properties;
}

// A row of properties and a nickname, as the grids and rankings hold them.
void PutRow(BodyWriter& writer, int16_t key, const PeerProperties& properties, const std::string& nickname) {
    // The row is its key, the property table, then a text table of one entry: key, length and
    // characters. The length counts chars and each char goes out as one 16-bit value, so "rival"
    // is length 5 followed by five values.
    PutProperties(writer.Put(key), properties);
    writer.Put(uint32_t{1}).Put(kNickname).Put(static_cast<uint32_t>(nickname.size()));
    for (char c : nickname)
        writer.Put(static_cast<int16_t>(c));
}

// A class's seeded rank list, each row in the first car model at level 1.
void PutRanks(BodyWriter& writer, const std::map<int16_t, CupAnswers::RankRow>& rows) {
    // The map hands the rows out in rising rank. A row seeded without a nickname is named after
    // its rank, so rank 3 becomes "rival 3".
    writer.Put(static_cast<uint32_t>(rows.size()));
    for (const auto& [rank, row] : rows)
        PutRow(writer, rank,
               With(OwnerOf(row.playerNo), {{kCarNo, CarModels::kModels[0].carNo},
                                            {kCarLevel, 1},
                                            {kRaceTime, row.raceTime},
                                            {kCupRewardCount, row.rewardCount},
                                            {kCupRewardType, row.rewardType}}),
               row.nickname.empty() ? "rival " + std::to_string(rank) : row.nickname);
}

} // namespace

CupAnswers::CupAnswers() {
    // The mode is the first half of the key, so class 1 of the cup and class 1 of the expert cup
    // are separate entries with their own chances, best times and rankings.
    for (bool expert : {false, true}) {
        m_Cups[{expert, 1}] = {7, 100, 3, 3, 3, 1};
        m_Cups[{expert, 2}] = {8, 100, 3, 3, 3, 10};
    }
}

// Gives 0 for a kind that has no row.
uint32_t CupAnswers::RequestId(CupKind kind) {
    for (const CupShape& shape : kCupShapes) {
        if (shape.kind == kind)
            return MessageIdOf(shape.name);
    }
    return 0;
}

void CupAnswers::SetCup(bool expert, int16_t classNo, Cup cup) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Cups[{expert, classNo}] = cup;
    // Dropping the count makes ChancesOf start again from the new cup's chance. Best times and
    // open races are kept, and a race started before the change is then checked against the new
    // cup's number and laps.
    m_Chances.erase({expert, classNo});
}

void CupAnswers::EndCup() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Affects the rows with reportsEnd set. The others, such as the class rankings, the rank
    // summaries and the retry, are answered as before.
    m_Ended = true;
}

void CupAnswers::SetNotJoined(bool expert, int16_t classNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Leaves the class out of the rank summary until a join of it succeeds. Race starts do not
    // look at this set.
    m_NotJoined.insert({expert, classNo});
}

void CupAnswers::SetClassRanks(bool expert, int16_t classNo, std::map<int16_t, RankRow> rows) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Used by the class ranking requests alone; starts, finishes and past rankings still show the
    // player's own row. An empty map counts as seeded and gives an empty ranking, not the player's
    // row.
    m_ClassRanks[{expert, classNo}] = std::move(rows);
}

void CupAnswers::ClearPastCups(bool expert) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_NoPastCups.insert(expert);
}

void CupAnswers::SetPlayerLevel(int32_t level) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PlayerLevel = level;
}

// The mode comes from the message and the class number from its header. A retry serves both modes:
// it takes the expert class if there is one and the cup's class of that number otherwise. With
// class 1 in both modes, a retry for class 1 is the expert one.
CupAnswers::ClassKey CupAnswers::ClassOf(const Request& request) const {
    const ClassKey cupClass{CupShapeOf(RequestId(request.kind))->expert,
                            static_cast<int16_t>(ValueOf(request.header, kClassNo))};
    if (request.kind == CupKind::kRetry && m_Cups.count(cupClass) == 0)
        return {false, cupClass.second};
    return cupClass;
}

std::map<std::pair<bool, int16_t>, int32_t> CupAnswers::GetChances() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Holds just the classes whose count has been needed or set so far; a class absent here still
    // has its cup's full chance.
    return m_Chances;
}

void CupAnswers::SetChances(std::map<std::pair<bool, int16_t>, int32_t> chances) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Chances = std::move(chances);
}

std::map<std::pair<bool, int16_t>, int32_t> CupAnswers::GetBestTimes() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_BestTimes;
}

void CupAnswers::SetBestTimes(std::map<std::pair<bool, int16_t>, int32_t> bestTimes) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_BestTimes = std::move(bestTimes);
}

int32_t CupAnswers::GetSeasonPoints() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SeasonPoints;
}

void CupAnswers::SetSeasonPoints(int32_t points) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SeasonPoints = points;
}

std::map<int32_t, CupOpenRace> CupAnswers::GetStartedRaces() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Open;
}

int32_t CupAnswers::GetNextServerKey() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_NextServerKey;
}

// The next key must be above all keys in the map, because a start writes its race under that key
// and would replace an open race that already has it.
void CupAnswers::SetStartedRaces(std::map<int32_t, CupOpenRace> races, int32_t nextServerKey) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Open = std::move(races);
    m_NextServerKey = nextServerKey;
}

void CupAnswers::SetBattery(PeerBattery battery) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entry.SetBattery(battery);
}

PeerBattery CupAnswers::GetBattery() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Entry.GetBattery();
}

void CupAnswers::CheckBattery(Request& request) const {
    // Runs after the other checks, so an earlier refusal keeps its own result and fault. The
    // expert start does not come under this rule.
    if (request.answered != kSuccess || request.kind != CupKind::kCupRaceStart)
        return;
    if (const int16_t refused = m_Entry.Check(request.header, 0)) {
        request.answered = refused;
        request.fault = "no battery for the auto race";
    }
}

// 0 stands for no finish yet, and Build tests for it before comparing times.
int32_t CupAnswers::BestTimeOf(const ClassKey& cupClass) const {
    const auto best = m_BestTimes.find(cupClass);
    return best != m_BestTimes.end() ? best->second : 0;
}

// Fills in the count from the cup on first use, then returns a reference that callers decrement or
// overwrite. The class must be in m_Cups, since at() throws otherwise; Check and Build look it up
// there first.
int32_t& CupAnswers::ChancesOf(const ClassKey& cupClass) {
    const auto held = m_Chances.find(cupClass);
    if (held != m_Chances.end())
        return held->second;
    return m_Chances[cupClass] = m_Cups.at(cupClass).chance;
}

// Returns an empty string when the request may be answered, otherwise the fault. It is not const
// because a join or retry is charged here; the charge comes after the tests that could still
// refuse that request, so a refusal costs nothing.
std::string CupAnswers::Check(const Request& request) {
    const CupShape& shape = *CupShapeOf(RequestId(request.kind));
    const Keys keys = KeysOf(request.header);
    // The conditional binds more loosely than the ||, so this reads as two cases. Without listed
    // keys, the header must be non-empty and end with kCompressing; with listed keys, it must
    // match them exactly, order included.
    if (shape.keys.empty() ? keys.empty() || keys.back() != kCompressing : keys != shape.keys)
        return "header out of order";
    // A finish is answered with the balances held, whatever its money record claims.
    if (shape.layout != RaceLayout::kGame && shape.layout != RaceLayout::kRaceFinish) {
        if (const std::string fault = m_Player.MoneyFault(request.money); !fault.empty())
            return fault;
    }
    if (IsFinish(request.kind))
        return CheckFinish(request);
    // Requests that name no class are done here, having passed the header and money checks.
    if (shape.names == Names::kNothing)
        return "";
    const ClassKey cupClass = ClassOf(request);
    const auto cup = m_Cups.find(cupClass);
    if (cup == m_Cups.end())
        return "no such class";
    const int32_t cupNo = ValueOf(request.header, kCupNo);
    // One past cup exists per class: if the class runs cup 8, then 7 is accepted and 6 or 8
    // refused. Build lists the same number under Y.
    if (shape.names == Names::kPastCup)
        return cupNo == cup->second.cupNo - 1 ? "" : "no such past cup in the class";
    if (cupNo != cup->second.cupNo)
        return "another cup than the class runs";
    if (shape.names == Names::kCupCost && (ValueOf(request.header, kCupCost) != cup->second.cost ||
                                           ValueOf(request.header, kCarGradeLimit) != cup->second.gradeLimit))
        return "another cost or grade limit than the cup's";
    const bool join = request.kind == CupKind::kCupJoin || request.kind == CupKind::kExpertJoin;
    // A level equal to the limit is enough.
    if (join && m_PlayerLevel < cup->second.levelLimit)
        return "a level below the class's level limit";
    if (request.kind == CupKind::kRetry) {
        if (ValueOf(request.header, kRetryItemNo) <= 0 || ValueOf(request.header, kRetryItemCount) <= 0)
            return "no retry item";
        // A retry is sold at zero chances, since AnswerBody sets the count to retryCount and does
        // not add to it.
        if (ChancesOf(cupClass) > 0)
            return "a retry while chances remain";
        if (ValueOf(request.header, kRetryItemNo) != cup->second.retryItemNo ||
            ValueOf(request.header, kRetryItemCount) != cup->second.retryItemCount)
            return "another retry item than the class's";
        // Has to be the last test a retry meets, as Spend charges when it succeeds. The join and
        // race start tests below do not apply to a retry.
        if (!m_Player.Spend(cup->second.retryItemNo, cup->second.retryItemCount))
            return "fewer items than the class's retry";
    }
    // Charged only when the pair is answered: an ended cup refuses its joins without charging.
    if (join && !(m_Ended && shape.reportsEnd) && !m_Player.Spend(cup->second.costNo, cup->second.cost))
        return "less than the cup's cost";
    if (shape.layout == RaceLayout::kRaceStart) {
        const int32_t level = ValueOf(request.header, kCarLevel);
        if (const std::string fault = m_Player.CarFault(static_cast<int16_t>(ValueOf(request.header, kCarNo)),
                                                        ValueOf(request.header, kCarGasoline), &level);
            !fault.empty())
            return fault;
        if (ValueOf(request.header, kCarGradeLimit) != cup->second.gradeLimit)
            return "another cost or grade limit than the cup's";
        const int32_t chances = ChancesOf(cupClass);
        // The chances the client claims must equal those held: with 2 left, a header saying 3 or 1
        // is refused. The count is not lowered here but in AnswerBody, once the start is really
        // answered.
        if (chances <= 0 || ValueOf(request.header, kRemainChance) != chances)
            return "no chance left, or other chances than the class's";
    }
    return "";
}

std::string CupAnswers::CheckFinish(const Request& request) const {
    const PeerProperties& header = request.header;
    // The server key given out by the start is what ties a finish to its race. Class, mode and car
    // are judged against what was stored then, so a finish cannot switch to another class or car.
    const auto open = m_Open.find(ValueOf(header, kServerKey));
    if (open == m_Open.end())
        return "no race was started under this server key";
    const auto& started = open->second;
    const bool expert = request.kind == CupKind::kExpertRaceFinish;
    // Looked up by the stored class, then compared with the header. The cup number and laps come
    // from the cup the class runs now.
    const auto cup = m_Cups.find(started.cupClass);
    if (started.cupClass.first != expert || cup == m_Cups.end() ||
        ValueOf(header, kClassNo) != started.cupClass.second || ValueOf(header, kCupNo) != cup->second.cupNo)
        return "another race than the one started under this key";
    return m_Player.FinishFault(request, started.carNo, cup->second.laps);
}

// The order of steps matters: repeat, checks, battery, items, state changes of starts, joins and
// retries, then Build, and after it the points and best time of a finish. The lock is held
// throughout, and the private helpers called here rely on it.
std::optional<std::vector<uint8_t>> CupAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const CupShape* shape = CupShapeOf(id);
    if (shape == nullptr)
        return std::nullopt;
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (IsFinish(shape->kind)) {
        // Must come before the checks and state changes: a finish that already has its answer gets
        // it again here and adds no second set of season points.
        if (std::optional<std::vector<uint8_t>> first = Repeat(shape->kind, shape->layout, body))
            return first;
    }
    // 0 means the cup is not reported as ended. Check repeats the same condition for joins, so
    // that an ended cup does not charge.
    const int16_t ended = m_Ended && shape->reportsEnd ? kExpiredCup : 0;
    Request request =
        Receive(shape->kind, shape->layout, body, ended, [&](const Request& asked) { return Check(asked); });
    // Before the race items and the state changes below, so a start refused for its battery uses
    // up no chance and no server key.
    CheckBattery(request);
    if (shape->layout == RaceLayout::kRaceStart)
        TakeRaceItems(request, shape->expert ? kExpertCupGameMode : kCupGameMode);

    int32_t serverKey = 0;
    const ClassKey cupClass = ClassOf(request);
    if (request.answered == kSuccess && shape->layout == RaceLayout::kRaceStart) {
        // Refused starts skip this, use up no key and leave serverKey at 0, which Build then does
        // not write.
        serverKey = m_NextServerKey++;
        // Lowered before Build, so the answer carries what is left after this race: a start made
        // with 3 chances is answered with 2.
        --ChancesOf(cupClass);
        m_Entry.Spend(request.header, 0, ServerNow());
        // CheckFinish reads this entry back. Without it the finish would be refused as a race that
        // was never started.
        m_Open[serverKey] = {cupClass, static_cast<int16_t>(ValueOf(request.header, kCarNo))};
    }
    if (request.answered == kSuccess && (request.kind == CupKind::kCupJoin || request.kind == CupKind::kExpertJoin))
        m_NotJoined.erase(cupClass);
    // Done before Build, so that the answer's remaining chances are already the refilled ones.
    if (request.answered == kSuccess && request.kind == CupKind::kRetry)
        ChancesOf(cupClass) = m_Cups.at(cupClass).retryCount;
    // Comes before the best time is updated, so the header of a finish gives the earlier best.
    // With a best of 62000 and a finish of 60000, the header says 62000, the ranking row 60000,
    // and m_BestTimes becomes 60000 afterwards.
    std::vector<uint8_t> answer = Build(request, request.answered, serverKey);
    if (request.answered == kSuccess && IsFinish(request.kind)) {
        const int32_t place = ValueOf(request.header, kRacePosition);
        // Only the ordinary cup feeds the season. Place 1 adds 10 points and place 3 adds 6; place
        // 7 is past the end of the table and adds nothing, and the lower bound keeps place - 1
        // from going negative.
        if (!cupClass.first && place >= 1 && place <= static_cast<int32_t>(std::size(kPlacePoints)))
            m_SeasonPoints += kPlacePoints[place - 1];
        const int32_t time = ValueOf(request.header, kRaceTime);
        const auto best = m_BestTimes.find(cupClass);
        // The first finish of a class is stored whatever its time, later ones only when faster. An
        // equal time changes nothing.
        if (best == m_BestTimes.end() || time < best->second)
            m_BestTimes[cupClass] = time;
    }
    std::vector<uint8_t> handed = Hand(request, std::move(answer));
    // Close gets the bytes as Hand returned them, filed under the server key the finish named. A
    // refused finish does not come here, so its race is left open for another try.
    if (request.answered == kSuccess && IsFinish(request.kind))
        Close(ValueOf(request.header, kServerKey), handed);
    return handed;
}

// Writes the result, the header and then one part for each letter of the row's fields. A failed
// result keeps the same parts but empties them, so the layout does not depend on the outcome.
std::vector<uint8_t> CupAnswers::Build(const Request& request, int16_t result, int32_t serverKey) {
    const bool success = result == kSuccess;
    const CupShape& shape = *CupShapeOf(RequestId(request.kind));
    const PeerProperties& asked = request.header;
    const ClassKey cupClass = ClassOf(request);
    // A refused request may name a class that does not exist, and ChancesOf would throw for it, so
    // the class is looked up first.
    const int32_t chances = m_Cups.count(cupClass) != 0 ? ChancesOf(cupClass) : 0;
    BodyWriter writer;
    writer.Put(result);
    PeerProperties header;
    // The chances go in ahead of the server key, as the properties are written in the order they
    // are appended.
    if (success && (request.kind == CupKind::kCupJoin || request.kind == CupKind::kExpertJoin ||
                    request.kind == CupKind::kRetry || shape.layout == RaceLayout::kRaceStart))
        header.emplace_back(kRemainChance, chances);
    if (success && shape.layout == RaceLayout::kRaceStart)
        header.emplace_back(kServerKey, serverKey);
    // Assigns the header outright, which loses nothing since the summary got no chances or server
    // key above. The finish below does the same.
    if (success && request.kind == CupKind::kRankSummary)
        header = {{kClassNo, 1}, {kPoint, m_SeasonPoints}};
    if (success && IsFinish(request.kind))
        header = {{kLastRaceTime, BestTimeOf(cupClass)}, {kChangeRankCondition, 0}};
    PutProperties(writer, header);

    const int16_t carNo = static_cast<int16_t>(ValueOf(asked, kCarNo));
    // Each class of a mode with its one cup; the summaries' and past cups' rows likewise.
    const auto putClasses = [&](bool expert, const auto& putOne) {
        // The count goes out ahead of the rows, so the map is walked twice. Both walks must apply
        // the same condition, or the count would not match the rows that follow. On failure the
        // count is 0 and no row is written.
        uint32_t count = 0;
        for (const auto& entry : m_Cups)
            count += success && entry.first.first == expert ? 1 : 0;
        writer.Put(count);
        for (const auto& [key, cup] : m_Cups) {
            if (success && key.first == expert)
                putOne(key, cup);
        }
    };
    const auto putOwnRank = [&](bool expert) {
        // Counts under the same condition the loop below skips by, with classes not joined left
        // out as well. With two classes and one not joined, the count is 1.
        uint32_t joined = 0;
        for (const auto& entry : m_Cups)
            joined += success && entry.first.first == expert && m_NotJoined.count(entry.first) == 0 ? 1 : 0;
        writer.Put(joined);
        for (const auto& [key, cup] : m_Cups) {
            if (!success || key.first != expert || m_NotJoined.count(key) != 0)
                continue;
            // Uses find and not ChancesOf, so asking for a summary adds no entry to m_Chances; a
            // class not raced yet shows its cup's full chance.
            const auto chance = m_Chances.find(key);
            // The class number, then a table of one row whose key is rank 1.
            writer.Put(key.second).Put(uint32_t{1}).Put(int16_t{1});
            PutProperties(writer,
                          With(OwnerOf(m_Player.PlayerNo()),
                               {{kRemainChance, chance != m_Chances.end() ? chance->second : cup.chance},
                                {kRaceRank, 1},
                                {kRaceTime, BestTimeOf(key)}}));
        }
    };
    // The letters are written in the order they stand in the row, so reordering the string
    // reorders the answer.
    for (const char* field = shape.fields; *field != '\0'; ++field) {
        switch (*field) {
        case 'U':
        case 'E':
            putClasses(*field == 'E', [&](const ClassKey& key, const Cup& cup) {
                // The class number, a count of one cup, then the cup's number as the key of its
                // properties.
                writer.Put(key.second).Put(uint32_t{1}).Put(cup.cupNo);
                PeerProperties properties = {{kLevelLimit, cup.levelLimit},
                                             {kCarGradeLimit, cup.gradeLimit},
                                             {kCupCost, cup.cost},
                                             {kCupCostNo, cup.costNo},
                                             {kCupChance, cup.chance},
                                             {kCupMaxReward, cup.maxReward},
                                             {kTrackNo, cup.trackNo},
                                             {kDirection, cup.direction},
                                             {kRoad, cup.road},
                                             {kWeather, cup.weather},
                                             {kLap, cup.laps},
                                             {kCloseTime, ServerNow() + kCupWeek},
                                             {kServerSideTime, ServerNow()}};
                // Reward type and the retry's item, item count and chances are sent for expert
                // classes alone.
                if (*field == 'E')
                    properties.insert(properties.end(), {{kCupRewardType, cup.rewardType},
                                                         {kRetryItemNo, cup.retryItemNo},
                                                         {kRetryItemCount, cup.retryItemCount},
                                                         {kCupRetryCount, cup.retryCount}});
                PutProperties(writer, properties);
            });
            break;
        case 'S':
            // A season closing at 2000000000 of three levels at 50, 100 and 150 points, and the
            // places' points of each class of the cup.
            PutProperties(writer, success ? PeerProperties{{kCloseTime, kDefinitionsClose}} : PeerProperties{});
            writer.Put(static_cast<uint32_t>(success ? 3 : 0));
            // The success test in the loop matches the count of 0 written on failure. Level 2
            // comes out as 100 points for item 702, two of them.
            for (int16_t level = 1; success && level <= 3; ++level)
                PutProperties(writer.Put(level),
                              {{kPoint, 50 * level}, {kItemNo, 700 + level}, {kItemCount, level}});
            // Lists the cup's classes and no expert ones, in line with AnswerBody, which adds
            // season points for the cup alone. Each place is a key with its points: 1 with 10 down
            // to 6 with 1.
            putClasses(false, [&](const ClassKey& key, const Cup&) {
                PeerProperties places;
                for (int16_t place = 1; place <= static_cast<int16_t>(std::size(kPlacePoints)); ++place)
                    places.emplace_back(place, kPlacePoints[place - 1]);
                PutProperties(writer.Put(key.second), places);
            });
            break;
        case 'P':
        case 'Q':
            putOwnRank(*field == 'Q');
            break;
        case 'Y':
            // The table is still written, with a count of 0, because its place in the answer is
            // fixed.
            if (m_NoPastCups.count(shape.expert) != 0) {
                writer.Put(uint32_t{0});
                break;
            }
            // One past cup per class, the cup before the one it runs.
            putClasses(shape.expert, [&](const ClassKey& key, const Cup& cup) {
                // The cup number here is the one Check accepts in a past ranking request, so both
                // must go on using cupNo - 1.
                PutProperties(writer.Put(key.second), {{kClassNo, key.second},
                                                       {kCupNo, cup.cupNo - 1},
                                                       {kRaceRank, 3},
                                                       {kRaceTime, 61000},
                                                       {kRoad, cup.road},
                                                       {kWeather, cup.weather},
                                                       {kCloseTime, 1900000000}});
            });
            break;
        case 'K': {
            // The player's row at the place it finished, or first.
            if (!success) {
                writer.Put(uint32_t{0});
                break;
            }
            const auto ranks = m_ClassRanks.find(cupClass);
            const bool ranking =
                request.kind == CupKind::kCupClassRank || request.kind == CupKind::kExpertClassRank;
            // Starts, finishes and past rankings use this letter too, and they pass over the
            // seeded rows to the player's own row below.
            if (ranking && ranks != m_ClassRanks.end()) {
                PutRanks(writer, ranks->second);
                break;
            }
            // A finish is ranked at the place it reports, while the other requests put the player
            // first.
            const int32_t place = IsFinish(request.kind) ? ValueOf(asked, kRacePosition) : 1;
            // The class ranks the player by the best time, this finish's when it is the best.
            int32_t time = BestTimeOf(cupClass);
            // m_BestTimes does not hold this finish yet, so it is compared here. A stored 0 means
            // no earlier time and must not win as the smallest number: a first finish of 64000
            // shows 64000.
            if (IsFinish(request.kind) && (time == 0 || ValueOf(asked, kRaceTime) < time))
                time = ValueOf(asked, kRaceTime);
            writer.Put(uint32_t{1});
            PutRow(writer, static_cast<int16_t>(place),
                   With(OwnerOf(m_Player.PlayerNo()), {{kCarNo, carNo}, {kRaceTime, time}}), m_Player.Nickname());
            break;
        }
        case 'M':
            // A cup race start's answer, its battery refusal's too, carries the battery as well.
            if (request.kind == CupKind::kCupRaceStart && (success || result == RaceEntryRules::kNoBattery))
                m_Player.PutMoney(writer, true, m_Entry.GetBattery().Money());
            else
                m_Player.PutMoney(writer, success);
            break;
        case 'C':
            m_Player.PutCar(writer, carNo, success);
            break;
        case 'L':
            PutProperties(writer, success ? PeerProperties{{313, 1}, {312, 0}} : PeerProperties{});
            break;
        case 'G': {
            // The player's own car first, then the others.
            const int32_t cars = success ? m_Player.GridCars() : 0;
            writer.Put(static_cast<uint32_t>(cars));
            // Rows are keyed from 0, the player's, and rivals take the models in turn: place 1
            // gets the first, place 2 the second, wrapping at the end of the table. At place 0 the
            // remainder is taken of -1 converted to unsigned, so the index stays in range, and the
            // model found is not used.
            for (int32_t place = 0; place < cars; ++place) {
                // Rivals are numbered from 101 up by their place, which gives each its own owner
                // number in the grid.
                const int64_t owner = place == 0 ? m_Player.PlayerNo() : 100 + place;
                // The car table's models in turn, which the race finds in the table and on the track.
                const int32_t rivalCar =
                    CarModels::kModels[(place - 1) % std::size(CarModels::kModels)].carNo;
                PutRow(writer, static_cast<int16_t>(place),
                       With(OwnerOf(owner), {{kCarNo, place == 0 ? carNo : rivalCar}, {kCarLevel, 1}}),
                       place == 0 ? m_Player.Nickname() : "rival");
            }
            break;
        }
        case 'H':
            m_Player.PutGhost(writer, success);
            break;
        case 'D':
            m_Player.PutLevelStats(writer, carNo, success);
            break;
        case 'I':
            RacePlayer::PutItems(writer, request.gameItems, success);
            break;
        case 'X': // properties, texts, items
            PutEmptyTables(writer, 3);
            break;
        // Letters without a case of their own, T among them, give one empty table, so a new letter
        // needs its case before it can carry data.
        default:
            PutEmptyTables(writer, 1);
            break;
        }
    }
    return writer.Take();
}

} // namespace Orvex
