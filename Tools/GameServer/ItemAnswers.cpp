// Tools/GameServer/ItemAnswers.cpp
#include "Tools/GameServer/ItemAnswers.h"

#include "Tools/GameServer/PeerBody.h"

#include <functional>

namespace Orvex {
namespace {

using Keys = std::vector<int16_t>;
using Kind = ItemAnswers::Kind;
using Properties = ItemAnswers::Properties;

constexpr int16_t kPlatformNo = 101;
constexpr int16_t kGachaNo = 161;
constexpr int16_t kGachaCount = 162;
constexpr int16_t kGachaPoolNo = 219;
constexpr int16_t kCardNo = 302;
constexpr int16_t kProductNo = 511;
constexpr int16_t kCostNo = 512;
constexpr int16_t kCostCount = 513;
constexpr int16_t kStoreCode = 521;
constexpr int16_t kSignature = 522;
constexpr int16_t kReceipt = 523;
constexpr int16_t kBuyStatus = 524;
constexpr int16_t kCardCount = 651;
constexpr int16_t kWithClover = 731;
constexpr int16_t kClover = 730;
constexpr int16_t kLuckyPoint = 747;
constexpr int16_t kGachaTutorial = 763;
constexpr int16_t kFirstCardKey = 1001;
// A draw of more cards than the sequence's keys can name is refused.
constexpr int32_t kMostCards = 8998;

struct Shape {
    uint32_t id;
    Kind kind;
    Keys keys;
    Keys otherKeys;
};

const Shape kShapes[] = {
    {0x02CBD6F1u, Kind::kGachaRun, {kGachaNo, kGachaTutorial, kGachaPoolNo, kGachaCount, kWithClover, kCompressing}, {}},
    {0x06151111u, Kind::kShopProductBuy, {kProductNo, kPlatformNo, kCompressing}, {kPlatformNo, kCompressing}},
    {0x060CC081u, Kind::kGachaTable, {kCompressing}, {}},
};

int32_t ValueOf(const Properties& properties, int16_t key) { return PropertyOf(properties, key).value_or(0); }

// The hand-over's texts: a count, then per entry a key and a UTF-8 text.
bool ReadTexts(BodyReader& reader, std::vector<std::pair<int16_t, std::string>>& texts) {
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

BodyWriter& PutCards(BodyWriter& writer, const std::vector<int16_t>& cards) {
    std::map<int16_t, int32_t> counts;
    std::vector<int16_t> order;
    for (int16_t card : cards) {
        if (counts[card]++ == 0)
            order.push_back(card);
    }
    writer.Put<uint32_t>(static_cast<uint32_t>(order.size()));
    for (int16_t card : order) {
        writer.Put<int16_t>(card);
        PutProperties(writer, {{kCardCount, counts[card]}});
    }
    return writer;
}

} // namespace

void ItemAnswers::SetBalances(std::vector<int32_t> balances) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    balances.resize(kMoneyKeys.size());
    m_Balances = std::move(balances);
}

void ItemAnswers::SetGacha(int32_t gachaNo, Gacha gacha) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Gachas[gachaNo] = std::move(gacha);
}

void ItemAnswers::SetProduct(int16_t productNo, int16_t moneyKey, int32_t amount) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Products[productNo] = {moneyKey, amount};
}

void ItemAnswers::SetSeed(uint32_t seed) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Seed = seed;
}

uint32_t ItemAnswers::RequestId(Kind kind) { return ShapeOfKind(kShapes, kind).id; }

std::vector<ItemAnswers::Request> ItemAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

std::vector<int32_t> ItemAnswers::GetBalances() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Balances;
}

int32_t& ItemAnswers::Balance(int16_t key) {
    for (size_t i = 0; i < kMoneyKeys.size(); ++i) {
        if (kMoneyKeys[i] == key)
            return m_Balances[i];
    }
    static int32_t none = 0;
    none = 0;
    return none;
}

std::optional<std::vector<uint8_t>> ItemAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const Shape* shape = ShapeWithId(kShapes, id);
    if (shape == nullptr)
        return std::nullopt;
    Request request;
    request.kind = shape->kind;
    std::vector<std::pair<int16_t, std::string>> texts;
    BodyReader reader(body);
    // The gacha table is a game request: a header and no money record.
    bool decoded = ReadProperties(reader, request.header) &&
                   (shape->kind == Kind::kGachaTable || ReadProperties(reader, request.money));
    if (decoded && shape->kind == Kind::kShopProductBuy)
        decoded = ReadTexts(reader, texts);
    decoded = decoded && reader.AtEnd();
    request.textKeys = KeysOf(texts);

    std::lock_guard<std::mutex> lock(m_Mutex);
    int16_t result = kMismatch;
    Properties answer;
    std::vector<int16_t> cards;
    const Keys keys = KeysOf(request.header);
    if (!decoded)
        request.fault = "undecodable body";
    else if (keys != shape->keys && keys != shape->otherKeys)
        request.fault = "header out of order";
    else if (shape->kind == Kind::kGachaTable)
        result = kSuccess;
    else if (KeysOf(request.money) != kMoneyKeys)
        request.fault = "money record out of order";
    else if (shape->kind == Kind::kGachaRun)
        result = Draw(request, answer, cards);
    else if (request.textKeys != Keys{kReceipt, kSignature, kStoreCode})
        request.fault = "texts out of order";
    else
        result = Credit(request, texts[0].second, answer);
    if (result != kSuccess && request.fault.empty())
        request.fault = "refused";
    request.answered = result;
    m_Requests.push_back(request);
    if (shape->kind == Kind::kGachaTable)
        return GachaTable(result);

    Properties money;
    for (size_t i = 0; i < kMoneyKeys.size(); ++i)
        money.emplace_back(kMoneyKeys[i], m_Balances[i]);
    BodyWriter writer;
    writer.Put<int16_t>(result);
    PutProperties(writer, answer);
    PutProperties(writer, money);
    PutCards(writer, cards);
    return writer.Take();
}

int16_t ItemAnswers::Draw(const Request& request, Properties& answer, std::vector<int16_t>& cards) {
    const int32_t gachaNo = ValueOf(request.header, kGachaNo);
    const auto found = m_Gachas.find(gachaNo);
    const int32_t count = ValueOf(request.header, kGachaCount);
    if (found == m_Gachas.end() || found->second.cards.empty() || count < 1 || count > kMostCards) {
        return kMismatch;
    }
    for (size_t i = 0; i < kMoneyKeys.size(); ++i) {
        if (ValueOf(request.money, kMoneyKeys[i]) != m_Balances[i])
            return kMismatch;
    }
    const Gacha& gacha = found->second;
    const bool clover = ValueOf(request.header, kWithClover) != 0;
    const int16_t costKey = clover ? kClover : gacha.costKey;
    const int64_t price = static_cast<int64_t>(clover ? gacha.cloverCount : gacha.costCount) * count;
    int32_t& balance = Balance(costKey);
    if (balance < price)
        return kMismatch;
    balance -= static_cast<int32_t>(price);
    for (int32_t i = 0; i < count; ++i) {
        m_Seed = m_Seed * 1103515245u + 12345u;
        const int16_t card = gacha.cards[(m_Seed >> 16) % gacha.cards.size()];
        cards.push_back(card);
        answer.emplace_back(static_cast<int16_t>(kFirstCardKey + i), card);
    }
    int32_t& lucky = m_LuckyPoints[gachaNo];
    lucky += count;
    answer.emplace_back(kCardNo, cards.front());
    answer.emplace_back(kLuckyPoint, lucky);
    return kSuccess;
}

int16_t ItemAnswers::Credit(const Request& request, const std::string& receipt, Properties& answer) {
    const auto product = m_Products.find(static_cast<int16_t>(ValueOf(request.header, kProductNo)));
    if (product == m_Products.end())
        return kMismatch;
    // Only a digest of the transaction is kept, never the receipt itself.
    if (!m_Transactions.insert(std::hash<std::string>{}(receipt)).second)
        return kBillingRejected;
    Balance(product->second.first) += product->second.second;
    answer.emplace_back(kBuyStatus, 1);
    return kSuccess;
}

// Result, an empty answer header, the gachas in number order (price, then no grades, the cards and
// no texts), and an empty player header; a refusal lists none.
std::vector<uint8_t> ItemAnswers::GachaTable(int16_t result) const {
    BodyWriter writer;
    writer.Put<int16_t>(result);
    PutProperties(writer, {});
    const std::map<int32_t, Gacha> none;
    const std::map<int32_t, Gacha>& listed = result == kSuccess ? m_Gachas : none;
    writer.Put<uint32_t>(static_cast<uint32_t>(listed.size()));
    for (const auto& [gachaNo, gacha] : listed) {
        writer.Put<int16_t>(static_cast<int16_t>(gachaNo));
        PutProperties(writer,
                      {{kCostNo, gacha.costKey}, {kCostCount, gacha.costCount}, {kWithClover, gacha.cloverCount}});
        writer.Put<uint32_t>(0);
        writer.Put<uint32_t>(static_cast<uint32_t>(gacha.cards.size()));
        for (int16_t card : gacha.cards)
            writer.Put<int16_t>(card);
        writer.Put<uint32_t>(0);
    }
    PutProperties(writer, {});
    return writer.Take();
}

} // namespace Orvex
