/*
 * Checks the orientation and resolution queries against a real phone screen manager, which the
 * fixture creates before each of its tests and removes afterwards. The last test runs without the
 * fixture and pins the answers given when no such screen exists.
 */
#include "Classes/UI/OrientationQueries.h"
#include "Runtime/Platform/Screen/ScreenManagerIPhone.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

class OrientationQueriesTest : public testing::Test {
protected:
    OrientationQueriesTest() { InitScreenManager(); }
    ~OrientationQueriesTest() override { CleanupScreenManager(); }
};

TEST_F(OrientationQueriesTest, TheRequestedResolutionIsThePendingSizeElseTheCurrentOne) {
    OrvexSetSystemResolution(750, 1334, 1);
    EXPECT_EQ(OrvexGetSystemResolution().width, 750);
    EXPECT_EQ(OrvexGetSystemResolution().height, 1334);
    EXPECT_EQ(OrvexGetRequestedResolution().width, 750);
    EXPECT_EQ(OrvexGetRequestedResolution().height, 1334);

    // The orientation is requested first because the size is fitted to it: with portrait (1)
    // requested, 480 by 320 is kept as 320 by 480, while the system resolution stays at 750 by
    // 1334.
    GetScreenManager().RequestOrientation(1);
    GetScreenManager().RequestResolution(480, 320, -1, -1);
    // The request follows the portrait aspect.
    EXPECT_EQ(OrvexGetRequestedResolution().width, 320);
    EXPECT_EQ(OrvexGetRequestedResolution().height, 480);
    EXPECT_EQ(OrvexGetSystemResolution().width, 750);

    // A width of zero leaves no pending size, so the query falls back to the current resolution.
    GetScreenManager().RequestResolution(0, 480, -1, -1);
    EXPECT_EQ(OrvexGetRequestedResolution().width, 750);
    EXPECT_EQ(OrvexGetRequestedResolution().height, 1334);
}

TEST_F(OrientationQueriesTest, OrientationAnswersComeFromTheScreenManager) {
    EXPECT_EQ(OrvexRequestedOrientation(), 0);
    GetScreenManager().RequestOrientation(5);
    GetScreenManager().SetAllowedOrientations(4 | 8);
    EXPECT_EQ(OrvexRequestedOrientation(), 5);
    // The mask 4 | 8 holds bits 2 and 3, so the queries for 1 and 2 are refused and those for 4
    // and 8 allowed.
    const bool expected[] = {false, false, true, true};
    for (uint32_t bit = 0; bit < 4; ++bit)
        EXPECT_EQ(OrvexIsOrientationAllowed(1u << bit), expected[bit]) << bit;
}

TEST(OrientationQueries, WithoutThePhoneScreenOrSettingsAnswerNothing) {
    // With no phone screen the size is not stored, so the width reads back as 0, not 100.
    OrvexSetSystemResolution(100, 200, 1);
    EXPECT_EQ(OrvexGetSystemResolution().width, 0);
    EXPECT_EQ(OrvexGetRequestedResolution().height, 0);
    EXPECT_FALSE(OrvexUse32BitDisplayBuffer());
    EXPECT_FALSE(OrvexUseOSAutorotation());
    EXPECT_EQ(OrvexAntiAliasingSamples(), 0);
}

} // namespace
} // namespace Orvex
