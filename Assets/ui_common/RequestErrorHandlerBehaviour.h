// Assets/ui_common/RequestErrorHandlerBehaviour.h
#pragma once
// The script "RequestErrorHandler": the one pop-up through which every screen reports a failed
// request, login step or track download, with the full-screen blocker that holds touches while the
// step is pending, and what Retry needs to repeat exactly that step. It is kept across scene loads;
// the first one binds the lobby sender's five events and stands behind the start-up's
// RequestErrorHandler door, a later one destroys itself.
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Assets/ui/UIInputGate.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>

namespace Orvex {
class ManagedImage;
} // namespace Orvex

namespace Game {

struct InitialPlayerInfo;

enum class errorType : int32_t {
    LOG_IN_RETRY = 0,
    UNREGIST_TIMEOUT = 1,
    UNREGIST_NETWORK_DISABLE = 2,
    UNREGIST_DESERIALIZE_FAIL = 3,
    LOBBY_TIMEOUT = 4,
    LOBBY_NETWORK_DISABLE = 5,
    LOBBY_RETRY = 6,
    NICKNAME_TIMEOUT = 7,
    NICKNAME_DESERIALIZE_FAIL = 8,
    NICKNAME_NETWORK_DISABLE = 9,
    COUNTRY_TIMEOUT = 10,
    COUNTRY_DESERIALIZE_FAIL = 11,
    COUNTRY_NETWORK_DISABLE = 12,
    MISMATCH_SERVER_DATA = 13,
    TRACK_ASSET_BUNDLE_RETRY = 14,
    SYSTEM_ERROR = 15,
};

struct RequestErrorHandlerBehaviour : PersistentSingleton<RequestErrorHandlerBehaviour> {
    OrvexEngine::GameObject m_goRetryBtn;
    OrvexEngine::GameObject m_goReLoginBtn;
    OrvexEngine::GameObject m_goOkBtn;
    UILabel* m_lbDesc;
    OrvexEngine::GameObject m_goDisableScreen;
    OrvexEngine::GameObject m_goErrorPopup;
    int32_t m_type;
    bool m_needKillApplication;
    bool m_enableClick;
    // The instance id of the lobby sender whose events reach this handler, 0 for none: a scene
    // before the lobby's has none.
    int32_t m_boundSender;
    // While the blocker is up, the one close of the touch gate it holds.
    NativeHandle<UIInputGate::Handle> m_blockerGate;
    LobbySender::Request* reTry_msg;
    uint32_t reTry_ansTypeId;
    LobbySender::Function* reTry_func;
    OnComplete* reTry_OnComplete;
    InitialPlayerInfo* reTry_IPI;
    // The lobby's options screen whose unregistration Retry repeats (GameOptionsUIManager).
    OrvexEngine::ScriptBehaviour reTry_GOUM;

    // Null before the first handler's Start.
    static RequestErrorHandlerBehaviour* get_instance() { return GetInstance(); }

    void Construct();
    void Start();
    void OnDestroy();
    void Finalize() { m_blockerGate.Release(); }

    void ShowLogInRetryPopup(const std::string& msg);
    void ShowInitialPlayerInfoRetryPopup(InitialPlayerInfo* info, errorType type, const std::string& desc);
    void ShowUnregistRetryPopup(OrvexEngine::ScriptBehaviour mgr, errorType type, const std::string& desc);
    void ShowLobbySenderRetryPopup(LobbySender::Request* msg, uint32_t ansTypeId, LobbySender::Function* func,
                                   OnComplete* onComplete, const std::string& popupMsgKey);
    void ShowSystemErrorPopup(const std::string& msgKey, bool needTerminate);
    void ShowMissMatchPopup();
    void ShowAssetBundleRetryPopup(const std::string& msgKey);

    // Whether an error pop-up is on screen; the lobby sender holds new requests back meanwhile.
    bool IsDisabled();
    void SetDisableScreen(bool turnOn);
    void ClosePopup();

    void OnRetryBtnClicked();
    void OnReLoginBtnClicked();
    void OnOkBtnClicked();
    // Presses the one button shown, OK first, while the pop-up is up.
    void OnBackKey();
    Orvex::ManagedCoroutine OnRetryBtnClicked2();
    Orvex::ManagedCoroutine OnReLoginBtnClicked2();

private:
    // The steps every pop-up shares, its three buttons as given.
    void ShowPopup(errorType type, const std::string& text, bool retry, bool reLogin, bool ok);
    void BindLobbySender();
    // The full-screen blocker, which closes the touch gate while it shows.
    void ShowBlocker(bool shown);
    // Before the front-most of the scene's event cameras, on a layer it draws and takes touches on:
    // the handler outlives the scene it was placed for, and a race's screens are drawn by cameras
    // away from the origin, each on a layer of its own.
    void FaceFrontCamera();
    void RunRetryAction();
};

// The script class "RequestErrorHandler", in the image of the assembly the scenes name it by.
void DefineRequestErrorHandler(Orvex::ManagedImage& image);

} // namespace Game
