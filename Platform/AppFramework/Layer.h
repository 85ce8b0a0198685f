// Platform/AppFramework/Layer.h
#pragma once
#include "Platform/AppFramework/Geometry.h"

#include <cstdint>

namespace Orvex {

class View;

// The backing of a view: its bounds and contents scale, and for the rendering kinds the drawable
// properties and where presented frames go. Headless a present is only counted; on the desktop a
// rendering layer of the key window on the main screen answers the X11 window to blit and swap to.
class Layer {
public:
    enum class Kind { Plain, OpenGLES, Metal };
    enum class ColorFormat { RGBA8, RGB565 };

    Layer(View& view, Kind kind) : m_View(view), m_Kind(kind) {}
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    View& GetView() const { return m_View; }
    Kind GetKind() const { return m_Kind; }
    bool IsRendering() const { return m_Kind != Kind::Plain; }

    // The view's bounds.
    Rect GetBounds() const;
    float GetContentsScale() const { return m_ContentsScale; }
    void SetContentsScale(float scale) { m_ContentsScale = scale; }
    // Bounds times contents scale, truncated.
    uint32_t GetPixelWidth() const;
    uint32_t GetPixelHeight() const;

    bool IsOpaque() const { return m_Opaque; }
    void SetOpaque(bool opaque) { m_Opaque = opaque; }
    bool HasRetainedBacking() const { return m_RetainedBacking; }
    ColorFormat GetColorFormat() const { return m_ColorFormat; }
    void SetDrawableProperties(bool retainedBacking, ColorFormat format);
    // Metal's "framebufferOnly"; kept, not acted upon.
    bool IsFramebufferOnly() const { return m_FramebufferOnly; }
    void SetFramebufferOnly(bool framebufferOnly) { m_FramebufferOnly = framebufferOnly; }

    // 0 unless this rendering layer's view is in the key window shown on the main screen and that
    // screen shows on a desktop window.
    unsigned long GetNativeWindow() const;
    void RecordPresent() { ++m_PresentCount; }
    uint64_t GetPresentCount() const { return m_PresentCount; }

private:
    View& m_View;
    Kind m_Kind;
    float m_ContentsScale = 1.0f;
    bool m_Opaque = false;
    bool m_RetainedBacking = false;
    ColorFormat m_ColorFormat = ColorFormat::RGBA8;
    bool m_FramebufferOnly = true;
    uint64_t m_PresentCount = 0;
};

} // namespace Orvex
