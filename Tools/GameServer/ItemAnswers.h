// Tools/GameServer/ItemAnswers.h
#pragma once
#include "Tools/GameServer/PeerArithmetic.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class BodyWriter;

// The lobby's answers to the item family's eleven pairs, read and written from their byte layout:
// the gacha and shop tables, the gacha, scout and badge draws, the store purchase hand-over, the
// race items and item slots, the card coin shop and the special shop. The peer holds the rules the
// client only assumes: it draws cards, crew and badge prizes itself from what a test seeds, and
// every price it charges comes from its own tables, never from the request; a paying request whose
// money record differs from the balances held, or whose price the held balance does not cover, is
// refused with mismatch_server_data (20002) and charges nothing. It credits a hand-over's product
// once per transaction, only for a receipt that the store's key (the game settings' receipt key)
// signed for a product it sells, found by the receipt's store code (and by the hand-over's number
// when it names one), answering buy status 1; the same transaction again answers 2, a receipt
// failing verification or for nothing it sells 3, neither crediting anything; a receipt for
// another product than the one numbered or coded is refused with billing_verifier_rejected (22502).
// Receipts and signatures are kept only as a digest of the transaction, and the record of each
// request holds its text keys, never their values. Every table starts empty, the player at level
// 1 with one item slot priced 10 stars.
class ItemAnswers {
public:
    static constexpr int16_t kMismatch = 20002;
    static constexpr int16_t kBillingRejected = 22502;
    // A clan's own request from a player who belongs to none.
    static constexpr int16_t kNoClan = 23510;
    // A dealt-with hand-over's buy_status: credited, handed over before, not paid for.
    static constexpr int32_t kBuyCredited = 1;
    static constexpr int32_t kBuyHandedOver = 2;
    static constexpr int32_t kBuyNotPaid = 3;
    using Properties = std::vector<std::pair<int16_t, int32_t>>;
    using Texts = std::vector<std::pair<int16_t, std::u16string>>;

    enum class Kind {
        kGachaRun, kShopProductBuy, kGachaTable, kShop, kScoutRun, kBadgeGachaRun,
        kPlayerItem, kBuyItemSlot, kCoinShop, kBuyCoinShopCard, kSpecialShop
    };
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
        // What the table tells the client: the pool its draws name, the event badge (0, 1 or
        // 300) with the seconds until the event ends, the lucky points collected (0 to 7), the
        // page background's address, the event's title and the grades the draw gives.
        int32_t poolNo = 0;
        int32_t eventType = 0;
        int32_t expireInSec = 0;
        int32_t luckyPoint = 0;
        std::u16string backgroundUrl{};
        std::u16string title{};
        std::vector<int16_t> grades{};
    };
    static constexpr int32_t kMostLuckyPoints = 7;
    // One scout kind, found by its scout_no: its price for the whole scout, the crew members it
    // brings, drawn from `crew`, and the bonus it pays.
    struct Scout {
        int16_t costKey = 314;
        int32_t costCount = 0;
        int32_t count = 1;
        int16_t bonusKey = 0;
        int32_t bonusCount = 0;
        std::vector<int16_t> crew;
    };
    // A badge draw's prize: an exchange ticket, a money or evolve item key, or else a card.
    struct Prize {
        int16_t key = 0;
        int32_t count = 0;
    };

    // The trophy, coin, gasoline_tank, clan_badge, gacha_point and clover balances, in that order.
    void SetBalances(std::vector<int32_t> balances);
    void SetGacha(int32_t gachaNo, Gacha gacha);
    // A store product: the store's code for it, and what it credits, a money key and an amount.
    void SetProduct(int16_t productNo, std::string storeCode, int16_t moneyKey, int32_t amount);
    // A product the shop table of that category lists.
    void SetShopProduct(int32_t category, int16_t productNo, Properties properties, Texts texts);
    void SetScout(int16_t scoutNo, Scout scout);
    // A crew member's experience is where its level begins: a draw of one already held adds one
    // level, up to the last; a higher grade of a held member's line takes its place and its
    // experience.
    void SetCrewLevel(int16_t crewNo, int32_t level);
    static constexpr int32_t kMostCrewLevel = 10;
    // The experience at which a crew level begins (the constant table's crew levels), and a crew
    // member's record at its level: crew_lv, crew_exp and crew_max_lv.
    static int32_t CrewLevelStart(int32_t level) { return SaturatedToInt32(50 * (int64_t{level} - 1) * level); }
    static Properties CrewRecord(int32_t level);
    // Every scout answers this result and changes nothing, as a refusing server would; 0 draws again.
    void ScriptScoutResult(int16_t result);
    // The next draw, made and paid as any, answers that a card-buy event has just started (23401)
    // or ended (23402), its body the draw's own.
    void ScriptDrawEvent(int16_t result);
    static constexpr int16_t kDrawEventStarted = 23401;
    static constexpr int16_t kDrawEventEnded = 23402;
    // The badge draw's price in clan badges and the prizes it draws from; a prize of key 0 is a
    // blank, which takes the badges and names no item.
    void SetBadgeGacha(int32_t price, std::vector<Prize> prizes);
    // Whether the player belongs to a clan, as the clan's answers hold it: the badge chest is a
    // clan's, refused with kNoClan to a player in none. Any player draws unless set.
    void UseClanOf(std::function<bool()> inClan);
    // The race items offered in a game mode (490 to 498), by item index.
    void SetRaceItems(int32_t gameMode, std::vector<std::pair<int16_t, Properties>> items);
    // The player's item slots and the star price of one more.
    void SetItemSlots(int32_t count, int32_t price);
    // The crew's sale bonus on race items, in ten-thousandths of the price; none unless set.
    void SetRaceItemSaleBonus(int32_t bonus);
    // The race items the player holds, by item number; none unless set.
    void SetRaceItemStock(const std::map<int16_t, int32_t>& stock);
    // What a race start of that game mode pays for its items: each distinct, offered in the mode
    // and within the slots, taken from the player's stock when held, else charged at its offered
    // price less the sale bonus, as the client counts it; -1 when the items break a rule or cost
    // more than the coins held.
    int32_t RaceItemCost(int32_t gameMode, const std::vector<int16_t>& items, int32_t coins);
    // The start's items taken: those in stock spent from it.
    void SpendRaceItemStock(const std::vector<int16_t>& items);
    // A coin shop offer: open_lv, gain_card, card_no and cost_coin among its keys.
    void SetCoinShopOffer(int16_t index, Properties offer);
    void SetLevel(int32_t level);
    // Hand-overs of that store code get this answer and credit nothing: a result other than 1 is a
    // refusal, result 1 carries the buy status (a verification the peer keeps pending, say).
    void ScriptHandOver(std::string storeCode, int16_t result, int32_t buyStatus);
    // The store product behind a pack offer.
    void SetPack(int16_t packType, int16_t productNo, std::u16string storeCode);
    // The draws' pick is repeatable from a seed.
    void SetSeed(uint32_t seed);
    // The player's gacha tutorial: 1 while it is due. The tutorial's draw is free and ends it.
    void SetGachaTutorial(int32_t value);
    // The cards the player holds (card number to count), which the garage's answers share.
    void SetCards(const std::map<int16_t, int32_t>& cards);
    std::map<int16_t, int32_t> GetCards();

    // The encoded answer to a request body of this family; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    std::vector<Request> GetRequests();
    std::vector<int32_t> GetBalances();
    // What the player holds of a card, an exchange ticket or an evolve item.
    int32_t GetHolding(int16_t key);
    int32_t GetCrewLevel(int16_t crewNo);
    // The crew the player holds (a level above 0), by crew number, with their levels.
    std::map<int16_t, int32_t> GetCrew();
    // The digests of the store transactions credited, as they stand and as an earlier run left them.
    std::vector<uint64_t> GetTransactions();
    void SetTransactions(const std::vector<uint64_t>& digests);
    std::map<int16_t, Properties> GetCoinShop();

    static uint32_t RequestId(Kind kind);

private:
    // Each writes what follows the result code of a granted answer and returns the result; a
    // refusal writes nothing and changes nothing.
    using TextValues = std::vector<std::pair<int16_t, std::string>>;
    int16_t Answer(const Request& request, const TextValues& texts, BodyWriter& tail);
    int16_t Draw(const Request& request, BodyWriter& tail);
    int16_t Credit(const Request& request, const TextValues& texts, BodyWriter& tail);
    // The answer's tail of a hand-over dealt with: the status, the money held, no cards.
    int16_t Delivered(int32_t buyStatus, BodyWriter& tail) const;
    void GachaTable(BodyWriter& tail) const;
    void ShopTable(const Request& request, BodyWriter& tail) const;
    int16_t ScoutRun(const Request& request, BodyWriter& tail);
    int16_t BadgeDraw(const Request& request, BodyWriter& tail);
    int16_t RaceItems(const Request& request, BodyWriter& tail) const;
    int16_t BuySlot(const Request& request, BodyWriter& tail);
    void CoinShop(BodyWriter& tail) const;
    int16_t BuyCoinShopCard(const Request& request, BodyWriter& tail);
    int16_t SpecialShop(const Request& request, BodyWriter& tail) const;
    // Whether the request's money record is the one held.
    bool MoneyHeld(const Request& request) const;
    // A repeatable pick below `count`.
    size_t Pick(size_t count);
    // A money balance, or else the holding of that key.
    int32_t& Holding(int16_t key);
    Properties Money() const;

    std::mutex m_Mutex;
    std::vector<int32_t> m_Balances = std::vector<int32_t>(6, 0);
    std::map<int32_t, Gacha> m_Gachas;
    int32_t m_GachaTutorial = 0;
    struct StoreProduct {
        std::string storeCode;
        int16_t moneyKey;
        int32_t amount;
    };
    std::map<int16_t, StoreProduct> m_Products;
    std::map<int16_t, StoreProduct>::const_iterator ProductSelling(const std::string& storeCode) const;
    std::map<int32_t, std::vector<std::pair<int16_t, std::pair<Properties, Texts>>>> m_ShopProducts;
    std::map<int16_t, Scout> m_Scouts;
    std::map<int16_t, int32_t> m_Crew;
    int16_t m_ScoutResult = 0;
    // The event code the next draw answers; 0 for none.
    int16_t m_DrawEvent = 0;
    int32_t m_BadgePrice = 0;
    std::function<bool()> m_InClan;
    std::vector<Prize> m_Prizes;
    std::map<int32_t, std::vector<std::pair<int16_t, Properties>>> m_RaceItems;
    int32_t m_Slots = 1;
    int32_t m_SlotPrice = 10;
    int32_t m_RaceItemSaleBonus = 0;
    std::map<int16_t, Properties> m_CoinShop;
    int32_t m_Level = 1;
    std::map<int16_t, std::pair<int16_t, std::u16string>> m_Packs;
    std::map<std::string, std::pair<int16_t, int32_t>> m_ScriptedHandOvers;
    // Cards, exchange tickets and evolve items the player holds.
    std::map<int16_t, int32_t> m_Held;
    std::set<uint64_t> m_Transactions;
    uint32_t m_Seed = 1;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
