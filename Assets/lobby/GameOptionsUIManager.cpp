// Assets/lobby/GameOptionsUIManager.cpp
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/lobby/GameOptionsUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/lobby/GameOptionsUIScreen.h"
#include "Assets/lobby/UIMain.h"
#include "Assets/lobby/UIRealTimeNotificationManager.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/account/gc_ls_player_language_set_ans.h"
#include "Assets/protocol/account/gc_ls_player_language_set_req.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/hub/MirvenFBHelper.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/IGameOptionsUIManager.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <array>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;

// Runs the options screen from opening to closing and handles its common page, above all the
// language. OnEnable renews the subscriptions and the press flag each time the screen is shown,
// while Start fills the tabs once. Closing saves the settings, hides the screen and, if the chosen
// language differs from AuthConnector::languageCode, asks the server to change it. That code is
// replaced only by a successful answer, so until then it remains the language to fall back on.
// Languages and toggles are matched by index, so the table and the toggle numbering must keep the
// same order.
struct Language {
    int32_t code;
    const char* hub;
};

// In the toggles' order.
constexpr std::array<Language, GameOptionsUIManager::kLanguageCount> kLanguages = {{
    {15302, "ko"}, {15304, "zh-Hans"}, {15303, "ja"}, {15301, "en"}, {15305, "fr"},
    {15306, "de"}, {15307, "it"}, {15308, "es"}, {15309, "zh-Hant"},
}};

// Translates a game language code for the hub: 15304 gives "zh-Hans", and a code not in the table
// gives "en".
const char* HubLanguageOf(int32_t code) {
    for (const Language& language : kLanguages) {
        if (language.code == code)
            return language.hub;
    }
    return "en";
}

template <typename Component>
bool IsLive(Component* component) {
    // The pointer alone is not enough: an engine object can be destroyed while a reference to it
    // is still non-null. The second test asks the engine.
    return component != nullptr && OrvexEngine::ScriptBehaviour(component);
}

// Gives null both when no such object is found and when it lacks the component, so callers need a
// single check.
template <typename Component>
Component* FindComponentOn(const char* objectName) {
    const GameObject object = GameObject::Find(objectName);
    return object ? object.GetComponent<Component>() : nullptr;
}


// The lobby's screen beside this one, under the same parent.
UIMain* LobbyScreenBeside(GameOptionsUIManager& options) {
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(&options).transform().parent();
    // The "(Clone)" ending belongs to the name an instantiated object carries. A missing parent,
    // child or component ends in null.
    const OrvexEngine::Transform main = parent ? parent.Find("Main(Clone)") : OrvexEngine::Transform();
    return main ? main.gameObject().GetComponent<UIMain>() : nullptr;
}

void DisplayLobbyTooltip(GameOptionsUIManager& options) {
    if (UIMain* main = LobbyScreenBeside(options))
        main->DisplayLeaueTooltip();
}

// The notices start again in the new language; a scene without the banner has nothing to restart.
void RestartNotices() {
    const GameObject banner = GameObject::Find("Panel-RealTimeNotification");
    UIRealTimeNotificationManager* notices = banner ? banner.GetComponent<UIRealTimeNotificationManager>() : nullptr;
    if (notices == nullptr)
        return;
    // Hiding first makes the following call a fresh start rather than a second show of a running
    // notice.
    notices->HideRealTimeNotification();
    notices->ShowRealTimeNotification();
}

// Lets code that knows only the interface start leaving the game with nothing but a script handle.
// The options component is looked up on the handle's object; a dead handle or an object without
// that component is ignored.
class GameOptionsDoor final : public IGameOptionsUIManager {
public:
    void StartUnregister(OrvexEngine::ScriptBehaviour screen) override {
        if (GameOptionsUIManager* options = screen ? screen.gameObject().GetComponent<GameOptionsUIManager>() : nullptr)
            options->StartUnregister();
    }
};

// The registry is given this object's address, so it must live as long as the program; it holds no
// state of its own.
GameOptionsDoor g_Door;

} // namespace

// The way back from a held handle to the screen in late callbacks. The handle is tested before its
// layout is read, so a destroyed screen yields null and the caller drops the answer.
GameOptionsUIManager* GameOptionsUIManager::Of(const OrvexEngine::ScriptBehaviour& self) {
    return self ? static_cast<GameOptionsUIManager*>(self.GetLayout()) : nullptr;
}

void InstallGameOptionsDoor() {
    Orvex::InstallModuleInterface<IGameOptionsUIManager>(&g_Door);
}

void GameOptionsUIManager::Construct() {
    // The second channel is 188/255, about 0.74. ColourArrows uses this colour for the arrow that
    // can still be pressed.
    orange = {1.0f, 188.0f / 255.0f, 0.0f, 1.0f};
}

void GameOptionsUIManager::Awake() {
    // The reference is shared by all copies of the screen, so it is looked up again only when
    // empty or when its object has been destroyed.
    if (!IsLive(popupUIManager))
        popupUIManager = FindComponentOn<PopupUIManager>("Panel-Popup");
    // Always this screen's own toggles: a copy of the screen is handed the array of the one it
    // was copied from, whose toggles may be gone.
    toggleLanguage = static_cast<ArrayOf<UIToggle*>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<UIToggle*>(), kLanguageCount));
    const GameObject languages = UITools::FindChild(OrvexEngine::ScriptBehaviour(this).gameObject(),
                                                    "Panel-Options/Common/Languages");
    for (int32_t at = 0; at < kLanguageCount; ++at) {
        // Names count from 1 and the array from 0: Toggle_1 goes to index 0, Korean, and Toggle_4
        // to index 3, English. A toggle not found leaves a null entry, which the readers skip.
        const std::string name = "Toggle_" + std::to_string(at + 1);
        toggleLanguage->begin()[at] = UITools::FindChildComponent<UIToggle>(languages, name.c_str());
    }
}

void GameOptionsUIManager::Start() {
    ScreenController::Start();
    if (inputNickName != nullptr)
        inputNickName->onValidate = MakeDelegate<UIInput::OnValidate>(this, &GameOptionsUIManager::NameValidate);
    // Called for its effect alone, ahead of the first typed character that NameValidate has to
    // check.
    rx.Get();
    // The tab that starts on shows its page, as its toggle's first change would.
    OnCommonlTab();
    // All three tab handlers can be called in a row, since each returns unless its own toggle is
    // on.
    OnControlTab();
    OnSoundTab();
}

// Runs at every showing, not just the first, so whatever closing took away has to be set up again
// here.
void GameOptionsUIManager::OnEnable() {
    if (!IsLive(shopUIManager))
        shopUIManager = FindComponentOn<ShopUIManager>("Panel-Shop");
    // Drops what may be left of earlier subscriptions; without it, a second enable could leave the
    // shop calling this screen twice.
    RemoveDelegate();
    const OrvexEngine::ScriptBehaviour self(this);
    if (shopUIManager != nullptr) {
        // Kept in a field because RemoveDelegate must hand the shop the same delegate it was
        // given.
        m_onShopCloseButtnClicked =
            MakeDelegate<ShopCloseButtnClicked>(this, &GameOptionsUIManager::ShopCloseButtonClicked);
        shopUIManager->add_shopCloseButtnClicked(m_onShopCloseButtnClicked);
    }
    m_popupSubscription.Subscribe(popupUIManager, this, &GameOptionsUIManager::PushSinglePopupBtn,
                                  &GameOptionsUIManager::PushPopupCloseBtn, &GameOptionsUIManager::PushChoosePopupLeftBtn,
                                  &GameOptionsUIManager::PushChoosePopupRightBtn);
    // OnClose leaves the flag false, so without this a reopened screen would ignore every press.
    enableClick = true;
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &GameOptionsUIManager::OnBackKey));
    Show(UITools::FindChild(self.gameObject(), "Panel-Options"), true);
    Show(facebookObj, GameManager::isEnableInviteFriend);
    // The label names what a press will do, not the present state: a logged-in player sees the
    // logout text.
    SetLabel(labelFB, Localization::Localize(MirvenFBHelper::Instance()->IsFBLoggedin() ? "MAIN_BTN_LOGOUT"
                                                                                          : "MAIN_BTN_LOGIN"));
    Show(googleObj, false);
}

// Detaches from the shop, pop-up and back key before the base class does its own clean-up.
void GameOptionsUIManager::OnDestroy() {
    RemoveDelegate();
    rx.Release();
    ScreenController::OnDestroy();
}

// A screen left hidden gets no OnDestroy when its scene goes.
void GameOptionsUIManager::Finalize() {
    // Also runs after an ordinary OnDestroy, so Release has to accept a second call.
    rx.Release();
}

// May be called repeatedly, as closing does. Clearing the stored delegate makes a second call skip
// the shop, and a destroyed shop is not touched at all.
void GameOptionsUIManager::RemoveDelegate() {
    RemoveBackKey();
    if (IsLive(shopUIManager) && m_onShopCloseButtnClicked != nullptr)
        shopUIManager->remove_shopCloseButtnClicked(m_onShopCloseButtnClicked);
    m_onShopCloseButtnClicked = nullptr;
    m_popupSubscription.Unsubscribe();
}

// Acts only on resuming, and only after OnFacebookLogin has raised the flag. Clearing it again
// keeps later resumes from releasing presses that another action holds.
void GameOptionsUIManager::OnApplicationPause(bool pause) {
    if (pause || !mIsFBprocess)
        return;
    enableClick = true;
    mIsFBprocess = false;
}

// The back key peels off one layer at a time: an open shop blocks it, an open nickname panel is
// closed alone, and only then does the whole screen close.
void GameOptionsUIManager::BackEvent() {
    if (!enableClick || (IsLive(shopUIManager) && shopUIManager->isOpenShop))
        return;
    if (panelNickName && panelNickName.activeInHierarchy())
        CloseNicknamePopup();
    else
        OnClose();
}

// Walks through all three pages, so showing one also hides the other two. Pages missing from the
// scene are skipped.
void GameOptionsUIManager::ShowPage(OrvexEngine::Transform shown) {
    for (const OrvexEngine::Transform page : {trCommon, trControls, trSound}) {
        if (page)
            page.gameObject().SetActive(page == shown);
    }
}

void GameOptionsUIManager::OnCommonlTab() {
    if (toggleCommon == nullptr || !toggleCommon->get_value())
        return;
    ShowPage(trCommon);
    SetLabel(labelPlayerID, std::to_string(AuthConnector::playerID));
    if (DataStore* store = DataManager::GetStore())
        SetLabel(labelNickname, store->playerNickName);
    // Must follow the label's new text, whose width decides where the button goes.
    RefreshIconPosition();
    for (int32_t at = 0; at < kLanguageCount && toggleLanguage != nullptr; ++at) {
        // Switches on only the toggle of the language held. A code missing from the table leaves
        // the toggles as they are.
        if (UIToggle* toggle = toggleLanguage->begin()[at]; toggle != nullptr && kLanguages[at].code == AuthConnector::languageCode)
            toggle->set_value(true);
    }
    if (trPush)
        trPush.gameObject().SetActive(false);
}

// Ends the detour begun by PushSinglePopupBtn, which opened the shop and left presses held.
void GameOptionsUIManager::ShopCloseButtonClicked() {
    enableClick = true;
}

void GameOptionsUIManager::OnLanguageChange() {
    // The group turns the others off before the chosen one goes on; only that last change counts.
    if (UIToggle::current == nullptr || !UIToggle::current->get_value())
        return;
    // Changes the texts on screen only. The server is told on closing, if the choice still differs
    // from the language held.
    if (Localization* localization = Localization::instance())
        localization->set_currentLanguage(GameManager::LanguageNameOf(ChosenLanguage()));
}

// The first toggle found on decides. With none on, or without the array, the default language is
// returned instead of an error.
int32_t GameOptionsUIManager::ChosenLanguage() {
    for (int32_t at = 0; at < kLanguageCount && toggleLanguage != nullptr; ++at) {
        if (UIToggle* toggle = toggleLanguage->begin()[at]; toggle != nullptr && toggle->get_value())
            return kLanguages[at].code;
    }
    return kDefaultLanguage;
}

void GameOptionsUIManager::OnClose() {
    if (!enableClick)
        return;
    // Keeps a second press from starting another close; OnEnable raises the flag again.
    enableClick = false;
    RemoveBackKey();
    Game::StartCoroutine<&GameOptionsUIManager::ChangeCloseButton>(*this);
}

// Runs through at once: the screen it hides stays alive for the language's answer.
Orvex::ManagedCoroutine GameOptionsUIManager::ChangeCloseButton() {
    // Must come first, since it sets currentLanguage for the comparison below.
    SaveLocalValue();
    // Holding 15301 and choosing 15303 sends a request; choosing 15301 again only shows the
    // tooltip. After a request, the tooltip waits for the answer.
    if (currentLanguage == AuthConnector::languageCode) {
        DisplayLobbyTooltip(*this);
    } else {
        enableClick = false;
        RequestChangeLanguage();
    }
    RemoveDelegate();
    CloseOption();
    // Raised last, so listeners find the screen already hidden and detached.
    InvokeIfSet(closeGameOptionPopup);
    co_return;
}

// Applies and stores what the pages kept in memory, then notes the chosen language and hides the
// screen.
void GameOptionsUIManager::SaveLocalValue() {
    GameSettings* settings = GameSettings::GetInstance();
    if (settings != nullptr) {
        using VuxSoundEffect::UISoundEffectPlayer;
        auto* players = static_cast<ArrayOf<UISoundEffectPlayer*>*>(
            OrvexEngine::Object::FindObjectsOfType<UISoundEffectPlayer>());
        // Effect volume and mute were only stored while the page was open, so the players found in
        // the scene are updated here.
        for (UISoundEffectPlayer* player : *players)
            player->ChangeVolume();
        // Skipped if the controls page was never filled, because its toggles would not yet hold
        // the settings.
        if (controlChange) {
            settings->flip = toggleFlip != nullptr && toggleFlip->get_value();
            settings->MPH = toggleMPH != nullptr && toggleMPH->get_value();
        }
        // Comes after flip and MPH are taken over, so one save covers them together with view,
        // control type, sensitivities and effect volume.
        settings->SavePrefs();
    }
    // Done even without GameSettings, because the language choice comes from the toggles.
    currentLanguage = ChosenLanguage();
    CloseOption();
}

// Detaches first, then switches off both the panel and the whole object. Nothing is destroyed, and
// OnEnable shows the panel again.
void GameOptionsUIManager::CloseOption() {
    RemoveDelegate();
    const GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    Show(UITools::FindChild(self, "Panel-Options"), false);
    Show(self, false);
}

// Sends the language SaveLocalValue noted. The screen is hidden by the time the answer is handled,
// so the callback depends on it staying alive.
void GameOptionsUIManager::RequestChangeLanguage() {
    using Request = brask::protocol::gc_ls_player_language_set_req;
    using Answer = brask::protocol::gc_ls_player_language_set_ans;
    NetSender<Request, Answer> sender;
    const std::shared_ptr<Request> req = sender.GetReq();
    req->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    req->GetRequestInfo()->SetPropTable(brask::prop::lang_no, currentLanguage);
    req->GetRequestInfo()->SetPropTable(kCompressingKey, 1);
    const HeldBehaviour self(this);
    sender.Send([self](const std::shared_ptr<Answer>& ans) {
        GameOptionsUIManager* options = Of(self);
        if (options == nullptr)
            return;
        const int32_t result = RequestClosure<Request, Answer>::ResultOf(*ans);
        if (result != kResultSuccess) {
            // Refused: the texts go back to the language held, and the player is told; the options
            // take presses again when they next open.
            GameManager::ChangeLanguage();
            if (popupUIManager != nullptr)
                popupUIManager->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                                                LocalizeWithNumber("ERROR_CODE", result), Localization::Localize("OK"),
                                                Common::PopupType::POPUP_ERROR);
            return;
        }
        const brask::protocol::player_answer_info* info = ans->GetAnswerInfo().get();
        // The server's value wins; the requested language is used only when the answer carries no
        // player information.
        AuthConnector::languageCode = info != nullptr ? info->GetPropTable(brask::prop::lang_no) : options->currentLanguage;
        // Needs the code set just above. The texts change next, and the tooltip and notices come
        // after them so that they appear in the new language.
        MirvenHubPlugin::SetLanguage(HubLanguageOf(AuthConnector::languageCode));
        GameManager::ChangeLanguage();
        DisplayLobbyTooltip(*options);
        RestartNotices();
    });
}

// Makes the fields and methods known to the script runtime by name. Methods called through a
// string, such as "SetOnChange" or "OnBGMVolumeChange", have their entry here, so a rename has to
// cover the method, this list and the string.
ORVEX_SCRIPT_CLASS(GameOptionsUIManager) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "GameOptionsUIManager")
        .Constructor<&Self::Construct>()
        .Finalizer<&Self::Finalize>()
        ORVEX_SERIALIZED_FIELD(labelPlayerID)
        ORVEX_SERIALIZED_FIELD(labelNickname)
        ORVEX_SERIALIZED_FIELD(bgmSlider)
        ORVEX_SERIALIZED_FIELD(soundSlider)
        ORVEX_SERIALIZED_FIELD(sensitivitySlider)
        ORVEX_SERIALIZED_FIELD(toggleLanguage)
        ORVEX_SERIALIZED_FIELD(trPush)
        ORVEX_SERIALIZED_FIELD(facebookObj)
        ORVEX_SERIALIZED_FIELD(labelFB)
        ORVEX_SERIALIZED_FIELD(googleObj)
        ORVEX_SERIALIZED_FIELD(toggleTop)
        ORVEX_SERIALIZED_FIELD(toggleBehind)
        ORVEX_SERIALIZED_FIELD(toggleFlip)
        ORVEX_SERIALIZED_FIELD(toggleMPH)
        ORVEX_SERIALIZED_FIELD(trToggleBgmMute)
        ORVEX_SERIALIZED_FIELD(trToggleSoundMute)
        ORVEX_SERIALIZED_FIELD(trCommon)
        ORVEX_SERIALIZED_FIELD(trControls)
        ORVEX_SERIALIZED_FIELD(trSound)
        ORVEX_SERIALIZED_FIELD(toggleCommon)
        ORVEX_SERIALIZED_FIELD(toggleControl)
        ORVEX_SERIALIZED_FIELD(toggleSound)
        ORVEX_SERIALIZED_FIELD(trControlPre)
        ORVEX_SERIALIZED_FIELD(trControlNext)
        ORVEX_SERIALIZED_FIELD(trTopWheelControl)
        ORVEX_SERIALIZED_FIELD(trTopArrowControl)
        ORVEX_SERIALIZED_FIELD(trTopSliderControl)
        ORVEX_SERIALIZED_FIELD(trControlMode)
        ORVEX_SERIALIZED_FIELD(m_txViewTopSample)
        ORVEX_SERIALIZED_FIELD(m_txViewBackSample)
        ORVEX_FIELD(currentLanguage)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(mIsFBprocess)
        ORVEX_FIELD(controlChange)
        ORVEX_FIELD(rx)
        ORVEX_FIELD(orange)
        ORVEX_FIELD(changePlayerInfo)
        ORVEX_FIELD(closeGameOptionPopup)
        ORVEX_SERIALIZED_FIELD(panelNickName)
        ORVEX_SERIALIZED_FIELD(inputNickName)
        ORVEX_SERIALIZED_FIELD(labelInputNickName)
        ORVEX_SERIALIZED_FIELD(labelNickNameWarning)
        ORVEX_SERIALIZED_FIELD(labelNickNameCost)
        ORVEX_SERIALIZED_FIELD(btnNickName)
        ORVEX_FIELD(m_onShopCloseButtnClicked)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_METHOD(add_changePlayerInfo)
        ORVEX_METHOD(remove_changePlayerInfo)
        ORVEX_METHOD(add_closeGameOptionPopup)
        ORVEX_METHOD(remove_closeGameOptionPopup)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(OnCommonlTab)
        ORVEX_METHOD(OnControlTab)
        ORVEX_METHOD(OnSoundTab)
        ORVEX_METHOD(OnClose)
        ORVEX_METHOD(ChangeCloseButton)
        ORVEX_METHOD(SaveLocalValue)
        ORVEX_METHOD(CloseOption)
        ORVEX_METHOD(RemoveDelegate)
        ORVEX_METHOD(RequestChangeLanguage)
        ORVEX_METHOD(OnLanguageChange)
        ORVEX_METHOD(ShopCloseButtonClicked)
        ORVEX_METHOD(OnCamearaTop)
        ORVEX_METHOD(OnCamearaBehind)
        ORVEX_METHOD(OnControlPre)
        ORVEX_METHOD(OnControlNext)
        ORVEX_METHOD(OnSensitivityChange)
        ORVEX_METHOD(SetOnChange)
        ORVEX_METHOD(OnBGMVolumeChange)
        ORVEX_METHOD(OnSoundVolumeChange)
        ORVEX_METHOD(OnBGMMute)
        ORVEX_METHOD(OnSoundMute)
        ORVEX_METHOD(OnQuestion)
        ORVEX_METHOD(ChangeQuestionButton)
        ORVEX_METHOD(OnFacebookLogin)
        ORVEX_METHOD(OnConnectFacebook)
        ORVEX_METHOD(onUpdateFriendsFromFacebook)
        ORVEX_METHOD(OnDisconnectFacebook)
        ORVEX_METHOD(OnConnectGoogle)
        ORVEX_METHOD(ShowNickNamePopup)
        ORVEX_METHOD(CloseNicknamePopup)
        ORVEX_METHOD(NameValidate)
        ORVEX_METHOD(ChangeNickName)
        ORVEX_METHOD(RefreshIconPosition)
        ORVEX_METHOD(Unregister)
        ORVEX_METHOD(ChangeLeaveButton)
        ORVEX_METHOD(StartUnregister)
        ORVEX_METHOD(OnUnregister)
        ORVEX_METHOD(PushSinglePopupBtn)
        ORVEX_METHOD(PushChoosePopupLeftBtn)
        ORVEX_METHOD(PushChoosePopupRightBtn)
        ORVEX_METHOD(PushPopupCloseBtn);
}

} // namespace Game
