// Assets/startup/RequestErrorHandler.h
#pragma once
// The request-error pop-ups as the start-up calls them: the screens' area sits above the start-up
// and installs its handler through the module-interface registry. Until it does, the default shows
// nothing, so a failed login waits for a retry that only a test can give.
#include <cstdint>
#include <string>

namespace Game {

struct InitialPlayerInfo;

class RequestErrorHandler {
public:
    virtual ~RequestErrorHandler() = default;

    // False hides the full-screen input blocker unless the handler still needs it.
    virtual void SetDisableScreen(bool /*show*/) {}
    // An empty message shows the localized "ERROR_LOG_IN_RETRY"; its retry calls GameManager::LoginRetry.
    virtual void ShowLogInRetryPopup(const std::string& /*message*/) {}
    // The localized key (an empty key shows "ERROR_SYSTEM_ERROR"); needTerminate makes its button
    // end the game.
    virtual void ShowSystemErrorPopup(const std::string& /*messageKey*/, bool /*needTerminate*/) {}
    // The nickname panel's retry pop-up of the error type with the localized text; its retry calls
    // the panel's SetPlayerNickName or SetPlayerRegistor again, as the type names.
    virtual void ShowInitialPlayerInfoRetryPopup(InitialPlayerInfo* /*info*/, int32_t /*errorType*/,
                                                 const std::string& /*description*/) {}
    // The asset-bundle retry pop-up with the localized text of the key.
    virtual void ShowAssetBundleRetryPopup(const std::string& /*messageKey*/) {}
};

} // namespace Game
