// Tools/ContentBuilder/GameContent/CrewPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/CrewPrefabs.h"
#include "Tools/ContentBuilder/GameContent/CollectionLayoutParts.h"

#include "Assets/crew/CrewScripts.h"
#include "Assets/crew/UICrewSystemChangeScreen.h"
#include "Assets/crew/UICrewSystemMainScreen.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace crew_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kTextColor;

constexpr const char* kAtlasName = "CrewSystemAtlas";
// Over the lobby's panels and under the common pop-up's.
constexpr int32_t kScreenDepth = 150;
// Under the screen's panels and its card list's.
constexpr int32_t kCrewGroundDepth = -100;
constexpr ColorLayout kWhiteText{1, 1, 1, 1};
constexpr ColorLayout kLockedGround{0.25f, 0.25f, 0.3f, 1};
// The change screen's list builds on this width: its cells are 20 wider, and a card's middle
// stands at half of it plus 10 from the cell's left edge, so both follow when it changes.
constexpr int32_t kCrewCardWidth = 180;
constexpr int32_t kCrewCardHeight = 250;

// The button's ground, its caption over the pressed look, which is shown while the press lasts.
void PlaceButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y) {
    // The ground is at depth 12, the pressed shade at 13 and the caption at 14; a part added to
    // the button has to fit between these.
    if (GameObject* button = layout.Place(path, {x, y, 150, 52}))
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 150, 52, 12});
    layout.Label((std::string(path) + "/Label_caption").c_str(), caption, 20, {0, 0, 140, 24, 14, kTextColor});
    // Black at 0.35 alpha over the button's whole 150 by 52 darkens the ground and leaves the
    // caption at full strength.
    layout.Sprite((std::string(path) + "/Sprite_pressed").c_str(), "white", {0, 0, 150, 52, 13, {0, 0, 0, 0.35f}});
}

// The card's parts below its "Sprite_character_bg", at the prefix.
bool PlaceCard(LobbyLayout& layout, const std::string& card, float x, float y) {
    // Each later call stands left of "&& placed", so a part is still placed after an earlier one
    // failed and the flag only remembers the failure. With placed first, the && would skip every
    // part after the first failure.
    bool placed = layout.Sprite(card.c_str(), "cw_card_base", {x, y, kCrewCardWidth, kCrewCardHeight, 2}) != nullptr;
    placed = layout.Label((card + "/Label_character_lv").c_str(), "", 18, {-60, 105, 50, 22, 6, kWhiteText}) && placed;
    placed = layout.Label((card + "/Label_character_name").c_str(), "", 18, {0, -85, 170, 22, 6, kWhiteText}) && placed;
    // The portrait is a plain widget rather than an atlas sprite: Widget only puts it at its path,
    // and Place then gives it its size and depth. The null check has to come first because Place
    // needs the object.
    if (ScriptBehaviour* portrait = layout.Widget((card + "/Sprite_character").c_str(), {0, 10}))
        DemoData::Place(*portrait, {0, 10, 120, 120, 4});
    else
        placed = false;
    // At 128 against the portrait's 120, the frame stands out by 4 on each side.
    placed = layout.Sprite((card + "/Sprite_character_frame").c_str(), "cw_card_cover_0",
                           {0, 10, 128, 128, 3}) && placed;
    placed = layout.Sprite((card + "/Sprite_grad").c_str(), "popup_c0", {60, 105, 40, 22, 6}) && placed;
    // Depth 5 puts the empty box over the frame at 3 and the portrait at 4, but under the labels
    // and the grade mark at 6, so it hides the picture and not the text.
    placed = layout.Sprite((card + "/Sprite_empty").c_str(), "card_box_s", {0, 0, kCrewCardWidth, kCrewCardHeight, 5}) && placed;
    return placed;
}

// Lays out one job's slot and adds exactly one entry to each of the three lists, a null included
// when a widget could not be made. The lists therefore stay in step, and an entry's position is
// job - 1 as long as the slots are placed in job order from 1.
bool PlaceTeamSlot(LobbyLayout& layout, MenuScreenContent& content, int32_t job, std::vector<ScriptBehaviour*>& pressed,
                   std::vector<ScriptBehaviour*>& badges, std::vector<ScriptBehaviour*>& captions) {
    const std::string slot = std::string(Game::UICrewSystemMainScreen::kTeamList) + "/Sprite_" + std::to_string(job);
    // Jobs 1 to 4 stand at -330, -110, 110 and 330, centred on the row, with 40 between cards that
    // are 180 wide.
    const float x = -330.0f + 220.0f * (job - 1);
    bool placed = layout.Place(slot.c_str(), {x, 20}) != nullptr;
    // A locked slot is the empty slot darkened, its padlock between what the job gives and the level
    // that opens it.
    ScriptBehaviour* locked = layout.Sprite((slot + "/Sprite_locked_bg").c_str(), "card_box_s",
                                            {0, 0, kCrewCardWidth, kCrewCardHeight, 1, kLockedGround});
    // Here the null check leads the chain, since the padlock hangs on the locked ground's own
    // object.
    placed = locked != nullptr &&
             layout.DecorationSprite(*locked->GetGameObject(), "Sprite_lock", "cw_card_lock", {0, 0, 40, 40, 2}) &&
             placed;
    placed = layout.Label((slot + "/Sprite_locked_bg/Label_crew_info").c_str(), "", 16,
                          {0, 40, 170, 60, 2, kWhiteText}) && placed;
    placed = layout.Label((slot + "/Sprite_locked_bg/Label_rank_value").c_str(), "", 28,
                          {0, -40, 100, 34, 2, kWhiteText}) && placed;
    placed = layout.Sprite((slot + "/Sprite_empty").c_str(), "card_box_s", {0, 0, kCrewCardWidth, kCrewCardHeight, 1}) && placed;
    // Over the card's ground, which the screen shows as the empty box while the slot is empty.
    placed = layout.Label((slot + "/Sprite_empty/Label_crew_info").c_str(), "", 16,
                          {0, 11, 170, 60, 3, kTextColor}) && placed;
    // The detail panels and the list's card go through PlaceCard too, so a part moved there moves
    // in all of them.
    placed = PlaceCard(layout, slot + "/Sprite_character_bg", 0, 0) && placed;
    const std::string button = slot + "/Sprite_change_button";
    // The button is 50 high around -165, so its top edge is at -140, 15 below the card's bottom
    // edge at -125.
    if (GameObject* made = layout.Place(button.c_str(), {0, -165})) {
        layout.DecorationSprite(*made, "Sprite_bg", kSpriteButton, {0, 0, 180, 50, 7});
        // The screen adds the button's message when it shows the team; the touch box takes the tap.
        placed = content.AddTouchBox(*made, 180, 50) && placed;
    } else {
        placed = false;
    }
    // From here on the depths run 7 for the ground, 8 for the pressed shade, 9 for the caption and
    // 10 for the badge, all above the card's highest part at 6.
    captions.push_back(layout.Caption((button + "/Label_change").c_str(), "", 18, {0, 0, 170, 24, 9, kTextColor}));
    pressed.push_back(layout.Sprite((button + "/Sprite_pressed").c_str(), "white", {0, 0, 180, 50, 8, {0, 0, 0, 0.35f}}));
    // At 80, 22 the 24 wide badge sits on the button's top right corner and juts out by 2 to the
    // right and 9 upwards.
    badges.push_back(layout.Sprite((button + "/Sprite_new").c_str(), "mn_new", {80, 22, 24, 24, 10}));
    // Each back() is the entry this call has just pushed, so a missing widget fails this slot even
    // though its null stays in the list.
    return placed && captions.back() != nullptr && pressed.back() != nullptr && badges.back() != nullptr;
}

// A detail panel: its heading, both attribute lists (the job's is shown when the screen fills it)
// and its card.
bool PlaceDetailPanel(LobbyLayout& layout, const std::string& base, float x, bool select) {
    // With select set, each attribute row also gets a change value and an arrow. Without it the
    // rows hold just a name and a value.
    bool placed = layout.Place(base.c_str(), {x, 20}) != nullptr;
    // Decoration hands back a reference, so it is asked for only when the panel was placed.
    if (GameObject* panel = placed ? &layout.Builder().Decoration(base.c_str()) : nullptr)
        layout.DecorationSprite(*panel, "Sprite_ground", kSpriteDialog, {0, 30, 440, 360, 0});
    placed = layout.Label((base + "/Label_heading").c_str(), "", 20, {0, 200, 420, 26, 2, kTextColor}) && placed;
    placed = PlaceCard(layout, base + "/Sprite_character_bg", -110, 40) && placed;
    for (const auto& [list, rows] : {std::pair<const char*, int32_t>{"AttribLabelList_type_1", 4},
                                     std::pair<const char*, int32_t>{"AttribLabelList_type_2", 5}}) {
        const std::string at = base + "/" + list;
        // Both lists stand at the same point, one with four rows and one with five, so they would
        // overlap if shown together.
        placed = layout.Place(at.c_str(), {90, 140}) != nullptr && placed;
        for (int32_t row = 1; row <= rows; ++row) {
            // Rows count from 1, as their names do, and go down 40 each: row 1 is at 0 and row 5
            // at -160 below the list's own position.
            const float y = -40.0f * (row - 1);
            const std::string n = std::to_string(row);
            placed = layout.Label((at + "/Label_attrib_" + n).c_str(), "", 16, {-30, y + 10, 140, 20, 2, kTextColor}) &&
                     placed;
            placed = layout.Label((at + "/Label_attrib_value_" + n).c_str(), "", 16, {60, y + 10, 70, 20, 2, kTextColor}) &&
                     placed;
            if (select) {
                placed = layout.Label((at + "/Label_attrib_change_value_" + n).c_str(), "", 16,
                                      {115, y + 10, 50, 20, 2, kTextColor}) && placed;
                placed = layout.Sprite((at + "/Sprite_arrow_" + n).c_str(), "", {150, y, 18, 18, 3}) && placed;
            }
        }
    }
    return placed;
}

// Builds the card that the change screen's list refers to. It has its own root, description and
// builder, but shares the caller's art, screen script and components list, so the scripts gathered
// for the card are enabled along with the screen's.
GameObject* AddCrewItemPrefab(DemoContent& prefab, const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components,
                              ScriptBehaviour& screen) {
    GameObject* item = prefab.AddGameObject("CrewItem");
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *item, Game::kCrewListItemScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen.GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    // The list stands at its left edge: the card's middle half a card and a margin to its right.
    bool placed = PlaceCard(layout, "Sprite_character_bg", kCrewCardWidth / 2 + 10, 0);
    // Depth 7 keeps the mark above all of PlaceCard's parts, which end at 6.
    placed = layout.Sprite("Sprite_character_bg/Sprite_current_mark", "white", {-70, -100, 24, 24, 7, {0.2f, 0.8f, 1, 1}}) &&
             placed;
    // One depth below the card's base and 10 larger both ways, so only a rim of 5 shows around a
    // selected card.
    placed = layout.Sprite("Sprite_character_bg/Sprite_selected", "button", {0, 0, kCrewCardWidth + 10, kCrewCardHeight + 10, 1}) &&
             placed;
    item->SetActive(true);
    // Finish runs only when every part was placed; either failure gives the caller null.
    return placed && builder.Finish() ? item : nullptr;
}

} // namespace crew_layout

// Follows the steps of AddCrewScreenPrefab, but adds the list's card between the atlas and the
// layout: the card draws from the atlas, and the list at the end needs the finished card. A change
// to the common steps belongs in both functions.
GameObject* AddCrewChangeScreenPrefab(DemoContent& prefab) {
    using namespace crew_layout;
    // Comes before the AddScript calls, which ask for the crew's scripts by assembly and class
    // name.
    Game::RegisterCrewScripts();
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("CrewSystemChange");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kCrewAssemblyName, "", "UICrewSystemChange");
    // The order of these tests matters: the scripts are checked before screen is used, and the
    // atlas is read only after AddShapedCellArt has succeeded in filling the art.
    if (panel == nullptr || screen == nullptr ||
        !DemoData::AddShapedCellArt(prefab, *root, art, kAtlasName, kCrewAtlasSprites, kCrewAtlasCells) ||
        !DemoContent::SetScriptReference(*screen, "atlasCrewSystem", *art.atlas))
        return nullptr;
    art.atlas->GetGameObject()->SetName(kAtlasName);
    GameObject* item = AddCrewItemPrefab(prefab, art, components, *screen);
    if (item == nullptr)
        return nullptr;
    DemoData::SetPanelShown(*panel);
    // These two were added straight to the root, so they are put into the list by hand; the loop
    // at the end enables only what the list holds.
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kUICrewSystemChangeScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    bool placed = layout.ScreenGround(kCrewGroundDepth);
    if (GameObject* top = layout.Place("Panel_top", {0, 320}))
        layout.DecorationSprite(*top, "Sprite_bg", kSpriteDialog, {0, 0, 1000, 70, 0});
    else
        placed = false;
    // The text is left empty here, while the main screen's title is a fixed "Crew" of the layout's
    // own.
    ScriptBehaviour* title = layout.Label("Panel_top/Label_title", "", 28, {0, 16, 400, 34, 1, kTextColor});
    if (title != nullptr)
        DemoData::CentreText(*title);
    placed = title != nullptr && placed;
    PlaceButton(layout, "Panel_top/Button_back", "Back", -400, 0);
    placed = layout.Place("Panel_bg", {0, 0}) != nullptr && placed;
    placed = layout.Place("Panel_mid", {0, 40}) != nullptr && placed;
    placed = PlaceDetailPanel(layout, Game::UICrewSystemChangeScreen::kCurrentCrew, -250, false) && placed;
    // Only this panel, on the right, asks for the change values and arrows.
    placed = PlaceDetailPanel(layout, Game::UICrewSystemChangeScreen::kSelectCrew, 250, true) && placed;
    for (const auto& [path, x] : {std::pair<const char*, float>{"Panel_mid/Texture_arrow_right", -5},
                                  std::pair<const char*, float>{"Panel_mid/Texture_arrow_left", 25}}) {
        // The arrows are 24 wide with their middles 30 apart, which leaves 6 between them.
        if (ScriptBehaviour* arrow = layout.Widget(path, {x, 40}))
            DemoData::Place(*arrow, {x, 40, 24, 40, 3});
        else
            placed = false;
    }
    // The change button's caption is the screen's, which names the action the pick allows.
    if (GameObject* change = layout.Place("Panel_mid/Button_change", {120, -220, 150, 52}))
        layout.DecorationSprite(*change, "Sprite_bg", kSpriteButton, {0, 0, 150, 52, 12});
    // Caption and shade keep the depths and sizes that PlaceButton uses, so this button matches
    // the others; a change there has to be repeated here.
    placed = layout.Label("Panel_mid/Button_change/Label_caption", "", 20, {0, 0, 140, 24, 14, kTextColor}) && placed;
    placed = layout.Sprite("Panel_mid/Button_change/Sprite_pressed", "white", {0, 0, 150, 52, 13, {0, 0, 0, 0.35f}}) &&
             placed;
    PlaceButton(layout, "Panel_mid/Button_fire", "Let go", 380, -220);
    GameObject* view = layout.Place("Panel_crew_scroll_view");
    GameObject* grid = layout.Place("Panel_crew_scroll_view/Grid");
    ScriptBehaviour* list = nullptr;
    // The list's scripts come into being while the layout is placed, so they are found by walking
    // the gathered components for those on the grid's object. With no grid, nothing matches and
    // list stays null.
    for (ScriptBehaviour* script : components) {
        if (grid == nullptr || script->GetGameObject() != grid)
            continue;
        if (script->GetScriptClassName() == "UICrewSystemCrewScrollManager")
            list = script;
        if (script->GetScriptClassName() == "UIGrid") {
            // The cell is 200 wide for a card of 180, which leaves a gap of 20 between neighbours.
            DemoData::LayoutOf<Game::UIGrid>(*script).cellWidth = kCrewCardWidth + 20;
            DemoData::LayoutOf<Game::UIGrid>(*script).arrangement =
                static_cast<int32_t>(Game::UIGridArrangement::Horizontal);
        }
    }
    // Without its card reference the list would have nothing to make entries from, so a missing
    // view, list script or reference gives up the prefab.
    if (view == nullptr || list == nullptr || !DemoContent::SetScriptReference(*list, "prefCrewItem", *item))
        return nullptr;
    // Finish comes after all the placing, and is skipped when a part has already failed.
    if (!placed || !builder.Finish())
        return nullptr;
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kScreenDepth;
    root->SetActive(true);
    // The shared list takes in the card's scripts as well as the screen's and the panel's.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

// The common frame of the main and scout screens. The place callback runs once, between the making
// of the builder and Finish, so it has to place what the description names. The finished callback
// runs only after Finish has succeeded, while the scripts are not yet enabled by the loop below.
GameObject* AddCrewScreenPrefab(DemoContent& prefab, const char* asset, const char* script,
                                const Game::ScreenDescription& description, const CrewScreenPlace& place,
                                const std::function<void(ScriptBehaviour&)>& finished) {
    using namespace crew_layout;
    Game::RegisterCrewScripts();
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject(asset);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kCrewAssemblyName, "", script);
    if (panel == nullptr || screen == nullptr ||
        !DemoData::AddShapedCellArt(prefab, *root, art, kAtlasName, kCrewAtlasSprites, kCrewAtlasCells) ||
        !DemoContent::SetScriptReference(*screen, "atlasCrewSystem", *art.atlas))
        return nullptr;
    art.atlas->GetGameObject()->SetName(kAtlasName);
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, description,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    // The first failure stops the chain, so place runs only over a laid ground and Finish only
    // after a complete placing.
    if (!layout.ScreenGround(kCrewGroundDepth) || !place(layout, content) || !builder.Finish())
        return nullptr;
    // The callback is optional and empty by default, and calling an empty std::function throws.
    if (finished)
        finished(*screen);
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kScreenDepth;
    root->SetActive(true);
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

// The three lists carry the slots' widgets from the place callback to the finished one. Both
// capture them by reference, which holds because both run inside the AddCrewScreenPrefab call,
// before these locals go away.
GameObject* AddCrewMainScreenPrefab(DemoContent& prefab) {
    using namespace crew_layout;
    std::vector<ScriptBehaviour*> pressed, badges, captions;
    const auto place = [&](LobbyLayout& layout, MenuScreenContent& content) {
        bool placed = true;
        if (GameObject* top = layout.Place("Panel_top", {0, 300})) {
            layout.DecorationSprite(*top, "Sprite_bg", kSpriteDialog, {0, 0, 1000, 90, 0});
            // The title is the layout's own decoration, so its absence does not fail the screen,
            // as a missing panel does.
            if (ScriptBehaviour* title =
                    layout.DecorationLabel(*top, "Label_title", "Crew", 30, {0, 16, 300, 36, 1, kTextColor}))
                DemoData::CentreText(*title);
        } else {
            placed = false;
        }
        PlaceButton(layout, "Panel_top/Button_back", "Back", -400, 0);
        PlaceButton(layout, "Panel_top/Button_scout", "Scout", 400, 0);
        if (GameObject* mid = layout.Place("Panel_mid", {0, -40}))
            layout.DecorationSprite(*mid, "Sprite_bg", kSpriteDialog, {0, 0, 1000, 560, 0});
        else
            placed = false;
        if (GameObject* skill = layout.Place("Panel_mid/TeamSkill", {0, 215}))
            layout.DecorationSprite(*skill, "Sprite_bg", "white",
                                    {0, 0, 880, 50, 1, {0.85f, 0.87f, 0.92f, 1}});
        else
            placed = false;
        placed = layout.Label("Panel_mid/TeamSkill/Label_team_skill_detail", "", 20,
                              {0, 12, 860, 26, 2, kTextColor}) &&
                 placed;
        placed = layout.Place(Game::UICrewSystemMainScreen::kTeamList, {0, 0}) != nullptr && placed;
        // Going up from job 1 is what puts job n at position n - 1 in the three lists, and so in
        // the controller's arrays.
        for (int32_t job = 1; job <= Game::UICrewSystemMain::kJobs; ++job)
            placed = PlaceTeamSlot(layout, content, job, pressed, badges, captions) && placed;
        return placed;
    };
    return AddCrewScreenPrefab(
        prefab, "CrewSystemMain", "UICrewSystemMain", Game::kUICrewSystemMainScreen, place,
        [&](ScriptBehaviour& screen) {
            // The arrays can be filled here because every slot has been placed by now. They hold
            // no nulls: a slot with a missing widget makes place return false, and the prefab is
            // given up before this runs.
            Game::UICrewSystemMain& controller = DemoData::LayoutOf<Game::UICrewSystemMain>(screen);
            controller.m_spChangeButtonPressed = CollectionLayoutParts::WidgetArray<Game::UISprite>(pressed);
            controller.m_spChangeButtonNewLabel = CollectionLayoutParts::WidgetArray<Game::UISprite>(badges);
            controller.labelChange = CollectionLayoutParts::WidgetArray<Game::UILabel>(captions);
        });
}

} // namespace Orvex
