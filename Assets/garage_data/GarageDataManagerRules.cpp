// Assets/garage_data/GarageDataManagerRules.cpp
// The tuning, over-limit, break and evolve rules: what a step costs and yields, worked out as the
// garage shows it and sends it. Products the screens compute in single precision stay single here;
// the tuning cost is exact decimal.
#include "Assets/garage_data/GarageDataManager.h"

#include "Assets/net/Common/Def.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_info.h"
#include "Assets/protocol/garage/game_car_level_limit_table_info.h"
#include "Assets/protocol/garage/game_car_level_table_info.h"
#include "Assets/protocol/garage/game_card_info.h"
#include "Assets/protocol/garage/game_card_table_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Platform/ManagedRuntime/ManagedDecimal.h"

#include <algorithm>

namespace Game {

using namespace brask::protocol;
using brask::prop;
using Orvex::ManagedDecimal;

namespace {

// Bounds the key arithmetic in GetEvolveCost and GetEvolveItemCount: grades 1 to 5 each have a
// config key, and a grade outside that range yields 0.
constexpr int32_t kEvolveGrades = 5;
// The position is what GetBoosterItem's callers ask by, and the numbers are not in rising order:
// index 0 gives 22613 and index 1 gives 22612. Sorting the list would change which item an index
// means.
constexpr int16_t kBoosterItems[] = {22613, 22612, 22614, 22615};

// The crew bonus as a fraction, in single precision as the screens have it.
float Ratio(int32_t crewPlus) {
    // The bonus counts in ten-thousandths, so 2500 gives 0.25. Both sides must stay floating
    // point, as whole-number division would turn each bonus below 10000 into 0.
    return static_cast<float>(crewPlus) / 10000.0f;
}

// Only logs; the caller still has to pick its own fallback, which is 0 or a null pointer here.
void ReportMissing(const char* rule, const char* what, int32_t number) {
    Tovrel::Logging::Log::Error(std::string("GarageDataManager: ") + rule + " asked of " + what + " " +
                                std::to_string(number) + ", which the tables lack");
}

} // namespace

// The shared lookup behind the price, over-limit, tuning and break rules. A missing card is logged
// under the name of the asking rule and counts as a basis of 0, so the caller's sum carries on
// without an error.
int32_t GarageDataManager::CardBasis(int16_t cardNo, const char* rule) {
    const DataStore* data = Data();
    std::shared_ptr<game_card_info> card;
    if (data == nullptr || data->gameCardDictionary == nullptr || !data->gameCardDictionary->GetCardTable(cardNo, card)) {
        ReportMissing(rule, "card", cardNo);
        return 0;
    }
    return card->GetPropTable(prop::card_basis);
}

// Adds the crew bonus and cuts the fraction off the whole sum: basis 1001 with a bonus of 2500 is
// 1001 + 250.25, which gives 1251.
int32_t GarageDataManager::GetCardPrice(int16_t cardNo, int32_t crewPlus) {
    const auto basis = static_cast<float>(CardBasis(cardNo, "a card price"));
    return static_cast<int32_t>(basis + basis * Ratio(crewPlus));
}

// The basis is that of the card bearing the car's own number, doubled. The negative divisor makes
// the crew bonus a discount: basis 1000 with a bonus of 2500 is 2000 - 500 = 1500.
int32_t GarageDataManager::GetOverLimiteCost(int16_t carNo, int32_t crewPlus) {
    const auto cost = static_cast<float>(2 * CardBasis(carNo, "an over-limit cost"));
    return static_cast<int32_t>(cost + cost * (static_cast<float>(crewPlus) / -10000.0f));
}

// The car supplies only the level and the card supplies the basis, so the two numbers may belong
// to different cars. A car the player lacks costs 0.
int32_t GarageDataManager::CalculateTuningCost(int16_t carNo, int16_t cardNo, int32_t crewPlus) {
    const std::shared_ptr<player_car_info> car = GetPlayerCarInfo(carNo);
    if (car == nullptr) {
        ReportMissing("a tuning cost", "the player's car", carNo);
        return 0;
    }
    const ManagedDecimal basis(CardBasis(cardNo, "a tuning cost"));
    // Every level past the first adds 2 % of the basis.
    const ManagedDecimal perLevel = *ManagedDecimal::FromParts(2, 0, 0, false, 2);
    // Level 1 leaves the basis unchanged; a basis of 1000 at level 11 is 1000 * (1 + 10 * 0.02) =
    // 1200.
    const ManagedDecimal base = basis * (ManagedDecimal(1) + ManagedDecimal(car->GetPropTable(prop::car_lv) - 1) * perLevel);
    const ManagedDecimal rate = ManagedDecimal::FromSingle(Ratio(crewPlus)).value_or(ManagedDecimal());
    // The crew share comes off after the level surcharge: 1200 at a rate of 0.25 leaves 900. The
    // fraction is dropped, not rounded, and a result that ToInt32 cannot deliver becomes 0.
    return (base - base * rate).Truncate().ToInt32().value_or(0);
}

// Unlike GetCardPrice, this cuts the bonus before adding it, and doubles for a unique card only
// afterwards. Basis 101 with a bonus of 2500 gives 101 + 25 = 126, or 252 for a unique card.
int32_t GarageDataManager::CalculateTuningExp(int16_t cardNo, int32_t crewPlus) {
    const int32_t basis = CardBasis(cardNo, "a tuning experience");
    const int32_t experience = basis + static_cast<int32_t>(static_cast<float>(basis) * Ratio(crewPlus));
    return IsUniqueCard(cardNo) ? experience * 2 : experience;
}

// The experience at which a level begins. A missing table or level gives 0 without a log entry,
// which GetExpectLevel cannot tell from a level that needs no experience.
int32_t GarageDataManager::GetMinExpect(int32_t lvl) {
    const DataStore* data = Data();
    std::shared_ptr<game_car_level_info> level;
    if (data == nullptr || data->carLevelTableDic == nullptr ||
        !data->carLevelTableDic->GetLevelTable(static_cast<int16_t>(lvl), level))
        return 0;
    return level->GetPropTable(prop::car_exp);
}

// Walks up from level 1 and stops before the first level whose threshold lies above the total.
// With thresholds 0, 100 and 300, a total of 100 or 150 gives level 2, and 300 or more gives 3.
// This relies on thresholds that rise with the level.
int32_t GarageDataManager::GetExpectLevel(int32_t totalExp) {
    const DataStore* data = Data();
    if (data == nullptr || data->carLevelTableDic == nullptr)
        return 0;
    // The entry count doubles as the highest level, so the table has to be numbered from 1 without
    // gaps.
    const auto levels = static_cast<int32_t>(data->carLevelTableDic->GetLevelTable().Count());
    for (int32_t level = 1; level <= levels; ++level) {
        if (GetMinExpect(level) > totalExp)
            return level - 1;
    }
    return levels;
}

// Takes 70 % of the car's experience plus its card's basis, then adds the crew bonus, itself cut
// to a whole number. Experience 1000 and basis 1000 give 1400; a bonus of 2500 adds 350, and 1750
// is brought down to 1700.
int32_t GarageDataManager::GetExpectBreakExp(int16_t carNo, int32_t crewPlus) {
    const std::shared_ptr<player_car_info> car = GetPlayerCarInfo(carNo);
    if (car == nullptr)
        return 0;
    const float x = static_cast<float>(car->GetPropTable(prop::car_exp) + CardBasis(carNo, "a break experience")) * 0.7f;
    const auto bonus = static_cast<int32_t>(x * Ratio(crewPlus));
    const auto experience = static_cast<int32_t>(x + static_cast<float>(bonus));
    // Whole-number division drops to the hundred below, with 100 as the least. A result of 0
    // therefore comes only from the missing car above.
    return experience < 100 ? 100 : experience / 100 * 100;
}

// The pointer leads into the car's own table, not to a copy, and the shared pointers taken here
// end with the call. Use it at once and do not store it.
const OrderedMap<int16_t, std::shared_ptr<game_car_level_limit_info>>* GarageDataManager::LevelLimits(int16_t carNo) {
    const std::shared_ptr<game_car_info> car = GetGameCarInfo(carNo);
    if (car == nullptr) {
        ReportMissing("the level caps", "car", carNo);
        return nullptr;
    }
    const std::shared_ptr<game_car_level_limit_table_info>& limits = car->GetLevelLimitTableInfo();
    if (limits == nullptr) {
        ReportMissing("the level caps", "the cap table of car", carNo);
        return nullptr;
    }
    return &limits->GetLevelLimitTable();
}

// The first cap is the one a car starts with, so it is no stage: caps 30, 40 and 50 make two
// stages.
int32_t GarageDataManager::GetCarMaxOverLimitCount(int16_t carNo) {
    const auto* limits = LevelLimits(carNo);
    return limits != nullptr ? static_cast<int32_t>(limits->Count()) - 1 : 0;
}

// The stages passed: the place of the cap that equals maxLevel; a level between caps has passed
// the caps below it, never more stages than the table has.
int32_t GarageDataManager::OverLimitCount(int16_t carNo, int32_t maxLevel) {
    const auto* limits = LevelLimits(carNo);
    if (limits == nullptr || limits->Empty())
        return 0;
    // With caps 30, 40 and 50, a maximum of 40 matches at place 1. A maximum of 45 matches none
    // but has two caps below it, which also gives 1.
    int32_t place = 0;
    int32_t below = 0;
    for (const auto& [cap, limit] : *limits) {
        if (cap == maxLevel)
            return place;
        ++place;
        below += cap <= maxLevel ? 1 : 0;
    }
    // After a full walk, place equals the number of caps. The check for an empty table keeps the
    // upper bound at 0 or more, as std::clamp needs its bounds in order.
    return std::clamp(below - 1, 0, place - 1);
}

int32_t GarageDataManager::GetCarOverLimitCount(int16_t carNo) {
    const std::shared_ptr<player_car_info> car = GetPlayerCarInfo(carNo);
    return car != nullptr ? OverLimitCount(carNo, car->GetPropTable(prop::car_max_lv)) : 0;
}

int32_t GarageDataManager::GetRentCarOverLimitCount(int16_t carNo, int32_t maxLvl) {
    return OverLimitCount(carNo, maxLvl);
}

// Counts the caps still above the car's present maximum: with caps 30, 40 and 50, a maximum of 40
// leaves 1. A missing car or table also gives 0, so 0 alone does not prove that the last stage was
// reached.
int32_t GarageDataManager::GetCarEnableOverLimit(int16_t carNo) {
    const std::shared_ptr<player_car_info> car = GetPlayerCarInfo(carNo);
    const auto* limits = car != nullptr ? LevelLimits(carNo) : nullptr;
    if (limits == nullptr)
        return 0;
    const int32_t maxLevel = car->GetPropTable(prop::car_max_lv);
    return static_cast<int32_t>(std::count_if(limits->begin(), limits->end(),
                                              [maxLevel](const auto& entry) { return entry.first > maxLevel; }));
}

// Asks for the car first so that an unknown number gives 0 without the log entry LevelLimits would
// write. The result is the last cap in the map's order, which is the highest only while the caps
// are held in rising order.
int32_t GarageDataManager::GetFullMaxLevel(int16_t carNo) {
    const auto* limits = GetGameCarInfo(carNo) != nullptr ? LevelLimits(carNo) : nullptr;
    if (limits == nullptr)
        return 0;
    int32_t last = 0;
    for (const auto& [cap, limit] : *limits)
        last = cap;
    return last;
}

// Answers with the cost, or -1 when no over-limit is possible. A cost may be 0, for instance when
// the basis is missing, so callers must test for the negative value.
int32_t GarageDataManager::IsEnableOverLimit(int16_t carNo, const game_crew_level_stat_info* engineerInfo) {
    if (GetCarGrade(carNo) == 1)
        return -1;
    // The last digit tells the pair apart: 1232 gives normal 1231 and unique 1232. An owned normal
    // car is preferred as the target, whichever of the two was offered.
    const auto normal = static_cast<int16_t>(carNo / 10 * 10 + 1);
    const auto unique = static_cast<int16_t>(normal + 1);
    const bool offersUnique = carNo == unique;
    int16_t target = 0;
    if (IsExistCar(normal))
        target = normal;
    else if (IsExistCar(unique))
        target = unique;
    else
        return -1;
    // While the target has stages left, the offered kind sets the cost. Once a normal car has none
    // left, only the unique one is still accepted; anything else is refused.
    int16_t costCard = 0;
    if (GetCarEnableOverLimit(target) != 0)
        costCard = offersUnique ? unique : normal;
    else if (target == normal && offersUnique)
        costCard = unique;
    else
        return -1;
    return GetOverLimiteCost(costCard, engineerInfo != nullptr ? engineerInfo->GetPropTable(prop::break_bonus) : 0);
}

// The null checks must stay in front, since the later operands read through both pointers. The car
// must be at its present maximum level with no cap left above it, and the title car is refused.
bool GarageDataManager::IsEnableEvolveCar(int16_t carNo) {
    const std::shared_ptr<player_car_info> car = GetPlayerCarInfo(carNo);
    const DataStore* data = Data();
    return car != nullptr && data != nullptr && GetCarGrade(carNo) < Common::Def::MAX_CAR_GRADE &&
           car->GetPropTable(prop::car_max_lv) == car->GetPropTable(prop::car_lv) && GetCarEnableOverLimit(carNo) == 0 &&
           static_cast<int16_t>(data->titleCarNo) != carNo;
}

// The config keys for the grades follow one another, so grade 3 reads evolve_coin_count1 + 2.
// Reordering those keys would shift the costs.
int32_t GarageDataManager::GetEvolveCost(int16_t carNo) {
    const int32_t grade = GetCarGrade(carNo);
    const DataStore* data = Data();
    if (data == nullptr || grade < 1 || grade > kEvolveGrades)
        return 0;
    return data->Config(static_cast<int16_t>(prop::evolve_coin_count1 + grade - 1));
}

int32_t GarageDataManager::GetEvolveItemCount(int16_t carNo) {
    const int32_t grade = GetCarGrade(carNo);
    const DataStore* data = Data();
    if (data == nullptr || grade < 1 || grade > kEvolveGrades)
        return 0;
    return data->Config(static_cast<int16_t>(prop::evolve_base_count1 + grade - 1));
}

// An index outside the list gives 0, which GetEvolveBusterItemCount takes as no item.
int16_t GarageDataManager::GetBoosterItem(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(std::size(kBoosterItems)) ? kBoosterItems[index] : 0;
}

int32_t GarageDataManager::GetEvolveBusterItemCount(int32_t index) {
    const int16_t item = GetBoosterItem(index);
    const DataStore* data = Data();
    return item != 0 && data != nullptr ? data->Money(item) : 0;
}

// Reduces the car's types to one pair or a single type, and the order of the tests decides. A car
// with all four gives kOnRoad and kOffRoad; one with only kOnRoad and kOffRoadRain completes no
// pair and gives kOnRoad alone.
std::vector<int32_t> GarageDataManager::GetEvolveCarType(const game_car_info* info) {
    const std::vector<int32_t> types = GetCarTypeList(info);
    const auto has = [&](int32_t type) { return std::find(types.begin(), types.end(), type) != types.end(); };
    if (has(kOnRoad) && has(kOffRoad))
        return {kOnRoad, kOffRoad};
    if (has(kOnRoadRain) && has(kOffRoadRain))
        return {kOnRoadRain, kOffRoadRain};
    for (int32_t type : {kOnRoad, kOffRoad, kOnRoadRain, kOffRoadRain}) {
        if (has(type))
            return {type};
    }
    return {};
}

} // namespace Game
