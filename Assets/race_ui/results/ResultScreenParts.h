// Assets/race_ui/results/ResultScreenParts.h
#pragma once
// The parts several result pages declare alike, each page's own members bound: the coins, the
// record labels, OK and Retry with their pressed states and the headers; the experience bar with
// its level-up mark; the level-up pop-up.
#include "Assets/kit/ScreenDescription.h"

namespace Game::ResultScreenParts {

template <typename Screen>
inline constexpr ScreenWidget kRecordWidgets[] = {
    Bind<&Screen::labelGainCoinValue>("Coin/Label_value"),
    Bind<&Screen::labelRecordAfterValue>("Record/Label_after"),
    Bind<&Screen::labelRecordBeforeValue>("Record/Label_before"),
    Bind<&Screen::labelRecordDiffValue>("Record/Label_diff"),
    Bind<&Screen::labelButtonOk>("Button_OK/Label"),
    Bind<&Screen::spriteButtonOkPressed>("Button_OK/Sprite_pressed", kHidden),
    Bind<&Screen::spriteButtonRetryPressed>("Button_Retry/Sprite_pressed", kHidden),
    Bind<&Screen::spriteButtonOK>("Button_OK"),
    Bind<&Screen::spriteButtonRetry>("Button_Retry"),
    Bind<&Screen::m_goHeaderSuccess>("Header_success"),
    Bind<&Screen::m_goHeaderFail>("Header_fail"),
};
template <typename Screen>
inline constexpr ScreenDescription kRecord{nullptr, kRecordWidgets<Screen>};

template <typename Screen>
inline constexpr ScreenWidget kExperienceWidgets[] = {
    Bind<&Screen::labelExpDetail>("Exp/Label_detail"),
    Bind<&Screen::labelLVAfter>("Exp/Label_lv_after"),
    Bind<&Screen::labelLVBefore>("Exp/Label_lv_before"),
    Bind<&Screen::sliderExpAfter>("Exp/Slider_after"),
    Bind<&Screen::sliderExpBefore>("Exp/Slider_before"),
    Bind<&Screen::spriteLvUp>("Exp/Sprite_lvup", kHidden),
};
template <typename Screen>
inline constexpr ScreenDescription kExperience{nullptr, kExperienceWidgets<Screen>};

// The pop-up's own widgets and its OK; the page binds the pop-up's object, hidden until shown.
template <typename Screen>
inline constexpr ScreenWidget kLevelUpWidgets[] = {
    Bind<&Screen::m_lbLvPopupLevelValue>("Label_level"),
    Bind<&Screen::m_lbLvPopupRentalValue>("Label_rental"),
    Bind<&Screen::m_lbLvPopupCoinBonusValue>("Label_coin_bonus"),
    Bind<&Screen::m_lbLvPopupUnlockInfo>("Label_unlock"),
};
template <typename Screen>
inline constexpr ScreenButton kLevelUpButtons[] = {Click<&Screen::OnLevelUpPopupOkBtnClicked>("Button_OK")};
template <typename Screen>
inline constexpr ScreenDescription kLevelUpPopup{nullptr, kLevelUpWidgets<Screen>, kLevelUpButtons<Screen>};

} // namespace Game::ResultScreenParts
