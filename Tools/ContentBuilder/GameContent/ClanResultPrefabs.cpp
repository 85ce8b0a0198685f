// Tools/ContentBuilder/GameContent/ClanResultPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/ClanResultPrefabs.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/clan/UIClanDetailScreen.h"
#include "Assets/clan/UIClanLastResultScreen.h"
#include "Assets/clan/UIClanResultPopupScreen.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/missions/MissionScripts.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/ClanArt.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayoutParts.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>
#include <vector>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kTextColor;

// Over the lobby's panels and under the common pop-up's, as the other clan screens; the pop-up over
// the main screen.
constexpr int32_t kResultScreenDepth = 150;
// Twenty above the result screens, which also leaves room for the detail's scroll list: that one
// clips in a panel at 150 + 2 = 152 and so still lies beneath the pop-up.
constexpr int32_t kResultPopupDepth = 170;
// Ten more than the 70 high ground that PlaceDetailRow draws. The two numbers are kept apart, so a
// taller row ground needs a larger value here.
constexpr float kDetailRowHeight = 80.0f;

// One of the result screens: its root with panel and controller on the clan atlas, then its
// layout placed by `place` from its description; the root shown once every path was placed. The
// screens hold the clan atlas, the pop-up is drawn with the main screen's.
template <typename Place>
GameObject* BuildResultScreen(DemoContent& prefab, const char* name, const char* controller,
                              const Game::ScreenDescription& description, bool holdsAtlas, Place place) {
    // Declared ahead of the content and the layout that are handed it, so it is destroyed after
    // them. The panel and the controller go in by hand further down, and ShowBuilt receives the
    // whole list at the end.
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject(name);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* script = prefab.AddScript(*root, Game::kClanAssemblyName, "", controller);
    // The scripts are tested before anything reads them, and the art is added only when both
    // exist. AddClanArt fills `art`, whose atlas the next step refers to, so the order of the two
    // steps matters.
    if (panel == nullptr || script == nullptr || !ClanArt::AddClanArt(prefab, *root, art))
        return nullptr;
    // A screen that doesn't hold the atlas skips the assignment. With `holdsAtlas` set, a
    // reference that can't be stored ends the build before any layout is placed.
    if (holdsAtlas && !DemoContent::SetScriptReference(*script, "atlasClan", *art.atlas))
        return nullptr;
    DemoData::SetPanelShown(*panel);
    // The same flag picks the depth: true gives 150, false gives 170. A screen that needs the
    // atlas reference at the pop-up's depth, or the reverse, would need a parameter of its own.
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = holdsAtlas ? kResultScreenDepth : kResultPopupDepth;
    components.insert(components.end(), {panel, script});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, description,
                                *reinterpret_cast<ScriptBehaviourLayout*>(script->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    // A false from `place` skips builder.Finish() through the short circuit, so the description is
    // checked as a whole only after a layout that ran to its end. ShowBuilt is called in both
    // cases and learns the outcome from its second argument.
    const bool placed = place(layout);
    return ShowBuilt(*root, placed && builder.Finish(), components);
}

// Places the button, then hangs a ground and a caption on it at its own middle. The caption is 20
// narrower than the button and one depth above the ground: width 200 at depth 12 gives a caption
// 180 wide at depth 13. When the path can't be placed the decoration is skipped and the caller
// isn't told; the builder's Finish has the last word.
void ResultButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y, int32_t width,
                  int32_t depth = 12) {
    if (GameObject* button = layout.Place(path, {x, y, static_cast<float>(width), 56})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, width, 56, depth});
        layout.DecorationLabel(*button, "Label_caption", caption, 20,
                               {0, 0, width - 20, 24, depth + 1, kTextColor});
    }
}

// The default depth of 6 lies over the grounds at 0 and 3 of the two full screens. The pop-up has
// to pass a depth of its own, as its ground starts at 170.
void ResultLabel(LobbyLayout& layout, const std::string& path, float x, float y, int32_t width = 200,
                 int32_t depth = 6) {
    layout.Label(path.c_str(), "", 22, {x, y, width, 26, depth, kTextColor});
}

// One clan's block from its top left, its objects placed before their labels; `prefix` the board's
// path.
void PlaceResultSide(LobbyLayout& layout, const std::string& prefix,
                     const Game::ClanResultTexts::SidePaths& side, const std::vector<const char*>& holders,
                     float x, float y, int32_t depth) {
    // The block stands at the side's place; its labels stand from the block, their left edges at the
    // offsets given, as a label's place is its middle.
    layout.Place((prefix + side.block).c_str(), {x, y});
    // The holders' names differ from screen to screen, and on the last result screen also from
    // side to side, so the caller lists them. Each is placed straight under the block, without a
    // position of its own.
    for (const char* holder : holders)
        layout.Place((prefix + side.block + "/" + holder).c_str());
    // Turns a left edge into the middle that a label's place stands for. The name's left of 70 and
    // width of 260 give a middle of 200, so it runs from 70 to 330, clear of the grade that ends
    // at 60.
    const auto label = [&](const char* path, float left, float top, int32_t width) {
        ResultLabel(layout, prefix + path, left + static_cast<float>(width) / 2, top, width, depth);
    };
    label(side.grade, 0, 0, 60);
    label(side.name, 70, 0, 260);
    label(side.point, 0, -40, 260);
    label(side.rank, 0, -80, 80);
    // Stands on the rank's line at -80. The dash is a child of this object and not a text of the
    // rank label, so it comes and goes with the object.
    if (GameObject* none = layout.Place((prefix + side.rankNone).c_str(), {20, -80}))
        layout.DecorationLabel(*none, "Label", "-", 22, {0, 12, 40, 26, depth, kTextColor});
    // Null when the side has no separate object around its rank change. Only the holder is left
    // out then: the value and the sprite below are placed in either case, so their paths must be
    // set for both sides.
    if (side.diff != nullptr)
        layout.Place((prefix + side.diff).c_str());
    label(side.diffValue, 90, -80, 60);
    // Its middle at 160 and width of 20 make it run from 150 to 170, so it begins where the
    // change's value, from 90 to 150, ends. Widening that label means moving this sprite.
    layout.Sprite((prefix + side.diffSprite).c_str(), DemoData::kSpriteWhite, {160, -80, 20, 20, depth});
    label(side.record, 0, -120, 300);
    label(side.streak, 0, -160, 80);
}

// The member row's template, under the screen's templates.
GameObject* PlaceDetailRow(LobbyLayout& layout) {
    namespace S = Game::UIClanDetailScreen;
    // The row's parts are stacked by depth: ground at 3, sprites and widgets at 4, labels at 6 and
    // the dimming at 7. A new part has to fit between the ground and the dimming to be seen and
    // still be dimmed with the rest.
    GameObject* row = layout.Place(S::kRowTemplate);
    if (row == nullptr)
        return nullptr;
    layout.DecorationSprite(*row, "Sprite_bg", kSpriteDialog, {0, 0, 900, 70, 3});
    const std::string at = std::string(S::kRowTemplate) + "/";
    layout.Sprite((at + S::kCarGrade).c_str(), DemoData::kSpriteWhite, {-420, 0, 24, 24, 4});
    ResultLabel(layout, at + S::kCarLv, -390, 10, 50);
    // Widget is given only the position here. The size and depth come from the second call, which
    // repeats that position, so a move has to change both.
    if (ScriptBehaviour* icon = layout.Widget((at + S::kCarIcon).c_str(), {-330, 0}))
        DemoData::Place(*icon, {-330, 0, 70, 44, 4});
    ResultLabel(layout, at + S::kNickname, -260, 10, 220);
    // The path is written out here, while its neighbours come from the screen's constants, so a
    // rename there won't reach it. The rank's label shares its middle at -30 and is drawn over it,
    // 6 against 4.
    layout.Sprite((at + "Left/RankSprite").c_str(), DemoData::kSpriteWhite, {-30, 0, 40, 24, 4});
    ResultLabel(layout, at + S::kRank, -30, 10, 40);
    layout.Sprite((at + S::kAuthSprite).c_str(), DemoData::kSpriteWhite, {30, 0, 24, 24, 4});
    ResultLabel(layout, at + S::kAuthority, 60, 10, 120);
    ResultLabel(layout, at + S::kRecord, 190, 10, 200);
    if (ScriptBehaviour* flag = layout.Widget((at + S::kFlag).c_str(), {-200, -20}))
        DemoData::Place(*flag, {-200, -20, 30, 20, 4});
    ResultLabel(layout, at + S::kPointValue, 330, 10, 60);
    ResultLabel(layout, at + S::kRevengePoint, 400, 10, 60);
    // A quarter-opaque black as large as the row's ground. At depth 7 it covers the labels at 6
    // too, so the whole row darkens while this object is active.
    if (GameObject* dim = layout.Place((at + S::kDim).c_str()))
        layout.DecorationSprite(*dim, "Sprite_dim", DemoData::kSpriteWhite,
                                {0, 0, 900, 70, 7, {0, 0, 0, 0.25f}});
    return row;
}

} // namespace

GameObject* AddClanLastResultPrefab(DemoContent& prefab) {
    namespace S = Game::UIClanLastResultScreen;
    // The layout below answers true whatever its single calls return, so a path that couldn't be
    // placed shows only in builder.Finish().
    return BuildResultScreen(
        prefab, "ClanLastResult", "UIClanLastResult", Game::kClanLastResultScreen, true,
        [](LobbyLayout& layout) {
            if (GameObject* board = layout.Place("Panel"))
                layout.DecorationSprite(*board, "Sprite_bg", kSpriteDialog, {0, 0, 1000, 560, 0});
            const std::vector<const char*> mine = {"MyClanGrade", "ClanRanking", "ClanRecord", "WinStreak"};
            const std::vector<const char*> enemy = {"EnemyClanGrade", "ClanRanking", "ClanRecord",
                                                    "WinStreak"};
            // The widest label of a block ends 330 from its left edge. The player's side therefore
            // runs from -440 to -110 and the enemy's from 120 to 450, both within the board's half
            // width of 500.
            PlaceResultSide(layout, "Panel/", S::kMine, mine, -440, 160, 6);
            PlaceResultSide(layout, "Panel/", S::kEnemy, enemy, 120, 160, 6);
            ResultLabel(layout, "Panel/Result", -100, 230, 200);
            layout.Place("Panel/MatchScore", {0, -120});
            ResultLabel(layout, "Panel/MatchScore/MyScore", -120, -120, 100);
            ResultLabel(layout, "Panel/MatchScore/EnemyScore", 40, -120, 100);
            ResultLabel(layout, "Panel/UnknownClan", 120, 120, 360);
            ResultButton(layout, "Panel/Detail", "Details", 0, -220, 200);
            layout.Place("Top", {0, 300});
            layout.Place("Top/SeasonAgo", {200, 300});
            ResultLabel(layout, "Top/SeasonAgo/Ago", 200, 300, 260);
            ResultButton(layout, "Top/Back", "Back", -420, 300, 120);
            return true;
        });
}

// Both registrations come before the build, because the row template is made during it and its
// scripts' classes have to be known by then.
GameObject* AddClanDetailPrefab(DemoContent& prefab) {
    // The row's car and profile triggers are the garage's and the missions' scripts.
    Game::RegisterGarageDataScripts();
    Game::RegisterMissionScripts();
    return BuildResultScreen(
        prefab, "ClanDetail", "UIClanDetail", Game::kClanDetailScreen, true, [](LobbyLayout& layout) {
            layout.Place("Templates");
            // Without the row template the layout stops at once, and the false return keeps
            // builder.Finish() from running.
            if (PlaceDetailRow(layout) == nullptr)
                return false;
            layout.Place("ClanInfo", {0, 240});
            ResultLabel(layout, "ClanInfo/Name", -440, 240, 300);
            layout.Place("ClanInfo/Point", {-100, 240});
            ResultLabel(layout, "ClanInfo/Point/Value", -100, 240, 120);
            layout.Place("ClanInfo/Grade", {60, 240});
            ResultLabel(layout, "ClanInfo/Grade/Value", 60, 240, 60);
            layout.Place("Tab", {0, 190});
            layout.Sprite("Tab/Sprite", DemoData::kSpriteWhite, {0, 190, 400, 8, 5});
            // The two tabs are 200 wide around -110 and 110, so they run from -210 to -10 and from
            // 10 to 210, with a gap of 20 between them.
            ResultButton(layout, "Tab/MyClan", "My clan", -110, 190, 200);
            ResultButton(layout, "Tab/EnemyClan", "Enemy clan", 110, 190, 200);
            if (GameObject* body = layout.Place("Panel"))
                layout.DecorationSprite(*body, "Sprite_bg", kSpriteDialog, {0, -40, 1000, 480, 0});
            layout.Place("Panel/Member", {300, 240});
            ResultLabel(layout, "Panel/Member/Value", 300, 240, 120);
            ResultLabel(layout, "Panel/UnknownClan", -200, 120, 400);
            layout.Place("Panel/Scroll", {0, -40});
            ScriptBehaviour* clip = layout.Widget("Panel/Scroll", {0, -40});
            ScriptBehaviour* grid = layout.Widget("Panel/Scroll/UIGrid", {0, 150});
            // Both scripts are read through their layouts just below, so a missing one has to end
            // the layout here.
            if (clip == nullptr || grid == nullptr)
                return false;
            auto& panel = DemoData::LayoutOf<Game::UIPanel>(*clip);
            panel.alpha = 1;
            // The list is a panel of its own so that it can clip. It has to be above the screen's
            // panel at 150, or the screen's ground would cover the rows.
            panel.depth = kResultScreenDepth + 2;
            panel.clipping = true;
            // 40 wider than the row's ground of 900, which leaves 20 free on each side.
            panel.clipRange = {0, 0, 940, 400};
            auto& rows = DemoData::LayoutOf<Game::UIGrid>(*grid);
            rows.arrangement = static_cast<int32_t>(Game::UIGridArrangement::Vertical);
            rows.cellHeight = kDetailRowHeight;
            rows.maxPerLine = 1;
            rows.sorted = true;
            layout.Place("Top", {0, 300});
            layout.Place("Dummy");
            // Here the button's path lies at the root, while the last result screen has it under
            // "Top". The place on the screen is the same.
            ResultButton(layout, "Back", "Back", -420, 300, 120);
            return true;
        });
}

GameObject* AddClanResultPopupPrefab(DemoContent& prefab) {
    namespace S = Game::UIClanResultPopupScreen;
    // The false leaves the atlas reference unset and selects the pop-up's depth.
    return BuildResultScreen(
        prefab, "ClanResultPopup", "UIClanResultPopup", Game::kClanResultPopupScreen, false,
        [](LobbyLayout& layout) {
            GameObject* body = layout.Place("Panel");
            // The body is tested first, as PopupGround takes it by reference. Without the ground
            // nothing else of the pop-up is placed.
            if (body == nullptr || !layout.PopupGround(*body, 900, 520, kResultPopupDepth, kResultPopupDepth))
                return false;
            // Over the pop-up's ground.
            constexpr int32_t kOver = kResultPopupDepth + 6;
            const std::vector<const char*> holders = {"Grade", "Point", "Rank", "Record", "Streak"};
            // The same 330 wide blocks on a narrower board: -400 to -70 and 60 to 390, within the
            // half width of 450. One list of holders serves both sides, as their names don't
            // differ here.
            PlaceResultSide(layout, "Panel/", S::kMine, holders, -400, 150, kOver);
            PlaceResultSide(layout, "Panel/", S::kEnemy, holders, 60, 150, kOver);
            // Takes the enemy block's place. Its text is a fixed decoration, so it needs nothing
            // but the object to be shown.
            if (GameObject* unknown = layout.Place("Panel/UnknownEnemy", {60, 150}))
                layout.DecorationLabel(*unknown, "Label", "This clan is gone", 22,
                                       {0, 12, 300, 26, kOver, kTextColor});
            ResultLabel(layout, "Panel/Result", -100, 220, 200, kOver);
            layout.Place("Panel/ClanPoint", {0, -120});
            ResultLabel(layout, "Panel/ClanPoint/MyPoint", -120, -120, 100, kOver);
            ResultLabel(layout, "Panel/ClanPoint/EnemyPoint", 40, -120, 100, kOver);
            ResultLabel(layout, "Panel/Unearned", -150, -120, 300, kOver);
            // Passing the depth puts the button's ground at 176 and its caption at 177. The
            // default of 12 would leave both under the pop-up's ground.
            ResultButton(layout, "Panel/Close", "OK", 0, -200, 160, kOver);
            return true;
        });
}

} // namespace Orvex
