/*
 * Checks the conversion of float colours to 8-bit channels and the lowering of ASCII letters.
 */
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Utilities/StringUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex {
namespace {

struct ColorCase {
    ColorRGBA in;
    uint8_t r, g, b, a;
};

TEST(ColorConversion, ChannelsRoundToNearestAndClamp) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.5 * 255 = 127.5 rounds up to 128, and 0.75 * 255 = 191.25 rounds down to 191. NaN of
    // either sign becomes 0.
    const ColorCase cases[] = {
        {{1.0f, 0.0f, -3.0f, 2.5f}, 255, 0, 0, 255},
        {{0.5f, 0.25f, 0.75f, 1.0f}, 128, 64, 191, 255},
        {{0.499f / 255.0f, 127.49f / 255.0f, -0.0f, 1.0001f}, 0, 127, 0, 255},
        {{nan, -nan, 0.5f, nan}, 0, 0, 128, 0},
    };
    for (const ColorCase& c : cases) {
        ColorRGBA32 out;
        ConvertColorRGBAToColorRGBA32(out, c.in);
        EXPECT_EQ(out.r, c.r);
        EXPECT_EQ(out.g, c.g);
        EXPECT_EQ(out.b, c.b);
        EXPECT_EQ(out.a, c.a);
    }
}

TEST(ColorConversion, ToLowerLowersOnlyAsciiLetters) {
    EXPECT_EQ(ToLower("Assets/Textures/CAR.PNG"), "assets/textures/car.png");
    // The bytes C3 89 are a UTF-8 capital letter and stay as they are. The signs @, [ and ` border
    // the ASCII letter ranges.
    EXPECT_EQ(ToLower("\xC3\x89T\xC3\x89 Z@[`"), "\xC3\x89t\xC3\x89 z@[`");
}

} // namespace
} // namespace Orvex
