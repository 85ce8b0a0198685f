/*
 * Follows particle systems frame by frame through start, delay, emission, stop, clearing,
 * deactivation and the end of a cycle. Most tests build a system with MakeSystem and advance it
 * with Frame or Frames, which run both halves of the update; one test calls the halves itself to
 * change the delta between them. A few others check step sizes, setting ranges, color bytes and
 * wind zone records without running a frame. Being stopped, playing and listed are checked
 * separately, since a stopped system stays listed until its last particle has died.
 */
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Modules/ExternalForcesModule.h"
#include "Runtime/Particles/Tests/ParticleTestScene.h"
#include "Runtime/Renderers/WindZone.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

// A looping system that emits rate particles a second of the given lifetime and nothing else.
auto Emitting(float rate, float lifetime = 10.0f) {
    // Both values are captured by value, as the callback outlives this call. A test that needs
    // more settings calls the result inside its own callback, as in Emitting(40.0f)(s).
    return [rate, lifetime](ParticleSystem& system) {
        system.GetInitialModule().m_StartLifetime.SetScalar(lifetime);
        system.GetEmissionModule().m_Rate.SetScalar(rate);
    };
}

TEST(ParticleSystemSteps, FramesAreCutIntoEqualStepsOfAtMostThirtyMilliseconds) {
    struct Case {
        float dt, step;
    };
    // 0.1 / 0.03 is 3.33, so four steps of 0.025 are needed, and 0.5 / 0.03 is 16.67, which gives
    // 17. A frame of exactly 0.03 must stay one step and not be split in two by rounding.
    for (const Case& c : {Case{0.1f, 0.025f}, Case{0.02f, 0.02f}, Case{0.03f, 0.03f}, Case{0.5f, 0.5f / 17}})
        EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(c.dt, false), c.step) << c.dt;
}

using ParticleSystemTest = ParticleTest;

TEST_F(ParticleSystemTest, AFreshSystemStartsItsCycleWithTheDelayPending) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) { s.GetSettings().startDelay = 1.0f; });
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(system.IsListed());
    EXPECT_EQ(system.GetState().t, 0.0f);
    EXPECT_EQ(system.GetState().delayCountdown, 1.0f);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateAfterTheStartDelay) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        Emitting(40.0f)(s);
        s.GetSettings().startDelay = 1.0f;
    });
    // Four frames of 0.25 s use up the delay of 1 s exactly, so the first particles may only
    // appear in the fifth.
    Frames(4, 0.25f);
    EXPECT_EQ(system.GetParticleCount(), 0u);
    Frame(0.25f);
    EXPECT_GT(system.GetParticleCount(), 0u);
    Frames(3, 0.25f);
    // The fifth frame and these three make 1 s of emission at 40 a second, and with a lifetime of
    // 10 s none has died yet.
    EXPECT_NEAR(static_cast<float>(system.GetParticleCount()), 40.0f, 1.0f);
}

TEST_F(ParticleSystemTest, TinyFramesAndZeroSpeedAdvanceNothing) {
    ParticleSystem& tiny = MakeSystem(Emitting(100.0f));
    ParticleSystem& still = MakeSystem([](ParticleSystem& s) {
        Emitting(100.0f)(s);
        s.GetSettings().speed = 0.0f;
    });
    Frame(0.00005f);
    // A delta this small submits no jobs at all, for any system.
    EXPECT_FALSE(ParticleSystem::AreJobsOutstanding());
    EXPECT_EQ(tiny.GetState().t, 0.0f);
    Frames(10, 0.02f);
    EXPECT_EQ(still.GetParticleCount(), 0u);
    EXPECT_EQ(still.GetState().t, 0.0f);
    // The tolerance of 1e-5 is smaller than the skipped 0.00005 s, so the check would fail if the
    // tiny frame were carried over into later ones.
    EXPECT_NEAR(tiny.GetState().t, 0.2f, 1e-5f);
}

TEST_F(ParticleSystemTest, APlayOnARunningSystemRestartsItsCycle) {
    ParticleSystem& system = MakeSystem(Emitting(10.0f));
    Frames(10, 0.02f);
    ASSERT_GT(system.GetState().t, 0.1f);
    system.Play();
    EXPECT_EQ(system.GetState().t, 0.0f);
}

TEST_F(ParticleSystemTest, StoppedParticlesLiveOnAndTheSystemLeavesTheListWhenEmpty) {
    ParticleSystem& system = MakeSystem(Emitting(50.0f, 0.2f));
    Frames(10, 0.02f);
    const size_t alive = system.GetParticleCount();
    ASSERT_GT(alive, 0u);
    system.Stop();
    Frame(0.02f);
    EXPECT_GT(system.GetParticleCount(), 0u);
    EXPECT_LE(system.GetParticleCount(), alive);
    EXPECT_TRUE(system.IsListed());
    // With the frame above this makes 0.26 s since the stop, longer than the lifetime of 0.2 s, so
    // even the youngest particle has died.
    Frames(12, 0.02f);
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_FALSE(system.IsListed());
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, ClearingAStoppedSystemLeavesItEmptyUnlistedAndWithoutBounds) {
    ParticleSystem& system = MakeSystem(Emitting(50.0f));
    Frames(5, 0.02f);
    system.Stop();
    // No frame runs after this call, so Clear itself has to end play, unlist the system and reset
    // the bounds.
    system.Clear(true);
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsListed());
    EXPECT_EQ(system.GetState().minBounds, Vector3f(0, 0, 0));
    EXPECT_EQ(system.GetState().maxBounds, Vector3f(0, 0, 0));
}

TEST_F(ParticleSystemTest, DeactivationClearsStopsAndUnlists) {
    ParticleSystem& system = MakeSystem(Emitting(50.0f));
    Frames(5, 0.02f);
    system.GetGameObject()->Deactivate(0);
    // Unlike Stop, deactivation leaves no particles to live out their time.
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_TRUE(system.IsStopped());
    EXPECT_TRUE(system.GetState().restartOnPlay);
    EXPECT_FALSE(system.IsListed());
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsEmittingAtItsDuration) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        Emitting(20.0f, 0.5f)(s);
        s.GetSettings().looping = false;
        s.GetSettings().lengthInSec = 2.0f;
    });
    // 95 frames reach 1.9 s, just short of the duration; the next 10 pass it at 2.1 s.
    Frames(95, 0.02f);
    EXPECT_FALSE(system.IsStopped());
    Frames(10, 0.02f);
    EXPECT_TRUE(system.IsStopped());
    // The time is held at the duration exactly: it neither overshoots to 2.1 nor wraps to 0.
    EXPECT_EQ(system.GetState().t, 2.0f);
    // 0.6 s is more than the lifetime of 0.5 s, so the last particles die and the system leaves
    // the list.
    Frames(30, 0.02f);
    EXPECT_FALSE(system.IsListed());
}

TEST_F(ParticleSystemTest, EmissionNeverRaisesTheCountAboveTheCap) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        Emitting(1000.0f)(s);
        s.GetInitialModule().m_MaxNumParticles = 25;
    });
    // 0.2 s at 1000 a second asks for about 200 particles, and none dies within its 10 s to make
    // room under the cap.
    Frames(10, 0.02f);
    EXPECT_EQ(system.GetParticleCount(), 25u);
}

TEST_F(ParticleSystemTest, AStoppedSystemStopsEmittingOverDistance) {
    ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
        Emitting(10.0f)(s);
        s.GetEmissionModule().m_Type = kEmissionOverDistance;
        s.GetSettings().moveWithTransform = false;
    });
    Transform& transform = *system.GetGameObject()->GetTransformComponent();
    float x = 0.0f;
    auto moveAndFrame = [&] {
        x += 1.0f;
        transform.SetPosition(Vector3f(x, 0, 0));
        Frame(0.02f);
    };
    moveAndFrame();
    for (int i = 0; i < 5; ++i)
        moveAndFrame();
    const size_t moving = system.GetParticleCount();
    // Six moves of one unit at a rate of 10 would make 60; asking for only 40 keeps the check
    // independent of how the first moves count.
    EXPECT_GE(moving, 40u);
    system.Stop();
    for (int i = 0; i < 5; ++i)
        moveAndFrame();
    // No particle reaches its 10 s here, so an equal count means that nothing was emitted, not
    // that births and deaths balanced.
    EXPECT_EQ(system.GetParticleCount(), moving);
}

TEST_F(ParticleSystemTest, TheSyncFinishesTheSubmittedSystemsWhateverTheDeltaBecame) {
    ParticleSystem& system = MakeSystem(Emitting(50.0f));
    SetFrameDelta(0.02f);
    m_Time->Update();
    ParticleSystem::BeginUpdateAll();
    ASSERT_TRUE(ParticleSystem::AreJobsOutstanding());
    // A frame with this delta would submit nothing. EndUpdateAll must therefore go by the jobs
    // already submitted and not by the current delta, or they would stay outstanding.
    SetFrameDelta(0.00005f);
    m_Time->Update();
    ParticleSystem::EndUpdateAll();
    EXPECT_FALSE(ParticleSystem::AreJobsOutstanding());
    EXPECT_GT(system.GetParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, SystemsRunAsJobsOnTheWorkers) {
    StartJobScheduler();
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 8; ++i)
        systems.push_back(&MakeSystem(Emitting(100.0f)));
    Frames(10, 0.02f);
    // EXPECT and not ASSERT, so that a failure cannot leave the test before the scheduler is
    // stopped.
    for (ParticleSystem* system : systems)
        EXPECT_NEAR(static_cast<float>(system->GetParticleCount()), 20.0f, 1.0f);
    StopJobScheduler();
}

TEST_F(ParticleSystemTest, StartColorStoresRoundedClampedBytes) {
    ParticleSystem& system = MakeSystem();
    system.SetStartColor(ColorRGBAf(2.0f, -1.0f, 0.5f, 1.0f));
    const ColorRGBA32 stored = system.GetInitialModule().m_StartColor.GetMaxColor();
    EXPECT_EQ(stored.r, 255);
    EXPECT_EQ(stored.g, 0);
    // 0.5 * 255 is 127.5, which rounds to 128; truncation would give 127. The 2 and -1 above clamp
    // to 255 and 0.
    EXPECT_EQ(stored.b, 128);
    EXPECT_EQ(stored.a, 255);
}

TEST_F(ParticleSystemTest, SettingsAreBroughtIntoRange) {
    struct Case {
        float length, expectedLength, delay, speed;
    };
    // The first case lies below each range: the length rises to 0.1, delay and speed to 0. In the
    // second only the length is too large, and the valid delay and speed must come through
    // unchanged.
    for (const Case& c : {Case{0.0f, 0.1f, -1.0f, -2.0f}, Case{1e9f, 100000.0f, 0.5f, 3.0f}}) {
        ParticleSystemSettings settings;
        settings.lengthInSec = c.length;
        settings.startDelay = c.delay;
        settings.speed = c.speed;
        settings.CheckConsistency();
        EXPECT_EQ(settings.lengthInSec, c.expectedLength);
        EXPECT_EQ(settings.startDelay, std::max(c.delay, 0.0f));
        EXPECT_EQ(settings.speed, std::max(c.speed, 0.0f));
    }
}

TEST_F(ParticleSystemTest, TheWindZonesOfTheSceneAreReadWithTheirScaledForwardAxisAndPulse) {
    GameObject& object = MakeObject(Vector3f(1, 2, 3));
    std::string error;
    auto* zone = static_cast<WindZone*>(object.ProduceAndAttachComponent(WindZone::kClassID, error));
    ASSERT_NE(zone, nullptr) << error;
    zone->SetMode(WindZone::kSpherical);
    zone->SetRadius(7.0f);
    zone->SetWindMain(2.0f);
    zone->SetWindPulseMagnitude(0.0f);
    object.GetTransformComponent()->SetLocalScale(Vector3f(1, 1, 3));
    object.Activate();

    ParticleSystemRuntimeState state;
    ExternalForcesModule::PrepareWindZones(state, 5.0f);
    ASSERT_EQ(state.windZoneCount, 1);
    const WindZoneSnapshot& record = state.windZones[0];
    EXPECT_EQ(record.position, Vector3f(1, 2, 3));
    // The z scale of 3 stretches the forward axis (0, 0, 1), so the recorded direction is not
    // normalized.
    EXPECT_EQ(record.direction, Vector3f(0, 0, 3));
    EXPECT_EQ(record.mode, 1);
    EXPECT_EQ(record.radius, 7.0f);
    // Without a pulse the strength is the main strength at any time.
    EXPECT_EQ(record.strength, 2.0f);
    // Releases the records before the same state is prepared again.
    ExternalForcesModule::FreeWindZones(state);

    object.Deactivate(0);
    ExternalForcesModule::PrepareWindZones(state, 5.0f);
    EXPECT_EQ(state.windZoneCount, 0);
    // With no active zone the array pointer is null, so nothing is left to free.
    EXPECT_EQ(state.windZones, nullptr);
}

} // namespace
} // namespace Orvex
