/*
 * Shows request errors in one pop-up and repeats the failed step when the player asks for it. A
 * Show method stores what its step needs, and ShowPopup records the error type in m_type and picks
 * the buttons. A press of Retry or re-login starts a coroutine that swaps the pop-up for the
 * blocker, waits for a fixed update and then acts, Retry choosing its step by m_type. There is one
 * set of retry fields, so a newer error of the same kind replaces the older one's data.
 * m_enableClick drops presses that come while a coroutine is under way.
 */
#include "Assets/ui_common/RequestErrorHandlerBehaviour.h"

#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetSenderValues.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/InitialPlayerInfo.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UICamera.h"
#include "Assets/ui_common/IGameOptionsUIManager.h"
#include "Assets/ui_common/RequestErrorDoor.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// An object that is unassigned or already destroyed is passed over.
void SetActive(const OrvexEngine::GameObject& object, bool active) {
    if (object)
        object.SetActive(active);
}

// Reads the object's own flag, not its parents', so the answer doesn't depend on whether the
// handler's object is active.
bool IsShown(const OrvexEngine::GameObject& object) {
    return object && object.activeSelf();
}

void SetLayerBelow(const OrvexEngine::Transform& root, int32_t layer) {
    // A layer belongs to a single object and isn't inherited, so every descendant has to be set as
    // well.
    root.gameObject().layer(layer);
    for (int32_t child = 0; child < root.childCount(); ++child)
        SetLayerBelow(root.GetChild(child), layer);
}

// The lowest layer of the mask, -1 for none.
int32_t LowestLayer(int32_t mask) {
    // A mask of 0x60 has bits 5 and 6 set and gives 5.
    for (int32_t layer = 0; layer < 32; ++layer)
        if ((mask & (1 << layer)) != 0)
            return layer;
    return -1;
}

} // namespace

void RequestErrorHandlerBehaviour::Construct() {
    // Must start out true, or both button coroutines would return at once on every press.
    m_enableClick = true;
}

void RequestErrorHandlerBehaviour::Start() {
    if (DestroyIfDuplicate()) {
        // Each scene carries the pop-up; the first one, kept since an earlier scene, takes the
        // lobby sender of this one. This one's modal pop-up would hold the presses until its object
        // goes at the frame's end.
        SetActive(m_goErrorPopup, false);
        GetInstance()->BindLobbySender();
        return;
    }
    // From here on get_instance finds this handler, which the door installed below relies on.
    TakeInstance();
    BindLobbySender();
    InstallRequestErrorDoor();
    SetActive(m_goErrorPopup, false);
    ShowBlocker(false);
    // The handler rests inactive; ShowPopup and SetDisableScreen activate its object when there is
    // something to show.
    Script().gameObject().SetActive(false);
}

void RequestErrorHandlerBehaviour::OnDestroy() {
    // A handler destroyed while its blocker is up would otherwise leave the touch gate closed.
    m_blockerGate.Release();
    // A duplicate never installed the door, so only the handler that gives up the instance takes
    // it down.
    if (ReleaseInstance())
        RemoveRequestErrorDoor();
}

void RequestErrorHandlerBehaviour::FaceFrontCamera() {
    auto* cameras = static_cast<ArrayOf<UICamera*>*>(OrvexEngine::Object::FindObjectsOfType<UICamera>());
    OrvexEngine::Camera front;
    int32_t layer = -1;
    for (UICamera* events : *cameras) {
        const OrvexEngine::ScriptBehaviour behaviour(events);
        const OrvexEngine::Camera camera = behaviour.gameObject().camera();
        // The layer must be in both masks: with a receiver mask of 0x300 and a culling mask of
        // 0x200 the result is 9. A missing camera counts as an empty mask and gives -1, which
        // rules it out below.
        const int32_t drawn = LowestLayer(events->eventReceiverMask & (camera ? camera.cullingMask() : 0));
        // Skips cameras that are switched off or share no layer with their event mask. Of the
        // others the greatest depth wins, and on equal depth the one found first stays.
        if (!behaviour.isActiveAndEnabled() || !camera || !camera.isActiveAndEnabled() || drawn < 0 ||
            (front && camera.depth() <= front.depth()))
            continue;
        front = camera;
        layer = drawn;
    }
    // With no usable camera the handler keeps its position and layers.
    if (!front)
        return;
    // Across from the camera in the plane the screens lie in.
    const OrvexEngine::Transform root = OrvexEngine::ScriptBehaviour(this).transform();
    const OrvexEngine::Vector3 eye = front.transform().position();
    // Only x and y follow the camera; z stays, which keeps the handler at its own distance.
    root.position({eye.x, eye.y, root.position().z});
    SetLayerBelow(root, layer);
}

void RequestErrorHandlerBehaviour::ShowBlocker(bool shown) {
    // The front camera can have changed since the last time, so it is looked up on each showing.
    if (shown)
        FaceFrontCamera();
    SetActive(m_goDisableScreen, shown);
    // The blocker can be shown several times in a row. The gate is closed only if it isn't held
    // yet, so the single Release on hiding is enough to open it.
    if (shown && !m_blockerGate.Get().IsHeld())
        m_blockerGate.Get() = UIInputGate::Close();
    else if (!shown && m_blockerGate.IsMade())
        m_blockerGate.Get().Release();
}

void RequestErrorHandlerBehaviour::BindLobbySender() {
    LobbySender* sender = LobbySender::GetInstance();
    // Senders are told apart by instance id, with 0 standing for no sender. Binding to the same
    // one again would add the delegates twice and answer each event twice.
    const int32_t id = sender != nullptr ? OrvexEngine::ScriptBehaviour(sender).GetInstanceID() : 0;
    if (id == 0 || id == m_boundSender)
        return;
    m_boundSender = id;
    // The sender outlives the main scene, whose reload after a race makes a new handler: a handler
    // gone answers nothing, so that the sender's later requests reach only the live one.
    const OrvexEngine::ScriptBehaviour alive(this);
    // The check runs at each event, not at binding time, because the handler may be destroyed
    // while the sender still holds these delegates.
    const auto live = [alive] {
        return alive ? static_cast<RequestErrorHandlerBehaviour*>(alive.GetLayout()) : nullptr;
    };
    sender->add_showRetryPopup(MakeDelegate<::Game::ShowRetryPopup>(
        [live](LobbySender::Request* msg, uint32_t ansTypeId, LobbySender::Function* func, OnComplete* onComplete,
               Orvex::ManagedString* key) {
            if (RequestErrorHandlerBehaviour* self = live())
                self->ShowLobbySenderRetryPopup(msg, ansTypeId, func, onComplete, Orvex::ManagedStringToUTF8(key));
        }));
    sender->add_showMissMatchPopup(MakeDelegate<::Game::ShowMissMatchPopup>([live] {
        if (RequestErrorHandlerBehaviour* self = live())
            self->ShowMissMatchPopup();
    }));
    sender->add_showSystemErrorPopup(MakeDelegate<::Game::ShowSystemErrorPopup>(
        [live](Orvex::ManagedString* key, bool needTerminate) {
            if (RequestErrorHandlerBehaviour* self = live())
                self->ShowSystemErrorPopup(Orvex::ManagedStringToUTF8(key), needTerminate);
        }));
    sender->add_setDisableScreen(MakeDelegate<::Game::SetDisableScreen>([live](bool turnOn) {
        if (RequestErrorHandlerBehaviour* self = live())
            self->SetDisableScreen(turnOn);
    }));
    sender->add_isDisabled(MakeDelegate<::Game::IsDisabled>([live] {
        RequestErrorHandlerBehaviour* self = live();
        // A destroyed handler answers false, so it can't hold back the sender's requests.
        return self != nullptr && self->IsDisabled();
    }));
}

void RequestErrorHandlerBehaviour::ShowPopup(errorType type, const std::string& text, bool retry, bool reLogin,
                                             bool ok) {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::ERROR);
    // Placed before it is shown, so the pop-up appears in front of the current camera and on a
    // layer that takes touches.
    FaceFrontCamera();
    m_type = static_cast<int32_t>(type);
    if (m_lbDesc != nullptr)
        m_lbDesc->text = Orvex::ManagedStringFromUTF8(text.c_str());
    SetActive(m_goErrorPopup, true);
    // The failed step may have left the blocker up. It has to go, and its touch gate with it, or
    // the buttons couldn't be pressed.
    ShowBlocker(false);
    // The buttons keep their state between pop-ups, so all three are set each time.
    SetActive(m_goRetryBtn, retry);
    SetActive(m_goReLoginBtn, reLogin);
    SetActive(m_goOkBtn, ok);
    // The pop-up stays invisible while the handler's own object is inactive, as Start and
    // SetDisableScreen leave it.
    OrvexEngine::ScriptBehaviour(this).gameObject().SetActive(true);
    // Undoes the lock that ClosePopup puts on the back key.
    BackKeyEventHandler::isEnableBackKey = true;
}

void RequestErrorHandlerBehaviour::ShowLogInRetryPopup(const std::string& msg) {
    // The message is shown as it comes and only the fallback is localized, unlike the pop-ups that
    // take a key.
    ShowPopup(errorType::LOG_IN_RETRY, msg.empty() ? Localization::Localize("ERROR_LOG_IN_RETRY") : msg, true,
              false, false);
}

void RequestErrorHandlerBehaviour::ShowInitialPlayerInfoRetryPopup(InitialPlayerInfo* info, errorType type,
                                                                   const std::string& desc) {
    // The type later tells RunRetryAction which step to repeat on this object: the nickname types
    // call SetPlayerNickName, the country types SetPlayerRegistor.
    reTry_IPI = info;
    ShowPopup(type, desc, true, false, false);
}

void RequestErrorHandlerBehaviour::ShowUnregistRetryPopup(OrvexEngine::ScriptBehaviour mgr, errorType type,
                                                          const std::string& desc) {
    // Kept as an engine reference, not a plain pointer, so that Retry can tell whether the screen
    // still exists.
    reTry_GOUM = mgr;
    ShowPopup(type, desc, true, false, false);
}

void RequestErrorHandlerBehaviour::ShowLobbySenderRetryPopup(LobbySender::Request* msg, uint32_t ansTypeId,
                                                             LobbySender::Function* func, OnComplete* onComplete,
                                                             const std::string& popupMsgKey) {
    // These four together are the whole request; Retry hands them to Send unchanged, so they must
    // be stored as one set.
    reTry_msg = msg;
    reTry_ansTypeId = ansTypeId;
    reTry_func = func;
    reTry_OnComplete = onComplete;
    ShowPopup(errorType::LOBBY_RETRY, Localization::Localize(popupMsgKey), true, false, false);
}

void RequestErrorHandlerBehaviour::ShowSystemErrorPopup(const std::string& msgKey, bool needTerminate) {
    // Set by every system error, so the choice of an earlier one doesn't carry over to
    // OnOkBtnClicked.
    m_needKillApplication = needTerminate;
    ShowPopup(errorType::SYSTEM_ERROR, Localization::Localize(msgKey.empty() ? "ERROR_SYSTEM_ERROR" : msgKey), false,
              false, true);
}

void RequestErrorHandlerBehaviour::ShowMissMatchPopup() {
    // Repeating a request can't help here, so the player is offered only a new login.
    ShowPopup(errorType::MISMATCH_SERVER_DATA, Localization::Localize("ERROR_RE_LOGIN"), false, true, false);
}

void RequestErrorHandlerBehaviour::ShowAssetBundleRetryPopup(const std::string& msgKey) {
    // Nothing needs storing, since the retry goes through the TransitionManager instance without
    // arguments.
    ShowPopup(errorType::TRACK_ASSET_BUNDLE_RETRY, Localization::Localize(msgKey), true, false, false);
}

bool RequestErrorHandlerBehaviour::IsDisabled() {
    return IsShown(m_goErrorPopup);
}

void RequestErrorHandlerBehaviour::SetDisableScreen(bool turnOn) {
    const OrvexEngine::GameObject own = OrvexEngine::ScriptBehaviour(this).gameObject();
    // While a pop-up is up, a call with false takes this branch too, so the handler's object isn't
    // deactivated and the pop-up doesn't vanish with it.
    if (turnOn || IsDisabled()) {
        ShowBlocker(true);
        own.SetActive(true);
        return;
    }
    ShowBlocker(false);
    own.SetActive(false);
}

void RequestErrorHandlerBehaviour::ClosePopup() {
    SetActive(m_goErrorPopup, false);
    // Holds touches while the chosen step is pending. It comes down again with
    // SetDisableScreen(false) or with the next pop-up.
    ShowBlocker(true);
    // Keeps the back key from acting during the pending step; ShowPopup turns it on again.
    BackKeyEventHandler::isEnableBackKey = false;
}

void RequestErrorHandlerBehaviour::OnRetryBtnClicked() {
    Game::StartCoroutine<&RequestErrorHandlerBehaviour::OnRetryBtnClicked2>(*this);
}

void RequestErrorHandlerBehaviour::OnReLoginBtnClicked() {
    Game::StartCoroutine<&RequestErrorHandlerBehaviour::OnReLoginBtnClicked2>(*this);
}

void RequestErrorHandlerBehaviour::OnOkBtnClicked() {
    if (!m_needKillApplication)
        return;
    // The session is stopped before quitting, while the application is still running.
    MirvenHubPlugin::MirvenStopSession();
    OrvexEngine::Application::Quit();
}

void RequestErrorHandlerBehaviour::OnBackKey() {
    // Asks for visibility in the whole hierarchy, because the pop-up's own flag can be set while
    // the handler's object is inactive.
    if (!m_goErrorPopup || !m_goErrorPopup.activeInHierarchy())
        return;
    // Goes through the same methods as a touch, so m_enableClick also guards Retry and re-login
    // against a repeated back key.
    if (IsShown(m_goOkBtn))
        OnOkBtnClicked();
    else if (IsShown(m_goReLoginBtn))
        OnReLoginBtnClicked();
    else if (IsShown(m_goRetryBtn))
        OnRetryBtnClicked();
}

void RequestErrorHandlerBehaviour::RunRetryAction() {
    switch (static_cast<errorType>(m_type)) {
    case errorType::LOG_IN_RETRY:
        if (GameManager* manager = GameManager::GetInstance())
            manager->LoginRetry();
        break;
    case errorType::UNREGIST_TIMEOUT:
    case errorType::UNREGIST_NETWORK_DISABLE:
    case errorType::UNREGIST_DESERIALIZE_FAIL:
        // A screen destroyed since its pop-up has nothing left to unregister from.
        if (reTry_GOUM)
            Orvex::GetModuleInterface<IGameOptionsUIManager>().StartUnregister(reTry_GOUM);
        break;
    case errorType::LOBBY_TIMEOUT:
    case errorType::LOBBY_NETWORK_DISABLE:
    case errorType::LOBBY_RETRY:
        if (LobbySender* sender = LobbySender::GetInstance())
            sender->Send(reTry_msg, reTry_ansTypeId, reTry_func, reTry_OnComplete);
        break;
    case errorType::NICKNAME_TIMEOUT:
    case errorType::NICKNAME_DESERIALIZE_FAIL:
    case errorType::NICKNAME_NETWORK_DISABLE:
        // The pointer can outlast the engine object it belongs to, so a null check alone isn't
        // enough; the second test catches a destroyed one.
        if (reTry_IPI != nullptr && OrvexEngine::Object(reTry_IPI))
            reTry_IPI->SetPlayerNickName();
        break;
    case errorType::COUNTRY_TIMEOUT:
    case errorType::COUNTRY_DESERIALIZE_FAIL:
    case errorType::COUNTRY_NETWORK_DISABLE:
        if (reTry_IPI != nullptr && OrvexEngine::Object(reTry_IPI))
            reTry_IPI->SetPlayerRegistor();
        break;
    case errorType::TRACK_ASSET_BUNDLE_RETRY:
        if (TransitionManager* transitions = TransitionManager::GetInstance())
            transitions->OnMainToRaceLoadingScreenComplete();
        break;
    // The pop-up of the mismatch and of the system error repeats nothing.
    default: break;
    }
}

Orvex::ManagedCoroutine RequestErrorHandlerBehaviour::OnRetryBtnClicked2() {
    if (!m_enableClick)
        co_return;
    m_enableClick = false;
    const auto type = static_cast<errorType>(m_type);
    // These two types have nothing to retry, so their pop-up stays open.
    if (type != errorType::MISMATCH_SERVER_DATA && type != errorType::SYSTEM_ERROR)
        ClosePopup();
    // The pop-up is closed and the blocker raised before this wait, so the action starts with
    // touches already held.
    co_yield WaitForFixedUpdate();
    RunRetryAction();
    // The action may fail at once and open a new pop-up; presses stay ignored for one more fixed
    // update, so the same press can't also answer that one.
    co_yield WaitForFixedUpdate();
    m_enableClick = true;
}

Orvex::ManagedCoroutine RequestErrorHandlerBehaviour::OnReLoginBtnClicked2() {
    if (!m_enableClick)
        co_return;
    m_enableClick = false;
    ClosePopup();
    co_yield WaitForFixedUpdate();
    // The old login's state is cleared before ReLogin starts the new one.
    GameManager::isDirectReLogin = false;
    AuthConnector::playerID = 0;
    GameManager::ReLogin();
    // Lowers the blocker raised by ClosePopup and puts the handler's object to rest, unless
    // another pop-up has opened meanwhile.
    SetDisableScreen(false);
    m_enableClick = true;
}

void DefineRequestErrorHandler(Orvex::ManagedImage& image) {
    using R = RequestErrorHandlerBehaviour;
    // The class is registered under a name other than the struct's; in C++ RequestErrorHandler is
    // the interface of the door. The string is what scenes refer to, so renaming the struct must
    // leave it alone.
    DefineClass<R, Orvex::ScriptBehaviourLayout>(image, "", "RequestErrorHandler")
        .Constructor<&R::Construct>()
        .SerializedField<&R::m_goRetryBtn>("m_goRetryBtn")
        .SerializedField<&R::m_goReLoginBtn>("m_goReLoginBtn")
        .SerializedField<&R::m_goOkBtn>("m_goOkBtn")
        .SerializedField<&R::m_lbDesc>("m_lbDesc")
        .SerializedField<&R::m_goDisableScreen>("m_goDisableScreen")
        .SerializedField<&R::m_goErrorPopup>("m_goErrorPopup")
        .Field<&R::m_type>("m_type")
        .Field<&R::m_needKillApplication>("m_needKillApplication")
        .Field<&R::m_enableClick>("m_enableClick")
        .Field<&R::m_boundSender>("m_boundSender")
        .Field<&R::m_blockerGate>("m_blockerGate")
        .Field<&R::reTry_msg>("reTry_msg")
        .Field<&R::reTry_ansTypeId>("reTry_ansTypeId")
        .Field<&R::reTry_func>("reTry_func")
        .Field<&R::reTry_OnComplete>("reTry_OnComplete")
        .Field<&R::reTry_IPI>("reTry_IPI")
        .Field<&R::reTry_GOUM>("reTry_GOUM")
        .Message<&R::Start>(Messages::Start)
        .Message<&R::OnDestroy>(Messages::OnDestroy)
        .Finalizer<&R::Finalize>()
        .StaticMethod<&R::get_instance>("get_instance")
        .Method<&R::IsDisabled>("IsDisabled")
        .Method<&R::SetDisableScreen>("SetDisableScreen")
        .Method<&R::ClosePopup>("ClosePopup")
        .Method<&R::OnRetryBtnClicked>("OnRetryBtnClicked")
        .Method<&R::OnReLoginBtnClicked>("OnReLoginBtnClicked")
        .Method<&R::OnOkBtnClicked>("OnOkBtnClicked")
        .Method<&R::OnBackKey>("OnBackKey")
        .Method<&R::OnRetryBtnClicked2>("OnRetryBtnClicked2")
        .Method<&R::OnReLoginBtnClicked2>("OnReLoginBtnClicked2");
}

} // namespace Game
