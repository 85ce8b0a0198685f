// Tools/GameServer/GarageAnswers.cpp
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/GarageRules.h"
#include "Tools/GameServer/ItemAnswers.h"

#include "Tools/GameServer/PeerBody.h"

namespace Orvex {
namespace {

using namespace AnswerKeys;

using Bytes = std::vector<uint8_t>;
using Keys = std::vector<int16_t>;
using GarageKind = GarageAnswers::Kind;
using Properties = GarageAnswers::Properties;

// Both a compound and an evolve name the card they produced under this key in the answer's header.
constexpr int16_t kDrawnCardNo = 302;
constexpr int16_t kSellCoin = 370;
// The single card a car make or a cap raise spends travels in the header under this key, apart
// from the card list that tune, sell and compound requests carry in the body.
constexpr int16_t kRawCardNo = 652;
constexpr int16_t kExtTutorial = 762;
// The crew sale's row in the table below writes this same key as the literal 681, so the two have
// to change together.
constexpr int16_t kCrewNo = 681;
// A sale of one of these is refused whatever price it names.
constexpr int16_t kStartingCrew[] = {11101, 11102, 11201, 11202};

// The coins a crew member sells for: its level times its grade's factor; 0 for no grade.
int32_t CrewSalePrice(int32_t crewNo, int32_t level) {
    // Indexed by grade less one, so the range check on the grade has to come before the lookup.
    static constexpr int32_t kFactors[] = {1000, 1200, 1500, 2500, 3000};
    // The grade is the hundreds digit: 11201 % 1000 is 201, and 201 / 100 is grade 2, so at level
    // 3 it sells for 3 * 1200 = 3600. A negative number gives a grade of zero or less and so a
    // price of 0.
    const int32_t grade = crewNo % 1000 / 100;
    return grade >= 1 && grade <= 5 ? level * kFactors[grade - 1] : 0;
}

// One request's wire format. The id selects the row, keys and rawCards steer the reading of the
// request, and fields steers both the answer and the refusal, which keeps those two in the same
// layout.
struct GarageShape {
    uint32_t id;
    GarageKind kind;
    // The header keys in the order the client sets them; either of two where one is optional.
    Keys keys;
    // Filled for the evolve alone, whose key 872 may stand between 871 and kCompressing.
    Keys otherKeys;
    // True when a counted list of cards stands between the header and the money record.
    bool rawCards;
    // What follows the answer's result and header: Level, Money, Cars, carDs, creW, crew Set, Brands.
    const char* fields;
};

// An empty fields string, as for the title car set and the ping test, makes an answer of result
// and header alone. The order of letters is the order of the tables on the wire.
const GarageShape kGarageShapes[] = {
    {0x03E6E941u, GarageKind::kCarMake, {kRawCardNo, kCompressing}, {}, false, "LMCD"},
    {0x0FB6EBC1u, GarageKind::kCarTune, {kCostCoin, kCarNo, kCompressing}, {}, true, "LMCD"},
    {0x0DF27171u, GarageKind::kCarLimit, {kCostCoin, kCarNo, kRawCardNo, kCompressing}, {}, false, "LMCD"},
    {0x0EF25981u, GarageKind::kCarSplit, {kCarNo, kCompressing}, {}, false, "LMCD"},
    {0x05EAB501u, GarageKind::kCardSell, {kSellCoin, kCompressing}, {}, true, "LMD"},
    {0x0A594D41u, GarageKind::kGasolineCharge, {kCarNo, kCostCoin, 725, kCompressing}, {}, false, "MC"},
    {0x08EEC501u, GarageKind::kCrewSell, {kSellCoin, 681, kCompressing}, {}, false, "MWS"},
    {0x0693D771u, GarageKind::kCardCompound, {kCostCoin, kCompressing}, {}, true, "LMD"},
    {0x0B15FC71u, GarageKind::kCardEvolve, {kCostCoin, kCarNo, 871, kCompressing}, {kCostCoin, kCarNo, 871, 872, kCompressing},
     false, "LMCD"},
    {0x0BFE95D1u, GarageKind::kTitleCarSet, {kTitleCarNo, kCompressing}, {}, false, ""},
    {0x0C07A211u, GarageKind::kCrewSet, {688, 689, 690, 691, kCompressing}, {}, false, "S"},
    {0x0FCF5251u, GarageKind::kCarCollection, {kCompressing}, {}, false, "B"},
    {0x0C3EC501u, GarageKind::kPingTest, {kCompressing}, {}, false, ""},
    {0x07E6E1B1u, GarageKind::kExtTutorialSet, {kExtTutorial, kCompressing}, {}, false, "D"},
};

// The header keys an answer repeats of its request: the title car set and the tutorial step taken.
constexpr int16_t kEchoedKeys[] = {kTitleCarNo, kExtTutorial};

// Null for an id outside the table, which is how AnswerBody tells that a request is not for the
// garage.
const GarageShape* GarageShapeOf(uint32_t id) { return ShapeWithId(kGarageShapes, id); }
const GarageShape& GarageShapeOf(GarageKind kind) { return ShapeOfKind(kGarageShapes, kind); }

// Reads a count, then for each card its number and its properties. The vector grows only as cards
// are read, so the count reserves nothing in advance; on failure the cards read so far stay in the
// list.
bool ReadCards(BodyReader& reader, std::vector<std::pair<int16_t, Properties>>& cards) {
    uint32_t count = 0;
    if (!reader.Read(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::pair<int16_t, Properties> card;
        if (!reader.Read(card.first) || !ReadProperties(reader, card.second))
            return false;
        cards.push_back(std::move(card));
    }
    return true;
}

// The parts are read strictly in wire order, and the && chain stops at the first that fails. Bytes
// left over after the money record also fail the request.
bool DecodeRequest(const Bytes& body, const GarageShape& shape, GarageAnswers::Request& request) {
    BodyReader reader(body);
    return ReadProperties(reader, request.header) && (!shape.rawCards || ReadCards(reader, request.rawCards)) &&
           ReadProperties(reader, request.money) && reader.AtEnd();
}

// Apply adds this card and Build names it, so both derive it here from the header's kCarNo and
// cannot disagree.
int16_t EvolvedCard(const GarageAnswers::Request& evolve) {
    return GarageRules::Evolved(static_cast<int16_t>(PropertyOf(evolve.header, kCarNo).value_or(0)));
}

// The answer's whole layout, every table empty, so the client reads the refusal as it would an answer.
Bytes Refused(const GarageShape& shape) {
    BodyWriter writer;
    // For the fields "LMCD" this comes to the result, a zero for the header and four more zeros,
    // one for each table.
    writer.Put(GarageAnswers::kRefused).Put(uint32_t{0});
    for (const char* field = shape.fields; *field != '\0'; ++field)
        writer.Put(uint32_t{0});
    return writer.Take();
}

} // namespace

void GarageAnswers::SetBalances(std::vector<int32_t> balances) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Build indexes the balances by the position of each money key, so the list is brought to
    // exactly that length: a short one gains zeros, a long one loses its tail.
    balances.resize(kMoneyKeys.size());
    m_Balances = std::move(balances);
}

void GarageAnswers::SetCar(int16_t carNo, Properties properties) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Cars[carNo] = std::move(properties);
}

void GarageAnswers::SetCars(std::map<int16_t, Properties> cars) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Cars = std::move(cars);
}

std::map<int16_t, Properties> GarageAnswers::GetCars() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Cars;
}

std::map<int16_t, int32_t> GarageAnswers::GetCards() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Cards;
}

void GarageAnswers::SetCardCount(int16_t cardNo, int32_t count) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Cards[cardNo] = count;
}

void GarageAnswers::SetCards(std::map<int16_t, int32_t> cards) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Cards = std::move(cards);
}

void GarageAnswers::SetCollection(int16_t category, Properties cars) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Collection[category] = std::move(cars);
}

// The pointer is kept, not owned, so the items must outlive their use here. Its methods are called
// while m_Mutex is held and so must not call back into a locking method of this class. With null,
// every crew sale is refused and the crew table goes out empty.
void GarageAnswers::UseCrewOf(ItemAnswers* items) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CrewItems = items;
}

// The body replaces only what Build would write. Requests of the kind are still checked, recorded
// and applied, and a refused one still gets the refusal.
void GarageAnswers::SetAnswer(GarageKind kind, std::vector<uint8_t> body) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answers[kind] = std::move(body);
}

uint32_t GarageAnswers::RequestId(GarageKind kind) { return GarageShapeOf(kind).id; }

// Decodes, checks, records, applies and answers under one lock, so no other thread sees a
// half-applied request and the answer shows exactly the state this request left.
std::optional<std::vector<uint8_t>> GarageAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const GarageShape* shape = GarageShapeOf(id);
    if (shape == nullptr)
        return std::nullopt;
    Request request;
    // Set before decoding, so that even an undecodable body is recorded under its kind.
    request.kind = shape->kind;
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!DecodeRequest(body, *shape, request))
        request.fault = "undecodable body";
    else if (const Keys keys = KeysOf(request.header); keys != shape->keys && keys != shape->otherKeys)
        request.fault = "header out of order";
    else
        request.fault = Refusal(request);
    // Recorded before the outcome is acted on, so refused requests are kept too, each with its
    // fault.
    m_Requests.push_back(request);
    if (!request.fault.empty())
        return Refused(*shape);
    // Has to precede Build, which reads the balances, cars and cards as they stand after the
    // request.
    Apply(request);
    const auto handed = m_Answers.find(request.kind);
    return handed != m_Answers.end() ? handed->second : Build(request);
}

// Takes no lock: the caller must hold m_Mutex, as AnswerBody and GetCardCount do. Looking a card
// up adds no entry for it.
int32_t GarageAnswers::CardCount(int16_t cardNo) const {
    const auto card = m_Cards.find(cardNo);
    return card != m_Cards.end() ? card->second : 0;
}

// Gives the first fault found, or an empty string when the request may be applied. It changes
// nothing, so a refused request leaves the state as it was. The caller holds the lock.
std::string GarageAnswers::Refusal(const Request& request) const {
    if (std::string fault = MoneyRecordFault(request.money, m_Balances); !fault.empty())
        return fault;
    // An absent cost counts as 0. A negative one is refused because Apply subtracts the cost and
    // would add coins.
    const int32_t cost = PropertyOf(request.header, kCostCoin).value_or(0);
    if (cost < 0 || cost > m_Balances[kCoinBalance])
        return "cost beyond the coin held";
    if (PropertyOf(request.header, kSellCoin).value_or(0) < 0)
        return "negative sale";
    if (request.kind == GarageKind::kCrewSell) {
        const int32_t crewNo = PropertyOf(request.header, kCrewNo).value_or(0);
        // The range is checked before narrowing to 16 bits; otherwise 76737, which is 65536 +
        // 11201, could pass for member 11201. A number out of range gets level 0 and is refused as
        // not held.
        const int32_t level = m_CrewItems != nullptr && crewNo >= INT16_MIN && crewNo <= INT16_MAX
                                  ? m_CrewItems->GetCrewLevel(static_cast<int16_t>(crewNo))
                                  : 0;
        if (level <= 0)
            return "crew member not held";
        for (int16_t starting : kStartingCrew)
            if (crewNo == starting)
                return "a starting crew member";
        // The price follows from the level held here, not from anything the request says: member
        // 11301 at level 2 must be sold for 2 * 1500 = 3000.
        if (PropertyOf(request.header, kSellCoin).value_or(0) != CrewSalePrice(crewNo, level))
            return "crew sale at another price";
    }
    const std::optional<int32_t> carNo = PropertyOf(request.header, kCarNo);
    const std::optional<int32_t> titleCarNo = PropertyOf(request.header, kTitleCarNo);
    // A key the header lacks is passed over, so one loop serves the kinds that name a car, a title
    // car or neither.
    for (const std::optional<int32_t>& car : {carNo, titleCarNo}) {
        if (car && m_Cars.count(static_cast<int16_t>(*car)) == 0)
            return "car not held";
    }
    if (const std::optional<int32_t> card = PropertyOf(request.header, kRawCardNo); card && CardCount(static_cast<int16_t>(*card)) < 1)
        return "card not held";
    for (const auto& [cardNo, properties] : request.rawCards) {
        // A listed card without a count reads as 0 and is refused, since each entry must spend at
        // least one.
        const int32_t spent = PropertyOf(properties, kCardCount).value_or(0);
        if (spent < 1 || spent > CardCount(cardNo))
            return "cards beyond those held";
    }
    // The rules are asked last, once the general checks on money, cars and cards have passed.
    return m_Rules->Refusal(request, m_Cars);
}

// Relies on Refusal having returned empty and on the caller's lock; it does not repeat those
// checks.
void GarageAnswers::Apply(const Request& request) {
    // With 5000 coins, a cost of 1200 leaves 3800 and a sale at 3600 leaves 8600; the key that is
    // absent counts as 0.
    m_Balances[kCoinBalance] += PropertyOf(request.header, kSellCoin).value_or(0) - PropertyOf(request.header, kCostCoin).value_or(0);
    for (const auto& [cardNo, properties] : request.rawCards)
        m_Cards[cardNo] -= PropertyOf(properties, kCardCount).value_or(0);
    if (request.kind == GarageKind::kCarMake) {
        const auto cardNo = static_cast<int16_t>(PropertyOf(request.header, kRawCardNo).value_or(0));
        --m_Cards[cardNo];
        // The new car takes the number of the card it was made from and starts at level 1. A car
        // already held under that number keeps its properties, since emplace does not overwrite.
        m_Cars.emplace(cardNo, Properties{{kCarLevel, 1}});
    }
    // A cap raise spends the card it names.
    if (request.kind == GarageKind::kCarLimit)
        --m_Cards[static_cast<int16_t>(PropertyOf(request.header, kRawCardNo).value_or(0))];
    if (request.kind == GarageKind::kCarTune) {
        const auto car = m_Cars.find(static_cast<int16_t>(PropertyOf(request.header, kCarNo).value_or(0)));
        if (car != m_Cars.end())
            car->second = m_Rules->Tuned(request, car->second);
    }
    if (request.kind == GarageKind::kCarSplit)
        m_Cars.erase(static_cast<int16_t>(PropertyOf(request.header, kCarNo).value_or(0)));
    if (request.kind == GarageKind::kTitleCarSet)
        m_Rules->SetTitleCar(static_cast<int16_t>(PropertyOf(request.header, kTitleCarNo).value_or(0)));
    if (request.kind == GarageKind::kCardCompound) {
        // The draw is kept because Build must name the very card added here, not draw again.
        m_CompoundDrawn = m_Rules->Draw(request);
        ++m_Cards[m_CompoundDrawn];
    }
    if (request.kind == GarageKind::kCardEvolve)
        ++m_Cards[EvolvedCard(request)];
    if (request.kind == GarageKind::kCrewSell && m_CrewItems != nullptr) {
        const int32_t crewNo = PropertyOf(request.header, kCrewNo).value_or(0);
        // Level 0 is what Refusal reads as not held, so the same member cannot be sold twice.
        m_CrewItems->SetCrewLevel(static_cast<int16_t>(crewNo), 0);
        // The sold member's place in the team is set to 0 but its key stays, so the set keeps its
        // length and order.
        for (auto& [key, value] : m_CrewSet)
            if (value == crewNo)
                value = 0;
    }
    if (request.kind == GarageKind::kCrewSet) {
        m_CrewSet.clear();
        for (const auto& [key, value] : request.header) {
            // kCompressing is no place in the team, so it is left out; the other pairs keep the
            // header's order.
            if (key != kCompressing)
                m_CrewSet.emplace_back(key, value);
        }
    }
}

// Writes the result, the header and then one table for each letter of the row's fields. It only
// reads state, so it must run after Apply and under the same lock.
std::vector<uint8_t> GarageAnswers::Build(const Request& request) const {
    BodyWriter writer;
    writer.Put(kSuccess);
    Properties header;
    for (int16_t key : kEchoedKeys) {
        if (const std::optional<int32_t> value = PropertyOf(request.header, key))
            header.push_back({key, *value});
    }
    if (request.kind == GarageKind::kCardCompound)
        header.push_back({kDrawnCardNo, m_CompoundDrawn});
    if (request.kind == GarageKind::kCardEvolve)
        header.push_back({kDrawnCardNo, EvolvedCard(request)});
    PutProperties(writer, header);
    for (const char* field = GarageShapeOf(request.kind).fields; *field != '\0'; ++field) {
        switch (*field) {
        case 'M': {
            Properties money;
            for (size_t i = 0; i < kMoneyKeys.size(); ++i)
                money.push_back({kMoneyKeys[i], m_Balances[i]});
            PutProperties(writer, money);
            break;
        }
        case 'C':
            writer.Put(static_cast<uint32_t>(m_Cars.size()));
            for (const auto& [carNo, properties] : m_Cars)
                PutProperties(writer.Put(carNo), properties);
            break;
        case 'D':
            writer.Put(static_cast<uint32_t>(m_Cards.size()));
            // Cards whose count has dropped to 0 are still written, since Apply lowers counts
            // without erasing entries.
            for (const auto& [cardNo, count] : m_Cards)
                PutProperties(writer.Put(cardNo), {{kCardCount, count}});
            break;
        case 'B':
            writer.Put(static_cast<uint32_t>(m_Collection.size()));
            for (const auto& [category, cars] : m_Collection)
                PutProperties(writer.Put(category), cars);
            break;
        case 'W':
            // The crew that remains after a sale, each member by its level.
            if (m_CrewItems == nullptr) {
                // A zero count holds the table's place, so the team that follows it is still read
                // from the right position.
                writer.Put(uint32_t{0});
                break;
            }
            {
                // One copy supplies both the count and the entries, so they agree.
                const std::map<int16_t, int32_t> crew = m_CrewItems->GetCrew();
                writer.Put(static_cast<uint32_t>(crew.size()));
                for (const auto& [crewNo, level] : crew)
                    PutProperties(writer.Put(crewNo), ItemAnswers::CrewRecord(level));
            }
            break;
        case 'S':
            // The player's team: as the crew-set request sent it, or without the member sold.
            PutProperties(writer, m_CrewSet);
            break;
        default:
            writer.Put(uint32_t{0});  // an empty level or crew table
            break;
        }
    }
    return writer.Take();
}

std::vector<GarageAnswers::Request> GarageAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

// The locking counterpart of CardCount for callers outside; code that already holds m_Mutex must
// use CardCount, as the mutex is not recursive.
int32_t GarageAnswers::GetCardCount(int16_t cardNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return CardCount(cardNo);
}

int32_t GarageAnswers::GetCoin() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Balances[kCoinBalance];
}

std::vector<int32_t> GarageAnswers::GetBalances() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Balances;
}

// Stands until a crew-set request replaces it whole or a sale clears a member's place in it.
void GarageAnswers::SetCrewSet(Properties set) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CrewSet = std::move(set);
}

GarageAnswers::Properties GarageAnswers::GetCrewSet() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_CrewSet;
}

} // namespace Orvex
