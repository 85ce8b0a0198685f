// Assets/garage_data/GarageDataManagerLists.cpp
// The lists the garage screens fill: the cars that may enter a race and the rent cars, the card and
// compound lists with their odds, and the collection list.
#include "Assets/garage_data/GarageDataManager.h"

#include "Assets/net/Common/Def.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/clan/player_clan_rent_car_info.h"
#include "Assets/protocol/garage/game_car_gasoline_info.h"
#include "Assets/protocol/garage/game_car_gasoline_table_info.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/garage/player_car_collection_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/garage/player_card_info.h"
#include "Assets/protocol/vocabulary/prop.h"

#include <algorithm>

namespace Game {

using namespace brask::protocol;
using brask::prop;

namespace {

// It ends in 8 like the cards PlayerCardList gathers in exp, so that method tells it apart by its
// full number to put it at the head of the list.
constexpr int16_t kOnlyExpCard = 5998;

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Whether the record has any of the listed road types, each numbered from `first`; other values match nothing.
bool HasAnyType(const game_car_info* car, const std::vector<int32_t>& types, const std::array<int16_t, 4>& keys, int32_t first) {
    if (car == nullptr)
        return false;
    // With no types listed nothing can match, so an empty list rejects every record.
    return std::any_of(types.begin(), types.end(), [&](int32_t type) {
        // The range test has to come first because type - first indexes an array of four. If first
        // were 10, types 10 to 13 would read keys[0] to keys[3], while 9 and 14 stop before the
        // array is touched.
        return type >= first && type < first + 4 && car->GetPropTable(keys[type - first]) == 1;
    });
}

// True only for the grade directly below MAX_CAR_GRADE. MAX_CAR_GRADE itself and the lower grades
// give false and take the ordinary odds.
bool IsNextGradeRare(int32_t grade) {
    return grade == Common::Def::MAX_CAR_GRADE - 1;
}

} // namespace

// A store without a car table, or a table without this car, counts as not fitting. Callers that
// already hold the store, such as PlayerCardList, use this form directly.
bool GarageDataManager::FitsSpec(const DataStore& data, int16_t carNo, const std::vector<int32_t>& specList) {
    std::shared_ptr<game_car_info> car;
    return data.carTableDic != nullptr && data.carTableDic->GetCarTable(carNo, car) &&
           HasAnyType(car.get(), specList, kSpecKeys, kSpecOnRoad);
}

bool GarageDataManager::FitsSpec(int16_t carNo, const std::vector<int32_t>& specList) {
    const DataStore* data = Data();
    return data != nullptr && FitsSpec(*data, carNo, specList);
}

// Reads kCarTypeKeys and numbers the types from kOnRoad, where FitsSpec uses kSpecKeys and
// kSpecOnRoad, so a track list belongs here and a spec list there.
bool GarageDataManager::FitsTrack(int16_t carNo, const std::vector<int32_t>& trackTypeList) {
    return HasAnyType(GetGameCarInfo(carNo).get(), trackTypeList, kCarTypeKeys, kOnRoad);
}

// Walks the full car list and keeps what the player owns, at most one entry per listed number. A
// null maxGrade drops the extra grade condition; an empty filterList gives an empty result.
std::vector<int16_t> GarageDataManager::OwnedCarList(const std::vector<int32_t>& filterList,
                                                     const std::vector<int32_t>& specList, const int32_t* maxGrade) {
    std::vector<int16_t> result;
    const DataStore* data = Data();
    if (data == nullptr || filterList.empty())
        return result;
    for (int16_t carNo : data->allCarList) {
        // A car's unique form carries the next number, so 1201 is paired with 1202.
        const auto unique = static_cast<int16_t>(carNo + 1);
        if (!IsExistCar(carNo) && !IsExistCar(unique))
            continue;
        // The base car wins when both forms are owned; the unique one stands in only when the base
        // is missing. Grade and spec are then checked on the chosen entry.
        const int16_t entry = IsExistCar(carNo) ? carNo : unique;
        const int32_t grade = GetCarGrade(entry);
        // With maxGrade set, the grade must be in filterList and also equal *maxGrade: filterList
        // {3, 4} with 4 leaves only the cars of grade 4.
        if (!Contains(filterList, grade) || (maxGrade != nullptr && grade != *maxGrade))
            continue;
        if (FitsSpec(entry, specList))
            result.push_back(entry);
    }
    return AllCarSortList(result);
}

std::vector<int16_t> GarageDataManager::GetEnableCarList(const std::vector<int32_t>& filterList,
                                                         const std::vector<int32_t>& specList) {
    return OwnedCarList(filterList, specList, nullptr);
}

std::vector<int16_t> GarageDataManager::GetChallengeAllCarList(const std::vector<int32_t>& filterList,
                                                               const std::vector<int32_t>& specList, int32_t maxGrade) {
    // The address of the parameter is enough here, since OwnedCarList reads it only while it runs.
    return OwnedCarList(filterList, specList, &maxGrade);
}

// Without a store there are no levels to sort by, so the list comes back in the order it was
// given.
std::vector<int16_t> GarageDataManager::AllCarSortList(const std::vector<int16_t>& list) {
    const DataStore* data = Data();
    return data != nullptr ? SortByGradeAndLevel(*data, list) : list;
}

// Each car goes before the first car already placed with a lower grade, or the same grade and a
// lower level: a stable sort, by grade then level, both descending.
std::vector<int16_t> GarageDataManager::SortByGradeAndLevel(const DataStore& data, const std::vector<int16_t>& list) {
    struct Keyed {
        int32_t grade;
        int32_t level;
        int16_t carNo;
    };
    // Grade and level are looked up once per car before sorting, so the comparison itself needs no
    // dictionary access.
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    for (int16_t carNo : list) {
        const std::shared_ptr<player_car_info>* car = data.playerCarDictionary.Find(carNo);
        // Find can give no entry or an entry holding null. Both count as level 0, which places the
        // car after the levelled ones of its grade.
        const int32_t level = car != nullptr && *car != nullptr ? (*car)->GetPropTable(prop::car_lv) : 0;
        keyed.push_back({GetCarGrade(carNo), level, carNo});
    }
    // Cars of grade and level 3/10, 4/2 and 3/12 come out as 4/2, 3/12, 3/10. Equal pairs compare
    // false both ways, as the sort requires, and keep their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.grade != b.grade ? a.grade > b.grade : a.level > b.level;
    });
    std::vector<int16_t> sorted;
    sorted.reserve(keyed.size());
    for (const Keyed& car : keyed)
        sorted.push_back(car.carNo);
    return sorted;
}

// Filters the rent cars by grade and spec as OwnedCarList does owned ones, but keys the result by
// user number, so two users offering the same car both stay in it.
RentCarTable GarageDataManager::GetRentCarDictionary(const std::vector<int32_t>& filterList,
                                                     const std::vector<int32_t>& specList) {
    RentCarTable result;
    // RequestRentCarList fills this list; while it is null the result is empty.
    const std::shared_ptr<std::vector<int64_t>>& users = State().mRentCarUserList;
    if (users == nullptr || filterList.empty())
        return result;
    for (int64_t userNo : *users) {
        const std::shared_ptr<player_clan_rent_car_info> rent = GetRentCarInfo(userNo);
        if (rent == nullptr)
            continue;
        const auto carNo = static_cast<int16_t>(rent->GetPropTable(prop::title_car_no));
        if (Contains(filterList, GetCarGrade(carNo)) && FitsSpec(carNo, specList))
            result.Set(userNo, rent);
    }
    return result;
}

// Takes the first fitting car in list order, so a list sorted by AllCarSortList yields the highest
// grade that fits. 0 means that no car fits.
int16_t GarageDataManager::GetConformCar(const std::vector<int16_t>& carList, const std::vector<int32_t>& trackTypeList) {
    const auto found = std::find_if(carList.begin(), carList.end(),
                                    [&](int16_t carNo) { return FitsTrack(carNo, trackTypeList); });
    return found != carList.end() ? *found : 0;
}

bool GarageDataManager::IsMatchingRentCar(int64_t userNo, const std::vector<int32_t>& trackTypeList) {
    const std::shared_ptr<player_clan_rent_car_info> rent = GetRentCarInfo(userNo);
    return rent != nullptr && FitsTrack(static_cast<int16_t>(rent->GetPropTable(prop::title_car_no)), trackTypeList);
}

std::vector<int16_t> GarageDataManager::GetPlayerCardList(const std::vector<int32_t>& filterList,
                                                          const std::vector<int32_t>& specList) {
    const DataStore* data = Data();
    return data != nullptr ? PlayerCardList(*data, filterList, specList) : std::vector<int16_t>();
}

// Builds three groups and joins them: kOnlyExpCard, then the other cards ending in 8, then the
// cards that pass grade and spec. With 2011, 5998, 1018 and 1011 held and passing, the result is
// 5998, 1018, 1011, 2011.
std::vector<int16_t> GarageDataManager::PlayerCardList(const DataStore& data, const std::vector<int32_t>& filterList,
                                                       const std::vector<int32_t>& specList) {
    std::vector<int16_t> onlyExp;
    std::vector<int16_t> exp;
    std::vector<int16_t> passing;
    // The first two groups need a count of at least 1 and ignore both filters, so they appear even
    // when filterList is empty. The third group has no count check, so a card with count 0 can be
    // listed.
    for (const auto& [cardNo, card] : data.playerCardDictionary) {
        const int32_t count = card != nullptr ? card->GetPropTable(prop::card_count) : 0;
        if (cardNo == kOnlyExpCard && count >= 1)
            onlyExp.push_back(cardNo);
        if (cardNo % 10 == 8 && cardNo != kOnlyExpCard) {
            if (count >= 1)
                exp.push_back(cardNo);
            continue;
        }
        // Cards ending in 8 have already left the loop above, except kOnlyExpCard. The test for 8
        // is what keeps that one out of the passing group.
        if (cardNo % 10 == 8 || cardNo % 10 == 9)
            continue;
        // A grade the filter names twice lists its cards twice.
        const auto times = std::count(filterList.begin(), filterList.end(), GetCarGrade(cardNo));
        if (times != 0 && FitsSpec(data, cardNo, specList))
            passing.insert(passing.end(), static_cast<size_t>(times), cardNo);
    }
    // Each group is sorted by card number on its own, so the order of the groups survives the
    // joining.
    std::sort(exp.begin(), exp.end());
    std::sort(passing.begin(), passing.end());
    onlyExp.insert(onlyExp.end(), exp.begin(), exp.end());
    onlyExp.insert(onlyExp.end(), passing.begin(), passing.end());
    return onlyExp;
}

std::vector<int16_t> GarageDataManager::GetCompoundCardList(int32_t grade) {
    const DataStore* data = Data();
    return data != nullptr ? CompoundCardList(*data, grade) : std::vector<int16_t>();
}

// Every card of the grade in the player's dictionary, whatever its count, except numbers ending in
// 8 or 9, in ascending order.
std::vector<int16_t> GarageDataManager::CompoundCardList(const DataStore& data, int32_t grade) {
    std::vector<int16_t> result;
    for (const auto& [cardNo, card] : data.playerCardDictionary) {
        if (cardNo % 10 != 8 && cardNo % 10 != 9 && GetCarGrade(cardNo) == grade)
            result.push_back(cardNo);
    }
    std::sort(result.begin(), result.end());
    return result;
}

// Returns the chance of staying at the grade and the chance of the next one, which add up to 100
// except for a single card, where both are 0.
std::array<int32_t, 2> GarageDataManager::GetCompoundPercent(int32_t count, int32_t uniqueCount, bool isSameCard,
                                                             int32_t grade) {
    if (count == 1)
        return {0, 0};
    const bool rare = IsNextGradeRare(grade);
    const int32_t step = rare ? 5 : 10;
    int32_t base = rare ? 5 : 10;
    if (count == 3)
        base = isSameCard ? (rare ? 13 : 25) : (rare ? 10 : 20);
    // Three same cards with one unique at an ordinary grade give 25 + 10 * 1 = 35, so {65, 35}. At
    // the rare grade the same cards give 13 + 5 * 1 = 18, so {82, 18}.
    const int32_t next = base + step * uniqueCount;
    return {100 - next, next};
}

// The part of the next-grade chance owed to unique and same cards. The bonuses must match the gaps
// between the bases in GetCompoundPercent, 25 - 20 = 5 and 13 - 10 = 3: three same cards with one
// unique show 15 of their 35.
int32_t GarageDataManager::GetCompoundPlusPercent(int32_t count, int32_t uniqueCount, bool isSameCard, int32_t grade) {
    const bool rare = IsNextGradeRare(grade);
    const int32_t sameBonus = count == 3 && isSameCard ? (rare ? 3 : 5) : 0;
    return (rare ? 5 : 10) * uniqueCount + sameBonus;
}

// Consumption is stored per grade, not per car, so the car's grade is the key into the table. A
// missing row is logged and reported as 0.
int32_t GarageDataManager::GetExpectConsumeGas(int16_t carNo) {
    const DataStore* data = Data();
    std::shared_ptr<game_car_gasoline_info> row;
    if (data == nullptr || data->gasolineTableInfo == nullptr ||
        !data->gasolineTableInfo->GetGasolineTable(static_cast<int16_t>(GetCarGrade(carNo)), row)) {
        Tovrel::Logging::Log::Error("GarageDataManager: no gasoline row for the grade of car " + std::to_string(carNo));
        return 0;
    }
    return row->GetPropTable(prop::consume_count);
}

OrderedMap<int16_t, int32_t> GarageDataManager::GetCollectionCarList(int16_t category,
                                                                     const std::vector<int32_t>& filterList,
                                                                     const std::vector<int32_t>& specList) {
    OrderedMap<int16_t, int32_t> result;
    // RequestCollectionList fills this table. Before that, or for an unknown category, the result
    // is empty.
    const std::shared_ptr<CollectionTable>& collection = State().mCollectionDic;
    const std::shared_ptr<player_car_collection_info>* brand = collection != nullptr ? collection->Find(category) : nullptr;
    if (brand == nullptr || *brand == nullptr || filterList.empty())
        return result;
    const auto& cars = (*brand)->GetCarTable();
    for (const auto& [carNo, value] : cars) {
        // Only numbers ending in 1 become entries; the unique form is folded into its base car
        // below.
        if (carNo % 10 != 1)
            continue;
        const int32_t* unique = cars.Find(static_cast<int16_t>(carNo + 1));
        // State 2 means the unique form has a value other than 0. With 1201 at 1 and 1202 at 1 the
        // entry is 1201 with 2; with 1202 at 0 or absent it keeps its own value, 1.
        const int32_t state = unique != nullptr && *unique != 0 ? 2 : value;
        if (Contains(filterList, GetCarGrade(carNo)) && FitsSpec(carNo, specList))
            result.Set(carNo, state);
    }
    return result;
}

} // namespace Game
