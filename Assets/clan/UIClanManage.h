// Assets/clan/UIClanManage.h
#pragma once
// The clan's settings, "UIClan"/"ClanManage", over the clan main screen: the welcome, public or
// closed, battle attendance and the lowest joining level, as the viewer's role allows; a
// non-master's leave after a warning, the master's break-up or its cancel. Closing sends what
// changed, nothing when nothing did. A cancel while a change is out is ignored, so that its answer
// still finds the pop-up. Its widgets are declared in UIClanManageScreen.h.
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Orvex {
struct ManagedString;
}

namespace Game {

struct ClanManager;
struct OnBackKeyEvent;
struct UIClanner;
struct UIInput;
struct UILabel;
struct UIToggle;

struct UIClanManage : Orvex::ScriptBehaviourLayout {
    static constexpr int32_t kWelcomeLimit = 60;
    static constexpr int32_t kLevelLimit = 2;
    static constexpr int32_t kLeaveWarning = 0;

    ClanManager* clanMgr;
    UILabel* labelClanLimit;
    UIToggle* togglePublic;
    UIToggle* togglePrivate;
    UIToggle* toggleParticipation;
    UIToggle* toggleAbsence;
    OrvexEngine::Transform trBreakUp;
    OrvexEngine::Transform trLeave;
    OrvexEngine::Transform trCancleBreakUp;
    OrvexEngine::Transform trPanel;
    UIInput* inputWelcome;
    UIInput* inputRank;
    bool clanForcedFire;
    bool cancleBreakUp;
    UIClanner* uiClanner;
    PopupUIManager* popupUIManager;
    UIToggle* toggleLeave;
    bool enableClick;
    // A change is out: a cancel waits for its answer.
    bool m_requesting;
    bool m_closed;
    PopupSubscription m_popupSubscription;
    OnBackKeyEvent* m_onBackKey;

    void Start();
    void Update() {}
    void OnDestroy();

    char16_t NameValidate(Orvex::ManagedString* text, int32_t charIndex, char16_t ch);
    char16_t RankValidate(Orvex::ManagedString* text, int32_t charIndex, char16_t ch);
    void OnClanLimitLevelSubmit();
    void OnLeaveToggle();
    void ShowLeaveWarning();
    void OnCancleBtn(int32_t popupType);
    void OnOkBtn(int32_t popupType);
    void OnClose();
    Orvex::ManagedCoroutine ChangeCloseButton();
    void OnClanEditComplete(int32_t result);
    void OnCancel();
    void ClosePopup(bool reload);
    Orvex::ManagedCoroutine LoadPanel(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);
    void ShowErrorResult(int32_t resultCode);
    void RemovePopupDelegate();
    void BackEvent();

    // The welcome input's answer: letters, digits, white space and punctuation by their general
    // categories, and $ ^ ` ~ = + < > \ |; 0 for the rest.
    static char16_t WelcomeUnit(char16_t ch);

private:
    void StartLoadPanel(const char* bundleName, const char* assetName);
    void DropBackKey();
};

} // namespace Game
