// Tools/GameServer/GarageAnswers.h
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class GarageRules;
class ItemAnswers;
std::shared_ptr<GarageRules> MakeGarageRules();

// The lobby's answers to the garage's twelve requests, the ping test and the extra tutorial step,
// read and written from their byte layout.
// It keeps the balances, cars and cards a test seeds and takes nothing of the client's on trust:
// the money record must match the balances held, a cost must be covered by the coin held, and the
// cars and cards a request names or spends must be held in that count. A refused request is
// answered with mismatch_server_data (20002), not with a code the client reads as a lack of fuel,
// and recorded with its fault. A test may hand in the body that answers a pair; the others get an
// answer built from the state held.
class GarageAnswers {
public:
    static constexpr int16_t kRefused = 20002;
    using Properties = std::vector<std::pair<int16_t, int32_t>>;

    enum class Kind {
        kCarMake, kCarTune, kCarLimit, kCarSplit, kCardSell, kGasolineCharge,
        kCrewSell, kCardCompound, kCardEvolve, kTitleCarSet, kCrewSet, kCarCollection, kPingTest, kExtTutorialSet
    };
    struct Request {
        Kind kind = Kind::kCarMake;
        Properties header;
        std::vector<std::pair<int16_t, Properties>> rawCards;
        Properties money;
        std::string fault;
    };

    // The trophy, coin, gasoline_tank, clan_badge, gacha_point and clover balances, in that order.
    void SetBalances(std::vector<int32_t> balances);
    void SetCar(int16_t carNo, Properties properties);
    // Every held car by its whole record.
    void SetCars(std::map<int16_t, Properties> cars);
    std::map<int16_t, Properties> GetCars();
    void SetCardCount(int16_t cardNo, int32_t count);
    // Every held card by its count, in place of those held.
    void SetCards(std::map<int16_t, int32_t> cards);
    // The player's crew set, driver to manager by their keys (688 to 691); a crew-set request
    // replaces it.
    void SetCrewSet(Properties set);
    // The collection answer's table of a brand category: car number to collection value.
    void SetCollection(int16_t category, Properties cars);
    // The player's crew the crew sale reads and changes: a sale is refused for a member not held, a
    // starting member or a price other than level times the grade's factor; a sale answers with the
    // crew that remains and the team without the member sold.
    void UseCrewOf(ItemAnswers* items);
    // The body answering every later request of that pair which the state covers.
    void SetAnswer(Kind kind, std::vector<uint8_t> body);

    // The encoded answer to a request body of the garage; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    std::vector<Request> GetRequests();
    int32_t GetCoin();
    std::vector<int32_t> GetBalances();
    Properties GetCrewSet();
    int32_t GetCardCount(int16_t cardNo);
    // The held cards: card number to card_count.
    std::map<int16_t, int32_t> GetCards();

    // The request id of a pair, its answer's id being that of the answer class.
    static uint32_t RequestId(Kind kind);

    // The prices and limits the peer holds the garage's requests to, and the cards it draws.
    GarageRules& Rules() { return *m_Rules; }

private:
    std::string Refusal(const Request& request) const;
    void Apply(const Request& request);
    std::vector<uint8_t> Build(const Request& request) const;
    int32_t CardCount(int16_t cardNo) const;

    std::mutex m_Mutex;
    std::vector<int32_t> m_Balances = std::vector<int32_t>(6, 0);
    std::map<int16_t, Properties> m_Cars;
    std::map<int16_t, int32_t> m_Cards;
    Properties m_CrewSet;
    std::map<int16_t, Properties> m_Collection;
    std::map<Kind, std::vector<uint8_t>> m_Answers;
    std::vector<Request> m_Requests;
    std::shared_ptr<GarageRules> m_Rules = MakeGarageRules();
    ItemAnswers* m_CrewItems = nullptr;
    int16_t m_CompoundDrawn = 0;
};

} // namespace Orvex
