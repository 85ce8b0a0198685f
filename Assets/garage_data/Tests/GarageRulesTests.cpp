// Assets/garage_data/Tests/GarageRulesTests.cpp
// The costs and yields the garage shows and sends: card prices, tuning cost and experience, break
// experience, levels from experience, over-limit stages and costs, and evolving.
#include "Assets/garage_data/Tests/GarageScene.h"
#include "Assets/garage_data/Tests/GarageTables.h"

#include "Assets/protocol/account/game_config_info.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"

namespace Game {
namespace {

using namespace brask::protocol;

class GarageRulesTest : public GarageTest {
protected:
    void LevelThresholds(std::initializer_list<int32_t> thresholds) {
        GarageTables::LevelTable(Store(), thresholds);
    }
};

TEST_F(GarageRulesTest, CardPricesAndOverLimitCosts) {
    TableCardBasis({{1231, 1000}, {3231, 1000}});
    // Bonuses are in ten-thousandths: 500 is 5 %, so 1000 becomes 1050. The bonus raises a card's
    // price but lowers a cost, as the over-limit line below shows.
    EXPECT_EQ(Garage().GetCardPrice(1231, 500), 1050);
    EXPECT_EQ(Garage().GetCardPrice(1231, 0), 1000);
    // The over-limit cost is twice the card's basis, less the bonus: 2000 - 5 % = 1900.
    EXPECT_EQ(Garage().GetOverLimiteCost(3231, 500), 1900);
    EXPECT_EQ(Garage().GetOverLimiteCost(3231, 0), 2000);

    EXPECT_EQ(Garage().GetCardPrice(9991, 500), 0) << "a card the table lacks";
    EXPECT_EQ(Garage().GetOverLimiteCost(9991, 0), 0);
    EXPECT_FALSE(m_Errors.empty()) << "and the missing record is reported";
}

TEST_F(GarageRulesTest, TuningCostIsExactDecimal) {
    TableCardBasis({{2035, 1000}});
    struct Case {
        int32_t level;
        int32_t crewPlus;
        int32_t expected;
    };
    // Each level above 1 adds 2 % of the basis, and the bonus then comes off the sum. Level 51
    // with 1000: 1000 + 50 × 20 = 2000, less 10 %, gives 1800.
    const Case cases[] = {
        {1, 0, 1000},
        {11, 0, 1200},
        {11, 1000, 1080},
        // 0.3f is 0.30000001...; as a 7-digit decimal it is 0.3, so 300 comes off, not 300.00001.
        {1, 3000, 700},
        {51, 1000, 1800},
    };
    for (const Case& c : cases) {
        HoldCar(3231, {{324, c.level}});
        EXPECT_EQ(Garage().CalculateTuningCost(3231, 2035, c.crewPlus), c.expected)
            << "level " << c.level << ", bonus " << c.crewPlus;
    }
    EXPECT_EQ(Garage().CalculateTuningCost(3241, 2035, 0), 0) << "a car the player lacks";
}

TEST_F(GarageRulesTest, TuningAndBreakExperience) {
    TableCardBasis({{4232, 300}, {4233, 300}, {2035, 900}, {3231, 10}, {3241, 2000}, {3251, 1999}, {3261, 1000}});
    // The last digit decides: 4232 doubles its 300, while 4233 with the same basis does not.
    EXPECT_EQ(Garage().CalculateTuningExp(4232, 0), 600) << "a unique card doubles";
    EXPECT_EQ(Garage().CalculateTuningExp(4233, 0), 300);
    // 900 × 0.13f is 116.99999 in single precision.
    EXPECT_EQ(Garage().CalculateTuningExp(2035, 1300), 1016);

    // Break experience is 70 % of the card's basis plus the car's own experience under 323, cut
    // down to full hundreds and never below 100.
    HoldCar(3231, {{323, 0}});
    HoldCar(3241, {{323, 0}});
    HoldCar(3251, {{323, 0}});
    HoldCar(3261, {{323, 1000}});
    EXPECT_EQ(Garage().GetExpectBreakExp(3231, 0), 100) << "7 is below 100";
    EXPECT_EQ(Garage().GetExpectBreakExp(3241, 0), 1400);
    EXPECT_EQ(Garage().GetExpectBreakExp(3251, 0), 1300) << "1399.3 is cut to 1399, then to 1300";
    // Basis 1000 and experience 1000 make 2000, of which 70 % is 1400. With 10 % added that is
    // 1540, cut to 1500, so the cut comes after the bonus.
    EXPECT_EQ(Garage().GetExpectBreakExp(3261, 1000), 1500) << "1400 and its 10 %";
    EXPECT_EQ(Garage().GetExpectBreakExp(3271, 0), 0) << "a car the player lacks";
}

TEST_F(GarageRulesTest, LevelsFromExperience) {
    LevelThresholds({0, 100, 300});
    // The level is the number of thresholds reached. 99 reaches only the 0 and 300 reaches all
    // three; experience beyond the last one adds no level.
    const std::pair<int32_t, int32_t> levels[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {5000, 3}};
    for (const auto& [experience, level] : levels)
        EXPECT_EQ(Garage().GetExpectLevel(experience), level) << experience;
    EXPECT_EQ(Garage().GetMinExpect(2), 100);
    // A level beyond the table gives 0, the same answer as a first threshold of 0.
    EXPECT_EQ(Garage().GetMinExpect(4), 0);
    // When the first threshold is above 0, experience below it reaches none, and the level is 0,
    // not 1.
    LevelThresholds({50, 100});
    EXPECT_EQ(Garage().GetExpectLevel(10), 0);
}

TEST_F(GarageRulesTest, OverLimitStages) {
    // The list holds the level caps in rising order. The first is the starting cap, so three caps
    // make two over-limits, and the last is the highest level possible.
    TableCar(3231, {}, {20, 25, 30});
    EXPECT_EQ(Garage().GetCarMaxOverLimitCount(3231), 2);
    EXPECT_EQ(Garage().GetFullMaxLevel(3231), 30);
    // The done and open counts are worked out separately and need not add up to 2: a cap of 19
    // lies below all three entries and has 3 open with 0 done.
    struct Case {
        int32_t maxLevel;
        int32_t done;
        int32_t open;
    };
    // A cap between stages (27) has passed the stage of 25 only, as its one open stage says.
    const Case cases[] = {{20, 0, 2}, {25, 1, 1}, {30, 2, 0}, {27, 1, 1}, {19, 0, 3}, {40, 2, 0}};
    for (const Case& c : cases) {
        HoldCar(3231, {{325, c.maxLevel}});
        EXPECT_EQ(Garage().GetCarOverLimitCount(3231), c.done) << c.maxLevel;
        // The rent-car version takes the cap as an argument instead of reading it from a held car,
        // and has to agree with the other.
        EXPECT_EQ(Garage().GetRentCarOverLimitCount(3231, c.maxLevel), c.done) << c.maxLevel;
        EXPECT_EQ(Garage().GetCarEnableOverLimit(3231), c.open) << c.maxLevel;
    }
    EXPECT_EQ(Garage().GetCarOverLimitCount(3241), 0) << "a car the player lacks";
    EXPECT_EQ(Garage().GetCarEnableOverLimit(3241), 0);
    EXPECT_EQ(Garage().GetFullMaxLevel(3241), 0) << "a car the table lacks";
    EXPECT_EQ(Garage().GetCarMaxOverLimitCount(3241), 0);
}

TEST_F(GarageRulesTest, OverLimitCardChoice) {
    TableCardBasis({{4231, 1000}, {4232, 3000}, {1231, 100}});
    TableCar(4231, {}, {20, 25, 30});
    TableCar(4232, {}, {20, 25, 30});
    TableCar(1231, {}, {20, 25});
    // The cap of 20 still has a stage of 25 ahead, so the -1 below comes from the grade and not
    // from a lack of stages.
    HoldCar(1231, {{325, 20}});
    EXPECT_EQ(Garage().IsEnableOverLimit(1231, nullptr), -1) << "grade 1 has no over-limit";

    HoldCar(4231, {{325, 30}});
    // The answer is the cost when allowed and -1 when not. The unique card's basis of 3000 is
    // doubled to 6000; the normal card is refused on the same car, as no stage is left.
    EXPECT_EQ(Garage().IsEnableOverLimit(4232, nullptr), 6000) << "the unique card on a car at its last cap";
    EXPECT_EQ(Garage().IsEnableOverLimit(4231, nullptr), -1);
    game_crew_level_stat_info engineer;
    engineer.SetPropTable(703, 1000);
    EXPECT_EQ(Garage().IsEnableOverLimit(4232, &engineer), 5400) << "the engineer's break bonus";

    // Cleared so that only one version is held, because the choice depends on which of the two the
    // player has.
    Store().playerCarDictionary.Clear();
    HoldCar(4232, {{325, 20}});
    EXPECT_EQ(Garage().IsEnableOverLimit(4231, nullptr), 2000) << "the normal card on the unique car";
    EXPECT_EQ(Garage().IsEnableOverLimit(4232, nullptr), 6000);
    Store().playerCarDictionary.Clear();
    EXPECT_EQ(Garage().IsEnableOverLimit(4231, nullptr), -1) << "neither version held";
}

TEST_F(GarageRulesTest, Evolving) {
    Store().gameConfigInfo = game_config_info::New();
    Store().gameConfigInfo->SetPropTable(22203, 4);
    Store().gameConfigInfo->SetPropTable(22208, 7000);
    TableCar(3231, {}, {20, 25});
    // Its only cap is reached and no stage is open, so nothing but the grade can stop it from
    // evolving.
    TableCar(6231, {}, {20});
    HoldCar(3231, {{324, 25}, {325, 25}});
    HoldCar(3241, {{324, 24}, {325, 25}});
    HoldCar(6231, {{324, 20}, {325, 20}});
    TableCar(3241, {}, {25});
    EXPECT_TRUE(Garage().IsEnableEvolveCar(3231));
    EXPECT_FALSE(Garage().IsEnableEvolveCar(3241)) << "below its cap";
    EXPECT_FALSE(Garage().IsEnableEvolveCar(6231)) << "the highest grade";
    EXPECT_FALSE(Garage().IsEnableEvolveCar(3251)) << "not held";
    Store().titleCarNo = 3231;
    EXPECT_FALSE(Garage().IsEnableEvolveCar(3231)) << "the title car";
    // The car is at its own cap of 20, but the table allows 25. The title car is cleared next so
    // that it cannot be the cause of the refusal.
    HoldCar(3231, {{324, 20}, {325, 20}});
    Store().titleCarNo = 0;
    EXPECT_FALSE(Garage().IsEnableEvolveCar(3231)) << "a stage still open";

    EXPECT_EQ(Garage().GetEvolveCost(3231), 7000);
    EXPECT_EQ(Garage().GetEvolveItemCount(3231), 4);
    EXPECT_EQ(Garage().GetEvolveCost(6231), 0);
    EXPECT_EQ(Garage().GetEvolveItemCount(6231), 0);

    ValueMap boosters;
    boosters.Set(22612, 3);
    Store().UpdatePlayerMoneyInfo(boosters);
    // Indexes and item numbers do not run in step: index 0 is 22613 and index 1 is 22612. An index
    // outside 0 to 3 gives item 0, for which the count is 0 as well.
    const std::pair<int32_t, int16_t> items[] = {{0, 22613}, {1, 22612}, {2, 22614}, {3, 22615}, {4, 0}, {-1, 0}};
    for (const auto& [index, item] : items)
        EXPECT_EQ(GarageDataManager::GetBoosterItem(index), item) << index;
    EXPECT_EQ(Garage().GetEvolveBusterItemCount(1), 3);
    EXPECT_EQ(Garage().GetEvolveBusterItemCount(4), 0);

    struct Types {
        Properties properties;
        std::vector<int32_t> shown;
    };
    // Entry 472 shows type 0 and 473 shows type 2. Only when neither is set do 474 and 475 count,
    // as types 1 and 3, so 473 with 474 gives 2 alone. An entry must be exactly 1: 472 with the
    // value 2 is ignored, and 475 then shows 3.
    const Types types[] = {
        {{{472, 1}, {473, 1}, {474, 1}, {475, 1}}, {0, 2}},
        {{{474, 1}, {475, 1}}, {1, 3}},
        {{{473, 1}, {474, 1}}, {2}},
        {{{474, 1}}, {1}},
        {{{475, 1}, {472, 2}}, {3}},
        {{}, {}},
    };
    for (const Types& t : types) {
        // A new record for each case keeps entries of the one before from carrying over.
        game_car_info car;
        for (const auto& [key, value] : t.properties)
            car.SetPropTable(key, value);
        EXPECT_EQ(GarageDataManager::GetEvolveCarType(&car), t.shown);
    }
}

} // namespace
} // namespace Game
