// Tools/ContentBuilder/GameContent/CrewScoutPrefab.cpp
#include "Tools/ContentBuilder/GameContent/CrewScoutPrefab.h"

#include "Assets/crew/UICrewSystemScoutScreen.h"
#include "Assets/ui/UISlider.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/CrewPrefabs.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>
#include <tuple>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace scout_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kTextColor;

constexpr ColorLayout kWhiteText{1, 1, 1, 1};
// The shade laid over a pressed button, black at 0.35 alpha.
constexpr ColorLayout kDim{0, 0, 0, 0.35f};
// The same 180 by 250 as the card on the other crew screens, but held separately, so both have to
// change together.
constexpr int32_t kCardWidth = 180;
constexpr int32_t kCardHeight = 250;

// A bar's button draws its caption in its middle; a scout's card, over its count and price, at its top.
bool PlaceButton(LobbyLayout& layout, const std::string& path, const char* caption, float x, float y,
                 float width, float height, float captionY = 0) {
    // The ground and caption are the layout's own and do not affect the result, which tells only
    // whether the button and its pressed look were placed.
    GameObject* button = layout.Place(path.c_str(), {x, y, width, height});
    if (button == nullptr)
        return false;
    // The sizes are cast because a look holds whole numbers, and a braced list does not allow a
    // float to narrow to an integer.
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton,
                            {0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height), 12});
    layout.DecorationLabel(*button, "Label_caption", caption, 20,
                           {0, captionY, static_cast<int32_t>(width) - 10, 24, 14, kTextColor});
    // At depth 15 the shade covers the caption at 14 as well, and with it the price and bonus that
    // a scout's button holds at the same depth.
    return layout.Sprite((path + "/Sprite_pressed").c_str(), "white",
                         {0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height), 15, kDim}) != nullptr;
}

// A result card: the crew card's parts over its ground, then its back and its white flash on top.
bool PlaceResultCard(LobbyLayout& layout, const std::string& card) {
    // The parts use depths 0 to 10 and the view's effects start at 15, so a part added to the card
    // should stay under that.
    bool placed = layout.Sprite(card.c_str(), "cw_card_base", {0, 70, kCardWidth, kCardHeight, 0}) != nullptr;
    placed = layout.Label((card + "/Label_character_lv").c_str(), "", 18, {-60, 105, 50, 22, 6, kWhiteText}) && placed;
    placed = layout.Label((card + "/Label_character_name").c_str(), "", 18, {0, -85, 170, 22, 5, kWhiteText}) && placed;
    if (ScriptBehaviour* portrait = layout.Widget((card + "/Sprite_character").c_str(), {0, 10}))
        DemoData::Place(*portrait, {0, 10, 120, 120, 1});
    else
        placed = false;
    placed = layout.Sprite((card + "/Sprite_character_frame").c_str(), "cw_card_cover_0", {0, 10, 128, 128, 2}) && placed;
    // The strip hangs on the frame: 8 high around -70, it spans -74 to -66, just under the frame's
    // bottom edge at -64.
    placed = layout.Sprite((card + "/Sprite_character_frame/Sprite_color").c_str(), "white",
                           {0, -70, 128, 8, 3}) && placed;
    placed = layout.Sprite((card + "/Sprite_grad").c_str(), "popup_c0", {60, 105, 40, 22, 4}) && placed;
    placed = layout.Sprite((card + "/Sprite_empty").c_str(), "card_box_s", {0, 0, kCardWidth, kCardHeight, 5}) && placed;
    // Depth 8 clears the level label at 6, the highest part of the card's face, so the back hides
    // the face whole. The white at 10 then covers the back too.
    placed = layout.Sprite((card + "/Sprite_card_back").c_str(), "button", {0, 0, kCardWidth, kCardHeight, 8}) && placed;
    placed = layout.Sprite((card + "/Sprite_white").c_str(), "white", {0, 0, kCardWidth, kCardHeight, 10}) && placed;
    return placed;
}

// A texture mark with a caption of the layout's own, so that it shows without a picture.
bool PlaceMark(LobbyLayout& layout, const std::string& path, const char* caption) {
    // Every mark placed here lands on the same spot, with its ground at depth 39, its picture at
    // 40 and its caption at 42, so two marks shown at once would cover each other.
    ScriptBehaviour* mark = layout.Widget(path.c_str(), {0, 289});
    if (mark == nullptr)
        return false;
    DemoData::Place(*mark, {0, 289, 160, 60, 40});
    layout.DecorationLabel(*mark->GetGameObject(), "Label_mark", caption, 36, {0, 20, 160, 40, 42, {1, 0.85f, 0.1f, 1}});
    return layout.Sprite((path + "/Sprite_new_bg").c_str(), "white", {0, 0, 160, 60, 39}) != nullptr;
}

// Makes a slider whose fill is a sprite of the layout's own. Returns null when either the slider
// or its fill cannot be made, so a bar that is returned has its foreground set.
ScriptBehaviour* PlaceBar(LobbyLayout& layout, const std::string& path, float y, int32_t depth, ColorLayout fill) {
    ScriptBehaviour* bar = layout.Widget(path.c_str(), {0, y});
    if (bar == nullptr)
        return nullptr;
    // The fill's x of -200 is the left end of the 400 wide track that the bars run over.
    ScriptBehaviour* fore = layout.DecorationSprite(*bar->GetGameObject(), "Foreground", "white", {-200, 0, 400, 16, depth, fill});
    if (fore == nullptr)
        return nullptr;
    // The fill is not placed through a path, so the slider is told of it by hand; without this it
    // would have no widget to show its value with.
    DemoData::LayoutOf<Game::UISlider>(*bar).foregroundWidget = &DemoData::LayoutOf<Game::UIWidget>(*fore);
    return bar;
}

// Lays out the experience box with two bars over one track. The ground is made first and ends the
// method when missing, since the track hangs on its object.
bool PlaceExperience(LobbyLayout& layout) {
    const std::string panel = "Panel_run_scout/Sprite_exp_bg";
    ScriptBehaviour* ground = layout.Sprite(panel.c_str(), "dialog", {0, -170, 520, 120, 30});
    if (ground == nullptr)
        return false;
    bool placed = true;
    placed = layout.Label((panel + "/Label_exp_detail").c_str(), "", 18, {0, 40, 400, 22, 33, kTextColor}) && placed;
    placed = layout.Label((panel + "/Label_lv_before").c_str(), "", 22, {-230, 0, 40, 26, 33, kTextColor}) && placed;
    placed = layout.Label((panel + "/Label_lv_after").c_str(), "", 22, {230, 0, 40, 26, 33, kTextColor}) && placed;
    placed = layout.Label((panel + "/Label_lv_up").c_str(), "LEVEL UP", 20, {0, -30, 200, 24, 33, {0.1f, 0.5f, 0.9f, 1}}) &&
             placed;
    layout.DecorationSprite(*ground->GetGameObject(), "Sprite_track", "white", {0, 0, 400, 16, 31, {0.2f, 0.2f, 0.25f, 1}});
    // The later level lies one depth under the earlier one, so it shows only where the earlier one
    // ends. With fills of 280 and 120 out of 400, the blue is seen over the last 160, which is the
    // gain.
    placed = PlaceBar(layout, panel + "/Progress_exp_after", 0, 32, {0.35f, 0.6f, 0.91f, 1}) != nullptr && placed;
    placed = PlaceBar(layout, panel + "/Progress_exp_before", 0, 33, {0.95f, 0.75f, 0.2f, 1}) != nullptr && placed;
    // At depth 32 the glow lies behind the "LEVEL UP" text at 33.
    placed = layout.Sprite((panel + "/Sprite_lv_ani").c_str(), "white", {0, -30, 220, 28, 32, {1, 1, 0.6f, 0.6f}}) && placed;
    return placed;
}

// Lays out one list of attribute rows. The list stands where the experience box does and at much
// the same depths, so only one of them can be read at a time.
bool PlaceAttributes(LobbyLayout& layout, const char* list, int32_t rows) {
    const std::string at = std::string("Panel_run_scout/") + list;
    bool placed = layout.Place(at.c_str(), {0, -170}) != nullptr;
    for (int32_t row = 1; row <= rows; ++row) {
        const std::string n = std::to_string(row);
        const std::string bg = at + "/Sprite_attrib_bg_" + n;
        // Rows are 28 high and 32 apart, which leaves 4 between them: row 1 is at 60, row 4 at -36
        // and row 5 at -68.
        const float y = 60.0f - 32.0f * (row - 1);
        placed = layout.Sprite(bg.c_str(), "dialog", {0, y, 520, 28, 30}) && placed;
        // The row's number is in the ground's name and again in each part's name, so both have to
        // come from the same n.
        placed = layout.Label((bg + "/Label_attrib_" + n).c_str(), "", 16, {-130, 10, 240, 20, 31, kTextColor}) && placed;
        placed = layout.Label((bg + "/Label_attrib_value_" + n).c_str(), "", 16, {80, 10, 90, 20, 31, kTextColor}) && placed;
        placed = layout.Label((bg + "/Label_attrib_change_value_" + n).c_str(), "", 16, {170, 10, 70, 20, 31, kTextColor}) &&
                 placed;
        placed = layout.Sprite((bg + "/Sprite_arrow_" + n).c_str(), "", {230, 0, 18, 18, 32}) && placed;
    }
    return placed;
}

// Lays out the view where a scout is chosen: the top bar with its buttons and balances, and the
// two scout buttons below.
bool PlaceSelection(LobbyLayout& layout) {
    bool placed = true;
    if (GameObject* top = layout.Place("Panel_top", {0, 300})) {
        layout.DecorationSprite(*top, "Sprite_bg", kSpriteDialog, {0, 0, 1000, 90, 0});
        if (ScriptBehaviour* title =
                layout.DecorationLabel(*top, "Label_title", "Scout", 30, {0, 16, 200, 36, 1, kTextColor}))
            DemoData::CentreText(*title);
    } else {
        placed = false;
    }
    placed = PlaceButton(layout, "Panel_top/Button_back", "Back", -400, 0, 150, 52) && placed;
    placed = PlaceButton(layout, "Panel_top/Button_trophy", "Gems +", 400, 0, 150, 52) && placed;
    // The balances start at their labels' left, their currencies' icons just before them.
    for (const auto& [path, x, icon] : {std::tuple<const char*, float, const char*>{"Panel_top/Label_gem", 150, "comm_class_star"},
                                        {"Panel_top/Label_coin", -150, "comm_class_coin"}}) {
        ScriptBehaviour* balance = layout.Label(path, "", 22, {x, 12, 140, 26, 2, kTextColor});
        // The icon is 24 wide around -84, so it ends at -72, 2 short of the left edge of a label
        // 140 wide.
        placed = balance != nullptr &&
                 layout.DecorationSprite(*balance->GetGameObject(), "Sprite_icon", icon, {-84, 0, 24, 24, 2}) && placed;
    }
    if (GameObject* mid = layout.Place("Panel_mid", {0, -40}))
        layout.DecorationSprite(*mid, "Sprite_bg", kSpriteDialog, {0, 0, 1000, 560, 0});
    else
        placed = false;
    // A scout is paid in stars; its bonus, as the scout table gives it, is coins for the normal
    // scout and a gacha coupon for the veteran's. The numbers stand centred, their icons left of
    // the widest the prices and bonuses run to.
    for (const auto& [path, caption, x, bonus] :
         {std::tuple<const char*, const char*, float, const char*>{"Panel_mid/Button_normal_scout", "Scout", -220, "comm_class_coin"},
          {"Panel_mid/Button_veteran_scout", "Veteran scout", 220, "comm_class_coupon"}}) {
        // The buttons are 300 high, so a caption at 130 stands 20 below the top edge and leaves
        // the middle to the price and bonus.
        placed = PlaceButton(layout, path, caption, x, 0, 320, 300, 130) && placed;
        for (const auto& [label, size, look, icon, iconLook] :
             {std::tuple<const char*, int32_t, DemoData::WidgetLook, const char*, DemoData::WidgetLook>{
                  "/Label_cost", 26, {0, -40, 280, 30, 14, kTextColor}, "comm_class_star", {-56, 0, 28, 28, 14}},
              {"/Label_bonus", 20, {0, -90, 280, 24, 14, kTextColor}, bonus, {-46, 0, 24, 24, 14}}}) {
            // The labels are children of the button, so their places count from its middle. The
            // price's icon ends at -42 and the bonus's at -34, which leaves centred text 84 and 68
            // wide before it touches them.
            ScriptBehaviour* value = layout.Label((std::string(path) + label).c_str(), "", size, look);
            if (value != nullptr)
                DemoData::CentreText(*value);
            placed = value != nullptr && layout.DecorationSprite(*value->GetGameObject(), "Sprite_icon", icon, iconLook) &&
                     placed;
        }
    }
    return placed;
}

// A plain object the screen switches, drawn by a sprite of the layout's own.
bool PlaceEffect(LobbyLayout& layout, const char* path, const char* sprite, const DemoData::WidgetLook& look) {
    // The position goes to the object and the rest of the look to the sprite at 0, 0 inside it, so
    // that the offset is not applied twice.
    GameObject* effect = layout.Place(path, {look.x, look.y});
    return effect != nullptr &&
           layout.DecorationSprite(*effect, "Sprite_look", sprite, {0, 0, look.width, look.height, look.depth, look.color});
}

// Lays out the view that shows a scout's outcome: the ground, the two cards, the marks, the
// experience box, the attribute lists and the effects. All parts are tried even after a failure,
// and the result tells whether every one was placed.
bool PlaceResult(LobbyLayout& layout, MenuScreenContent& content) {
    bool placed = layout.Place("Panel_bg", {0, 0}) != nullptr;
    if (ScriptBehaviour* ground = layout.Widget("Panel_bg/Texture", {0, 0})) {
        DemoData::Place(*ground, {0, 0, kScreenCoverWidth, kScreenCoverHeight, 0});
        // The touch box is as large as the cover, so a tap is taken across the whole ground and
        // not just on the bar that asks for it.
        placed = content.AddTouchBox(*ground->GetGameObject(), kScreenCoverWidth, kScreenCoverHeight) && placed;
    } else {
        placed = false;
    }
    placed = layout.Place("Panel_run_scout", {0, 0}) != nullptr && placed;
    // Depth 60 is above everything else in this view, whose next highest part is the coin value at
    // 46, so the white can cover it all.
    placed = layout.Sprite("Panel_run_scout/Sprite_white_bg", "white",
                           {0, 0, kScreenCoverWidth, kScreenCoverHeight, 60}) && placed;
    if (ScriptBehaviour* beam = layout.Widget("Panel_run_scout/Texture_high_beam", {0, 70}))
        DemoData::Place(*beam, {0, 70, 300, 500, 1});
    else
        placed = false;
    placed = PlaceResultCard(layout, Game::UICrewSystemScoutScreen::kLeftCard) && placed;
    placed = PlaceResultCard(layout, Game::UICrewSystemScoutScreen::kRightCard) && placed;
    placed = PlaceMark(layout, "Panel_run_scout/Sprite_new", "NEW") && placed;
    placed = PlaceMark(layout, "Panel_run_scout/Sprite_max", "MAX") && placed;
    // Depths 45 and 46 keep the coin box and its value over the marks, which end at 42.
    placed = layout.Sprite("Panel_run_scout/Sprite_max_coin", "dialog", {205, 70, 200, 60, 45}) && placed;
    placed = layout.Label("Panel_run_scout/Sprite_max_coin/Label_max_coin_value", "", 28, {0, 15, 180, 32, 46, kTextColor}) &&
             placed;
    placed = PlaceExperience(layout) && placed;
    // Four and five rows, as in the change screen's detail panels.
    placed = PlaceAttributes(layout, "AttribLabelList_type_1", 4) && placed;
    placed = PlaceAttributes(layout, "AttribLabelList_type_2", 5) && placed;
    // This bar and the plain one below share one spot; at depth 30 against 29, this one covers the
    // other while both are shown.
    placed = layout.Sprite("Panel_run_scout/Sprite_touch_me_bot_bg", "dialog", {0, -330, 1000, 50, 30}) && placed;
    placed = layout.Label("Panel_run_scout/Sprite_touch_me_bot_bg/Label_touch_me", "Touch to go on", 20,
                          {0, 12, 600, 24, 31, kTextColor}) && placed;
    placed = layout.Sprite("Panel_run_scout/Sprite_bot_bg", "dialog", {0, -330, 1000, 50, 29}) && placed;
    // The object is placed before its label, whose path runs below it.
    placed = PlaceEffect(layout, "Panel_run_scout/Sprite_bonus", "dialog", {380, 260, 200, 60, 30}) && placed;
    placed = layout.Label("Panel_run_scout/Sprite_bonus/Label_bonus_value", "", 22, {0, 14, 180, 26, 31, kTextColor}) && placed;
    placed = layout.Label("Panel_run_scout/Label_crew_job", "", 26, {0, 260, 300, 30, 31, kWhiteText}) && placed;
    // Half clear and at depth 15, the burst tints the cards under it rather than hiding them.
    placed = PlaceEffect(layout, "Panel_run_scout/Sprite_light_explosion", "white", {0, 70, 420, 420, 15, {1, 0.95f, 0.7f, 0.5f}}) &&
             placed;
    // At 200 by 270 the twinkle reaches 10 past a 180 by 250 card on every side.
    placed = PlaceEffect(layout, "Panel_run_scout/Sprite_twinkle", "white", {-205, 70, 200, 270, 16, {1, 1, 0.8f, 0.4f}}) && placed;
    placed = PlaceEffect(layout, "Panel_run_scout/Sprite_screen_sparkle", "white",
                         {0, 0, kScreenCoverWidth, kScreenCoverHeight, 1, {0.2f, 0.25f, 0.45f, 1}}) &&
             placed;
    return placed;
}

} // namespace scout_layout

GameObject* AddCrewScoutScreenPrefab(DemoContent& prefab) {
    using namespace scout_layout;
    return AddCrewScreenPrefab(prefab, "CrewSystemScout", "UICrewSystemScout", Game::kUICrewSystemScoutScreen,
                               [](LobbyLayout& layout, MenuScreenContent& content) {
                                   // The selection is not tried when the result view fails, as the
                                   // prefab is given up in that case anyway.
                                   return PlaceResult(layout, content) && PlaceSelection(layout);
                               });
}

} // namespace Orvex
