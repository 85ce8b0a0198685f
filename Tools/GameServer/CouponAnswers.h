// Tools/GameServer/CouponAnswers.h
#pragma once
#include "Tools/GameServer/PeerBody.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orvex {

// The lobby's answers to the event-code (coupon) and review-reward requests, read and written from
// their byte layout. A code is looked up in the peer's own coupon table (empty unless seeded): a
// code it lacks is not_exists_coupon_code (23701), one past its close time expired_coupon (23702),
// one of an event the player has taken player_already_take_event (23703), so that a code is taken
// once per player; a single-use code another player took is already_used_coupon (23704), and a
// taking past the player's limit player_reach_max_coupon_count (23705). The review reward is paid
// once into the peer's money record, never the request's; later requests answer a reward of 0. A
// request whose header, money record or code text is not the client's layout is refused with
// mismatch_server_data (20002) and changes nothing. Every request is recorded with its fault.
class CouponAnswers {
public:
    static constexpr int16_t kRefused = 20002;
    static constexpr int16_t kNotExists = 23701;
    static constexpr int16_t kExpired = 23702;
    static constexpr int16_t kEventTaken = 23703;
    static constexpr int16_t kUsedUp = 23704;
    static constexpr int16_t kReachedMaxCount = 23705;

    enum class Kind { kCouponCode, kReviewEvent };
    struct Coupon {
        int32_t eventNo = 1;
        // Seconds since 1970 after which the code no longer counts.
        int32_t closeTime = 2000000000;
        // A single-use code that another player has taken.
        bool usedUp = false;
    };
    struct Request {
        Kind kind = Kind::kCouponCode;
        PeerProperties header;
        PeerProperties money;
        // The coupon_code text as UTF-8.
        std::string code;
        std::string fault;
        int16_t answered = 0;
    };

    // The trophy, coin, gasoline_tank, clan_badge, gacha_point and clover balances, in that order.
    void SetBalances(std::vector<int32_t> balances);
    void SetCoupon(const std::string& code, Coupon coupon);
    // How many codes the player may take in all; no limit unless set.
    void SetMostCoupons(int32_t count);
    // The trophies the review pays; 10 unless set.
    void SetReviewReward(int32_t trophies);
    // What the peer holds when it runs as a program: an open code, an expired one and one used up.
    void SetDefaultCoupons();
    // The next coupon request is answered with this result instead of the table's, and takes nothing.
    void ScriptResult(int16_t result);

    // The encoded answer to a request body of the two; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    std::vector<Request> GetRequests();
    std::vector<int32_t> GetBalances();

    static uint32_t RequestId(Kind kind);

private:
    std::string Refusal(BodyReader& reader, Request& request) const;
    int16_t Take(const std::string& code);
    // The review answer's reward and money record; pays on the first request only.
    void Review(BodyWriter& writer);

    std::mutex m_Mutex;
    std::vector<int32_t> m_Balances = std::vector<int32_t>(kMoneyKeys.size(), 0);
    std::map<std::string, Coupon> m_Coupons;
    std::set<int32_t> m_TakenEvents;
    int32_t m_TakenCount = 0;
    std::optional<int32_t> m_MostCoupons;
    int32_t m_ReviewReward = 10;
    bool m_Reviewed = false;
    std::optional<int16_t> m_ScriptedResult;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
