/*
 * Checks the conversion between triangle strips and lists in both directions, and the radix sort.
 * A strip may start anywhere and order its triangles freely, so results are compared as sorted
 * lists of triangles, each rotated to a canonical start. The strip reader is first checked against
 * written-out cases; StripTriangles then uses it to judge what the builder makes.
 */
#include "Runtime/Meshes/RankedRadixSort.h"
#include "Runtime/Meshes/TriangleStripBuilder.h"
#include "Runtime/Meshes/TriangleStrips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Orvex {
namespace {

using Triangle = std::array<uint32_t, 3>;

// The rotation that starts at the smallest index: equal for equal triangles of equal winding.
Triangle Canonical(Triangle t) {
    // Rotating keeps the winding: (2, 0, 1) becomes (0, 1, 2), while the reversed (0, 2, 1) stays
    // as it is and compares unequal.
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    return t;
}

std::vector<Triangle> StripTriangles(const std::vector<uint32_t>& strip) {
    // AppendStripAsTriangles reads 16-bit indices, so the strip's values must not exceed 65535 or
    // they would be cut.
    const std::vector<uint16_t> narrow(strip.begin(), strip.end());
    std::vector<uint32_t> list;
    AppendStripAsTriangles(narrow.data(), narrow.size(), list);
    std::vector<Triangle> triangles;
    for (size_t i = 0; i + 2 < list.size(); i += 3)
        triangles.push_back(Canonical({list[i], list[i + 1], list[i + 2]}));
    std::sort(triangles.begin(), triangles.end());
    return triangles;
}

std::vector<Triangle> ListTriangles(const std::vector<uint32_t>& list) {
    std::vector<Triangle> triangles;
    // Written as i + 2 < size because size - 2 would wrap around for an empty list.
    for (size_t i = 0; i + 2 < list.size(); i += 3)
        triangles.push_back(Canonical({list[i], list[i + 1], list[i + 2]}));
    // Sorting removes the order but keeps duplicates, so a triangle emitted twice still fails the
    // comparison.
    std::sort(triangles.begin(), triangles.end());
    return triangles;
}

TEST(TriangleStrips, StripsReadAsListsSkipDegenerateWindowsAndSwapOddOnes) {
    struct Case {
        std::vector<uint16_t> strip;
        std::vector<uint32_t> triangles;
    };
    // Window 1 of the first strip, (1, 2, 3), is odd and becomes (2, 1, 3). In the second, windows
    // 1 and 2 repeat an index and are skipped but still count for parity, so (2, 3, 4) is window 3
    // and becomes (3, 2, 4).
    const Case cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        {{0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}},
        {{0, 1}, {}},
    };
    for (const Case& c : cases) {
        // One slot more than needed, holding 99, shows a write past the end. The returned pointer
        // must be one past the last index written.
        std::vector<uint32_t> written(c.triangles.size() + 1, 99);
        EXPECT_EQ(StripToTriangleList32(c.strip.data(), c.strip.size(), written.data()),
                  written.data() + c.triangles.size());
        EXPECT_EQ(written.back(), 99u);
        written.pop_back();
        EXPECT_EQ(written, c.triangles);
        // The 7 already in the vector must survive: this variant appends, it doesn't replace.
        std::vector<uint32_t> appended = {7};
        AppendStripAsTriangles(c.strip.data(), c.strip.size(), appended);
        written.insert(written.begin(), 7);
        EXPECT_EQ(appended, written);
    }
}

TEST(TriangleStrips, BuilderMakesOneStripKeepingEveryTrianglesWinding) {
    struct Case {
        const char* name;
        std::vector<uint32_t> triangles;
        size_t stripLength;
    };
    std::vector<uint32_t> grid;
    // A 4 x 4 grid of quads, each two counter-clockwise triangles.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) {
            // Four quads need five vertices per row, hence the factor 5. The first quad has
            // corners 0, 1, 5 and 6 and gives (0, 1, 6) and (0, 6, 5).
            const uint32_t a = y * 5 + x, b = a + 1, c = a + 5, d = a + 6;
            grid.insert(grid.end(), {a, b, d, a, d, c});
        }
    // A length of 0 means any length will do. The separate pair needs 3 + 1 + 2 + 3 = 9 indices,
    // as in 0 1 2 2 3 3 3 4 5: the second triangle then starts at the even position 6 and keeps
    // its winding.
    const Case cases[] = {
        {"one triangle", {4, 5, 6}, 3},
        {"two sharing an edge", {0, 1, 2, 2, 1, 3}, 4},
        {"two apart: last, first twice for parity, then the second", {0, 1, 2, 3, 4, 5}, 9},
        {"grid", grid, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> strip;
        ASSERT_TRUE(ConvertTrianglesToStrip(c.triangles.data(), c.triangles.size(), strip)) << c.name;
        EXPECT_TRUE(c.stripLength == 0 || strip.size() == c.stripLength) << c.name << ": " << strip.size();
        // The strip must be allocated at its exact size, with no spare capacity.
        EXPECT_EQ(strip.capacity(), strip.size()) << c.name;
        EXPECT_EQ(StripTriangles(strip), ListTriangles(c.triangles)) << c.name;
    }
}

TEST(TriangleStrips, BuilderRefusesEdgesOfThreeTrianglesAndDegenerateOnes) {
    // In the first list three triangles share edge 0-1, the second has a triangle that repeats
    // index 3, and the third has no triangles.
    const std::vector<uint32_t> refused[] = {
        {0, 1, 2, 1, 0, 3, 0, 1, 4},
        {0, 1, 2, 3, 3, 4},
        {},
    };
    for (const std::vector<uint32_t>& triangles : refused) {
        // Starts filled to show that a refusal also clears the caller's vector.
        std::vector<uint32_t> strip = {1, 2, 3};
        EXPECT_FALSE(ConvertTrianglesToStrip(triangles.data(), triangles.size(), strip));
        EXPECT_TRUE(strip.empty());
    }
    TriangleStripBuilder unready;
    TriangleStripBuilder::Output output;
    // Compute without a successful Init before it must report failure.
    EXPECT_FALSE(unready.Compute(output));
}

TEST(TriangleStrips, BuilderReadsSixteenBitIndicesWhenGiven) {
    const uint16_t narrow[] = {0, 1, 2, 2, 1, 3};
    TriangleStripBuilder builder;
    TriangleStripBuilder::Output output;
    // The count is in triangles, 2 for these six indices; the null 32-bit pointer makes the
    // builder read the 16-bit one.
    ASSERT_TRUE(builder.Init({2, nullptr, narrow}));
    ASSERT_TRUE(builder.Compute(output));
    ASSERT_EQ(output.stripCount, 1u);
    const std::vector<uint32_t> strip(output.stripIndices, output.stripIndices + output.stripLengths[0]);
    EXPECT_EQ(StripTriangles(strip), ListTriangles({0, 1, 2, 2, 1, 3}));
}

TEST(RankedRadixSort, OrdersSignedKeysAndKeepsTheOrderOfEarlierSorts) {
    RankedRadixSort sorter;
    const int32_t signedKeys[] = {-1, 2, -5};
    sorter.Sort(reinterpret_cast<const uint32_t*>(signedKeys), 3, true);
    // Ranks are key positions in ascending order: -5 is at 2, -1 at 0 and 2 at 1.
    EXPECT_EQ(std::vector<uint32_t>(sorter.GetRanks(), sorter.GetRanks() + 3), (std::vector<uint32_t>{2, 0, 1}));
    // Read as signed, these keys would give 2, 0, 1 instead of the expected 1, 2, 0.
    const uint32_t unsignedOrder[] = {0xFFFFFFFFu, 2, 0x80000000u};
    sorter.Sort(unsignedOrder, 3, false);
    EXPECT_EQ(std::vector<uint32_t>(sorter.GetRanks(), sorter.GetRanks() + 3), (std::vector<uint32_t>{1, 2, 0}));

    // Minor key first, then major: ties of the major key keep the minor order.
    RankedRadixSort pairs;
    const uint32_t minor[] = {3, 1, 2, 0};
    const uint32_t major[] = {1, 0, 1, 0};
    pairs.Sort(minor, 4, false);
    // The first sort leaves 3, 1, 2, 0. Keys 3 and 1 have major 0, keys 2 and 0 have major 1, and
    // each pair keeps that order; starting from input order, the result would be 1, 3, 0, 2.
    pairs.Sort(major, 4, false);
    EXPECT_EQ(std::vector<uint32_t>(pairs.GetRanks(), pairs.GetRanks() + 4), (std::vector<uint32_t>{3, 1, 2, 0}));
}

} // namespace
} // namespace Orvex
