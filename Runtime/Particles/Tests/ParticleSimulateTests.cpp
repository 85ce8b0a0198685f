/*
 * Checks that particle systems can jump ahead in time, by prewarming when they start and by calls
 * to Simulate. Each test configures a system in the callback it gives to MakeSystem, then reads
 * the particle count, cycle time, play state and list membership. Counts and times are mostly
 * compared with a tolerance, because the replay advances in discrete steps and a particle at the
 * edge of its lifetime may or may not be counted.
 */
#include "Runtime/Particles/Tests/ParticleTestScene.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

constexpr const char* kPrecisionText =
    "Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a too large value.";

// Looping, duration 5, rate 10, lifetime 2: a full cycle's population is 20 particles.
auto Prewarming(bool stepwise) {
    // Captured by value, because the callback runs after this function has returned.
    return [stepwise](ParticleSystem& system) {
        system.GetSettings().prewarm = true;
        system.GetInitialModule().m_StartLifetime.SetScalar(2.0f);
        system.GetEmissionModule().m_Rate.SetScalar(10.0f);
        // A velocity limit rules out the closed form, so the replay steps every particle.
        system.GetClampVelocityModule().SetEnabled(stepwise);
        // Far above the particles' speed of 1, so the limit forces stepping without changing the
        // motion, and both modes can share the same expectations.
        system.GetClampVelocityModule().m_Magnitude.SetScalar(100.0f);
        system.GetShapeModule().SetEnabled(false);
    };
}

using ParticleSimulateTest = ParticleTest;

TEST_F(ParticleSimulateTest, PrewarmStartsAtCycleTimeZeroWithAFullPopulation) {
    for (bool stepwise : {false, true}) {
        ParticleSystem& system = MakeSystem(Prewarming(stepwise));
        // Makes sure the two passes really take different paths; otherwise the loop could test the
        // same one twice.
        EXPECT_EQ(system.IsProceduralCapable(), !stepwise);
        EXPECT_TRUE(system.IsPlaying());
        EXPECT_TRUE(system.IsListed());
        EXPECT_EQ(system.GetState().t, 0.0f);
        EXPECT_GE(system.GetParticleCount(), 19u) << stepwise;
        EXPECT_LE(system.GetParticleCount(), 20u) << stepwise;
        // Ages spread over the lifetime: the oldest near 2 s, the youngest near 0.
        float youngest = 10.0f, oldest = 0.0f;
        const ParticleBuffer& particles = system.GetParticles();
        for (size_t i = 0; i < particles.GetCount(); ++i) {
            const float age = particles.startLifetime[i] - particles.lifetime[i];
            youngest = std::min(youngest, age);
            oldest = std::max(oldest, age);
        }
        // At 10 a second births lie 0.1 s apart, so the youngest should be under 0.1 s old and the
        // oldest over 1.9 s; the bounds leave room for the step size.
        EXPECT_LT(youngest, 0.11f) << stepwise;
        EXPECT_GT(oldest, 1.85f) << stepwise;
        // Particles emitted along +z at speed 1 are as far out as they are old.
        for (size_t i = 0; i < particles.GetCount(); ++i)
            EXPECT_NEAR(particles.position[i].z, particles.startLifetime[i] - particles.lifetime[i], 0.03f) << stepwise;
    }
}

TEST_F(ParticleSimulateTest, SimulatingAMillionSecondsReportsLostPrecisionAndLeavesItStopped) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.GetInitialModule().m_StartLifetime.SetScalar(5.0f);
        s.GetEmissionModule().m_Rate.SetScalar(10.0f);
    });
    // Runs the system first, so the empty, unlisted result below comes from Simulate and not from
    // a system that never started.
    Frames(5, 0.02f);
    ConsoleCapture console;
    // Floats near 1000000 lie 0.0625 apart, so a step of 0.02 added to such a time is rounded
    // away.
    system.Simulate(1000000.0f, true);
    EXPECT_NE(console.GetText().find(kPrecisionText), std::string::npos) << console.GetText();
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_TRUE(system.IsStopped());
    EXPECT_FALSE(system.IsListed());
}

TEST_F(ParticleSimulateTest, SimulatingPastTheEndOfANonLoopingSystemLeavesItEmptyWithoutAMessage) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.GetSettings().looping = false;
        s.GetSettings().lengthInSec = 2.0f;
        s.GetInitialModule().m_StartLifetime.SetScalar(1.0f);
        s.GetEmissionModule().m_Rate.SetScalar(10.0f);
    });
    ConsoleCapture console;
    // Emission ends at 2 s and the last particle dies by 3 s, so an empty system at 4 s is the
    // correct result and no loss of precision.
    system.Simulate(4.0f, true);
    EXPECT_EQ(console.GetText(), "");
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_TRUE(system.IsStopped());
}

TEST_F(ParticleSimulateTest, SimulateThenPlayResumesAtTheSimulatedTime) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.GetInitialModule().m_StartLifetime.SetScalar(3.0f);
        s.GetEmissionModule().m_Rate.SetScalar(10.0f);
    });
    system.Simulate(1.0f, true);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsListed());
    // The tolerance is one fixed step of 0.02 s plus rounding.
    EXPECT_NEAR(system.GetState().t, 1.0f, 0.021f);
    EXPECT_NEAR(static_cast<float>(system.GetParticleCount()), 10.0f, 1.0f);
    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    // Play keeps the simulated time here, whereas on a system that is already running it goes back
    // to 0.
    EXPECT_NEAR(system.GetState().t, 1.0f, 0.021f);
}

TEST_F(ParticleSimulateTest, AFixedSeedReplaysTheSameParticlesOnEveryRestart) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        s.GetSettings().randomSeed = 7;
        s.GetEmissionModule().m_Rate.SetScalar(20.0f);
        s.GetShapeModule().m_Type = kShapeSphere;
        s.GetInitialModule().m_StartSize.SetState(kRandomBetweenConstants);
    });
    // Each call restarts the system, and the sphere shape and random start size make both recorded
    // values depend on the seed.
    auto snapshot = [&] {
        system.Simulate(1.0f, true);
        std::vector<float> values;
        const ParticleBuffer& particles = system.GetParticles();
        for (size_t i = 0; i < particles.GetCount(); ++i) {
            values.push_back(particles.position[i].x);
            values.push_back(particles.size[i]);
        }
        return values;
    };
    const std::vector<float> first = snapshot();
    // Two empty snapshots would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(snapshot(), first);
    system.GetSettings().randomSeed = 0;
    EXPECT_NE(snapshot(), first);
}

} // namespace
} // namespace Orvex
