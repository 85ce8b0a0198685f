#include "Runtime/Camera/RenderLoopServices.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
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
    return {left, bottom, RoundToPixel(rect.x + rect.width) - left,
            RoundToPixel(rect.y + rect.height) - bottom};
}

void GraphicsBlit(const Texture& source) {
    const Rectf pixels = RoundRectToPixels(GetModuleInterface<RenderLoopServices>().GetWindowRect());
    GfxDevice& device = GetGfxDevice();
    device.SetViewport(static_cast<int32_t>(pixels.x), static_cast<int32_t>(pixels.y),
                       static_cast<int32_t>(pixels.width), static_cast<int32_t>(pixels.height));
    device.BlitTexture(source.GetTextureID());
}

} // namespace Orvex
