/*
 * Derives a layer's pixel size and its target window afresh on each call. Nothing here is cached,
 * so a change to the view, window or scale shows in the next answer.
 */
#include "Platform/AppFramework/Layer.h"

#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/View.h"
#include "Platform/AppFramework/Window.h"

namespace Orvex {

Rect Layer::GetBounds() const {
    return m_View.GetBounds();
}

uint32_t Layer::GetPixelWidth() const {
    const float width = GetBounds().size.width * m_ContentsScale;
    // A width of 100.5 at scale 1 gives 100. Negative values must not reach the cast, which is
    // undefined for them.
    return width > 0.0f ? static_cast<uint32_t>(width) : 0;
}

uint32_t Layer::GetPixelHeight() const {
    const float height = GetBounds().size.height * m_ContentsScale;
    return height > 0.0f ? static_cast<uint32_t>(height) : 0;
}

void Layer::SetDrawableProperties(bool retainedBacking, ColorFormat format) {
    m_RetainedBacking = retainedBacking;
    m_ColorFormat = format;
}

unsigned long Layer::GetNativeWindow() const {
    if (!IsRendering())
        return 0;
    // A view outside any window has none to ask, so null is tested first.
    const Window* window = m_View.GetWindow();
    if (!window || !window->IsKeyWindow() || window->IsHidden() ||
        window->GetScreen() != &Screen::GetMainScreen())
        return 0;
    return Screen::GetMainScreen().GetNativeWindow();
}

} // namespace Orvex
