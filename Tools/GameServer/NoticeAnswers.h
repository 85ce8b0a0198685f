// Tools/GameServer/NoticeAnswers.h
#pragma once
#include "Tools/GameServer/PeerBody.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

// The lobby's answer to the notice banner's request, read and written from its byte layout: every
// notice of the peer's table (empty unless seeded), ordered by number, expired ones included, since
// which to show is the client's to judge. A request whose header is not the banner's (the activity
// count, then compressing) or whose money record is not the client's layout is refused with
// mismatch_server_data (20002). Every request is recorded with its fault.
class NoticeAnswers {
public:
    static constexpr int16_t kRefused = 20002;
    // A notice's expiry that never comes.
    static constexpr int32_t kNoExpiry = -1;

    struct Notice {
        int32_t priority = 0;
        // Seconds since 1970 on the server's clock, or kNoExpiry.
        int32_t expireAt = kNoExpiry;
        std::u16string text;
    };
    struct Request {
        PeerProperties header;
        PeerProperties money;
        std::string fault;
        int16_t answered = 0;
    };

    void SetNotice(int32_t noticeNo, Notice notice);
    void ClearNotices();
    // What the peer holds when it runs as a program: a priority-1 notice, a priority-2 one and a
    // plain one, none expiring, so a player sees the banner.
    void SetDefaultNotices();
    // The next request is answered with this result and no notices.
    void ScriptResult(int16_t result);

    // The encoded answer to a notice request body; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    std::vector<Request> GetRequests();

    static uint32_t RequestId();

private:
    static std::string Refusal(const std::vector<uint8_t>& body, Request& request);
    void PutNotices(BodyWriter& writer) const;

    std::mutex m_Mutex;
    std::map<int32_t, Notice> m_Notices;
    std::optional<int16_t> m_ScriptedResult;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
