// Tools/GameServer/ItemAnswers.h
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The lobby's answers to the item family's gacha draw and store purchase hand-over, read and
// written from their byte layout. The peer holds the rules the client only assumes: it draws the
// cards itself from the gacha a test seeds and charges the seeded balance, refusing a draw the
// balance does not cover with mismatch_server_data (20002); it credits a hand-over's product once
// per transaction and refuses the same receipt again with billing_verifier_rejected (22502).
// Receipts and signatures are kept only as a digest of the transaction, and the record of each
// request holds its text keys, never their values. The gacha table it answers lists the seeded
// gachas with their prices and cards.
class ItemAnswers {
public:
    static constexpr int16_t kMismatch = 20002;
    static constexpr int16_t kBillingRejected = 22502;
    using Properties = std::vector<std::pair<int16_t, int32_t>>;

    enum class Kind { kGachaRun, kShopProductBuy, kGachaTable };
    struct Request {
        Kind kind = Kind::kGachaRun;
        Properties header;
        Properties money;
        std::vector<int16_t> textKeys;
        std::string fault;
        int16_t answered = 0;
    };
    struct Gacha {
        // The money key a draw is paid in, and the price of one.
        int16_t costKey = 315;
        int32_t costCount = 0;
        // The clover price of one draw made with clovers.
        int32_t cloverCount = 0;
        std::vector<int16_t> cards;
    };

    // The trophy, coin, gasoline_tank, clan_badge, gacha_point and clover balances, in that order.
    void SetBalances(std::vector<int32_t> balances);
    void SetGacha(int32_t gachaNo, Gacha gacha);
    // What a store product credits: a money key and an amount.
    void SetProduct(int16_t productNo, int16_t moneyKey, int32_t amount);
    // The draws' pick is repeatable from a seed.
    void SetSeed(uint32_t seed);

    // The encoded answer to a request body of this family; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    std::vector<Request> GetRequests();
    std::vector<int32_t> GetBalances();

    static uint32_t RequestId(Kind kind);

private:
    int16_t Draw(const Request& request, Properties& answer, std::vector<int16_t>& cards);
    int16_t Credit(const Request& request, const std::string& receipt, Properties& answer);
    std::vector<uint8_t> GachaTable(int16_t result) const;
    int32_t& Balance(int16_t key);

    std::mutex m_Mutex;
    std::vector<int32_t> m_Balances = std::vector<int32_t>(6, 0);
    std::map<int32_t, Gacha> m_Gachas;
    std::map<int32_t, int32_t> m_LuckyPoints;
    std::map<int16_t, std::pair<int16_t, int32_t>> m_Products;
    std::set<size_t> m_Transactions;
    uint32_t m_Seed = 1;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
