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

double ReadSystemMonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each reading lies between the system's own readings taken around it, so it advances with real
// time however long the machine takes between them.
TEST(MonotonicClock, SystemClockAdvancesWithRealTime) {
    double earlier = ReadSystemMonotonicSeconds();
    for (int reading = 0; reading < 2; ++reading) {
        const double engine = GetMonotonicTimeSeconds();
        const double later = ReadSystemMonotonicSeconds();
        EXPECT_LE(earlier, engine);
        EXPECT_LE(engine, later);
        timespec pause{0, 1000 * 1000};
        nanosleep(&pause, nullptr);
        earlier = ReadSystemMonotonicSeconds();
        EXPECT_LT(later, earlier);
    }
}

} // namespace
} // namespace Orvex
