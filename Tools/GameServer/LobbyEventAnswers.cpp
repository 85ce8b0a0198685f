// Tools/GameServer/LobbyEventAnswers.cpp
#include "Tools/GameServer/LobbyEventAnswers.h"
#include "Tools/GameServer/AnswerKeys.h"

#include <algorithm>
#include <ctime>

namespace Orvex {
namespace {

using namespace AnswerKeys;
using Bytes = std::vector<uint8_t>;
using Keys = std::vector<int16_t>;
using EventKind = LobbyEventAnswers::Kind;

// Answers two lobby messages from seeded state and keeps a record of each request. AnswerBody
// finds the message's shape by id, decodes the body, checks it, and then picks one of three
// answers: a refusal queued by RefuseNext, a refusal for the fault found, or the real answer,
// which may change balances, cards, attendance or the quest. One mutex guards all that state.
// AnswerBody holds it throughout, so the private methods run with it locked and must not call the
// public ones, which would lock it again.
constexpr int16_t kLocalNo = 111;
constexpr int16_t kClanListVisited = 15136;
constexpr int16_t kDisplayPack = 757;
constexpr int16_t kMonthlyPackRemain = 758;
constexpr int16_t kDailyLoginReward = 15234;
constexpr int16_t kUnreadAchieveCount = 15233;
constexpr int16_t kUnreadMessageCount = 15232;
constexpr int16_t kMaxClanMissionNo = 15231;
constexpr int16_t kClanNewbieCount = 15135;
constexpr int16_t kDailyMissionCount = 752;
constexpr int16_t kDailyMissionReward = 753;
constexpr int16_t kDailyMissionType = 754;
constexpr int16_t kRewardCount = 540;
constexpr int16_t kPointAcquire = 846;

// The experience rewards of the attendance board: the player's experience is not the peer's.
constexpr int16_t kExpRewards[] = {1998, 2998, 3998, 4998, 5998};

struct EventShape {
    const char* name;
    EventKind kind;
    // The header keys in the client's order; either list, the second with the clan-list visit.
    Keys keys;
    Keys otherKeys;
};

const EventShape kEventShapes[] = {
    {"gc_ls_player_event_polling_req", EventKind::kEventPolling,
     {kInvitedUser, kLocalNo, kControllerType, kCompressing},
     {kInvitedUser, kLocalNo, kControllerType, kClanListVisited, kCompressing}},
    {"gc_ls_player_daily_mission_reward_req", EventKind::kDailyMissionReward, {kCompressing}, {}},
};

// A null result is how AnswerBody learns that the message belongs to another family.
const EventShape* EventShapeOf(uint32_t id) {
    for (const EventShape& shape : kEventShapes) {
        if (MessageIdOf(shape.name) == id)
            return &shape;
    }
    return nullptr;
}

// The answer's whole layout, every table empty: the polling's seven records after its result, the
// claim's two.
Bytes RefusedEvent(EventKind kind, int16_t result) {
    BodyWriter writer;
    writer.Put(result);
    // These counts must follow the tables that AnswerPolling and AnswerMissionReward write, or a
    // refusal would no longer have the layout of a success.
    return PutEmptyTables(writer, kind == EventKind::kEventPolling ? 7 : 2).Take();
}

bool IsExpReward(int16_t key) {
    return std::find(std::begin(kExpRewards), std::end(kExpRewards), key) != std::end(kExpRewards);
}

} // namespace

uint32_t LobbyEventAnswers::RequestId(Kind kind) {
    return MessageIdOf(ShapeOfKind(kEventShapes, kind).name);
}

void LobbyEventAnswers::SetBalances(std::vector<int32_t> balances) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Missing balances become 0 and surplus ones are dropped, since the rest of the class indexes
    // this vector by position in kMoneyKeys.
    balances.resize(kMoneyKeys.size());
    m_Balances = std::move(balances);
}

std::vector<int32_t> LobbyEventAnswers::GetBalances() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Balances;
}

void LobbyEventAnswers::SetClock(int32_t seconds) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Clock = seconds;
}

void LobbyEventAnswers::SetPack(Pack pack) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Pack = pack;
}

void LobbyEventAnswers::SetNews(News news) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_News = news;
}

void LobbyEventAnswers::SetCupNumbers(std::map<int16_t, int32_t> cupNumbers) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CupNumbers = std::move(cupNumbers);
}

std::pair<int32_t, std::optional<int32_t>> LobbyEventAnswers::GetAttendance() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return {m_DaysAttended, m_LastAttendedDay};
}

void LobbyEventAnswers::SetAttendance(int32_t daysAttended, std::optional<int32_t> lastAttendedDay) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DaysAttended = daysAttended;
    m_LastAttendedDay = lastAttendedDay;
}

void LobbyEventAnswers::SetDailyRewards(std::map<int16_t, PeerProperties> rewards, int32_t daysAttended) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DailyRewards = std::move(rewards);
    m_DaysAttended = daysAttended;
    // Forgets the last attended day, so the next polling counts a day even if today was already
    // attended. To restore an earlier attendance, call SetAttendance after this, not before.
    m_LastAttendedDay.reset();
}

void LobbyEventAnswers::SetDailyMission(DailyMission mission) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Mission = mission;
}

LobbyEventAnswers::DailyMission LobbyEventAnswers::GetDailyMission() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Mission;
}

void LobbyEventAnswers::RefuseNext(Kind kind, int16_t result) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // One refusal is held per kind: a second call before the request arrives replaces the first.
    m_Refusals[kind] = result;
}

std::optional<std::vector<uint8_t>> LobbyEventAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const EventShape* shape = EventShapeOf(id);
    if (shape == nullptr)
        return std::nullopt;
    Request request;
    request.kind = shape->kind;
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!ReadHeaderAndMoney(body, request.header, request.money))
        request.fault = "undecodable body";
    else if (const Keys keys = KeysOf(request.header); keys != shape->keys && keys != shape->otherKeys)
        request.fault = "header out of order";
    else
        request.fault = Refusal(request);
    Bytes answer;
    // A queued refusal wins over both a fault and a success, and is used once. The fault found
    // above still stays in the recorded request.
    if (const auto refusal = m_Refusals.find(request.kind); refusal != m_Refusals.end()) {
        answer = RefusedEvent(request.kind, refusal->second);
        m_Refusals.erase(refusal);
    } else if (!request.fault.empty()) {
        // A polling can fail only by its form, as Refusal passes every polling. A claim gets
        // kRefused for any fault, even an undecodable body.
        const bool malformed = request.kind == Kind::kEventPolling;
        answer = RefusedEvent(request.kind, malformed ? kMalformed : kRefused);
    } else {
        answer = request.kind == Kind::kEventPolling ? AnswerPolling() : AnswerMissionReward();
    }
    // Every answer begins with its result, low byte first, so the code is read back from there:
    // 20002 is 0x4E22, held as 0x22, 0x4E.
    request.answered = static_cast<int16_t>(answer[0] | (answer[1] << 8));
    m_Requests.push_back(request);
    return answer;
}

// A polling charges nothing, so only the claim holds its money record to the balances.
std::string LobbyEventAnswers::Refusal(const Request& request) const {
    if (request.kind == Kind::kEventPolling)
        return {};
    // The first check that fails names the fault, so a wrong money record hides the state of the
    // quest.
    if (std::string fault = MoneyRecordFault(request.money, m_Balances); !fault.empty())
        return fault;
    if (m_Mission.rewarded)
        return "the quest's reward was taken";
    // The goal must be positive because an unseeded quest has goal 0 and progress 0, which would
    // otherwise count as done.
    if (m_Mission.goal <= 0 || m_Mission.progress != m_Mission.goal)
        return "the quest is not done";
    return {};
}

int32_t LobbyEventAnswers::Now() const {
    // A clock that was set stands still until the next SetClock; only the system's time moves by
    // itself.
    return m_Clock.value_or(static_cast<int32_t>(std::time(nullptr)));
}

std::vector<uint8_t> LobbyEventAnswers::AnswerPolling() {
    PeerProperties obtained;
    PeerProperties cards;
    // Must run before anything is written: it changes the balances and cards that the later tables
    // report.
    const int32_t attended = Attend(obtained, cards);
    BodyWriter writer;
    writer.Put(kSuccess);
    PutProperties(writer, {{kDisplayPack, m_Pack.displayPack},
                           {kMonthlyPackRemain, m_Pack.monthlyPackRemain},
                           {kExpireInSec, m_Pack.expireInSec},
                           {kServerSideTime, Now()},
                           {kDailyLoginReward, attended},
                           {kUnreadAchieveCount, m_News.unreadAchieves},
                           {kUnreadMessageCount, m_News.unreadMessages},
                           {kMaxClanMissionNo, m_News.maxClanMissionNo},
                           {kClanNo, m_News.clanNo},
                           {kClanNewbieCount, m_News.clanNewbieCount},
                           {kDailyMissionCount, m_Mission.progress},
                           {kDailyMissionReward, m_Mission.rewarded ? 1 : 0},
                           {kPointAcquire, m_News.pointAcquire}});
    PutProperties(writer, PeerProperties(m_CupNumbers.begin(), m_CupNumbers.end()));
    // A count, then for each day its number and its own table of items.
    writer.Put(static_cast<uint32_t>(m_DailyRewards.size()));
    for (const auto& [day, items] : m_DailyRewards)
        PutProperties(writer.Put(day), items);
    PutProperties(writer, obtained);
    PutProperties(writer, MoneyRecordOf(m_Balances));
    // Lists only the cards credited by this polling, so a later polling that day sends none.
    writer.Put(static_cast<uint32_t>(cards.size()));
    for (const auto& [cardNo, count] : cards)
        PutProperties(writer.Put(cardNo), {{kCardCount, count}});
    // The same count key carries the progress in the first table and the goal in this one.
    PutProperties(writer, {{kDailyMissionType, m_Mission.type},
                           {kDailyMissionCount, m_Mission.goal},
                           {kRewardCount, m_Mission.rewardCoins}});
    return writer.Take();
}

int32_t LobbyEventAnswers::Attend(PeerProperties& obtained, PeerProperties& cards) {
    // Whole division makes the day change at midnight UTC: 86,399 is day 0 and 86,400 is day 1.
    const int32_t today = Now() / kSecondsPerDay;
    // An unset last day equals no number, so the first polling with a reward table counts.
    if (m_DailyRewards.empty() || m_LastAttendedDay == today)
        return 0;
    m_LastAttendedDay = today;
    ++m_DaysAttended;
    // After 4 days attended, this looks up day 5. A day missing from the table is still counted
    // and reported, but brings nothing.
    const auto rewards = m_DailyRewards.find(static_cast<int16_t>(m_DaysAttended));
    if (rewards != m_DailyRewards.end()) {
        // The obtained list keeps every item, experience included; Credit then decides which of
        // them are stored.
        obtained = rewards->second;
        Credit(obtained, cards);
    }
    return m_DaysAttended;
}

void LobbyEventAnswers::Credit(const PeerProperties& items, PeerProperties& cards) {
    for (const auto& [itemNo, count] : items) {
        const auto money = std::find(kMoneyKeys.begin(), kMoneyKeys.end(), itemNo);
        if (money != kMoneyKeys.end()) {
            // Balances share the order of kMoneyKeys, so a key's position there is also its
            // balance's index.
            m_Balances[static_cast<size_t>(money - kMoneyKeys.begin())] += count;
        } else if (!IsExpReward(itemNo)) {
            m_Cards[itemNo] += count;
            // Reports the new total, not the gain: with 3 held and 2 gained, the entry says 5.
            cards.emplace_back(itemNo, m_Cards[itemNo]);
        }
    }
}

std::vector<uint8_t> LobbyEventAnswers::AnswerMissionReward() {
    // Makes Refusal turn down the next claim. Nothing is checked here, since AnswerBody comes this
    // far only without a fault.
    m_Mission.rewarded = true;
    // Relies on kCoin being one of kMoneyKeys; otherwise the index would fall past the last
    // balance.
    m_Balances[static_cast<size_t>(std::find(kMoneyKeys.begin(), kMoneyKeys.end(), kCoin) - kMoneyKeys.begin())] +=
        m_Mission.rewardCoins;
    BodyWriter writer;
    writer.Put(kSuccess);
    PutProperties(writer, {{kDailyMissionReward, 1}, {kDailyMissionCount, m_Mission.progress}});
    PutProperties(writer, MoneyRecordOf(m_Balances));
    return writer.Take();
}

std::vector<LobbyEventAnswers::Request> LobbyEventAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

int32_t LobbyEventAnswers::GetCardCount(int16_t cardNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Uses find so that asking about a card never held adds no entry.
    const auto card = m_Cards.find(cardNo);
    return card != m_Cards.end() ? card->second : 0;
}

} // namespace Orvex
