// Tools/GameServer/ClanAnswers.cpp
#include "Tools/GameServer/ClanAnswers.h"

#include "Runtime/Core/Utilities/UTF8Conversion.h"
#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/CarModels.h"
#include "Tools/GameServer/ClanMissionSeed.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace Orvex {
namespace {

using namespace AnswerKeys;

using Bytes = std::vector<uint8_t>;
using Keys = std::vector<int16_t>;
using ClanKind = ClanAnswers::Kind;
using Entry = ClanAnswers::Entry;
using List = ClanAnswers::List;
using Record = ClanAnswers::Record;
using Texts = ClanAnswers::Texts;

// These keys serve the clan messages and their records alone, beside the shared ones. Some numbers
// have two names, one for each use, so compare values before adding a key to a record.
constexpr int16_t kRewardBadge = 374;
constexpr int16_t kScrollPage = 380;
constexpr int16_t kScrollMore = 381;
constexpr int16_t kUniqNo = 412;
constexpr int16_t kAchieveCompleted = 563;
constexpr int16_t kIndex = 564;
constexpr int16_t kMessageReply = 580;
constexpr int16_t kClanMissionKey = 618;
constexpr int16_t kClanMissionNo = 619;
constexpr int16_t kClanPublic = 15102;
constexpr int16_t kClanAggresive = 15103;
constexpr int16_t kClanLimitLevel = 15106;
constexpr int16_t kClanName = 15107;
constexpr int16_t kClanWelcome = 15109;
constexpr int16_t kClanAuthority = 15110;
constexpr int16_t kClanForcedFire = 15115;
constexpr int16_t kClanSeasonStatus = 15121;
constexpr int16_t kClanMatchSeason = 15124;
constexpr int16_t kClanMatchResult = 15125;
constexpr int16_t kClanMatchPoint = 15126;
constexpr int16_t kVisitedMatchSeason = 15134;
constexpr int16_t kMemberListVisitTime = 15136;
constexpr int16_t kJoinRequest = 15138;
constexpr int16_t kJoinRequestCancel = 15139;
constexpr int16_t kClanBreakupInSec = 15142;
constexpr int16_t kClanDailyReward = 15114;
// The same number as the shared kCarLevel: a member's car level and a raced car's level are one
// property.
constexpr int16_t kMemberCarLv = 324;
constexpr int16_t kMemberPlayerLv = 313;
constexpr int16_t kMemberLastLogin = 631;
constexpr int16_t kMemberCountryCode = 356;
constexpr int16_t kJoinRequestedAt = 15140;
constexpr int16_t kClanRank = 15108;
constexpr int16_t kClanPoint = 15104;
constexpr int16_t kClanGrade = 15105;
constexpr int16_t kClanMemberCount = 15130;
// The seed's clock for its players' last logins: 2027-01-01 00:00 UTC.
constexpr int32_t kSeedNow = 1798761600;
// Spaces the seeded logins and join requests, and also turns the clock into a day number for the
// daily reward.
constexpr int32_t kSecondsPerDay = 86400;
constexpr int16_t kJoinRequestDeny = 15144;
constexpr int16_t kMissionLoseCount = 15152;
constexpr int16_t kRewardTarget = 15143;
// Whose clear a mission's reward pays: the player's own run's, or another member's.
constexpr int32_t kOwnClear = 1;
// Answered when the mission counts as achieved but the history holds no completed attempt under
// the signed-in player's number.
constexpr int32_t kClanClear = 2;

// An entry's clan_match_result: won, lost, and a lost defence avenged.
constexpr int32_t kWon = 1;
// A defence can be raced again only from this standing, while an attack in this standing needs an
// attempt left as well.
constexpr int32_t kLost = 2;
// A won revenge gives this to a defence. An attack that carries it is closed, just as a won one
// is.
constexpr int32_t kRevenged = 3;

// The name of a founding is another clan's.
constexpr int16_t kNameTaken = 23501;
// How long a master's break-up order runs before the clan goes.
constexpr int32_t kBreakUpSeconds = 86400;

// What an answer writes after its result and header, field by field.
enum class Field {
    // The order of these names has no effect; each message's answer list sets the order of
    // writing. A new name needs its own case in Build, which has no default and would write
    // nothing for it.
    kClanInfo, kOwnClan, kEnemyClan, kMoney, kMatchResult, kLatestMatchResult, kClans, kTexts,
    kMembers, kJoinRequests, kRentCars, kRecords, kMatchRace, kAttacks, kDefences, kOwnOdds, kEnemyOdds,
    kCars, kGhost, kLevelStat, kItems, kGrid, kAvailable, kDisabled, kMission, kHistory
};

// One row drives a message from end to end: its name gives the id, its layout the decoding, its
// key lists the header check and its field list the answer. A change to a message mostly belongs
// here.
struct ClanShape {
    ClanKind kind;
    const char* name;
    // The request's fields after nothing or the Key field: Header, Money, Texts, Player number,
    // Items, Ghost table.
    const char* layout;
    // The header keys a request may hold, in the server's order, compressing after them; and those
    // it must.
    Keys order;
    // These must all be keys of the order list too, or no header could pass both tests.
    Keys required;
    std::vector<Field> answer;
};

using F = Field;
// The finish lists serve as both the allowed and the required keys, so a finish must carry every
// one of them. They stand above the table because its rows copy them during start-up, in order of
// definition.
const Keys kRecordFinish = {kControllerType, kClanMatchSeason, kTrackUniqNo, kCarNo, kCarLevel,
                            kRaceLap, kRaceTime, kServerKey};
// An entry's finish names the entry and its place in the list, which the record race has no need
// of.
const Keys kEntryFinish = {kControllerType, kClanMatchSeason, kTrackUniqNo, kUniqNo, kCarNo, kCarLevel,
                           kRaceLap, kRaceTime, kIndex, kServerKey};
const Keys kMissionFinish = {kControllerType, kMissionNo, kCarNo, kCarLevel, kRaceLap, kRaceTime, kServerKey,
                             kMissionLoseCount};
// The three match starts share this answer; a mission start puts a grid where these have a ghost.
const std::vector<Field> kStartAnswer = {F::kMoney, F::kCars, F::kGhost, F::kLevelStat, F::kItems};

// A key in the first list but not in the second is optional, as the member list's visit time is in
// the first row. The compressing key is left out of the lists, since the header check asks for it
// at the end of every header.
const ClanShape kClanShapes[] = {
    {ClanKind::kPlayerClan, "gc_ls_player_clan_req", "HM", {kVisitedMatchSeason, kMemberListVisitTime},
     {kVisitedMatchSeason}, {F::kClanInfo, F::kMoney, F::kEnemyClan, F::kMatchResult, F::kLatestMatchResult}},
    {ClanKind::kRecommendClan, "gc_ls_player_recommend_clan_req", "HTM", {}, {}, {F::kClans}},
    {ClanKind::kMakeClan, "gc_ls_player_make_clan_req", "HMT", {kCostCoin, kClanPublic, kClanAggresive, kClanLimitLevel},
     {kCostCoin, kClanPublic, kClanAggresive, kClanLimitLevel}, {F::kMoney}},
    {ClanKind::kClanRankList, "gc_ls_player_clan_rank_list_req", "HMT", {kScrollPage}, {kScrollPage}, {F::kClans}},
    {ClanKind::kEditClan, "gc_ls_player_edit_clan_req", "HMT", {kClanPublic, kClanLimitLevel, kClanAggresive,
     kClanForcedFire}, {}, {F::kTexts}},
    {ClanKind::kClanMemberList, "gc_ls_player_clan_member_list_req", "HM", {}, {}, {F::kMembers, F::kJoinRequests}},
    {ClanKind::kEditClanMember, "gc_ls_player_edit_clan_member_req", "HPM", {kClanAuthority, kClanForcedFire}, {}, {}},
    {ClanKind::kJoinClan, "gc_ls_player_join_clan_req", "HM", {kJoinRequestCancel, kClanNo},
     {kJoinRequestCancel, kClanNo}, {F::kClans}},
    {ClanKind::kClanInvite, "gc_ls_player_clan_invite_req", "HMT", {}, {}, {}},
    {ClanKind::kClanInviteMessage, "gc_ls_player_clan_invite_message_req", "HM", {kMessageNo}, {kMessageNo},
     {F::kClanInfo}},
    {ClanKind::kClanInviteReply, "gc_ls_player_clan_invite_reply_req", "HM", {kMessageNo, kMessageReply},
     {kMessageNo, kMessageReply}, {}},
    {ClanKind::kRequestedJoinClan, "gc_ls_player_requested_join_clan_req", "HTM", {}, {}, {F::kClans}},
    {ClanKind::kJoinClanAccept, "gc_ls_player_join_clan_accept_req", "HMP", {kJoinRequestDeny, kClanNo},
     {kJoinRequestDeny, kClanNo}, {F::kMembers, F::kJoinRequests}},
    {ClanKind::kRentCarTable, "gc_ls_player_rent_car_table_req", "HM", {}, {}, {F::kRentCars}},
    {ClanKind::kMatchRecord, "gc_ls_player_clan_match_record_req", "HM", {kClanMatchSeason}, {kClanMatchSeason},
     {F::kRecords, F::kMatchRace}},
    {ClanKind::kAttackMatch, "gc_ls_player_clan_attack_match_req", "HM", {kClanMatchSeason}, {kClanMatchSeason},
     {F::kOwnClan, F::kEnemyClan, F::kAttacks}},
    {ClanKind::kDefenceMatch, "gc_ls_player_clan_defence_match_req", "HM", {kClanMatchSeason}, {kClanMatchSeason},
     {F::kOwnClan, F::kEnemyClan, F::kMatchRace, F::kDefences}},
    {ClanKind::kClanMatch, "gc_ls_player_clan_match_req", "HM", {kClanMatchSeason, kClanMatchResult},
     {kClanMatchSeason, kClanMatchResult}, {F::kOwnClan, F::kEnemyClan, F::kOwnOdds, F::kEnemyOdds}},
    {ClanKind::kRecordRaceStart, "gc_ls_player_clan_match_record_race_start_req", "HMI",
     {kCarGasoline, kClanMatchSeason, kCarNo, kTrackUniqNo}, {kCarGasoline, kClanMatchSeason, kCarNo, kTrackUniqNo},
     kStartAnswer},
    {ClanKind::kAttackRaceStart, "gc_ls_player_clan_match_attack_race_start_req", "HMI",
     {kCarGasoline, kClanMatchSeason, kCarNo, kUniqNo}, {kCarGasoline, kClanMatchSeason, kCarNo, kUniqNo},
     kStartAnswer},
    {ClanKind::kDefenceRaceStart, "gc_ls_player_clan_match_defence_race_start_req", "HMI",
     {kCarGasoline, kClanMatchSeason, kCarNo, kUniqNo}, {kCarGasoline, kClanMatchSeason, kCarNo, kUniqNo},
     kStartAnswer},
    {ClanKind::kRecordRaceFinish, "gc_ls_player_clan_match_record_race_finish_req", "HMG", kRecordFinish, kRecordFinish,
     {F::kMoney}},
    {ClanKind::kAttackRaceFinish, "gc_ls_player_clan_match_attack_race_finish_req", "HMG", kEntryFinish, kEntryFinish,
     {F::kMoney}},
    {ClanKind::kDefenceRaceFinish, "gc_ls_player_clan_match_defence_race_finish_req", "HM", kEntryFinish, kEntryFinish,
     {F::kMoney}},
    {ClanKind::kMakeClanMission, "gc_ls_player_make_clan_mission_req", "KHM", {kClanMissionKey}, {kClanMissionKey}, {}},
    {ClanKind::kClanMissionTable, "gc_ls_player_clan_mission_table_req", "HM", {}, {}, {F::kAvailable, F::kDisabled}},
    {ClanKind::kClanMission, "gc_ls_player_clan_mission_req", "HM", {kMissionNo}, {kMissionNo},
     {F::kMission, F::kHistory}},
    {ClanKind::kClanMissionRaceStart, "gc_ls_player_clan_mission_race_start_req", "HMIP",
     {kCarGasoline, kMissionNo, kCarNo, kCarLevel, kMissionLoseCount}, {kMissionNo, kCarNo, kCarLevel,
     kMissionLoseCount}, {F::kMoney, F::kCars, F::kGrid, F::kLevelStat, F::kItems}},
    {ClanKind::kClanMissionRaceFinish, "gc_ls_player_clan_mission_race_finish_req", "HM", kMissionFinish,
     kMissionFinish, {F::kMoney}},
    {ClanKind::kClanMissionObtainReward, "gc_ls_player_clan_mission_obtain_reward_req", "HM", {kMissionNo},
     {kMissionNo}, {F::kMoney}},
};

// Returns null for an id outside this family, which AnswerBody turns into no answer at all. The
// ids are hashed from the names on each search.
const ClanShape* ClanShapeOf(uint32_t id) {
    for (const ClanShape& shape : kClanShapes) {
        if (ClanAnswers::RequestId(shape.kind) == id)
            return &shape;
    }
    return nullptr;
}
const ClanShape& ClanShapeOf(ClanKind kind) { return ShapeOfKind(kClanShapes, kind); }

// The mission start is not among these, as CheckMission handles it with its own rules.
bool IsMatchStart(ClanKind kind) {
    return kind == ClanKind::kRecordRaceStart || kind == ClanKind::kAttackRaceStart || kind == ClanKind::kDefenceRaceStart;
}

// The game modes whose race items a clan mission race and a match start's race take.
constexpr int32_t kClanMissionGameMode = 494;
// Any kind but the record and attack starts falls through to 497, so call this with a match start
// only.
int32_t MatchGameMode(ClanKind start) {
    return start == ClanKind::kRecordRaceStart ? 495 : start == ClanKind::kAttackRaceStart ? 496 : 497;
}

bool IsMatchFinish(ClanKind kind) {
    return kind == ClanKind::kRecordRaceFinish || kind == ClanKind::kAttackRaceFinish || kind == ClanKind::kDefenceRaceFinish;
}
// Pairs a finish with the start that must have come before it. Kinds other than the record and
// attack finishes give the defence start, so the caller first checks that it has a match finish.
ClanKind StartOf(ClanKind finish) {
    return finish == ClanKind::kRecordRaceFinish   ? ClanKind::kRecordRaceStart
           : finish == ClanKind::kAttackRaceFinish ? ClanKind::kAttackRaceStart
                                               : ClanKind::kDefenceRaceStart;
}

// Replaces in place or appends. The list's order is the order on the wire, so an existing key
// keeps its position and no key is added twice.
void Put(PeerProperties& properties, int16_t key, int32_t value) {
    for (auto& entry : properties) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    properties.emplace_back(key, value);
}

// An absent text gives no value, while an empty one gives an empty string; the founding and the
// search tell the two apart.
std::optional<std::u16string> TextOf(const Texts& texts, int16_t key) {
    for (const auto& [name, text] : texts) {
        if (name == key)
            return text;
    }
    return std::nullopt;
}
// As with properties, a text that exists is replaced where it stands.
void PutText(Texts& texts, int16_t key, const std::u16string& text) {
    for (auto& entry : texts) {
        if (entry.first == key) {
            entry.second = text;
            return;
        }
    }
    texts.emplace_back(key, text);
}

// A UTF-16 text table, kept as its units so that lone surrogates stay as sent.
bool ReadTexts(BodyReader& reader, Texts& texts) {
    uint32_t count = 0;
    if (!reader.Read(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        int16_t key = 0;
        int32_t units = 0;
        std::string bytes;
        // The count is in UTF-16 units of two bytes. A negative one is refused before the cast,
        // which would turn -1 into a huge size.
        if (!reader.Read(key) || !reader.Read(units) || units < 0 ||
            !reader.Take(static_cast<size_t>(units) * 2, bytes))
            return false;
        std::u16string text;
        // Each unit comes low byte first, so 41 00 is the letter A. The casts to unsigned keep a
        // byte of 0x80 or more from spreading its sign into the high half.
        for (size_t at = 0; at + 1 < bytes.size(); at += 2)
            text += static_cast<char16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
        texts.emplace_back(key, std::move(text));
    }
    return true;
}

// Walks the layout letter by letter and stops at the first field that cannot be read. A letter
// without a case counts as unread, so a mistyped layout refuses each request of its kind.
bool DecodeRequest(const Bytes& body, const ClanShape& shape, ClanAnswers::Request& request) {
    BodyReader reader(body);
    for (const char* field = shape.layout; *field != '\0'; ++field) {
        bool read = false;
        switch (*field) {
        case 'K': read = reader.Read(request.missionKeyField); break;
        case 'H': read = ReadProperties(reader, request.header); break;
        case 'M': read = ReadProperties(reader, request.money); break;
        case 'T': read = ReadTexts(reader, request.texts); break;
        case 'P': read = reader.Read(request.playerNo); break;
        case 'I': read = ReadInt16List(reader, request.gameItems); break;
        case 'G': read = ReadGhost(reader, request.ghostHeader, request.ghost); break;
        default: break;
        }
        if (!read)
            return false;
    }
    // A body with bytes after its last field is refused as well.
    return reader.AtEnd();
}

// The keys in the shape's order, each at most once, every required one there, compressing last.
bool HeaderInOrder(const ClanShape& shape, const PeerProperties& header) {
    // Follows both lists with one index that never goes back. With the order A, B, the header A, B
    // passes, B alone passes if A is not required, and B, A fails because the search for A runs
    // off the end.
    const Keys keys = KeysOf(header);
    if (keys.empty() || keys.back() != kCompressing)
        return false;
    size_t at = 0;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        while (at < shape.order.size() && shape.order[at] != keys[i])
            ++at;
        if (at == shape.order.size())
            return false;
        // Stepping past the match makes a repeated key fail.
        ++at;
    }
    // The walk above lets keys be left out, so the required ones are looked for separately.
    return std::all_of(shape.required.begin(), shape.required.end(),
                       [&](int16_t key) { return HasProperty(header, key); });
}

// The counterpart of ReadTexts: the length written is the number of units, not of bytes.
void PutTexts(BodyWriter& writer, const Texts& texts) {
    writer.Put(static_cast<uint32_t>(texts.size()));
    for (const auto& [key, text] : texts) {
        writer.Put(key).Put(static_cast<int32_t>(text.size()));
        for (char16_t unit : text)
            writer.Put(static_cast<uint16_t>(unit));
    }
}

// A race's condition table: condition 1, the clock its race counts down, is the race's race_time
// (361) where it has one.
void PutConditions(BodyWriter& writer, const PeerProperties& race) {
    // Without a race time the table is still written, only empty, so that the fields after it keep
    // their place.
    if (HasProperty(race, kRaceTime))
        PutProperties(writer, {{1, ValueOf(race, kRaceTime)}});
    else
        PutProperties(writer, {});
}

// A record in the layout of its place: Properties, player Number, Texts, Race properties, the
// race's Condition table.
void PutEntry(BodyWriter& writer, const Entry& entry, const char* layout) {
    // Each letter writes one part, in the order given, and an entry's raw bytes are not among
    // them. An empty entry still writes its empty tables, which is how refused answers keep their
    // layout.
    for (const char* field = layout; *field != '\0'; ++field) {
        switch (*field) {
        case 'P': PutProperties(writer, entry.properties); break;
        case 'N': writer.Put(entry.playerNo); break;
        case 'T': PutTexts(writer, entry.texts); break;
        case 'R': PutProperties(writer, entry.race); break;
        case 'C': PutConditions(writer, entry.race); break;
        default: break;
        }
    }
}

// The count goes first, so an empty list is a single zero.
void PutEntries(BodyWriter& writer, const std::vector<Entry>& entries, const char* layout) {
    writer.Put(static_cast<uint32_t>(entries.size()));
    for (const Entry& entry : entries)
        PutEntry(writer, entry, layout);
}

// The clans whose name holds the searched text; all of them without one.
std::vector<Entry> Found(const std::vector<Entry>& clans, const std::optional<std::u16string>& name) {
    // An empty search text is found in every name and so gives all clans, as no text does. The
    // match is on exact units, with upper and lower case distinct.
    std::vector<Entry> found;
    for (const Entry& clan : clans) {
        if (!name || TextOf(clan.texts, kClanName).value_or(u"").find(*name) != std::u16string::npos)
            found.push_back(clan);
    }
    return found;
}

// Gives the first match, as a pointer into the list itself so that callers can change the entry.
// Adding to or erasing from the list makes it invalid.
Entry* FindIn(std::vector<Entry>& entries, int16_t key, int32_t value) {
    for (Entry& entry : entries) {
        if (ValueOf(entry.properties, key) == value)
            return &entry;
    }
    return nullptr;
}

} // namespace

// Used wherever a refusal has no code of its own. The text goes into the recorded request and is
// not sent.
ClanAnswers::Outcome ClanAnswers::Refuse(std::string fault) { return {kMismatch, std::move(fault)}; }

uint32_t ClanAnswers::RequestId(ClanKind kind) {
    // The family's ids follow from their full names by the records' hash, so the peer names its
    // messages as the client does without its classes.
    return MessageIdOf(ClanShapeOf(kind).name);
}

// A lower number is a higher rank: 0 is the master, 1 a sub-master, 2 the high class and 3 a plain
// member. The checks below compare these numbers directly.
void ClanAnswers::SetAuthority(int32_t authority) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Authority = authority;
}

// The limit is applied when a member is promoted; sub-masters already in the list stay, even above
// it.
void ClanAnswers::SetMaxSubmasters(int32_t count) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_MaxSubmasters = count;
}

void ClanAnswers::SetBalances(std::vector<int32_t> balances) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The balances are indexed by the place of their key in kMoneyKeys, so a short list is filled
    // with zeros and a long one cut.
    balances.resize(kMoneyKeys.size(), 0);
    m_Balances = std::move(balances);
}

std::vector<int32_t> ClanAnswers::GetBalances() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Balances;
}

void ClanAnswers::UseRaceItemsOf(ItemAnswers* shop) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RaceItems.UseShop(shop);
}

// Runs with the mutex held, as the last step of a start's checks, because it takes the coins. A
// start refused earlier therefore costs nothing.
ClanAnswers::Outcome ClanAnswers::TakeRaceItems(const Request& request, int32_t gameMode, Reply& reply) {
    const int32_t cost = m_RaceItems.Take(gameMode, request.gameItems, Balance(kCoin));
    // A negative cost means that the items were refused.
    if (cost < 0)
        return Refuse("race items the shop does not give");
    Balance(kCoin) -= cost;
    // Check filled in the money before the coins were taken, so the reply needs the new balances.
    reply.money = Money();
    return {};
}

// Puts the player outside any clan, fills the lists and leaves the match and mission data to the
// other seeding functions. Those run while the mutex is held, so they must not use the setters,
// which lock it again.
void ClanAnswers::SeedStandalone() {
    const auto clan = [](int32_t clanNo, int32_t isPublic, const char16_t* name) {
        return Entry{{{kClanNo, clanNo}, {kClanPublic, isPublic}, {kClanLimitLevel, 1}}, 0, {{kClanName, name}}, {}, {}};
    };
    // A player as the member rows show one: title car, its level, the player's level, the last
    // login (a day apart from one to the next) and the country.
    const auto player = [](int64_t playerNo, int32_t authority, const char16_t* nickname, int32_t titleCar,
                           const char16_t* country) {
        // The last two digits spread the values: player 7003 gets car level 4, player level 13 and
        // a login three days before the seed's clock; 7112 gets 3, 22 and twelve days.
        const int32_t order = static_cast<int32_t>(playerNo % 100);
        return Entry{{{kClanAuthority, authority},
                      {kTitleCarNo, titleCar},
                      {kMemberCarLv, 1 + order % 10},
                      {kMemberPlayerLv, 10 + order},
                      {kMemberLastLogin, kSeedNow - order * kSecondsPerDay}},
                     playerNo,
                     {{kNickname, nickname}, {kMemberCountryCode, country}},
                     {},
                     {}};
    };
    // The applicants asked a day apart from one to the next, the first on the seed's day.
    std::vector<Entry> asking;
    // The players 7100 to 7112, whose title cars go round 1011, 2011, 3011 and 4011.
    for (int64_t i = 0; i < 13; ++i) {
        asking.push_back(player(7100 + i, 3, u"APPLICANT", 1011 + static_cast<int32_t>(i % 4) * 1000, u"US"));
        asking.back().properties.push_back({kJoinRequestedAt, kSeedNow - static_cast<int32_t>(i) * kSecondsPerDay});
    }
    // The ranking, a page and a half: the two to join, then ranked clans behind them.
    std::vector<Entry> clans = {clan(1, 1, u"ORVEX RACERS"), clan(2, 0, u"NIGHT DRIFT")};
    // With a page size of 20 the list grows to 30 clans, the two above and 28 made here. For very
    // small pages the loop may not run, and the two remain.
    for (int32_t rank = 1; static_cast<int32_t>(clans.size()) < m_PageSize + m_PageSize / 2; ++rank) {
        // The letters start again after 26 clans: the 26th is CLAN Z and the 27th CLAN A2.
        const std::u16string name = u"CLAN " + std::u16string(1, static_cast<char16_t>(u'A' + (rank - 1) % 26)) +
                                    (rank > 26 ? u"2" : u"");
        Entry ranked{{{kClanNo, 100 + rank}, {kClanPublic, rank % 2}, {kClanLimitLevel, 1}}, 0, {{kClanName, name}}, {}, {}};
        clans.push_back(std::move(ranked));
    }
    // The rank here is the place in the whole list, not the number used for naming: clan 101 is
    // the third entry and so has rank 3, 9700 points, grade 3 and 27 members.
    for (size_t at = 0; at < clans.size(); ++at) {
        const int32_t rank = static_cast<int32_t>(at) + 1;
        clans[at].properties.insert(clans[at].properties.end(), {{kClanRank, rank},
                                                                 {kClanPoint, 10000 - rank * 100},
                                                                 {kClanGrade, rank % 5},
                                                                 {kClanMemberCount, 30 - rank % 20},
                                                                 {kClanAggresive, rank % 2}});
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Clan.reset();
    m_Authority = 3;
    // Copied before the next line moves the whole list away.
    m_Lists[List::kClans] = {clans[0], clans[1]};
    m_Lists[List::kRankedClans] = std::move(clans);
    m_Lists[List::kMembers] = {player(7001, 0, u"MASTER", 5021, u"KR"), player(7002, 1, u"SUBMASTER", 4031, u"JP"),
                               player(7003, 2, u"HIGHCLASS", 3041, u"US"), player(7004, 3, u"NORMAL", 2051, u"GB")};
    m_Lists[List::kJoinRequests] = std::move(asking);
    // The clan match and practice screens.
    SeedStandaloneMatch();
    // The clan match detail and results.
    SeedStandaloneBattles();
    // The clan missions.
    SeedClanMissions(m_Lists, m_Records, m_AnswerKeys);
}

// The key must be one of kMoneyKeys, as the index is taken from its place there without a test.
// The reference lets callers add and subtract in place.
int32_t& ClanAnswers::Balance(int16_t key) {
    const auto at = std::find(kMoneyKeys.begin(), kMoneyKeys.end(), key);
    return m_Balances[static_cast<size_t>(at - kMoneyKeys.begin())];
}

// Lists the balances in the order of kMoneyKeys, the same order a request's money record must
// have.
PeerProperties ClanAnswers::Money() const {
    PeerProperties money;
    for (size_t i = 0; i < kMoneyKeys.size(); ++i)
        money.emplace_back(kMoneyKeys[i], m_Balances[i]);
    return money;
}

void ClanAnswers::SetClan(Entry clan) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A clan needs a number because accepting an applicant compares the request's clan number with
    // it.
    if (!HasProperty(clan.properties, kClanNo))
        clan.properties.emplace_back(kClanNo, 1);
    m_Clan = std::move(clan);
}

// Until this is called any nickname can be invited. After a call with an empty list none can.
void ClanAnswers::SetKnownPlayers(std::vector<std::u16string> nicknames) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_KnownPlayers = std::move(nicknames);
}

void ClanAnswers::SetNoClan() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Clan.reset();
}

void ClanAnswers::SetList(List list, std::vector<Entry> entries) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Lists[list] = std::move(entries);
}

void ClanAnswers::SetRecord(Record record, Entry entry) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Records[record] = std::move(entry);
}

// These go into each answer of the kind, refused ones too, and replace a key that the check itself
// set.
void ClanAnswers::SetAnswerKeys(ClanKind kind, PeerProperties keys) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_AnswerKeys[kind] = std::move(keys);
}

// Paid with the first clan answer of a day while the player is in a clan; 0 turns it off.
void ClanAnswers::SetDailyReward(int32_t badges) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DailyReward = badges;
}

void ClanAnswers::SetClock(int32_t seconds) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Clock = seconds;
}

int32_t ClanAnswers::Now() const {
    // A set clock stands still until it is set again; without one the system's time counts.
    return m_Clock.value_or(static_cast<int32_t>(std::time(nullptr)));
}

// Results queue up by kind. One is used when a request of that kind is well formed, and it skips
// the check, so the state stays as it was.
void ClanAnswers::FailNext(ClanKind kind, int16_t result) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Forced[kind].push_back(result);
}

void ClanAnswers::SetSeason(int32_t season) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Season = season;
}

void ClanAnswers::SetSeasonStatus(int32_t status) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The status travels as one of the player clan's fixed answer keys. Put replaces an earlier
    // status and leaves the other keys alone.
    Put(m_AnswerKeys[ClanKind::kPlayerClan], kClanSeasonStatus, status);
}

void ClanAnswers::SetPastMatch(int32_t season, PastMatch match) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PastMatches[season] = std::move(match);
}

// Null for a season without a stored match. The pointer leads into the map, so use it while the
// mutex is held.
const ClanAnswers::PastMatch* ClanAnswers::PastMatchOf(int32_t season) const {
    const auto past = m_PastMatches.find(season);
    return past != m_PastMatches.end() ? &past->second : nullptr;
}

// A founding must quote exactly this cost, not merely enough.
void ClanAnswers::SetClanMakeCost(int32_t coin) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_MakeCost = coin;
}

void ClanAnswers::SetPageSize(int32_t clans) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // At least one clan a page: with 0 each page would be empty and still promise another.
    m_PageSize = std::max(clans, 1);
}

// A value of 0 or less is not sent.
void ClanAnswers::SetMemberListVisitTime(int32_t time) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_VisitTime = time;
}

// One invitation for each message number; setting the number again replaces its clan.
void ClanAnswers::SetInvitation(int32_t messageNo, int32_t clanNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Invitations[messageNo] = clanNo;
}

std::vector<int32_t> ClanAnswers::GetInvitationNumbers() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<int32_t> numbers;
    for (const auto& [messageNo, clanNo] : m_Invitations)
        numbers.push_back(messageNo);
    return numbers;
}

// A finish with exactly this time still passes.
void ClanAnswers::SetLeastRaceTime(int32_t milliseconds) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LeastRaceTime = milliseconds;
}

void ClanAnswers::SetRaceLaps(int32_t laps) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The record race keeps its track in its own properties, the entries theirs in their race.
    const auto lapped = [laps](Entry& entry) {
        // A lap count is changed where one exists and never added. Records and lists set after
        // this call keep their own laps.
        for (PeerProperties* properties : {&entry.properties, &entry.race})
            for (auto& [key, value] : *properties)
                if (key == kLap)
                    value = laps;
    };
    for (auto& [record, entry] : m_Records)
        lapped(entry);
    for (auto& [list, entries] : m_Lists)
        std::for_each(entries.begin(), entries.end(), lapped);
}

void ClanAnswers::OfferClanMission(int32_t key, int32_t missionNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // One offer stands at a time: a new one replaces it, and taking it up clears it.
    m_Offer = std::make_pair(key, missionNo);
}

// The function is called with the mutex held, so it must not use this class's locking methods. The
// same holds for the nickname's.
void ClanAnswers::SetSignedInNumber(std::function<int64_t()> playerNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SignedInNumber = std::move(playerNo);
}

void ClanAnswers::SetNickname(std::function<std::string()> nickname) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Nickname = std::move(nickname);
}

void ClanAnswers::SetPlayerLevel(int32_t level) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PlayerLevel = level;
}

// A match start names no car level, so the raced car's level comes from here.
void ClanAnswers::SetCars(std::map<int16_t, PeerProperties> cars) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Cars = std::move(cars);
}

std::map<int16_t, PeerProperties> ClanAnswers::GetCars() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Cars;
}

std::vector<ClanAnswers::Request> ClanAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

std::optional<ClanAnswers::Entry> ClanAnswers::GetClan() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Clan;
}

std::vector<ClanAnswers::Entry> ClanAnswers::GetList(List list) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return ListOf(list);
}

// Describes as text what the signed-in player did in this session's races, drawn from the lists
// that the finishes change.
std::vector<std::string> ClanAnswers::PlayerRaces() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> lines;
    for (const Entry& attack : ListOf(List::kAttacks)) {
        const int32_t uniqNo = ValueOf(attack.properties, kUniqNo);
        // The lists also hold seeded results. The set of attacked entries tells which of them the
        // player raced.
        if (m_Attacked.count(uniqNo) != 0)
            lines.push_back("the player's attack on entry " + std::to_string(uniqNo) + " stands " +
                            (ValueOf(attack.properties, kClanMatchResult) == kWon ? "won" : "lost") +
                            " with " + std::to_string(ValueOf(attack.properties, kRemainChance)) +
                            " attempts left");
    }
    for (const Entry& defence : ListOf(List::kDefences)) {
        const int32_t uniqNo = ValueOf(defence.properties, kUniqNo);
        // A lost revenge is in the set too; its defence still stands as lost.
        if (m_Avenged.count(uniqNo) != 0)
            lines.push_back("the player's revenge on defence " + std::to_string(uniqNo) + " stands " +
                            (ValueOf(defence.properties, kClanMatchResult) == kRevenged ? "won" : "lost"));
    }
    // A record time of 0 means that no record has been driven yet.
    if (m_RecordTime != 0)
        lines.push_back("the player's clan record is " + std::to_string(m_RecordTime) + " ms");
    const int64_t playerNo = SignedInNumber();
    for (const Entry& attempt : ListOf(List::kMissionHistory)) {
        // Other members' attempts are passed over, and so are rows that name no mission.
        if (attempt.playerNo == playerNo && HasProperty(attempt.properties, kMissionNo))
            lines.push_back(
                "the player's attempt at clan mission " +
                std::to_string(ValueOf(attempt.properties, kMissionNo)) + " took " +
                std::to_string(ValueOf(attempt.properties, kRaceTime)) + " ms, " +
                (ValueOf(attempt.properties, kRaceComplete) == 1 ? "achieving it" : "short of its goal"));
    }
    for (const int32_t missionNo : m_Rewarded)
        lines.push_back("the player took the reward of clan mission " + std::to_string(missionNo));
    return lines;
}

int32_t ClanAnswers::GetAuthority() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authority;
}

std::string ClanAnswers::MasteredClanName() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::optional<std::u16string> name = m_Clan ? TextOf(m_Clan->texts, kClanName) : std::nullopt;
    // Empty unless the player is the master of a clan that has a name.
    if (!name || m_Authority != 0)
        return {};
    std::string units;
    // The converter takes the text as bytes, so each unit is split with its low byte first.
    for (const char16_t unit : *name) {
        units.push_back(static_cast<char>(unit & 0xFF));
        units.push_back(static_cast<char>(unit >> 8));
    }
    return UTF16ToUTF8(units);
}

// Searches the clans that can be joined, not the ranking; null when none has the number.
ClanAnswers::Entry* ClanAnswers::FindClan(int32_t clanNo) { return FindIn(ListOf(List::kClans), kClanNo, clanNo); }

// The player's clan is a copy, so later changes to its settings do not reach the entry in the clan
// list. Joining starts at the lowest rank and drops a break-up order left from an earlier clan.
void ClanAnswers::Join(const Entry& clan) {
    m_Clan = clan;
    m_Authority = 3;
    m_BreakUpPending = false;
}

// Decodes a request, checks it, records it and builds its answer under one lock. No value means
// that the id belongs to another source; a refused request of this family still gets a full
// answer.
std::optional<std::vector<uint8_t>> ClanAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const ClanShape* shape = ClanShapeOf(id);
    if (shape == nullptr)
        return std::nullopt;
    std::lock_guard<std::mutex> lock(m_Mutex);
    Request request;
    request.kind = shape->kind;
    Reply reply;
    Outcome outcome;
    if (!DecodeRequest(body, *shape, request))
        outcome = Refuse("the body does not hold its layout");
    else if (!HeaderInOrder(*shape, request.header))
        outcome = Refuse("header out of order");
    else if (KeysOf(request.money) != kMoneyKeys)
        outcome = Refuse("money record out of order");
    else if (std::deque<int16_t>& forced = m_Forced[request.kind]; !forced.empty()) {
        // Reached only by a request with a good body, header and money record, so a malformed one
        // does not use up a forced result.
        outcome = {forced.front(), "a result the test set"};
        forced.pop_front();
    } else {
        outcome = Check(request, reply);
    }
    request.fault = outcome.fault;
    request.answered = outcome.result;
    // Refused requests are recorded too, with the reason and the code that was answered.
    m_Requests.push_back(request);
    return Build(request, outcome.result, reply);
}

ClanAnswers::Outcome ClanAnswers::Check(const Request& request, Reply& reply) {
    // Set before any check, so each successful answer can show the balances. A check that changes
    // a balance must set it again.
    reply.money = Money();
    switch (request.kind) {
    case ClanKind::kPlayerClan:
    case ClanKind::kRecommendClan:
    case ClanKind::kMakeClan:
    case ClanKind::kClanRankList:
    case ClanKind::kEditClan:
        return CheckClan(request, reply);
    case ClanKind::kClanMemberList:
    case ClanKind::kEditClanMember:
    case ClanKind::kJoinClan:
    case ClanKind::kClanInvite:
    case ClanKind::kClanInviteMessage:
    case ClanKind::kClanInviteReply:
    case ClanKind::kRequestedJoinClan:
    case ClanKind::kJoinClanAccept:
    case ClanKind::kRentCarTable:
        return CheckMembership(request, reply);
    case ClanKind::kMakeClanMission:
    case ClanKind::kClanMissionTable:
    case ClanKind::kClanMission:
    case ClanKind::kClanMissionRaceStart:
    case ClanKind::kClanMissionRaceFinish:
    case ClanKind::kClanMissionObtainReward:
        return CheckMission(request, reply);
    default:
        // What remains are the match screens and the match races' starts and finishes.
        return CheckMatch(request, reply);
    }
}

// The switch deals with four kinds and returns. Editing the clan is the one that falls through to
// the code below it.
ClanAnswers::Outcome ClanAnswers::CheckClan(const Request& request, Reply& reply) {
    const PeerProperties& header = request.header;
    const std::optional<std::u16string> name = TextOf(request.texts, kClanName);
    switch (request.kind) {
    case ClanKind::kPlayerClan:
        if (!m_Clan)
            return {kNoClan, "the player belongs to no clan"};
        reply.clan = *m_Clan;
        // The rank is kept beside the clan, not in it, and is added to the reply's copy.
        Put(reply.clan.properties, kClanAuthority, m_Authority);
        reply.keys = {{kClanMatchSeason, m_Season}};
        // The clan's daily badges, paid with the day's first answer.
        if (const int32_t today = Now() / kSecondsPerDay; m_DailyReward > 0 && m_RewardedDay != today) {
            // Days are whole multiples of 86400 seconds, so they change at midnight UTC:
            // 1798761600 is day 20819, and 86399 seconds later still is. Noting the day makes the
            // next request within it pay nothing.
            m_RewardedDay = today;
            Balance(kClanBadge) += m_DailyReward;
            reply.money = Money();
            reply.keys.emplace_back(kClanDailyReward, m_DailyReward);
        }
        if (m_BreakUpPending)
            reply.keys.emplace_back(kClanBreakupInSec, kBreakUpSeconds);
        return {};
    case ClanKind::kRecommendClan:
        reply.clans = Found(ListOf(List::kClans), name);
        return {};
    // All refusals come before the first change, so a refused founding takes no coins and uses up
    // no clan number.
    case ClanKind::kMakeClan: {
        if (m_Clan)
            return {kInAClan, "the player is in a clan already"};
        if (!name || name->empty())
            return Refuse("the clan has no name");
        const std::vector<Entry>& clans = ListOf(List::kClans);
        if (std::any_of(clans.begin(), clans.end(),
                        [&](const Entry& clan) { return TextOf(clan.texts, kClanName) == name; }))
            return {kNameTaken, "a clan has that name"};
        const int32_t cost = ValueOf(header, kCostCoin);
        if (cost != m_MakeCost)
            return Refuse("the cost is not the server's");
        // The whole record is compared, not just the coins, so any balance that the client holds
        // differently refuses the founding.
        if (request.money != Money())
            return Refuse("the money record is not the one held");
        if (Balance(kCoin) < cost)
            return Refuse("too few coins for the cost");
        Entry clan;
        // The counter rises with each founding, so two founded clans never share a number.
        clan.properties = {{kClanNo, m_NextClanNo++},
                           {kClanPublic, ValueOf(header, kClanPublic)},
                           {kClanAggresive, ValueOf(header, kClanAggresive)},
                           {kClanLimitLevel, ValueOf(header, kClanLimitLevel)}};
        clan.texts = {{kClanName, *name}};
        // Once listed, the clan can be found by a search and its name is taken.
        ListOf(List::kClans).push_back(clan);
        Join(clan);
        // Has to follow Join, which sets the rank of a plain member.
        m_Authority = 0;
        Balance(kCoin) -= cost;
        reply.money = Money();
        return {};
    }
    case ClanKind::kClanRankList: {
        const int32_t page = ValueOf(header, kScrollPage);
        if (page < 1)
            return Refuse("pages count from 1");
        const std::vector<Entry>& ranked = ListOf(List::kRankedClans);
        // Without a ranking the ordinary clan list is paged instead. The search comes before the
        // paging, so page numbers count within what was found.
        const std::vector<Entry> found = Found(ranked.empty() ? ListOf(List::kClans) : ranked, name);
        const size_t size = static_cast<size_t>(m_PageSize);
        // With a page size of 20 and 30 clans found, page 1 holds the entries 0 to 19 and says
        // there is more; page 2 holds 20 to 29 and says there is not. A page beyond the end is
        // empty.
        const size_t first = static_cast<size_t>(page - 1) * size;
        for (size_t i = first; i < found.size() && i < first + size; ++i)
            reply.clans.push_back(found[i]);
        reply.keys = {{kScrollPage, page}, {kScrollMore, found.size() > first + size ? 1 : 0}};
        return {};
    }
    default:
        break;
    }
    // The clan's settings: the master and sub-master change them; the master orders or cancels a
    // break-up; anyone else asking for the forced fire leaves.
    if (!m_Clan)
        return {kNoClan, "the player belongs to no clan"};
    // Absent and 0 mean different things here: 0 cancels a break-up, while an absent value leaves
    // it alone. Comparing the optional with 0 below is false when it is absent.
    const std::optional<int32_t> fire = PropertyOf(header, kClanForcedFire);
    const std::optional<std::u16string> welcome = TextOf(request.texts, kClanWelcome);
    const bool settings = HasProperty(header, kClanPublic) || HasProperty(header, kClanLimitLevel) ||
                          HasProperty(header, kClanAggresive) || welcome.has_value();
    // Ranks 0 and 1 pass. A request with forced fire alone skips this, so a plain member can still
    // leave.
    if (settings && m_Authority > 1)
        return {kInvalidAuthority, "the sender may not change the clan"};
    if (fire && *fire != 0 && *fire != 1)
        return Refuse("no such forced fire");
    if (fire == 0 && m_Authority != 0)
        return {kInvalidAuthority, "only the master cancels a break-up"};
    if (fire == 0 && !m_BreakUpPending)
        return Refuse("no break-up to cancel");
    // All checks have passed by now, so the changes are made together or not at all. A setting
    // that was not sent keeps its value.
    for (int16_t key : {kClanPublic, kClanLimitLevel, kClanAggresive}) {
        if (const std::optional<int32_t> value = PropertyOf(header, key))
            Put(m_Clan->properties, key, *value);
    }
    if (welcome)
        PutText(m_Clan->texts, kClanWelcome, *welcome);
    // Only a master's 1 orders a break-up. The master's 0 clears the order.
    if (fire)
        m_BreakUpPending = *fire == 1 && m_Authority == 0;
    // The answer gives all three settings as they now stand, whichever of them the request
    // changed.
    for (int16_t key : {kClanPublic, kClanLimitLevel, kClanAggresive})
        reply.keys.emplace_back(key, ValueOf(m_Clan->properties, key));
    reply.keys.emplace_back(kClanBreakupInSec, m_BreakUpPending ? kBreakUpSeconds : 0);
    if (const std::optional<std::u16string> now = TextOf(m_Clan->texts, kClanWelcome))
        reply.texts = {{kClanWelcome, *now}};
    // Leaving comes last because the reply above is read from the clan that is dropped here.
    if (fire == 1 && m_Authority != 0) {
        m_Clan.reset();
        m_Authority = 3;
    }
    return {};
}

// The kinds in the switch can be asked without a clan. The rest need one and share the test that
// follows it.
ClanAnswers::Outcome ClanAnswers::CheckMembership(const Request& request, Reply& reply) {
    const PeerProperties& header = request.header;
    switch (request.kind) {
    case ClanKind::kJoinClan: {
        const int32_t cancel = ValueOf(header, kJoinRequestCancel);
        // Points into the clan list, so a request noted below stays there and is seen by later
        // answers.
        Entry* clan = FindClan(ValueOf(header, kClanNo));
        if ((cancel != 0 && cancel != 1) || clan == nullptr)
            return Refuse("no such clan to join");
        const bool asked = ValueOf(clan->properties, kJoinRequest) == 1;
        // Withdrawing depends only on the noted request, so it is allowed to a player who has
        // since joined a clan.
        if (cancel == 1 && !asked)
            return Refuse("no join request to withdraw");
        if (cancel == 0 && m_Clan)
            return {kInAClan, "the player is in a clan already"};
        if (cancel == 0 && asked)
            return Refuse("the clan was asked already");
        // A public clan takes the player at once; a private one notes the request.
        if (cancel == 0 && ValueOf(clan->properties, kClanPublic) == 1)
            Join(*clan);
        else
            Put(clan->properties, kJoinRequest, cancel == 1 ? 0 : 1);
        // The whole list goes back, with the join marks as they now stand.
        reply.clans = ListOf(List::kClans);
        return {};
    }
    case ClanKind::kClanInviteMessage: {
        // Reading an invitation does not use it up; only the reply removes it.
        const auto invitation = m_Invitations.find(ValueOf(header, kMessageNo));
        const Entry* clan = invitation != m_Invitations.end() ? FindClan(invitation->second) : nullptr;
        if (clan == nullptr)
            return {kNoInvitation, "no such invitation"};
        reply.clan = *clan;
        return {};
    }
    case ClanKind::kClanInviteReply: {
        const int32_t answer = ValueOf(header, kMessageReply);
        const auto invitation = m_Invitations.find(ValueOf(header, kMessageNo));
        if (answer != 0 && answer != 1)
            return Refuse("no such reply");
        if (invitation == m_Invitations.end())
            return {kNoInvitation, "no such invitation"};
        // The reply 0 accepts and 1 declines.
        if (answer == 0) {
            const Entry* clan = FindClan(invitation->second);
            if (m_Clan)
                return {kInAClan, "the player is in a clan already"};
            if (clan == nullptr)
                return {kNoInvitation, "the inviting clan is gone"};
            Join(*clan);
        }
        // Removed after either reply, but a refused acceptance returns earlier and leaves the
        // invitation open.
        m_Invitations.erase(invitation);
        return {};
    }
    case ClanKind::kRequestedJoinClan:
        // These are the clans where a join left its mark, which a withdrawal sets back to 0.
        for (const Entry& clan : ListOf(List::kClans)) {
            if (ValueOf(clan.properties, kJoinRequest) == 1)
                reply.clans.push_back(clan);
        }
        return {};
    default:
        break;
    }
    if (!m_Clan)
        return {kNoClan, "the player belongs to no clan"};
    std::vector<Entry>& members = ListOf(List::kMembers);
    if (request.kind == ClanKind::kEditClanMember) {
        // A request may change the rank, remove the member or name both, in which case removal
        // wins.
        const std::optional<int32_t> authority = PropertyOf(header, kClanAuthority);
        const std::optional<int32_t> fire = PropertyOf(header, kClanForcedFire);
        if (!authority && !fire)
            return Refuse("nothing to change");
        if (m_Authority > 1)
            return {kInvalidAuthority, "the sender may not edit members"};
        const auto member = std::find_if(members.begin(), members.end(),
                                         [&](const Entry& entry) { return entry.playerNo == request.playerNo; });
        if (member == members.end())
            return Refuse("no such member");
        // The member's number must be greater than the sender's: a sub-master may edit the ranks 2
        // and 3, but not the master or another sub-master.
        if (HasProperty(member->properties, kClanAuthority) && ValueOf(member->properties, kClanAuthority) <= m_Authority)
            return {kInvalidAuthority, "the member is not below the sender"};
        if ((fire && *fire != 1) || (authority && (*authority < 0 || *authority > 3)))
            return Refuse("no such change");
        if (authority == 0 && m_Authority != 0)
            return {kInvalidAuthority, "only the master hands the master's role on"};
        const auto submasters = std::count_if(members.begin(), members.end(), [](const Entry& entry) {
            return ValueOf(entry.properties, kClanAuthority) == 1;
        });
        // With a limit of 2 and two sub-masters in the list, a third is refused. Setting the rank
        // again on someone who already has it passes.
        if (authority == 1 && ValueOf(member->properties, kClanAuthority) != 1 && submasters >= m_MaxSubmasters)
            return {kAuthorityExceeded, "the clan has its sub-masters"};
        // Dealt with before the rank is read, since a removal need not carry one. From here on the
        // rank is known to be present.
        if (fire) {
            members.erase(member);
            return {};
        }
        Put(member->properties, kClanAuthority, *authority);
        // Handing the master's role on leaves the sender a plain member.
        if (*authority == 0) {
            m_Authority = 3;
            reply.keys = {{kClanAuthority, 3}};
        }
        return {};
    }
    if (request.kind == ClanKind::kClanInvite) {
        // The high class invites too, as the member screen offers it.
        if (m_Authority > 2)
            return {kInvalidAuthority, "the sender may not invite"};
        const std::u16string invitee = TextOf(request.texts, kNickname).value_or(u"");
        if (invitee.empty())
            return Refuse("no one to invite");
        // An invitation changes nothing here; it is checked and recorded. Without a list of known
        // players any nickname that is not empty passes.
        if (m_KnownPlayers && std::find(m_KnownPlayers->begin(), m_KnownPlayers->end(), invitee) == m_KnownPlayers->end())
            return {kNoSuchPlayer, "no player of that nickname"};
        return {};
    }
    if (request.kind == ClanKind::kJoinClanAccept) {
        const int32_t deny = ValueOf(header, kJoinRequestDeny);
        if (m_Authority > 1)
            return {kInvalidAuthority, "the sender may not decide on join requests"};
        // An applicant can be decided on for the sender's own clan alone.
        if (ValueOf(header, kClanNo) != ValueOf(m_Clan->properties, kClanNo))
            return Refuse("not the sender's clan");
        if (deny != 0 && deny != 1)
            return Refuse("no such decision");
        std::vector<Entry>& asking = ListOf(List::kJoinRequests);
        const auto applicant = std::find_if(asking.begin(), asking.end(),
                                            [&](const Entry& entry) { return entry.playerNo == request.playerNo; });
        if (applicant == asking.end())
            return {kNoJoinRequest, "no join request of that player"};
        if (deny == 0) {
            // The applicant is copied into the members before the request is erased. The copy
            // keeps its texts and levels and gets the lowest rank.
            Entry member = *applicant;
            Put(member.properties, kClanAuthority, 3);
            members.push_back(member);
        }
        // Accepted or denied, the request is gone, so deciding on it twice is refused.
        asking.erase(applicant);
    }
    if ((request.kind == ClanKind::kJoinClanAccept || request.kind == ClanKind::kClanMemberList) && m_VisitTime > 0)
        reply.keys = {{kMemberListVisitTime, m_VisitTime}};
    return {};
}

ClanAnswers::Outcome ClanAnswers::CheckMatch(const Request& request, Reply& reply) {
    const PeerProperties& header = request.header;
    if (!m_Clan)
        return {kNoClan, "the player belongs to no clan"};
    const int32_t season = ValueOf(header, kClanMatchSeason);
    // The match screen is the one kind that may look back to earlier seasons; Build then takes
    // that season's clans and odds. All other match requests must name the current season.
    if (request.kind == ClanKind::kClanMatch) {
        if (season < 1 || season > m_Season)
            return Refuse("no match of that season");
        reply.keys = {{kClanMatchResult, ValueOf(header, kClanMatchResult)}};
        return {};
    }
    if (season != m_Season)
        return Refuse("not the season in progress");
    const bool attack = request.kind == ClanKind::kAttackRaceStart || request.kind == ClanKind::kAttackRaceFinish;
    // The list is chosen before the kind is settled, so for the record race and the plain screens
    // the entry found here has no meaning and must not be read.
    std::vector<Entry>& entries = ListOf(attack ? List::kAttacks : List::kDefences);
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return ValueOf(e.properties, kUniqNo) == ValueOf(header, kUniqNo);
    });
    const bool record = request.kind == ClanKind::kRecordRaceStart || request.kind == ClanKind::kRecordRaceFinish;
    if (IsMatchStart(request.kind)) {
        if (record && ValueOf(header, kTrackUniqNo) != ValueOf(m_Records[Record::kMatchRace].properties, kTrackUniqNo))
            return Refuse("not the record race's track");
        if (!record && entry == entries.end())
            return Refuse("no such entry to race");
        // The entry can be read here because the test above has refused a missing one for all but
        // the record race.
        const int32_t standing = record ? 0 : ValueOf(entry->properties, kClanMatchResult);
        // A lost attack may be raced again as long as an attempt is left; a won one may not.
        if (attack &&
            (standing == kWon || standing == kRevenged || ValueOf(entry->properties, kRemainChance) < 1))
            return Refuse("the entry is won or has no attempt left");
        if (!attack && !record && standing != kLost)
            return Refuse("only a lost defence is avenged");
        // Last of the start's checks, so that coins are taken only for a race that opens.
        if (Outcome items = TakeRaceItems(request, MatchGameMode(request.kind), reply); items.result != kSuccess)
            return items;
        // The player's car, and the ghost's when it has one.
        const int32_t grid = ValueOf(m_Records[Record::kGhost].properties, kCarNo) >= 1 ? 2 : 1;
        // One race is open at a time, and a new start replaces one that was never finished. The
        // header is kept so that the finish can be held against it, and the grid limits the place
        // it may report.
        m_Started = Started{request.kind, m_NextServerKey++, header, grid};
        reply.keys = {{kServerKey, m_Started->serverKey}};
        return {};
    }
    // The screens need no more than the clan and the season; Build reads their lists.
    if (!IsMatchFinish(request.kind))
        return {};
    // The finish must be of the same mode as the open race, so an attack's finish cannot close a
    // defence's race.
    if (!m_Started || m_Started->mode != StartOf(request.kind))
        return Refuse("no race of this mode was started");
    if (ValueOf(header, kServerKey) != m_Started->serverKey)
        return Refuse("the server key is not the start's");
    const PeerProperties& start = m_Started->header;
    // The record race is known by its track, the others by their entry's number.
    const int16_t raceKey = record ? kTrackUniqNo : kUniqNo;
    if (ValueOf(header, kCarNo) != ValueOf(start, kCarNo) || ValueOf(header, raceKey) != ValueOf(start, raceKey))
        return Refuse("not the race the start opened");
    // The index counts from 0 in the list as it was sent, so it guards against a client that
    // confuses two entries.
    if (!record && (entry == entries.end() || ValueOf(header, kIndex) != entry - entries.begin()))
        return Refuse("the entry is not at that place in its list");
    // A time below the least the race allows, or the saturated one of a clock that ran wrong.
    const int32_t time = ValueOf(header, kRaceTime);
    if (time < m_LeastRaceTime || time == INT32_MAX)
        return Refuse("the race time is shorter than the race allows");
    const int32_t place = ValueOf(request.ghostHeader, kRacePosition);
    // Only an attack's place is checked. With a ghost it may be 1 or 2, without one only 1.
    if (attack && (place < 1 || place > m_Started->grid))
        return Refuse("the place is not on the start's grid");
    // Closed once all checks have passed, so a second finish with the same key is refused, while a
    // refused one leaves the race open. The reference to the start's header ends here.
    m_Started.reset();
    if (!record) {
        // A win needs a time strictly below the entry's own: against 61000 ms, 60999 wins and
        // 61000 loses.
        KeepMatchFinish(request.kind, *entry, time < ValueOf(entry->properties, kRaceTime), reply);
        return {};
    }
    // The record before this run, against which the result page measures it.
    reply.keys = {{kLastRaceTime, m_RecordTime}};
    // The first run sets the record whatever its time; after that only a faster one does. After
    // 62000 ms, 61500 is kept and 61500 again is not.
    if (m_RecordTime == 0 || time < m_RecordTime) {
        m_RecordTime = time;
        KeepOwnRecord(header);
    }
    return {};
}

// Writes the result into the entry itself, so the next list answer and the next start see it.
// Called with the mutex held and after the finish has passed its checks.
void ClanAnswers::KeepMatchFinish(ClanKind kind, Entry& entry, bool won, Reply& reply) {
    const int32_t uniqNo = ValueOf(entry.properties, kUniqNo);
    reply.keys = {{kClanMatchResult, won ? kWon : kLost}};
    if (kind == ClanKind::kAttackRaceFinish) {
        // An attempt is spent whether the race is won or lost. The start demands at least one, so
        // this does not fall below 0.
        const int32_t left = ValueOf(entry.properties, kRemainChance) - 1;
        Put(entry.properties, kClanMatchResult, won ? kWon : kLost);
        Put(entry.properties, kRemainChance, left);
        reply.keys.emplace_back(kRemainChance, left);
        m_Attacked.insert(uniqNo);
        return;
    }
    // A revenge wins the player's clan the points the enemy's win over the defence was worth, which
    // the defence then shows as its revenge's points.
    if (won) {
        // A lost revenge leaves the defence as lost, so it may be raced again; a won one closes
        // it, and the points cannot be won twice.
        Put(entry.properties, kClanMatchResult, kRevenged);
        if (m_Clan)
            Put(m_Clan->properties, kClanMatchPoint,
                ValueOf(m_Clan->properties, kClanMatchPoint) + ValueOf(entry.properties, kClanMatchPoint));
    }
    // Noted for both outcomes, so that PlayerRaces can report the lost ones too.
    m_Avenged.insert(uniqNo);
}

// Puts the player's row into the clan's record list. The record time must be updated first,
// because the row reads it from the member and not from the header.
void ClanAnswers::KeepOwnRecord(const PeerProperties& header) {
    const int64_t playerNo = SignedInNumber();
    Entry row{{{kCarNo, ValueOf(header, kCarNo)},
               {kCarLevel, ValueOf(header, kCarLevel)},
               {kClanAuthority, m_Authority},
               {kMemberPlayerLv, m_PlayerLevel},
               {kRaceTime, m_RecordTime},
               {kTrackNo, ValueOf(m_Records[Record::kMatchRace].properties, kTrackNo)}},
              playerNo,
              {{kNickname, Nickname()}},
              {},
              {}};
    std::vector<Entry>& records = ListOf(List::kMatchRecords);
    // A player has one row: a better time replaces it where it stands, and a first time is added
    // at the end.
    const auto own =
        std::find_if(records.begin(), records.end(), [&](const Entry& e) { return e.playerNo == playerNo; });
    if (own != records.end())
        *own = std::move(row);
    else
        records.push_back(std::move(row));
}

void ClanAnswers::KeepAttempt(const PeerProperties& header, bool complete) {
    // Unlike the record list this keeps each attempt, including those short of the goal.
    // AchievedByPlayer and PlayerRaces read the rows back by player number.
    ListOf(List::kMissionHistory)
        .push_back({{{kMissionNo, ValueOf(header, kMissionNo)},
                     {kCarNo, ValueOf(header, kCarNo)},
                     {kCarLevel, ValueOf(header, kCarLevel)},
                     {kRaceTime, ValueOf(header, kRaceTime)},
                     {kClanAuthority, m_Authority},
                     {kMemberPlayerLv, m_PlayerLevel},
                     {kRaceComplete, complete ? 1 : 0}},
                    SignedInNumber(),
                    {{kNickname, Nickname()}},
                    {},
                    {}});
}

// Looks for a completed attempt under the number signed in at this moment. Seeded attempts count
// as well if they carry that number.
bool ClanAnswers::AchievedByPlayer(int32_t missionNo) {
    const int64_t playerNo = SignedInNumber();
    const std::vector<Entry>& attempts = ListOf(List::kMissionHistory);
    return std::any_of(attempts.begin(), attempts.end(), [&](const Entry& attempt) {
        return attempt.playerNo == playerNo && ValueOf(attempt.properties, kMissionNo) == missionNo &&
               ValueOf(attempt.properties, kRaceComplete) == 1;
    });
}

void ClanAnswers::SetAchieved(int32_t missionNo, int32_t achieved) {
    // The state is 0 for not achieved, 1 for achieved with the reward open and 2 for the reward
    // taken. The tables and the detail record each hold a copy, so all are changed together.
    for (const List list : {List::kAvailableMissions, List::kDisabledMissions}) {
        if (Entry* mission = FindIn(ListOf(list), kMissionNo, missionNo))
            Put(mission->properties, kAchieveCompleted, achieved);
    }
    Entry& detail = m_Records[Record::kMission];
    // The detail record describes one mission, so it changes only if it is this one.
    if (ValueOf(detail.properties, kMissionNo) == missionNo)
        Put(detail.properties, kAchieveCompleted, achieved);
}

std::u16string ClanAnswers::Nickname() const {
    const std::string nickname = m_Nickname ? m_Nickname() : std::string();
    // One unit for each byte is enough room, since UTF-8 never takes fewer bytes than UTF-16 takes
    // units: a two-byte letter is one unit, a four-byte sign two.
    std::vector<uint16_t> units(nickname.size());
    size_t count = 0;
    // A nickname that cannot be converted is shown as empty.
    if (!UTF8ToUTF16(nickname.data(), nickname.size(), units.data(), count))
        return {};
    return std::u16string(units.begin(), units.begin() + static_cast<ptrdiff_t>(count));
}

ClanAnswers::Outcome ClanAnswers::CheckMission(const Request& request, Reply& reply) {
    const PeerProperties& header = request.header;
    if (!m_Clan)
        return {kNoClan, "the player belongs to no clan"};
    const int32_t missionNo = ValueOf(header, kMissionNo);
    // Kept apart from the next lookup because a race needs an open mission, while the detail, the
    // finish and the reward also accept one that has closed since.
    Entry* open = FindIn(ListOf(List::kAvailableMissions), kMissionNo, missionNo);
    Entry* mission = open != nullptr ? open : FindIn(ListOf(List::kDisabledMissions), kMissionNo, missionNo);
    switch (request.kind) {
    case ClanKind::kMakeClanMission:
        if (!m_Offer || ValueOf(header, kClanMissionKey) != m_Offer->first)
            return Refuse("no clan mission is offered under this key");
        reply.keys = {{kClanMissionNo, m_Offer->second}};
        // Taking up the offer clears it, so the same key works once.
        m_Offer.reset();
        return {};
    case ClanKind::kClanMission:
        if (mission == nullptr)
            return Refuse("no such mission");
        // Opening the detail fixes the lose count that the start and the finish must quote.
        // Changing the answer key later has no effect until the detail is opened again.
        m_LoseCount = ValueOf(m_AnswerKeys[ClanKind::kClanMission], kMissionLoseCount);
        return {};
    case ClanKind::kClanMissionRaceStart: {
        if (open == nullptr)
            return {kMissionEnded, "the mission is not open"};
        if (ValueOf(header, kMissionLoseCount) != m_LoseCount)
            return Refuse("the lose count is not the detail's");
        // Player number 0 means the player's own car; any other number names the member who lends
        // one.
        const bool own = request.playerNo == 0;
        // Refuses both mismatches: an own car without the fuel key and a rented one with it.
        if (own != HasProperty(header, kCarGasoline))
            return Refuse("car_gasoline goes with an own car only");
        if (!own) {
            const std::vector<Entry>& cars = ListOf(List::kRentCars);
            // The lender is found by player number, and the car and its level must be those on
            // offer.
            const auto car = std::find_if(cars.begin(), cars.end(),
                                          [&](const Entry& e) { return e.playerNo == request.playerNo; });
            if (car == cars.end() || ValueOf(car->properties, kTitleCarNo) != ValueOf(header, kCarNo) ||
                ValueOf(car->properties, kCarLevel) != ValueOf(header, kCarLevel))
                return Refuse("no such car to rent");
        }
        if (Outcome items = TakeRaceItems(request, kClanMissionGameMode, reply); items.result != kSuccess)
            return items;
        const int32_t grid = std::max(1, static_cast<int32_t>(ListOf(List::kStartGrid).size()));
        m_Started = Started{request.kind, m_NextServerKey++, header, grid};
        // The finish has to send this key back.
        reply.keys = {{kServerKey, m_Started->serverKey}};
        return {};
    }
    case ClanKind::kClanMissionRaceFinish: {
        if (!m_Started || m_Started->mode != ClanKind::kClanMissionRaceStart)
            return Refuse("no race of this mode was started");
        if (ValueOf(header, kServerKey) != m_Started->serverKey)
            return Refuse("the server key is not the start's");
        // A mission start names the car's level, so the finish is held to it as well.
        for (int16_t key : {kMissionNo, kCarNo, kCarLevel}) {
            if (ValueOf(header, key) != ValueOf(m_Started->header, key))
                return Refuse("not the race the start opened");
        }
        if (ValueOf(header, kMissionLoseCount) != m_LoseCount)
            return Refuse("the lose count is not the detail's");
        const int32_t time = ValueOf(header, kRaceTime);
        // A negative lap count is refused together with an impossible time.
        if (time < m_LeastRaceTime || time == INT32_MAX || ValueOf(header, kRaceLap) < 0)
            return Refuse("the race time is shorter than the race allows");
        m_Started.reset();
        const int32_t goal = ValueOf(m_Records[Record::kMission].race, kRaceTime);
        // Reaching the goal exactly is enough: with a goal of 90000 ms, 90000 completes and 90001
        // does not. A goal of 0 can never be met.
        const bool complete = goal > 0 && time <= goal;
        reply.keys = {{kRaceComplete, complete ? 1 : 0}};
        // Stored whether or not the goal was met, for the mission's history.
        KeepAttempt(header, complete);
        // Only a mission not yet achieved moves to 1. Completing it again after the reward was
        // taken does not open the reward a second time.
        if (complete && mission != nullptr && ValueOf(mission->properties, kAchieveCompleted) == 0)
            SetAchieved(missionNo, 1);
        return {};
    }
    case ClanKind::kClanMissionObtainReward: {
        // State 1 is the only one with a reward open: 0 has not earned it and 2 has already been
        // paid.
        if (mission == nullptr || ValueOf(mission->properties, kAchieveCompleted) != 1)
            return Refuse("no reward open on that mission");
        SetAchieved(missionNo, 2);
        m_Rewarded.insert(missionNo);
        const int32_t badges = ValueOf(mission->properties, kRewardBadge);
        // The target tells whose run earned the reward: 1 when the player's own history has a
        // completed attempt, otherwise 2.
        reply.keys = {{kRewardBadge, badges},
                      {kRewardTarget, AchievedByPlayer(missionNo) ? kOwnClear : kClanClear}};
        Balance(kClanBadge) += badges;
        reply.money = Money();
        return {};
    }
    default:
        return {};
    }
}

// Gives no statistics for a car that the player does not hold or that is not among the seeded
// models. Model 1011 at level 3 has a grip of 140 + 140 * 2 / 10 = 168.
PeerProperties ClanAnswers::RacedCarStats(const PeerProperties& header) const {
    const int16_t carNo = static_cast<int16_t>(ValueOf(header, kCarNo));
    // A mission start names the car's level, as a lent car has its own; a match start only the car.
    if (HasProperty(header, kCarLevel))
        return CarModels::LevelStats(carNo, ValueOf(header, kCarLevel));
    const auto held = m_Cars.find(carNo);
    if (held == m_Cars.end())
        return {};
    return CarModels::LevelStats(carNo, ValueOf(held->second, kCarLevel));
}

// Writes the result, the header and then the fields of the kind's row. A refused request gets the
// same fields with empty contents, so one layout can be read for both outcomes.
std::vector<uint8_t> ClanAnswers::Build(const Request& request, int16_t result, const Reply& reply) {
    const bool done = result == kSuccess;
    BodyWriter writer;
    writer.Put(result);
    PeerProperties keys = done ? reply.keys : PeerProperties{};
    // The set keys are added on refusals too, and they win over the reply's own.
    for (const auto& [key, value] : m_AnswerKeys[request.kind])
        Put(keys, key, value);
    PutProperties(writer, keys);
    const Entry none;
    const std::vector<Entry> empty;
    // Hands out references, so the empty list above has to live as long as the writing does.
    const auto list = [&](List which) -> const std::vector<Entry>& { return done ? ListOf(which) : empty; };
    const auto record = [&](Record which) -> const Entry& { return done ? m_Records[which] : none; };
    // A clan match request of an earlier season reads that season's battle.
    const PastMatch* past = done && request.kind == ClanKind::kClanMatch
                                ? PastMatchOf(ValueOf(request.header, kClanMatchSeason))
                                : nullptr;
    // The row's list alone decides what is written and in which order.
    for (const Field field : ClanShapeOf(request.kind).answer) {
        switch (field) {
        case Field::kClanInfo: PutEntry(writer, done ? reply.clan : none, "PT"); break;
        case Field::kOwnClan: PutEntry(writer, done && m_Clan ? *m_Clan : none, "PT"); break;
        // An earlier season with a stored match shows its own enemy; otherwise the current one is
        // shown.
        case Field::kEnemyClan: PutEntry(writer, past != nullptr ? past->enemy : record(Record::kEnemyClan), "PT"); break;
        case Field::kMoney: PutProperties(writer, done ? reply.money : PeerProperties{}); break;
        case Field::kMatchResult:
        case Field::kLatestMatchResult: {
            // A result stands with both clans; an unseeded one is only its three empty records.
            const Entry& outcome = record(field == Field::kMatchResult ? Record::kMatchResult
                                                                       : Record::kLatestMatchResult);
            const bool held = !outcome.properties.empty();
            PutEntry(writer, outcome, "P");
            PutEntry(writer, held && m_Clan ? *m_Clan : none, "PT");
            // The result's own season picks the enemy, so a result from an earlier match does not
            // show the clan now being fought. Without a stored match the current enemy stands in.
            const PastMatch* then = PastMatchOf(ValueOf(outcome.properties, kClanMatchSeason));
            PutEntry(writer, !held ? none : then != nullptr ? then->enemy : m_Records[Record::kEnemyClan], "PT");
            break;
        }
        case Field::kClans: PutEntries(writer, done ? reply.clans : empty, "PT"); break;
        case Field::kTexts: PutTexts(writer, done ? reply.texts : Texts{}); break;
        case Field::kMembers: PutEntries(writer, list(List::kMembers), "PNT"); break;
        case Field::kJoinRequests: PutEntries(writer, list(List::kJoinRequests), "PNT"); break;
        case Field::kRentCars:
            writer.Put(static_cast<uint32_t>(list(List::kRentCars).size()));
            // The lender's number goes before each row as its key, not between the tables as in
            // the member lists.
            for (const Entry& car : list(List::kRentCars))
                PutEntry(writer.Put(car.playerNo), car, "PT");
            break;
        case Field::kRecords: PutEntries(writer, list(List::kMatchRecords), "PNT"); break;
        case Field::kMatchRace: PutEntry(writer, record(Record::kMatchRace), "P"); break;
        case Field::kAttacks: PutEntries(writer, list(List::kAttacks), "PNTR"); break;
        case Field::kDefences: PutEntries(writer, list(List::kDefences), "PNT"); break;
        case Field::kOwnOdds: PutEntries(writer, past != nullptr ? past->ownOdds : list(List::kOwnOdds), "PNT"); break;
        case Field::kEnemyOdds: PutEntries(writer, past != nullptr ? past->enemyOdds : list(List::kEnemyOdds), "PNT"); break;
        // This table is empty even in a successful answer; its count is written to keep the
        // layout.
        case Field::kCars: writer.Put(uint32_t{0}); break;
        case Field::kLevelStat:
            PutProperties(writer, done ? RacedCarStats(request.header) : PeerProperties{});
            break;
        case Field::kGhost: {
            const Entry& ghost = record(Record::kGhost);
            PutEntry(writer, ghost, "PT");
            // The recorded drive follows the ghost's two tables as raw bytes.
            writer.PutBytes(ghost.bytes);
            break;
        }
        case Field::kItems:
            // The items are echoed as the request named them, since the start has already accepted
            // and charged them.
            writer.Put(static_cast<uint32_t>(done ? request.gameItems.size() : 0));
            for (size_t i = 0; done && i < request.gameItems.size(); ++i)
                writer.Put(request.gameItems[i]);
            break;
        case Field::kGrid: {
            const std::vector<Entry>& rows = list(List::kStartGrid);
            writer.Put(static_cast<uint32_t>(rows.size()));
            // Grid places count from 1, so the first row is written under 1.
            for (size_t row = 0; row < rows.size(); ++row)
                PutEntry(writer.Put(static_cast<int16_t>(row + 1)), rows[row], "P");
            break;
        }
        case Field::kAvailable: PutEntries(writer, list(List::kAvailableMissions), "PNT"); break;
        case Field::kDisabled: PutEntries(writer, list(List::kDisabledMissions), "PNT"); break;
        case Field::kMission: PutEntry(writer, record(Record::kMission), "PTRC"); break;
        // The player number comes after the texts here, unlike in the other lists that carry one.
        case Field::kHistory: PutEntries(writer, list(List::kMissionHistory), "PTN"); break;
        }
    }
    return writer.Take();
}

} // namespace Orvex
