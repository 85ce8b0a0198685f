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

} // namespace
} // namespace Orvex
