// Assets/ui_common/PopupUIManager.cpp
#include "Assets/ui_common/PopupUIManager.h"

#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIModal.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupFit.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

using Common::PopupType;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

constexpr float kPressedSeconds = 0.3f;
constexpr float kQuickSeconds = 0.1f;

void SetText(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

void Show(const OrvexEngine::GameObject& object, bool shown) {
    if (object)
        object.SetActive(shown);
}

void Show(Orvex::ScriptBehaviourLayout* widget, bool shown) {
    if (const OrvexEngine::ScriptBehaviour behaviour(widget); behaviour)
        behaviour.gameObject().SetActive(shown);
}

void ShowForm(const OrvexEngine::GameObject& form, bool shown) {
    if (form)
        UITools::SetActive(form, shown);
}

UILabel* LabelAt(const OrvexEngine::GameObject& form, const char* path) {
    return form ? UITools::FindChildComponent<UILabel>(form, path) : nullptr;
}

bool HasNoCloseButton(int32_t type) {
    return type == PopupType::POPUP_READ_MESSAGE || type == PopupType::POPUP_MESSAGE_NONE ||
           type == PopupType::POPUP_READ_ALL_MESSAGE || type == PopupType::POPUP_MISSION_SPECIAL_CAR_REWARD;
}

EffectName SingleButtonSound(int32_t type) {
    if (type == PopupType::POPUP_SHOP_BUY)
        return EffectName::PAY;
    if (type == PopupType::POPUP_READ_MESSAGE || type == PopupType::POPUP_DAILY_REWARD ||
        type == PopupType::POPUP_READ_ALL_MESSAGE)
        return EffectName::REWARD;
    return EffectName::BASIC;
}

// The form grown to hold its texts, from the growth the two fields keep.
void FitForm(const OrvexEngine::GameObject& form, int32_t& grownWidth, int32_t& grownHeight) {
    const PopupGrowth growth = PopupFit::Fit(form, {grownWidth, grownHeight});
    grownWidth = growth.width;
    grownHeight = growth.height;
}

OrvexEngine::GameObject ScreenOf(Orvex::ScriptBehaviourLayout* component) {
    const OrvexEngine::ScriptBehaviour behaviour(component);
    return behaviour ? behaviour.gameObject() : OrvexEngine::GameObject{};
}

// A screen already hidden or gone when its answer arrives leaves its pop-up to stay until answered,
// over whatever shows now, rather than closing it unseen.
OrvexEngine::GameObject ShownOrNone(const OrvexEngine::GameObject& over) {
    return over && over.activeInHierarchy() ? over : OrvexEngine::GameObject{};
}

// Raised only with a handler, as an event is.
template <typename Event>
void Raise(const Event* event, int32_t type) {
    if (event != nullptr)
        event->Invoke(type);
}

} // namespace

void PopupUIManager::Construct() {
    m_enableClick = true;
}

void PopupUIManager::Start() {
    ReportScreenFaults(kPopupUIScreen, *this);
    UIModal::HearBackKey(singlePopup);
    UIModal::HearBackKey(choosePopup);
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    if (keys == nullptr || m_onBackKey != nullptr)
        return;
    m_onBackKey = MakeDelegate<OnBackKeyEvent>(this, &PopupUIManager::BackEvent);
    keys->add_onPopupBackKeyEvent(m_onBackKey);
}

void PopupUIManager::OnDestroy() {
    if (BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance(); keys != nullptr && m_onBackKey != nullptr)
        keys->remove_onPopupBackKeyEvent(m_onBackKey);
    m_onBackKey = nullptr;
}

void PopupUIManager::Update() {
    const bool over = m_goOpenedOver.ToManagedObject() != nullptr;
    if (!over || (m_goOpenedOver && m_goOpenedOver.activeInHierarchy()))
        return;
    m_goOpenedOver = {};
    BackEvent();
}

void PopupUIManager::OpenSinglePopup(const std::string& title, const std::string& text, const std::string& button,
                                     int32_t type, OrvexEngine::GameObject over) {
    isOpenPopup = true;
    m_goOpenedOver = ShownOrNone(over);
    if (type == PopupType::POPUP_ERROR)
        UISoundEffectPlayer::PlayClip(EffectName::ERROR);
    mCurPopupType = type;
    ShowForm(singlePopup, true);
    ShowForm(choosePopup, false);
    HidePressedLooks();
    if (!singlePopup)
        return;
    Show(UITools::FindChild(singlePopup, "Button-Close-Non"), false);
    Show(UITools::FindChild(singlePopup, "Button-Close"), !HasNoCloseButton(type));
    Show(UITools::FindChild(singlePopup, "Sprite_gift_box"), false);
    if (UISprite* mark = UITools::FindChildComponent<UISprite>(singlePopup, "Sprite_exclamation_mark"))
        mark->spriteName = Orvex::ManagedStringFromUTF8(type == PopupType::POPUP_DAILY_REWARD ? "comm_popup_non"
                                                                                            : "comm_popup_notice");
    const bool trophy = type == PopupType::POPUP_BUY_SLOT;
    Show(UITools::FindChild(singlePopup, "NormalBtn"), !trophy);
    Show(UITools::FindChild(singlePopup, "TrophyBtn"), trophy);
    popupBtnName = LabelAt(singlePopup, trophy ? "TrophyBtn/Button-Trophy/Label" : "NormalBtn/Button/Label");
    SetText(LabelAt(singlePopup, "Label-Title"), title);
    SetText(LabelAt(singlePopup, "Label-Desc"), text);
    SetText(popupBtnName, button);
    FitForm(singlePopup, m_singleGrownWidth, m_singleGrownHeight);
}

void PopupUIManager::OpenChoosePopup(const std::string& title, const std::string& text, const std::string& left,
                                     const std::string& right, int32_t type, OrvexEngine::GameObject over) {
    isOpenPopup = true;
    m_goOpenedOver = ShownOrNone(over);
    mCurPopupType = type;
    ShowForm(singlePopup, false);
    ShowForm(choosePopup, true);
    HidePressedLooks();
    popupLeftBtnName = LabelAt(choosePopup, "Button-Left/Label");
    popupRightBtnName = LabelAt(choosePopup, "Button-Right/Label");
    SetText(LabelAt(choosePopup, "Label-Title"), title);
    SetText(LabelAt(choosePopup, "Label-Desc"), text);
    SetText(popupLeftBtnName, left);
    SetText(popupRightBtnName, right);
    FitForm(choosePopup, m_chooseGrownWidth, m_chooseGrownHeight);
}

void PopupUIManager::OpenSinglePopup(const std::string& title, const std::string& text,
                                     const std::string& button, int32_t type,
                                     Orvex::ScriptBehaviourLayout* over) {
    OpenSinglePopup(title, text, button, type, ScreenOf(over));
}

void PopupUIManager::OpenChoosePopup(const std::string& title, const std::string& text,
                                     const std::string& left, const std::string& right, int32_t type,
                                     Orvex::ScriptBehaviourLayout* over) {
    OpenChoosePopup(title, text, left, right, type, ScreenOf(over));
}

// The forms' recursive activation wakes the pressed looks with the rest; each waits for its press.
void PopupUIManager::HidePressedLooks() {
    for (UISprite* look : {m_spSingleOkButton_Pressed, m_spSingleCloseButton_Pressed, m_spChooseCancleButton_Pressed,
                           m_spChooseOkButton_Pressed, m_spChooseCloseButton_Pressed})
        Show(look, false);
}

bool PopupUIManager::TakePress() {
    if (!m_enableClick)
        return false;
    m_enableClick = false;
    return true;
}

// Before the event, so that a pop-up its handler opens stays open and takes presses.
void PopupUIManager::Finish() {
    isOpenPopup = false;
    m_goOpenedOver = {};
    m_enableClick = true;
}

template <auto Effect>
void PopupUIManager::Press(EffectName clip) {
    if (!TakePress())
        return;
    UISoundEffectPlayer::PlayClip(clip);
    Game::StartCoroutine<Effect>(*this);
}

void PopupUIManager::ClosePopupBtn() {
    Press<&PopupUIManager::CloseButtonEffect>(EffectName::BASIC);
}

void PopupUIManager::ClickSingleBtn() {
    Press<&PopupUIManager::SingleBtnEffect>(SingleButtonSound(mCurPopupType));
}

void PopupUIManager::ClickChooseLeftBtn() {
    Press<&PopupUIManager::ChooseLeftButtonEffect>(EffectName::BASIC);
}

void PopupUIManager::ClickChooseRightBtn() {
    Press<&PopupUIManager::ChooseRightButtonEffect>(EffectName::BASIC);
}

void PopupUIManager::BackEvent() {
    if ((singlePopup && singlePopup.activeSelf()) || (choosePopup && choosePopup.activeSelf()))
        Game::StartCoroutine<&PopupUIManager::CloseBackButton>(*this);
}

Orvex::ManagedCoroutine PopupUIManager::CloseButtonEffect() {
    Show(m_spSingleCloseButton_Pressed, true);
    Show(m_spChooseCloseButton_Pressed, true);
    co_yield WaitForSeconds(kPressedSeconds);
    Show(m_spSingleCloseButton_Pressed, false);
    Show(m_spChooseCloseButton_Pressed, false);
    ShowForm(singlePopup, false);
    ShowForm(choosePopup, false);
    Finish();
    Raise(pushPopupCloseBtn, mCurPopupType);
}

Orvex::ManagedCoroutine PopupUIManager::SingleBtnEffect() {
    co_yield WaitForSeconds(kQuickSeconds);
    ShowForm(singlePopup, false);
    Finish();
    Raise(pushSinglePopupBtn, mCurPopupType);
}

Orvex::ManagedCoroutine PopupUIManager::ChooseLeftButtonEffect() {
    Show(m_spChooseCancleButton_Pressed, true);
    co_yield WaitForSeconds(kPressedSeconds);
    Show(m_spChooseCancleButton_Pressed, false);
    ShowForm(choosePopup, false);
    Finish();
    Raise(pushChoosePopupLeftBtn, mCurPopupType);
}

Orvex::ManagedCoroutine PopupUIManager::ChooseRightButtonEffect() {
    Show(m_spChooseOkButton_Pressed, true);
    co_yield WaitForSeconds(kPressedSeconds);
    Show(m_spChooseOkButton_Pressed, false);
    ShowForm(choosePopup, false);
    Finish();
    Raise(pushChoosePopupRightBtn, mCurPopupType);
}

Orvex::ManagedCoroutine PopupUIManager::CloseBackButton() {
    if (!TakePress())
        co_return;
    co_yield WaitForSeconds(kQuickSeconds);
    ShowForm(singlePopup, false);
    ShowForm(choosePopup, false);
    Finish();
    Raise(pushPopupCloseBtn, mCurPopupType);
}

ORVEX_SCRIPT_CLASS(PopupUIManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "PopupUIManager")
        ORVEX_SERIALIZED_FIELD(singlePopup)
        ORVEX_SERIALIZED_FIELD(choosePopup)
        ORVEX_SERIALIZED_FIELD(m_spSingleCloseButton_Pressed)
        ORVEX_SERIALIZED_FIELD(m_spChooseCloseButton_Pressed)
        ORVEX_SERIALIZED_FIELD(m_spSingleOkButton_Pressed)
        ORVEX_SERIALIZED_FIELD(m_spChooseCancleButton_Pressed)
        ORVEX_SERIALIZED_FIELD(m_spChooseOkButton_Pressed)
        ORVEX_FIELD(popupLeftBtnName)
        ORVEX_FIELD(popupRightBtnName)
        ORVEX_FIELD(popupBtnName)
        ORVEX_FIELD(m_enableClick)
        ORVEX_FIELD(isOpenPopup)
        ORVEX_FIELD(mCurPopupType)
        ORVEX_FIELD(pushSinglePopupBtn)
        ORVEX_FIELD(pushChoosePopupLeftBtn)
        ORVEX_FIELD(pushChoosePopupRightBtn)
        ORVEX_FIELD(pushPopupCloseBtn)
        ORVEX_FIELD(m_onBackKey)
        ORVEX_FIELD(m_goOpenedOver)
        ORVEX_FIELD(m_singleGrownWidth)
        ORVEX_FIELD(m_singleGrownHeight)
        ORVEX_FIELD(m_chooseGrownWidth)
        ORVEX_FIELD(m_chooseGrownHeight)
        .Constructor<&Self::Construct>()
        .Method<&Self::add_pushSinglePopupBtn>("add_pushSinglePopupBtn", kScriptProperty)
        .Method<&Self::remove_pushSinglePopupBtn>("remove_pushSinglePopupBtn", kScriptProperty)
        .Method<&Self::add_pushChoosePopupLeftBtn>("add_pushChoosePopupLeftBtn", kScriptProperty)
        .Method<&Self::remove_pushChoosePopupLeftBtn>("remove_pushChoosePopupLeftBtn", kScriptProperty)
        .Method<&Self::add_pushChoosePopupRightBtn>("add_pushChoosePopupRightBtn", kScriptProperty)
        .Method<&Self::remove_pushChoosePopupRightBtn>("remove_pushChoosePopupRightBtn", kScriptProperty)
        .Method<&Self::add_pushPopupCloseBtn>("add_pushPopupCloseBtn", kScriptProperty)
        .Method<&Self::remove_pushPopupCloseBtn>("remove_pushPopupCloseBtn", kScriptProperty)
        ORVEX_METHOD(ClosePopupBtn)
        ORVEX_METHOD(ClickSingleBtn)
        ORVEX_METHOD(ClickChooseLeftBtn)
        ORVEX_METHOD(ClickChooseRightBtn)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(CloseButtonEffect)
        ORVEX_METHOD(SingleBtnEffect)
        ORVEX_METHOD(ChooseLeftButtonEffect)
        ORVEX_METHOD(ChooseRightButtonEffect)
        ORVEX_METHOD(CloseBackButton);
}

} // namespace Game
