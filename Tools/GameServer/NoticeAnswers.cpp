// Tools/GameServer/NoticeAnswers.cpp
#include "Tools/GameServer/NoticeAnswers.h"

#include <utility>

namespace Orvex {
namespace {

constexpr int16_t kActivityCount = 15200;
constexpr int16_t kNoticeNo = 15203;
constexpr int16_t kNoticePriority = 15204;
constexpr int16_t kNoticeExpireAt = 15205;
// The banner always asks for this many activities.
constexpr int32_t kBannerActivities = 5;

} // namespace

// The id is worked out from the name on the first call and kept for later ones.
uint32_t NoticeAnswers::RequestId() {
    static const uint32_t id = MessageIdOf("gc_ls_player_notice_message_req");
    return id;
}

void NoticeAnswers::SetNotice(int32_t noticeNo, Notice notice) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Notices[noticeNo] = std::move(notice);
}

void NoticeAnswers::ClearNotices() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Notices.clear();
}

// Each SetNotice locks for itself, so the mutex must not be held here.
void NoticeAnswers::SetDefaultNotices() {
    SetNotice(1, {1, kNoExpiry, u"Welcome to the race season!"});
    SetNotice(2, {2, kNoExpiry, u"New cars arrive in the garage this week."});
    SetNotice(101, {0, kNoExpiry, u"Server maintenance is planned for Monday."});
}

// One result is held at a time; a second call before it is used replaces the first.
void NoticeAnswers::ScriptResult(int16_t result) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ScriptedResult = result;
}

std::optional<std::vector<uint8_t>> NoticeAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    if (id != RequestId())
        return std::nullopt;
    Request request;
    // Refusal fills in the request's header and money as it checks them, and touches no member, so
    // it can run before the lock is taken.
    request.fault = Refusal(body, request);
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!request.fault.empty())
        request.answered = kRefused;
    else if (m_ScriptedResult)
        request.answered = *std::exchange(m_ScriptedResult, std::nullopt);
    else
        request.answered = kSuccess;
    BodyWriter writer;
    writer.Put(request.answered).Put(uint32_t{0});
    if (request.answered == kSuccess)
        PutNotices(writer);
    else
        writer.Put(uint32_t{0});
    m_Requests.push_back(request);
    return writer.Take();
}

std::string NoticeAnswers::Refusal(const std::vector<uint8_t>& body, Request& request) {
    if (!ReadHeaderAndMoney(body, request.header, request.money))
        return "undecodable body";
    // Both keys must be present in this order with nothing else, and the activity count must be 5.
    if (KeysOf(request.header) != std::vector<int16_t>{kActivityCount, kCompressing} ||
        ValueOf(request.header, kActivityCount) != kBannerActivities)
        return "header out of order";
    // Only the keys and their order are compared; the balances themselves may be anything.
    if (KeysOf(request.money) != kMoneyKeys)
        return "money record out of order";
    return {};
}

// Runs under the lock AnswerBody holds. Notices go out by ascending number, not priority: of the
// default ones, 101 comes last although its priority is 0.
void NoticeAnswers::PutNotices(BodyWriter& writer) const {
    writer.Put(static_cast<uint32_t>(m_Notices.size()));
    for (const auto& [noticeNo, notice] : m_Notices) {
        PutProperties(writer, {{kNoticeNo, noticeNo}, {kNoticePriority, notice.priority}, {kNoticeExpireAt, notice.expireAt}});
        // The length counts UTF-16 units, not bytes: "Hi" is written as 2 followed by two 16-bit
        // units.
        writer.Put(static_cast<int32_t>(notice.text.size()));
        for (char16_t unit : notice.text)
            writer.Put(static_cast<uint16_t>(unit));
    }
}

std::vector<NoticeAnswers::Request> NoticeAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

} // namespace Orvex
