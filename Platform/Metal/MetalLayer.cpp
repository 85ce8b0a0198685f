/*
 * Makes each frame's drawable from a fresh texture of the layer's current size and format.
 */
#include "Platform/Metal/MetalLayer.h"

#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalDrawable.h"
#include "Platform/Metal/MetalTexture.h"

namespace Orvex {

// Takes effect at the next drawable; textures already handed out keep their size.
void MetalLayer::SetDrawableSize(uint32_t width, uint32_t height) {
    m_DrawableWidth = width;
    m_DrawableHeight = height;
}

std::shared_ptr<MetalDrawable> MetalLayer::NextDrawable() {
    if (m_Device == nullptr)
        return nullptr;
    MetalTextureDescriptor descriptor;
    descriptor.pixelFormat = static_cast<MetalTextureDescriptor::PixelFormat>(m_PixelFormat);
    descriptor.width = m_DrawableWidth;
    descriptor.height = m_DrawableHeight;
    std::shared_ptr<MetalTexture> texture = m_Device->NewTexture(descriptor);
    if (texture == nullptr)
        return nullptr;
    // The drawable keeps a reference to this counter, so presenting it raises the layer's own
    // count.
    return std::make_shared<MetalDrawable>(std::move(texture), m_PresentCount);
}

} // namespace Orvex
