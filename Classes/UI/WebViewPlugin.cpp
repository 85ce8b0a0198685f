/*
 * Keeps one web view for the whole process inside the root controller's view and drives it through
 * C functions. Installation has to come first, as it makes the view that the other functions look
 * up at each call. Margins in pixels become a frame in points, and polling runs a script in the
 * page and returns its result as a separate copy.
 */
#include "Classes/UI/WebViewPlugin.h"

#include "Classes/UI/OrvexView.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/SystemLog.h"
#include "Platform/AppFramework/ViewController.h"
#include "Platform/WebView/WebView.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Orvex {

namespace {

constexpr int kDeviceOrientationUnknown = 0;

// Made at first use and kept until the process ends; assigning to it destroys the view held
// before.
std::unique_ptr<WebView>& PluginView() {
    static std::unique_ptr<WebView> view;
    return view;
}

} // namespace

Rect WebViewFrameForMargins(const Rect& rootFrame, float scale, Size screen, bool orientationKnown, int32_t left,
                            int32_t top, int32_t right, int32_t bottom) {
    // For a 320 x 480 screen with the orientation known, the base size is 480 x 320. At scale 2
    // with margins left 20, top 40, right 20, bottom 0 and a root origin of 0, the frame starts at
    // (10, 20) and measures 460 x 300. The scale must not be zero.
    const Size size = orientationKnown ? Size{screen.height, screen.width} : screen;
    return Rect{Point{rootFrame.origin.x + left / scale, rootFrame.origin.y + top / scale},
                Size{size.width - (left + right) / scale, size.height - (top + bottom) / scale}};
}

WebView* GetWebViewPluginView() {
    return PluginView().get();
}

} // namespace Orvex

using namespace Orvex;

extern "C" {

void _WebViewPluginInstall() {
    ViewController* root = OrvexGetRootViewController();
    if (root == nullptr)
        return;
    View& rootView = *root->GetView();
    // On a repeated installation the new view is made first, then the assignment destroys the
    // former one.
    PluginView() = WebView::Create(rootView.GetFrame());
    if (WebView* view = GetWebViewPluginView()) {
        // Hidden before it is inserted, so the empty view does not cover the engine's picture
        // until visibility is asked for.
        view->ApplyHidden(true);
        rootView.AddSubview(*view);
    }
}

void _WebViewPluginMakeTransparentBackground() {
    if (WebView* view = GetWebViewPluginView())
        view->MakeTransparentBackground();
}

void _WebViewPluginLoadUrl(const char* url, bool clearCache) {
    // The cache is shared, so it is cleared even when there is no view, and before the load that
    // should not find old entries.
    if (clearCache)
        WebView::ClearSharedCache();
    if (WebView* view = GetWebViewPluginView())
        view->LoadUrl(url);
}

void _WebViewPluginSetVisibility(bool visibility) {
    if (WebView* view = GetWebViewPluginView())
        view->ApplyHidden(!visibility);
}

void _WebViewPluginSetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    WebView* view = GetWebViewPluginView();
    ViewController* root = OrvexGetRootViewController();
    if (view == nullptr || root == nullptr)
        return;
    const View& rootView = *root->GetView();
    const bool known = DeviceRecord::GetCurrent().GetOrientation() != kDeviceOrientationUnknown;
    view->ApplyFrame(WebViewFrameForMargins(rootView.GetFrame(), rootView.GetContentScaleFactor(),
                                            Screen::GetMainScreen().GetBounds().size, known, left, top, right,
                                            bottom));
}

char* _WebViewPluginPollMessage() {
    WebView* view = GetWebViewPluginView();
    if (view == nullptr)
        return nullptr;
    const std::optional<std::string> message = view->EvaluateJavaScript("orvexWebMediatorInstance.pollMessage()");
    // No result and an empty one both count as no message, so the caller has only null to test
    // for.
    if (!message || message->empty())
        return nullptr;
    // Pages pass account data: the log keeps only the size of what came.
    SystemLog::Write("OrvexWebViewPlugin: message of %zu bytes", message->size());
    // One byte more for the closing zero: a message of 5 bytes takes 6. The memory comes from
    // malloc, so it is released with free; a failed allocation also returns null.
    char* copy = static_cast<char*>(std::malloc(message->size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, message->c_str(), message->size() + 1);
    return copy;
}

} // extern "C"
