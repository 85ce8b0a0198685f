// Platform/Metal/MetalLayer.h
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

namespace Orvex {

class MetalDevice;
class MetalDrawable;

// The stand-in for a view's Metal layer: how it presents, and a new drawable of its size each
// frame from its device.
class MetalLayer {
public:
    struct Color {
        float red, green, blue, alpha;
    };

    explicit MetalLayer(uint32_t drawableWidth = 0, uint32_t drawableHeight = 0)
        : m_DrawableWidth(drawableWidth), m_DrawableHeight(drawableHeight) {}
    MetalLayer(const MetalLayer&) = delete;
    MetalLayer& operator=(const MetalLayer&) = delete;
    // The layer must outlive its drawables' presentation.
    ~MetalLayer() = default;

    void SetPresentsWithTransaction(bool value) { m_PresentsWithTransaction = value; }
    bool GetPresentsWithTransaction() const { return m_PresentsWithTransaction; }
    void SetDrawsAsynchronously(bool value) { m_DrawsAsynchronously = value; }
    bool GetDrawsAsynchronously() const { return m_DrawsAsynchronously; }
    void SetBackgroundColor(const Color& color) { m_BackgroundColor = color; }
    const Color& GetBackgroundColor() const { return m_BackgroundColor; }
    void SetDevice(const MetalDevice* device) { m_Device = device; }
    const MetalDevice* GetDevice() const { return m_Device; }
    void SetPixelFormat(uint32_t format) { m_PixelFormat = format; }
    uint32_t GetPixelFormat() const { return m_PixelFormat; }
    void SetFramebufferOnly(bool value) { m_FramebufferOnly = value; }
    bool GetFramebufferOnly() const { return m_FramebufferOnly; }
    void SetDrawableSize(uint32_t width, uint32_t height);

    // Null without a device, a size, or a pixel format the device can make.
    std::shared_ptr<MetalDrawable> NextDrawable();
    uint32_t GetPresentCount() const { return m_PresentCount.load(); }

private:
    uint32_t m_DrawableWidth;
    uint32_t m_DrawableHeight;
    bool m_PresentsWithTransaction = true;
    bool m_DrawsAsynchronously = false;
    Color m_BackgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    const MetalDevice* m_Device = nullptr;
    uint32_t m_PixelFormat = 0;
    bool m_FramebufferOnly = true;
    std::atomic<uint32_t> m_PresentCount{0};
};

} // namespace Orvex
