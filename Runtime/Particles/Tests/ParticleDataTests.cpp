/*
 * Pins down the random generator, the seed counter and the buffer that holds the particles. The
 * generator is checked against exact words, so a change to its sequence shows at once. The buffer
 * keeps one array per property, and its tests check that arrays in use follow the count, that
 * unused ones are left alone, and that copying or swapping takes a particle's values along
 * together.
 */
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

// The words form a chain, each 1812433253 times the one before plus 1, modulo 2^32: 0, 1,
// 1812433254, 1900727103. With x = 0 the first draw comes down to w ^ (w >> 19), here 1900727103 ^
// 3625 = 1900725526.
TEST(ParticleRandom, SeedZeroStateAndFirstWord) {
    ParticleRandom random;
    random.SetSeed(0);
    EXPECT_EQ(random.x, 0u);
    EXPECT_EQ(random.y, 1u);
    EXPECT_EQ(random.z, 1812433254u);
    EXPECT_EQ(random.w, 1900727103u);
    EXPECT_EQ(random.Get(), 1900725526u);
}

TEST(ParticleRandom, FloatsStayInUnitRangeAndTheTopValueIsOne) {
    // The factor is the float just above 2^-23. With 2^-23 itself the top value would be 8388607 /
    // 8388608, just short of 1; with this one it rounds to exactly 1, so the range includes both
    // ends.
    EXPECT_EQ(static_cast<float>(0x7FFFFFu) * 1.1920930376163597e-07f, 1.0f);
    ParticleRandom random;
    random.SetSeed(12345);
    for (int i = 0; i < 1000; ++i) {
        const float value = random.GetFloat();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(ParticleRandom, ZeroSeedsDrawFromTheCounterOthersStay) {
    // The counter is shared by all callers, so it is reset before the exact values are checked and
    // again at the end. A seed other than 0 is returned as it is and uses up no number: after 7
    // comes 4922.
    ResetParticleSeedCounter();
    EXPECT_EQ(ChooseParticleSeed(0), 4920u);
    EXPECT_EQ(ChooseParticleSeed(0), 4921u);
    EXPECT_EQ(ChooseParticleSeed(7), 7u);
    EXPECT_EQ(ChooseParticleSeed(0), 4922u);
    ResetParticleSeedCounter();
}

TEST(ParticleBuffer, OptionalArraysFollowTheCountOnlyWhileInUse) {
    ParticleBuffer buffer;
    ASSERT_TRUE(buffer.SetCount(10));
    EXPECT_EQ(buffer.rotationalSpeed.size(), 0u);
    EXPECT_EQ(buffer.axisOfRotation.size(), 0u);

    // Switching the axes on sizes their array for the 10 particles already there and fills it with
    // a usable default. The speeds were not asked for and stay empty through both counts.
    buffer.EnableRotationAxes();
    ASSERT_EQ(buffer.axisOfRotation.size(), 10u);
    for (const Vector3f& axis : buffer.axisOfRotation)
        EXPECT_EQ(axis, Vector3f(0, 1, 0));
    ASSERT_TRUE(buffer.SetCount(12));
    EXPECT_EQ(buffer.axisOfRotation.size(), 12u);
    EXPECT_EQ(buffer.rotationalSpeed.size(), 0u);
}

TEST(ParticleBuffer, RaisedAccumulatorsAreZeroedAtTheCurrentCount) {
    ParticleBuffer buffer;
    buffer.SetAccumulatorCount(1);
    ASSERT_TRUE(buffer.SetCount(4));
    buffer.accumulatedEmission[0][2] = 5.0f;
    // While not in use the array keeps its 4 old entries, the 5.0 among them. Raising the count
    // again has to bring it to 6 and zero it all, or the old value would come back.
    buffer.SetAccumulatorCount(0);
    ASSERT_TRUE(buffer.SetCount(6));
    EXPECT_EQ(buffer.accumulatedEmission[0].size(), 4u);
    buffer.SetAccumulatorCount(1);
    ASSERT_EQ(buffer.accumulatedEmission[0].size(), 6u);
    for (float value : buffer.accumulatedEmission[0])
        EXPECT_EQ(value, 0.0f);
}

TEST(ParticleBuffer, CapacityOnlyGrows) {
    ParticleBuffer buffer;
    ASSERT_TRUE(buffer.SetCount(100));
    // A drop from 100 to 3 keeps the memory, so growing back to 100 needs no new allocation.
    const size_t capacity = buffer.lifetime.capacity();
    ASSERT_TRUE(buffer.SetCount(3));
    EXPECT_EQ(buffer.lifetime.capacity(), capacity);
}

TEST(ParticleBuffer, ViewOverLaysTheArraysOutOneAfterAnother) {
    ParticleBuffer buffer;
    buffer.EnableRotationalSpeeds();
    buffer.EnableRotationAxes();
    buffer.SetAccumulatorCount(2);
    EXPECT_EQ(buffer.GetBytesPerParticle(), ParticleBuffer::kMaxBytesPerParticle);

    constexpr size_t n = 3;
    std::vector<uint8_t> block(n * ParticleBuffer::kMaxBytesPerParticle);
    buffer.ViewOver(block.data(), n);
    const uint8_t* base = block.data();
    // An array starts at the bytes per particle of those before it, times n. Velocity follows the
    // 12 bytes of position, so for three particles it starts at byte 36.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(buffer.velocity.data()) - base, 12 * 3);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(buffer.rotation.data()) - base, 36 * 3);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(buffer.startLifetime.data()) - base, 60 * 3);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(buffer.axisOfRotation.data()) - base, 64 * 3);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(buffer.accumulatedEmission[1].data()) - base, 80 * 3);
    EXPECT_EQ(buffer.GetCount(), n);
}

TEST(ParticleBuffer, CopyAndSwapMoveWholeParticles) {
    ParticleBuffer buffer;
    buffer.EnableRotationalSpeeds();
    ASSERT_TRUE(buffer.SetCount(2));
    for (size_t i = 0; i < 2; ++i) {
        const float f = static_cast<float>(i + 1);
        buffer.position[i] = Vector3f(f, f, f);
        buffer.lifetime[i] = f;
        buffer.rotationalSpeed[i] = f * 10;
        buffer.randomSeed[i] = static_cast<uint32_t>(i + 1);
    }
    // The swap has to include the optional rotational speeds, or a particle would carry on with
    // another one's spin.
    buffer.SwapParticles(0, 1);
    EXPECT_EQ(buffer.position[0], Vector3f(2, 2, 2));
    EXPECT_EQ(buffer.rotationalSpeed[0], 20.0f);
    EXPECT_EQ(buffer.randomSeed[1], 1u);
    // The target index comes first and the source second: slot 1 takes the values of slot 0.
    buffer.CopyParticle(1, 0);
    EXPECT_EQ(buffer.lifetime[1], 2.0f);
    EXPECT_EQ(buffer.rotationalSpeed[1], 20.0f);
}

} // namespace
} // namespace Orvex
