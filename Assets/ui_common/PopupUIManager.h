// Assets/ui_common/PopupUIManager.h
#pragma once
// The common pop-up on "Panel-Popup" that every screen opens: a one-button notice and a two-button
// choice, filled with texts the caller localized and tagged with a Common.PopupType. Its children
// are found by name at every open; the type picks the sound, the close button, the notice mark and
// the trophy-priced button. A press shows its pressed look, waits a moment on the game clock, hides
// the pop-up and raises its event with the type to every subscribed screen, in subscription order:
// each screen acts only on the types it opened. A form grows to hold its texts. Opened over a screen, the
// pop-up closes with it, as the back key closes it; a pop-up meant to stay across screens is opened over
// none.
#include "Assets/kit/Delegate.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/EffectName.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>

namespace Game {

struct UILabel;
struct UISprite;

struct PushSinglePopupBtn : Delegate<void(int32_t)> {};
struct PushChoosePopupLeftBtn : Delegate<void(int32_t)> {};
struct PushChoosePopupRightBtn : Delegate<void(int32_t)> {};
struct PushPopupCloseBtn : Delegate<void(int32_t)> {};

struct PopupUIManager : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject singlePopup;
    OrvexEngine::GameObject choosePopup;
    UISprite* m_spSingleCloseButton_Pressed;
    UISprite* m_spChooseCloseButton_Pressed;
    UISprite* m_spSingleOkButton_Pressed;
    UISprite* m_spChooseCancleButton_Pressed;
    UISprite* m_spChooseOkButton_Pressed;
    UILabel* popupLeftBtnName;
    UILabel* popupRightBtnName;
    UILabel* popupBtnName;
    bool m_enableClick;
    bool isOpenPopup;
    int32_t mCurPopupType;
    PushSinglePopupBtn* pushSinglePopupBtn;
    PushChoosePopupLeftBtn* pushChoosePopupLeftBtn;
    PushChoosePopupRightBtn* pushChoosePopupRightBtn;
    PushPopupCloseBtn* pushPopupCloseBtn;
    // BackEvent as subscribed in Start, kept to take it off again.
    OnBackKeyEvent* m_onBackKey;
    // The screen that opened the shown form; none for a form that stays until it is answered.
    OrvexEngine::GameObject m_goOpenedOver;
    // How far each form has grown past its built size to hold its texts.
    int32_t m_singleGrownWidth;
    int32_t m_singleGrownHeight;
    int32_t m_chooseGrownWidth;
    int32_t m_chooseGrownHeight;

    void Construct();
    void Start();
    void OnDestroy();
    // Closes the shown form once the screen that opened it is gone or hidden.
    void Update();

    // Each opens its form over the screen given, replacing a form already shown. Over a screen that
    // shows, the form closes with it; over none, or one already hidden, it stays until answered.
    void OpenSinglePopup(const std::string& title, const std::string& text, const std::string& button, int32_t type,
                         OrvexEngine::GameObject over = {});
    void OpenChoosePopup(const std::string& title, const std::string& text, const std::string& left,
                         const std::string& right, int32_t type, OrvexEngine::GameObject over = {});
    // The same over the screen a component of it names: a screen passes itself.
    void OpenSinglePopup(const std::string& title, const std::string& text, const std::string& button,
                         int32_t type, Orvex::ScriptBehaviourLayout* over);
    void OpenChoosePopup(const std::string& title, const std::string& text, const std::string& left,
                         const std::string& right, int32_t type, Orvex::ScriptBehaviourLayout* over);

    void add_pushSinglePopupBtn(PushSinglePopupBtn* value) { AddHandler(pushSinglePopupBtn, value); }
    void remove_pushSinglePopupBtn(PushSinglePopupBtn* value) { RemoveHandler(pushSinglePopupBtn, value); }
    void add_pushChoosePopupLeftBtn(PushChoosePopupLeftBtn* value) { AddHandler(pushChoosePopupLeftBtn, value); }
    void remove_pushChoosePopupLeftBtn(PushChoosePopupLeftBtn* value) {
        RemoveHandler(pushChoosePopupLeftBtn, value);
    }
    void add_pushChoosePopupRightBtn(PushChoosePopupRightBtn* value) { AddHandler(pushChoosePopupRightBtn, value); }
    void remove_pushChoosePopupRightBtn(PushChoosePopupRightBtn* value) {
        RemoveHandler(pushChoosePopupRightBtn, value);
    }
    void add_pushPopupCloseBtn(PushPopupCloseBtn* value) { AddHandler(pushPopupCloseBtn, value); }
    void remove_pushPopupCloseBtn(PushPopupCloseBtn* value) { RemoveHandler(pushPopupCloseBtn, value); }

    // The buttons' handlers: a press while another's effect runs is dropped.
    void ClosePopupBtn();
    void ClickSingleBtn();
    void ClickChooseLeftBtn();
    void ClickChooseRightBtn();
    // The back key closes whichever form shows, as its close button would, without a sound.
    void BackEvent();

    Orvex::ManagedCoroutine CloseButtonEffect();
    Orvex::ManagedCoroutine SingleBtnEffect();
    Orvex::ManagedCoroutine ChooseLeftButtonEffect();
    Orvex::ManagedCoroutine ChooseRightButtonEffect();
    Orvex::ManagedCoroutine CloseBackButton();

private:
    void HidePressedLooks();
    // The press is taken when clicks are accepted; further presses are refused until it finishes.
    bool TakePress();
    // A taken press sounds its clip and starts its effect.
    template <auto Effect>
    void Press(VuxSoundEffect::EffectName clip);
    // The end of every effect, before its event: clicks accepted again, the pop-up no longer open.
    void Finish();
};

} // namespace Game
