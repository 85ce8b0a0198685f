// Assets/race_ui/results/CupResultScreen.h
#pragma once
// The cup result page's prefab "Race/Cup": the record parts, the experience bar, the level-up
// pop-up "LevelUpPopup", and Next (on OK's button) and Retry.
#include "Assets/race_ui/results/CupResultHandler.h"
#include "Assets/race_ui/results/ResultScreenParts.h"

namespace Game {

namespace CupResultScreen {
using C = CupResultHandler;
inline constexpr ScreenWidget kWidgets[] = {Bind<&C::m_goLevelUpPopup>("LevelUpPopup", kHidden)};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnNextButtonClicked>("Button_OK"),
    Click<&C::OnRetryButtonClicked>("Button_Retry"),
};
inline constexpr ScreenNested kNested[] = {
    {"", &ResultScreenParts::kRecord<C>},
    {"", &ResultScreenParts::kExperience<C>},
    {"LevelUpPopup", &ResultScreenParts::kLevelUpPopup<C>},
};
} // namespace CupResultScreen

inline constexpr ScreenDescription kCupResultScreen{"Race/Cup", CupResultScreen::kWidgets,
                                                    CupResultScreen::kButtons, CupResultScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const CupResultHandler*) {
    return kCupResultScreen;
}

} // namespace Game
