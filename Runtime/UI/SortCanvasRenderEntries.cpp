#include "Runtime/UI/SortCanvasRenderEntries.h"

#include "Runtime/UI/CanvasRenderEntry.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Orvex {

namespace {

// A mixed group stops taking entries at this many members; a pure one never turns mixed past it.
constexpr size_t kMixedGroupLimit = 8;

struct CanvasSortKey {
    int32_t index = 0;
    // -1 for an entry that is not drawn.
    int32_t depth = 0;
};

struct CanvasOverlapGroup {
    std::vector<int32_t> members;
    int32_t maxMainIndex = 0;
    Rectf bounds;
    // Some member differs from the first in material or texture, or marks a nested canvas.
    bool mixed = false;
};

// Touching edges count as overlap.
bool RectsOverlap(const Rectf& a, const Rectf& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

bool SharesMaterialAndTexture(const CanvasRenderEntry& a, const CanvasRenderEntry& b) {
    return a.instruction.materialID == b.instruction.materialID && a.instruction.textureID == b.instruction.textureID;
}

Rectf UnionRect(const Rectf& a, const Rectf& b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

// The constraint the group puts on entry k: the highest main index it must follow, or -1.
int32_t OverlapGroupDepth(const CanvasOverlapGroup& group, int32_t k, const CanvasRenderEntry* entries) {
    const CanvasRenderEntry& entry = entries[k];
    if (group.maxMainIndex > k || !RectsOverlap(group.bounds, entry.rect))
        return -1;
    if (!group.mixed && !entry.instruction.isNestedCanvas &&
        SharesMaterialAndTexture(entry, entries[group.members.front()]))
        return -1;
    for (int32_t member : group.members)
        if (RectsOverlap(entries[member].rect, entry.rect))
            return group.maxMainIndex;
    return -1;
}

bool ComputeSortDepth(CanvasSortKey& key, const std::vector<CanvasOverlapGroup>& groups,
                      const CanvasRenderEntry* entries, int32_t index) {
    key.index = index;
    if (!entries[index].IsDrawn()) {
        key.depth = -1;
        return false;
    }
    key.depth = 0;
    size_t end = groups.size();
    // The latest pure group takes same-material entries itself and cannot stand in their way.
    if (end > 0 && !groups[end - 1].mixed)
        --end;
    for (size_t g = end; g-- > 0;) {
        const int32_t constraint = OverlapGroupDepth(groups[g], index, entries);
        if (constraint >= 0) {
            key.depth = constraint + 1;
            break;
        }
    }
    return true;
}

CanvasOverlapGroup OpenGroup(const CanvasRenderEntry* entries, int32_t index, int32_t count) {
    CanvasOverlapGroup group;
    group.members.reserve(static_cast<size_t>(count));
    group.members.push_back(index);
    group.maxMainIndex = entries[index].mainIndex;
    group.bounds = entries[index].rect;
    if (entries[index].instruction.isNestedCanvas) {
        // Every later group test passes: a nested canvas keeps its place against all that follows.
        const float largest = std::numeric_limits<float>::max();
        group.bounds = {-largest / 2.0f, -largest / 2.0f, largest, largest};
    }
    return group;
}

// Grows the group opened at i over the entries after it; answers the first entry not consumed.
int32_t FillGroup(std::vector<CanvasOverlapGroup>& groups, std::vector<CanvasSortKey>& keys,
                  const CanvasRenderEntry* entries, int32_t i, int32_t count) {
    const CanvasRenderEntry& first = entries[i];
    int32_t k = i + 1;
    for (; k < count; ++k) {
        CanvasOverlapGroup& group = groups.back();
        if (group.mixed && group.members.size() >= kMixedGroupLimit)
            break;
        const CanvasRenderEntry& entry = entries[k];
        if (!SharesMaterialAndTexture(entry, first) || entry.instruction.isNestedCanvas) {
            if (group.members.size() >= kMixedGroupLimit)
                break;
            group.mixed = true;
        }
        if (!ComputeSortDepth(keys[k], groups, entries, k))
            continue;
        group.members.push_back(k);
        group.maxMainIndex = std::max(group.maxMainIndex, entry.mainIndex);
        group.bounds = UnionRect(group.bounds, entry.rect);
    }
    return k;
}

} // namespace

int32_t SortCanvasRenderEntries(const CanvasRenderEntry* entries, int32_t count, CanvasRenderEntry* out) {
    if (count <= 0)
        return 0;
    std::vector<CanvasSortKey> keys(static_cast<size_t>(count));
    std::vector<CanvasOverlapGroup> groups;
    for (int32_t i = 0; i < count;) {
        if (!ComputeSortDepth(keys[i], groups, entries, i)) {
            ++i;
            continue;
        }
        groups.push_back(OpenGroup(entries, i, count));
        i = entries[i].instruction.isNestedCanvas ? i + 1 : FillGroup(groups, keys, entries, i, count);
    }
    // A strict total order: the result cannot depend on the sorting method.
    std::sort(keys.begin(), keys.end(), [](const CanvasSortKey& a, const CanvasSortKey& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
    });
    int32_t written = 0;
    for (const CanvasSortKey& key : keys)
        if (key.depth != -1)
            out[written++] = entries[key.index];
    return written;
}

} // namespace Orvex
