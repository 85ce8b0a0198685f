// The builder's drawn pictures: shapes cover the texels inside them, leave those outside clear,
// smooth their edges over a texel, and lie over what was drawn before them.
#include "Tools/ContentBuilder/VectorPicture.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

constexpr VectorPicture::Rgba kRed{255, 0, 0, 255};
constexpr VectorPicture::Rgba kBlue{0, 0, 255, 255};
constexpr VectorPicture::Rgba kClear{0, 0, 0, 0};

TEST(VectorPicture, ShapesCoverTheirInsideAndLeaveTheRestClear) {
    VectorPicture picture(32, 32);
    picture.Disc({8, 8}, 6, kRed);
    picture.Ring({24, 24}, 7, 2, kRed);
    picture.Line({2, 28}, {14, 28}, 2, kRed);
    picture.Box({24, 8}, {5, 3}, 1, kRed);
    // An L, whose inner corner a convex hull would fill.
    picture.Polygon({{2, 12}, {6, 12}, {6, 20}, {14, 20}, {14, 24}, {2, 24}}, kBlue);
    const struct {
        int32_t x, y;
        VectorPicture::Rgba expected;
    } cases[] = {
        {7, 7, kRed},    {0, 0, kClear},   {24, 18, kRed},  {23, 23, kClear}, {8, 27, kRed},
        {8, 30, kClear}, {20, 8, kRed},    {20, 11, kClear}, {3, 14, kBlue},  {10, 22, kBlue},
        {10, 14, kClear},
    };
    for (const auto& c : cases)
        EXPECT_EQ(picture.At(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST(VectorPicture, EdgesAreSmoothedAndLaterShapesLieOver) {
    VectorPicture picture(16, 4);
    // The edge at x = 8 runs through the middle of no texel: texel 7 inside, 8 outside.
    picture.Box({4, 2}, {4, 2}, 0, kRed);
    picture.Box({12.5f, 2}, {4, 2}, 0, kBlue);
    EXPECT_EQ(picture.At(7, 1), kRed);
    // Half covered by blue over nothing: blue at half alpha.
    EXPECT_EQ(picture.At(8, 1), (VectorPicture::Rgba{0, 0, 255, 128}));
    VectorPicture over(8, 8);
    over.Box({4, 4}, {4, 4}, 0, kRed);
    over.Disc({2, 2}, 1.5f, kBlue);
    EXPECT_EQ(over.At(1, 1), kBlue);
    EXPECT_EQ(over.At(6, 6), kRed);
}

} // namespace
} // namespace Orvex
