/*
 * Checks a cache that stores a plane and two integers under a grid cell and the dominant face of a
 * direction. Entries are added and then looked up from other points of the same or a neighbouring
 * cell, and positions that give no usable key must be refused by Add and missed by Find.
 */
#include "Runtime/Core/Math/VoxelPlaneCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex {
namespace {

const float kPlaneA[4] = {0, 1, 0, -2};
const float kPlaneB[4] = {1, 0, 0, 5};

// The preset 9s and -1s show whether a miss left the outputs alone.
struct Found {
    bool hit;
    float plane[4] = {9, 9, 9, 9};
    int32_t a = -1, b = -1;
};

Found Lookup(const VoxelPlaneCache& cache, const Vector3f& p, const Vector3f& d, float cell = 1.0f) {
    Found found;
    found.hit = cache.Find(p, d, found.plane, found.a, found.b, cell);
    return found;
}

TEST(VoxelPlaneCache, EntriesAreKeyedByCellAndFace) {
    VoxelPlaneCache cache;
    // With cell size 1 this is cell (1, 0, -1): floor(1.2), floor(0.5 / 4), floor(-0.1).
    ASSERT_TRUE(cache.Add({1.2f, 0.5f, -0.1f}, {1, 0, 0}, kPlaneA, 3, 4, 1.0f));
    ASSERT_TRUE(cache.Add({1.2f, 0.5f, -0.1f}, {-1, 0, 0}, kPlaneB, 5, 6, 1.0f));

    // Same cell (the vertical cell is four times taller), same face.
    const Found same = Lookup(cache, {1.9f, 3.9f, -0.9f}, {2, 1, -1});
    ASSERT_TRUE(same.hit);
    EXPECT_EQ(same.plane[3], -2.0f);
    EXPECT_EQ(same.a, 3);
    EXPECT_EQ(same.b, 4);
    EXPECT_EQ(Lookup(cache, {1.2f, 0.5f, -0.1f}, {-1, 0, 0}).a, 5);
    // Floor, not truncation: -0.1 and 0.1 lie in different cells.
    const Found other = Lookup(cache, {1.2f, 0.5f, 0.1f}, {1, 0, 0});
    EXPECT_FALSE(other.hit);
    EXPECT_EQ(other.plane[0], 9.0f);
    EXPECT_EQ(other.a, -1);
    // 4.1 / 4 is just above 1, the next cell up.
    EXPECT_FALSE(Lookup(cache, {1.2f, 4.1f, -0.1f}, {1, 0, 0}).hit);

    // Same cell and face as the first entry, so it replaces that entry.
    ASSERT_TRUE(cache.Add({1.5f, 0.5f, -0.5f}, {1, 0, 0}, kPlaneB, 7, 8, 1.0f));
    EXPECT_EQ(Lookup(cache, {1.2f, 0.5f, -0.1f}, {1, 0, 0}).a, 7);
}

TEST(VoxelPlaneCache, FaceIndexFollowsTheLargestComponent) {
    EXPECT_EQ(VoxelPlaneCache::FaceIndex({1, 0, 0}), 0);
    EXPECT_EQ(VoxelPlaneCache::FaceIndex({-1, 0, 0}), 1);
    // No component is positive, so a zero direction falls to the negative X face.
    EXPECT_EQ(VoxelPlaneCache::FaceIndex({0, 0, 0}), 1);
    // On a tie between Y and Z, Y wins.
    EXPECT_EQ(VoxelPlaneCache::FaceIndex({0.1f, 0.5f, -0.5f}), 2);
    EXPECT_EQ(VoxelPlaneCache::FaceIndex({0.1f, -0.5f, 0.2f}), 3);
    EXPECT_EQ(VoxelPlaneCache::FaceIndex({0.1f, 0.2f, 0.5f}), 4);
    EXPECT_EQ(VoxelPlaneCache::FaceIndex({0.1f, 0.2f, -0.5f}), 5);
}

TEST(VoxelPlaneCache, CellsThatCannotBeKeyedAreNotCached) {
    VoxelPlaneCache cache;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN has no cell, 3e9 and -1e30 / 4 lie outside the 32-bit integer range, and a cell size of
    // 0 would divide by zero.
    const struct {
        Vector3f position;
        float cell;
    } cases[] = {
        {{nan, 0, 0}, 1.0f},
        {{3e9f, 0, 0}, 1.0f},
        {{0, -1e30f, 0}, 1.0f},
        {{1, 1, 1}, 0.0f},
        // The deleted marker's own key: the origin cell, face 0.
        {{0.5f, 0.5f, 0.5f}, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(cache.Add(c.position, {1, 0, 0}, kPlaneA, 1, 2, c.cell)) << c.position.x;
        EXPECT_FALSE(Lookup(cache, c.position, {1, 0, 0}, c.cell).hit);
    }
    // The origin cell with another face is an ordinary key.
    EXPECT_TRUE(cache.Add({0.5f, 0.5f, 0.5f}, {0, 1, 0}, kPlaneA, 1, 2, 1.0f));
}

} // namespace
} // namespace Orvex
