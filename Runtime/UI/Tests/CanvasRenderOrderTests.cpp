#include "Runtime/UI/CanvasRenderEntry.h"
#include "Runtime/UI/SortCanvasRenderEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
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

// The draw order as the grouping rules state it, every earlier group tested from the latest back:
// what the sort must answer however it finds the constraining group. Answers the entries' indices.
std::vector<int32_t> ReferenceOrder(const std::vector<CanvasRenderEntry>& entries) {
    struct Group {
        std::vector<int32_t> members;
        int32_t maxMainIndex;
        Rectf bounds;
        bool mixed = false;
    };
    const auto overlap = [](const Rectf& a, const Rectf& b) {
        return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
    };
    const auto same = [&](int32_t a, int32_t b) {
        return entries[a].instruction.materialID == entries[b].instruction.materialID &&
               entries[a].instruction.textureID == entries[b].instruction.textureID;
    };
    std::vector<Group> groups;
    const auto depthOf = [&](int32_t k) {
        if (!entries[k].IsDrawn())
            return -1;
        size_t end = groups.size();
        if (end > 0 && !groups.back().mixed)
            --end;
        for (size_t g = end; g-- > 0;) {
            const Group& group = groups[g];
            if (group.maxMainIndex > k || !overlap(group.bounds, entries[k].rect))
                continue;
            if (!group.mixed && !entries[k].instruction.isNestedCanvas && same(k, group.members.front()))
                continue;
            const bool hit = std::any_of(group.members.begin(), group.members.end(),
                                         [&](int32_t m) { return overlap(entries[m].rect, entries[k].rect); });
            if (hit && group.maxMainIndex >= 0)
                return group.maxMainIndex + 1;
        }
        return 0;
    };
    const auto count = int32_t(entries.size());
    std::vector<std::pair<int32_t, int32_t>> keys;
    for (int32_t i = 0; i < count;) {
        const int32_t depth = depthOf(i);
        keys.push_back({depth, i});
        if (depth < 0) {
            ++i;
            continue;
        }
        groups.push_back({{i}, entries[i].mainIndex, entries[i].rect});
        if (entries[i].instruction.isNestedCanvas) {
            const float largest = std::numeric_limits<float>::max();
            groups.back().bounds = {-largest / 2, -largest / 2, largest, largest};
            ++i;
            continue;
        }
        int32_t k = i + 1;
        for (; k < count; ++k) {
            Group& group = groups.back();
            if (group.mixed && group.members.size() >= 8)
                break;
            if (!same(k, i) || entries[k].instruction.isNestedCanvas) {
                if (group.members.size() >= 8)
                    break;
                group.mixed = true;
            }
            const int32_t kDepth = depthOf(k);
            keys.push_back({kDepth, k});
            if (kDepth < 0)
                continue;
            group.members.push_back(k);
            group.maxMainIndex = std::max(group.maxMainIndex, entries[k].mainIndex);
            const Rectf& r = entries[k].rect;
            const float left = std::min(group.bounds.x, r.x), bottom = std::min(group.bounds.y, r.y);
            const float right = std::max(group.bounds.x + group.bounds.width, r.x + r.width);
            const float top = std::max(group.bounds.y + group.bounds.height, r.y + r.height);
            group.bounds = {left, bottom, right - left, top - bottom};
        }
        i = k;
    }
    std::sort(keys.begin(), keys.end());
    std::vector<int32_t> order;
    for (const auto& [depth, index] : keys)
        if (depth != -1)
            order.push_back(index);
    return order;
}

// The sort's answer as indices, told apart by a tag each entry carries in its alpha.
std::vector<int32_t> SortedIndices(std::vector<CanvasRenderEntry> entries) {
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].alpha = float(i);
    std::vector<CanvasRenderEntry> out(entries.size());
    const int32_t written = SortCanvasRenderEntries(entries.data(), int32_t(entries.size()), out.data());
    std::vector<int32_t> order;
    for (int32_t i = 0; i < written; ++i)
        order.push_back(int32_t(out[i].alpha));
    return order;
}

// Random screens: quads of a few materials and textures on an integer grid (so edges touch),
// some large, some flat, a few with rectangles no grid can place, some drawing nothing, some
// nested-canvas placeholders, with main indices of their own, of an earlier entry (an unmask
// entry) or none.
std::vector<CanvasRenderEntry> RandomScreen(uint32_t seed, int32_t count, float area) {
    std::mt19937 random(seed);
    const auto roll = [&](int32_t n) { return int32_t(random() % uint32_t(n)); };
    std::vector<CanvasRenderEntry> entries;
    for (int32_t i = 0; i < count; ++i) {
        const float size = roll(20) == 0 ? area / 2 : float(1 + roll(int32_t(area / 8)));
        Rectf rect{float(roll(int32_t(area))), float(roll(int32_t(area))), size, float(roll(int32_t(size) + 1))};
        const int32_t odd = roll(60);
        if (odd == 0)
            rect.x = std::numeric_limits<float>::quiet_NaN();
        else if (odd == 1)
            rect = {-std::numeric_limits<float>::infinity(), rect.y, std::numeric_limits<float>::infinity(), 5};
        else if (odd == 2)
            rect.width = -rect.width;
        CanvasRenderEntry entry = Element(1 + roll(3), rect, roll(4) == 0 ? 5 : 0);
        if (roll(25) == 0) {
            entry.instruction = {0, 0, 0, true};
        } else if (roll(30) == 0) {
            entry.instruction.vertexCount = 0;
        }
        const int32_t main = roll(10);
        entry.mainIndex = entry.instruction.isNestedCanvas ? 0 : main == 0 ? -1 : main == 1 && i > 0 ? roll(i) : i;
        entries.push_back(entry);
    }
    return entries;
}

TEST(CanvasRenderOrder, TheOrderIsTheGroupingRulesOrderOnRandomScreens) {
    struct Case {
        int32_t count;
        float area;
    };
    // Sparse, crowded, and crowded enough that most entries overlap many.
    const Case cases[] = {{60, 400}, {300, 200}, {2000, 400}, {500, 40}};
    for (const Case& c : cases)
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            const std::vector<CanvasRenderEntry> entries = RandomScreen(seed, c.count, c.area);
            ASSERT_EQ(SortedIndices(entries), ReferenceOrder(entries)) << c.count << " entries, seed " << seed;
        }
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
