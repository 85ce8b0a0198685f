// Tools/GameServer/AchieveAnswers.h
#pragma once
#include "Tools/GameServer/PeerBody.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

// The lobby's answers to the achievement table and the claim of one entry, read and written from
// their byte layout, over the table a test seeds (five categories, empty unless seeded;
// SetDefaultTable for a standalone peer). Every reward is coins (315) or stars (314). The peer pays
// a claim from its own record of the entry, never from the request, and only for an entry it holds
// as reached (achieve_count at least threshold) and not claimed, which the claim then marks
// claimed, so a second claim is refused. A request whose header is not the client's or whose
// money record differs from the balances held is refused with mismatch_server_data (20002) and
// changes nothing. Every request is recorded with its fault.
class AchieveAnswers {
public:
    static constexpr int16_t kRefused = 20002;
    static constexpr size_t kCategoryCount = 5;
    // The entry's keys: its number, reward kind and amount, threshold, progress, claimed, step.
    static constexpr int16_t kAchieveNo = 504;
    static constexpr int16_t kCostNo = 512;
    static constexpr int16_t kCostCount = 513;
    static constexpr int16_t kThreshold = 560;
    static constexpr int16_t kAchieveCount = 561;
    static constexpr int16_t kAchieveCompleted = 563;
    static constexpr int16_t kIndex = 564;

    enum class Kind { kTable, kClaim };
    struct Request {
        Kind kind = Kind::kTable;
        PeerProperties header;
        PeerProperties money;
        std::string fault;
        int16_t answered = 0;
    };
    // Common, game, garage, shop and clan, each a list of entries' properties.
    using Table = std::vector<std::vector<PeerProperties>>;

    // The trophy, coin, gasoline_tank, clan_badge, gacha_point and clover balances, in that order.
    void SetBalances(std::vector<int32_t> balances);
    // False, keeping the table held, when an entry's cost_no (512) is neither coin nor trophy.
    bool SetTable(Table table);
    // A new player's table: coin and star entries, none of them begun.
    void SetDefaultTable();

    // The encoded answer to a request body of the achievements; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    std::vector<Request> GetRequests();
    std::vector<int32_t> GetBalances();
    Table GetTable();

    static uint32_t RequestId(Kind kind);

private:
    std::string Refusal(const Request& request);
    std::vector<uint8_t> Answer(const Request& request);
    PeerProperties* FindEntry(int32_t achieveNo);
    void PutMoney(BodyWriter& writer) const;

    std::mutex m_Mutex;
    std::vector<int32_t> m_Balances = std::vector<int32_t>(kMoneyKeys.size(), 0);
    Table m_Table = Table(kCategoryCount);
    std::vector<Request> m_Requests;
};

} // namespace Orvex
