#include "Runtime/UI/CanvasRenderEntry.h"
#include "Runtime/UI/SortCanvasRenderEntries.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

UIVertex g_Quad[4] = {};

CanvasRenderEntry Element(int32_t material, const Rectf& rect, int32_t texture = 0) {
    CanvasRenderEntry entry;
    entry.instruction = {material, texture, 4, false};
    entry.rect = rect;
    entry.vertexData = g_Quad;
    return entry;
}

// The materials of the sorted entries, which tell them apart in these lists.
std::vector<int32_t> SortedMaterials(std::vector<CanvasRenderEntry> entries) {
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].mainIndex = entries[i].instruction.isNestedCanvas ? 0 : int32_t(i);
    std::vector<CanvasRenderEntry> out(entries.size());
    const int32_t written = SortCanvasRenderEntries(entries.data(), int32_t(entries.size()), out.data());
    std::vector<int32_t> materials;
    for (int32_t i = 0; i < written; ++i)
        materials.push_back(out[i].instruction.isNestedCanvas ? -1 : out[i].instruction.materialID);
    return materials;
}

const Rectf kLeft{0, 0, 10, 10};
const Rectf kOverLeft{5, 5, 10, 10};
const Rectf kFarRight{100, 0, 10, 10};

TEST(CanvasRenderOrder, AnEntryMovesUpToItsMaterialUnlessSomethingItOverlapsComesFirst) {
    // A (1), B (2, over A), C (1, over nothing): C joins A.
    EXPECT_EQ(SortedMaterials({Element(1, kLeft), Element(2, kOverLeft), Element(1, kFarRight, 0)}),
              (std::vector<int32_t>{1, 1, 2}));
    // C over B must follow B.
    EXPECT_EQ(SortedMaterials({Element(1, kLeft), Element(2, kOverLeft), Element(1, Rectf{12, 12, 5, 5})}),
              (std::vector<int32_t>{1, 2, 1}));
    // Touching edges overlap: C sharing B's right edge stays behind it.
    EXPECT_EQ(SortedMaterials({Element(1, kLeft), Element(2, Rectf{20, 0, 10, 10}), Element(1, Rectf{30, 0, 10, 10})}),
              (std::vector<int32_t>{1, 2, 1}));
}

TEST(CanvasRenderOrder, EntriesDrawingNothingDropOutAndConstrainNothing) {
    CanvasRenderEntry empty = Element(3, kOverLeft);
    empty.instruction.vertexCount = 0;
    EXPECT_EQ(SortedMaterials({Element(1, kLeft), Element(0, kOverLeft), empty, Element(1, kOverLeft)}),
              (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(SortCanvasRenderEntries(nullptr, 0, nullptr), 0);
}

TEST(CanvasRenderOrder, ANestedCanvasPlaceholderStaysAndWhatOverlapsItFollowsIt) {
    CanvasRenderEntry nested;
    nested.instruction = {0, 0, 0, true};
    nested.rect = kOverLeft;
    // B has A's material but overlaps the placeholder, so it cannot join A ahead of it.
    EXPECT_EQ(SortedMaterials({Element(1, kLeft), nested, Element(1, kLeft)}), (std::vector<int32_t>{1, -1, 1}));
    // Clear of the placeholder it can.
    EXPECT_EQ(SortedMaterials({Element(1, kLeft), nested, Element(1, kFarRight)}), (std::vector<int32_t>{1, 1, -1}));
}

TEST(CanvasRenderOrder, AMixedGroupHoldsEightAndAPureOneGrowsWithoutLimit) {
    // Nine alternating overlapping entries: the mixed group closes at eight, so the ninth (material
    // 1) opens a group of its own; all overlap, so hierarchy order stands.
    std::vector<CanvasRenderEntry> mixed;
    for (int i = 0; i < 9; ++i)
        mixed.push_back(Element(1 + i % 2, kLeft));
    EXPECT_EQ(SortedMaterials(mixed), (std::vector<int32_t>{1, 2, 1, 2, 1, 2, 1, 2, 1}));
    // Ten entries of one material stay one pure group; a different one after them opens another.
    std::vector<CanvasRenderEntry> pure(10, Element(1, kLeft));
    pure.push_back(Element(2, kFarRight));
    pure.push_back(Element(1, kFarRight));
    EXPECT_EQ(SortedMaterials(pure), (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1}));
}

TEST(CanvasRenderOrder, AnEntryRectIsItsBoxThroughTheMatrix) {
    CanvasRenderEntry entry;
    EXPECT_EQ(ComputeCanvasEntryRect(entry), (Rectf{0, 0, 0, 0}));
    entry.matrix.SetScale(Vector3f(2, 3, 1));
    entry.matrix.Get(0, 3) = 10;
    entry.localMin = Vector3f(-1, -1, 0);
    entry.localMax = Vector3f(1, 2, 0);
    EXPECT_EQ(ComputeCanvasEntryRect(entry), (Rectf{8, -3, 4, 9}));
}

} // namespace
} // namespace Orvex
