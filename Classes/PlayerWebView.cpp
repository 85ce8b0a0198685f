// Classes/PlayerWebView.cpp
#include "Classes/PlayerWebView.h"

#include "Classes/UI/WebViewPlugin.h"

#include <cstdlib>

namespace Orvex {

void PlayerWebView::Install() {
    _WebViewPluginInstall();
}

void PlayerWebView::SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    _WebViewPluginSetMargins(left, top, right, bottom);
}

void PlayerWebView::SetVisibility(bool visibility) {
    _WebViewPluginSetVisibility(visibility);
}

void PlayerWebView::LoadUrl(const std::string& url, bool clearCache) {
    _WebViewPluginLoadUrl(url.c_str(), clearCache);
}

void PlayerWebView::MakeTransparentBackground() {
    _WebViewPluginMakeTransparentBackground();
}

std::optional<std::string> PlayerWebView::PollMessage() {
    char* message = _WebViewPluginPollMessage();
    if (message == nullptr)
        return std::nullopt;
    std::string copy(message);
    std::free(message);
    return copy;
}

} // namespace Orvex
