// Tools/GameServer/Tests/RaceItemCostTests.cpp: what the peer's item shop charges a race start for
// its items, and which items it refuses.
#include "Tools/GameServer/ItemAnswers.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace Orvex {
namespace {

// Named apart from the keys of the other peer tests, which share its unity source.
constexpr int16_t kItemCostCount = 513;
constexpr int32_t kStageMode = 490;

TEST(RaceItemCost, ChargesOfferedPricesLessTheSaleBonusSkipsStockAndRefusesWhatBreaksTheRules) {
    struct Case {
        const char* what;
        std::vector<int16_t> items;
        int32_t expected;
        int32_t coins = 1000;
        int32_t slots = 2;
        std::map<int16_t, int32_t> stock = {};
        int32_t saleBonus = 0;
        int32_t mode = kStageMode;
    };
    const Case cases[] = {
        {"no item", {}, 0},
        {"one", {22601}, 100},
        {"two", {22601, 22602}, 250},
        {"the same twice", {22601, 22601}, -1},
        {"more than the slots", {22601, 22602, 22603}, -1},
        {"one not offered", {22601, 22604}, -1, 1000, 3},
        {"a mode offering none", {22601}, -1, 1000, 2, {}, 0, 495},
        {"the coins held exactly", {22601, 22602}, 250, 250},
        {"one coin short", {22601, 22602}, -1, 249},
        {"one from stock", {22601, 22602}, 100, 1000, 2, {{22602, 1}}},
        {"a stock used up", {22602}, 150, 1000, 2, {{22602, 0}}},
        {"a sale bonus of 5 %", {22603}, 950, 1000, 2, {}, 500},
    };
    for (const Case& c : cases) {
        ItemAnswers shop;
        shop.SetRaceItems(kStageMode, {{22601, {{kItemCostCount, 100}}},
                                       {22602, {{kItemCostCount, 150}}},
                                       {22603, {{kItemCostCount, 1000}}}});
        shop.SetItemSlots(c.slots, 10);
        shop.SetRaceItemStock(c.stock);
        shop.SetRaceItemSaleBonus(c.saleBonus);
        EXPECT_EQ(shop.RaceItemCost(c.mode, c.items, c.coins), c.expected) << c.what;
    }
}

TEST(RaceItemCost, AnItemTakenFromStockIsChargedOnceTheStockIsSpent) {
    ItemAnswers shop;
    shop.SetRaceItems(kStageMode, {{22602, {{kItemCostCount, 150}}}});
    shop.SetRaceItemStock({{22602, 1}});
    EXPECT_EQ(shop.RaceItemCost(kStageMode, {22602}, 1000), 0);
    shop.SpendRaceItemStock({22602});
    EXPECT_EQ(shop.RaceItemCost(kStageMode, {22602}, 1000), 150);
}

} // namespace
} // namespace Orvex
