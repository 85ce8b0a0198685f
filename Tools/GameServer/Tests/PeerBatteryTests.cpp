// Tools/GameServer/Tests/PeerBatteryTests.cpp
#include "Tools/GameServer/PeerBattery.h"

#include <gtest/gtest.h>

namespace Orvex {

// The peer counts charges back as the client does: whole terms since the charge time, up to the
// maximum, the time moved on by the terms credited; a spend from full starts the charge.
TEST(PeerBattery, ChargesWholeTermsUpToTheMaximumAsTheClientCounts) {
    constexpr int32_t kAt = 1800000000;
    constexpr int32_t kTerm = PeerBattery::kTerm;
    struct Case {
        const char* name;
        PeerBattery held;
        int32_t now;
        PeerBattery expected;
    };
    const Case cases[] = {
        {"less than a term", {3, kAt}, kAt + kTerm - 1, {3, kAt}},
        {"one term and a bit", {3, kAt}, kAt + kTerm + 7, {4, kAt + kTerm}},
        {"more terms than room", {3, kAt}, kAt + 10 * kTerm, {PeerBattery::kMax, kAt + 10 * kTerm}},
        {"a clock before the charge time", {3, kAt}, kAt - 1, {3, kAt}},
        {"full", {PeerBattery::kMax, kAt}, kAt + 3 * kTerm, {PeerBattery::kMax, kAt}},
        {"no charge time", {0, 0}, kAt, {0, 0}},
    };
    for (const Case& c : cases) {
        PeerBattery battery = c.held;
        battery.Charge(c.now);
        EXPECT_EQ(battery, c.expected) << c.name;
    }
}

TEST(PeerBattery, ASpendFromFullStartsTheChargeAndAnEmptyOneSpendsNothing) {
    PeerBattery battery;
    EXPECT_TRUE(battery.Spend(1000));
    EXPECT_EQ(battery, (PeerBattery{PeerBattery::kMax - 1, 1000}));
    EXPECT_TRUE(battery.Spend(2000));
    EXPECT_EQ(battery, (PeerBattery{PeerBattery::kMax - 2, 1000})) << "the charge under way keeps its time";
    PeerBattery empty{0, 1000};
    EXPECT_FALSE(empty.Spend(2000));
    EXPECT_EQ(empty, (PeerBattery{0, 1000}));
}

} // namespace Orvex
