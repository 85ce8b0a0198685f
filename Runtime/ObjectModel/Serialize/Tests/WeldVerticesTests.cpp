/*
 * Runs WeldVertices on small hand-made vertex lists and on one that fills the 16-bit range. Each
 * test checks the answer together with the lists it cares about: compacted positions, rewritten
 * indices and the remap from old to new numbers. Fill loads the engine arrays, while Items and
 * Flat copy them back into standard vectors that can be compared in one step.
 */
#include "Runtime/ObjectModel/Serialize/WeldVertices.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

template <class T>
void Fill(DynamicArray<T>& array, const std::vector<T>& values) {
    array.clear();
    for (const T& value : values)
        array.push_back(value);
}

template <class T>
std::vector<T> Items(const DynamicArray<T>& array) {
    return std::vector<T>(array.begin(), array.end());
}

// Three floats per position, in x, y, z order, so two positions come back as six values.
std::vector<float> Flat(const DynamicArray<Vector3f>& positions) {
    std::vector<float> flat;
    for (const Vector3f& p : positions)
        flat.insert(flat.end(), {p.x, p.y, p.z});
    return flat;
}

// Vertex 2 repeats vertex 0 and vertex 4 repeats vertex 1, so old vertex 3 moves down to number 2.
// The index list 0 1 2 2 3 4 then reads 0 1 0 0 2 1.
TEST(WeldVertices, MergesCopiesIntoTheirFirstOccurrenceKeepingOrder) {
    DynamicArray<Vector3f> positions;
    DynamicArray<uint16_t> indices, remap;
    Fill(positions, {{1, 0, 0}, {0, 2, 0}, {1, 0, 0}, {0, 0, 3}, {0, 2, 0}});
    Fill<uint16_t>(indices, {0, 1, 2, 2, 3, 4});
    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(Flat(positions), (std::vector<float>{1, 0, 0, 0, 2, 0, 0, 0, 3}));
    EXPECT_EQ(Items(remap), (std::vector<uint16_t>{0, 1, 0, 2, 1}));
    EXPECT_EQ(Items(indices), (std::vector<uint16_t>{0, 1, 0, 0, 2, 1}));
}

TEST(WeldVertices, DistinctVerticesAnswerFalseAndLeaveTheListsAsTheyWere) {
    DynamicArray<Vector3f> positions;
    DynamicArray<uint16_t> indices, remap;
    Fill(positions, {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    Fill<uint16_t>(indices, {2, 1, 0});
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(Flat(positions), (std::vector<float>{0, 0, 0, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(Items(indices), (std::vector<uint16_t>{2, 1, 0}));
    // The remap is filled even when the answer is false; without duplicates each vertex maps to
    // itself.
    EXPECT_EQ(Items(remap), (std::vector<uint16_t>{0, 1, 2}));
}

// Vertex numbers past 32767 stay positive.
TEST(WeldVertices, RemapsVerticesUpToTheLastSixteenBitNumber) {
    DynamicArray<Vector3f> positions;
    DynamicArray<uint16_t> indices, remap;
    for (int i = 0; i < 65535; ++i)
        positions.push_back(Vector3f(float(i), 0, 0));
    // Vertex 65535 repeats vertex 65534, so the highest 16-bit number is itself the one that must
    // be remapped.
    positions.push_back(Vector3f(65534, 0, 0));
    Fill<uint16_t>(indices, {0, 65534, 65535});
    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(positions.size(), 65535u);
    EXPECT_EQ(remap[65535], 65534);
    EXPECT_EQ(Items(indices), (std::vector<uint16_t>{0, 65534, 65534}));
}

TEST(WeldVertices, EmptyAndSingleListsHaveNothingToMerge) {
    DynamicArray<Vector3f> positions;
    DynamicArray<uint16_t> indices, remap;
    // With no vertices, zero kept equals zero given, which counts as nothing merged.
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    positions.push_back(Vector3f(1, 2, 3));
    EXPECT_FALSE(WeldVertices(positions, indices, remap));
    EXPECT_EQ(Items(remap), (std::vector<uint16_t>{0}));
}

} // namespace
} // namespace Orvex
