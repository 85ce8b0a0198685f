// Tools/GameServer/LobbyEventAnswers.h
#pragma once
#include "Tools/GameServer/PeerBody.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

// The main screen's event polling and the daily quest's reward claim, read and written from their
// byte layout, from the player a test seeds: the peer's clock, the pack on display, the unread and
// clan counts, the cup numbers, the month's attendance rewards and today's quest. The first polling
// of each server day (seconds since 1970 over 86,400) counts one more attendance day and credits
// that day's rewards: money to the balances held, cards to the peer's own card record, experience
// to nothing it keeps; a later polling that day reports 0. Without a reward table no day counts.
// The quest's coins are paid once, only when its progress equals its goal; any other claim, or one
// whose money record differs from the balances held, is refused with mismatch_server_data (20002)
// and changes nothing. A polling out of the client's order is refused with system_error (20001).
class LobbyEventAnswers {
public:
    static constexpr int16_t kMalformed = 20001;
    static constexpr int16_t kRefused = 20002;
    static constexpr int32_t kSecondsPerDay = 86400;

    enum class Kind { kEventPolling, kDailyMissionReward };
    // The pack on display: display_pack (757), monthly_pack_remain (758), expire_in_sec (379).
    struct Pack {
        int32_t displayPack = 0;
        int32_t monthlyPackRemain = 0;
        int32_t expireInSec = 0;
    };
    // The counts the polling reports as they are: unread mail and achievements, the clan's last
    // mission (-1 without a clan), number and newcomers, and the cup coupons gained (point_acquire).
    struct News {
        int32_t unreadMessages = 0;
        int32_t unreadAchieves = 0;
        int32_t maxClanMissionNo = -1;
        int32_t clanNo = 0;
        int32_t clanNewbieCount = 0;
        int32_t pointAcquire = 0;
    };
    // Today's quest: its type (1 stage, 2 league, 3 cup), goal, reward coins, the progress made and
    // whether its reward was taken.
    struct DailyMission {
        int32_t type = 0;
        int32_t goal = 0;
        int32_t rewardCoins = 0;
        int32_t progress = 0;
        bool rewarded = false;
    };
    struct Request {
        Kind kind = Kind::kEventPolling;
        PeerProperties header;
        PeerProperties money;
        std::string fault;
        int16_t answered = 0;
    };

    // The trophy, coin, gasoline_tank, clan_badge, gacha_point and clover balances, in that order.
    void SetBalances(std::vector<int32_t> balances);
    std::vector<int32_t> GetBalances();
    // The peer's clock in seconds since 1970; the system's until set.
    void SetClock(int32_t seconds);
    void SetPack(Pack pack);
    void SetNews(News news);
    // Cup class to the cup now running in it.
    void SetCupNumbers(std::map<int16_t, int32_t> cupNumbers);
    // The month's rewards, attendance day to its items with counts, and the days attended before
    // today; the first polling of a server day attends day daysAttended + 1.
    void SetDailyRewards(std::map<int16_t, PeerProperties> rewards, int32_t daysAttended);
    // The days attended and the server day last attended, as they stand and as an earlier run left them.
    std::pair<int32_t, std::optional<int32_t>> GetAttendance();
    void SetAttendance(int32_t daysAttended, std::optional<int32_t> lastAttendedDay);
    void SetDailyMission(DailyMission mission);
    DailyMission GetDailyMission();
    // The next request of that kind is answered with this result and changes nothing.
    void RefuseNext(Kind kind, int16_t result);

    // The encoded answer to a request body of this share; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    std::vector<Request> GetRequests();
    int32_t GetCardCount(int16_t cardNo);

    static uint32_t RequestId(Kind kind);

private:
    int32_t Now() const;
    std::string Refusal(const Request& request) const;
    std::vector<uint8_t> AnswerPolling();
    std::vector<uint8_t> AnswerMissionReward();
    // The day attended by a polling now, 0 when today was attended already; credits its rewards.
    int32_t Attend(PeerProperties& obtained, PeerProperties& cards);
    void Credit(const PeerProperties& items, PeerProperties& cards);

    std::mutex m_Mutex;
    std::vector<int32_t> m_Balances = std::vector<int32_t>(kMoneyKeys.size(), 0);
    std::optional<int32_t> m_Clock;
    Pack m_Pack;
    News m_News;
    std::map<int16_t, int32_t> m_CupNumbers;
    std::map<int16_t, PeerProperties> m_DailyRewards;
    int32_t m_DaysAttended = 0;
    std::optional<int32_t> m_LastAttendedDay;
    DailyMission m_Mission;
    std::map<int16_t, int32_t> m_Cards;
    std::map<Kind, int16_t> m_Refusals;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
