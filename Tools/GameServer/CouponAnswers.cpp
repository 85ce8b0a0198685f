// Tools/GameServer/CouponAnswers.cpp
#include "Tools/GameServer/CouponAnswers.h"

#include <ctime>
#include <utility>

namespace Orvex {
namespace {

using CouponKind = CouponAnswers::Kind;

// The review answer's trophy property: what the review paid.
constexpr int16_t kPaidTrophy = 314;
constexpr int16_t kCouponCode = 847;

struct CouponShape {
    uint32_t id;
    CouponKind kind;
};

// RequestId finds a row by kind and AnswerBody by message id, so a further kind needs its row here
// to be answered at all.
const CouponShape kCouponShapes[] = {
    {MessageIdOf("gc_ls_player_coupon_code_req"), CouponKind::kCouponCode},
    {MessageIdOf("gc_ls_player_review_event_req"), CouponKind::kReviewEvent},
};

// The code table of a coupon request: exactly one coupon_code text.
bool ReadCode(BodyReader& reader, std::string& code) {
    // The reads run left to right and stop at the first failure: a count of 0 or 2 is turned down
    // before a key is read.
    uint32_t count = 0;
    int16_t key = 0;
    return reader.Read(count) && count == 1 && reader.Read(key) && key == kCouponCode && ReadText(reader, true, code);
}

} // namespace

uint32_t CouponAnswers::RequestId(CouponKind kind) {
    return ShapeOfKind(kCouponShapes, kind).id;
}

void CouponAnswers::SetBalances(std::vector<int32_t> balances) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Pads a short list with zeros and cuts a long one, because Review indexes the balances by the
    // positions of kMoneyKeys.
    balances.resize(kMoneyKeys.size());
    m_Balances = std::move(balances);
}

void CouponAnswers::SetCoupon(const std::string& code, Coupon coupon) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Replaces a coupon already held under the code. Events taken earlier stay in m_TakenEvents,
    // so setting a code again does not reopen its event.
    m_Coupons[code] = coupon;
}

void CouponAnswers::SetMostCoupons(int32_t count) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_MostCoupons = count;
}

void CouponAnswers::SetReviewReward(int32_t trophies) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ReviewReward = trophies;
}

// Takes no lock of its own: SetCoupon locks m_Mutex on each call, and a std::mutex must not be
// locked twice by one thread. The late code's close time of 1 is one second into 1970, hence
// expired.
void CouponAnswers::SetDefaultCoupons() {
    SetCoupon("RACE-CARS-OPEN-0001", {1, 2000000000, false});
    SetCoupon("RACE-CARS-LATE-0001", {2, 1, false});
    SetCoupon("RACE-CARS-GONE-0001", {3, 2000000000, true});
}

void CouponAnswers::ScriptResult(int16_t result) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Stays waiting until a well-formed coupon request uses it up; refused requests and review
    // requests leave it in place. A second call before then overwrites the first.
    m_ScriptedResult = result;
}

std::optional<std::vector<uint8_t>> CouponAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const CouponShape* shape = ShapeWithId(kCouponShapes, id);
    if (shape == nullptr)
        return std::nullopt;
    Request request;
    // Set before Refusal runs, which uses the kind to decide whether a code table must follow the
    // money record.
    request.kind = shape->kind;
    BodyReader reader(body);
    // Held to the end, since Refusal, Take and Review use the shared state without locking.
    std::lock_guard<std::mutex> lock(m_Mutex);
    request.fault = Refusal(reader, request);
    BodyWriter writer;
    if (!request.fault.empty())
        request.answered = kRefused;
    else if (request.kind == CouponKind::kCouponCode && m_ScriptedResult)
        request.answered = *std::exchange(m_ScriptedResult, std::nullopt);
    else if (request.kind == CouponKind::kCouponCode)
        request.answered = Take(request.code);
    else
        request.answered = kSuccess;
    writer.Put(request.answered);
    // The body keeps its number of tables whatever the result: two for a review, one for a coupon,
    // whose table is empty even on success.
    if (request.kind == CouponKind::kReviewEvent && request.answered == kSuccess)
        Review(writer);
    else
        PutEmptyTables(writer, request.kind == CouponKind::kReviewEvent ? 2 : 1);
    m_Requests.push_back(request);
    return writer.Take();
}

// Reads the whole body before judging the key order. What was read up to a fault stays in the
// request, so GetRequests can show it. An empty string means no fault.
std::string CouponAnswers::Refusal(BodyReader& reader, Request& request) const {
    if (!ReadProperties(reader, request.header) || !ReadProperties(reader, request.money))
        return "undecodable body";
    if (request.kind == CouponKind::kCouponCode && !ReadCode(reader, request.code))
        return "no coupon_code text";
    if (!reader.AtEnd())
        return "undecodable body";
    if (KeysOf(request.header) != std::vector<int16_t>{kCompressing})
        return "header out of order";
    if (KeysOf(request.money) != kMoneyKeys)
        return "money record out of order";
    return {};
}

// The first failing check names the result, so an expired code of a taken event answers kExpired.
// State changes come after the last check. The event is recorded, not the code: a second code of
// the same event answers kEventTaken.
int16_t CouponAnswers::Take(const std::string& code) {
    const auto found = m_Coupons.find(code);
    if (found == m_Coupons.end())
        return kNotExists;
    const Coupon& coupon = found->second;
    if (coupon.closeTime < std::time(nullptr))
        return kExpired;
    if (m_TakenEvents.count(coupon.eventNo) != 0)
        return kEventTaken;
    if (coupon.usedUp)
        return kUsedUp;
    // With a limit of 1, the first taking sees 0 >= 1 and passes, and the next sees 1 >= 1 and is
    // refused. A limit of 0 refuses from the start.
    if (m_MostCoupons && m_TakenCount >= *m_MostCoupons)
        return kReachedMaxCount;
    m_TakenEvents.insert(coupon.eventNo);
    ++m_TakenCount;
    return kSuccess;
}

void CouponAnswers::Review(BodyWriter& writer) {
    // Must be worked out before m_Reviewed is set. With 5 trophies and a reward of 10, the first
    // request answers 10 paid and a balance of 15, the second 0 paid and still 15.
    const int32_t paid = m_Reviewed ? 0 : m_ReviewReward;
    m_Reviewed = true;
    m_Balances[0] += paid;
    PutProperties(writer, {{kPaidTrophy, paid}});
    PeerProperties money;
    for (size_t i = 0; i < kMoneyKeys.size(); ++i)
        money.emplace_back(kMoneyKeys[i], m_Balances[i]);
    PutProperties(writer, money);
}

std::vector<CouponAnswers::Request> CouponAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

std::vector<int32_t> CouponAnswers::GetBalances() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Balances;
}

} // namespace Orvex
