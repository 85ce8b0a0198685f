// Assets/crew/UICrewSystemChangeScreen.h
#pragma once
// The crew change screen's prefab "UICrewSystem"/"CrewSystemChange": the top panel with the job's
// title and the back button; the middle panel with the current and the select panels (each with
// its heading, its 4-row and 5-row attribute lists and its crew card; the select rows also with
// the difference and its arrow), the arrows between them and the change and fire buttons; the
// background; the clipped scroll view whose grid builds the card list from its card prefab
// "CrewItem".
#include "Assets/crew/UICrewSystemChange.h"
#include "Assets/crew/UICrewSystemCrewScrollManager.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"

namespace Game {

namespace UICrewSystemChangeScreen {
using C = UICrewSystemChange;
// Describes two prefabs as constant tables: which object paths exist, which component each
// carries, what starts hidden and which method a button calls. Bind ties a path to a field of
// UICrewSystemChange, while Part only states that the object is there, for code that finds it by
// name, as CrewChangePanel does. Each ScreenDescription joins its tables to a bundle and asset
// name, and ScreenDescriptionOf leads from the screen's type to its description. Paths here and
// the names looked up in the screen's code have to change together.
inline constexpr const char* kCurrentCrew = "Panel_mid/CurrentCrew";
inline constexpr const char* kSelectCrew = "Panel_mid/SelectCrew";

// Row numbers start at 1 and must run without a gap, because the screen builds the names in a
// loop: four rows in "AttribLabelList_type_1", five in "AttribLabelList_type_2". A path may stand
// twice when one object has two components, as the grid object does with its UIGrid and the list
// manager. The four top-level panels start hidden until LoadAtlas shows them; both attribute lists
// start hidden too, since only the one that fits the job is shown.
inline constexpr ScreenWidget kWidgets[] = {
    Part("Panel_top", kHidden),
    Bind<&C::labelCrewClassTitle>("Panel_top/Label_title"),
    Part<UILabel>("Panel_top/Button_back/Label_caption"),
    Bind<&C::m_spBackButtonPressed>("Panel_top/Button_back/Sprite_pressed", kHidden),
    Part("Panel_mid", kHidden),
    Bind<&C::goCurrentCrew>("Panel_mid/CurrentCrew"),
    Bind<&C::m_lbCurrentCrew>("Panel_mid/CurrentCrew/Label_heading"),
    Part("Panel_mid/CurrentCrew/AttribLabelList_type_1", kHidden),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_1/Label_attrib_1"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_1/Label_attrib_value_1"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_1/Label_attrib_2"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_1/Label_attrib_value_2"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_1/Label_attrib_3"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_1/Label_attrib_value_3"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_1/Label_attrib_4"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_1/Label_attrib_value_4"),
    Part("Panel_mid/CurrentCrew/AttribLabelList_type_2", kHidden),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_2/Label_attrib_1"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_2/Label_attrib_value_1"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_2/Label_attrib_2"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_2/Label_attrib_value_2"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_2/Label_attrib_3"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_2/Label_attrib_value_3"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_2/Label_attrib_4"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_2/Label_attrib_value_4"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_2/Label_attrib_5"),
    Part<UILabel>("Panel_mid/CurrentCrew/AttribLabelList_type_2/Label_attrib_value_5"),
    Part<UISprite>("Panel_mid/CurrentCrew/Sprite_character_bg"),
    Part<UILabel>("Panel_mid/CurrentCrew/Sprite_character_bg/Label_character_lv"),
    Part<UILabel>("Panel_mid/CurrentCrew/Sprite_character_bg/Label_character_name"),
    Part<UITexture>("Panel_mid/CurrentCrew/Sprite_character_bg/Sprite_character"),
    Part<UISprite>("Panel_mid/CurrentCrew/Sprite_character_bg/Sprite_character_frame"),
    Part<UISprite>("Panel_mid/CurrentCrew/Sprite_character_bg/Sprite_grad"),
    Part<UISprite>("Panel_mid/CurrentCrew/Sprite_character_bg/Sprite_empty", kHidden),
    Bind<&C::goSelectCrew>("Panel_mid/SelectCrew"),
    Bind<&C::m_lbSelectCrew>("Panel_mid/SelectCrew/Label_heading"),
    Part("Panel_mid/SelectCrew/AttribLabelList_type_1", kHidden),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_1/Label_attrib_1"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_1/Label_attrib_value_1"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_1/Label_attrib_change_value_1"),
    Part<UISprite>("Panel_mid/SelectCrew/AttribLabelList_type_1/Sprite_arrow_1", kHidden),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_1/Label_attrib_2"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_1/Label_attrib_value_2"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_1/Label_attrib_change_value_2"),
    Part<UISprite>("Panel_mid/SelectCrew/AttribLabelList_type_1/Sprite_arrow_2", kHidden),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_1/Label_attrib_3"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_1/Label_attrib_value_3"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_1/Label_attrib_change_value_3"),
    Part<UISprite>("Panel_mid/SelectCrew/AttribLabelList_type_1/Sprite_arrow_3", kHidden),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_1/Label_attrib_4"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_1/Label_attrib_value_4"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_1/Label_attrib_change_value_4"),
    Part<UISprite>("Panel_mid/SelectCrew/AttribLabelList_type_1/Sprite_arrow_4", kHidden),
    Part("Panel_mid/SelectCrew/AttribLabelList_type_2", kHidden),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_1"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_value_1"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_change_value_1"),
    Part<UISprite>("Panel_mid/SelectCrew/AttribLabelList_type_2/Sprite_arrow_1", kHidden),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_2"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_value_2"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_change_value_2"),
    Part<UISprite>("Panel_mid/SelectCrew/AttribLabelList_type_2/Sprite_arrow_2", kHidden),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_3"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_value_3"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_change_value_3"),
    Part<UISprite>("Panel_mid/SelectCrew/AttribLabelList_type_2/Sprite_arrow_3", kHidden),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_4"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_value_4"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_change_value_4"),
    Part<UISprite>("Panel_mid/SelectCrew/AttribLabelList_type_2/Sprite_arrow_4", kHidden),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_5"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_value_5"),
    Part<UILabel>("Panel_mid/SelectCrew/AttribLabelList_type_2/Label_attrib_change_value_5"),
    Part<UISprite>("Panel_mid/SelectCrew/AttribLabelList_type_2/Sprite_arrow_5", kHidden),
    Part<UISprite>("Panel_mid/SelectCrew/Sprite_character_bg"),
    Part<UILabel>("Panel_mid/SelectCrew/Sprite_character_bg/Label_character_lv"),
    Part<UILabel>("Panel_mid/SelectCrew/Sprite_character_bg/Label_character_name"),
    Part<UITexture>("Panel_mid/SelectCrew/Sprite_character_bg/Sprite_character"),
    Part<UISprite>("Panel_mid/SelectCrew/Sprite_character_bg/Sprite_character_frame"),
    Part<UISprite>("Panel_mid/SelectCrew/Sprite_character_bg/Sprite_grad"),
    Part<UISprite>("Panel_mid/SelectCrew/Sprite_character_bg/Sprite_empty", kHidden),
    Bind<&C::textureChangeArrowRight>("Panel_mid/Texture_arrow_right", kHidden),
    Bind<&C::textureChangeArrowLeft>("Panel_mid/Texture_arrow_left", kHidden),
    Bind<&C::labelButtonChange>("Panel_mid/Button_change/Label_caption"),
    Bind<&C::m_spChangeButtonPressed>("Panel_mid/Button_change/Sprite_pressed", kHidden),
    Part<UILabel>("Panel_mid/Button_fire/Label_caption"),
    Bind<&C::m_spFireButtonPressed>("Panel_mid/Button_fire/Sprite_pressed", kHidden),
    Part("Panel_bg", kHidden),
    Part<UIPanel>("Panel_crew_scroll_view", kHidden),
    Part<UIScrollView>("Panel_crew_scroll_view"),
    Part<UIGrid>("Panel_crew_scroll_view/Grid"),
    Bind<&C::m_crewScrollManager>("Panel_crew_scroll_view/Grid"),
};
// Each path is the button object itself, the parent of the caption and pressed sprite listed
// above. All three handlers work behind enableClick, so a tap before the list is ready, or while
// another flow runs, starts nothing. The device's back key has no entry here, as AddPopupDelegate
// subscribes to it at run time. Cards are missing as well, since they belong to their own prefab
// and not to this one.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnBackButtonClicked>("Panel_top/Button_back"),
    Click<&C::OnChangeButtonClicked>("Panel_mid/Button_change"),
    Click<&C::OnFireButtonClicked>("Panel_mid/Button_fire"),
};
} // namespace UICrewSystemChangeScreen

// The name is bundle, slash, asset, and both halves must match the two strings ReloadChange passes
// when the screen loads itself anew. The tables have to be defined above this line, because a
// constexpr object needs its initializers complete at this point.
inline constexpr ScreenDescription kUICrewSystemChangeScreen{"UICrewSystem/CrewSystemChange",
                                                             UICrewSystemChangeScreen::kWidgets,
                                                             UICrewSystemChangeScreen::kButtons};

// The parameter has no name because only its type matters: it lets overload resolution choose the
// description for a screen class, and the pointer is never read, so a null one works too. The
// returned reference is to a constant with static storage, so it stays valid for the whole run.
constexpr const ScreenDescription& ScreenDescriptionOf(const UICrewSystemChange*) {
    return kUICrewSystemChangeScreen;
}

// A card of the list, "CrewItem": the crew card with the team and selection marks; its click is the
// message the list gives it.
namespace CrewListItemScreen {
// Paths start at the card itself. The names under "Sprite_character_bg" repeat those of a detail
// panel, which is why ShowSelectedCrewDetailInfo can build a CrewChangePanel on a card and read
// its level and name. "Sprite_selected" is the mark that method switches when the pick moves from
// one card to another, so it starts hidden. The table may share the name kWidgets with the
// screen's own because each has its own namespace.
inline constexpr ScreenWidget kWidgets[] = {
    Part<UISprite>("Sprite_character_bg"),
    Part<UILabel>("Sprite_character_bg/Label_character_lv"),
    Part<UILabel>("Sprite_character_bg/Label_character_name"),
    Part<UITexture>("Sprite_character_bg/Sprite_character"),
    Part<UISprite>("Sprite_character_bg/Sprite_character_frame"),
    Part<UISprite>("Sprite_character_bg/Sprite_grad"),
    Part<UISprite>("Sprite_character_bg/Sprite_empty", kHidden),
    Part<UISprite>("Sprite_character_bg/Sprite_current_mark", kHidden),
    Part<UISprite>("Sprite_character_bg/Sprite_selected", kHidden),
};
} // namespace CrewListItemScreen

// Only widgets are given and the button table is left out, since a card's click is not bound to a
// fixed method here. The card shares the bundle name "UICrewSystem" with the screen but is an
// asset of its own, so its paths don't appear in the screen's table.
inline constexpr ScreenDescription kCrewListItemScreen{"UICrewSystem/CrewItem", CrewListItemScreen::kWidgets};

} // namespace Game
