// Assets/startup/InitialDialogController.cpp
#include "Assets/startup/InitialDialogController.h"

#include "Assets/startup/DownloadProgressManager.h"
#include "Assets/startup/GameManager.h"

namespace Game {
namespace {

template <typename Listener>
void Answer(Listener& listener, int32_t type) {
    if (type == InitialDialogController::No)
        listener.OnTouchNo();
    else
        listener.OnTouchYes();
}

} // namespace

void InitialDialogController::ShowMessage(Orvex::ManagedString* message) {
    TypeConvertTo(None);
    m_Message = message;
    m_Yes = nullptr;
    m_No = nullptr;
    m_Visible = true;
}

void InitialDialogController::ShowMessage(Orvex::ManagedString* message, Orvex::ManagedString* yes) {
    TypeConvertTo(OneButton);
    m_Message = message;
    m_Yes = yes;
    m_No = nullptr;
    m_Visible = true;
}

void InitialDialogController::ShowMessage(Orvex::ManagedString* message, Orvex::ManagedString* yes,
                                          Orvex::ManagedString* no) {
    TypeConvertTo(TwoButton);
    m_Message = message;
    m_Yes = yes;
    m_No = no;
    m_Visible = true;
}

// A press on a closing dialog does nothing.
void InitialDialogController::OnClick(int32_t type) {
    if (!m_Visible)
        return;
    m_Visible = false;
    if (!listener)
        return;
    // The listener is the game manager unless the download progress screen took the dialog.
    auto* progress = listener.gameObject().GetComponent<DownloadProgressManager>();
    if (progress == listener.GetLayout())
        Answer(*progress, type);
    else
        Answer(*static_cast<GameManager*>(listener.GetLayout()), type);
}

} // namespace Game
