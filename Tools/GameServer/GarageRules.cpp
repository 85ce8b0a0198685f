// Tools/GameServer/GarageRules.cpp
#include "Tools/GameServer/GarageRules.h"

#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/PeerBody.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_rules {

using namespace AnswerKeys;
using GarageKind = GarageAnswers::Kind;

// Property keys, looked up with PropertyOf. An absent key yields an empty optional, and nearly
// every caller here turns that into a default, so a wrong number shows up as a price of zero or a
// missing bonus and not as an error.
constexpr int16_t kSaleCoin = 370;
constexpr int16_t kSpentCardNo = 652;
constexpr int16_t kCarExp = 323;
constexpr int16_t kCarMaxLevel = 325;
constexpr int16_t kTuneExpBonus = 701;
constexpr int16_t kTuneCostBonus = 702;
constexpr int16_t kBreakBonus = 703;
constexpr int16_t kCardSaleBonus = 704;
constexpr int16_t kGasolineBonus = 708;
constexpr int16_t kMaxGasoline = 722;
constexpr int16_t kGasolineTank = 725;

// Cars and cards share this numbering: the thousands are the grade, so 3012 is grade 3.
int32_t Grade(int32_t cardNo) { return cardNo / 1000; }
// The last digit tells the form: 3011 is the normal card and 3012 the unique one, the same pairing
// LimitRefusal builds from its base.
bool IsUniqueCard(int32_t cardNo) { return cardNo % 10 == 2; }
bool IsExpCard(int32_t cardNo) { return cardNo % 1000 == 998; }

// Counts copies, not distinct cards: two entries of 3 and 1 give 4. An entry without a card_count
// adds nothing.
int32_t Copies(const GarageAnswers::Request& request) {
    int32_t copies = 0;
    for (const auto& [cardNo, properties] : request.rawCards)
        copies += PropertyOf(properties, kCardCount).value_or(0);
    return copies;
}

// The client's single-precision reckoning, truncated: a card's price with the engineer's bonus,
// and a limit break's with the discount.
int32_t CardPrice(int32_t basis, int32_t bonus) {
    // Must stay in float and truncate at the end, or prices drift by a coin from the client's. A
    // basis of 150 with a bonus of 2500 gives 187.5, so 187.
    const auto price = static_cast<float>(basis);
    return static_cast<int32_t>(price + price * (static_cast<float>(bonus) / 10000.0f));
}
int32_t LimitBreakCost(int32_t basis, int32_t bonus) {
    // A step costs twice the card's basis before the discount. A basis of 101 with a bonus of 2500
    // gives 202 - 50.5 = 151.5, so 151.
    const auto cost = static_cast<float>(2 * basis);
    return static_cast<int32_t>(cost + cost * (static_cast<float>(bonus) / -10000.0f));
}

} // namespace garage_rules

// A card without a basis leaves sales and tunings that include it unpriced, so they pass the price
// check.
void GarageRules::SetCardBasis(int16_t cardNo, int32_t basis) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CardBasis[cardNo] = basis;
}

void GarageRules::SetCompoundCost(int32_t grade, int32_t cost) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CompoundCost[grade] = cost;
}

void GarageRules::SetLevelCaps(int16_t carNo, std::vector<int32_t> caps) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Stored under the model's base number, so 3011 and 3012 both land on 3010 and share one list.
    // LimitRefusal looks it up the same way.
    m_LevelCaps[static_cast<int16_t>(carNo / 10 * 10)] = std::move(caps);
}

void GarageRules::SetCarLevels(std::vector<int32_t> levelStarts) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LevelStarts = std::move(levelStarts);
}

void GarageRules::SetEngineer(Properties bonuses) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Engineer = std::move(bonuses);
}

void GarageRules::SetManager(Properties bonuses) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Manager = std::move(bonuses);
}

void GarageRules::SetEvolveCost(int32_t grade, int32_t cost) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_EvolveCost[grade] = cost;
}

// Zero stands for no title car, which switches the title car check off.
void GarageRules::SetTitleCar(int16_t carNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_TitleCarNo = carNo;
}

void GarageRules::SetCompoundDraw(int16_t cardNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CompoundDraw = cardNo;
}

int16_t GarageRules::Draw(const GarageAnswers::Request& compound) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A set draw stays in force for later compounds until it is replaced. With none set and no
    // cards in the request the result is 0.
    if (m_CompoundDraw != 0 || compound.rawCards.empty())
        return m_CompoundDraw;
    return compound.rawCards.front().first;
}

// Works on its own copy of the car and returns it; storing the result is up to the caller.
GarageRules::Properties GarageRules::Tuned(const GarageAnswers::Request& tuning, Properties car) const {
    using namespace garage_rules;
    std::lock_guard<std::mutex> lock(m_Mutex);
    const float bonus = static_cast<float>(Bonus(kTuneExpBonus)) / 10000.0f;
    int64_t experience = PropertyOf(car, kCarExp).value_or(0);
    for (const auto& [cardNo, properties] : tuning.rawCards) {
        const auto basis = m_CardBasis.find(cardNo);
        // A card without a basis adds no experience, but the others still count.
        if (basis == m_CardBasis.end())
            continue;
        // The bonus is truncated for one copy before doubling and multiplying. A basis of 101 with
        // a bonus of 2500 gives 101 + 25 = 126, or 252 for a unique card, and three of those add
        // 756.
        const int32_t copy = basis->second + static_cast<int32_t>(static_cast<float>(basis->second) * bonus);
        experience += int64_t{PropertyOf(properties, kCardCount).value_or(0)} * (IsUniqueCard(cardNo) ? 2 * copy : copy);
    }
    // Summed in 64 bits and capped here because the property holds 32 bits.
    const auto gained = static_cast<int32_t>(std::min<int64_t>(experience, INT32_MAX));
    SetPropertyOf(car, kCarExp, gained);
    int32_t level = PropertyOf(car, kCarLevel).value_or(1);
    const int32_t cap = PropertyOf(car, kCarMaxLevel).value_or(static_cast<int32_t>(m_LevelStarts.size()));
    // Index 0 is the start of level 1, so m_LevelStarts[level] is where the next level begins.
    // With starts 0, 100 and 300 and an experience of 250, level 1 moves to 2 and stops there, as
    // 300 is not reached. The level is never lowered, and an empty table leaves it as it was.
    while (level < cap && level < static_cast<int32_t>(m_LevelStarts.size()) && m_LevelStarts[level] <= gained)
        ++level;
    SetPropertyOf(car, kCarLevel, level);
    return car;
}

// Only the thousands change, so the form is kept: 3012 becomes 4012.
int16_t GarageRules::Evolved(int16_t carNo) {
    return static_cast<int16_t>(carNo + 1000);
}

// Lets GarageAnswers create its rules from a forward declaration, since the rules' header already
// includes that of GarageAnswers.
std::shared_ptr<GarageRules> MakeGarageRules() {
    return std::make_shared<GarageRules>();
}

std::string GarageRules::Refusal(const GarageAnswers::Request& request, const std::map<int16_t, Properties>& cars) const {
    using namespace garage_rules;
    // Held for the whole check. The private refusal methods and Bonus take no lock themselves, and
    // the mutex is not recursive, so they must not call a public method that locks.
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::optional<int32_t> carNo = PropertyOf(request.header, kCarNo);
    switch (request.kind) {
    case GarageKind::kCardSell:
        return SaleRefusal(request);
    case GarageKind::kCardCompound:
        return CompoundRefusal(request);
    case GarageKind::kCarTune:
        return TuningRefusal(request, cars);
    case GarageKind::kCarLimit:
        return LimitRefusal(request, cars);
    case GarageKind::kCarMake:
        return MakeRefusal(request, cars);
    case GarageKind::kGasolineCharge:
        return GasolineRefusal(request, cars);
    case GarageKind::kCardEvolve:
        // The price is looked up by the grade of the car before it evolves. A grade without an
        // entry is not priced; a request without a cost counts as 0.
        if (const auto cost = m_EvolveCost.find(Grade(carNo.value_or(0)));
            cost != m_EvolveCost.end() && PropertyOf(request.header, kCostCoin).value_or(0) != cost->second)
            return "evolution price differs";
        if (Grade(carNo.value_or(0)) >= kMaxCarGrade)
            return "evolution of the top grade";
        // An evolution is also barred for the title car, so it goes on into the check of the
        // split.
        [[fallthrough]];
    case GarageKind::kCarSplit:
        return carNo && m_TitleCarNo != 0 && *carNo == m_TitleCarNo ? "the title car" : "";
    default:
        return {};
    }
}

std::string GarageRules::SaleRefusal(const GarageAnswers::Request& request) const {
    using namespace garage_rules;
    int32_t price = 0;
    for (const auto& [cardNo, properties] : request.rawCards) {
        const auto basis = m_CardBasis.find(cardNo);
        // One card without a basis leaves the whole sale unpriced, as a partial sum could not be
        // compared.
        if (basis == m_CardBasis.end())
            return {};
        // The price is truncated per copy and then multiplied: three copies at 187.5 make 561, not
        // 562.
        price += PropertyOf(properties, kCardCount).value_or(0) * CardPrice(basis->second, Bonus(kCardSaleBonus));
    }
    return PropertyOf(request.header, kSaleCoin).value_or(0) != price ? "sale price differs" : "";
}

// Each copy costs its card's basis, 2 % more for every level of the car past the first, less the
// engineer's discount, truncated copy by copy as the client adds them up.
std::string GarageRules::TuningRefusal(const GarageAnswers::Request& request, const std::map<int16_t, Properties>& cars) const {
    using namespace garage_rules;
    // Checked before any lookup, so the limit holds even when no car or card basis is seeded.
    if (Copies(request) > kMaxTuningCopies)
        return "more than 8 tuning copies";
    const auto car = cars.find(static_cast<int16_t>(PropertyOf(request.header, kCarNo).value_or(0)));
    if (car == cars.end())
        return {};
    // The level comes from the held record, not from the request.
    const int64_t level = PropertyOf(car->second, kCarLevel).value_or(1);
    const int64_t kept = 10000 - Bonus(kTuneCostBonus);
    int64_t cost = 0;
    for (const auto& [cardNo, properties] : request.rawCards) {
        const auto basis = m_CardBasis.find(cardNo);
        if (basis == m_CardBasis.end())
            return {};
        // 500000 is 50 times 10000: at level 1 the factor 49 + level is 50, which is the plain
        // basis. A basis of 300 at level 6 with a discount of 1000 gives 300 * 55 * 9000 / 500000
        // = 297 a copy. The inner brackets keep the truncation per copy.
        cost += PropertyOf(properties, kCardCount).value_or(0) * (basis->second * (49 + level) * kept / 500000);
    }
    return PropertyOf(request.header, kCostCoin).value_or(0) != cost ? "tuning price differs" : "";
}

// The car filled to its capacity: the shared tank pays first and each unit beyond it a coin, less
// the manager's bonus in single precision, truncated.
std::string GarageRules::GasolineRefusal(const GarageAnswers::Request& request, const std::map<int16_t, Properties>& cars) const {
    using namespace garage_rules;
    const auto car = cars.find(static_cast<int16_t>(PropertyOf(request.header, kCarNo).value_or(0)));
    if (car == cars.end() || !PropertyOf(car->second, kMaxGasoline))
        return {};
    // A car already at or above its capacity needs nothing and must be priced at 0.
    const int32_t need = std::max(0, PropertyOf(car->second, kMaxGasoline).value_or(0) - PropertyOf(car->second, kCarGasoline).value_or(0));
    const int32_t tank = PropertyOf(request.money, kGasolineTank).value_or(0);
    int32_t price = 0;
    // With a capacity of 500, 100 in the car and 250 in the tank, 400 is needed and 150 is bought.
    // A bonus of 2500 brings that to 112.5, so 112 coins.
    if (tank < need) {
        const auto bought = static_cast<float>(need - tank);
        price = static_cast<int32_t>(bought + bought * (static_cast<float>(PropertyOf(m_Manager, kGasolineBonus).value_or(0)) / -10000.0f));
    }
    return PropertyOf(request.header, kCostCoin).value_or(0) != price ? "gasoline price differs" : "";
}

std::string GarageRules::CompoundRefusal(const GarageAnswers::Request& request) const {
    using namespace garage_rules;
    // Two copies of the same card are enough. A request without cards ends here too, as its count
    // is 0.
    if (Copies(request) < 2)
        return "compound of one card";
    const int32_t grade = request.rawCards.empty() ? 0 : Grade(request.rawCards.front().first);
    for (const auto& [cardNo, properties] : request.rawCards) {
        if (Grade(cardNo) != grade)
            return "compound of two grades";
        if (IsExpCard(cardNo) || grade >= kMaxCarGrade)
            return "compound of a card of the top grade";
    }
    // All cards have one grade by now, so that of the first prices the compound.
    const auto cost = m_CompoundCost.find(grade);
    if (cost != m_CompoundCost.end() && PropertyOf(request.header, kCostCoin).value_or(0) != cost->second)
        return "compound price differs";
    return {};
}

// A step is left while a cap stands above the car's level cap; a normal car taking its unique card
// turns into its unique form without one. The price is reckoned from the car's normal or unique
// card, whichever form the player priced it in.
std::string GarageRules::LimitRefusal(const GarageAnswers::Request& request, const std::map<int16_t, Properties>& cars) const {
    using namespace garage_rules;
    const auto carNo = static_cast<int16_t>(PropertyOf(request.header, kCarNo).value_or(0));
    // 3011 and 3012 both give 3010; adding 1 or 2 gives the normal and the unique card.
    const int32_t base = carNo / 10 * 10;
    const auto caps = m_LevelCaps.find(static_cast<int16_t>(base));
    const auto car = cars.find(carNo);
    const bool turnsUnique = carNo == base + 1 && PropertyOf(request.header, kSpentCardNo).value_or(0) == base + 2;
    if (caps != m_LevelCaps.end() && car != cars.end() && !turnsUnique) {
        const int32_t maxLevel = PropertyOf(car->second, kCarMaxLevel).value_or(0);
        bool stepLeft = false;
        // With caps 10, 15 and 20, a car capped at 15 still has a step to 20, and one capped at 20
        // has none.
        for (const int32_t cap : caps->second)
            stepLeft = stepLeft || cap > maxLevel;
        if (!stepLeft)
            return "no limit break step left";
    }
    const int32_t cost = PropertyOf(request.header, kCostCoin).value_or(0);
    bool priced = false;
    // Either card's price is accepted. The request is refused only if at least one of the two has
    // a basis and none matches.
    for (const int32_t cardNo : {base + 1, base + 2}) {
        const auto basis = m_CardBasis.find(static_cast<int16_t>(cardNo));
        if (basis == m_CardBasis.end())
            continue;
        if (cost == LimitBreakCost(basis->second, Bonus(kBreakBonus)))
            return {};
        priced = true;
    }
    return priced ? "limit break price differs" : "";
}

std::string GarageRules::MakeRefusal(const GarageAnswers::Request& request, const std::map<int16_t, Properties>& cars) const {
    using namespace garage_rules;
    const int32_t base = PropertyOf(request.header, kSpentCardNo).value_or(0) / 10 * 10;
    // Both forms count as the same car: making 3011 is refused while 3012 is held, and the
    // reverse.
    for (const int32_t variant : {base + 1, base + 2})
        if (cars.count(static_cast<int16_t>(variant)) != 0)
            return "car held in either variant";
    return {};
}

// The caller holds m_Mutex. A bonus the engineer lacks is 0, which leaves the price unchanged.
int32_t GarageRules::Bonus(int16_t key) const {
    using namespace garage_rules;
    return PropertyOf(m_Engineer, key).value_or(0);
}

} // namespace Orvex
