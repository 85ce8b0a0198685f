// Assets/crew/UICrewSystemScoutScreen.h
#pragma once
// The crew scout screen's prefab "UICrewSystem"/"CrewSystemScout": the top panel with the back and
// gem shop buttons and the player's gems and coins; the middle panel with the normal and veteran
// scouts, each its button, price and bonus; the background whose touch box takes the taps on a
// result; and "Panel_run_scout", the result: the left and right cards, the white flash, the light
// beam, the new and maximum-level marks, the coin box, the experience panel, the two attribute
// lists, the bonus box, the job, the effects and the touch hint.
#include "Assets/crew/UICrewSystemMainScreen.h"
#include "Assets/crew/UICrewSystemScout.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"

namespace Game {

namespace ScoutCardScreen {
// A result card below its "Sprite_character_bg" ground: the crew card's parts, the frame's colour,
// the card's back and its white flash.
inline constexpr ScreenWidget kWidgets[] = {
    Part<UISprite>("Sprite_character_frame/Sprite_color"),
    Part<UISprite>("Sprite_card_back", kHidden),
    Part<UISprite>("Sprite_white", kHidden),
};
inline constexpr ScreenNested kNested[] = {{"", &kCrewCardScreen}};
} // namespace ScoutCardScreen

inline constexpr ScreenDescription kScoutCardScreen{nullptr, ScoutCardScreen::kWidgets, {}, ScoutCardScreen::kNested};

// An attribute row "Sprite_attrib_bg_" + i of a result list: name, value, difference and arrow.
#define ORVEX_SCOUT_ATTRIB_ROW(list, i)                                                                     \
    Part<UISprite>("Panel_run_scout/" list "/Sprite_attrib_bg_" #i),                                        \
        Part<UILabel>("Panel_run_scout/" list "/Sprite_attrib_bg_" #i "/Label_attrib_" #i),                 \
        Part<UILabel>("Panel_run_scout/" list "/Sprite_attrib_bg_" #i "/Label_attrib_value_" #i),           \
        Part<UILabel>("Panel_run_scout/" list "/Sprite_attrib_bg_" #i "/Label_attrib_change_value_" #i),    \
        Part<UISprite>("Panel_run_scout/" list "/Sprite_attrib_bg_" #i "/Sprite_arrow_" #i)

namespace UICrewSystemScoutScreen {
using C = UICrewSystemScout;
inline constexpr const char* kLeftCard = "Panel_run_scout/Sprite_character_left_bg";
inline constexpr const char* kRightCard = "Panel_run_scout/Sprite_character_right_bg";

inline constexpr ScreenWidget kWidgets[] = {
    Part("Panel_top", kHidden),
    Bind<&C::m_spBackButtonPressed>("Panel_top/Button_back/Sprite_pressed", kHidden),
    Bind<&C::m_spTrophyButtonPressed>("Panel_top/Button_trophy/Sprite_pressed", kHidden),
    Bind<&C::labelPlayerGem>("Panel_top/Label_gem"),
    Bind<&C::labelPlayerCoin>("Panel_top/Label_coin"),
    Part("Panel_mid", kHidden),
    Bind<&C::m_spNormalScoutButtonPressed>("Panel_mid/Button_normal_scout/Sprite_pressed", kHidden),
    Bind<&C::m_lbNormalCost>("Panel_mid/Button_normal_scout/Label_cost"),
    Bind<&C::m_lbNormalBonus>("Panel_mid/Button_normal_scout/Label_bonus"),
    Bind<&C::m_spVeteranScoutButtonPressed>("Panel_mid/Button_veteran_scout/Sprite_pressed", kHidden),
    Bind<&C::m_lbVeteranCost>("Panel_mid/Button_veteran_scout/Label_cost"),
    Bind<&C::m_lbVeteranBonus>("Panel_mid/Button_veteran_scout/Label_bonus"),
    Part("Panel_bg"),
    Part<UITexture>("Panel_bg/Texture"),
    Part("Panel_run_scout"),
    Part<UISprite>("Panel_run_scout/Sprite_character_left_bg", kHidden),
    Part<UISprite>("Panel_run_scout/Sprite_character_right_bg", kHidden),
    Part<UISprite>("Panel_run_scout/Sprite_white_bg", kHidden),
    Part<UITexture>("Panel_run_scout/Texture_high_beam", kHidden),
    Part<UITexture>("Panel_run_scout/Sprite_new", kHidden),
    Part<UISprite>("Panel_run_scout/Sprite_new/Sprite_new_bg"),
    Part<UITexture>("Panel_run_scout/Sprite_max", kHidden),
    Part<UISprite>("Panel_run_scout/Sprite_max/Sprite_new_bg"),
    Part<UISprite>("Panel_run_scout/Sprite_max_coin", kHidden),
    Part<UILabel>("Panel_run_scout/Sprite_max_coin/Label_max_coin_value"),
    Part<UISprite>("Panel_run_scout/Sprite_exp_bg", kHidden),
    Part<UILabel>("Panel_run_scout/Sprite_exp_bg/Label_exp_detail"),
    Part<UILabel>("Panel_run_scout/Sprite_exp_bg/Label_lv_before"),
    Part<UILabel>("Panel_run_scout/Sprite_exp_bg/Label_lv_after"),
    Part<UILabel>("Panel_run_scout/Sprite_exp_bg/Label_lv_up"),
    Part<UISlider>("Panel_run_scout/Sprite_exp_bg/Progress_exp_before"),
    Part<UISlider>("Panel_run_scout/Sprite_exp_bg/Progress_exp_after"),
    Part<UISprite>("Panel_run_scout/Sprite_exp_bg/Sprite_lv_ani"),
    Part("Panel_run_scout/AttribLabelList_type_1", kHidden),
    ORVEX_SCOUT_ATTRIB_ROW("AttribLabelList_type_1", 1),
    ORVEX_SCOUT_ATTRIB_ROW("AttribLabelList_type_1", 2),
    ORVEX_SCOUT_ATTRIB_ROW("AttribLabelList_type_1", 3),
    ORVEX_SCOUT_ATTRIB_ROW("AttribLabelList_type_1", 4),
    Part("Panel_run_scout/AttribLabelList_type_2", kHidden),
    ORVEX_SCOUT_ATTRIB_ROW("AttribLabelList_type_2", 1),
    ORVEX_SCOUT_ATTRIB_ROW("AttribLabelList_type_2", 2),
    ORVEX_SCOUT_ATTRIB_ROW("AttribLabelList_type_2", 3),
    ORVEX_SCOUT_ATTRIB_ROW("AttribLabelList_type_2", 4),
    ORVEX_SCOUT_ATTRIB_ROW("AttribLabelList_type_2", 5),
    Part<UISprite>("Panel_run_scout/Sprite_touch_me_bot_bg", kHidden),
    Part<UILabel>("Panel_run_scout/Sprite_touch_me_bot_bg/Label_touch_me"),
    Bind<&C::m_spBotBg>("Panel_run_scout/Sprite_bot_bg", kHidden),
    Bind<&C::m_goBonus>("Panel_run_scout/Sprite_bonus", kHidden),
    Bind<&C::m_lbBonusValue>("Panel_run_scout/Sprite_bonus/Label_bonus_value"),
    Bind<&C::m_lbCrewJob>("Panel_run_scout/Label_crew_job", kHidden),
    Bind<&C::m_goLigthExplosion>("Panel_run_scout/Sprite_light_explosion", kHidden),
    Bind<&C::m_goTwincle>("Panel_run_scout/Sprite_twinkle", kHidden),
    Bind<&C::m_goScreenSparkle>("Panel_run_scout/Sprite_screen_sparkle", kHidden),
};
#undef ORVEX_SCOUT_ATTRIB_ROW

inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnBackButtonClicked>("Panel_top/Button_back"),
    Click<&C::OnTrophyButtonClicked>("Panel_top/Button_trophy"),
    Click<&C::OnNormalScoutButtonClicked>("Panel_mid/Button_normal_scout"),
    Click<&C::OnVeteranScoutButtonClicked>("Panel_mid/Button_veteran_scout"),
};
inline constexpr ScreenNested kNested[] = {{"Panel_run_scout/Sprite_character_left_bg", &kScoutCardScreen},
                                           {"Panel_run_scout/Sprite_character_right_bg", &kScoutCardScreen}};
} // namespace UICrewSystemScoutScreen

inline constexpr ScreenDescription kUICrewSystemScoutScreen{"UICrewSystem/CrewSystemScout",
                                                            UICrewSystemScoutScreen::kWidgets,
                                                            UICrewSystemScoutScreen::kButtons,
                                                            UICrewSystemScoutScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const UICrewSystemScout*) {
    return kUICrewSystemScoutScreen;
}

} // namespace Game
