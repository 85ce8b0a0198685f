// Assets/ui/UIPanelFill.cpp
#include "Assets/ui/UIPanelFill.h"

#include <algorithm>

namespace Game {

void UIPanelFill::Fill(std::vector<UIDrawEntry> entries, float alpha, const std::optional<UIRect>& clip) {
    // Batches stay allocated between fills: a panel refills every frame it changes.
    for (UIDrawBatch& batch : m_Batches)
        batch.quads.Clear();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const UIDrawEntry& a, const UIDrawEntry& b) { return a.depth < b.depth; });
    const UIRect* cut = clip ? &*clip : nullptr;
    std::vector<int32_t> order;
    for (const UIDrawEntry& entry : entries) {
        if (entry.quads == nullptr)
            continue;
        BatchOf(entry.material)
            .quads.Append(*entry.quads, entry.offsetX, entry.offsetY, entry.alpha * alpha, cut);
        if (std::find(order.begin(), order.end(), entry.material) == order.end())
            order.push_back(entry.material);
    }
    std::erase_if(m_Batches, [&](const UIDrawBatch& batch) {
        return std::find(order.begin(), order.end(), batch.material) == order.end();
    });
    std::sort(m_Batches.begin(), m_Batches.end(), [&](const UIDrawBatch& a, const UIDrawBatch& b) {
        return std::find(order.begin(), order.end(), a.material) <
               std::find(order.begin(), order.end(), b.material);
    });
}

UIDrawBatch& UIPanelFill::BatchOf(int32_t material) {
    for (UIDrawBatch& batch : m_Batches)
        if (batch.material == material)
            return batch;
    m_Batches.push_back({material, {}});
    return m_Batches.back();
}

} // namespace Game
