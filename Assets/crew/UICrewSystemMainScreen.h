// Assets/crew/UICrewSystemMainScreen.h
#pragma once
// The crew main screen's prefab "UICrewSystem"/"CrewSystemMain": the top panel with the back and
// scout buttons and their captions, the middle panel with the team skill box and the four team slots "Sprite_1" to
// "Sprite_4", each with its locked and empty looks, its card and its change button with the
// caption, the pressed look and the new-crew badge.
#include "Assets/crew/UICrewSystemMain.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"

namespace Game {

namespace CrewCardScreen {
// Below the crew card "Sprite_character_bg" every crew screen shows, whose own sprite (the
// background) its holder declares: level, name, portrait, grade-tinted frame, grade mark and the
// empty mark.
inline constexpr ScreenWidget kWidgets[] = {
    Part<UILabel>("Label_character_lv"),
    Part<UILabel>("Label_character_name"),
    Part<UITexture>("Sprite_character"),
    Part<UISprite>("Sprite_character_frame"),
    Part<UISprite>("Sprite_grad"),
    Part<UISprite>("Sprite_empty", kHidden),
};
} // namespace CrewCardScreen

inline constexpr ScreenDescription kCrewCardScreen{nullptr, CrewCardScreen::kWidgets};

namespace CrewTeamSlotScreen {
inline constexpr ScreenWidget kWidgets[] = {
    Part<UISprite>("Sprite_locked_bg", kHidden),
    Part<UILabel>("Sprite_locked_bg/Label_crew_info"),
    Part<UILabel>("Sprite_locked_bg/Label_rank_value"),
    Part<UISprite>("Sprite_empty"),
    Part<UILabel>("Sprite_empty/Label_crew_info"),
    Part<UISprite>("Sprite_character_bg"),
    Part("Sprite_change_button"),
    Part<UILabel>("Sprite_change_button/Label_change"),
    Part<UISprite>("Sprite_change_button/Sprite_pressed", kHidden),
    Part<UISprite>("Sprite_change_button/Sprite_new", kHidden),
};
inline constexpr ScreenNested kNested[] = {{"Sprite_character_bg", &kCrewCardScreen}};
} // namespace CrewTeamSlotScreen

inline constexpr ScreenDescription kCrewTeamSlotScreen{nullptr, CrewTeamSlotScreen::kWidgets, {},
                                                       CrewTeamSlotScreen::kNested};

namespace UICrewSystemMainScreen {
using C = UICrewSystemMain;
inline constexpr const char* kTeamList = "Panel_mid/TeamList";

inline constexpr ScreenWidget kWidgets[] = {
    Part("Panel_top", kHidden),
    Part<UILabel>("Panel_top/Button_back/Label_caption"),
    Bind<&C::m_spBackButtonPressed>("Panel_top/Button_back/Sprite_pressed", kHidden),
    Part<UILabel>("Panel_top/Button_scout/Label_caption"),
    Bind<&C::m_spScoutButtonPressed>("Panel_top/Button_scout/Sprite_pressed", kHidden),
    Part("Panel_mid", kHidden),
    Bind<&C::goTeamSkill>("Panel_mid/TeamSkill"),
    Part<UILabel>("Panel_mid/TeamSkill/Label_team_skill_detail"),
    Bind<&C::goTeamList>(kTeamList),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnBackButtonClicked>("Panel_top/Button_back"),
    Click<&C::OnScoutButtonClicked>("Panel_top/Button_scout"),
};
inline constexpr ScreenRows kRows[] = {{kTeamList, "Sprite_", 4, &kCrewTeamSlotScreen}};
} // namespace UICrewSystemMainScreen

inline constexpr ScreenDescription kUICrewSystemMainScreen{"UICrewSystem/CrewSystemMain",
                                                           UICrewSystemMainScreen::kWidgets,
                                                           UICrewSystemMainScreen::kButtons,
                                                           {},
                                                           UICrewSystemMainScreen::kRows};

constexpr const ScreenDescription& ScreenDescriptionOf(const UICrewSystemMain*) {
    return kUICrewSystemMainScreen;
}

} // namespace Game
