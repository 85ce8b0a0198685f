// Assets/lobby/UIMainDialogsScreen.h
#pragma once
// The lobby's paths for the review prompt, the event-code window and the account buttons, nested in "UIMain"/"Main".
#include "Assets/lobby/UIMain.h"

namespace Game {

namespace UIMainDialogsScreen {
using C = UIMain;
// Each entry ties a UIMain field to a path below the lobby. Button_appleOk and Button_googleOk
// also appear in the click table below, so a renamed node has to be changed in both places. Of the
// two OK buttons, the Google one alone is marked hidden here.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::m_goEvaluationPopup>("EvaluationPopup", kModal),
    Bind<&C::m_goEvalAppleOkButton>("EvaluationPopup/Button_appleOk"),
    Bind<&C::m_goEvalGoogleOkButton>("EvaluationPopup/Button_googleOk", kHidden),
    Bind<&C::m_plEventCodePopup>("EventCodePopup", kModal),
    Bind<&C::m_lbEventDesc>("EventCodePopup/Label_desc"),
    Bind<&C::m_ipCodeInput_1>("EventCodePopup/Input_1"),
    Bind<&C::m_ipCodeInput_2>("EventCodePopup/Input_2"),
    Bind<&C::m_ipCodeInput_3>("EventCodePopup/Input_3"),
    Bind<&C::m_ipCodeInput_4>("EventCodePopup/Input_4"),
};
// Buttons that differ in look may share a handler: both OK buttons of the review prompt call
// OnEvaluateOkButton, and Button_googleLogin and Button_otherLogin both start the same log-in. The
// EventCode button sits outside its window, in the bottom panel's MoreGroup.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnEvaluateOkButton>("EvaluationPopup/Button_appleOk"),
    Click<&C::OnEvaluateOkButton>("EvaluationPopup/Button_googleOk"),
    Click<&C::OnEvaluateCancelButton>("EvaluationPopup/Button_cancel"),
    Click<&C::OnEvaluateCloseButton>("EvaluationPopup/Button_close"),
    Click<&C::OnEventCodeButtonClicked>("PanelBot/MoreGroup/EventCode"),
    Click<&C::OnEventCodeOkButtonClicked>("EventCodePopup/Button_ok"),
    Click<&C::OnEventCloseButtonClicked>("EventCodePopup/Button_close"),
    Click<&C::OnGoogleLogInButtonClicked>("PanelTop/Button_googleLogin"),
    Click<&C::OnGoogleLogInButtonClicked>("PanelTop/Button_otherLogin"),
    Click<&C::OnGoogleLogOutButtonClicked>("PanelTop/Button_logout"),
};
} // namespace UIMainDialogsScreen

inline constexpr ScreenDescription kUIMainDialogsScreen{nullptr, UIMainDialogsScreen::kWidgets,
                                                        UIMainDialogsScreen::kButtons};

} // namespace Game
