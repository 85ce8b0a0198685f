// Runtime/Graphics/AtlasNode.h
#pragma once
#include <memory>

namespace Orvex {

// The free space of a texture atlas as a tree of rectangles: a leaf is free or taken, a split node
// owns two children. A texture takes the corner of its leaf at the leaf's x and y.
class AtlasNode {
public:
    AtlasNode() = default;
    AtlasNode(float x, float y, float width, float height) : m_X(x), m_Y(y), m_Width(width), m_Height(height) {}

    // The leaf the rectangle was placed in, or null when it does not fit; the padding follows the
    // rectangle on both axes, and alignTo4 puts split edges on multiples of 4 for block formats.
    AtlasNode* Insert(float width, float height, float padding, bool alignTo4);
    // Back to one free leaf of its rectangle.
    void Reset(float x, float y, float width, float height);

    float GetX() const { return m_X; }
    float GetY() const { return m_Y; }
    float GetWidth() const { return m_Width; }
    float GetHeight() const { return m_Height; }

private:
    std::unique_ptr<AtlasNode> m_First;
    std::unique_ptr<AtlasNode> m_Second;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    bool m_Taken = false;
};

} // namespace Orvex
