// Assets/race_ui/results/MissionResultScreen.h
#pragma once
// The mission result page's prefab "Race/Mission": the gains with their captions, the goal and its
// result with their suffixes, the grade badges, the time and its gap to the next grade, the
// experience bar and the level-up pop-up, the gained-part panel with its tap hint, OK and Retry.
#include "Assets/race_ui/results/MissionResultHandler.h"
#include "Assets/race_ui/results/ResultScreenParts.h"

namespace Game {

namespace MissionResultScreen {
using M = MissionResultHandler;
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&M::labelGainCoinValue>("Coin/Label_value"),
    Bind<&M::labelGainExpCardValue>("ExpCard/Label_value"),
    // What the gains are, beside their counts.
    Part<UILabel>("Coin/Label_caption"),
    Part<UILabel>("ExpCard/Label_caption"),
    Bind<&M::labelGoalValue>("Goal/Label_value"),
    Bind<&M::labelGoalResultValue>("Goal/Label_result"),
    Part<UILabel>("Goal/Label_result/Label_suffix_th", kHidden),
    Part<UILabel>("Goal/Label_result/Label_suffix_lab", kHidden),
    Bind<&M::labelResult>("Label_result"),
    Bind<&M::labelButtonOk>("Button_OK/Label"),
    Bind<&M::spriteOkButtonPressed>("Button_OK/Sprite_pressed", kHidden),
    Bind<&M::spriteRetryButtonPressed>("Button_Retry/Sprite_pressed", kHidden),
    Bind<&M::spriteButtonOK>("Button_OK"),
    Bind<&M::spriteButtonRetry>("Button_Retry"),
    Bind<&M::m_goHeaderSuccess>("Header_success"),
    Bind<&M::m_goHeaderFail>("Header_fail"),
    Bind<&M::m_goResultRank_A>("Grade/Rank_A"),
    Bind<&M::m_goResultRank_S>("Grade/Rank_S"),
    Bind<&M::m_spBCD>("Grade/Rank_BCD"),
    Bind<&M::m_goResultRank_BCD>("Grade/Rank_BCD"),
    Bind<&M::labelResultTime>("Label_time"),
    Bind<&M::labelGapTime>("TimeGap/Label_gap"),
    Bind<&M::goAchieveTimeGap>("TimeGap"),
    Bind<&M::m_goLevelUpPopup>("LevelUpPopup", kHidden),
    // Shown by whatever announces a gained part; its tap hint once it has grown in.
    Part("GainParts", kHidden),
    Part<UILabel>("GainParts/Label_title"),
    Part<UISprite>("GainParts/Sprite_parts"),
    Part<UILabel>("Label_touch_me", kHidden),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&M::OnOKButtonClicked>("Button_OK"),
    Click<&M::OnRetryButtonClicked>("Button_Retry"),
};
inline constexpr ScreenNested kNested[] = {
    {"", &ResultScreenParts::kExperience<M>},
    {"LevelUpPopup", &ResultScreenParts::kLevelUpPopup<M>},
};
} // namespace MissionResultScreen

inline constexpr ScreenDescription kMissionResultScreen{"Race/Mission", MissionResultScreen::kWidgets,
                                                        MissionResultScreen::kButtons,
                                                        MissionResultScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const MissionResultHandler*) {
    return kMissionResultScreen;
}

} // namespace Game
