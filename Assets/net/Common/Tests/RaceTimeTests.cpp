// Assets/net/Common/Tests/RaceTimeTests.cpp
#include "Assets/net/Common/RaceTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Game::Common {
namespace {

TEST(RaceTime, SendsWholeMillisecondsOfTheSinglePrecisionProduct) {
    struct Case {
        float seconds;
        int32_t milliseconds;
    };
    const Case cases[] = {
        {83.4567f, 83456},
        {59.9999f, 59999},
        {1.005f, 1005},  // 1004 were the product taken in double
        {0.0005f, 0},
        {0.0f, 0},
        {2147483.5f, 2147483520},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaceTime::ToMilliseconds(c.seconds), c.milliseconds) << c.seconds;
}

// A clock that ran wrong reaches the server as no time at all or as the longest one, never as a
// negative or an undefined conversion.
TEST(RaceTime, MendsTimesNoRaceCanHave) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        float seconds;
        int32_t milliseconds;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {-1.0f, 0},
        {-0.0f, 0},
        {-std::numeric_limits<float>::infinity(), 0},
        {2147484.0f, kMax},
        {1.0e30f, kMax},
        {std::numeric_limits<float>::infinity(), kMax},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaceTime::ToMilliseconds(c.seconds), c.milliseconds) << c.seconds;
}

} // namespace
} // namespace Game::Common
