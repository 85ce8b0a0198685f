/*
 * Finds room by descending the tree, first child before second, and splits a fitting leaf until
 * one is tight enough to take whole. A 64 x 32 rectangle with padding 2 in a 100 x 100 leaf cuts a
 * 100 x 34 strip, then a 66 x 34 leaf, which it takes.
 */
#include "Runtime/Graphics/AtlasNode.h"

namespace Orvex {

namespace {

float SplitOffset(float extent, bool alignTo4) {
    auto offset = static_cast<int>(extent);
    // Rounds up after the fraction is dropped: 66 becomes 68.
    if (alignTo4)
        offset = (offset + 3) & ~3;
    return static_cast<float>(offset);
}

} // namespace

AtlasNode* AtlasNode::Insert(float width, float height, float padding, bool alignTo4) {
    if (m_First != nullptr) {
        if (AtlasNode* placed = m_First->Insert(width, height, padding, alignTo4))
            return placed;
        return m_Second->Insert(width, height, padding, alignTo4);
    }
    if (m_Taken || m_Width - padding + 0.5f < width || m_Height - padding + 0.5f < height)
        return nullptr;
    const float dw = m_Width - width, dh = m_Height - height;
    // Leftovers this small are given up with the leaf instead of being split off.
    if ((dw <= 2.0f * padding && dh <= 2.0f * padding) || (alignTo4 && dw < 4.0f && dh < 4.0f)) {
        m_Taken = true;
        return this;
    }
    if (dw > dh) {
        const float k = SplitOffset(width + padding, alignTo4);
        m_First = std::make_unique<AtlasNode>(m_X, m_Y, width + padding, m_Height);
        m_Second = std::make_unique<AtlasNode>(m_X + k, m_Y, m_Width - k, m_Height);
    } else {
        const float k = SplitOffset(height + padding, alignTo4);
        m_First = std::make_unique<AtlasNode>(m_X, m_Y, m_Width, height + padding);
        m_Second = std::make_unique<AtlasNode>(m_X, m_Y + k, m_Width, m_Height - k);
    }
    return m_First->Insert(width, height, padding, alignTo4);
}

void AtlasNode::Reset(float x, float y, float width, float height) {
    // Destroys every node below, so leaves handed out earlier by Insert dangle.
    m_First.reset();
    m_Second.reset();
    m_X = x;
    m_Y = y;
    m_Width = width;
    m_Height = height;
    m_Taken = false;
}

} // namespace Orvex
