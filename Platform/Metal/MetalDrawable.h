// Platform/Metal/MetalDrawable.h
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

namespace Orvex {

class MetalTexture;

// One frame's screen image of a layer: its texture, and whether a completed command buffer has
// shown it.
class MetalDrawable {
public:
    MetalDrawable(std::shared_ptr<MetalTexture> texture, std::atomic<uint32_t>& layerPresentCount)
        : m_Texture(std::move(texture)), m_LayerPresentCount(layerPresentCount) {}

    const std::shared_ptr<MetalTexture>& GetTexture() const { return m_Texture; }
    bool IsPresented() const { return m_Presented.load(); }
    // On the queue's worker, when the buffer that presents it completes.
    void Present();

private:
    std::shared_ptr<MetalTexture> m_Texture;
    std::atomic<bool> m_Presented{false};
    std::atomic<uint32_t>& m_LayerPresentCount;
};

} // namespace Orvex
