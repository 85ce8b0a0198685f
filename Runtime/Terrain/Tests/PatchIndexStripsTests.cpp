/*
 * Checks the index data of a 17 x 17 vertex terrain patch for the 16 combinations of its four edge
 * bits. The triangle list is tested first, for coverage, winding and the vertices it uses, and
 * then serves as the reference for the strips, which are expanded back into triangles and compared
 * with it.
 */
#include "Runtime/Terrain/PatchIndexStrips.h"

#include "Runtime/Meshes/TriangleStrips.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Twice the signed area in the (x, z) plane of one triangle of the list.
int32_t DoubleArea(const std::vector<uint32_t>& list, size_t t) {
    // A vertex index is x * kPatchSide + z, so division gives x and the remainder z.
    const auto x = [&](size_t i) { return int32_t(list[t * 3 + i]) / kPatchSide; };
    const auto z = [&](size_t i) { return int32_t(list[t * 3 + i]) % kPatchSide; };
    return (x(1) - x(0)) * (z(2) - z(0)) - (z(1) - z(0)) * (x(2) - x(0));
}

TEST(PatchIndexStrips, EveryMaskTilesThePatchWithOneWinding) {
    // A full grid has 16 x 16 x 2 = 512 triangles. Each stitched edge turns 16 segments into 8 and
    // saves 8 triangles, so four of them leave 480. A 0 means that the count is not checked for
    // that mask.
    const size_t expected[] = {480, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 512};
    for (uint32_t mask = 0; mask < 16; ++mask) {
        const std::vector<uint32_t> list = BuildPatchTriangleList(mask);
        ASSERT_EQ(list.size() % 3, 0u);
        if (expected[mask] != 0) {
            EXPECT_EQ(list.size() / 3, expected[mask]) << mask;
        }
        int32_t area = 0;
        for (size_t t = 0; t < list.size() / 3; ++t) {
            // Equal to minus its own magnitude means negative or zero; the next check rules out
            // zero.
            ASSERT_EQ(DoubleArea(list, t), -1 * std::abs(DoubleArea(list, t))) << "mask " << mask << " triangle " << t;
            ASSERT_NE(DoubleArea(list, t), 0) << "mask " << mask << " triangle " << t;
            area += DoubleArea(list, t);
        }
        EXPECT_EQ(area, -2 * 16 * 16) << "mask " << mask << " covers the whole patch once";
    }
}

TEST(PatchIndexStrips, StitchedEdgesSkipTheirOddVertices) {
    struct Case {
        uint32_t mask;
        uint32_t oddVertex;
        bool referenced;
    };
    // A set bit keeps that edge at full detail, a clear one stitches it. The vertices lie on the
    // edges x = 0, x = 16, z = 16 and z = 0, at odd positions along them.
    const Case cases[] = {
        {0, 0 * 17 + 5, false},  {kPatchEdgeLeft, 0 * 17 + 5, true}, {0, 16 * 17 + 1, false},
        {0, 7 * 17 + 16, false}, {kPatchEdgeTop, 7 * 17 + 16, true}, {0, 9 * 17 + 0, false},
        {15, 9 * 17 + 0, true},
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> list = BuildPatchTriangleList(c.mask);
        const bool referenced = std::set<uint32_t>(list.begin(), list.end()).count(c.oddVertex) != 0;
        EXPECT_EQ(referenced, c.referenced) << "mask " << c.mask << " vertex " << c.oddVertex;
    }
}

TEST(PatchIndexStrips, StripsHoldTheListedTrianglesInRange) {
    for (uint32_t mask = 0; mask < 16; ++mask) {
        const std::vector<uint16_t>& strip = GetPatchIndexStrip(mask);
        ASSERT_FALSE(strip.empty()) << mask;
        for (uint16_t index : strip)
            ASSERT_LT(index, kPatchVertexCount) << mask;
        std::vector<uint32_t> triangles;
        AppendStripAsTriangles(strip.data(), strip.size(), triangles);
        // Multisets, so that a triangle drawn twice does not pass as one.
        std::multiset<std::string> fromStrip, listed;
        const std::vector<uint32_t> list = BuildPatchTriangleList(mask);
        // Compared up to rotation, so that the winding must survive the conversion.
        const auto key = [](uint32_t a, uint32_t b, uint32_t c) {
            // Turns the triangle until its smallest index leads: (5, 2, 9) becomes (2, 9, 5),
            // while the reversed (9, 2, 5) becomes (2, 5, 9) and stays distinct.
            while (a > b || a > c) {
                const uint32_t t = a;
                a = b;
                b = c;
                c = t;
            }
            return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
        };
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            fromStrip.insert(key(triangles[i], triangles[i + 1], triangles[i + 2]));
        for (size_t i = 0; i + 2 < list.size(); i += 3)
            listed.insert(key(list[i], list[i + 1], list[i + 2]));
        EXPECT_EQ(fromStrip, listed) << mask;
    }
    // 19 & 15 is 3. Comparing addresses also shows that the strip is stored and shared, not built
    // for each call.
    EXPECT_EQ(&GetPatchIndexStrip(16 + 3), &GetPatchIndexStrip(3)) << "only the low four bits count";
}

} // namespace
} // namespace Orvex
