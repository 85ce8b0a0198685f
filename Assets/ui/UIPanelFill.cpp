// Assets/ui/UIPanelFill.cpp
#include "Assets/ui/UIPanelFill.h"

#include <algorithm>

namespace Game {

void UIPanelFill::Fill(std::vector<UIDrawEntry> entries, float alpha, const std::optional<UIRect>& clip,
                       const std::vector<int32_t>& alphaBlended) {
    // Sorting by material within a depth joins runs: materials 7, 4, 7 at one depth become 4, 7,
    // 7, two batches in place of three.
    std::stable_sort(entries.begin(), entries.end(), [](const UIDrawEntry& a, const UIDrawEntry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.material < b.material;
    });
    const UIRect* cut = clip ? &*clip : nullptr;
    m_BatchOfOwner.clear();
    // Counts the batches of this fill; those from this index on are still the last fill's, so the
    // current batch is at used - 1, not at the back.
    size_t used = 0;
    for (const UIDrawEntry& entry : entries) {
        // Skipped before the material test, so an entry without quads neither opens a batch nor
        // splits a run.
        if (entry.quads == nullptr)
            continue;
        if (used == 0 || m_Batches[used - 1].material != entry.material) {
            StartBatch(used, entry.material);
            ++used;
        }
        const bool dropClear =
            std::find(alphaBlended.begin(), alphaBlended.end(), entry.material) != alphaBlended.end();
        m_Batches[used - 1].quads.Append(*entry.quads, entry.offsetX, entry.offsetY, entry.alpha * alpha, cut,
                                          entry.scaleX, entry.scaleY, entry.turnCos, entry.turnSin, dropClear);
        if (entry.owner != nullptr)
            m_BatchOfOwner.emplace_back(entry.owner, used - 1);
    }
    // Drops what a longer fill left: after five batches, a fill of three removes the last two.
    m_Batches.resize(used);
}

// An owner given more than once yields its earliest batch; one that had no quads yields none.
std::optional<size_t> UIPanelFill::BatchOf(const void* owner) const {
    for (const auto& [drawn, batch] : m_BatchOfOwner)
        if (drawn == owner)
            return batch;
    return std::nullopt;
}

UIDrawBatch& UIPanelFill::StartBatch(size_t index, int32_t material) {
    // A panel refills every frame it changes: the quad buffers are kept.
    if (index == m_Batches.size())
        m_Batches.emplace_back();
    UIDrawBatch& batch = m_Batches[index];
    batch.material = material;
    // Counts only the batches before the index, never leftovers behind it: materials 4, 7, 4 get
    // occurrences 0, 0, 1.
    batch.occurrence = static_cast<int32_t>(std::count_if(
        m_Batches.begin(), m_Batches.begin() + static_cast<std::ptrdiff_t>(index),
        [material](const UIDrawBatch& before) { return before.material == material; }));
    batch.quads.Clear();
    return batch;
}

} // namespace Game
