// Assets/garage_data/GarageDataManager.cpp
// The manager's lookups into the store, the card kinds, the names built from numbers and its events.
#include "Assets/garage_data/GarageDataManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/clan/player_clan_rent_car_info.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/garage/game_card_table_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/garage/player_card_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Localization.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>

namespace Game {

using namespace brask::protocol;
using brask::prop;

namespace {

// The four experience tables run in parallel and share the index ExpIndex gives, so an entry has
// to be added or moved in all of them. Card 3998 is at index 2 and so is worth 5000 and named
// 5,000 EXP. The values do not rise with the grade: 5998, the last, is worth 100.
constexpr int16_t kExpCards[] = {1998, 2998, 3998, 4998, 5998};
constexpr int32_t kExpValues[] = {500, 1000, 5000, 10000, 100};
constexpr const char* kExpPartsKeys[] = {"LUI_EXP_PARTS_500", "LUI_EXP_PARTS_1000", "LUI_EXP_PARTS_5000",
                                         "LUI_EXP_PARTS_10000", "LUI_EXP_PARTS_100"};
constexpr const char* kExpNames[] = {"500 EXP", "1,000 EXP", "5,000 EXP", "10,000 EXP", "100 EXP"};
// Jokers reach grade 6, while the experience cards above stop at grade 5.
constexpr int16_t kJokerCards[] = {1999, 2999, 3999, 4999, 5999, 6999};
// Compared with the hundreds digit GetCarBrand returns: 4231 gives 42 - 40 = 2.
constexpr int16_t kPartnerBrand = 2;

// The place of the number among the five experience cards, or -1.
int ExpIndex(int16_t cardNo) {
    const auto* found = std::find(std::begin(kExpCards), std::end(kExpCards), cardNo);
    return found != std::end(kExpCards) ? static_cast<int>(found - std::begin(kExpCards)) : -1;
}

bool IsIn(const std::string& code, std::initializer_list<const char*> codes) {
    // The codes are compared by content and in full, so case counts: a lower-case code matches
    // none of the lists.
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}

// The model name a market takes of a partner car, counted from 0.
size_t TarvikNameIndex(int16_t carNo, int16_t countryGroup, const std::string& code) {
    // Country group 0 takes the first name whatever the country code says.
    if (countryGroup == 0)
        return 0;
    switch (carNo) {
    case 4231:
        // These three countries are settled before the group is looked at. After them, group 1
        // gives name 3 to US and CA and name 1 to the rest, and every other group gives name 2,
        // even for US.
        if (IsIn(code, {"KR", "JP", "CN"}))
            return 0;
        if (countryGroup == 1)
            return IsIn(code, {"US", "CA"}) ? 3 : 1;
        return 2;
    case 4281: return IsIn(code, {"KR", "JP", "CN", "CL", "VN", "HK"}) ? 0 : 1;
    case 4291: return IsIn(code, {"KR", "JP"}) ? 0 : code == "CN" ? 1 : 2;
    case 5201: return IsIn(code, {"KR", "JP", "CN"}) ? 0 : code == "US" ? 2 : 1;
    case 5211: return IsIn(code, {"KR", "JP"}) ? 0 : 1;
    case 5221: return IsIn(code, {"KR", "JP", "CN"}) ? 0 : 1;
    // The other way round from the cases above: the listed countries take the second name and
    // everyone else the first.
    case 5251: return IsIn(code, {"US", "CA", "CN"}) ? 1 : 0;
    // Cars with a single name, such as 5241, end here.
    default: return 0;
    }
}

int16_t BaseCarNo(int32_t no) {
    // Integer division drops the last digit, so all kinds of a car's cards lead to the car itself:
    // 4237 becomes 423, then 4230, then 4231. A number already ending in 1 is unchanged.
    return static_cast<int16_t>(no / 10 * 10 + 1);
}

// The map's entry of the key, or null when there is no map or no entry.
template <typename Map, typename Key>
auto EntryOrNull(const Map* map, Key key) -> std::remove_cvref_t<decltype(*map->Find(key))> {
    // Callers may pass a null map for a table that does not exist yet. The entry is returned by
    // value, so for a shared pointer the caller holds its own reference to the record.
    const auto* found = map != nullptr ? map->Find(key) : nullptr;
    return found != nullptr ? *found : nullptr;
}

bool IsPartnerName(int16_t base) {
    // Both tests are needed: a car of the partner brand that carNameDic does not list is named by
    // its ordinary CAR_NAME_ key, like any other car.
    return GarageDataManager::GetCarBrand(base) == kPartnerBrand && GarageDataManager::carNameDic().count(base) != 0;
}

} // namespace

const std::map<int16_t, std::vector<std::string>>& GarageDataManager::carNameDic() {
    // Neutral model names, one a market; only the number of names and the choice between them
    // are fixed.
    static const std::map<int16_t, std::vector<std::string>> names = [] {
        // Each count has to cover the highest index TarvikNameIndex can give for that car: 4231
        // can reach index 3 and so has four names.
        const std::pair<int16_t, int> counts[] = {{4231, 4}, {4281, 2}, {4291, 3}, {5201, 3}, {5211, 2},
                                                  {5221, 2}, {5241, 1}, {5251, 2}, {5261, 1}, {5271, 1}};
        std::map<int16_t, std::vector<std::string>> made;
        for (const auto& [carNo, count] : counts) {
            for (int i = 0; i < count; ++i)
                made[carNo].push_back("Tarvik " + std::to_string(carNo) + " " + static_cast<char>('A' + i));
        }
        return made;
    }();
    return names;
}

void GarageDataManager::Construct() {
    dataMan = DataManager::get_instance();
}

DataStore* GarageDataManager::Data() {
    // Construct may have run before the data manager existed, so a null pointer is looked up again
    // here; once found, it is kept.
    if (dataMan == nullptr)
        dataMan = DataManager::get_instance();
    // Still without a data manager, each call logs and returns null, and callers have to test for
    // that before reading a table.
    if (dataMan == nullptr)
        Tovrel::Logging::Log::Error("GarageDataManager: no data store has woken");
    return dataMan != nullptr ? &dataMan->Store() : nullptr;
}

// Nine events follow, each with an add and a remove on its own field. Both of a pair must name the
// same field, or a handler that left would stay joined.
void GarageDataManager::add_changeTitleCarSuccess(ChangeTitleCarSuccess* value) {
    AddHandler(changeTitleCarSuccess, value);
}
void GarageDataManager::remove_changeTitleCarSuccess(ChangeTitleCarSuccess* value) {
    RemoveHandler(changeTitleCarSuccess, value);
}
void GarageDataManager::add_overLimitResultSuccess(OverLimitResultSuccess* value) {
    AddHandler(overLimitResultSuccess, value);
}
void GarageDataManager::remove_overLimitResultSuccess(OverLimitResultSuccess* value) {
    RemoveHandler(overLimitResultSuccess, value);
}
void GarageDataManager::add_breakResultSuccess(BreakResultSuccess* value) {
    AddHandler(breakResultSuccess, value);
}
void GarageDataManager::remove_breakResultSuccess(BreakResultSuccess* value) {
    RemoveHandler(breakResultSuccess, value);
}
void GarageDataManager::add_sellCardSuccess(SellCardSuccess* value) {
    AddHandler(sellCardSuccess, value);
}
void GarageDataManager::remove_sellCardSuccess(SellCardSuccess* value) {
    RemoveHandler(sellCardSuccess, value);
}
void GarageDataManager::add_buildCardSuccess(BuildCardSuccess* value) {
    AddHandler(buildCardSuccess, value);
}
void GarageDataManager::remove_buildCardSuccess(BuildCardSuccess* value) {
    RemoveHandler(buildCardSuccess, value);
}
void GarageDataManager::add_chargeGasolineSuccess(ChargeGasolineSuccess* value) {
    AddHandler(chargeGasolineSuccess, value);
}
void GarageDataManager::remove_chargeGasolineSuccess(ChargeGasolineSuccess* value) {
    RemoveHandler(chargeGasolineSuccess, value);
}
void GarageDataManager::add_tuningResultSuccess(TuningResultSuccess* value) {
    AddHandler(tuningResultSuccess, value);
}
void GarageDataManager::remove_tuningResultSuccess(TuningResultSuccess* value) {
    RemoveHandler(tuningResultSuccess, value);
}
void GarageDataManager::add_compoundResultSuccess(CompoundResultSuccess* value) {
    AddHandler(compoundResultSuccess, value);
}
void GarageDataManager::remove_compoundResultSuccess(CompoundResultSuccess* value) {
    RemoveHandler(compoundResultSuccess, value);
}
void GarageDataManager::add_errorResult(ErrorResult* value) {
    AddHandler(errorResult, value);
}
void GarageDataManager::remove_errorResult(ErrorResult* value) {
    RemoveHandler(errorResult, value);
}

std::shared_ptr<player_car_info> GarageDataManager::GetPlayerCarInfo(int16_t carNo) {
    const DataStore* data = Data();
    // Without a store a null map is passed on, and EntryOrNull turns it into a null record, the
    // same answer as for a car the player does not hold.
    return EntryOrNull(data != nullptr ? &data->playerCarDictionary : nullptr, carNo);
}

int32_t GarageDataManager::GetCarLevel(int16_t itemNo) {
    const std::shared_ptr<player_car_info> car = GetPlayerCarInfo(itemNo);
    // Level 0 stands for a car the player does not hold; IsExistCar asks that question directly.
    return car != nullptr ? car->GetPropTable(prop::car_lv) : 0;
}

std::shared_ptr<game_car_info> GarageDataManager::GetGameCarInfo(int16_t carNo) {
    const DataStore* data = Data();
    std::shared_ptr<game_car_info> car;
    // The tests run left to right, each guarding the next. GetCarTable hands the record out
    // through car, and a lookup that fails returns null whatever it left there.
    if (data == nullptr || data->carTableDic == nullptr || !data->carTableDic->GetCarTable(carNo, car))
        return nullptr;
    return car;
}

std::shared_ptr<player_card_info> GarageDataManager::GetPlayerCardInfo(int16_t cardNo) {
    const DataStore* data = Data();
    return EntryOrNull(data != nullptr ? &data->playerCardDictionary : nullptr, cardNo);
}

int32_t GarageDataManager::GetCardCount(int16_t itemNo) {
    const std::shared_ptr<player_card_info> card = GetPlayerCardInfo(itemNo);
    // A card the player lacks and a held card with a count of 0 read the same.
    return card != nullptr ? card->GetPropTable(prop::card_count) : 0;
}

std::shared_ptr<player_clan_rent_car_info> GarageDataManager::GetRentCarInfo(int64_t key) {
    // The table is absent until the rent-car answer, so get() yields null here and the result is
    // null as well.
    return EntryOrNull(State().mRentCarTableDic.get(), key);
}

std::vector<int32_t> GarageDataManager::GetCarTypeList(const game_car_info* info) {
    std::vector<int32_t> types;
    if (info == nullptr) {
        Tovrel::Logging::Log::Error("GarageDataManager: car types asked of no car record");
        return types;
    }
    // The loop value is both the car type and the index into kCarTypeKeys, whose middle keys are
    // swapped against kSpecKeys: type 1 reads property 474 and type 2 reads 473. Using the other
    // table would exchange rain and off-road.
    for (int32_t type = kOnRoad; type <= kOffRoadRain; ++type) {
        if (info->GetPropTable(kCarTypeKeys[type]) == 1)
            types.push_back(type);
    }
    return types;
}

bool GarageDataManager::InCardTable(int16_t cardNo) {
    const DataStore* data = Data();
    std::shared_ptr<game_card_info> card;
    // Only the return value matters; card is there because the lookup needs somewhere to put the
    // record.
    return data != nullptr && data->gameCardDictionary != nullptr && data->gameCardDictionary->GetCardTable(cardNo, card);
}

bool GarageDataManager::IsPartsCard(int16_t cardNo) {
    const int32_t kind = cardNo % 10;
    // The last digit is tested first, which spares the table lookup for most refusals. It rules
    // out the car's own number (1) and every card ending in 8 or 9, including 6998, which is not
    // an experience card.
    return kind != 1 && kind != 8 && kind != 9 && InCardTable(cardNo);
}

bool GarageDataManager::IsExpCard(int16_t cardNo) {
    return ExpIndex(cardNo) >= 0;
}

int32_t GarageDataManager::GetExpValue(int16_t cardNo) {
    const int index = ExpIndex(cardNo);
    return index >= 0 ? kExpValues[index] : 0;
}

bool GarageDataManager::IsJokerCard(int16_t cardNo) {
    return std::find(std::begin(kJokerCards), std::end(kJokerCards), cardNo) != std::end(kJokerCards);
}

bool GarageDataManager::IsValidCarCard(int16_t cardNo) {
    // This goes by the exact experience and joker numbers, not by the last digit, so 4231 passes
    // when the card table has it, although IsPartsCard refuses it.
    return !IsExpCard(cardNo) && !IsJokerCard(cardNo) && InCardTable(cardNo);
}

int32_t GarageDataManager::GetJokerCardCount(int16_t carNo) {
    // For car 4231 the grade is 4, so a held 4999 would be counted. A number of 0 means the player
    // holds no such card.
    const int16_t jokerNo = GetJokerCardNo(GetCarGrade(carNo));
    return jokerNo != 0 ? GetCardCount(jokerNo) : 0;
}

int16_t GarageDataManager::GetJokerCardNo(int32_t grade) {
    const DataStore* data = Data();
    if (data == nullptr)
        return 0;
    for (const auto& [cardNo, card] : data->playerCardDictionary) {
        // Only the number is looked at, so an entry whose count is 0 is still found. 4999 leaves 9
        // as its last digit and 4 as its thousands, matching grade 4.
        if (cardNo % 10 == 9 && cardNo / 1000 == grade)
            return cardNo;
    }
    return 0;
}

std::string GarageDataManager::GetCarName(int16_t cardNo) {
    // A card is named after its car, so 4232 and 4237 both take the name of 4231.
    const int16_t base = BaseCarNo(cardNo);
    return IsPartnerName(base) ? GetTarvikCarName(base) : "CAR_NAME_" + std::to_string(base);
}

std::string GarageDataManager::GetCardName(int32_t cardNo) {
    const int16_t base = BaseCarNo(cardNo);
    return IsPartnerName(base) ? GetTarvikCarName(base) : Localization::Localize("CAR_NAME_" + std::to_string(base));
}

std::string GarageDataManager::GetTarvikCarName(int16_t carNo) {
    // The number is looked up as given, without BaseCarNo: 4231 is found, 4232 is not. GetCarName
    // and GetCardName pass the base number and check it first, so they do not reach the error
    // below.
    const auto names = carNameDic().find(carNo);
    if (names == carNameDic().end()) {
        Tovrel::Logging::Log::Error("GarageDataManager: no partner model names for car " + std::to_string(carNo));
        return Localization::Localize("CAR_NAME_" + std::to_string(carNo));
    }
    const size_t index = TarvikNameIndex(carNo, GameManager::mirvenCountryGroup, AuthConnector::countryCode);
    // The index is held to the last name, so a choice beyond the list cannot read past its end.
    // The subtraction relies on every list having at least one name, which the counts in
    // carNameDic ensure.
    return names->second[std::min(index, names->second.size() - 1)];
}

std::string GarageDataManager::GetCardBGName(int16_t cardNo) {
    return IsUniqueCard(cardNo) ? "card_special" : "card_normal";
}

std::string GarageDataManager::GetScrollCardIconName(int16_t cardNo) {
    return IsUniqueCard(cardNo) ? "grge_sell_count_wing_sp" : "grge_sell_count_wing_nm";
}

std::string GarageDataManager::GetCarTypeIconSpriteName(int32_t carType) {
    // Indexed by CarType, and the sprite numbers do not follow it: on-road (0) is info3 and
    // off-road rain (3) is info0. A type outside 0 to 3 gets info6.
    static constexpr const char* kSprites[] = {"comm_trac_m_info3", "comm_trac_m_info1", "comm_trac_m_info2",
                                               "comm_trac_m_info0"};
    return carType >= kOnRoad && carType <= kOffRoadRain ? kSprites[carType] : "comm_trac_m_info6";
}

// The last two arguments have no effect on the name, and only a reverse value of 2 adds the
// suffix; 0 and 1 both give the plain track name.
std::string GarageDataManager::GetTrackName(int32_t trackNo, int32_t reverse, int32_t, int32_t) {
    std::string name = Localization::Localize("TRACK_NAME_" + std::to_string(trackNo));
    if (reverse == 2)
        name += Localization::Localize("TN_ADD_REVERSE");
    return name;
}

std::string GarageDataManager::GetJokerPartsName(int16_t cardNo) {
    // Joker 3999 puts its grade, 3, into the text; any other card gives an empty string.
    return IsJokerCard(cardNo) ? LocalizeWithNumber("LUI_JOKER_PARTS", GetCarGrade(cardNo)) : "";
}

std::string GarageDataManager::GetExpPartsName(int16_t cardNo) {
    const int index = ExpIndex(cardNo);
    return index >= 0 ? Localization::Localize(kExpPartsKeys[index]) : "";
}

std::string GarageDataManager::GetExpName(int16_t cardNo) {
    const int index = ExpIndex(cardNo);
    // This text is fixed and not localized, unlike GetExpPartsName, and a card that is no
    // experience card gets a visible placeholder where that method returns an empty string.
    return index >= 0 ? kExpNames[index] : "Unknown EXP";
}

} // namespace Game
