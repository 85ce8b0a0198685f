// Tools/GameServer/ItemAnswers.cpp
#include "Tools/GameServer/ItemAnswers.h"
#include "Tools/GameServer/AnswerKeys.h"

#include "Assets/net/Common/GameSettings.h"
#include "Runtime/Core/Utilities/StoreReceipt.h"
#include "Tools/GameServer/PeerBody.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace Orvex {
namespace {

using namespace AnswerKeys;

using Keys = std::vector<int16_t>;
using ItemKind = ItemAnswers::Kind;
using Properties = ItemAnswers::Properties;

constexpr int16_t kGachaNo = 161;
constexpr int16_t kGachaCount = 162;
constexpr int16_t kGachaEventType = 215;
constexpr int16_t kGachaPoolNo = 219;
constexpr int16_t kBackgroundUrl = 221;
constexpr int16_t kMessageTitle = 576;
constexpr int16_t kCardNo = 302;
constexpr int16_t kTrophy = 314;
constexpr int16_t kGachaPoint = 320;
constexpr int16_t kCostTrophy = 365;
constexpr int16_t kCostClanBadge = 369;
constexpr int16_t kGameModeNo = 480;
// These two are not keys but the lowest and highest value accepted under kGameModeNo, both
// included.
constexpr int16_t kFirstGameMode = 490;
constexpr int16_t kLastGameMode = 498;
constexpr int16_t kProductNo = 511;
constexpr int16_t kCostNo = 512;
constexpr int16_t kCostCount = 513;
constexpr int16_t kBuyNo = 514;
constexpr int16_t kStoreCode = 521;
constexpr int16_t kSignature = 522;
constexpr int16_t kReceipt = 523;
constexpr int16_t kBuyStatus = 524;
constexpr int16_t kScoutNo = 683;
constexpr int16_t kCrewExp = 686;
constexpr int16_t kCrewMaxLevel = 698;
constexpr int16_t kScoutCount = 693;
constexpr int16_t kBonusItemNo = 694;
constexpr int16_t kBonusItemCount = 695;
constexpr int16_t kClover = 730;
constexpr int16_t kWithClover = 731;
constexpr int16_t kSlotCount = 733;
constexpr int16_t kLuckyPoint = 747;
constexpr int16_t kGachaTutorial = 763;
constexpr int16_t kOpenLevel = 841;
constexpr int16_t kGainCard = 842;
constexpr int16_t kIndexNo = 843;
// A draw of more cards than a sequence shows is refused.
constexpr int32_t kMostCards = 8998;

// Drives AnswerBody: the id selects the entry, the key lists are compared with the header in exact
// order, and the last field lays out a refusal. A new request needs an entry here and a case in
// Answer.
struct ItemShape {
    uint32_t id;
    ItemKind kind;
    Keys keys;
    Keys otherKeys;
    // A game request carries no money record.
    bool game;
    // What follows the result of a refusal: an Empty table or the Money held, per field.
    const char* refused;
};

// The refusal letters mirror the sections the matching handler writes on success. A scout run, for
// example, writes five tables with the money second, hence EMEEE. Change a handler's layout and
// its letters must change with it. The shop purchase has a second key list because the recovery
// pass sends no product number.
const ItemShape kItemShapes[] = {
    {0x02CBD6F1u, ItemKind::kGachaRun, {kGachaNo, kGachaTutorial, kGachaPoolNo, kGachaCount, kWithClover, kCompressing}, {},
     false, "EME"},
    {0x06151111u, ItemKind::kShopProductBuy, {kProductNo, kPlatformNo, kCompressing}, {kPlatformNo, kCompressing}, false,
     "EME"},
    {0x060CC081u, ItemKind::kGachaTable, {kCompressing}, {}, true, "EEE"},
    {0x0B2A07A1u, ItemKind::kShop, {kBuyNo, kPlatformNo, kCompressing}, {}, true, "EE"},
    {0x0656FBC1u, ItemKind::kScoutRun,
     {kScoutNo, kCostNo, kCostCount, kScoutCount, kBonusItemNo, kBonusItemCount, kCompressing}, {}, false, "EMEEE"},
    {0x0AD10DA1u, ItemKind::kBadgeGachaRun, {kCostClanBadge, kClanBadge, kCompressing}, {}, false, "EME"},
    {0x0DC8DEA1u, ItemKind::kPlayerItem, {kGameModeNo, kCompressing}, {}, false, "EE"},
    {0x0A9DC151u, ItemKind::kBuyItemSlot, {kCostTrophy, kTrophy, kSlotCount, kCompressing}, {}, false, "EM"},
    {0x05580B11u, ItemKind::kCoinShop, {kCompressing}, {}, false, "EE"},
    {0x017034C1u, ItemKind::kBuyCoinShopCard, {kIndexNo, kCardNo, kCostCoin, kCompressing}, {}, false, "EMEE"},
    {0x03288FE1u, ItemKind::kSpecialShop, {kProductNo, kPlatformNo, kCompressing}, {}, false, "EE"},
};

// BadgeDraw names these prizes in the answer header and not among the cards.
bool IsExchangeTicket(int16_t key) {
    return (key >= 16013 && key <= 16016) || (key >= 16024 && key <= 16026) || (key >= 16034 && key <= 16036);
}

// BadgeDraw lists these prizes in the money record.
bool IsEvolveItem(int16_t key) { return key >= 22611 && key <= 22615; }

// Both ends are excluded, so 1001 to 9999 are cards. m_Held mixes cards with other items, and this
// range is what tells them apart.
bool IsCard(int16_t key) { return key > 1000 && key < 10000; }

// The hand-over's texts: a count, then per entry a key and a UTF-8 text.
bool ReadTexts(BodyReader& reader, std::vector<std::pair<int16_t, std::string>>& texts) {
    // The count comes from the body, so nothing is reserved from it; the loop ends at the first
    // entry that cannot be read. Entries read before a failure stay in the list.
    uint32_t count = 0;
    if (!reader.Read(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        int16_t key = 0;
        std::string text;
        if (!reader.Read(key) || !ReadText(reader, false, text))
            return false;
        texts.emplace_back(key, std::move(text));
    }
    return true;
}

// A table of records that are property tables alone: cards, crew, offers, race items.
template <typename Entries>
BodyWriter& PutRecords(BodyWriter& writer, const Entries& entries) {
    // Takes any container of key and property pairs. A map is written in ascending key order, a
    // vector in the order it was seeded.
    writer.Put<uint32_t>(static_cast<uint32_t>(entries.size()));
    for (const auto& [key, properties] : entries) {
        writer.Put<int16_t>(key);
        PutProperties(writer, properties);
    }
    return writer;
}

// Writes one section per letter: M is the money record, and anything else an empty table, which is
// just a zero count. EME therefore gives a zero count, the money and another zero count.
void Refused(BodyWriter& writer, const char* fields, const Properties& money) {
    for (const char* field = fields; *field != '\0'; ++field) {
        if (*field == 'M')
            PutProperties(writer, money);
        else
            writer.Put<uint32_t>(0);
    }
}

} // namespace

void ItemAnswers::SetBalances(std::vector<int32_t> balances) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Holding and Money index the balances by position in kMoneyKeys, so the sizes must agree.
    // Missing balances become 0 and surplus ones are dropped.
    balances.resize(kMoneyKeys.size());
    m_Balances = std::move(balances);
}

void ItemAnswers::SetGacha(int32_t gachaNo, Gacha gacha) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Replaces the whole gacha, including the lucky points its draws have gathered.
    m_Gachas[gachaNo] = std::move(gacha);
}

void ItemAnswers::SetProduct(int16_t productNo, std::string storeCode, int16_t moneyKey, int32_t amount) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Products[productNo] = {std::move(storeCode), moneyKey, amount};
}

void ItemAnswers::SetShopProduct(int32_t category, int16_t productNo, Properties properties, Texts texts) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Appends, so seeding the same product twice lists it twice.
    m_ShopProducts[category].push_back({productNo, {std::move(properties), std::move(texts)}});
}

void ItemAnswers::SetScout(int16_t scoutNo, Scout scout) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Scouts[scoutNo] = std::move(scout);
}

void ItemAnswers::SetCrewLevel(int16_t crewNo, int32_t level) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Level 0 counts as not held: GetCrew leaves it out, and a draw treats the member as new.
    m_Crew[crewNo] = level;
}

void ItemAnswers::ScriptDrawEvent(int16_t result) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Used up by the next draw that goes through, unlike a scripted scout result, which stays
    // until it is set back to 0.
    m_DrawEvent = result;
}

void ItemAnswers::ScriptScoutResult(int16_t result) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ScoutResult = result;
}

// The experience is the start of the level, as the peer keeps only levels and no progress within
// them.
ItemAnswers::Properties ItemAnswers::CrewRecord(int32_t level) {
    return {{kCrewLevel, level}, {kCrewExp, CrewLevelStart(level)}, {kCrewMaxLevel, kMostCrewLevel}};
}

void ItemAnswers::SetBadgeGacha(int32_t price, std::vector<Prize> prizes) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_BadgePrice = price;
    m_Prizes = std::move(prizes);
}

void ItemAnswers::UseClanOf(std::function<bool()> inClan) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // BadgeDraw calls this while m_Mutex is held, so it must not call a method of this object that
    // locks. With no function set, the clan check is skipped.
    m_InClan = std::move(inClan);
}

void ItemAnswers::SetRaceItems(int32_t gameMode, std::vector<std::pair<int16_t, Properties>> items) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RaceItems[gameMode] = std::move(items);
}

void ItemAnswers::SetItemSlots(int32_t count, int32_t price) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Slots = count;
    m_SlotPrice = price;
}

void ItemAnswers::SetRaceItemSaleBonus(int32_t bonus) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RaceItemSaleBonus = bonus;
}

void ItemAnswers::SetRaceItemStock(const std::map<int16_t, int32_t>& stock) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Overwrites only the items named; other holdings keep their count.
    for (const auto& [itemNo, count] : stock)
        m_Held[itemNo] = count;
}

// Only reckons the price, or gives -1 for a selection that is not allowed; it charges nothing and
// uses up no stock. SpendRaceItemStock does the latter in a separate step.
int32_t ItemAnswers::RaceItemCost(int32_t gameMode, const std::vector<int16_t>& items, int32_t coins) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // An item chosen twice makes the set smaller than the list, which refuses the selection.
    const std::set<int16_t> distinct(items.begin(), items.end());
    const auto offer = m_RaceItems.find(gameMode);
    // A mode without offers passes only with an empty selection. The loop below then never runs,
    // so the end iterator is not dereferenced.
    if (distinct.size() != items.size() || static_cast<int32_t>(items.size()) > m_Slots ||
        (!items.empty() && offer == m_RaceItems.end()))
        return -1;
    int64_t cost = 0;
    for (const int16_t itemNo : items) {
        const auto offered = std::find_if(offer->second.begin(), offer->second.end(),
                                          [itemNo](const auto& entry) { return entry.first == itemNo; });
        if (offered == offer->second.end())
            return -1;
        const auto stock = m_Held.find(itemNo);
        // An item in stock costs nothing, as it is taken from the stock.
        if (stock != m_Held.end() && stock->second > 0)
            continue;
        const auto price = static_cast<float>(ValueOf(offered->second, kCostCount));
        // Truncated item by item: 150 with a bonus of 2500 gives 112.5, so 112, and two such items
        // cost 224, not 225.
        cost += static_cast<int32_t>(price + price * (static_cast<float>(m_RaceItemSaleBonus) / -10000.0f));
    }
    // An empty selection costs 0, which is a valid price and distinct from the refusal.
    return cost <= coins ? static_cast<int32_t>(cost) : -1;
}

void ItemAnswers::SpendRaceItemStock(const std::vector<int16_t>& items) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const int16_t itemNo : items) {
        const auto stock = m_Held.find(itemNo);
        // Items without stock are passed over, since those were priced in coins; the count never
        // drops below zero here.
        if (stock != m_Held.end() && stock->second > 0)
            --stock->second;
    }
}

void ItemAnswers::SetCoinShopOffer(int16_t index, Properties offer) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Replaces the offer at that index, and with it any mark that it was already gained.
    m_CoinShop[index] = std::move(offer);
}

void ItemAnswers::SetLevel(int32_t level) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Level = level;
}

void ItemAnswers::SetPack(int16_t packType, int16_t productNo, std::u16string storeCode) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Packs[packType] = {productNo, std::move(storeCode)};
}

void ItemAnswers::ScriptHandOver(std::string storeCode, int16_t result, int32_t buyStatus) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Kept by store code and not used up, so each later hand-over with that code gets the same
    // answer.
    m_ScriptedHandOvers[std::move(storeCode)] = {result, buyStatus};
}

void ItemAnswers::SetGachaTutorial(int32_t value) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A value of 1 means the free tutorial draw is still due; Draw sets it to 0.
    m_GachaTutorial = value;
}

void ItemAnswers::SetCards(const std::map<int16_t, int32_t>& cards) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Cards are erased first because a range insert leaves existing keys untouched, so old counts
    // would survive. Holdings outside the card range are kept.
    std::erase_if(m_Held, [](const auto& held) { return IsCard(held.first); });
    m_Held.insert(cards.begin(), cards.end());
}

std::map<int16_t, int32_t> ItemAnswers::GetCards() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::map<int16_t, int32_t> cards;
    for (const auto& [key, count] : m_Held)
        if (IsCard(key) && count > 0)
            cards.emplace(key, count);
    return cards;
}

void ItemAnswers::SetSeed(uint32_t seed) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Draws follow from the seed alone, so the same seed and the same sequence of draws give the
    // same cards, crew and prizes.
    m_Seed = seed;
}

uint32_t ItemAnswers::RequestId(ItemKind kind) { return ShapeOfKind(kItemShapes, kind).id; }

std::vector<ItemAnswers::Request> ItemAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

std::vector<int32_t> ItemAnswers::GetBalances() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Balances;
}

int32_t ItemAnswers::GetHolding(int16_t key) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Looking up an unknown key outside the money keys adds it with a count of 0.
    return Holding(key);
}

int32_t ItemAnswers::GetCrewLevel(int16_t crewNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Crew.find(crewNo);
    return found == m_Crew.end() ? 0 : found->second;
}

// Together with SetTransactions this lets the digests be carried over, so that a receipt credited
// earlier is still recognised as handed over.
std::vector<uint64_t> ItemAnswers::GetTransactions() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return {m_Transactions.begin(), m_Transactions.end()};
}

void ItemAnswers::SetTransactions(const std::vector<uint64_t>& digests) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Replaces the digests held and does not merge them.
    m_Transactions = {digests.begin(), digests.end()};
}

std::map<int16_t, int32_t> ItemAnswers::GetCrew() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::map<int16_t, int32_t> held;
    for (const auto& [crewNo, level] : m_Crew) {
        if (level > 0)
            held.emplace(crewNo, level);
    }
    return held;
}

std::map<int16_t, ItemAnswers::Properties> ItemAnswers::GetCoinShop() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_CoinShop;
}

// Gives one view over two stores: money keys lead to m_Balances, any other key to m_Held. It
// returns a reference so callers can charge and credit in place, and takes no lock, so the caller
// must hold m_Mutex.
int32_t& ItemAnswers::Holding(int16_t key) {
    for (size_t i = 0; i < kMoneyKeys.size(); ++i) {
        if (kMoneyKeys[i] == key)
            return m_Balances[i];
    }
    return m_Held[key];
}

// Lists the balances in the order of kMoneyKeys, which MoneyHeld depends on for its comparison.
ItemAnswers::Properties ItemAnswers::Money() const {
    Properties money;
    for (size_t i = 0; i < kMoneyKeys.size(); ++i)
        money.emplace_back(kMoneyKeys[i], m_Balances[i]);
    return money;
}

// Exact equality of keys, order and amounts. A client whose money is out of step by a single coin
// is refused before anything is charged.
bool ItemAnswers::MoneyHeld(const Request& request) const { return request.money == Money(); }

// Advances the seed by one step and maps it to an index below count. The upper bits are used
// because the low bits of such a generator repeat in short cycles. Seed 1 becomes 1103527590,
// which shifts to 16838, so of 10 entries index 8 is picked. A count of 0 would divide by zero;
// the callers rule out empty lists first.
size_t ItemAnswers::Pick(size_t count) {
    m_Seed = m_Seed * 1103515245u + 12345u;
    return (m_Seed >> 16) % count;
}

std::optional<std::vector<uint8_t>> ItemAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const ItemShape* shape = ShapeWithId(kItemShapes, id);
    // An id outside the table is no item request: nothing is recorded and the caller gets no
    // answer.
    if (shape == nullptr)
        return std::nullopt;
    Request request;
    request.kind = shape->kind;
    std::vector<std::pair<int16_t, std::string>> texts;
    BodyReader reader(body);
    // Short-circuits, so a failed header stops the reading, and a game request goes on without
    // looking for a money record.
    bool decoded = ReadProperties(reader, request.header) && (shape->game || ReadProperties(reader, request.money));
    if (decoded && shape->kind == ItemKind::kShopProductBuy)
        decoded = ReadTexts(reader, texts);
    // Bytes left over after the last expected field make the body undecodable too.
    decoded = decoded && reader.AtEnd();
    request.textKeys = KeysOf(texts);

    // Decoding touched only locals; from here on state is read and changed, and the lock covers
    // the handler, the record of the request and the answer.
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Starts as a refusal, so each fault found below keeps it and only Answer can replace it.
    int16_t result = kMismatch;
    BodyWriter tail;
    const Keys keys = KeysOf(request.header);
    // The first fault found is the one recorded. The handlers run only when all layout checks
    // pass, so they can rely on the key order, and Credit on having exactly three texts.
    if (!decoded)
        request.fault = "undecodable body";
    else if (keys != shape->keys && keys != shape->otherKeys)
        request.fault = "header out of order";
    else if (!shape->game && KeysOf(request.money) != kMoneyKeys)
        request.fault = "money record out of order";
    else if (shape->kind == ItemKind::kShopProductBuy && request.textKeys != Keys{kReceipt, kSignature, kStoreCode})
        request.fault = "texts out of order";
    else
        result = Answer(request, texts, tail);
    // A draw's event codes keep the draw's own answer.
    const bool event =
        request.kind == ItemKind::kGachaRun && (result == kDrawEventStarted || result == kDrawEventEnded);
    // A handler refuses with a code alone, so a general text is put in to keep the fault from
    // being empty.
    if (result != kSuccess && !event && request.fault.empty())
        request.fault = "refused";
    request.answered = result;
    // Refused requests are recorded as well, with their fault and the code they were answered
    // with.
    m_Requests.push_back(request);

    BodyWriter writer;
    // The result code leads the body, and the sections from the handler or from the refusal follow
    // it.
    writer.Put<int16_t>(result);
    std::vector<uint8_t> answer = writer.Take();
    if (result != kSuccess && !event) {
        BodyWriter refused;
        // Replaces whatever the handler wrote. The money is read afterwards, so the client
        // receives the balances the peer actually holds.
        Refused(refused, shape->refused, Money());
        tail = std::move(refused);
    }
    const std::vector<uint8_t> rest = tail.Take();
    answer.insert(answer.end(), rest.begin(), rest.end());
    return answer;
}

// Runs with m_Mutex held, so the handlers take no lock. Each writes its sections to the tail and
// returns the result code; a tail is kept for success and for the two draw event codes.
int16_t ItemAnswers::Answer(const Request& request, const TextValues& texts, BodyWriter& tail) {
    switch (request.kind) {
    case ItemKind::kGachaRun: return Draw(request, tail);
    case ItemKind::kShopProductBuy: return Credit(request, texts, tail);
    case ItemKind::kGachaTable: GachaTable(tail); return kSuccess;
    case ItemKind::kShop: ShopTable(request, tail); return kSuccess;
    case ItemKind::kScoutRun: return ScoutRun(request, tail);
    case ItemKind::kBadgeGachaRun: return BadgeDraw(request, tail);
    case ItemKind::kPlayerItem: return RaceItems(request, tail);
    case ItemKind::kBuyItemSlot: return BuySlot(request, tail);
    case ItemKind::kCoinShop: CoinShop(tail); return kSuccess;
    case ItemKind::kBuyCoinShopCard: return BuyCoinShopCard(request, tail);
    case ItemKind::kSpecialShop: return SpecialShop(request, tail);
    }
    return kMismatch;
}

// The tutorial's draw, asked while the player's tutorial is due, is free and ends it. The answer
// names each drawn card by its number with how many of it the draw gave, the first card drawn and
// the gacha's lucky points: a full meter starts again with the next draw.
int16_t ItemAnswers::Draw(const Request& request, BodyWriter& tail) {
    const int32_t gachaNo = ValueOf(request.header, kGachaNo);
    const auto found = m_Gachas.find(gachaNo);
    const int32_t count = ValueOf(request.header, kGachaCount);
    // All reasons to refuse that do not depend on the price are tested before any state changes.
    // At least one card is drawn from here on, so the order list cannot be empty.
    if (found == m_Gachas.end() || found->second.cards.empty() || count < 1 || count > kMostCards ||
        !MoneyHeld(request))
        return kMismatch;
    Gacha& gacha = found->second;
    // Needs both the client's flag and the peer's own state; a client that sends the flag when no
    // tutorial is due pays the normal price.
    const bool tutorial = ValueOf(request.header, kGachaTutorial) == 1 && m_GachaTutorial == 1;
    const bool clover = ValueOf(request.header, kWithClover) != 0;
    const int16_t costKey = clover ? kClover : gacha.costKey;
    // Widened before the multiplication: 300000 a card times 8998 is 2699400000, beyond 32 bits. A
    // plain product could wrap to a small or negative price.
    const int64_t price = tutorial ? 0 : static_cast<int64_t>(clover ? gacha.cloverCount : gacha.costCount) * count;
    int32_t& balance = Holding(costKey);
    if (balance < price)
        return kMismatch;
    // The cast cannot lose anything, as the price is at most the balance, which is itself 32 bits
    // wide.
    balance -= static_cast<int32_t>(price);
    if (tutorial)
        m_GachaTutorial = 0;
    std::map<int16_t, int32_t> drawn;
    std::vector<int16_t> order;
    std::map<int16_t, Properties> cards;
    for (int32_t i = 0; i < count; ++i) {
        // Every entry has the same chance, so a card listed twice in the gacha comes up twice as
        // often.
        const int16_t card = gacha.cards[Pick(gacha.cards.size())];
        // Three records are kept per draw: copies drawn, order of first appearance, and the new
        // total held. Drawing 1011, 1021, 1011 with four of 1011 held and no 1021 gives 2 and 1
        // drawn, the order 1011, 1021, and totals of 6 and 1.
        if (drawn[card]++ == 0)
            order.push_back(card);
        cards[card] = {{kCardCount, ++Holding(card)}};
    }
    const int32_t meter = gacha.luckyPoint >= kMostLuckyPoints ? 0 : gacha.luckyPoint;
    // Added in 64 bits and cut at the maximum, so points beyond a full meter are lost and not
    // carried over.
    gacha.luckyPoint = static_cast<int32_t>(std::min<int64_t>(kMostLuckyPoints, int64_t{meter} + count));
    Properties answer;
    for (int16_t card : order)
        answer.emplace_back(card, drawn[card]);
    answer.emplace_back(kCardNo, order.front());
    answer.emplace_back(kLuckyPoint, gacha.luckyPoint);
    // Sent after the tutorial was cleared, so a tutorial draw reports 0.
    answer.emplace_back(kGachaTutorial, m_GachaTutorial);
    PutProperties(tail, answer);
    PutProperties(tail, Money());
    PutRecords(tail, cards);
    // Taken and reset in one step. An event changes only the result code: the draw has been
    // charged, and its cards are in the holdings.
    const int16_t event = std::exchange(m_DrawEvent, int16_t{0});
    return event != 0 ? event : kSuccess;
}

// A hand-over the peer has dealt with answers success with its buy status: credited, handed over
// before, or not paid for (a receipt the store did not sign, or for nothing it sells), the last two
// crediting nothing. A signed receipt for another product than the one named is refused and stays
// open: the recovery pass hands it over again without a product number, credited by its own code.
int16_t ItemAnswers::Credit(const Request& request, const TextValues& texts, BodyWriter& tail) {
    // The texts' order was checked: receipt, signature, store code.
    const std::optional<StoreReceipt> receipt =
        StoreReceipt::VerifyBase64(texts[0].second, Game::Common::GameSettings::Get(Game::Common::GameSettings::kStoreReceiptKey));
    // A scripted code comes before the receipt's outcome, and no product is credited for it. A
    // scripted success reports its buy status; any other result is a refusal.
    if (const auto scripted = m_ScriptedHandOvers.find(texts[2].second); scripted != m_ScriptedHandOvers.end())
        return scripted->second.first == kSuccess ? Delivered(scripted->second.second, tail) : scripted->second.first;
    // A receipt that failed its check sells nothing, so it shares the end iterator with an unknown
    // product.
    const auto product = receipt ? ProductSelling(receipt->productId) : m_Products.end();
    if (product == m_Products.end())
        return Delivered(kBuyNotPaid, tail);
    // The layout check allows only two headers, and the one from the recovery pass does not start
    // with the product number.
    const bool numbered = KeysOf(request.header).front() == kProductNo;
    if (receipt->productId != texts[2].second || (numbered && ValueOf(request.header, kProductNo) != product->first))
        return kBillingRejected;
    // Only a digest of the transaction is kept, never the receipt itself.
    if (!m_Transactions.insert(std::hash<std::string>{}(receipt->transactionId)).second)
        return Delivered(kBuyHandedOver, tail);
    // Reached only when the digest was new. With 100 held and an amount of 50, the first hand-over
    // gives 150; a repeat reports handed over and leaves 150.
    Holding(product->second.moneyKey) += product->second.amount;
    return Delivered(kBuyCredited, tail);
}

// The map is keyed by product number, so a store code needs a scan. If two products share a code,
// the lower number is found.
std::map<int16_t, ItemAnswers::StoreProduct>::const_iterator ItemAnswers::ProductSelling(
    const std::string& storeCode) const {
    for (auto product = m_Products.begin(); product != m_Products.end(); ++product) {
        if (product->second.storeCode == storeCode)
            return product;
    }
    return m_Products.end();
}

// The answer of every hand-over that is settled, credited or not. Returning success makes
// AnswerBody keep this tail with its buy status; a credit must be booked before the call for the
// money to show it.
int16_t ItemAnswers::Delivered(int32_t buyStatus, BodyWriter& tail) const {
    PutProperties(tail, {{kBuyStatus, buyStatus}});
    PutProperties(tail, Money());
    tail.Put<uint32_t>(0);
    return kSuccess;
}

// An empty answer header, the gachas in number order (their properties, grades, cards and texts),
// and an empty player header.
void ItemAnswers::GachaTable(BodyWriter& tail) const {
    PutProperties(tail, {});
    tail.Put<uint32_t>(static_cast<uint32_t>(m_Gachas.size()));
    for (const auto& [gachaNo, gacha] : m_Gachas) {
        // Gacha numbers are kept in 32 bits but travel in 16.
        tail.Put<int16_t>(static_cast<int16_t>(gachaNo));
        PutProperties(tail, {{kCostNo, gacha.costKey},
                             {kCostCount, gacha.costCount},
                             {kWithClover, gacha.cloverCount},
                             {kGachaPoolNo, gacha.poolNo},
                             {kGachaEventType, gacha.eventType},
                             {kExpireInSec, gacha.expireInSec},
                             {kLuckyPoint, gacha.luckyPoint}});
        // Both lists have the same layout, a count and then the numbers, and the grades must come
        // before the cards.
        for (const std::vector<int16_t>* list : {&gacha.grades, &gacha.cards}) {
            tail.Put<uint32_t>(static_cast<uint32_t>(list->size()));
            for (int16_t value : *list)
                tail.Put<int16_t>(value);
        }
        PutTexts16(tail, {{kBackgroundUrl, gacha.backgroundUrl}, {kMessageTitle, gacha.title}});
    }
    PutProperties(tail, {});
}

// The asked category's products in the order seeded, each its properties and its UTF-16 texts; a
// category none was seeded in lists none.
void ItemAnswers::ShopTable(const Request& request, BodyWriter& tail) const {
    PutProperties(tail, {});
    const auto found = m_ShopProducts.find(ValueOf(request.header, kBuyNo));
    if (found == m_ShopProducts.end()) {
        // An unknown category is still answered with success, with an empty list of products.
        tail.Put<uint32_t>(0);
        return;
    }
    tail.Put<uint32_t>(static_cast<uint32_t>(found->second.size()));
    for (const auto& [productNo, product] : found->second) {
        tail.Put<int16_t>(productNo);
        PutProperties(tail, product.first);
        PutTexts16(tail, product.second);
    }
}

// The scout kind is the peer's own: its price, count and bonus stand whatever the request copied
// from the client's table. A crew member drawn again raises the held one's level and is listed as
// absorbed; one at the last level stays there and only the absorbed list names it. A higher grade
// of a held member's line (job and index) replaces it, which the absorbed list names.
int16_t ItemAnswers::ScoutRun(const Request& request, BodyWriter& tail) {
    // Checked before anything else, so a scripted result charges nothing and draws nobody.
    if (m_ScoutResult != 0)
        return m_ScoutResult;
    const int16_t scoutNo = static_cast<int16_t>(ValueOf(request.header, kScoutNo));
    const auto found = m_Scouts.find(scoutNo);
    if (found == m_Scouts.end() || found->second.crew.empty() || found->second.count < 1 || !MoneyHeld(request))
        return kMismatch;
    const Scout& scout = found->second;
    int32_t& balance = Holding(scout.costKey);
    if (balance < scout.costCount)
        return kMismatch;
    // Paid once for the whole run, not for each member drawn.
    balance -= scout.costCount;
    std::map<int16_t, Properties> crew;
    std::map<int16_t, Properties> absorbed;
    for (int32_t i = 0; i < scout.count; ++i) {
        const int16_t drawn = scout.crew[Pick(scout.crew.size())];
        const auto held = m_Crew.find(drawn);
        // A member at the last level is gone over without a change. The run still counts it as one
        // of its draws.
        if (held != m_Crew.end() && held->second >= kMostCrewLevel) {
            absorbed[drawn] = CrewRecord(held->second);
            continue;
        }
        if (held != m_Crew.end() && held->second > 0) {
            // Absorbed is the copy just drawn, hence level 1, while the crew list shows the held
            // member one level up. Drawn twice in a run, its record is overwritten with the later
            // level.
            absorbed[drawn] = CrewRecord(1);
            crew[drawn] = CrewRecord(++held->second);
            continue;
        }
        int32_t level = 1;
        for (auto line = m_Crew.begin(); line != m_Crew.end(); ++line) {
            const int16_t old = line->first;
            // The thousands digit is the job, the hundreds digit the grade and the last two digits
            // the index. Drawing 11305 while 11205 is held matches on job 1 and index 05 with
            // grade 3 over 2, so 11205 is replaced. A lower grade than the held one does not match
            // and is added beside it.
            if (line->second > 0 && old % 10000 / 1000 == drawn % 10000 / 1000 && old % 100 == drawn % 100 &&
                old % 1000 / 100 < drawn % 1000 / 100) {
                absorbed[old] = CrewRecord(line->second);
                // The new member takes over the level of the one it replaces and does not start at
                // 1.
                level = line->second;
                // The old member may have been drawn earlier in this same run; it must leave the
                // list, as it is no longer held.
                crew.erase(old);
                m_Crew.erase(line);
                // Erasing the entry invalidates the iterator, so the loop must end here.
                break;
            }
        }
        m_Crew[drawn] = level;
        crew[drawn] = CrewRecord(level);
    }
    // Given once per run, and before the money is written, since the bonus may itself be a
    // balance. A key of 0 means the scout has no bonus.
    if (scout.bonusKey != 0)
        Holding(scout.bonusKey) += scout.bonusCount;
    PutProperties(tail, {{kScoutNo, scoutNo}, {kBonusItemNo, scout.bonusKey}, {kBonusItemCount, scout.bonusCount}});
    PutProperties(tail, Money());
    PutRecords(tail, crew);
    PutRecords(tail, absorbed);
    PutProperties(tail, {});
    return kSuccess;
}

// The prize is drawn from the seeded ones and paid into the holding its key names. The money record
// lists only what changed (the clan badges and a money or evolve prize), as the client reads every
// coin, gacha-point or evolve entry there as the prize. A player in no clan has no chest to open.
int16_t ItemAnswers::BadgeDraw(const Request& request, BodyWriter& tail) {
    // Tested first, so a player in no clan gets this code even if the money record is out of step.
    if (m_InClan && !m_InClan())
        return kNoClan;
    if (m_Prizes.empty() || !MoneyHeld(request))
        return kMismatch;
    int32_t& badges = Holding(kClanBadge);
    if (badges < m_BadgePrice)
        return kMismatch;
    badges -= m_BadgePrice;
    // Each entry has the same chance; listing a prize more than once raises its odds.
    const Prize& prize = m_Prizes[Pick(m_Prizes.size())];
    // Holds the new total, not the amount won. The client is sent this total for cards and money,
    // but the amount won for exchange tickets.
    const int32_t held = Holding(prize.key) += prize.count;
    Properties answer;
    // badges is a reference into the balances, so this reads the amount after the price was taken
    // and the prize paid in.
    Properties money = {{kClanBadge, badges}};
    std::map<int16_t, Properties> cards;
    if (IsExchangeTicket(prize.key))
        answer = {{kItemNo, prize.key}, {kItemCount, prize.count}};
    else if (prize.key == kCoin || prize.key == kGachaPoint || IsEvolveItem(prize.key))
        money.emplace_back(prize.key, held);
    else if (prize.key != 0)
        cards[prize.key] = {{kCardCount, held}};
    PutProperties(tail, answer);
    PutProperties(tail, money);
    PutRecords(tail, cards);
    return kSuccess;
}

// A practice or wireless race is sent as the stage mode, so a mode outside 490 to 498 is refused.
int16_t ItemAnswers::RaceItems(const Request& request, BodyWriter& tail) const {
    const int32_t mode = ValueOf(request.header, kGameModeNo);
    if (mode < kFirstGameMode || mode > kLastGameMode)
        return kMismatch;
    PutProperties(tail, {{kSlotCount, m_Slots}});
    // A valid mode without seeded items is a success with an empty table, unlike a mode out of
    // range.
    const auto found = m_RaceItems.find(mode);
    if (found == m_RaceItems.end())
        tail.Put<uint32_t>(0);
    else
        PutRecords(tail, found->second);
    return kSuccess;
}

// The slot count sent must be the one held, and the price is the peer's, not cost_trophy.
int16_t ItemAnswers::BuySlot(const Request& request, BodyWriter& tail) {
    int32_t& stars = Holding(kTrophy);
    // Comparing the slot count keeps a repeated request from buying twice. With 3 slots, 50 stars
    // and a price of 20, the first purchase leaves 4 slots and 30 stars; the same request sent
    // again still says 3 and is refused.
    if (ValueOf(request.header, kSlotCount) != m_Slots || !MoneyHeld(request) || stars < m_SlotPrice)
        return kMismatch;
    stars -= m_SlotPrice;
    ++m_Slots;
    PutProperties(tail, {{kSlotCount, m_Slots}});
    PutProperties(tail, Money());
    return kSuccess;
}

// Lists every offer in index order, including those gained or above the player's level; whether
// one can be bought is decided in BuyCoinShopCard.
void ItemAnswers::CoinShop(BodyWriter& tail) const {
    PutProperties(tail, {});
    PutRecords(tail, m_CoinShop);
}

// The offer must be open at the held level, not yet gained and for the card named; its own cost_coin
// is charged.
int16_t ItemAnswers::BuyCoinShopCard(const Request& request, BodyWriter& tail) {
    const auto found = m_CoinShop.find(static_cast<int16_t>(ValueOf(request.header, kIndexNo)));
    if (found == m_CoinShop.end() || !MoneyHeld(request))
        return kMismatch;
    // A reference into the shop, so the mark set below lasts and the offer cannot be bought a
    // second time.
    Properties& offer = found->second;
    const int16_t card = static_cast<int16_t>(ValueOf(offer, kCardNo));
    const int32_t cost = ValueOf(offer, kCostCoin);
    int32_t& coin = Holding(kCoin);
    // Nothing has changed up to this point, so a refusal leaves coin, offer and cards as they
    // were.
    if (card != ValueOf(request.header, kCardNo) || ValueOf(offer, kGainCard) != 0 ||
        ValueOf(offer, kOpenLevel) > m_Level || coin < cost)
        return kMismatch;
    coin -= cost;
    bool marked = false;
    // Marked in place to keep the order of the offer's properties; the key is added at the end
    // only if the offer was seeded without it.
    for (auto& [key, value] : offer) {
        if (key == kGainCard) {
            value = 1;
            marked = true;
        }
    }
    if (!marked)
        offer.emplace_back(kGainCard, 1);
    const int32_t held = ++Holding(card);
    PutProperties(tail, {{kCardNo, card}});
    PutProperties(tail, Money());
    // The whole shop is sent again, now with this offer marked as gained, followed by the new
    // total of the card bought.
    PutRecords(tail, m_CoinShop);
    PutRecords(tail, std::map<int16_t, Properties>{{card, {{kCardCount, held}}}});
    return kSuccess;
}

int16_t ItemAnswers::SpecialShop(const Request& request, BodyWriter& tail) const {
    // The product number field of the request carries the pack type here; the answer uses the same
    // key for the number of the product actually on sale.
    const auto found = m_Packs.find(static_cast<int16_t>(ValueOf(request.header, kProductNo)));
    if (found == m_Packs.end())
        return kMismatch;
    PutProperties(tail, {{kProductNo, found->second.first}});
    PutTexts16(tail, {{kStoreCode, found->second.second}});
    return kSuccess;
}

} // namespace Orvex
