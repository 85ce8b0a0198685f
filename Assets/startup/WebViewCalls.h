// Assets/startup/WebViewCalls.h
#pragma once
// The native web view the web mediator drives, which the application shell (above the start-up)
// installs through the module-interface registry. Until it does, nothing is shown and the page
// never has a message.
#include <cstdint>
#include <optional>
#include <string>

namespace Game {

class WebViewCalls {
public:
    WebViewCalls() = default;
    WebViewCalls(const WebViewCalls&) = delete;
    WebViewCalls& operator=(const WebViewCalls&) = delete;
    virtual ~WebViewCalls() = default;

    // A hidden view over the application's root view.
    virtual void Install() {}
    virtual void SetMargins(int32_t /*left*/, int32_t /*top*/, int32_t /*right*/, int32_t /*bottom*/) {}
    virtual void SetVisibility(bool /*visibility*/) {}
    virtual void LoadUrl(const std::string& /*url*/, bool /*clearCache*/) {}
    virtual void MakeTransparentBackground() {}
    // One message the page queued, nothing when it has none.
    virtual std::optional<std::string> PollMessage() { return std::nullopt; }
};

} // namespace Game
