// Classes/UI/WebViewPlugin.h
#pragma once
#include "Platform/AppFramework/Geometry.h"

#include <cstdint>

namespace Orvex {

class WebView;

// The frame, in points, of a web view inset by margins in pixels: the root view's origin, the main
// screen's size (width and height exchanged while the device knows its orientation), the margins
// divided by the view's scale.
Rect WebViewFrameForMargins(const Rect& rootFrame, float scale, Size screen, bool orientationKnown, int32_t left,
                            int32_t top, int32_t right, int32_t bottom);

// The overlay's web view; null before installation and where no web view can be made.
WebView* GetWebViewPluginView();

} // namespace Orvex

// The overlay the game's web mediator script drives: one hidden web view over the engine's view
// that loads pages, is shown, hidden and framed, and passes the page's messages back when polled.
// Main thread. Headless, installation makes no view, the others do nothing and every poll is null.
extern "C" {
void _WebViewPluginInstall();
void _WebViewPluginMakeTransparentBackground();
void _WebViewPluginLoadUrl(const char* url, bool clearCache);
void _WebViewPluginSetVisibility(bool visibility);
void _WebViewPluginSetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom);
// One message of the page as a copy the caller frees, or null.
char* _WebViewPluginPollMessage();
}
