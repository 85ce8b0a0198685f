// Tools/GameServer/AchieveAnswers.cpp
#include "Tools/GameServer/AchieveAnswers.h"
#include "Tools/GameServer/AnswerKeys.h"

#include <algorithm>

namespace Orvex {
namespace {

using namespace AnswerKeys;

using Bytes = std::vector<uint8_t>;
using Keys = std::vector<int16_t>;
using AchieveKind = AchieveAnswers::Kind;

using A = AchieveAnswers;

constexpr int16_t kTrophyKey = 314;

// The keys are compared as a whole list, so their order and number matter as well as their
// presence.
struct AchieveShape {
    const char* name;
    AchieveKind kind;
    Keys keys;
};

const AchieveShape kAchieveShapes[] = {
    {"gc_ls_player_achieve_req", AchieveKind::kTable, {kCompressing}},
    {"gc_ls_player_achieve_confirm_req", AchieveKind::kClaim, {A::kAchieveNo, A::kThreshold, kCompressing}},
};

const AchieveShape* AchieveShapeOf(uint32_t id) {
    for (const AchieveShape& shape : kAchieveShapes) {
        if (MessageIdOf(shape.name) == id)
            return &shape;
    }
    return nullptr;
}

// With a threshold of 10, a count of 10 or more can be claimed while the completed mark is 0; a
// count of 9 cannot.
bool IsClaimable(const PeerProperties& entry) {
    return ValueOf(entry, A::kAchieveCount) >= ValueOf(entry, A::kThreshold) &&
           ValueOf(entry, A::kAchieveCompleted) == 0;
}

// The answer's whole layout, every record empty: the table's header and five lists, or the
// claim's header, entry and money record.
Bytes RefusedAchieve(AchieveKind kind) {
    // The code goes first because AnswerBody reads it back from the answer's first two bytes.
    BodyWriter writer;
    writer.Put(AchieveAnswers::kRefused);
    return PutEmptyTables(writer, kind == AchieveKind::kTable ? 6 : 3).Take();
}

} // namespace

uint32_t AchieveAnswers::RequestId(AchieveKind kind) {
    for (const AchieveShape& shape : kAchieveShapes) {
        if (shape.kind == kind)
            return MessageIdOf(shape.name);
    }
    return 0;
}

// Resizing pads with zeros or drops the surplus, so each balance keeps the same index as its key
// in kMoneyKeys, which Refusal and PutMoney rely on.
void AchieveAnswers::SetBalances(std::vector<int32_t> balances) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    balances.resize(kMoneyKeys.size());
    m_Balances = std::move(balances);
}

// Missing categories are added empty and those past the fifth dropped, since a table answer writes
// one list for each. The reward kinds are checked before anything is stored, because Answer uses
// the kind to pick a balance without testing that it was found.
bool AchieveAnswers::SetTable(Table table) {
    table.resize(kCategoryCount);
    for (const std::vector<PeerProperties>& category : table) {
        for (const PeerProperties& entry : category) {
            const int32_t cost = ValueOf(entry, kCostNo);
            if (cost != kCoin && cost != kTrophyKey)
                return false;
        }
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Table = std::move(table);
    return true;
}

// Each count starts below its threshold, so nothing can be claimed from this table as it stands.
void AchieveAnswers::SetDefaultTable() {
    SetTable({{{{kAchieveNo, 1}, {kCostNo, kCoin}, {kCostCount, 500}, {kThreshold, 1}, {kAchieveCount, 0}, {kIndex, 1}},
               {{kAchieveNo, 2}, {kCostNo, kCoin}, {kCostCount, 1000}, {kThreshold, 10}, {kAchieveCount, 0}, {kIndex, 2}}},
              {{{kAchieveNo, 101}, {kCostNo, kTrophyKey}, {kCostCount, 5}, {kThreshold, 3}, {kAchieveCount, 0}, {kIndex, 1}}},
              {{{kAchieveNo, 201}, {kCostNo, kTrophyKey}, {kCostCount, 10}, {kThreshold, 1}, {kAchieveCount, 0}, {kIndex, 1}}},
              {},
              {}});
}

// The lock is held from the checks through the payment to the record, so two claims of one entry
// cannot both pass. The private helpers rely on this lock and must not take it again, as the mutex
// is not recursive.
std::optional<std::vector<uint8_t>> AchieveAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const AchieveShape* shape = AchieveShapeOf(id);
    if (shape == nullptr)
        return std::nullopt;
    Request request;
    request.kind = shape->kind;
    BodyReader reader(body);
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Both records must decode and use up the body; bytes left over are a fault too.
    if (!ReadProperties(reader, request.header) || !ReadProperties(reader, request.money) || !reader.AtEnd())
        request.fault = "undecodable body";
    else if (KeysOf(request.header) != shape->keys)
        request.fault = "header out of order";
    else
        request.fault = Refusal(request);
    Bytes answer = request.fault.empty() ? Answer(request) : RefusedAchieve(request.kind);
    // Joined low byte first: 0x22 and 0x4E make 0x4E22, which is 20002.
    request.answered = static_cast<int16_t>(answer[0] | (answer[1] << 8));
    m_Requests.push_back(request);
    return answer;
}

std::string AchieveAnswers::Refusal(const Request& request) {
    // Must come before the loop, which pairs the request's values with the balances by index.
    if (KeysOf(request.money) != kMoneyKeys)
        return "money record out of order";
    for (size_t i = 0; i < kMoneyKeys.size(); ++i) {
        if (request.money[i].second != m_Balances[i])
            return "money record differs from the balances held";
    }
    if (request.kind == AchieveKind::kTable)
        return {};
    // Only the number is taken from the claim's header; the threshold sent with it is not compared
    // with the entry's.
    const PeerProperties* entry = FindEntry(ValueOf(request.header, kAchieveNo));
    if (entry == nullptr)
        return "no such achievement";
    if (!IsClaimable(*entry))
        return "achievement not reached or already claimed";
    return {};
}

// The pointer leads into m_Table, so it may be used only while the lock is held and the table is
// not replaced. If a number occurs twice, the first entry is the one found.
PeerProperties* AchieveAnswers::FindEntry(int32_t achieveNo) {
    for (std::vector<PeerProperties>& category : m_Table) {
        for (PeerProperties& entry : category) {
            if (ValueOf(entry, kAchieveNo) == achieveNo)
                return &entry;
        }
    }
    return nullptr;
}

void AchieveAnswers::PutMoney(BodyWriter& writer) const {
    PeerProperties money;
    for (size_t i = 0; i < kMoneyKeys.size(); ++i)
        money.emplace_back(kMoneyKeys[i], m_Balances[i]);
    PutProperties(writer, money);
}

// Runs only after Refusal has returned no fault, and changes the balances and the table when it
// answers a claim.
std::vector<uint8_t> AchieveAnswers::Answer(const Request& request) {
    BodyWriter writer;
    writer.Put(kSuccess);
    if (request.kind == AchieveKind::kTable) {
        // An empty header record, ahead of the categories' counted lists.
        writer.Put(uint32_t{0});
        for (const std::vector<PeerProperties>& category : m_Table) {
            writer.Put(static_cast<uint32_t>(category.size()));
            for (const PeerProperties& entry : category)
                PutProperties(writer, entry);
        }
        return writer.Take();
    }
    // Not tested for null, since Refusal found this entry under the same lock.
    PeerProperties& entry = *FindEntry(ValueOf(request.header, kAchieveNo));
    const int32_t cost = ValueOf(entry, kCostNo);
    const auto balance = std::find(kMoneyKeys.begin(), kMoneyKeys.end(), cost);
    // A claim of 1000 coins on a coin balance of 200 leaves 1200 and touches no other balance.
    m_Balances[static_cast<size_t>(balance - kMoneyKeys.begin())] += ValueOf(entry, kCostCount);
    // Marked before the entry is written, so the answer shows it claimed and IsClaimable turns
    // down a repeat.
    SetPropertyOf(entry, kAchieveCompleted, 1);
    PutProperties(writer, {{kAchieveNo, ValueOf(entry, kAchieveNo)},
                           {kCostNo, cost},
                           {kCostCount, ValueOf(entry, kCostCount)},
                           {kThreshold, ValueOf(entry, kThreshold)}});
    PutProperties(writer, entry);
    // Written after the credit, so it carries the new balances, which the next request's money
    // record has to match.
    PutMoney(writer);
    return writer.Take();
}

std::vector<AchieveAnswers::Request> AchieveAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

std::vector<int32_t> AchieveAnswers::GetBalances() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Balances;
}

// A copy taken under the lock, with the marks of claims paid so far; later claims do not alter it.
AchieveAnswers::Table AchieveAnswers::GetTable() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Table;
}

} // namespace Orvex
