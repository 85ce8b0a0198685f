// Assets/garage_data/Tests/GarageListsTests.cpp
// The race-entry and rent-car lists, the card and compound lists with their odds, the gasoline use
// and the collection list.
#include "Assets/garage_data/Tests/GarageScene.h"

#include "Assets/protocol/clan/player_clan_rent_car_info.h"
#include "Assets/protocol/garage/game_car_gasoline_info.h"
#include "Assets/protocol/garage/game_car_gasoline_table_info.h"
#include "Assets/protocol/garage/player_car_collection_info.h"

namespace Game {
namespace {

using namespace brask::protocol;
using Cars = std::vector<int16_t>;

// Entry 472 set to 1 makes a car fit spec type 1 in the car lists. The track checks count from 0,
// so the same car fits track type 0 there.
constexpr std::pair<int16_t, int32_t> kOnRoad = {472, 1};
constexpr std::pair<int16_t, int32_t> kOffRoad = {473, 1};
// The same shift applies here: a car with 475 is found as spec type 4 by the lists and as track
// type 3 by GetConformCar and IsMatchingRentCar.
constexpr std::pair<int16_t, int32_t> kOffRoadRain = {475, 1};

class GarageListsTest : public GarageTest {
protected:
    // Fills the two rent-car members together: the table finds a record by user number, and the
    // list fixes the order in which results come out. A record carries nothing but its car number
    // under 555, so grade and spec have to come from elsewhere. Both members are replaced on each
    // call.
    void RentCars(std::initializer_list<std::pair<int64_t, int16_t>> cars) {
        auto table = std::make_shared<RentCarTable>();
        auto users = std::make_shared<std::vector<int64_t>>();
        for (const auto& [userNo, carNo] : cars) {
            auto rent = player_clan_rent_car_info::New();
            rent->SetPropTable(555, carNo);
            table->Set(userNo, rent);
            users->push_back(userNo);
        }
        Garage().State().mRentCarTableDic = table;
        Garage().State().mRentCarUserList = users;
    }
    // Replaces the whole collection table with one that holds just this category, so nothing from
    // an earlier call in the same test remains.
    void Collection(int16_t category, std::initializer_list<std::pair<int16_t, int32_t>> cars) {
        auto brand = player_car_collection_info::New();
        for (const auto& [carNo, value] : cars)
            brand->SetCarTable(carNo, value);
        auto table = std::make_shared<CollectionTable>();
        table->Set(category, brand);
        Garage().State().mCollectionDic = table;
    }
    // A plain vector lets one comparison check the order of the entries as well as their values.
    static std::vector<std::pair<int16_t, int32_t>> Entries(const OrderedMap<int16_t, int32_t>& map) {
        return {map.begin(), map.end()};
    }
};

TEST_F(GarageListsTest, RaceEntryListSortsByGradeThenLevel) {
    // The list names base cars only, those ending in 1. The unique versions 4232 and 5232 are
    // known to the car table alone, although 5232 turns up in a result below.
    Store().allCarList = {3211, 4231, 3221, 3231, 5231};
    for (int16_t carNo : {3211, 4231, 4232, 3221, 3231, 5231, 5232})
        TableCar(carNo, {kOnRoad});
    HoldCar(3211, {{324, 5}});
    HoldCar(4231, {{324, 1}});
    HoldCar(3221, {{324, 9}});
    HoldCar(3231, {{324, 5}});
    // Grade outranks level: 4231 leads at level 1. Within grade 3, level 9 comes before the two
    // cars at level 5. That tie ends as 3211, 3231, which is both the given order and the number
    // order, so the test leaves open which of them decides.
    EXPECT_EQ(Garage().GetEnableCarList({3, 4}, {1}), (Cars{4231, 3221, 3211, 3231}));
    EXPECT_EQ(Garage().AllCarSortList({3211, 4231, 3221, 3231}), (Cars{4231, 3221, 3211, 3231}));

    // Level 20 against the base car's level 1 shows that the higher level does not win the choice
    // between versions.
    HoldCar(4232, {{324, 20}});
    EXPECT_EQ(Garage().GetEnableCarList({4}, {1}), (Cars{4231})) << "the base car of a player holding both";
    HoldCar(5232, {});
    EXPECT_EQ(Garage().GetEnableCarList({5}, {1}), (Cars{5232})) << "only the unique version held";

    EXPECT_TRUE(Garage().GetEnableCarList({}, {1}).empty());
    EXPECT_TRUE(Garage().GetEnableCarList({3, 4}, {}).empty());
    EXPECT_TRUE(Garage().GetEnableCarList({3, 4}, {0, 5}).empty()) << "spec types outside 1 to 4 match nothing";
    EXPECT_TRUE(Garage().GetEnableCarList({3}, {2, 4}).empty()) << "on-road cars only";
    EXPECT_EQ(Garage().GetEnableCarList({3}, {1, 3, 1}), (Cars{3221, 3211, 3231})) << "each car once";

    // The last argument narrows the result to grade 4, so the grade 3 cars held drop out even
    // though grade 3 is asked for. No grade above 4 is requested, so the test does not settle
    // whether 4 is a minimum or an exact match.
    EXPECT_EQ(Garage().GetChallengeAllCarList({3, 4}, {1}, 4), (Cars{4231}));
    EXPECT_TRUE(Garage().GetChallengeAllCarList({3}, {1}, 4).empty());
}

TEST_F(GarageListsTest, CarsAndRentCarsForTheRaceTracks) {
    TableCar(3211, {kOnRoad});
    TableCar(3221, {kOffRoadRain});
    TableCar(3231, {kOffRoad, kOnRoad});
    // The order of the cars decides, not that of the track types: 3221 fits type 3, which is named
    // first, yet 3211 is returned because it stands first. The next line swaps the cars and gets
    // 3221.
    EXPECT_EQ(Garage().GetConformCar({3211, 3221, 3231}, {3, 0}), 3211) << "the first car fitting either type";
    EXPECT_EQ(Garage().GetConformCar({3221, 3211}, {3, 0}), 3221);
    // The two cars carry 472 and 475 only, and neither answers to track type 2. Car number 0 means
    // that none fits.
    EXPECT_EQ(Garage().GetConformCar({3211, 3221}, {2}), 0);
    EXPECT_EQ(Garage().GetConformCar({3211}, {4, -1}), 0) << "track types outside 0 to 3 match nothing";

    EXPECT_TRUE(Garage().GetRentCarDictionary({3}, {1}).Empty()) << "before the rent-car answer";
    // The user numbers are in neither rising nor falling order, so a sorted result would fail the
    // check on order below.
    RentCars({{900, 3221}, {700, 3211}, {800, 4231}});
    TableCar(4231, {kOnRoad});
    const RentCarTable rent = Garage().GetRentCarDictionary({3, 4}, {1, 4});
    std::vector<int64_t> users;
    for (const auto& [userNo, record] : rent)
        users.push_back(userNo);
    EXPECT_EQ(users, (std::vector<int64_t>{900, 700, 800})) << "in the rent-car list's order";
    EXPECT_EQ(Garage().GetRentCarDictionary({4}, {1}).Count(), 1u);
    EXPECT_TRUE(Garage().GetRentCarDictionary({}, {1}).Empty());
    // This call takes track types from 0, while GetRentCarDictionary takes spec types from 1. User
    // 900's car 3221 is therefore found with 4 above and with 3 here.
    EXPECT_TRUE(Garage().IsMatchingRentCar(900, {3}));
    EXPECT_FALSE(Garage().IsMatchingRentCar(900, {0, 1}));
    EXPECT_FALSE(Garage().IsMatchingRentCar(901, {3})) << "a user the list lacks";
}

TEST_F(GarageListsTest, PlayerCardList) {
    TableCar(1231, {kOnRoad});
    TableCar(2231, {kOnRoad});
    TableCar(2241, {kOffRoad});
    // The cards are held in mixed order, so the results cannot pass by merely keeping it. Numbers
    // ending in 998 need a count above 0 to be listed: 2998 stays out. Ordinary cards do not: 1231
    // is listed with a count of 0. Card 3999 is held but appears in no result.
    for (const auto& [cardNo, count] : std::initializer_list<std::pair<int16_t, int32_t>>{
             {5998, 0}, {3998, 1}, {2231, 1}, {1998, 2}, {1231, 0}, {3999, 1}, {2241, 1}, {2998, 0}})
        HoldCard(cardNo, count);
    EXPECT_EQ(Garage().GetPlayerCardList({1, 2}, {1}), (Cars{1998, 3998, 1231, 2231}))
        << "held experience cards first, then the passing cards by number, counts not looked at";
    HoldCard(5998, 1);
    // 5998 comes before 1998 and 3998, so the experience cards follow neither their numbers nor
    // the order in which they were held.
    EXPECT_EQ(Garage().GetPlayerCardList({1, 2}, {1}), (Cars{5998, 1998, 3998, 1231, 2231}));
    // An empty grade list or spec list removes the ordinary cards but not the experience cards,
    // which pass no such filter.
    EXPECT_EQ(Garage().GetPlayerCardList({}, {1}), (Cars{5998, 1998, 3998}));
    EXPECT_EQ(Garage().GetPlayerCardList({1, 2}, {}), (Cars{5998, 1998, 3998}));
    EXPECT_EQ(Garage().GetPlayerCardList({2, 2}, {5, 2}), (Cars{5998, 1998, 3998, 2241, 2241}))
        << "a grade named twice lists its cards twice";
}

TEST_F(GarageListsTest, CompoundListAndOdds) {
    for (int16_t cardNo : {2232, 2998, 1231, 2999, 2231, 3231})
        HoldCard(cardNo, 1);
    // 2998 and 2999 also begin with 2 but are not offered as compound material.
    EXPECT_EQ(Garage().GetCompoundCardList(2), (Cars{2231, 2232}));
    EXPECT_TRUE(Garage().GetCompoundCardList(6).empty());

    struct Case {
        int32_t count;
        int32_t unique;
        bool same;
        int32_t grade;
        // The two shares add up to 100, except for a single card, which gives 0 and 0.
        std::array<int32_t, 2> percent;
        int32_t plus;
    };
    // The second share is a base plus the bonus. The base is 10 for two cards and 20 for three,
    // halved at grade 5. Each unique card adds 10, or 5 at grade 5. Three of the same card add 5,
    // or 3 at grade 5; two add nothing. For 3, 1, true, 5 that is 10 + 5 + 3 = 18, with a bonus of
    // 8.
    const Case cases[] = {
        {1, 1, true, 3, {0, 0}, 10},   {3, 0, true, 5, {87, 13}, 3},  {3, 1, false, 5, {85, 15}, 5},
        {2, 0, false, 5, {95, 5}, 0},  {3, 2, true, 2, {55, 45}, 25}, {2, 1, true, 2, {80, 20}, 10},
        {2, 0, true, 5, {95, 5}, 0},   {3, 1, true, 5, {82, 18}, 8},  {3, 1, true, 4, {65, 35}, 15},
        {2, 2, true, 4, {70, 30}, 20}, {3, 0, false, 4, {80, 20}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GarageDataManager::GetCompoundPercent(c.count, c.unique, c.same, c.grade), c.percent)
            << c.count << ", " << c.unique << ", " << c.same << ", " << c.grade;
        EXPECT_EQ(GarageDataManager::GetCompoundPlusPercent(c.count, c.unique, c.same, c.grade), c.plus)
            << c.count << ", " << c.unique << ", " << c.same << ", " << c.grade;
    }
}

TEST_F(GarageListsTest, GasolineUseByGrade) {
    auto table = game_car_gasoline_table_info::New();
    auto row = game_car_gasoline_info::New();
    row->SetPropTable(723, 3);
    // The row is keyed by grade, the first digit of the car number, so 4231 finds it and 5231 does
    // not.
    table->SetGasolineTable(4, row);
    Store().gasolineTableInfo = table;
    EXPECT_EQ(Garage().GetExpectConsumeGas(4231), 3);
    EXPECT_EQ(Garage().GetExpectConsumeGas(5231), 0) << "a grade without a row, logged";
    EXPECT_FALSE(m_Errors.empty());
}

TEST_F(GarageListsTest, CollectionStates) {
    TableCar(2231, {kOnRoad});
    TableCar(2241, {kOffRoad});
    TableCar(2251, {kOnRoad});
    EXPECT_TRUE(Garage().GetCollectionCarList(1, {2}, {1}).Empty()) << "before any collection answer";

    // A base car and its unique version merge into one entry under the base number. 2231 and 2232
    // are both 1 and give 2; 2241 has no unique entry and gives 1; 2251 is 0, but its unique 2252
    // lifts it to 2.
    Collection(1, {{2231, 1}, {2232, 1}, {2241, 1}, {2252, 1}, {2251, 0}});
    EXPECT_EQ(Entries(Garage().GetCollectionCarList(1, {2}, {1, 2})),
              (std::vector<std::pair<int16_t, int32_t>>{{2231, 2}, {2241, 1}, {2251, 2}}));
    EXPECT_EQ(Entries(Garage().GetCollectionCarList(1, {2}, {1, 3})),
              (std::vector<std::pair<int16_t, int32_t>>{{2231, 2}, {2251, 2}}))
        << "the off-road car left out";
    EXPECT_EQ(Entries(Garage().GetCollectionCarList(1, {2}, {5, 2})),
              (std::vector<std::pair<int16_t, int32_t>>{{2241, 1}}));
    EXPECT_TRUE(Garage().GetCollectionCarList(1, {}, {1}).Empty());
    EXPECT_TRUE(Garage().GetCollectionCarList(1, {2}, {}).Empty());
    EXPECT_TRUE(Garage().GetCollectionCarList(2, {2}, {1}).Empty()) << "a category the table lacks";

    // A unique entry of 0 does not lift the base car's state, which stays 1.
    Collection(1, {{2231, 1}, {2232, 0}});
    EXPECT_EQ(Entries(Garage().GetCollectionCarList(1, {2}, {1})), (std::vector<std::pair<int16_t, int32_t>>{{2231, 1}}));
    // A base car with value 0 is still listed, with state 0, unlike a car whose base entry is
    // absent.
    Collection(1, {{2231, 0}});
    EXPECT_EQ(Entries(Garage().GetCollectionCarList(1, {2}, {1})), (std::vector<std::pair<int16_t, int32_t>>{{2231, 0}}));
    Collection(1, {{2232, 1}});
    EXPECT_TRUE(Garage().GetCollectionCarList(1, {2}, {1}).Empty()) << "a unique entry alone adds nothing";
}

} // namespace
} // namespace Game
