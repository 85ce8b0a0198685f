/*
 * Exercises ParticleAnimator on hand-built particle arrays, and once together with an emitter
 * through whole frames. Most tests fill m_Particles, call AnimateParticles or UpdateAnimator with
 * a chosen time step and compare the particles and bounds afterwards. Delayed destruction is
 * redirected to a recorder, so a test can see which object was queued.
 */
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Tests/ParticleTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex {

namespace {

// Global because the hook is a plain function without a context; it outlives each test, so SetUp
// empties it.
std::vector<int32_t> g_DelayedDestructions;

void RecordDelayedDestruction(int32_t instanceID, float delay) {
    EXPECT_EQ(delay, -100.0f);
    g_DelayedDestructions.push_back(instanceID);
}

class LegacyAnimatorTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        g_DelayedDestructions.clear();
        SetDestroyObjectDelayedHook(&RecordDelayedDestruction);
        m_Animator = &Attach<ParticleAnimator>(MakeObject(Vector3f()));
        m_Animator->GetGameObject()->Activate();
    }
    void TearDown() override {
        // The hook goes first, so nothing the base class does while tearing down reaches the
        // recorder.
        SetDestroyObjectDelayedHook(nullptr);
        ParticleTest::TearDown();
    }

    // One particle with the given energies, at rest at the origin.
    static Particle MakeParticle(float energy, float startEnergy) {
        // Value initialisation zeroes position, velocity and rotation, so tests set only the
        // fields they care about.
        Particle p{};
        p.energy = energy;
        p.startEnergy = startEnergy;
        p.size = 1.0f;
        p.color = ColorRGBA32(0xFFFFFFFFu);
        return p;
    }

    ParticleAnimator* m_Animator = nullptr;
    ParticleArray m_Particles;
    ParticleEmitterInfo m_Info;
};

TEST_F(LegacyAnimatorTest, DefaultKeysGiveTheAlphaOfTheLifeStage) {
    struct Case {
        float ratio;
        uint8_t alpha;
    };
    // Birth, the middle of life, 60 % of it left and the last moment.
    const Case cases[] = {{1.0f, 10}, {0.5f, 255}, {0.6f, 225}, {0.0001f, 10}};
    for (const Case& c : cases) {
        m_Particles.resize_uninitialized(0);
        m_Particles.push_back(MakeParticle(c.ratio * 10.0f, 10.0f));
        // A time step of zero ages nothing, so the alpha depends only on the ratio of energy to
        // starting energy.
        m_Animator->AnimateParticles(m_Particles, m_Info, 0.0f);
        ASSERT_EQ(m_Particles.size(), 1u);
        EXPECT_EQ(m_Particles[0].color.a, c.alpha) << c.ratio;
    }
}

TEST_F(LegacyAnimatorTest, DeadParticlesMakeWayForTheLastWhichIsAgedInTheSameFrame) {
    m_Particles.push_back(MakeParticle(0.5f, 1.0f));
    m_Particles.push_back(MakeParticle(2.0f, 3.0f));
    m_Particles.push_back(MakeParticle(3.0f, 3.0f));
    // The first particle drops to 0 and dies, and the last, with 3.0, takes its slot. That slot
    // must then be processed again: 2.5 shows the moved particle was aged, where skipping it would
    // leave 3.0.
    m_Animator->AnimateParticles(m_Particles, m_Info, 0.5f);
    ASSERT_EQ(m_Particles.size(), 2u);
    EXPECT_FLOAT_EQ(m_Particles[0].energy, 2.5f);
    EXPECT_FLOAT_EQ(m_Particles[1].energy, 1.5f);
}

TEST_F(LegacyAnimatorTest, DampingForceAndGrowthMoveAndSizeParticles) {
    m_Animator->SetDamping(0.5f);
    m_Animator->SetForce(Vector3f(0, -2, 0));
    m_Animator->SetSizeGrow(1.0f);
    Particle p = MakeParticle(10.0f, 10.0f);
    p.velocity = Vector3f(4, 0, 0);
    p.angularVelocity = 3.0f;
    m_Particles.push_back(p);
    // Over one second damping halves the x velocity from 4 to 2, and the position moves by the new
    // velocity. The force is added after damping, otherwise y would be -1. Growth doubles the
    // size: 1 · (1 + 1) = 2.
    m_Animator->AnimateParticles(m_Particles, m_Info, 1.0f);
    const Particle& moved = m_Particles[0];
    EXPECT_FLOAT_EQ(moved.velocity.x, 2.0f);
    EXPECT_FLOAT_EQ(moved.velocity.y, -2.0f);
    EXPECT_FLOAT_EQ(moved.position.x, 2.0f);
    EXPECT_FLOAT_EQ(moved.size, 2.0f);
    EXPECT_FLOAT_EQ(moved.rotation, 3.0f);
    EXPECT_FLOAT_EQ(m_Info.boundsMax.x, 2.0f);
}

TEST_F(LegacyAnimatorTest, ShrinkingPastNothingHoldsSizesAtZero) {
    m_Animator->SetSizeGrow(-3.0f);
    m_Particles.push_back(MakeParticle(10.0f, 10.0f));
    // The growth base is 1 - 3 = -2 and the half-second step is the fractional power.
    m_Animator->AnimateParticles(m_Particles, m_Info, 0.5f);
    // powf of a negative base and a fractional power is NaN, which spread into sizes and bounds.
    EXPECT_EQ(m_Particles[0].size, 0.0f);
}

TEST_F(LegacyAnimatorTest, StoredDampingIsClampedOnReading) {
    for (const auto& [stored, loaded] : {std::pair{1.5f, 1.0f}, std::pair{-0.2f, 0.0f}}) {
        m_Animator->SetDamping(stored);
        DynamicArray<uint8_t> bytes;
        ASSERT_TRUE(WriteObjectRecord(*m_Animator, bytes));
        auto& copy = Attach<ParticleAnimator>(MakeObject(Vector3f()));
        // Starts the copy at a value that matches neither expected result, so only the read can
        // make the check pass.
        copy.SetDamping(0.5f);
        ASSERT_TRUE(ReadObjectRecord(copy, bytes));
        EXPECT_EQ(copy.GetDamping(), loaded);
    }
}

TEST_F(LegacyAnimatorTest, AStoredAutodestructNeverLowersAPlayedEffect) {
    m_Animator->SetAutodestruct(true);
    m_Particles.push_back(MakeParticle(10.0f, 10.0f));
    // A live particle during the update marks the effect as played. The record is then read over
    // this same animator, whose state must not fall back to merely enabled.
    m_Animator->UpdateAnimator(m_Particles, m_Info, 0.1f);
    ASSERT_EQ(m_Animator->GetAutodestruct(), ParticleAnimator::kAutodestructPlayed);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectRecord(*m_Animator, bytes));
    ASSERT_TRUE(ReadObjectRecord(*m_Animator, bytes));
    EXPECT_EQ(m_Animator->GetAutodestruct(), ParticleAnimator::kAutodestructPlayed);
}

TEST_F(LegacyAnimatorTest, StoppedSimulationFreezesParticlesAndBounds) {
    m_Animator->SetStopSimulation(true);
    m_Particles.push_back(MakeParticle(1.0f, 1.0f));
    // A marker value: bounds recomputed from the particle at the origin would overwrite it.
    m_Info.boundsMin = Vector3f(-7, -7, -7);
    m_Animator->UpdateAnimator(m_Particles, m_Info, 0.5f);
    EXPECT_EQ(m_Particles[0].energy, 1.0f);
    EXPECT_EQ(m_Info.boundsMin.x, -7.0f);
}

TEST_F(LegacyAnimatorTest, AOneShotEffectPlaysOutAndQueuesItsObjectsDestruction) {
    // Uses an object of its own, because the effect needs an emitter and an animator side by side.
    GameObject& gameObject = MakeObject(Vector3f());
    auto& emitter = Attach<EllipsoidParticleEmitter>(gameObject);
    emitter.SetOneShot(true);
    emitter.SetEmission(5, 5);
    emitter.SetEnergy(0.05f, 0.05f);
    auto& animator = Attach<ParticleAnimator>(gameObject);
    animator.SetAutodestruct(true);
    gameObject.Activate();
    int frames = 0;
    // The frame limit ends the loop when no destruction is ever queued, so a failure shows up in
    // the checks below instead of hanging.
    while (g_DelayedDestructions.empty() && frames < 20) {
        LegacyFrame(0.02f);
        ++frames;
        if (frames == 1) {
            EXPECT_EQ(emitter.GetParticles().size(), 5u);
        }
    }
    ASSERT_EQ(g_DelayedDestructions.size(), 1u);
    // The whole game object must be queued, not just its animator component.
    EXPECT_EQ(g_DelayedDestructions[0], gameObject.GetInstanceID());
    // Dead at the fourth frame; the fifth finds the array empty and ends the effect, bursting no more.
    EXPECT_EQ(frames, 5);
    EXPECT_TRUE(emitter.GetParticles().empty());
}

} // namespace

} // namespace Orvex
