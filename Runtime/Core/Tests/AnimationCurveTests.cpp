/*
 * Checks keyframe curves against values worked out from the cubic between two keys. The same times
 * are put through cached evaluation, uncached evaluation and evaluation that clamps whatever the
 * wrap modes are, and the tests pin down where these agree and where they differ on purpose.
 * Samples taken in a row from one curve also exercise the cache left by the sample before, so
 * their order is part of the test. Curves of floats, vectors and quaternions are covered, along
 * with key insertion, time scaling and the range of an empty curve.
 */
#include "Runtime/Core/Math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace Orvex {
namespace {

// As a slope, the positive value turns a segment into a step; as a range end, it marks a curve
// without keys.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Keyframe Key(float time, float value, float inSlope = 0.0f, float outSlope = 0.0f) {
    Keyframe key(time, value);
    key.inSlope = inSlope;
    key.outSlope = outSlope;
    return key;
}

// ASSERT_GE needs a void function and leaves just this helper when it fails, so the calling test
// runs on with the keys added so far.
void AddKeys(AnimationCurve& curve, std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys)
        ASSERT_GE(curve.AddKey(key), 0);
}

// Keys (0, 1) and (2, 3) with flat slopes: the value at 0.5 is 1 + 2 * (3 s^2 - 2 s^3) at s = 0.25.
constexpr float kValueAtHalf = 1.3125f;
// Half way, s = 0.5 and 3 s^2 - 2 s^3 = 0.5, so the value is 1 + 2 * 0.5.
constexpr float kValueAtOne = 2.0f;

void AddTwoFlatKeys(AnimationCurve& curve) {
    AddKeys(curve, {Key(0.0f, 1.0f), Key(2.0f, 3.0f)});
}

TEST(AnimationCurve, FlatKeysInterpolateSymmetricallyOnEveryPath) {
    struct Case {
        float time, expected;
    };
    // 3 s^2 - 2 s^3 between keys (0, 0) and (1, 1).
    const Case cases[] = {{0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}};
    AnimationCurve curve;
    AddKeys(curve, {Key(0.0f, 0.0f), Key(1.0f, 1.0f)});
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-6f) << c.time;
        EXPECT_NEAR(curve.EvaluateWithoutCache(c.time), c.expected, 1e-6f) << c.time;
        EXPECT_NEAR(curve.EvaluateClamp(c.time), c.expected, 1e-6f) << c.time;
    }
}

TEST(AnimationCurve, MatchingSlopesMakeAStraightLine) {
    AnimationCurve curve;
    // The line from (1, 2) to (3, 8) rises by 6 over 2, a slope of 3. With the same slope at both
    // inner ends the cubic reduces to that line; the outer slopes of 0 belong to no segment and
    // have no effect.
    AddKeys(curve, {Key(1.0f, 2.0f, 0.0f, 3.0f), Key(3.0f, 8.0f, 3.0f, 0.0f)});
    for (const float time : {1.0f, 1.4f, 2.0f, 2.9f}) {
        EXPECT_NEAR(curve.Evaluate(time), 2.0f + 3.0f * (time - 1.0f), 1e-5f) << time;
        EXPECT_NEAR(curve.EvaluateWithoutCache(time), 2.0f + 3.0f * (time - 1.0f), 1e-5f) << time;
    }
}

TEST(AnimationCurve, FewerThanTwoKeysGiveZeroOrTheKeysValue) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(curve.EvaluateWithoutCache(0.5f), 0.0f);
    EXPECT_EQ(curve.EvaluateClamp(0.5f), 0.0f) << "a stored curve may hold no key";
    AddKeys(curve, {Key(1.0f, 4.0f)});
    // With a single key there is no segment to interpolate, so times before, at and after it give
    // its value.
    for (const float time : {-3.0f, 1.0f, 7.0f}) {
        EXPECT_EQ(curve.Evaluate(time), 4.0f);
        EXPECT_EQ(curve.EvaluateClamp(time), 4.0f);
    }
}

TEST(AnimationCurve, ClampModeHoldsTheEndValues) {
    AnimationCurve curve;
    AddTwoFlatKeys(curve);
    curve.SetPreInfinity(AnimationCurve::kClamp);
    curve.SetPostInfinity(AnimationCurve::kClamp);
    EXPECT_EQ(curve.Evaluate(2.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(50.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(-1.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(-501.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(-2000.0f), 1.0f);
    EXPECT_EQ(curve.EvaluateWithoutCache(-7.0f), 1.0f);
    EXPECT_EQ(curve.EvaluateWithoutCache(9.0f), 3.0f);
    // The samples above lie outside the keys; this one fails if an interval cached for them still
    // answers for a time inside.
    EXPECT_NEAR(curve.Evaluate(0.5f), kValueAtHalf, 1e-6f) << "back inside after the clamped intervals";
}

TEST(AnimationCurve, RepeatModeRepeatsTheKeyRange) {
    AnimationCurve curve;
    AddTwoFlatKeys(curve);
    curve.SetPreInfinity(AnimationCurve::kRepeat);
    curve.SetPostInfinity(AnimationCurve::kRepeat);
    struct Case {
        float time, expected;
    };
    // The keys span 2, so times are taken modulo 2: 6.5 - 3 * 2 = 0.5, and -1.5 + 2 = 0.5. Time 4
    // wraps to 0 and gives the first key's value, 1.
    const Case cases[] = {{2.5f, kValueAtHalf},  {3.0f, kValueAtOne},  {6.5f, kValueAtHalf},
                          {-1.5f, kValueAtHalf}, {-1.0f, kValueAtOne}, {4.0f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.time;
        EXPECT_NEAR(curve.EvaluateWithoutCache(c.time), c.expected, 1e-5f) << c.time;
    }
    // The cache holds the repetition that contains the time, so later times in it hit it.
    EXPECT_NEAR(curve.Evaluate(2.5f), kValueAtHalf, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(3.0f), kValueAtOne, 1e-5f);
}

TEST(AnimationCurve, AtTheLastKeyRepeatGivesTheFirstValueOnlyOnTheCachedPath) {
    AnimationCurve curve;
    AddTwoFlatKeys(curve);
    curve.SetPostInfinity(AnimationCurve::kRepeat);
    // Time 2 both ends the key range and starts the next repetition. The cached path treats it as
    // the start and gives 1, while the uncached path still counts it as inside the range and gives
    // 3.
    EXPECT_EQ(curve.Evaluate(2.0f), 1.0f);
    EXPECT_EQ(curve.EvaluateWithoutCache(2.0f), 3.0f);
}

TEST(AnimationCurve, PingPongModeMirrorsTheKeyRange) {
    AnimationCurve curve;
    AddTwoFlatKeys(curve);
    curve.SetPreInfinity(AnimationCurve::kPingPong);
    curve.SetPostInfinity(AnimationCurve::kPingPong);
    struct Case {
        float time, wrapped, expected;
    };
    // A full cycle is 4: forwards for 2, then backwards for 2. Time 3 is 1 past the end and
    // mirrors to 1; 5.5 is 1.5 into the second cycle and runs forwards, giving 1 + 2 * 0.84375 =
    // 2.6875. Before the first key, -0.5 mirrors to 0.5.
    const Case cases[] = {{3.0f, 1.0f, kValueAtOne},
                          {4.5f, 0.5f, kValueAtHalf},
                          {5.5f, 1.5f, 2.6875f},
                          {-0.5f, 0.5f, kValueAtHalf},
                          {-3.0f, 1.0f, kValueAtOne}};
    for (const Case& c : cases) {
        EXPECT_EQ(curve.WrapTime(c.time), c.wrapped) << c.time;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.time;
    }
}

TEST(AnimationCurve, UnknownModesRepeatOnTheUncachedPath) {
    AnimationCurve curve;
    AddTwoFlatKeys(curve);
    // Neither number is a named mode; times outside the keys then wrap as for repeat.
    curve.SetPreInfinity(-4);
    curve.SetPostInfinity(7);
    EXPECT_EQ(curve.WrapTime(2.5f), 0.5f);
    EXPECT_EQ(curve.WrapTime(-1.5f), 0.5f);
    EXPECT_NEAR(curve.Evaluate(2.5f), kValueAtHalf, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(-1.0f), kValueAtOne, 1e-5f);
    // Cached repeat would give 1 here, so the 3 shows that Evaluate takes the uncached route for
    // such modes.
    EXPECT_EQ(curve.Evaluate(2.0f), 3.0f) << "the uncached path keeps the last key's value";
}

TEST(AnimationCurve, WrapTimeClampsAndPassesInsideTimesThrough) {
    AnimationCurve curve;
    // No mode is set, so the first two checks also pin clamping as the default on both sides.
    AddKeys(curve, {Key(1.0f, 0.0f), Key(3.0f, 1.0f)});
    EXPECT_EQ(curve.WrapTime(-5.0f), 1.0f);
    EXPECT_EQ(curve.WrapTime(9.0f), 3.0f);
    EXPECT_EQ(curve.WrapTime(2.25f), 2.25f);
    EXPECT_EQ(curve.WrapTime(3.0f), 3.0f);
}

TEST(AnimationCurve, RepeatedTimeRoundedBeforeTheFirstKeySamplesTheFirstSegment) {
    // 0.9 / 0.1 rounds to 9 while 0.1 * 9 rounds above 0.9: the wrapped time lands just below 0, as
    // it does for 1.8 and 3.6.
    for (const int32_t mode : {static_cast<int32_t>(AnimationCurve::kRepeat), 3}) {
        AnimationCurve curve;
        // Added out of order; after sorting, the first segment starts at time 0 with value 5,
        // which is what a time just below 0 has to give.
        AddKeys(curve, {Key(0.1f, 6.0f), Key(0.0f, 5.0f)});
        curve.SetPostInfinity(mode);
        for (const float time : {0.9f, 1.8f, 3.6f}) {
            // Proves that the rounding really happens for this time; without it the two checks
            // below could pass without reaching the case.
            EXPECT_LT(curve.WrapTime(time), 0.0f) << time;
            EXPECT_NEAR(curve.Evaluate(time), 5.0f, 1e-4f) << time;
            EXPECT_NEAR(curve.EvaluateWithoutCache(time), 5.0f, 1e-4f) << time;
        }
    }
}

TEST(AnimationCurve, PositiveInfiniteSlopesHoldTheLeftValue) {
    struct Case {
        float leftOut, rightIn;
        bool stepped;
    };
    // Positive infinity at either end of the segment makes a step. Negative infinity does not, and
    // goes through the ordinary cubic.
    const Case cases[] = {{kInfinity, 0.0f, true}, {0.0f, kInfinity, true}, {-kInfinity, 0.0f, false}};
    for (const Case& c : cases) {
        AnimationCurve curve;
        AddKeys(curve, {Key(0.0f, 1.0f, 0.0f, c.leftOut), Key(1.0f, 2.0f, c.rightIn, 0.0f)});
        for (const float time : {0.0f, 0.5f, 0.99f}) {
            const float cached = curve.Evaluate(time);
            const float uncached = curve.EvaluateWithoutCache(time);
            if (c.stepped) {
                EXPECT_EQ(cached, 1.0f) << time;
                EXPECT_EQ(uncached, 1.0f) << time;
            } else if (time > 0.0f) {
                // Not-a-number also differs from 1, so this says no more than that the left value
                // is not held. Time 0 is skipped in this case.
                EXPECT_NE(cached, 1.0f) << time;
                EXPECT_NE(uncached, 1.0f) << time;
            }
        }
        // A step ends at the right key: at its own time that key's value applies, even when the
        // segment before it was held.
        EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
    }
}

TEST(AnimationCurve, KeysCloserThanTheMinimumAreCachedAsIfThatFarApart) {
    AnimationCurve curve;
    AddKeys(curve, {Key(0.0f, 0.0f), Key(0.00005f, 1.0f)});
    // Cached: s = 0.000025 / 0.0001 = 0.25; uncached: the true s = 0.5.
    EXPECT_NEAR(curve.Evaluate(0.000025f), 0.15625f, 1e-3f);
    // The cached value is 3 * 0.0625 - 2 * 0.015625 = 0.15625, the uncached one the midpoint 0.5.
    // Keys this close therefore evaluate differently on the two paths.
    EXPECT_NEAR(curve.EvaluateWithoutCache(0.000025f), 0.5f, 1e-3f);
}

TEST(AnimationCurve, SegmentSearchFindsTheSegmentFromAnyPreviousOne) {
    // Every key lies on 2t + 1 with that slope, so the curve is that line wherever it is sampled.
    AnimationCurve curve;
    // The uneven spacing means that a segment cannot be found from the time by a plain division.
    const float times[] = {0.0f, 0.5f, 0.7f, 1.5f, 2.0f, 3.25f, 4.0f, 4.1f, 6.0f, 9.0f};
    for (const float t : times)
        ASSERT_GE(curve.AddKey(Key(t, 2.0f * t + 1.0f, 2.0f, 2.0f)), 0);
    // The order sets the search distance from the segment used last: 0.1 to 0.2 stays put, 0.2 to
    // 0.6 moves one on, 4.05 to 8.5 skips one, 4.0 to 3.9 goes one back, and 0.0 to 8.99 crosses
    // the whole curve.
    const float samples[] = {0.1f, 0.2f, 0.6f, 0.8f, 1.9f, 2.1f, 3.0f,  4.05f, 8.5f, 8.9f, 7.0f,
                             6.5f, 4.2f, 4.0f, 3.9f, 1.0f, 0.0f, 8.99f, 0.55f, 3.3f, 2.05f};
    for (const float t : samples) {
        EXPECT_NEAR(curve.Evaluate(t), 2.0f * t + 1.0f, 1e-4f) << t;
        EXPECT_NEAR(curve.EvaluateClamp(t), 2.0f * t + 1.0f, 1e-4f) << t;
    }
}

TEST(AnimationCurve, CachedAndUncachedPathsAgreeInsideTheKeys) {
    AnimationCurve curve;
    // The slopes on the two sides of most inner keys differ, so a path that took the wrong one
    // would disagree with the other. The pair at 2 and 2.0001 adds a very short segment.
    AddKeys(curve,
            {Key(-1.0f, 2.0f, 0.0f, -3.0f), Key(0.25f, -1.0f, 1.5f, 0.5f), Key(0.5f, 0.0f, 4.0f, -2.0f),
             Key(2.0f, 3.0f, 0.0f, 0.0f), Key(2.0001f, 3.5f, 1.0f, 1.0f), Key(5.0f, -2.0f, 0.25f, 0.0f)});
    for (float t = -1.0f; t < 5.0f; t += 0.0137f)
        EXPECT_NEAR(curve.Evaluate(t), curve.EvaluateWithoutCache(t), 2e-4f) << t;
}

TEST(AnimationCurve, ClampedEvaluationIgnoresTheWrapModes) {
    AnimationCurve curve;
    AddTwoFlatKeys(curve);
    curve.SetPreInfinity(AnimationCurve::kRepeat);
    curve.SetPostInfinity(AnimationCurve::kPingPong);
    EXPECT_EQ(curve.EvaluateClamp(2.0f), 3.0f);
    // Ping-pong would mirror 2.5 to 1.5 and give 2.6875; clamping gives the last key's 3.
    EXPECT_EQ(curve.EvaluateClamp(2.5f), 3.0f);
    EXPECT_EQ(curve.EvaluateClamp(-0.5f), 1.0f);
    EXPECT_EQ(curve.EvaluateClamp(-700.0f), 1.0f);
    EXPECT_NEAR(curve.EvaluateClamp(0.5f), kValueAtHalf, 1e-6f);
}

TEST(AnimationCurve, AddKeyKeepsTimesSortedAndRefusesATakenTime) {
    AnimationCurve curve;
    AddKeys(curve, {Key(1.0f, 10.0f), Key(3.0f, 30.0f)});
    // A taken time returns -1 and leaves the stored key alone, so the value at index 1 is still
    // 30.
    EXPECT_EQ(curve.AddKey(Key(3.0f, 99.0f)), -1);
    EXPECT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.GetKey(1).value, 30.0f);
    EXPECT_EQ(curve.AddKey(Key(0.0f, 0.0f)), 0);
    // The return value is the index the key ends up at: with keys at 0, 1 and 3, time 2 goes in at
    // index 2 and pushes 3 to index 3.
    EXPECT_EQ(curve.AddKey(Key(2.0f, 20.0f)), 2);
    EXPECT_EQ(curve.AddKey(Key(4.0f, 40.0f)), 4);
    for (int i = 0; i < curve.GetKeyCount(); ++i) {
        EXPECT_EQ(curve.GetKey(i).time, static_cast<float>(i));
        EXPECT_EQ(curve.GetKey(i).value, 10.0f * static_cast<float>(i));
    }
}

TEST(AnimationCurve, ManyKeysAddedBackwardsEndUpSorted) {
    AnimationCurve curve;
    // Each new key is earlier than those already stored, so it goes in at index 0 and shifts the
    // rest.
    for (int i = 99; i >= 0; --i)
        ASSERT_EQ(curve.AddKey(Key(static_cast<float>(i), static_cast<float>(i))), 0);
    ASSERT_EQ(curve.GetKeyCount(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(curve.GetKey(i).time, static_cast<float>(i));
}

TEST(AnimationCurve, ChangingTheKeysInvalidatesTheCaches) {
    AnimationCurve curve;
    AddKeys(curve, {Key(0.0f, 0.0f), Key(1.0f, 1.0f)});
    // Fills both caches at the time that is sampled again after the new key; a stale segment would
    // still answer 0.5 instead of 10.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(curve.EvaluateClamp(0.5f), 0.5f, 1e-6f);
    ASSERT_EQ(curve.AddKey(Key(0.5f, 10.0f)), 1);
    EXPECT_EQ(curve.Evaluate(0.5f), 10.0f);
    EXPECT_EQ(curve.EvaluateClamp(0.5f), 10.0f);

    // Halving the time scale: keys at 0, 0.25 and 0.5.
    curve.ScaleTime(0.5f);
    EXPECT_EQ(curve.GetKey(2).time, 0.5f);
    // Time 0.5 held the inserted key with value 10 before scaling and holds the last key now, so a
    // cache that outlived ScaleTime would give 10.
    EXPECT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(curve.EvaluateClamp(0.5f), 1.0f);
}

TEST(AnimationCurve, ScaleTimeDividesTheSlopes) {
    AnimationCurve curve;
    AddKeys(curve, {Key(0.0f, 0.0f, 1.0f, 1.0f), Key(1.0f, 1.0f, 1.0f, 1.0f)});
    curve.ScaleTime(2.0f);
    EXPECT_EQ(curve.GetKey(1).time, 2.0f);
    // Stretching time by 2 spreads the same rise over twice the time, so a slope of 1 becomes 0.5
    // and the line stays a line.
    EXPECT_EQ(curve.GetKey(0).outSlope, 0.5f);
    EXPECT_EQ(curve.GetKey(1).inSlope, 0.5f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 0.5f, 1e-6f);
}

TEST(AnimationCurve, RangeIsTheFirstAndLastKeyTime) {
    AnimationCurve curve;
    // The start lies above the end, so merging this range into another by minimum and maximum
    // leaves the other unchanged.
    EXPECT_EQ(curve.GetRange(), std::make_pair(kInfinity, -kInfinity));
    AddKeys(curve, {Key(2.0f, 0.0f), Key(-1.5f, 0.0f), Key(0.5f, 0.0f)});
    EXPECT_EQ(curve.GetRange(), std::make_pair(-1.5f, 2.0f));

    AnimationCurveQuaternion rotations;
    EXPECT_EQ(rotations.GetRange(), std::make_pair(kInfinity, -kInfinity));
}

TEST(AnimationCurveVector3, InterpolatesAndStepsPerComponent) {
    AnimationCurveVector3 curve;
    KeyframeTpl<Vector3f> left(0.0f, Vector3f(0.0f, 1.0f, 2.0f));
    // The infinity is in y alone: at the midpoint y holds the left value 1, while x goes half way
    // from 0 to 1 and z half way from 2 to 6.
    left.outSlope = Vector3f(0.0f, kInfinity, 0.0f);
    ASSERT_EQ(curve.AddKey(left), 0);
    ASSERT_EQ(curve.AddKey(KeyframeTpl<Vector3f>(1.0f, Vector3f(1.0f, 3.0f, 6.0f))), 1);
    const Vector3f expected(0.5f, 1.0f, 4.0f);
    EXPECT_EQ(curve.EvaluateClamp(0.5f), expected);
    EXPECT_EQ(curve.EvaluateWithoutCache(0.5f), expected);
    EXPECT_EQ(curve.EvaluateClamp(-1.0f), Vector3f(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(curve.EvaluateClamp(1.0f), Vector3f(1.0f, 3.0f, 6.0f));
    EXPECT_EQ(curve.EvaluateClamp(9.0f), Vector3f(1.0f, 3.0f, 6.0f));
}

TEST(AnimationCurveVector3, RepeatsLikeTheFloatCurve) {
    AnimationCurveVector3 curve;
    ASSERT_EQ(curve.AddKey(KeyframeTpl<Vector3f>(0.0f, Vector3f(1.0f, 0.0f, 0.0f))), 0);
    ASSERT_EQ(curve.AddKey(KeyframeTpl<Vector3f>(2.0f, Vector3f(3.0f, 0.0f, -2.0f))), 1);
    curve.SetPostInfinity(AnimationCurveVector3::kRepeat);
    const Vector3f atHalf = curve.Evaluate(2.5f);
    EXPECT_NEAR(atHalf.x, kValueAtHalf, 1e-5f);
    // z falls from 0 to -2, so at s = 0.25 it is -2 * 0.15625 = -0.3125.
    EXPECT_NEAR(atHalf.z, -0.3125f, 1e-5f);
    EXPECT_EQ(curve.Evaluate(2.0f), Vector3f(1.0f, 0.0f, 0.0f));
}

TEST(AnimationCurveQuaternion, ResultIsNotNormalisedAndAnyInfiniteSlopeStepsAllComponents) {
    using QuaternionKey = KeyframeTpl<Quaternionf>;
    AnimationCurveQuaternion curve;
    ASSERT_EQ(curve.AddKey(QuaternionKey(0.0f, Quaternionf(0.0f, 0.0f, 0.0f, 1.0f))), 0);
    ASSERT_EQ(curve.AddKey(QuaternionKey(1.0f, Quaternionf(1.0f, 0.0f, 0.0f, 0.0f))), 1);
    const Quaternionf middle = curve.EvaluateClamp(0.5f);
    // Components are interpolated one by one: (0.5, 0, 0, 0.5) has length about 0.71, so a caller
    // that needs a unit rotation must normalise it.
    EXPECT_NEAR(middle.x, 0.5f, 1e-6f);
    EXPECT_NEAR(middle.w, 0.5f, 1e-6f);
    EXPECT_EQ(middle.y, 0.0f);

    AnimationCurveQuaternion stepped;
    QuaternionKey left(0.0f, Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    // z is 0 in both keys, yet its infinite slope also holds x and w at the left key. A vector
    // curve would step that one component alone.
    left.outSlope.z = kInfinity;
    ASSERT_EQ(stepped.AddKey(left), 0);
    ASSERT_EQ(stepped.AddKey(QuaternionKey(1.0f, Quaternionf(1.0f, 0.0f, 0.0f, 0.0f))), 1);
    const Quaternionf held = stepped.EvaluateClamp(0.5f);
    EXPECT_EQ(held.x, 0.0f);
    EXPECT_EQ(held.w, 1.0f);
    EXPECT_EQ(stepped.EvaluateWithoutCache(0.5f).w, 1.0f);
}

TEST(Keyframe, NewKeyHasFlatSlopes) {
    const Keyframe key(2.0f, 3.0f);
    EXPECT_EQ(key.time, 2.0f);
    EXPECT_EQ(key.value, 3.0f);
    EXPECT_EQ(key.inSlope, 0.0f);
    EXPECT_EQ(key.outSlope, 0.0f);
    const KeyframeTpl<Quaternionf> rotation(1.0f, Quaternionf::identity);
    // w is the component to check, since zero and the identity differ there and nowhere else.
    EXPECT_EQ(rotation.inSlope.w, 0.0f) << "a quaternion slope starts at zero, not at the identity";
}

} // namespace
} // namespace Orvex
