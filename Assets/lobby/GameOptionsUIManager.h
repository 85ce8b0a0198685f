// Assets/lobby/GameOptionsUIManager.h
#pragma once
// The lobby's options screen, a child of the main scene's camera that the lobby shows: the common
// page (player number and nickname with its change pop-up, the language, Facebook, the FAQ and
// leaving the game), the controls page (camera view, control type and its sensitivity, flip and
// speed unit) and the sound page (volumes and mutes). A language toggle turned on shows its texts
// at once; closing saves the settings, sends a changed language to the lobby server and tells the
// lobby. One gate serializes its actions.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/lobby/NicknameFilter.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {


struct ChangePlayerInfo : Delegate<void()> {};
struct CloseGameOptionPopup : Delegate<void()> {};

struct GameOptionsUIManager : ScreenController<GameOptionsUIManager> {
    // The language toggles' codes, hub languages and text languages, in the toggles' order.
    static constexpr int32_t kLanguageCount = 9;
    static constexpr int32_t kDefaultLanguage = 15302;

    // Found once, then kept for the process.
    static inline ShopUIManager* shopUIManager = nullptr;
    static inline PopupUIManager* popupUIManager = nullptr;

    UILabel* labelPlayerID;
    UILabel* labelNickname;
    UISlider* bgmSlider;
    UISlider* soundSlider;
    UISlider* sensitivitySlider;
    ArrayOf<UIToggle*>* toggleLanguage;
    OrvexEngine::Transform trPush;
    OrvexEngine::GameObject facebookObj;
    UILabel* labelFB;
    OrvexEngine::GameObject googleObj;
    UIToggle* toggleTop;
    UIToggle* toggleBehind;
    UIToggle* toggleFlip;
    UIToggle* toggleMPH;
    OrvexEngine::Transform trToggleBgmMute;
    OrvexEngine::Transform trToggleSoundMute;
    OrvexEngine::Transform trCommon;
    OrvexEngine::Transform trControls;
    OrvexEngine::Transform trSound;
    UIToggle* toggleCommon;
    UIToggle* toggleControl;
    UIToggle* toggleSound;
    OrvexEngine::Transform trControlPre;
    OrvexEngine::Transform trControlNext;
    OrvexEngine::Transform trTopWheelControl;
    OrvexEngine::Transform trTopArrowControl;
    OrvexEngine::Transform trTopSliderControl;
    OrvexEngine::Transform trControlMode;
    UITexture* m_txViewTopSample;
    UITexture* m_txViewBackSample;
    int32_t currentLanguage;
    bool enableClick;
    bool mIsFBprocess;
    bool controlChange;
    NativeHandle<NicknameFilter> rx;
    Orvex::ColorLayout orange;
    ChangePlayerInfo* changePlayerInfo;
    CloseGameOptionPopup* closeGameOptionPopup;
    OrvexEngine::GameObject panelNickName;
    UIInput* inputNickName;
    UILabel* labelInputNickName;
    UILabel* labelNickNameWarning;
    UILabel* labelNickNameCost;
    UIButton* btnNickName;
    // The handlers subscribed while the screen is open, kept to be taken off again.
    ShopCloseButtnClicked* m_onShopCloseButtnClicked;
    PopupSubscription m_popupSubscription;

    void add_changePlayerInfo(ChangePlayerInfo* value) { AddHandler(changePlayerInfo, value); }
    void remove_changePlayerInfo(ChangePlayerInfo* value) { RemoveHandler(changePlayerInfo, value); }
    void add_closeGameOptionPopup(CloseGameOptionPopup* value) { AddHandler(closeGameOptionPopup, value); }
    void remove_closeGameOptionPopup(CloseGameOptionPopup* value) { RemoveHandler(closeGameOptionPopup, value); }

    // Life cycle, tabs, closing and the language (GameOptionsUIManager.cpp).
    void Construct();
    void Awake();
    void Start();
    void OnEnable();
    void OnDestroy();
    void Finalize();
    void OnApplicationPause(bool pause);
    void OnBackKey() { BackEvent(); }
    void BackEvent();
    void OnCommonlTab();
    void OnControlTab();
    void OnSoundTab();
    void OnClose();
    Orvex::ManagedCoroutine ChangeCloseButton();
    void SaveLocalValue();
    void CloseOption();
    void RemoveDelegate();
    void RequestChangeLanguage();
    // The language toggles' change: the chosen toggle's texts, before the server is told.
    void OnLanguageChange();
    void ShopCloseButtonClicked();

    // The controls page (GameOptionsControls.cpp).
    void OnCamearaTop();
    void OnCamearaBehind();
    void OnControlPre();
    void OnControlNext();
    void OnSensitivityChange();

    // The sound page (GameOptionsSound.cpp).
    void SetOnChange();
    void OnBGMVolumeChange();
    void OnSoundVolumeChange();
    void OnBGMMute();
    void OnSoundMute();

    // The account: FAQ, Facebook, nickname, leaving, and the pop-up's answers (GameOptionsAccount.cpp).
    void OnQuestion();
    Orvex::ManagedCoroutine ChangeQuestionButton();
    void OnFacebookLogin();
    void OnConnectFacebook(bool success);
    void onUpdateFriendsFromFacebook(bool success, int64_t count);
    void OnDisconnectFacebook();
    void OnConnectGoogle() {}
    void ShowNickNamePopup();
    void CloseNicknamePopup();
    char16_t NameValidate(Orvex::ManagedString* text, int32_t pos, char16_t ch);
    void ChangeNickName();
    void RefreshIconPosition();
    void Unregister();
    Orvex::ManagedCoroutine ChangeLeaveButton();
    void StartUnregister();
    void OnUnregister(bool completed, int16_t result);
    void PushSinglePopupBtn(int32_t popupType);
    void PushChoosePopupLeftBtn(int32_t popupType);
    void PushChoosePopupRightBtn(int32_t popupType);
    void PushPopupCloseBtn(int32_t popupType);

    // The screen a callback kept, while it lives.
    static GameOptionsUIManager* Of(const OrvexEngine::ScriptBehaviour& self);
    // The language code of the first toggle that is on; kDefaultLanguage when none is.
    int32_t ChosenLanguage();

private:
    void ShowPage(OrvexEngine::Transform shown);
    // The slider and previews for the view's control type; `top` picks the view's sensitivities.
    void ShowControlType(bool top);
    void ColourArrows(bool backOn);
    void SetSensitivity(bool top);
    void ApplyBGMVolume();
    void OnNickNameAnswer(int16_t result, const std::u16string& requested, const std::u16string& answered);
    void ShowUnregisterError(int16_t result);
};

// Installs the lobby's options screen as the request-error handler's door, whose Retry repeats a
// screen's unregistration.
void InstallGameOptionsDoor();

} // namespace Game
