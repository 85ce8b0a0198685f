/*
 * Stores the window rectangle and announces its change, owns the list head of the OnRenderObject
 * scripts, and rounds rectangles to pixels.
 */
#include "Runtime/Camera/RenderLoopServices.h"

#include "Runtime/ObjectModel/BehaviourListNode.h"

#include <cmath>

namespace Orvex {

namespace {

struct RenderObjectScriptsHead : BehaviourListNode {
    RenderObjectScriptsHead() { MakeEmptyHead(); }
};

float RoundToPixel(float value) {
    return std::floor(value + 0.5f);
}

} // namespace

void RenderLoopServices::SetWindowRect(const Rectf& rect) {
    m_WindowRect = rect;
    UpdateCameraPixelRects();
}

BehaviourListNode& GetRenderObjectScripts() {
    static RenderObjectScriptsHead head;
    return head;
}

Rectf RoundRectToPixels(const Rectf& rect) {
    const float left = RoundToPixel(rect.x);
    const float bottom = RoundToPixel(rect.y);
    // The size comes from the rounded edges, so adjoining rectangles still meet: x 0.4 with width
    // 1.2 gives edges 0 and 2.
    return {left, bottom, RoundToPixel(rect.x + rect.width) - left,
            RoundToPixel(rect.y + rect.height) - bottom};
}

} // namespace Orvex
