/*
 * Checks how many particles the ellipsoid emitter makes, how long they live, where and how fast
 * they start, and how its settings are stored. The fixture configures an emitter before activating
 * its object. Tests then call TimedEmit or Emit for one isolated step, or LegacyFrame for a whole
 * frame with ageing and removal. Emission draws from a random generator shared by the ellipsoid
 * emitters, so a test that depends on exact values resets it first. The emitter list is shared
 * too, and is therefore compared with its count at the start of the test.
 */
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Tests/ParticleTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex {

namespace {

class LegacyEmitterTest : public ParticleTest {
protected:
    // An active object with an ellipsoid emitter set up by configure before activation.
    template <class Configure>
    EllipsoidParticleEmitter& MakeEmitter(Configure&& configure, const Vector3f& position = Vector3f()) {
        GameObject& gameObject = MakeObject(position);
        auto& emitter = Attach<EllipsoidParticleEmitter>(gameObject);
        configure(emitter);
        // Activation comes last so that the emitter joins the list with its final settings.
        gameObject.Activate();
        return emitter;
    }
};

// Fixed values pin the generator itself. A change to its state or its float conversion would alter
// what seeded emitters spawn.
TEST(LegacyRandTest, SeedFiveGivesTheEmissionGeneratorsSequence) {
    Rand random(5);
    EXPECT_FLOAT_EQ(random.GetFloat(), 0.6595964f);
    EXPECT_FLOAT_EQ(random.GetFloat(), 0.43218917f);
    EXPECT_FLOAT_EQ(random.GetFloat(), 0.6039856f);
}

// A plain cast of NaN, a negative or an oversized float to an unsigned integer is undefined in
// C++, so these inputs need a defined result. In range, the fraction is dropped: 20.9 gives 20.
TEST(LegacyRandTest, SaturatingConversionTakesNaNAndNegativesAsZero) {
    EXPECT_EQ(SaturatingToUInt32(std::numeric_limits<float>::quiet_NaN()), 0u);
    EXPECT_EQ(SaturatingToUInt32(-3.5f), 0u);
    EXPECT_EQ(SaturatingToUInt32(20.9f), 20u);
    EXPECT_EQ(SaturatingToUInt32(1e30f), std::numeric_limits<uint32_t>::max());
}

TEST_F(LegacyEmitterTest, TimedEmissionReservesTheSteadyStateCount) {
    struct Case {
        float maxEmission, maxEnergy;
        bool oneShot;
        size_t reserved;
    };
    // The steady count is rate × lifetime, and continuous emission gets one slot more: 10 × 0.25 +
    // 1 = 3.5 gives 3, and 100 × 2.5 + 1 = 251. A rate of 20000 is cut to 16250 before that extra
    // slot, which a one-shot does not get. A negative product reserves nothing.
    const Case cases[] = {{10, 0.25f, false, 3}, {100, 2.5f, false, 251}, {20000, 1, false, 16251},
                          {20000, 1, true, 16250}, {-5, 3, false, 0}};
    for (const Case& c : cases) {
        // A new emitter for each case, since capacity left from an earlier one would hide a wrong
        // reservation.
        auto& emitter = MakeEmitter([&](ParticleEmitter& e) {
            e.SetEmission(c.maxEmission, c.maxEmission);
            e.SetEnergy(c.maxEnergy, c.maxEnergy);
            e.SetOneShot(c.oneShot);
        });
        emitter.TimedEmit(0.02f);
        EXPECT_EQ(emitter.GetParticles().capacity(), c.reserved) << c.maxEmission << " " << c.maxEnergy;
        EXPECT_LE(emitter.GetParticles().size(), ParticleEmitter::kMaxParticles);
    }
}

TEST_F(LegacyEmitterTest, ContinuousEmissionCarriesTheRemainder) {
    auto& emitter = MakeEmitter([](ParticleEmitter&) {});
    // The default rate is 50 a second, so each step of 0.016 adds 0.8. The sums run 0.8, then 1.6
    // (one particle, 0.6 kept), then 1.4 (one more, 0.4 kept). Without the remainder no step would
    // ever reach a whole particle.
    const size_t counts[] = {0, 1, 2};
    const float remainders[] = {0.8f, 0.6f, 0.4f};
    for (int frame = 0; frame < 3; ++frame) {
        emitter.TimedEmit(0.016f);
        EXPECT_EQ(emitter.GetParticles().size(), counts[frame]);
        EXPECT_NEAR(emitter.GetEmissionRemainder(), remainders[frame], 1e-5f);
    }
}

TEST_F(LegacyEmitterTest, OneShotBurstsOnlyIntoAnEmptyArray) {
    auto& emitter = MakeEmitter([](ParticleEmitter& e) {
        // The fraction is dropped, so a burst has 20 particles.
        e.SetEmission(20.4f, 20.4f);
        e.SetOneShot(true);
        e.SetEnergy(0.03f, 0.03f);
    });
    Attach<ParticleAnimator>(*emitter.GetGameObject());
    // Particles start with 0.03 + 0.02 + 0.001 = 0.051 and already age in the frame that emits
    // them: 0.031, 0.011, then -0.009 in the third.
    LegacyFrame(0.02f);
    EXPECT_EQ(emitter.GetParticles().size(), 20u);
    LegacyFrame(0.02f);
    EXPECT_EQ(emitter.GetParticles().size(), 20u);
    // Energy 0.03 + dt + 0.001 runs out in the third frame; the burst comes in the frame after.
    LegacyFrame(0.02f);
    EXPECT_EQ(emitter.GetParticles().size(), 0u);
    LegacyFrame(0.02f);
    EXPECT_EQ(emitter.GetParticles().size(), 20u);
}

TEST_F(LegacyEmitterTest, ScriptEmissionStopsAtTheLimitAndIgnoresNegativeCounts) {
    auto& emitter = MakeEmitter([](ParticleEmitter& e) { e.SetEmit(false); });
    emitter.Emit(16000);
    // The limit holds for the whole array and not for one call, so this request is cut to the room
    // that the first left.
    emitter.Emit(1000);
    EXPECT_EQ(emitter.GetParticles().size(), ParticleEmitter::kMaxParticles);
    emitter.ClearParticles();
    // Taken unsigned, -1 once wrapped to a huge count that the limit then cut to a full array.
    emitter.Emit(-1);
    emitter.Emit(0);
    EXPECT_EQ(emitter.GetParticles().size(), 0u);
}

TEST_F(LegacyEmitterTest, LifetimesClampToZeroForNegativeAndNaNEnergies) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN fails every ordered comparison, so a clamp written the wrong way round would handle -2
    // and still let NaN through.
    for (const float energy : {-2.0f, nan}) {
        auto& emitter = MakeEmitter([&](ParticleEmitter& e) {
            e.SetEnergy(energy, energy);
            e.SetEmit(false);
        });
        // Emit takes no time step and reads the current frame delta, which becomes part of the
        // particle's energy.
        SetFrameDelta(0.02f);
        m_Time->Update();
        emitter.Emit(1);
        const Particle& p = emitter.GetParticles()[0];
        EXPECT_EQ(p.startEnergy, 0.0f);
        // Even a lifetime of zero gets the frame delta plus 0.001, while startEnergy stays at the
        // clamped 0.
        EXPECT_FLOAT_EQ(p.energy, 0.02f + 0.001f);
        emitter.UpdateParticles(0.02f);
        EXPECT_EQ(emitter.GetInfo().maxEnergy, 0.0f);
    }
}

TEST_F(LegacyEmitterTest, ScriptEmissionInheritsNoEmitterMotion) {
    auto& emitter = MakeEmitter([](ParticleEmitter& e) {
        e.SetEmit(false);
        e.SetEmitterVelocityScale(1.0f);
        e.SetWorldVelocity(Vector3f(0, 1, 0));
    });
    emitter.Emit(1);
    // A jump of 100 along x would show up in the second particle's velocity if script emission
    // inherited motion, as the scale is 1. The set world velocity along y must still apply.
    emitter.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(100, 0, 0));
    emitter.Emit(1);
    EXPECT_FLOAT_EQ(emitter.GetParticles()[1].velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(emitter.GetParticles()[1].velocity.y, 1.0f);
}

TEST_F(LegacyEmitterTest, TinyFramesLeaveEveryEmitterUntouched) {
    auto& emitter = MakeEmitter([](ParticleEmitter&) {});
    LegacyFrame(0.00005f);
    EXPECT_EQ(emitter.GetParticles().size(), 0u);
    // An empty array alone would prove little, since 50 a second gives only 0.0025 particles in
    // such a frame.
    EXPECT_FALSE(emitter.GetInfo().emittedOnce);
}

TEST_F(LegacyEmitterTest, EmittersJoinTheListWhileActiveAndLeaveWhenDeactivatedOrDestroyed) {
    const size_t before = ParticleEmitter::GetListedCount();
    auto& first = MakeEmitter([](ParticleEmitter&) {});
    auto& second = MakeEmitter([](ParticleEmitter&) {});
    EXPECT_EQ(ParticleEmitter::GetListedCount(), before + 2);
    first.GetGameObject()->Deactivate(0);
    EXPECT_FALSE(first.IsInEmitterList());
    EXPECT_TRUE(second.IsInEmitterList());
    DestroyObjectHighLevel(second.GetGameObject(), true);
    // The second object was made last and is the back entry. It is already destroyed, so it must
    // not stay in the fixture's list.
    m_Objects.pop_back();
    EXPECT_EQ(ParticleEmitter::GetListedCount(), before);
}

// Spawn points and velocities of the ellipsoid come from draws in a fixed order: every particle
// takes 11 draws, 12 with a random rotation.
TEST_F(LegacyEmitterTest, EllipsoidParticlesTakeElevenDrawsTwelveWithRandomRotation) {
    for (const bool rndRotation : {false, true}) {
        // Restarts the shared generator, which then has to match a reference seeded with 3.
        // Without this, draws from earlier emitters would shift the sequence.
        EllipsoidParticleEmitter::ResetRandom();
        auto& emitter = MakeEmitter([&](ParticleEmitter& e) {
            e.SetEmit(false);
            e.SetRndRotation(rndRotation);
            // With a range of 0 to 1 the size is 1 - r, which exposes the particle's last draw
            // directly.
            e.SetSize(0.0f, 1.0f);
        });
        emitter.Emit(2);
        Rand reference(3);
        const int draws = rndRotation ? 12 : 11;
        // Skips 10 draws (11 with rotation) to reach the one for size. The second particle repeats
        // this, so one draw too many or too few in the first shifts its result.
        for (int i = 0; i < draws - 1; ++i)
            reference.GetFloat();
        const float r = reference.GetFloat();
        EXPECT_FLOAT_EQ(emitter.GetParticles()[0].size, 0.0f * r + 1.0f * (1.0f - r));
        for (int i = 0; i < draws - 1; ++i)
            reference.GetFloat();
        const float r2 = reference.GetFloat();
        EXPECT_FLOAT_EQ(emitter.GetParticles()[1].size, 1.0f - r2);
    }
}

TEST_F(LegacyEmitterTest, EllipsoidShellAndTangentVelocityPushOutwards) {
    auto& emitter = MakeEmitter(
        [](EllipsoidParticleEmitter& e) {
            e.SetEmit(false);
            e.SetEllipsoid(Vector3f(2, 2, 2));
            // A minimum range of 1 leaves only the surface, so every offset from the centre at x =
            // 5 has the full radius of 2.
            e.SetMinEmitterRange(1.0f);
            e.SetTangentVelocity(Vector3f(0, 0, 1));
        },
        Vector3f(5, 0, 0));
    emitter.Emit(50);
    for (const Particle& p : emitter.GetParticles()) {
        const Vector3f offset = p.position - Vector3f(5, 0, 0);
        EXPECT_NEAR(Magnitude(offset), 2.0f, 1e-4f);
        EXPECT_NEAR(Magnitude(p.velocity), 1.0f, 1e-4f);
        // The z part of the tangent velocity acts along the outward direction: a dot product of 1
        // between two unit vectors means they are parallel.
        EXPECT_NEAR(Dot(p.velocity, offset / Magnitude(offset)), 1.0f, 1e-4f);
        EXPECT_EQ(p.color.GetUInt32(), 0xFFFFFFFFu);
    }
}

TEST_F(LegacyEmitterTest, RandomVelocityLiesAlongTheEmittersAxisWithBothSigns) {
    auto& emitter = MakeEmitter([](ParticleEmitter& e) {
        e.SetEmit(false);
        e.SetRndVelocity(Vector3f(2, 0, 0));
    });
    emitter.Emit(200);
    bool positive = false, negative = false;
    for (const Particle& p : emitter.GetParticles()) {
        EXPECT_LE(std::fabs(p.velocity.x), 2.0f);
        EXPECT_EQ(p.velocity.y, 0.0f);
        // The margin of 0.5 keeps values close to zero from counting as a sign.
        positive = positive || p.velocity.x > 0.5f;
        negative = negative || p.velocity.x < -0.5f;
    }
    EXPECT_TRUE(positive && negative);
}

TEST_F(LegacyEmitterTest, EmitterRecordKeepsItsStoredOrderAndRestoresIt) {
    // Distinct values make a swap of two fields visible; fields not set here appear with their
    // defaults, such as the emission of 50.
    auto& emitter = MakeEmitter([](EllipsoidParticleEmitter& e) {
        e.SetSize(0.5f, 0.75f);
        e.SetRndVelocity(Vector3f(7, 8, 9));
        e.SetTangentVelocity(Vector3f(4, 5, 6));
        e.SetAngularVelocity(11.0f, 12.0f);
        e.SetEllipsoid(Vector3f(1, 2, 3));
        e.SetMinEmitterRange(0.125f);
    });
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(emitter, written));
    StoredRecordBytes expected;
    expected.Byte(1).Byte(1).Align().Float(0.5f).Float(0.75f).Float(3).Float(3).Float(50).Float(50);
    expected.Float(0).Float(0).Float(0).Float(0).Float(0).Float(0).Float(7).Float(8).Float(9);
    expected.Float(0.05f).Float(4).Float(5).Float(6).Float(11).Float(12).Byte(0).Byte(1).Byte(0).Align();
    expected.Float(1).Float(2).Float(3).Float(0.125f);
    const DynamicArray<uint8_t>& tail = expected.Get();
    // Must stop the test if it fails, because the unsigned subtraction below would wrap and the
    // copy would read outside the record.
    ASSERT_GE(written.size(), tail.size());
    DynamicArray<uint8_t> ownFields;
    ownFields.resize_uninitialized(tail.size());
    // Only the end of the record is compared: the emitter's own fields come last, after data that
    // this test does not describe.
    std::memcpy(ownFields.data(), written.data() + written.size() - tail.size(), tail.size());
    EXPECT_EQ(HexOf(ownFields), HexOf(tail));

    auto& copy = Attach<EllipsoidParticleEmitter>(MakeObject(Vector3f()));
    ASSERT_TRUE(ReadObjectRecord(copy, written));
    // The copy was never configured, so 0.75 can only have come from the record.
    EXPECT_EQ(copy.GetMaxSize(), 0.75f);
}

} // namespace

} // namespace Orvex
