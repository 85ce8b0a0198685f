/*
 * Runs the particle modules one at a time on a small hand-filled buffer and compares the result
 * with values worked out by hand. Fill resets the particles to a known state, the test sets a
 * module's curves or constants, and one Update writes to the buffer or to a separate array of
 * colours, sizes or sheet values. Several modules add to what is there, so tests that run more
 * than one case reset the values in between. The state supplies transforms, gravity and wind
 * zones, which the tests fill in directly.
 */
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Particles/Modules/ClampVelocityModule.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/ExternalForcesModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/Modules/SizeModule.h"
#include "Runtime/Particles/Modules/UVModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/ParticleSystemSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex {
namespace {

// n particles at rest at the origin, half-way through a life of 2 s, with seeds 1, 2, ...
void Fill(ParticleBuffer& particles, size_t n) {
    // A fatal failure leaves Fill but not the test that called it.
    ASSERT_TRUE(particles.SetCount(n));
    for (size_t i = 0; i < n; ++i) {
        particles.position[i] = particles.velocity[i] = particles.animatedVelocity[i] = Vector3f(0, 0, 0);
        particles.startLifetime[i] = 2.0f;
        // Being half-way through its life, a particle reads a curve over its lifetime at 0.5.
        particles.lifetime[i] = 1.0f;
        particles.size[i] = 1.0f;
        particles.rotation[i] = 0.0f;
        particles.randomSeed[i] = static_cast<uint32_t>(i + 1);
        particles.color[i] = ColorRGBA32(0x80FF4020u);
    }
}

AnimationCurve Line(float from, float to) {
    AnimationCurve curve;
    Keyframe a(0.0f, from), b(1.0f, to);
    // With both slopes equal to the rise over the unit interval, the cubic between the keys
    // becomes a straight line: Line(0, 4) is 2 at 0.5.
    a.inSlope = a.outSlope = b.inSlope = b.outSlope = to - from;
    curve.AddKey(a);
    curve.AddKey(b);
    return curve;
}

void SetCurve(MinMaxCurve& curve, const AnimationCurve& keys) {
    // The keys go into the maximum curve, the one that is read in the single-curve state.
    curve.GetMaxCurve() = keys;
    curve.SetState(kSingleCurve);
}

class ParticleModuleTest : public ::testing::Test {
protected:
    ParticleSystemSettings m_Settings;
    ParticleSystemRuntimeState m_State;
    ParticleBuffer m_Particles;
};

TEST_F(ParticleModuleTest, VelocityAddsToTheAnimatedVelocityInTheRightSpace) {
    Fill(m_Particles, 2);
    VelocityModule module;
    module.m_X.SetScalar(0.0f);
    module.m_Y.SetScalar(2.0f);
    module.m_Z.SetScalar(0.0f);
    module.Update(m_Settings, m_State, m_Particles, 0, 2);
    EXPECT_EQ(m_Particles.animatedVelocity[1], Vector3f(0, 2, 0));
    // The module writes to the animated velocity alone, so the particle's own velocity stays at
    // rest.
    EXPECT_EQ(m_Particles.velocity[1], Vector3f(0, 0, 0));

    // World values in a local simulation turned 90 degrees about z: world +y is local +x.
    m_State.localToWorld.SetTR(Vector3f(0, 0, 0), Quaternionf{0.0f, 0.0f, 0.70710678f, 0.70710678f});
    module.m_InWorldSpace = true;
    // Refilling sets the animated velocity back to 0; otherwise the 2 from the first update would
    // be added to.
    Fill(m_Particles, 1);
    module.Update(m_Settings, m_State, m_Particles, 0, 1);
    EXPECT_NEAR(m_Particles.animatedVelocity[0].x, 2.0f, 1e-5f);
    EXPECT_NEAR(m_Particles.animatedVelocity[0].y, 0.0f, 1e-5f);
}

TEST_F(ParticleModuleTest, ForceChangesTheVelocityByItsAccelerationTimesTheStep) {
    Fill(m_Particles, 2);
    ForceModule module;
    module.m_X.SetScalar(0.0f);
    module.m_Y.SetScalar(-9.81f);
    module.m_Z.SetScalar(0.0f);
    // The velocity gains -9.81 * 0.02 = -0.1962 in one step.
    module.Update(m_Settings, m_State, m_Particles, 0, 2, 0.02f);
    EXPECT_NEAR(m_Particles.velocity[0].y, -0.1962f, 1e-6f);

    // Between two constants, equal seeds share a force unless every step draws anew.
    for (MinMaxCurve* axis : {&module.m_X, &module.m_Y, &module.m_Z}) {
        axis->SetState(kRandomBetweenConstants);
        axis->SetScalar(1.0f);
    }
    for (bool perFrame : {false, true}) {
        module.m_RandomizePerFrame = perFrame;
        Fill(m_Particles, 2);
        // Fill gives out seeds 1 and 2, so they are made equal after it. Equal seeds then give
        // equal forces, while a draw per frame gives the two particles different ones.
        m_Particles.randomSeed[1] = m_Particles.randomSeed[0];
        module.Update(m_Settings, m_State, m_Particles, 0, 2, 1.0f);
        EXPECT_EQ(m_Particles.velocity[0] == m_Particles.velocity[1], !perFrame);
    }
}

TEST_F(ParticleModuleTest, TheLimitRemovesItsShareOfTheExcessEachStep) {
    Fill(m_Particles, 1);
    ClampVelocityModule module;
    module.m_Magnitude.SetScalar(4.0f);
    module.m_Dampen = 0.5f;
    m_Particles.velocity[0] = Vector3f(10, 0, 0);
    // The excess over 4 is 6 and half of it goes, leaving 7; the next step takes half of 3 and
    // leaves 5.5. No time step is passed, so the share applies per update whatever its length.
    module.Update(m_Settings, m_State, m_Particles, 0, 1);
    EXPECT_NEAR(m_Particles.velocity[0].x, 7.0f, 1e-5f);
    module.Update(m_Settings, m_State, m_Particles, 0, 1);
    EXPECT_NEAR(m_Particles.velocity[0].x, 5.5f, 1e-5f);

    module.m_SeparateAxis = true;
    module.m_Dampen = 1.0f;
    module.m_X.SetScalar(1.0f);
    module.m_Y.SetScalar(3.0f);
    module.m_Z.SetScalar(3.0f);
    // With separate axes the limit applies to the size of a component and keeps its sign: -5
    // becomes -1, while 3 at its limit and 1 below it stay as they are.
    m_Particles.velocity[0] = Vector3f(-5, 3, 1);
    module.Update(m_Settings, m_State, m_Particles, 0, 1);
    EXPECT_EQ(m_Particles.velocity[0], Vector3f(-1, 3, 1));
}

TEST_F(ParticleModuleTest, RotationsAddAngularVelocityOnlyWhileInUse) {
    Fill(m_Particles, 1);
    RotationModule rotation;
    rotation.m_Curve.SetScalar(2.0f);
    // There is no array of rotational speeds yet, so the update must neither write to one nor
    // create it.
    rotation.Update(m_Particles, 0, 1);
    EXPECT_EQ(m_Particles.rotationalSpeed.size(), 0u);
    m_Particles.EnableRotationalSpeeds();
    rotation.Update(m_Particles, 0, 1);
    EXPECT_EQ(m_Particles.rotationalSpeed[0], 2.0f);

    RotationBySpeedModule bySpeed;
    SetCurve(bySpeed.m_Curve, Line(0.0f, 4.0f));
    // Speeds from 0 to 10 map to the curve's 0..1: 5 reads it at 0.5 and gives 2, while 20 is held
    // at the end and gives 4.
    bySpeed.m_Range.y = 10.0f;
    struct Case {
        float speed, expected;
    };
    for (const Case& c : {Case{5.0f, 2.0f}, Case{20.0f, 4.0f}, Case{0.0f, 0.0f}}) {
        // The module adds to the rotational speed, so it starts from 0 in each case.
        m_Particles.rotationalSpeed[0] = 0.0f;
        m_Particles.velocity[0] = Vector3f(c.speed, 0, 0);
        bySpeed.Update(m_Particles, 0, 1);
        EXPECT_NEAR(m_Particles.rotationalSpeed[0], c.expected, 1e-5f) << c.speed;
    }
}

TEST_F(ParticleModuleTest, ColourFactorsScaleEachChannel) {
    Fill(m_Particles, 1);
    struct Case {
        uint32_t factor, expected;
    };
    // A factor byte of FF keeps its channel and 00 clears it. The second case clears the lower
    // three bytes and leaves the top byte at 80.
    const Case cases[] = {
        {0xFFFFFFFFu, 0x80FF4020u},
        {0xFF000000u, 0x80000000u},
        {0x00000000u, 0x00000000u},
    };
    for (const Case& c : cases) {
        ColorModule module;
        module.m_Gradient.GetMaxColor() = ColorRGBA32(c.factor);
        // Works on a copy, so the particle's stored colour is the same starting point for each
        // case.
        ColorRGBA32 color = m_Particles.color[0];
        module.Update(m_Particles, &color, 0, 1);
        EXPECT_EQ(color.GetUInt32(), c.expected) << std::hex << c.factor;
    }
}

TEST_F(ParticleModuleTest, SizeFactorsNeverGoBelowZero) {
    Fill(m_Particles, 1);
    SizeModule module;
    float size = 1.5f;
    module.m_Curve.SetScalar(2.0f);
    module.Update(m_Particles, &size, 0, 1);
    EXPECT_EQ(size, 3.0f);
    module.m_Curve.SetScalar(-1.0f);
    // The size is still 3 from the first update. Times -1 it would be -3, and it is held at 0
    // instead.
    module.Update(m_Particles, &size, 0, 1);
    EXPECT_EQ(size, 0.0f);
}

TEST_F(ParticleModuleTest, AParticleBornWithoutLifetimeCountsAsAtTheEndOfIt) {
    Fill(m_Particles, 1);
    // Age as a share of the lifetime would be 0 / 0 here. The particle has to read the curve at
    // its end, giving 3, and not turn the size into NaN.
    m_Particles.startLifetime[0] = m_Particles.lifetime[0] = 0.0f;
    SizeModule module;
    SetCurve(module.m_Curve, Line(0.0f, 3.0f));
    float size = 1.0f;
    module.Update(m_Particles, &size, 0, 1);
    EXPECT_NEAR(size, 3.0f, 1e-5f);
}

TEST_F(ParticleModuleTest, TextureSheetSettingsAreBroughtIntoRange) {
    UVModule module;
    module.m_TilesX = 0;
    module.m_TilesY = 4;
    // Cycles are whole and at least 1, so 2.7 becomes 2 and 0.5 further down becomes 1. The row
    // index is held to the last of the 4 rows, 3.
    module.m_Cycles = 2.7f;
    module.m_RowIndex = 9;
    module.m_FrameOverTime.SetScalar(3.0f);
    module.CheckConsistency();
    EXPECT_EQ(module.m_TilesX, 1);
    EXPECT_EQ(module.m_Cycles, 2.0f);
    EXPECT_EQ(module.m_RowIndex, 3);
    EXPECT_EQ(module.m_FrameOverTime.GetScalar(), 1.0f);
    module.m_Cycles = 0.5f;
    module.CheckConsistency();
    EXPECT_EQ(module.m_Cycles, 1.0f);
}

TEST_F(ParticleModuleTest, TextureSheetValuesWrapAndStayOnTheirRow) {
    Fill(m_Particles, 8);
    UVModule module;
    module.m_Cycles = 1.0f;
    float values[8];
    module.Update(m_Particles, values, 0, 8);
    // The default curve's 1.0 over one cycle wraps to the first tile.
    EXPECT_EQ(values[0], 0.0f);

    // Single rows of a sheet too large for 32-bit tile counts still give values inside the sheet.
    module.m_AnimationType = kSingleRow;
    // 70000 * 70000 is 4.9 billion, more than the 4294967296 values of a 32-bit integer, so a tile
    // count kept in one would overflow.
    module.m_TilesX = module.m_TilesY = 70000;
    module.m_FrameOverTime.SetScalar(0.5f);
    module.Update(m_Particles, values, 0, 8);
    for (float value : values) {
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
    }
}

TEST_F(ParticleModuleTest, SphericalWindPullsTowardsItsCentreFadingToItsRadius) {
    Fill(m_Particles, 3);
    m_Settings.moveWithTransform = false;
    m_Particles.position[0] = Vector3f(5, 0, 0);
    m_Particles.position[1] = Vector3f(10, 0, 0);
    // The bounds hold all three particles, at 5, at 10 and at the centre.
    m_State.minBounds = Vector3f(0, 0, 0);
    m_State.maxBounds = Vector3f(10, 0, 0);
    WindZoneSnapshot zone{Vector3f(0, 0, 0), Vector3f(0, 0, 1), 1, 10.0f, 2.0f};
    m_State.windZones = &zone;
    m_State.windZoneCount = 1;
    ExternalForcesModule module;
    module.Update(m_Settings, m_State, m_Particles, 0, 3, 1.0f);
    // The pull fits 2 * (1 - (5 / 10)^2) = 1.5, towards the centre; a linear fade would give 1. At
    // the radius it is 0, and a particle exactly at the centre has no direction to be pulled in
    // and must stay at rest.
    EXPECT_NEAR(m_Particles.velocity[0].x, -1.5f, 1e-5f);
    EXPECT_EQ(m_Particles.velocity[1], Vector3f(0, 0, 0));
    EXPECT_EQ(m_Particles.velocity[2], Vector3f(0, 0, 0));

    zone.mode = 0;
    // In mode 0 the wind blows along the zone's direction, +z, without the fade: 2 * 0.5 = 1.
    module.Update(m_Settings, m_State, m_Particles, 0, 1, 0.5f);
    EXPECT_NEAR(m_Particles.velocity[0].z, 1.0f, 1e-5f);
    // The zone is a local of this test, while the state belongs to the fixture and lives on after
    // it.
    m_State.windZones = nullptr;
    m_State.windZoneCount = 0;
}

TEST_F(ParticleModuleTest, GravityFallsAlongTheWorldInALocalSimulation) {
    InitialModule module;
    module.m_GravityModifier = 1.0f;
    m_State.worldGravity = Vector3f(0, -10, 0);
    m_State.localToWorld.SetTR(Vector3f(3, 0, 0), Quaternionf{0.0f, 0.0f, 0.70710678f, 0.70710678f});
    // The system is turned 90 degrees about z, so world -y is local -x. Gravity is a direction, so
    // the shift by (3, 0, 0) must not show in the result.
    const Vector3f local = module.GetGravity(m_Settings, m_State);
    EXPECT_NEAR(local.x, -10.0f, 1e-4f);
    EXPECT_NEAR(local.y, 0.0f, 1e-4f);

    Fill(m_Particles, 1);
    // Gravity this weak is dropped altogether: the velocity is compared with exactly 0, where a
    // full step of 1 s would otherwise leave -1e-5.
    m_State.worldGravity = Vector3f(0, -1e-5f, 0);
    module.Update(m_Settings, m_State, m_Particles, 0, 1, 1.0f);
    EXPECT_EQ(m_Particles.velocity[0], Vector3f(0, 0, 0));
}

} // namespace
} // namespace Orvex
