// Assets/startup/InitialDialogController.cpp
#include "Assets/startup/InitialDialogController.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/DownloadProgressManager.h"
#include "Assets/startup/InitialDialogScreen.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/Api/WWW.h"

namespace Game {
namespace {

// Runs the title screen's dialog from message to answer. A ShowMessage overload picks the kind by
// its number of texts, TypeConvertTo lays out the buttons and marks the dialog visible, and
// SetTexts fills the labels. A click or the back key then ends in OnClick, which hides the widgets
// and passes the answer to the listener. m_Visible links the two halves: it is set when a message
// shows and cleared by the first answer, so one message gets one answer.
constexpr float kButtonRow = -90.0f;
constexpr float kButtonOffset = 140.0f;

// A template because the two listener classes are reached through their concrete types. Any type
// other than No counts as "Yes".
template <typename Listener>
void Answer(Listener& listener, int32_t type) {
    if (type == InitialDialogController::No)
        listener.OnTouchNo();
    else
        listener.OnTouchYes();
}

// A widget the scene leaves out is skipped.
void ShowWidget(OrvexEngine::GameObject widget, bool shown) {
    if (widget)
        widget.SetActive(shown);
}

// Sets the whole local position, so a button moved for one kind has to be placed again for the
// next: "Yes" sits at x = 140 beside "No" at -140, but at 0 when alone.
void Place(OrvexEngine::GameObject button, float x) {
    if (button)
        button.transform().localPosition({x, kButtonRow, 0.0f});
}

void SetLabelText(UILabel* label, Orvex::ManagedString* text) {
    if (label != nullptr)
        label->text = text;
}

} // namespace

void InitialDialogController::Update() {
    if (BackKeyWentDown())
        ClickBackKey();
}

void InitialDialogController::TypeConvertTo(int32_t type) {
    // Kind and visibility are kept even when the scene leaves out the widgets, so OnClick still
    // accepts an answer.
    m_Type = type;
    m_Visible = true;
    ShowWidget(descGo, true);
    ShowWidget(bgGO, true);
    switch (type) {
    case TwoButton:
        Place(yesGO, kButtonOffset);
        Place(noGO, -kButtonOffset);
        ShowWidget(yesGO, true);
        ShowWidget(noGO, true);
        break;
    case OneButton:
        Place(yesGO, 0.0f);
        ShowWidget(yesGO, true);
        ShowWidget(noGO, false);
        break;
    // None and any unknown number show the message without buttons; the back key can still answer
    // it.
    default:
        ShowWidget(yesGO, false);
        ShowWidget(noGO, false);
        break;
    }
}

void InitialDialogController::SetTexts(Orvex::ManagedString* message, Orvex::ManagedString* yes,
                                       Orvex::ManagedString* no) {
    m_Message = message;
    m_Yes = yes;
    m_No = no;
    SetLabelText(descText, message);
    // A null button text leaves the label's earlier text in place, as the button it belongs to is
    // hidden for that kind.
    if (yes != nullptr)
        SetLabelText(yesText, yes);
    if (no != nullptr)
        SetLabelText(noText, no);
}

void InitialDialogController::ShowMessage(Orvex::ManagedString* message) {
    TypeConvertTo(None);
    SetTexts(message, nullptr, nullptr);
}

void InitialDialogController::ShowMessage(Orvex::ManagedString* message, Orvex::ManagedString* yes) {
    TypeConvertTo(OneButton);
    SetTexts(message, yes, nullptr);
}

void InitialDialogController::ShowMessage(Orvex::ManagedString* message, Orvex::ManagedString* yes,
                                          Orvex::ManagedString* no) {
    TypeConvertTo(TwoButton);
    SetTexts(message, yes, no);
}

// A press on a closing dialog does nothing.
void InitialDialogController::OnClick(int32_t type) {
    if (!m_Visible)
        return;
    // Closing comes before the answer, since the listener may show its next message from within
    // it; hiding afterwards would close that new message.
    m_Visible = false;
    for (OrvexEngine::GameObject widget : {descGo, bgGO, yesGO, noGO})
        ShowWidget(widget, false);
    if (!listener)
        return;
    // The listener is the game manager unless the download progress screen took the dialog.
    auto* progress = listener.gameObject().GetComponent<DownloadProgressManager>();
    // Both sides are compared as layouts: the listener's object may carry a
    // DownloadProgressManager while the listener itself is another script. A null result cannot
    // match, because the listener was checked above.
    if (progress == listener.GetLayout())
        Answer(*progress, type);
    else
        Answer(*static_cast<GameManager*>(listener.GetLayout()), type);
}

void InitialDialogController::OnClearAsset() {
    OrvexEngine::Caching::CleanCache();
    OrvexEngine::Application::LoadLevel("Initial");
}

ORVEX_SCRIPT_CLASS(InitialDialogController) {
    using Show1 = void (Self::*)(Orvex::ManagedString*);
    using Show2 = void (Self::*)(Orvex::ManagedString*, Orvex::ManagedString*);
    using Show3 = void (Self::*)(Orvex::ManagedString*, Orvex::ManagedString*, Orvex::ManagedString*);
    // The three ShowMessage overloads share one script name, so each cast picks its function by
    // parameter list.
    DefineScriptClass<Self, DialogController>(image, nameSpace, "InitialDialogController")
        ORVEX_FIELD(listener)
        ORVEX_FIELD(m_Type)
        ORVEX_FIELD(m_Message)
        ORVEX_FIELD(m_Yes)
        ORVEX_FIELD(m_No)
        ORVEX_FIELD(m_Visible)
        .Method<static_cast<Show1>(&Self::ShowMessage)>("ShowMessage")
        .Method<static_cast<Show2>(&Self::ShowMessage)>("ShowMessage")
        .Method<static_cast<Show3>(&Self::ShowMessage)>("ShowMessage")
        ORVEX_METHOD(TypeConvertTo)
        ORVEX_METHOD(OnClick)
        ORVEX_METHOD(ClickBackKey)
        ORVEX_METHOD(SetListener)
        ORVEX_METHOD(OnClearAsset);
}

} // namespace Game
