/*
 * Compares curves and gradients with results worked out by hand, covering their modes, value and
 * integral ranges, and fixed-point colour blending. A curve is evaluated from fitted polynomials
 * when its keys allow it and from the keys otherwise, so both ways must agree. Gradients are first
 * turned into tables by PrepareEvaluation, and Evaluate then reads those tables. Both take a time
 * and a random value, which matters only in the random modes.
 */
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/MinMaxGradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex {
namespace {

TEST(MinMaxCurve, DefaultIsOneOrTheRandomValueByMode) {
    struct Case {
        MinMaxCurveState state;
        float r;
        float expected;
    };
    // An untouched curve acts as a maximum of 1 and a minimum of 0, so a random mode returns the
    // random value itself: 0 + (1 - 0) × 0.3 = 0.3.
    const Case cases[] = {
        {kConstantValue, 0.3f, 1.0f},
        {kSingleCurve, 0.3f, 1.0f},
        {kRandomBetweenCurves, 0.3f, 0.3f},
        {kRandomBetweenConstants, 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        MinMaxCurve curve;
        curve.SetState(c.state);
        for (float t : {0.0f, 0.5f, 1.0f})
            EXPECT_NEAR(curve.Evaluate(t, c.r), c.expected, 1e-6f) << c.state;
    }
}

TEST(MinMaxCurve, RandomBetweenConstantsBlendsTheFirstKeys) {
    MinMaxCurve curve;
    curve.SetState(kRandomBetweenConstants);
    curve.GetMaxCurve() = AnimationCurve();
    curve.GetMaxCurve().AddKey(Keyframe(0.0f, 3.0f));
    curve.GetMinCurve() = AnimationCurve();
    curve.GetMinCurve().AddKey(Keyframe(0.0f, 1.0f));
    curve.SetScalar(2.0f);
    // (1 + (3 - 1) × 0.25) × 2 = 3, which equals the upper key only by chance. The time of 0.7
    // plays no part.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.7f, 0.25f), 3.0f);
}

TEST(MinMaxCurve, UnfittableCurvesStillEvaluateByTheirKeys) {
    MinMaxCurve curve;
    curve.SetState(kSingleCurve);
    AnimationCurve& keys = curve.GetMaxCurve();
    keys = AnimationCurve();
    keys.AddKey(Keyframe(0.0f, 0.0f));
    keys.AddKey(Keyframe(0.3f, 2.0f));
    keys.AddKey(Keyframe(0.6f, 1.0f));
    keys.AddKey(Keyframe(1.0f, 4.0f));
    curve.SetScalar(1.0f);
    EXPECT_FALSE(curve.IsOptimized());
    // One time inside each of the three segments, which are one more than can be fitted.
    for (float t : {0.1f, 0.45f, 0.8f})
        EXPECT_FLOAT_EQ(curve.Evaluate(t, 0.5f), keys.EvaluateWithoutCache(t));

    // Three keys fit: the fitted polynomials give the curve's values, and in the single-curve mode
    // the random value has no effect.
    AnimationCurve three;
    three.AddKey(Keyframe(0.0f, 0.0f));
    three.AddKey(Keyframe(0.4f, 2.0f));
    three.AddKey(Keyframe(1.0f, 1.0f));
    // This replaces the curve's own keys through the reference. SetScalar follows such edits even
    // when the value stays the same, and the fitted state is read only after it; keep that order.
    keys = three;
    curve.SetScalar(1.0f);
    ASSERT_TRUE(curve.IsOptimized());
    // The time 0.4 lies on the middle key, where one polynomial hands over to the next.
    for (float t : {0.1f, 0.4f, 0.8f}) {
        EXPECT_NEAR(curve.Evaluate(t, 0.0f), three.EvaluateWithoutCache(t), 1e-5f);
        EXPECT_EQ(curve.Evaluate(t, 0.0f), curve.Evaluate(t, 1.0f));
    }
}

TEST(MinMaxCurve, RangesOfValuesAndIntegrals) {
    MinMaxCurve negative;
    negative.SetScalar(-2.0f);
    negative.SetState(kSingleCurve);
    const auto values = negative.GetValueRange();
    EXPECT_FLOAT_EQ(values.first, -2.0f);
    EXPECT_FLOAT_EQ(values.second, -2.0f);
    const auto integral = negative.GetIntegralRange();
    // The integral of a constant -2 is -2t, running from 0 at the start to -2 at t = 1. The range
    // includes the start, so its maximum is 0 and not -2. Integrated again it is -t², which
    // reaches -1.
    EXPECT_FLOAT_EQ(integral.second, 0.0f);
    EXPECT_NEAR(integral.first, -2.0f, 1e-5f);
    EXPECT_NEAR(negative.GetDoubleIntegralRange().first, -1.0f, 1e-5f);

    // A hump above both keys: the range reaches its peak, not only the key values.
    MinMaxCurve hump;
    hump.SetState(kSingleCurve);
    AnimationCurve& keys = hump.GetMaxCurve();
    keys = AnimationCurve();
    Keyframe a(0.0f, 0.0f), b(1.0f, 0.0f);
    // Slopes of 4 and -4 between two zero keys give 4t(1 - t), which peaks at 1 for t = 0.5.
    a.outSlope = 4.0f;
    b.inSlope = -4.0f;
    keys.AddKey(a);
    keys.AddKey(b);
    hump.SetScalar(1.0f);
    EXPECT_NEAR(hump.GetValueRange().second, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(hump.GetValueRange().first, 0.0f);
}

TEST(MinMaxGradient, RandomBetweenColorsNeverReachesTheMaximum) {
    MinMaxGradient gradient;
    gradient.SetState(kRandomBetweenColors);
    gradient.GetMinColor() = ColorRGBA32(0x00000000u);
    gradient.GetMaxColor() = ColorRGBA32(0xFFFFFFFFu);
    OptimizedGradient max, min;
    gradient.PrepareEvaluation(max, min);
    EXPECT_EQ(gradient.Evaluate(0.5f, 0, max, min).GetUInt32(), 0u);
    // The weight is divided by 256 and not 255: (255 × 255) >> 8 = 254.
    EXPECT_EQ(gradient.Evaluate(0.5f, 255, max, min).r, 254);
    // Evaluating straight from the keys must round the same way as the tables.
    EXPECT_EQ(gradient.EvaluateKeys(0.5f, 255).a, 254);
}

// The right shift takes -100 / 256 down to -1, where a division would give 0. A rising channel
// does not move at this weight, since 100 >> 8 is 0.
TEST(MinMaxGradient, DescendingChannelsRoundTowardNegativeInfinity) {
    // 200 -> 100 at f = 1: 200 + ((-100 × 1) >> 8) = 199, not 200.
    const ColorRGBA32 out = LerpColorFixed(ColorRGBA32(0xC8C8C8C8u), ColorRGBA32(0x64646464u), 1);
    EXPECT_EQ(out.r, 199);
}

TEST(MinMaxGradient, GradientTablesInterpolateAndOneSharedTimeIsWhite) {
    MinMaxGradient gradient;
    gradient.SetState(kSingleGradient);
    GradientNEW& keys = gradient.GetMaxGradient();
    keys.GetKey(0) = ColorRGBA32(0xFF000000u);
    keys.GetKey(1) = ColorRGBA32(0xFFFFFFFFu);
    OptimizedGradient max, min;
    gradient.PrepareEvaluation(max, min);
    EXPECT_EQ(gradient.Evaluate(0.0f, 0, max, min).r, 0);
    EXPECT_EQ(gradient.Evaluate(1.0f, 0, max, min).r, 255);
    EXPECT_NEAR(gradient.Evaluate(0.5f, 0, max, min).r, 127, 1);

    // Both keys now share one time, so there is no span to blend over. The table shrinks to one
    // white entry, although the first key is black.
    for (int i = 0; i < 2; ++i)
        keys.GetColorTime(i) = keys.GetAlphaTime(i) = 30000;
    // The tables are copies, so a changed key time takes effect only after they are prepared
    // again.
    gradient.PrepareEvaluation(max, min);
    EXPECT_EQ(max.count, 1);
    EXPECT_EQ(gradient.Evaluate(0.2f, 0, max, min).GetUInt32(), 0xFFFFFFFFu);
}

TEST(MinMaxGradient, TimesOutsideTheUnitRangeAndNaNClamp) {
    EXPECT_EQ(NormalizedTimeToGradientTime(-3.0f), 0u);
    EXPECT_EQ(NormalizedTimeToGradientTime(std::numeric_limits<float>::quiet_NaN()), 0u);
    EXPECT_EQ(NormalizedTimeToGradientTime(1.0f), 65535u);
    EXPECT_EQ(NormalizedTimeToGradientTime(1e30f), 65535u);
    // 0.5 × 65535 = 32767.5 rounds up; dropping the fraction would give 32767.
    EXPECT_EQ(NormalizedTimeToGradientTime(0.5f), 32768u);
}

} // namespace
} // namespace Orvex
