// MirvenHub/pages/MVClientDelegate.h
#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Mirven {

// What a hub page's owner offers its script bridge: everything that needs a screen or the hub
// client. The defaults do nothing, so a command an owner does not take is dropped.
class MVClientDelegate {
public:
    using Json = nlohmann::ordered_json;

    virtual ~MVClientDelegate() = default;
    // The parameters the page was opened with; nothing gives a null "param" at boot.
    virtual std::optional<Json> getStartParam() { return std::nullopt; }
    virtual void showProgress(const Json& /*call*/) {}
    virtual void updateProfile(const Json& /*argument*/) {}
    virtual void updateToken(const Json& /*argument*/) {}
    // The answer goes back through the bridge's `onDialogResult`.
    virtual void showDialog(const Json& /*call*/) {}
    virtual void showToast(const std::string& /*message*/) {}
    // Both evaluate on the main thread and return once the evaluation has; false when the owner
    // has no page to evaluate in.
    virtual bool executeScript(const std::string& /*script*/) { return false; }
    virtual bool executeScriptAsync(const std::string& /*script*/) { return false; }
    virtual void webApiReturn(const Json& /*argument*/) {}
    virtual void closePage() {}
    virtual void saveCreation(const Json& /*argument*/) {}
    virtual void deleteFiles(const Json& /*argument*/) {}
    virtual void loginGameCenter() {}
    virtual void changeNickName(const Json& /*argument*/) {}
    virtual void onFederateComplete() {}
    virtual void onFederateClose() {}
};

} // namespace Mirven
