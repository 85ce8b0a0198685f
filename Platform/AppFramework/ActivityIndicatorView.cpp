#include "Platform/AppFramework/ActivityIndicatorView.h"

namespace Orvex {

namespace {

// The large indicator is 37 points square, the others 20.
Rect FrameForStyle(int style) {
    const float side = style == 0 ? 37.0f : 20.0f;
    return {{0.0f, 0.0f}, {side, side}};
}

} // namespace

ActivityIndicatorView::ActivityIndicatorView(int style) : View(FrameForStyle(style)), m_Style(style) {
    NameClass("UIActivityIndicatorView");
    SetHidden(true);
}

void ActivityIndicatorView::StartAnimating() {
    m_Animating = true;
    SetHidden(false);
}

void ActivityIndicatorView::StopAnimating() {
    m_Animating = false;
    SetHidden(true);
}

} // namespace Orvex
