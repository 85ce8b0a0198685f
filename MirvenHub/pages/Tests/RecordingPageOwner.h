// MirvenHub/pages/Tests/RecordingPageOwner.h
#pragma once
// A page owner that keeps every script the bridge would evaluate and every command it forwards,
// for tests of the bridge without a page on screen.
#include "MirvenHub/pages/MVClientDelegate.h"

#include <string>
#include <vector>

namespace Mirven {

class RecordingPageOwner : public MVClientDelegate {
public:
    std::optional<Json> getStartParam() override { return startParam; }
    bool executeScript(const std::string& script) override {
        scripts.push_back(script);
        return true;
    }
    bool executeScriptAsync(const std::string& script) override {
        asyncScripts.push_back(script);
        return true;
    }
    void closePage() override { ++closes; }
    void showToast(const std::string& message) override { toasts.push_back(message); }

    std::optional<Json> startParam;
    std::vector<std::string> scripts;
    std::vector<std::string> asyncScripts;
    std::vector<std::string> toasts;
    int closes = 0;
};

} // namespace Mirven
