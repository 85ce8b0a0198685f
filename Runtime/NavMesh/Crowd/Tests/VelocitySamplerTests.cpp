// Runtime/NavMesh/Crowd/Tests/VelocitySamplerTests.cpp
#include "Runtime/NavMesh/Crowd/VelocitySampler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex {
namespace {

// Pins down the sampler's choice of velocity and the penalty behind it. Some tests go through
// chooseVelocity, which prepares the shapes itself; the scoring tests call precompute and then
// scoreCandidate, so that a single penalty can be compared with a sum worked out by hand. Expected
// numbers rely on the default preset, so a change to its weights, pattern size or look-ahead
// changes them too.
const float kOrigin[3] = {0.0f, 0.0f, 0.0f};
const float kAlongX[3] = {1.0f, 0.0f, 0.0f};

// The y of 0.1 must survive as well: this early return copies the whole vector, while the scoring
// path writes y as 0.
TEST(VelocitySampler, WithoutShapesTheDesiredVelocityIsTakenUnscored) {
    VelocitySampler sampler;
    const float desired[3] = {0.3f, 0.1f, -0.9f};
    float chosen[3];
    EXPECT_EQ(sampler.chooseVelocity(kOrigin, 0.5f, 1.0f, kOrigin, desired, AvoidancePreset{}, chosen), 0);
    EXPECT_EQ(chosen[0], desired[0]);
    EXPECT_EQ(chosen[1], desired[1]);
    EXPECT_EQ(chosen[2], desired[2]);
}

// With bias 0.7 and cruise speed 1 the pattern has centre 0.7 and spread 0.3, so its outermost
// point along x is at 1.0 and passes the limit of 1.001. A desired speed of 1.1 moves that point
// to 0.77 + 0.3 = 1.07, which is skipped and not counted.
TEST(VelocitySampler, CountsThePatternPointsItScores) {
    const float farAway[3] = {50.0f, 0.0f, 50.0f};
    const float overSpeed[3] = {1.1f, 0.0f, 0.0f};
    struct Case {
        const float* desired;
        uint8_t refineSteps;
        float cruiseSpeed;
        int32_t scored;
        const char* what;
    };
    const Case cases[] = {
        {kAlongX, 1, 1.0f, 22, "7 sectors in 3 rings and the centre"},
        {overSpeed, 1, 1.0f, 21, "the outer point along 1.1 x the speed lies beyond it"},
        {kAlongX, 0, 1.0f, 0, "no refinement scores nothing"},
        {kAlongX, 3, 0.000001f, 0, "no cruise speed"},
    };
    for (const Case& c : cases) {
        VelocitySampler sampler;
        // The disc is too far off to matter; it only keeps chooseVelocity from returning early for
        // want of shapes.
        sampler.addDisc(farAway, 0.5f, 0.5f, kOrigin, kOrigin);
        AvoidancePreset preset;
        preset.refineSteps = c.refineSteps;
        float chosen[3];
        EXPECT_EQ(sampler.chooseVelocity(kOrigin, 0.5f, c.cruiseSpeed, kOrigin, c.desired, preset, chosen), c.scored)
            << c.what;
    }
}

// With no refinement level the loop is skipped and the starting centre is the answer: (1, 2) times
// the bias 0.7 gives (0.7, 1.4). The wall is needed to get past the early return.
TEST(VelocitySampler, NoRefinementTakesTheBiasedCentre) {
    VelocitySampler sampler;
    const float wallStart[3] = {5.0f, 0.0f, -1.0f}, wallEnd[3] = {5.0f, 0.0f, 1.0f};
    sampler.addWall(wallStart, wallEnd);
    AvoidancePreset preset;
    preset.refineSteps = 0;
    const float desired[3] = {1.0f, 0.0f, 2.0f};
    float chosen[3];
    sampler.chooseVelocity(kOrigin, 0.5f, 3.0f, kOrigin, desired, preset, chosen);
    EXPECT_EQ(chosen[0], 1.0f * 0.7f);
    EXPECT_EQ(chosen[1], 0.0f);
    EXPECT_EQ(chosen[2], 2.0f * 0.7f);
}

// A weight of 1 makes this member take on all of the avoidance of a standing disc.
TEST(VelocitySampler, StepsAsideFromADiscStraightAhead) {
    VelocitySampler sampler;
    const float ahead[3] = {1.5f, 0.0f, 0.0f};
    sampler.addDisc(ahead, 0.5f, 1.0f, kOrigin, kOrigin);
    float chosen[3];
    sampler.chooseVelocity(kOrigin, 0.5f, 1.0f, kAlongX, kAlongX, AvoidancePreset{}, chosen);
    // Straight on at speed 1, radii adding up to 1 touch a disc 1.5 away after 0.5 s, so a
    // sidestep along z must score better.
    EXPECT_GT(std::fabs(chosen[2]), 0.2f);
    EXPECT_LE(chosen[0] * chosen[0] + chosen[2] * chosen[2], 1.001f * 1.001f);
}

// Penalties worked out by hand for a member at the origin (radius 0.5, standing, desired velocity
// along x, cruise speed 1) and the default weights.
TEST(VelocitySampler, ScoresImpactsSidesAndWalls) {
    const float impact22 = 1.0f / 1.1f; // no impact within the 2 s look-ahead
    struct Shape {
        bool disc;
        float a[3];
        float b[3];
    };
    struct Case {
        Shape shape;
        float candidate[3];
        float penalty;
        const char* what;
    };
    // The first disc gives side = min(0.5, 2.0) = 0.5. In the second case the roots are -0.5 and
    // 1.5, so the impact time becomes 0.25. In the last, the wall is met at 0.5 s and the time is
    // doubled to 1 before it is compared with the discs.
    const Case cases[] = {
        {{true, {3, 0, 0}, {}}, {0, 0, 1}, 0.2f * std::sqrt(2.0f) + 0.1f + 0.8f * 0.5f + impact22,
         "a disc it does not approach adds its side term only"},
        {{true, {0.5f, 0, 0}, {}}, {1, 0, 0}, 0.1f + 1.0f / (0.25f / 2.0f + 0.1f),
         "inside a disc the impact time is -0.5 t1"},
        {{false, {-1, 0, 0}, {1, 0, 0}}, {0, 0, 1}, 0.2f * std::sqrt(2.0f) + 0.1f + 1.0f / 0.1f,
         "toward a touched wall the impact is at once"},
        {{false, {-1, 0, 0}, {1, 0, 0}}, {0, 0, -1}, 0.2f * std::sqrt(2.0f) + 0.1f + impact22,
         "away from a touched wall it does not count"},
        {{false, {-1, 0, 1}, {1, 0, 1}}, {0, 0, 2}, 0.2f * std::sqrt(5.0f) + 0.2f + 1.0f / (1.0f / 2.0f + 0.1f),
         "a wall hit at t 0.5 counts as 1"},
    };
    for (const Case& c : cases) {
        VelocitySampler sampler;
        if (c.shape.disc)
            sampler.addDisc(c.shape.a, 0.5f, 0.0f, kOrigin, kOrigin);
        else
            sampler.addWall(c.shape.a, c.shape.b);
        // Scoring reads the disc directions, side normals, wall touching flags and preset that
        // this call stores, so it must come after the shapes are added.
        sampler.precompute(kOrigin, kAlongX, 1.0f, AvoidancePreset{});
        EXPECT_NEAR(sampler.scoreCandidate(c.candidate, kOrigin, 0.5f, kOrigin, kAlongX), c.penalty, 1e-5f) << c.what;
    }
}

// The eight far discs would be met after 39 s, well beyond the look-ahead, and add nothing to the
// side term. Had the close one been kept, its impact time of 0.25 would raise the penalty.
TEST(VelocitySampler, KeepsAtMostEightShapesOfEachKind) {
    VelocitySampler sampler;
    const float close[3] = {0.5f, 0.0f, 0.0f}, far[3] = {40.0f, 0.0f, 0.0f};
    for (int i = 0; i < 8; ++i)
        sampler.addDisc(far, 0.5f, 0.0f, kOrigin, kOrigin);
    sampler.addDisc(close, 0.5f, 0.0f, kOrigin, kOrigin);
    sampler.precompute(kOrigin, kAlongX, 1.0f, AvoidancePreset{});
    const float candidate[3] = {1.0f, 0.0f, 0.0f};
    EXPECT_NEAR(sampler.scoreCandidate(candidate, kOrigin, 0.5f, kOrigin, kAlongX), 0.1f + 1.0f / 1.1f, 1e-5f)
        << "the ninth disc, which would be hit at once, was not kept";
}

} // namespace
} // namespace Orvex
