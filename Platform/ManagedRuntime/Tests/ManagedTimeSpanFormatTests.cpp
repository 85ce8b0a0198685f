/*
 * Checks two conversions against tables of cases: seconds to whole milliseconds, and milliseconds
 * to clock text.
 */
#include "Platform/ManagedRuntime/ManagedTimeSpanFormat.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(ManagedTimeSpanFormat, SecondsRoundToTheNearestMillisecondHalvesAwayFromZero) {
    // 0.0005 seconds is half a millisecond and becomes 1, and its negative becomes -1, so rounding
    // mirrors around zero.
    const struct {
        double seconds;
        int64_t milliseconds;
    } cases[] = {{1.5, 1500}, {0.0004, 0}, {0.0005, 1}, {-0.0005, -1}, {61.4996, 61500}, {-2.25, -2250}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeSpanMillisecondsFromSeconds(c.seconds), c.milliseconds) << c.seconds;
}

TEST(ManagedTimeSpanFormat, TheClockTextHasEveryFieldAndASignOnlyWhenNegative) {
    // 90000000 ms is 25 hours and reads 01:00:00.000: whole days do not show in the text.
    const struct {
        int64_t milliseconds;
        const char* text;
    } cases[] = {{0, "00:00:00.000"},     {1500, "00:00:01.500"},       {2000, "00:00:02.000"},
                 {-1500, "-00:00:01.500"}, {3723004, "01:02:03.004"}, {90000000, "01:00:00.000"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatTimeSpanClock(c.milliseconds), c.text) << c.milliseconds;
}

} // namespace
} // namespace Orvex
