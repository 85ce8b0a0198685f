/*
 * Forwards calls made through the RequestErrorHandler interface to the pop-up script that is
 * currently alive. One stateless object is installed as the door, and each call looks the script
 * up afresh, so the door never holds a pointer to a destroyed one. The kept handler's Start
 * installs the door and its OnDestroy removes it.
 */
#include "Assets/ui_common/RequestErrorDoor.h"

#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/ui_common/IGameOptionsUIManager.h"
#include "Assets/ui_common/RequestErrorHandlerBehaviour.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

namespace Game {
namespace {

class LiveRequestErrorHandler final : public RequestErrorHandler {
public:
    void SetDisableScreen(bool show) override {
        // Without a live instance the call is dropped, here and in the other overrides.
        if (RequestErrorHandlerBehaviour* handler = RequestErrorHandlerBehaviour::get_instance())
            handler->SetDisableScreen(show);
    }
    void ShowLogInRetryPopup(const std::string& message) override {
        if (RequestErrorHandlerBehaviour* handler = RequestErrorHandlerBehaviour::get_instance())
            handler->ShowLogInRetryPopup(message);
    }
    void ShowSystemErrorPopup(const std::string& messageKey, bool needTerminate) override {
        if (RequestErrorHandlerBehaviour* handler = RequestErrorHandlerBehaviour::get_instance())
            handler->ShowSystemErrorPopup(messageKey, needTerminate);
    }
    void ShowInitialPlayerInfoRetryPopup(InitialPlayerInfo* info, int32_t type, const std::string& description) override {
        // The interface carries the type as a plain number and the cast doesn't check it, so
        // callers must use the values of errorType: 7 arrives as NICKNAME_TIMEOUT.
        if (RequestErrorHandlerBehaviour* handler = RequestErrorHandlerBehaviour::get_instance())
            handler->ShowInitialPlayerInfoRetryPopup(info, static_cast<errorType>(type), description);
    }
    void ShowAssetBundleRetryPopup(const std::string& messageKey) override {
        if (RequestErrorHandlerBehaviour* handler = RequestErrorHandlerBehaviour::get_instance())
            handler->ShowAssetBundleRetryPopup(messageKey);
    }
};

LiveRequestErrorHandler g_Handler;

// The lobby's options screen, whose unregistration Retry repeats; the lobby installs it.
const Orvex::ModuleDoor kOptionsScreenDoors[] = {
    {"IGameOptionsUIManager", &Orvex::IsModuleInterfaceInstalled<IGameOptionsUIManager>},
};
const Orvex::ModuleAreaDoors kOptionsScreen{"the lobby's options screen", kOptionsScreenDoors, "OrvexLobby"};

// The library the start-up's declaration of the door names.
constexpr const char* kLibrary = "OrvexUICommon";

} // namespace

void InstallRequestErrorDoor() {
    Orvex::InstallAreaDoor<RequestErrorHandler>(kLibrary, "RequestErrorHandler", &g_Handler);
    Orvex::DeclareModuleAreaDoors(kOptionsScreen);
}

void RemoveRequestErrorDoor() {
    // Clears the door only while it still leads to this object, so a handler installed by someone
    // else stays in place.
    if (Orvex::FindModuleInterface<RequestErrorHandler>() == &g_Handler)
        Orvex::InstallAreaDoor<RequestErrorHandler>(kLibrary, "RequestErrorHandler", nullptr);
}

} // namespace Game
