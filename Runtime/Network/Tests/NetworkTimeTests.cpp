#include "Runtime/Network/NetworkTime.h"

#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

double g_Now = 0.0;

double ReadFakeClock() {
    return g_Now;
}

TEST(NetworkTime, CountsMonotonicSecondsFromItsFirstReading) {
    g_Now = 5000.25;
    SetMonotonicClockSource(&ReadFakeClock);
    ResetNetworkTime();
    EXPECT_EQ(GetNetworkTime(), 0.0);
    g_Now += 30.5;
    EXPECT_EQ(GetNetworkTime(), 30.5);
    ResetNetworkTime();
    EXPECT_EQ(GetNetworkTime(), 0.0);
    SetMonotonicClockSource(nullptr);
    ResetNetworkTime();
}

// A clock source set anew (a later test's clock, started earlier than the last one stood) is a new
// time line: the network time starts again from it rather than counting from the old origin.
TEST(NetworkTime, StartsAgainOnANewClockSource) {
    g_Now = 5000.0;
    SetMonotonicClockSource(&ReadFakeClock);
    g_Now += 60.0;
    EXPECT_EQ(GetNetworkTime(), 0.0);
    g_Now = 1000.0;
    SetMonotonicClockSource(&ReadFakeClock);
    EXPECT_EQ(GetNetworkTime(), 0.0);
    g_Now += 2.5;
    EXPECT_EQ(GetNetworkTime(), 2.5);
    SetMonotonicClockSource(nullptr);
    EXPECT_LT(GetNetworkTime(), 1.0);
}

} // namespace
} // namespace Orvex
