#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace Orvex {
namespace {

double FixedClock() {
    return 1234.5;
}

TEST(MonotonicClock, InjectedSourceReplacesTheSystemClock) {
    SetMonotonicClockSource(&FixedClock);
    EXPECT_EQ(GetMonotonicTimeSeconds(), 1234.5);
    SetMonotonicClockSource(nullptr);
    EXPECT_NE(GetMonotonicTimeSeconds(), 1234.5);
}

TEST(MonotonicClock, SystemClockAdvancesWithRealTime) {
    const double start = GetMonotonicTimeSeconds();
    timespec pause{0, 20 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    const double elapsed = GetMonotonicTimeSeconds() - start;
    EXPECT_GE(elapsed, 0.02);
    EXPECT_LT(elapsed, 5.0);
}

} // namespace
} // namespace Orvex
