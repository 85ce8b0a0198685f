// Assets/race_ui/results/PracticeResultScreen.h
#pragma once
// The practice result page's prefab "Race/PracticeResult": the previous record, this run's time and
// their difference, the coins of the shared layout, the two headers, OK with its caption and Retry.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/race_ui/results/PracticeResultHandler.h"

namespace Game {

namespace PracticeResultScreen {
using P = PracticeResultHandler;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&P::m_lbGainCoinValue>("Coin/Label_value"),
    Bind<&P::m_lbLastRaceTime>("Record/Label_before"),
    Bind<&P::m_lbCurrentRaceTime>("Record/Label_after"),
    Bind<&P::m_lbDiffRaceTime>("Record/Label_diff"),
    Bind<&P::m_spRetryButton>("Button_Retry"),
    Bind<&P::m_goHeaderSuccess>("Header_success"),
    Bind<&P::m_goHeaderFail>("Header_fail"),
    Part<UILabel>("Button_OK/Label"),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&P::OnOkButtonClicked>("Button_OK"),
    Click<&P::OnRetryButtonClicked>("Button_Retry"),
};
} // namespace PracticeResultScreen

inline constexpr ScreenDescription kPracticeResultScreen{"Race/PracticeResult", PracticeResultScreen::kWidgets,
                                                         PracticeResultScreen::kButtons};


} // namespace Game
