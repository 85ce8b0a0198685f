// Classes/PlayerWebView.h
#pragma once
// The game's web mediator over the shell's web-view overlay.
#include "Assets/startup/WebViewCalls.h"

namespace Orvex {

class PlayerWebView : public Game::WebViewCalls {
public:
    void Install() override;
    void SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void SetVisibility(bool visibility) override;
    void LoadUrl(const std::string& url, bool clearCache) override;
    void MakeTransparentBackground() override;
    std::optional<std::string> PollMessage() override;
};

} // namespace Orvex
