/*
 * Checks affine transforms and the text form of rectangles against values worked out by hand.
 * Transform results are compared with a tolerance, because pi and its sines are rounded; parsed
 * rectangles are compared exactly, with numbers that a float holds exactly.
 */
#include "Platform/AppFramework/AffineTransform.h"
#include "Platform/AppFramework/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Orvex {
namespace {

void ExpectPointNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

TEST(AffineTransform, RotationTurnsCounterClockwiseInMathematicalAxes) {
    // (1, 0) turned by +90 degrees lands on (0, 1); by 180 on (-1, 0).
    ExpectPointNear(AffineTransform::Rotation(std::numbers::pi / 2).Apply(Point{1, 0}), {0, 1});
    ExpectPointNear(AffineTransform::Rotation(std::numbers::pi).Apply(Point{1, 0}), {-1, 0});
    // A turn by -90 degrees takes (x, y) to (y, -x).
    ExpectPointNear(AffineTransform::Rotation(-std::numbers::pi / 2).Apply(Point{2, 3}), {3, -2});
}

TEST(AffineTransform, ConcatAppliesSelfFirstThenOther) {
    // (1, 1) is scaled to (2, 3) and then moved to (12, 23). In the other order below it is moved
    // to (11, 21) and then scaled to (22, 63).
    const AffineTransform scaleThenMove =
        AffineTransform::Scale(2, 3).Concat(AffineTransform::Translation(10, 20));
    ExpectPointNear(scaleThenMove.Apply(Point{1, 1}), {12, 23});
    const AffineTransform moveThenScale =
        AffineTransform::Translation(10, 20).Concat(AffineTransform::Scale(2, 3));
    ExpectPointNear(moveThenScale.Apply(Point{1, 1}), {22, 63});
}

TEST(AffineTransform, InvertUndoesAndRefusesSingular) {
    const AffineTransform t = AffineTransform::Rotation(0.7)
                                  .Concat(AffineTransform::Scale(2, 0.5))
                                  .Concat(AffineTransform::Translation(3, -4));
    ExpectPointNear(t.Invert().Apply(t.Apply(Point{5, 7})), {5, 7});
    const AffineTransform singular = AffineTransform::Scale(0, 1);
    // A scale of 0 in x loses that coordinate, so no inverse exists and the transform comes back
    // unchanged.
    EXPECT_EQ(singular.Invert(), singular);
}

TEST(AffineTransform, RectAndSizeGiveBoundingBoxes) {
    // The corner (4, 0) goes to (0, 4) and (0, 2) goes to (-2, 0), so the box starts at (-2, 0)
    // and is 2 wide and 4 high.
    const Rect turned = AffineTransform::Rotation(std::numbers::pi / 2).Apply(Rect{{0, 0}, {4, 2}});
    EXPECT_NEAR(turned.origin.x, -2, 1e-4);
    EXPECT_NEAR(turned.origin.y, 0, 1e-4);
    EXPECT_NEAR(turned.size.width, 2, 1e-4);
    EXPECT_NEAR(turned.size.height, 4, 1e-4);
    // Turned as a plain vector, (4, 2) would become (-2, 4); a size must stay positive.
    const Size size = AffineTransform::Rotation(std::numbers::pi / 2).ApplyToSize({4, 2});
    EXPECT_NEAR(size.width, 2, 1e-4);
    EXPECT_NEAR(size.height, 4, 1e-4);
}

TEST(RectText, RoundTripsAndRejectsOtherForms) {
    const Rect rect{{0, 451}, {375, 216}};
    EXPECT_EQ(RectToString(rect), "{{0, 451}, {375, 216}}");
    Rect parsed;
    ASSERT_TRUE(RectFromString("{{-1.5, 2}, {3.25, 4}}", parsed));
    EXPECT_EQ(parsed, (Rect{{-1.5f, 2}, {3.25f, 4}}));

    const char* bad[] = {"", "{{1, 2}, {3}}", "{{1, 2}, {3, 4}} tail", "{1, 2, 3, 4}", "{{a, 2}, {3, 4}}"};
    for (const char* text : bad) {
        // A failed parse must leave the caller's rectangle alone, even when some numbers were read
        // before the error.
        Rect untouched{{9, 9}, {9, 9}};
        EXPECT_FALSE(RectFromString(text, untouched)) << text;
        EXPECT_EQ(untouched, (Rect{{9, 9}, {9, 9}})) << text;
    }
}

} // namespace
} // namespace Orvex
