/*
 * Builds animation curves from a few keys, converts them to the two polynomial forms and compares
 * what these return with numbers worked out by hand. Each test builds a form first and reads plain
 * values before integrating, because Integrate and DoubleIntegrate change the object in place; a
 * test that wants both integrals therefore copies the built form beforehand. After Integrate,
 * PolynomialCurve is read through EvaluateIntegral, while the segmented form is read through
 * Evaluate.
 */
#include "Runtime/Particles/PolynomialCurve.h"
#include "Runtime/Particles/SegmentedPolynomialCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Orvex {
namespace {

// Slopes of 1 at both keys reduce the cubic between them to value = t, so its integrals have the
// simple forms t²/2 and t³/6.
AnimationCurve Linear01() {
    AnimationCurve curve;
    Keyframe first(0.0f, 0.0f), last(1.0f, 1.0f);
    first.outSlope = first.inSlope = last.inSlope = last.outSlope = 1.0f;
    curve.AddKey(first);
    curve.AddKey(last);
    return curve;
}

// Key i has the value i, and the last key lands on time 1. The count must be at least 2, since
// count - 1 divides. EvenKeys(9, 0.1f) spaces its keys 0.9 / 8 = 0.1125 apart.
AnimationCurve EvenKeys(int count, float firstTime) {
    AnimationCurve curve;
    for (int i = 0; i < count; ++i)
        curve.AddKey(Keyframe(firstTime + (1.0f - firstTime) * static_cast<float>(i) / (count - 1), static_cast<float>(i)));
    return curve;
}

TEST(SolveCubic, FindsTheRealRoots) {
    struct Case {
        float a, b, c, d;
        std::vector<float> roots;
    };
    // Zero leading coefficients lower the degree: a constant with no root, 2x - 4, then (x - 1)(x
    // - 2)(x - 3), and x² - 4.
    const Case cases[] = {
        {0, 0, 0, 1, {}},
        {0, 0, 2, -4, {2}},
        {1, -6, 11, -6, {1, 2, 3}},
        {0, 1, 0, -4, {-2, 2}},
    };
    for (const Case& c : cases) {
        float roots[3];
        const int count = SolveCubic(c.a, c.b, c.c, c.d, roots);
        // An assert, not an expect, because the loop below indexes both lists up to this count.
        ASSERT_EQ(count, static_cast<int>(c.roots.size())) << c.a << " " << c.b << " " << c.c << " " << c.d;
        std::vector<float> found(roots, roots + count);
        // Sorting keeps the order in which the solver finds the roots out of the comparison.
        std::sort(found.begin(), found.end());
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(found[i], c.roots[i], 1e-4f);
    }
}

TEST(PolynomialCurve, OneKeyIsItsScaledValueEverywhere) {
    AnimationCurve curve;
    // A single key holds over the whole range, before its time as well as after: 3 times the scale
    // 2 is 6.
    curve.AddKey(Keyframe(0.3f, 3.0f));
    PolynomialCurve poly;
    ASSERT_TRUE(poly.Build(curve, 2.0f));
    SegmentedPolynomialCurve segmented;
    ASSERT_TRUE(segmented.Build(curve, 2.0f));
    for (float t : {0.0f, 0.3f, 0.7f, 1.0f})
        EXPECT_FLOAT_EQ(poly.Evaluate(t), 6.0f);
    segmented.Integrate();
    EXPECT_FLOAT_EQ(segmented.Evaluate(1.0f), 6.0f);
}

TEST(PolynomialCurve, LinearCurveIntegratesToAHalfAndASixth) {
    const AnimationCurve curve = Linear01();
    PolynomialCurve once, twice;
    ASSERT_TRUE(once.Build(curve, 1.0f));
    EXPECT_FLOAT_EQ(once.Evaluate(0.25f), 0.25f);
    twice = once;
    once.Integrate();
    twice.DoubleIntegrate();
    EXPECT_NEAR(once.EvaluateIntegral(1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(twice.EvaluateDoubleIntegral(1.0f), 1.0f / 6.0f, 1e-6f);

    SegmentedPolynomialCurve segOnce, segTwice;
    ASSERT_TRUE(segOnce.Build(curve, 1.0f));
    segTwice = segOnce;
    segOnce.Integrate();
    segTwice.DoubleIntegrate();
    EXPECT_NEAR(segOnce.Evaluate(1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(segTwice.EvaluateDoubleIntegral(1.0f), 1.0f / 6.0f, 1e-6f);
}

TEST(PolynomialCurve, ThreeKeysSplitAtTheMiddleKeyAndIntegrateAcrossIt) {
    // 0 -> 1 -> 0 as straight lines: the integral at 1 is the triangle's area.
    AnimationCurve curve;
    // Each slope is rise over time: 1 / 0.5 = 2 going up, -2 coming down. At 0.75 that gives 1 - 2
    // * 0.25 = 0.5.
    Keyframe a(0.0f, 0.0f), b(0.5f, 1.0f), c(1.0f, 0.0f);
    a.outSlope = 2.0f;
    b.inSlope = 2.0f;
    b.outSlope = -2.0f;
    c.inSlope = -2.0f;
    curve.AddKey(a);
    curve.AddKey(b);
    curve.AddKey(c);
    PolynomialCurve poly;
    ASSERT_TRUE(poly.Build(curve, 1.0f));
    EXPECT_NEAR(poly.Evaluate(0.75f), 0.5f, 1e-6f);
    PolynomialCurve twice = poly;
    poly.Integrate();
    EXPECT_NEAR(poly.EvaluateIntegral(1.0f), 0.5f, 1e-6f);
    // With u = t - 0.5, the first integral past the middle is 0.25 + u - u². Over the second half
    // it adds 0.125 + 0.125 - 1/24, which with the first half's 1/24 makes 0.25. The 0.25 carried
    // over the middle key is what a per-segment error would lose.
    twice.DoubleIntegrate();
    // ∫0..1 of the integral: 1/24 up to 0.5, then the rest of the tent.
    EXPECT_NEAR(twice.EvaluateDoubleIntegral(1.0f), 0.25f, 1e-5f);
}

TEST(PolynomialCurve, WhichCurvesFitEachForm) {
    struct Case {
        AnimationCurve curve;
        bool twoSegment;
        bool segmented;
        const char* what;
    };
    AnimationCurve nearOne;
    nearOne.AddKey(Keyframe(0.0f, 0.0f));
    nearOne.AddKey(Keyframe(0.99995f, 1.0f));
    AnimationCurve startsLate;
    startsLate.AddKey(Keyframe(0.2f, 1.0f));
    startsLate.AddKey(Keyframe(1.0f, 1.0f));
    // Nine keys from 0 leave eight spans and fit; a tenth key, or a first key at 0.1 that needs a
    // leading piece, makes nine and does not.
    const Case cases[] = {
        {AnimationCurve(), true, true, "no key"},
        {EvenKeys(4, 0.0f), false, true, "four keys"},
        {EvenKeys(9, 0.0f), false, true, "nine keys over [0, 1]"},
        {EvenKeys(10, 0.0f), false, false, "ten keys"},
        {EvenKeys(9, 0.1f), false, false, "nine keys from 0.1"},
        {nearOne, true, true, "last key within the tolerance"},
        {startsLate, false, true, "first key at 0.2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PolynomialCurve::Fits(c.curve), c.twoSegment) << c.what;
        EXPECT_EQ(SegmentedPolynomialCurve::Fits(c.curve), c.segmented) << c.what;
    }
    EXPECT_EQ(SegmentedPolynomialCurve::SegmentsNeeded(nearOne), 2);
}

TEST(SegmentedPolynomialCurve, LateFirstKeyGetsALeadingConstant) {
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.2f, 2.0f));
    curve.AddKey(Keyframe(1.0f, 2.0f));
    SegmentedPolynomialCurve segmented;
    ASSERT_TRUE(segmented.Build(curve, 1.0f));
    // One constant piece over 0 to 0.2 and one span from 0.2 to 1. The constant takes the first
    // key's value, so the integral is already 2 * 0.2 = 0.4 at that key.
    EXPECT_EQ(segmented.GetSegmentCount(), 2);
    segmented.Integrate();
    EXPECT_NEAR(segmented.Evaluate(0.2f), 0.4f, 1e-6f);
    EXPECT_NEAR(segmented.Evaluate(1.0f), 2.0f, 1e-6f);
}

TEST(PolynomialCurve, IntegralRangesAlwaysHoldZero) {
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, -1.0f));
    curve.AddKey(Keyframe(1.0f, -1.0f));
    PolynomialCurve poly;
    ASSERT_TRUE(poly.Build(curve, 1.0f));
    PolynomialCurve twice = poly;
    poly.Integrate();
    twice.DoubleIntegrate();
    // An integral starts at 0, so for a curve of -1 the upper bound is that start, while the lower
    // bounds are -t and -t²/2 at t = 1.
    EXPECT_FLOAT_EQ(poly.IntegralRange().second, 0.0f);
    EXPECT_NEAR(poly.IntegralRange().first, -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(twice.DoubleIntegralRange().second, 0.0f);
    EXPECT_NEAR(twice.DoubleIntegralRange().first, -0.5f, 1e-6f);
}

} // namespace
} // namespace Orvex
