#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/Tests/ParticleTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

using ParticleSubEmitterTest = ParticleTest;

PPtr<ParticleSystem> Ref(const ParticleSystem& system) {
    return PPtr<ParticleSystem>(system.GetInstanceID());
}

// Still particles of the given lifetime at the emitter: a burst of count at time 0 and rate a second.
void Emits(ParticleSystem& s, float lifetime, uint16_t burst, float rate = 0.0f) {
    s.GetInitialModule().m_StartLifetime.SetScalar(lifetime);
    s.GetInitialModule().m_StartSpeed.SetScalar(0.0f);
    s.GetShapeModule().SetEnabled(false);
    EmissionModule& emission = s.GetEmissionModule();
    emission.m_Rate.SetScalar(rate);
    emission.m_BurstCount = burst > 0 ? 1 : 0;
    emission.m_BurstCounts[0] = burst;
}


TEST_F(ParticleSubEmitterTest, ReferencesThatResolveCountAndPackInTheirOrder) {
    ParticleSystem& parent = MakeSystem();
    ParticleSystem& b = MakeSystem();
    ParticleSystem& c = MakeSystem();
    SubModule& sub = parent.GetSubModule();
    sub.m_SubEmitterBirth[1] = Ref(b);
    sub.m_SubEmitterCollision[0] = PPtr<ParticleSystem>(987654);
    sub.m_SubEmitterCollision[1] = Ref(c);
    sub.m_SubEmitterDeath[0] = Ref(b);

    ParticleSystem* kind[2] = {};
    ASSERT_EQ(sub.GetSubEmittersBirth(kind), 1);
    EXPECT_EQ(kind[0], &b) << "the second reference alone comes first";
    ASSERT_EQ(sub.GetSubEmittersCollision(kind), 1);
    EXPECT_EQ(kind[0], &c);
    EXPECT_EQ(sub.GetSubEmittersDeath(kind), 1);
    EXPECT_EQ(sub.GetSubEmitterCount(SubModule::kBirth), 1);
    EXPECT_EQ(sub.GetSubEmitterCount(SubModule::kCollision), 1);
    EXPECT_EQ(sub.GetSubEmitterCount(3), 0);

    ParticleSystem* all[SubModule::kMaxSubEmitters];
    for (ParticleSystem*& slot : all)
        slot = &parent;
    ASSERT_EQ(sub.GetAllSubEmitters(all), 3);
    const std::vector<ParticleSystem*> packed(all, all + SubModule::kMaxSubEmitters);
    EXPECT_EQ(packed, (std::vector<ParticleSystem*>{&b, &c, &b, nullptr, nullptr, nullptr}));
}

// Each link of a chain adds its largest start lifetime; a system met again on the way down closes
// a cycle and adds nothing, so A -> B -> A ends.
TEST_F(ParticleSubEmitterTest, TheLongestLifetimeFollowsChainsAndStopsAtCycles) {
    auto living = [this](float lifetime) -> ParticleSystem& {
        return MakeSystem([lifetime](ParticleSystem& s) { s.GetInitialModule().m_StartLifetime.SetScalar(lifetime); });
    };
    ParticleSystem& a = living(2.0f);
    ParticleSystem& b = living(3.0f);
    ParticleSystem& c = living(4.0f);
    EXPECT_EQ(a.GetLongestSubEmitterLifetime(2.0f), 0.0f) << "no sub-emitters";

    a.GetSubModule().m_SubEmitterDeath[0] = Ref(a);
    EXPECT_EQ(a.GetLongestSubEmitterLifetime(2.0f), 0.0f) << "itself";

    a.GetSubModule().m_SubEmitterBirth[0] = Ref(b);
    b.GetSubModule().m_SubEmitterCollision[1] = Ref(c);
    EXPECT_FLOAT_EQ(a.GetLongestSubEmitterLifetime(2.0f), 2.0f + 3.0f + 4.0f);

    c.GetSubModule().m_SubEmitterDeath[1] = Ref(a);
    b.GetSubModule().m_SubEmitterBirth[0] = Ref(a);
    EXPECT_FLOAT_EQ(a.GetLongestSubEmitterLifetime(2.0f), 9.0f);
    EXPECT_FLOAT_EQ(b.GetLongestSubEmitterLifetime(3.0f), 3.0f + 2.0f + 4.0f) << "B -> C -> A";
}

class ParticleSpawnTest : public ParticleTest {
protected:
    // A child waiting to be driven: it does not play by itself.
    ParticleSystem& Child(uint16_t burst, float rate = 0.0f, float delay = 0.0f, bool looping = true) {
        return MakeSystem([=](ParticleSystem& s) {
            Emits(s, 100.0f, burst, rate);
            s.GetSettings().playOnAwake = false;
            s.GetSettings().startDelay = delay;
            s.GetSettings().looping = looping;
            s.GetSettings().lengthInSec = 1.0f;
        });
    }
};

// Parent particles dying inside the jobs only queue their spawns: the child gets them when the
// jobs are done, at the parent particles' world positions, and plays from then on.
TEST_F(ParticleSpawnTest, ADeathSubEmitterSpawnsInItsChildAfterTheJobs) {
    for (const bool enabled : {true, false}) {
        ParticleSystem& child = Child(4);
        ParticleSystem& parent = MakeSystem(
            [&](ParticleSystem& s) {
                Emits(s, 0.05f, 3);
                s.GetSubModule().SetEnabled(enabled);
                s.GetSubModule().m_SubEmitterDeath[1] = Ref(child);
            },
            Vector3f(0, 2, 0));
        Frame(0.02f);
        ASSERT_EQ(parent.GetParticleCount(), 3u);
        int frames = 0;
        while (parent.GetParticleCount() > 0 && frames++ < 10) {
            SetFrameDelta(0.02f);
            m_Time->Update();
            ParticleSystem::BeginUpdateAll();
            EXPECT_EQ(child.GetParticleCount(), 0u) << "nothing reaches the child during the jobs";
            ParticleSystem::EndUpdateAll();
        }
        ASSERT_EQ(parent.GetParticleCount(), 0u);
        if (!enabled) {
            EXPECT_EQ(child.GetParticleCount(), 0u) << "a disabled module spawns nothing";
            EXPECT_FALSE(child.IsListed());
            continue;
        }
        const ParticleBuffer& p = child.GetParticles();
        ASSERT_EQ(p.GetCount(), 12u) << "four for each of three deaths";
        for (size_t i = 0; i < p.GetCount(); ++i)
            EXPECT_NEAR(Magnitude(p.position[i] - Vector3f(0, 2, 0)), 0.0f, 1e-4f) << i;
        EXPECT_TRUE(child.IsPlaying());
        EXPECT_TRUE(child.IsListed());
        EXPECT_TRUE(child.IsStopped()) << "the child's own emission stays off";
    }
}

// A frame queues at most 1024 spawns; the rest of the frame's are dropped.
TEST_F(ParticleSpawnTest, SpawnsPastAFullQueueAreDropped) {
    ParticleSystem& child = MakeSystem([](ParticleSystem& s) {
        Emits(s, 100.0f, 1);
        s.GetSettings().playOnAwake = false;
        s.GetInitialModule().m_MaxNumParticles = 5000;
    });
    ParticleSystem& parent = MakeSystem([&](ParticleSystem& s) {
        Emits(s, 0.03f, 2000);
        s.GetInitialModule().m_MaxNumParticles = 5000;
        s.GetSubModule().SetEnabled(true);
        s.GetSubModule().m_SubEmitterDeath[0] = Ref(child);
    });
    Frame(0.02f);
    ASSERT_EQ(parent.GetParticleCount(), 2000u);
    Frames(4, 0.02f); // born together, they die in one frame
    EXPECT_EQ(parent.GetParticleCount(), 0u);
    EXPECT_EQ(child.GetParticleCount(), 1024u);
}

// A frame of 0.14 s runs five steps of 0.028; a parent particle of 0.05 s dies in the second and
// queues its spawn, which waits the other three (0.084 s). Its particles then catch up whole fixed
// steps of 0.02 s: four at 10 units a second move them 0.8 from where the parent died.
TEST_F(ParticleSpawnTest, QueuedSpawnsCatchUpTheFixedStepsTheyWaited) {
    ParticleSystem& child = MakeSystem([](ParticleSystem& s) {
        Emits(s, 100.0f, 1);
        s.GetInitialModule().m_StartSpeed.SetScalar(10.0f);
        s.GetSettings().playOnAwake = false;
    });
    MakeSystem(
        [&](ParticleSystem& s) {
            Emits(s, 0.05f, 1);
            s.GetSubModule().SetEnabled(true);
            s.GetSubModule().m_SubEmitterDeath[0] = Ref(child);
        },
        Vector3f(0, 2, 0));
    Frame(0.02f);
    ASSERT_EQ(child.GetParticleCount(), 0u);
    Frame(0.14f);
    const ParticleBuffer& p = child.GetParticles();
    ASSERT_EQ(p.GetCount(), 1u);
    EXPECT_NEAR(Magnitude(p.position[0] - Vector3f(0, 2, 0)), 0.8f, 1e-4f);
    EXPECT_NEAR(p.lifetime[0], 100.0f - 0.08f, 1e-4f);
}

// A birth child with a delay of 2 starts once the parent particle is 2 seconds old and stops a
// cycle later, unless it loops.
TEST_F(ParticleSpawnTest, ABirthSubEmitterWaitsForItsDelayAndRunsOneCycleOfTheChild) {
    for (const bool looping : {false, true}) {
        ParticleSystem& child = Child(0, 10.0f, 2.0f, looping);
        MakeSystem([&](ParticleSystem& s) {
            Emits(s, 10.0f, 1);
            s.GetSubModule().SetEnabled(true);
            s.GetSubModule().m_SubEmitterBirth[0] = Ref(child);
        });
        Frames(76, 0.025f); // 1.9 s
        EXPECT_EQ(child.GetParticleCount(), 0u) << looping;
        Frames(52, 0.025f); // 3.2 s
        const size_t afterCycle = child.GetParticleCount();
        EXPECT_GE(afterCycle, 9u) << looping;
        EXPECT_LE(afterCycle, 13u) << looping;
        Frames(32, 0.025f); // 4.0 s
        if (looping)
            EXPECT_GE(child.GetParticleCount(), afterCycle + 6) << "a looping child never ends";
        else
            EXPECT_EQ(child.GetParticleCount(), afterCycle) << "one cycle of the child";
    }
}

// Each hit asks its collision child for what it emits in its first moment: its burst at time 0,
// where the particle is after its bounce.
TEST_F(ParticleSpawnTest, ACollisionSubEmitterSpawnsItsBurstWhereTheParticleHits) {
    GameObject& wall = MakeObject(Vector3f(0, 0, 1));
    wall.GetTransformComponent()->SetRotation(Quaternionf(-0.70710678f, 0, 0, 0.70710678f)); // up is -z
    const int32_t wallID = wall.GetTransformComponent()->GetInstanceID();
    ParticleSystem& child = Child(2);
    MakeSystem([&](ParticleSystem& s) {
        Emits(s, 10.0f, 1);
        s.GetInitialModule().m_StartSpeed.SetScalar(10.0f);
        CollisionModule& collision = s.GetCollisionModule();
        collision.SetEnabled(true);
        collision.m_Planes[0] = PPtr<Transform>(wallID);
        collision.m_MinKillSpeed = 100.0f; // the hit kills it: one hit only
        s.GetSubModule().SetEnabled(true);
        s.GetSubModule().m_SubEmitterCollision[0] = Ref(child);
    });
    Frames(10, 0.02f);
    const ParticleBuffer& p = child.GetParticles();
    ASSERT_EQ(p.GetCount(), 2u);
    for (size_t i = 0; i < p.GetCount(); ++i)
        EXPECT_TRUE(p.position[i].z < 1.0f && p.position[i].z > 0.75f) << p.position[i].z;
}

} // namespace
} // namespace Orvex
