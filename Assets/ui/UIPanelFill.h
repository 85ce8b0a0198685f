// Assets/ui/UIPanelFill.h
#pragma once
// What a panel draws: its widgets' quads ordered by widget depth, moved into the panel's space,
// faded by the panel's alpha (already multiplied down its parents) and cut to its clip region,
// gathered into batches of consecutive widgets that share a material, drawn in that order: a
// widget above another is drawn after it whatever their materials. Widgets of one depth go by
// material, so that they share as few batches as they can.
#include "Assets/ui/UIQuadBuffer.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Game {

// A widget's share: its quads in its own space, scaled as its transform is in the panel's space
// and placed at an offset there.
struct UIDrawEntry {
    int32_t material = 0;
    int32_t depth = 0;
    const UIQuadBuffer* quads = nullptr;
    float offsetX = 0, offsetY = 0;
    float alpha = 1;
    float scaleX = 1, scaleY = 1;
    // The widget it stands for, so that the batch that drew it can be told.
    const void* owner = nullptr;
    // The widget's turn about its origin in the panel, by its cosine and sine.
    float turnCos = 1, turnSin = 0;
};

struct UIDrawBatch {
    int32_t material = 0;
    // How many batches of the same material come before this one.
    int32_t occurrence = 0;
    UIQuadBuffer quads;
};

class UIPanelFill {
public:
    // Entries of equal depth and material keep the order they were given in. The quads of the
    // materials listed as blending by their alpha are left out where they end at alpha 0: such a
    // quad changes no pixel, yet a faded-out cover of the screen would cost a whole screen to draw.
    void Fill(std::vector<UIDrawEntry> entries, float alpha, const std::optional<UIRect>& clip,
              const std::vector<int32_t>& alphaBlended = {});
    const std::vector<UIDrawBatch>& GetBatches() const { return m_Batches; }
    // The place among the batches of the one that drew the owner's quads in the last fill.
    std::optional<size_t> BatchOf(const void* owner) const;

private:
    // The next batch, for the material; batches stay allocated between fills.
    UIDrawBatch& StartBatch(size_t index, int32_t material);

    std::vector<UIDrawBatch> m_Batches;
    std::vector<std::pair<const void*, size_t>> m_BatchOfOwner;
};

} // namespace Game
