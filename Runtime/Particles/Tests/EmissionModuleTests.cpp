/*
 * Checks how many particles EmissionModule asks for over a time step, by calling
 * CalculateEmissionCount directly with hand-made steps. The state passed in carries the fraction
 * of a particle from one call to the next, so tests use a fresh state unless that carry is the
 * point. Rates, bursts, distance and the cap are each tested apart.
 */
#include "Runtime/Particles/Modules/EmissionModule.h"

#include <gtest/gtest.h>

#include <limits>

namespace Orvex {
namespace {

// Passed as the room left for particles, so that the cap never decides the count.
constexpr float kNoLimit = std::numeric_limits<float>::max();

EmissionModule RateModule(float rate) {
    EmissionModule module;
    module.m_Rate.SetScalar(rate);
    return module;
}

TEST(EmissionModule, LowRatesCarryTheirFractionAcrossSteps) {
    const EmissionModule module = RateModule(10.0f);
    EmissionModule::State state;
    int emitted = 0;
    float t = 0.0f;
    for (int step = 0; step < 125; ++step) {
        const float from = t;
        t += 0.016f;
        // Each step is worth 10 · 0.016 = 0.16 particles, so nothing would ever be emitted if the
        // fraction were dropped. The accumulator must keep just that fraction, below one.
        emitted += module.CalculateEmissionCount(state, Vector3f(0, 0, 0), from, t, 0.016f, 100.0f, kNoLimit).total;
        ASSERT_LT(state.accumulator, 1.0f);
        ASSERT_GE(state.accumulator, 0.0f);
    }
    // 125 steps of 0.016 s are two seconds.
    EXPECT_GE(emitted, 19);
    // The exact total is 20, but float rounding may leave the last particle just short of
    // complete.
    EXPECT_LE(emitted, 20);
}

TEST(EmissionModule, AWrappedStepCountsBothPieces) {
    const EmissionModule module = RateModule(100.0f);
    EmissionModule::State state;
    // The step runs from 4.99 over the end at 5 to 0.01: two pieces of 0.01 s at 100 per second
    // make two particles. Plain subtraction of the times would give a negative step.
    const EmissionModule::Count count =
        module.CalculateEmissionCount(state, Vector3f(0, 0, 0), 4.99f, 0.01f, 0.02f, 5.0f, kNoLimit);
    EXPECT_EQ(count.total, 2);
    EXPECT_EQ(count.continuous, 2);
    EXPECT_NEAR(state.interval, 0.5f, 1e-4f);
}

TEST(EmissionModule, BurstsFireInTheStepThatHoldsTheirTime) {
    struct Case {
        float burstTime;
        float from, to;
        int expected;
        const char* what;
    };
    // A step includes its start but not its end, so a burst on a boundary fires in one step, not
    // two. The wrapping step holds both the duration and time 0.
    const Case cases[] = {
        {0.0f, 0.0f, 0.02f, 30, "time 0 in the step starting the cycle"},
        {0.0f, 4.99f, 0.01f, 30, "time 0 in a wrapping step"},
        {0.0f, 0.02f, 0.04f, 0, "time 0 in a later step"},
        {5.0f, 4.98f, 5.0f, 0, "the duration in a step ending at it"},
        {5.0f, 4.99f, 0.01f, 30, "the duration in the wrapping step"},
        {2.5f, 2.49f, 2.51f, 30, "a time inside the step"},
    };
    for (const Case& c : cases) {
        // A rate of zero leaves bursts as the only source of the total.
        EmissionModule module = RateModule(0.0f);
        module.m_BurstCount = 1;
        module.m_BurstTimes[0] = c.burstTime;
        EmissionModule::State state;
        const EmissionModule::Count count =
            module.CalculateEmissionCount(state, Vector3f(0, 0, 0), c.from, c.to, 0.02f, 5.0f, kNoLimit);
        EXPECT_EQ(count.total, c.expected) << c.what;
        EXPECT_EQ(count.continuous, 0) << c.what;
    }
}

TEST(EmissionModule, OverDistanceCountsTheDistanceMovedAndNoBursts) {
    EmissionModule module = RateModule(2.0f);
    module.m_Type = kEmissionOverDistance;
    module.m_BurstCount = 1;
    EmissionModule::State state;
    EXPECT_EQ(module.CalculateEmissionCount(state, Vector3f(0, 0, 0), 0.0f, 0.1f, 0.1f, 5.0f, kNoLimit).total, 0);
    EXPECT_EQ(state.interval, 1.0f);
    // A speed of 50 for 0.1 s covers 5 units, and at 2 per unit that makes 10.
    EXPECT_EQ(module.CalculateEmissionCount(state, Vector3f(30, 0, 40), 0.0f, 0.1f, 0.1f, 5.0f, kNoLimit).total, 10);
}

TEST(EmissionModule, StoredValuesAreBroughtIntoRange) {
    EmissionModule module = RateModule(-3.0f);
    module.m_BurstCount = 200;
    module.m_BurstTimes[1] = -1.0f;
    module.CheckConsistency();
    EXPECT_EQ(module.m_Rate.GetScalar(), 0.0f);
    // Four entries exist: a larger count would read past them.
    EXPECT_EQ(module.m_BurstCount, EmissionModule::kMaxBursts);
    EXPECT_EQ(module.m_BurstTimes[1], 0.0f);
}

TEST(EmissionModule, AHugeRateCountsNoMoreThanTheRoomLeft) {
    const EmissionModule module = RateModule(3e30f);
    EmissionModule::State state;
    // The count of 3e30 is far beyond what an int can hold, so it has to be limited before
    // conversion. The accumulator must still end as a plain fraction, or later steps would inherit
    // the excess.
    const EmissionModule::Count count =
        module.CalculateEmissionCount(state, Vector3f(0, 0, 0), 0.0f, 1.0f, 1.0f, 5.0f, 250.0f);
    EXPECT_EQ(count.total, 250);
    EXPECT_GE(state.accumulator, 0.0f);
    EXPECT_LT(state.accumulator, 1.0f);
}

} // namespace
} // namespace Orvex
