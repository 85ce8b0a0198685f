/*
 * Checks the heightmap's arithmetic on small terrains whose samples come from a function of the
 * sample's x and z. Make builds terrain data with a given number of patch levels, and the tests
 * query the heightmap inside it for sizes, patch indices, heights, normals, patch errors, bounds
 * and the physics height field. Expected values are worked out by hand from the sample function,
 * with scales chosen to keep them simple.
 */
#include "Runtime/Terrain/Heightmap.h"

#include "Platform/PhysicsKit/KitDescriptors.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

class HeightmapTest : public testing::Test {
protected:
    void SetUp() override { RegisterTerrainTestClasses(); }
    void TearDown() override {
        for (TerrainData* data : m_Made)
            DestroySingleObject(data);
    }
    // The scale is the sample spacing on x and z and the full height on y. The returned heightmap
    // belongs to the terrain data kept in m_Made and lasts until TearDown.
    Heightmap& Make(int32_t levels, const Vector3f& scale,
                    const std::function<int16_t(int32_t, int32_t)>& height = {}) {
        m_Made.push_back(&MakeTerrainData(levels, scale, height));
        return m_Made.back()->GetHeightmap();
    }

    std::vector<TerrainData*> m_Made;
};

// 16 cells doubled five times give 512 cells and 513 samples. The patches per level sum to 1024 +
// 256 + 64 + 16 + 4 + 1 = 1365, numbered from the finest level, so the single coarsest patch comes
// last.
TEST_F(HeightmapTest, FiveLevelsSpan513SamplesAnd1365Patches) {
    Heightmap& heightmap = Make(5, Vector3f(2, 600, 3));
    EXPECT_EQ(heightmap.GetWidth(), 513);
    EXPECT_EQ(heightmap.GetHeight(), 513);
    EXPECT_EQ(heightmap.GetPatchCount(), 1365);
    EXPECT_EQ(heightmap.GetPatchIndex(0, 0, 5), 1364);
    EXPECT_EQ(heightmap.GetPatchIndex(3, 2, 0), 3 + 2 * 32);
    EXPECT_EQ(heightmap.GetPatchIndex(1, 1, 1), 1024 + 1 + 16);
    EXPECT_EQ(heightmap.GetSize(), Vector3f(1024, 600, 1536));
}

TEST_F(HeightmapTest, SampleValuesScaleSoThat32766IsFullHeight) {
    Heightmap& heightmap = Make(0, Vector3f(1, 600, 1), [](int32_t x, int32_t z) {
        return int16_t(x == 0 && z == 16 ? 16383 : (x == 16 ? 32766 : 0));
    });
    // 16383 is half of 32766, hence half of 600.
    EXPECT_EQ(heightmap.GetHeight(0, 16), 300.0f);
    EXPECT_EQ(heightmap.GetHeight(16, 3), 600.0f);
    // Outside the grid the query clamps to the border sample.
    EXPECT_EQ(heightmap.GetHeight(-5, 10000), heightmap.GetHeight(0, 16));
}

TEST_F(HeightmapTest, CellsSplitOnTheDiagonalFromLowToHighCorner) {
    // Only sample (1, 1) is raised: on either triangle the height at (0.75, 0.25) of the cell is
    // a quarter of it, while the other diagonal would give different values.
    Heightmap& heightmap = Make(0, Vector3f(1, 32766, 1),
                                [](int32_t x, int32_t z) { return int16_t(x == 1 && z == 1 ? 1000 : 0); });
    // Interpolated queries take coordinates from 0 to 1 across the terrain, here 16 cells.
    const float cell = 1.0f / 16;
    EXPECT_NEAR(heightmap.GetInterpolatedHeight(0.75f * cell, 0.25f * cell), 250.0f, 1e-2f);
    EXPECT_NEAR(heightmap.GetInterpolatedHeight(0.25f * cell, 0.75f * cell), 250.0f, 1e-2f);
    // The other diagonal would join two corners of height 0 and give 0 here instead of 500.
    EXPECT_NEAR(heightmap.GetInterpolatedHeight(0.5f * cell, 0.5f * cell), 500.0f, 1e-2f);
    // The far corner has no cell beyond it, so it must come out as the last sample itself.
    EXPECT_EQ(heightmap.GetInterpolatedHeight(1, 1), heightmap.GetHeight(16, 16));
}

TEST_F(HeightmapTest, FlatGroundHasUpNormalsAndNoError) {
    Heightmap& heightmap = Make(2, Vector3f(1, 100, 1), [](int32_t, int32_t) { return int16_t(500); });
    for (int32_t level = 0; level <= 2; ++level)
        EXPECT_EQ(heightmap.GetPatchError(0, 0, level), 0.0f) << level;
    EXPECT_EQ(heightmap.CalculateNormal(7, 9), Vector3f(0, 1, 0));
    EXPECT_EQ(heightmap.GetInterpolatedNormal(0.3f, 0.6f), Vector3f(0, 1, 0));
    EXPECT_TRUE(heightmap.RecomputeInvalidPatches().empty());
    // A level-1 patch spans 32 samples, so patch (1, 0) runs from x = 32 to 64; on flat ground its
    // lowest and highest points coincide.
    const AABB bounds = heightmap.GetPatchBounds(1, 0, 1);
    EXPECT_EQ(bounds.GetMin(), Vector3f(32, 500 * 100 / 32766.0f, 0));
    EXPECT_EQ(bounds.GetMax(), Vector3f(64, 500 * 100 / 32766.0f, 32));
}

TEST_F(HeightmapTest, CoarsePatchErrorIsTheLargestMissedHeight) {
    // One raised sample between the coarse samples of the level-1 patch: it misses it entirely.
    Heightmap& heightmap = Make(1, Vector3f(1, 32766, 1),
                                [](int32_t x, int32_t z) { return int16_t(x == 3 && z == 5 ? 700 : 0); });
    EXPECT_EQ(heightmap.GetPatchError(0, 0, 0), 0.0f);
    // Level 1 uses every second sample, so (3, 5) is skipped and its neighbours are 0: the error
    // is the whole 700.
    EXPECT_NEAR(heightmap.GetPatchError(0, 0, 1), 700.0f, 1e-3f);
}

TEST_F(HeightmapTest, HeightFieldSamplesCarryHeightTessellationFlagAndMaterial) {
    Heightmap& heightmap = Make(0, Vector3f(1, 1, 1), [](int32_t x, int32_t z) { return int16_t(x * 17 + z); });
    Kit::HeightFieldDesc desc;
    std::vector<uint32_t> samples;
    heightmap.BuildHeightFieldDesc(desc, samples);
    EXPECT_EQ(desc.nbRows, 17u);
    EXPECT_EQ(desc.nbColumns, 17u);
    EXPECT_EQ(desc.sampleStride, 4u);
    EXPECT_EQ(desc.convexEdgeThreshold, 4.0f);
    ASSERT_EQ(samples.size(), 289u);
    EXPECT_EQ(samples[0], 0x00800000u);
    // Sample 40 is x = 2, z = 6, as 2 x 17 + 6 = 40. Its height equals its index, which proves
    // that z runs fastest and that the height sits in the low bits.
    EXPECT_EQ(samples[40], 0x00800000u | 40u);
}

} // namespace
} // namespace Orvex
