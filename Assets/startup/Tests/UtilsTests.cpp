// The race display's time text and the controllers' signed angle.
#include "Assets/startup/Utils.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(Utils, TimesReadAsMinutesSecondsAndMilliseconds) {
    const std::pair<float, const char*> cases[] = {{83.4567f, "01:23.456"},
                                                   {125.0f, "02:05.000"},
                                                   {0.0f, "00:00.000"},
                                                   {59.9999f, "00:59.999"},
                                                   {3600.5f, "60:00.500"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Utils::ReturnTimeFloatAsFormattedString(seconds), text) << seconds;
}

TEST(Utils, TheSignedAngleIsNegativeWhenTheCrossProductPointsUp) {
    EXPECT_FLOAT_EQ(Utils::GetSignedXZAngle({1, 0, 0}, {0, 0, 1}), 90.0f);
    EXPECT_FLOAT_EQ(Utils::GetSignedXZAngle({0, 0, 1}, {1, 0, 0}), -90.0f);
    // The angle is measured in three dimensions, not in the ground plane.
    EXPECT_FLOAT_EQ(Utils::GetSignedXZAngle({1, 0, 0}, {0, 1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(Utils::GetSignedXZAngle({2, 0, 0}, {-3, 0, 0}), 180.0f);
    EXPECT_FLOAT_EQ(Utils::GetSignedXZAngle({0, 0, 0}, {1, 0, 0}), 0.0f);
}

} // namespace
} // namespace Game
