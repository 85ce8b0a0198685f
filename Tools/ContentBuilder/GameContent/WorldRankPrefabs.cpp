// Tools/ContentBuilder/GameContent/WorldRankPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/WorldRankPrefabs.h"

#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/missions/MissionScripts.h"
#include "Assets/missions/WorldRankScreen.h"
#include "Assets/ui/UICenterOnChild.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIScrollView.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <iterator>
#include <tuple>
#include <string>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace world_rank_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
using DemoData::LayoutOf;
namespace W = Game::WorldRankScreen;

constexpr const char* kAtlasName = "UILeagueWorldRank";
// The trophies of the first three, and the crew grades' frames of the profile pop-up.
constexpr const char* kSprites[] = {"white", "button", "dialog", "lque_record_list_1st", "lque_record_list_2nd",
                                    "lque_record_list_3rd", "popup_c0", "popup_c1", "popup_c2", "popup_c3", "popup_c4",
                                    "popup_c5"};
// The colours pair with kSprites by position: the fourth, {240, 200, 40}, is lque_record_list_1st,
// and the seventh, {150, 150, 160}, is popup_c0. The first three match the title atlas, so the
// shared sprite names draw the same here.
constexpr UIArtColor kCells[] = {{255, 255, 255, 255}, {240, 150, 40, 255}, {226, 230, 238, 255}, {240, 200, 40, 255},
                                 {190, 190, 200, 255}, {200, 120, 60, 255}, {150, 150, 160, 255}, {80, 180, 80, 255},
                                 {60, 120, 220, 255},  {150, 70, 200, 255}, {240, 150, 40, 255},  {220, 50, 50, 255}};
// This catches a missing or an extra entry, but not two entries in the wrong order: a sprite put
// in the middle needs its colour at the same index.
static_assert(std::size(kSprites) == std::size(kCells), "one cell a sprite");

// Over the stage and league screens, under the common pop-up; each list's panel just over its screen.
constexpr int32_t kScreenDepth = 160;
// Above the ranking screens' panel at 160, their lists at 161 and the reward pop-up at 165, so
// that a player's profile opens over each of them.
constexpr int32_t kProfileDepth = 190;
constexpr int32_t kSeasonTabGroup = 1;
constexpr int32_t kRowWidth = 960;
constexpr int32_t kRowHeight = 54;
// Four units more than kRowHeight, which is the gap seen between two rows; a pitch below 54 would
// make the rows overlap.
constexpr float kRowPitch = 58.0f;
constexpr ColorLayout kBand{0.22f, 0.3f, 0.45f, 1.0f};
// For texts on the dark rows and the top bar; those on the light dialog ground and the orange
// buttons take kTextColor.
constexpr ColorLayout kWhiteText{1, 1, 1, 1};
// The player's own row stands out in a colour no other row has, so a frame can find it.
constexpr ColorLayout kOwnRow{0.95f, 0.55f, 0.1f, 1.0f};
constexpr ColorLayout kOtherRow{0.3f, 0.36f, 0.5f, 1.0f};

// Views the script's managed instance as the base layout that the screen builder takes. It is a
// reference into the instance, not a copy, so what is written through it lands in the component
// itself.
ScriptBehaviourLayout& ControllerOf(ScriptBehaviour& controller) {
    return *reinterpret_cast<ScriptBehaviourLayout*>(controller.GetInstance());
}

// Copies the handles into a new managed array of the same length and order, the form that a
// script's array field holds. An empty vector gives an array of length zero, not null.
template <typename Handle>
Game::ArrayOf<Handle>* ArrayOf(const std::vector<Handle>& items) {
    auto* array = static_cast<Game::ArrayOf<Handle>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Handle>(), static_cast<int32_t>(items.size())));
    Handle* slot = array->begin();
    for (const Handle& item : items)
        *slot++ = item;
    return array;
}

// A button 48 units high whose caption, at depth 13, lies over its ground at 12. The caption's box
// is 20 units narrower than the button, so a width of 100 leaves 80 for the text. Where the path
// gives no object, the decorations are left out.
void PlaceButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y, int32_t width) {
    if (GameObject* button = layout.Place(path, {x, y, static_cast<float>(width), 48})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, width, 48, 12});
        layout.DecorationLabel(*button, "Label_caption", caption, 20, {0, 0, width - 20, 24, 13, kTextColor});
    }
}

// One row: rank on the left, nickname and time, country and flag, the car on the right.
GameObject* AddRowPrefab(DemoContent& prefab, const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components) {
    // The garage scripts are registered before AddScript asks for the car trigger by its class
    // name; the mission scripts, which the row's own trigger comes from, are registered by the
    // functions that build the screens.
    Game::RegisterGarageDataScripts();
    GameObject* root = prefab.AddGameObject("WorldRankItem");
    ScriptBehaviour* user = prefab.AddScript(*root, Game::kMissionsAssemblyName, "", "UserDetailInfoScrollItemTrigger");
    ScriptBehaviour* car = prefab.AddScript(*root, Game::kGarageAssemblyName, "", "CarDetailInfoScrollItemTrigger");
    if (user == nullptr || car == nullptr)
        return nullptr;
    // The row's scripts share the list with those of its screen, so ShowBuilt enables both
    // together.
    components.insert(components.end(), {user, car});
    MenuScreenContent content(prefab, components);
    // The builder works on the row's own trigger. The car trigger beside it is no part of this
    // binding, and is reached by the tap message set up further down.
    Game::ScreenBuilder builder(content, *root, Game::kWorldRankRowScreen, ControllerOf(*user));
    LobbyLayout layout(prefab, builder, content, art, components);
    layout.Place("", {0, 0, static_cast<float>(kRowWidth), static_cast<float>(kRowHeight)});
    layout.Sprite("Background1", kSpriteWhite, {0, 0, kRowWidth, kRowHeight, 2, kOtherRow});
    // Same place, size and depth as Background1, with the colour alone different: the two are
    // alternatives, and a row is meant to show one of them.
    layout.Sprite("Background2", kSpriteWhite, {0, 0, kRowWidth, kRowHeight, 2, kOwnRow});
    layout.Place("ForNormal", {-430, 0});
    layout.Label("ForNormal/Label_rank_normal", "", 24, {0, 12, 60, 26, 4, kWhiteText});
    layout.Label("ForNormal/Label_th", "th", 16, {17, 14, 30, 18, 4, kWhiteText});
    // Stands exactly where ForNormal does, 50 units in from the row's left edge at -480: the
    // trophy group and the plain number are two forms of the same column.
    layout.Place("ForTop123", {-430, 0});
    layout.Sprite("ForTop123/Sprite_top_trophy", kSpriteWhite, {-20, 0, 36, 36, 3});
    layout.Label("ForTop123/Label-Ranking_top123", "", 24, {10, 12, 40, 26, 4, kWhiteText});
    layout.Label("ForTop123/Label_th", "", 16, {40, 14, 30, 18, 4, kWhiteText});
    layout.Label("Label-NickName", "", 22, {-200, 12, 260, 26, 4, kWhiteText});
    layout.Label("Label-Time", "", 22, {60, 12, 160, 26, 4, kWhiteText});
    layout.Label("Label_country", "", 18, {190, 10, 50, 22, 4, kWhiteText});
    // Widget gives the flag its place; DemoData::Place then writes size and depth too. It also
    // sets the local position, so x and y have to be repeated here, or the flag would move to the
    // row's centre.
    if (ScriptBehaviour* flag = layout.Widget("Texture-Flag", {250, 0}))
        DemoData::Place(*flag, {250, 0, 36, 24, 4});
    // The car's tap reaches the car trigger beside the row's own, which the row's buttons cannot name.
    GameObject* carInfo = layout.Place("CarInfo", {380, 0, 160, static_cast<float>(kRowHeight)});
    // The method's name is taken from the member itself, so renaming OnCarIconClicked breaks the
    // build here and not the tap at run time. The message goes to the root, since the car trigger
    // sits there and not on CarInfo.
    if (carInfo == nullptr ||
        !layout.TapMessage(*carInfo, Game::ScriptMethodName<&Game::CarDetailInfoScrollItemTrigger::OnCarIconClicked>(), root,
                           160, static_cast<float>(kRowHeight)))
        return nullptr;
    if (ScriptBehaviour* icon = layout.Widget("CarInfo/Texture-CarIcon", {-40, 0}))
        DemoData::Place(*icon, {-40, 0, 70, 44, 4});
    // Six marks at one place and depth, Type1 to Type6, told apart by their tint: grade 1 gives
    // {0.25, 0.9, 0.88} and grade 4 gives {1, 0.9, 0.52}, so red rises and blue falls with the
    // grade.
    for (int32_t grade = 1; grade <= 6; ++grade)
        layout.Sprite(("CarInfo/Type" + std::to_string(grade)).c_str(), kSpriteButton,
                      {20, 10, 24, 24, 5, {0.25f * grade, 0.9f, 1.0f - 0.12f * grade, 1}});
    layout.Label("CarInfo/Label-Lv", "", 18, {60, 10, 40, 22, 5, kWhiteText});
    // Kept off: the list switches each copy on once filled under the grid.
    return builder.Finish() ? root : nullptr;
}

// The described view and its grid: the view clips and scrolls vertically above its screen, the
// grid stacks the rows and, for the player's list, centres its own row.
bool PlaceList(LobbyLayout& layout, const char* view, const char* grid, GameObject& row, bool playerList) {
    // Both objects are placed before any script is added, and a null one gives null scripts, so
    // that the single check below covers each failure. The row is linked last in that check, when
    // the list is known to exist.
    GameObject* viewObject = layout.Place(view);
    GameObject* gridObject = layout.Place(grid);
    DemoContent& prefab = layout.Prefab();
    ScriptBehaviour* panel = viewObject != nullptr ? prefab.AddScript(*viewObject, Game::kUIAssemblyName, "", "UIPanel") : nullptr;
    ScriptBehaviour* scroll = viewObject != nullptr ? prefab.AddScript(*viewObject, Game::kUIAssemblyName, "", "UIScrollView") : nullptr;
    // Added after Place has put the described list on the grid. Were this UIGrid there first, the
    // query below would find it instead, and the "Item" reference would go to the wrong script.
    ScriptBehaviour* stack = gridObject != nullptr ? prefab.AddScript(*gridObject, Game::kUIAssemblyName, "", "UIGrid") : nullptr;
    // The grid's first script is the list the description puts there.
    auto* list = gridObject != nullptr
                     ? dynamic_cast<ScriptBehaviour*>(gridObject->QueryComponentDerivedFrom(ScriptBehaviour::kClassID))
                     : nullptr;
    if (panel == nullptr || scroll == nullptr || stack == nullptr || list == nullptr ||
        !DemoContent::SetScriptReference(*list, "Item", row))
        return false;
    DemoData::SetPanelShown(*panel);
    // Without clipping, rows scrolled past the view's edge would still draw over the top bar and
    // the notice.
    LayoutOf<Game::UIPanel>(*panel).clipping = true;
    LayoutOf<Game::UIPanel>(*panel).depth = kScreenDepth + 1;
    LayoutOf<Game::UIScrollView>(*scroll).movement = static_cast<int32_t>(Game::UIScrollMovement::Vertical);
    Game::UIGrid& rows = LayoutOf<Game::UIGrid>(*stack);
    rows.arrangement = static_cast<int32_t>(Game::UIGridArrangement::Vertical);
    rows.cellHeight = kRowPitch;
    // Recorded so that ShowBuilt enables them; a script left out of this list is not switched on
    // by it.
    layout.Components().insert(layout.Components().end(), {panel, scroll, stack});
    if (playerList) {
        // The top list goes without this script, so it keeps its own scroll position and is not
        // drawn to a centred row.
        ScriptBehaviour* center = prefab.AddScript(*gridObject, Game::kUIAssemblyName, "", "UICenterOnChild");
        if (center == nullptr)
            return false;
        layout.Components().push_back(center);
    }
    return true;
}

// What the three screens share: the top bar with Back, the two lists and the no-rank notice.
bool PlaceShared(LobbyLayout& layout, GameObject& row, const char* title) {
    // The bar is 64 high around y 340, so it ends at 372, inside the ground's upper edge at 384.
    // What is placed under Panel-Top counts from the bar's centre, which is why the buttons on it
    // have y 0.
    if (GameObject* top = layout.Place("Panel-Top", {0, 340})) {
        layout.DecorationSprite(*top, "Sprite_bar", kSpriteWhite, {0, 0, 1024, 64, 1, kBand});
        layout.DecorationLabel(*top, "Label_title", title, 28, {-60, 14, 360, 30, 2, kWhiteText});
    }
    PlaceButton(layout, "Panel-Top/Button_back", "Back", -440, 0, 100);
    // A veil of white at 0.4 alpha over the whole button: depth 14 puts it above the ground at 12
    // and the caption at 13, so that both show through it.
    layout.Sprite("Panel-Top/Button_back/Sprite_pressed", kSpriteWhite, {0, 0, 100, 48, 14, {1, 1, 1, 0.4f}});
    layout.Place("Panel-Mid");
    layout.Label("Panel-Mid/Label_noRank", "No ranking yet", 24, {0, -220, 400, 28, 3, kWhiteText});
    // Both lists refer to the same row prefab and differ in the last argument, which adds the
    // centring. If the first list fails, the second is not tried.
    return PlaceList(layout, "Panel-Mid/TopRank", W::kTopGrid, row, false) &&
           PlaceList(layout, "Panel-Mid/PlayerRank", W::kPlayerGrid, row, true);
}

// What AddScreenRoot hands back. It is either filled whole or left empty, so a caller needs to
// test root alone before using the rest.
struct ScreenRoot {
    GameObject* root = nullptr;
    ScriptBehaviour* controller = nullptr;
    ScriptBehaviour* panel = nullptr;
    GameObject* row = nullptr;
};

// Makes the screen's object with its panel, controller and atlas, and then the row its lists copy.
// The art comes back through the parameter, because the caller's layout dresses the screen from
// the same atlas. The condition's order matters: art.atlas may be dereferenced only after
// AddCellArt has succeeded.
ScreenRoot AddScreenRoot(DemoContent& prefab, const char* name, const char* controller, DemoData::TitleArt& art,
                         std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject(name);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* script = prefab.AddScript(*root, Game::kMissionsAssemblyName, "", controller);
    if (panel == nullptr || script == nullptr || !DemoData::AddCellArt(prefab, *root, art, kAtlasName, kSprites, kCells) ||
        !DemoContent::SetScriptReference(*script, "atlasLeagueWorldRank", *art.atlas))
        return {};
    // Comes after the atlas, since the row's sprites refer to it. The row is an object without a
    // parent beside the screen's root, so making the root active leaves the row off.
    GameObject* row = AddRowPrefab(prefab, art, components);
    if (row == nullptr)
        return {};
    DemoData::SetPanelShown(*panel);
    LayoutOf<Game::UIPanel>(*panel).depth = kScreenDepth;
    // The atlas script is not among these: AddAtlasArt has already enabled it.
    components.insert(components.end(), {panel, script});
    return {root, script, panel, row};
}

// The last step of each ranking screen. Objects and scripts are made inactive and written first,
// and are switched on here together, so that no script wakes with fields still unset. When
// building failed, nothing is switched on and the caller gets null.
GameObject* ShowBuilt(GameObject& root, bool built, const std::vector<ScriptBehaviour*>& components) {
    if (!built)
        return nullptr;
    root.SetActive(true);
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return &root;
}

// Builds a ranking screen that has nothing beyond the shared parts. The mission scripts are
// registered first, as the controller is looked up by name; then come the root with its row, the
// layout, the builder's Finish and the switching on.
GameObject* AddWorldRankScreen(DemoContent& prefab, const char* name, const char* controller,
                               const Game::ScreenDescription& description, const char* title) {
    Game::RegisterMissionScripts();
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ScreenRoot made = AddScreenRoot(prefab, name, controller, art, components);
    if (made.root == nullptr)
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *made.root, description, ControllerOf(*made.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    // The ground has depth 0, below the bar at 1 and the texts, and its 1024 by 768 leave 32 units
    // on either side of a row of 960.
    layout.DecorationSprite(layout.Decoration("Ground", {0, 0}), "Sprite_bg", kSpriteDialog, {0, 0, 1024, 768, 0});
    const bool placed = PlaceShared(layout, *made.row, title);
    // Finish runs only when the shared parts were placed, and its result decides as well: either
    // failure gives null.
    return ShowBuilt(*made.root, placed && builder.Finish(), components);
}

// The season tabs, the reward button and the reward pop-up with its rows of ranges and rewards.
bool PlaceSeason(LobbyLayout& layout, Game::UILeagueSeasonRank& screen) {
    namespace L = Game::LeagueSeasonRankScreen;
    // Once false it stays false, as each later result is joined to it; the loops go on, so one
    // missing object does not keep the others from being placed.
    bool placed = true;
    // The tabs are 170 wide around 120 and 300, so they cover 35 to 205 and 215 to 385. The reward
    // button covers 395 to 505, which keeps the gap of 10 and stays inside the ground's edge at
    // 512. A wider tab means moving its neighbours too.
    for (const auto& [path, caption, x, on] : {std::tuple{"Panel-Top/Tab_current", "This season", 120.0f, true},
                                               std::tuple{"Panel-Top/Tab_last", "Last season", 300.0f, false}}) {
        ScriptBehaviour* toggle = layout.Widget(path, {x, 0, 170, 48});
        placed = toggle != nullptr && placed;
        if (toggle == nullptr)
            continue;
        // One group, this season's on: the tab pressed on turns the other off.
        LayoutOf<Game::UIToggle>(*toggle).group = kSeasonTabGroup;
        LayoutOf<Game::UIToggle>(*toggle).startsActive = on;
        GameObject* tab = toggle->GetGameObject();
        layout.DecorationSprite(*tab, "Sprite_bg", kSpriteButton, {0, 0, 170, 48, 3});
        layout.Caption((std::string(path) + "/Label").c_str(), caption, 20, {0, 0, 150, 24, 4, kTextColor});
        if (ScriptBehaviour* colour = layout.Prefab().AddScript(*tab, Game::kMissionsAssemblyName, "", "UIToggleLabel"))
            layout.Components().push_back(colour);
    }
    PlaceButton(layout, "Panel-Top/Button_reward", "Rewards", 450, 0, 110);
    GameObject* popup = layout.Place("Panel-Reward");
    // Depth 165 lifts the pop-up over the lists at 161, so no row draws across it, and keeps it
    // under the profile at 190.
    if (popup == nullptr || !layout.PopupGround(*popup, 560, 440, 20, kScreenDepth + 5))
        return false;
    std::vector<OrvexEngine::GameObject> ranks;
    std::vector<OrvexEngine::GameObject> rewards;
    // The objects' names count from 1 while the places count from 0: Rank1 is at y 150, Rank2 at
    // 84 and Rank3 at 18.
    for (int32_t n = 1; n <= L::kRewardRows; ++n) {
        const float y = 150.0f - 66.0f * static_cast<float>(n - 1);
        const std::string rank = "Panel-Reward/Rank" + std::to_string(n);
        const std::string reward = "Panel-Reward/Reward" + std::to_string(n);
        GameObject* rankObject = layout.Place(rank.c_str(), {-120, y});
        GameObject* rewardObject = layout.Place(reward.c_str(), {140, y});
        placed = rankObject != nullptr && rewardObject != nullptr && placed;
        layout.Label((rank + "/Label_begin").c_str(), "", 20, {-80, 10, 80, 24, 22, kTextColor});
        layout.Label((rank + "/Label_end").c_str(), "", 20, {20, 10, 80, 24, 22, kTextColor});
        layout.Sprite((rank + "/Sprite_check").c_str(), kSpriteButton, {-150, 0, 26, 26, 22, {0.3f, 0.9f, 0.3f, 1}});
        layout.Sprite((reward + "/Sprite").c_str(), kSpriteButton, {-30, 0, 36, 36, 22});
        layout.Label((reward + "/Label").c_str(), "", 20, {30, 10, 80, 24, 22, kTextColor});
        // A missing object still takes its slot, with an empty handle, so that index n - 1 means
        // row n in both arrays.
        ranks.push_back(rankObject != nullptr ? DemoData::HandleOf<OrvexEngine::GameObject>(*rankObject) : OrvexEngine::GameObject());
        rewards.push_back(rewardObject != nullptr ? DemoData::HandleOf<OrvexEngine::GameObject>(*rewardObject)
                                                  : OrvexEngine::GameObject());
    }
    // Written straight into the controller's instance, in code, because each field holds a whole
    // array of objects. The two arrays have the same length, and a rank and its reward share an
    // index.
    screen.m_goSeasonRewardListRank = ArrayOf(ranks);
    screen.m_goSeasonRewardListReward = ArrayOf(rewards);
    // In the pop-up's upper right corner: 56 wide around 240 it reaches 268 of 280, and 48 high
    // around 190 it reaches 214 of 220.
    PlaceButton(layout, "Panel-Reward/Button_close", "X", 240, 190, 56);
    return placed;
}

} // namespace world_rank_layout

// A view over a constant array with static storage, so it stays valid for the whole run. Entry by
// entry it goes with WorldRankAtlasSprites, and the two have to be used as a pair.
std::span<const UIArtColor> WorldRankAtlasCells() {
    return world_rank_layout::kCells;
}

std::span<const char* const> WorldRankAtlasSprites() {
    return world_rank_layout::kSprites;
}

// Shares all its steps with the mission ranking; the object's name, the controller's class, the
// description and the title are what tell them apart.
GameObject* AddLeagueWorldRankScreenPrefab(DemoContent& prefab) {
    return world_rank_layout::AddWorldRankScreen(prefab, "LeagueWorldRank", "UILeagueWorldRank",
                                                 Game::kLeagueWorldRankScreen, "Track ranking");
}

GameObject* AddMissionWorldRankScreenPrefab(DemoContent& prefab) {
    return world_rank_layout::AddWorldRankScreen(prefab, "MissionWorldRank", "UIMissionWorldRank",
                                                 Game::kMissionWorldRankScreen, "World ranking");
}

// Follows the steps of AddWorldRankScreen, written out here because the season's own parts have to
// be placed between the shared ones and the builder's Finish.
GameObject* AddLeagueSeasonRankScreenPrefab(DemoContent& prefab) {
    using namespace world_rank_layout;
    Game::RegisterMissionScripts();
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ScreenRoot made = AddScreenRoot(prefab, "LeagueSeasonRank", "UILeagueSeasonRank", art, components);
    if (made.root == nullptr)
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *made.root, Game::kLeagueSeasonRankScreen, ControllerOf(*made.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    layout.DecorationSprite(layout.Decoration("Ground", {0, 0}), "Sprite_bg", kSpriteDialog, {0, 0, 1024, 768, 0});
    // The order counts: PlaceShared makes the top bar, and PlaceSeason then puts its tabs and
    // reward button on it. If the shared parts fail, the season's are not tried.
    const bool placed = PlaceShared(layout, *made.row, "Season ranking") &&
                        PlaceSeason(layout, LayoutOf<Game::UILeagueSeasonRank>(*made.controller));
    return ShowBuilt(*made.root, placed && builder.Finish(), components);
}

// Adds the profile pop-up to a scene under its camera, not as a prefab of its own. The components
// go to the caller's list and are not enabled here: the caller switches them on once the scene is
// made. False means that a part could not be made, and the root is then not activated.
bool AddUserInfoPopupPanel(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components) {
    using namespace world_rank_layout;
    Game::RegisterMissionScripts();
    // The name is the manager's own constant, so the object and the code that uses the constant
    // cannot drift apart.
    GameObject* root = content.AddGameObject(Game::UIUserInfoPopupManager::kObjectName, &camera);
    ScriptBehaviour* panel = content.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* manager = content.AddScript(*root, Game::kMissionsAssemblyName, "", "UIUserInfoPopupManager");
    DemoData::TitleArt art;
    if (panel == nullptr || manager == nullptr || !DemoData::AddCellArt(content, *root, art, "UserInfoPopupAtlas", kSprites, kCells))
        return false;
    DemoData::SetPanelShown(*panel);
    LayoutOf<Game::UIPanel>(*panel).depth = kProfileDepth;
    components.insert(components.end(), {panel, manager});
    MenuScreenContent screens(content, components);
    Game::ScreenBuilder builder(screens, *root, Game::kUserInfoPopupScreen, LayoutOf<ScriptBehaviourLayout>(*manager));
    LobbyLayout layout(content, builder, screens, art, components);
    GameObject* info = layout.Place("UserInfo");
    if (info == nullptr || !layout.PopupGround(*info, 600, 420, 10, kProfileDepth))
        return false;
    layout.Place("UserInfo/BaseInfo", {0, 150});
    layout.Label("UserInfo/BaseInfo/Label_nick", "", 26, {-40, 14, 320, 30, 12, kTextColor});
    layout.Sprite("UserInfo/BaseInfo/Sprite_lv", kSpriteButton, {-240, 0, 70, 36, 12});
    layout.Label("UserInfo/BaseInfo/Sprite_lv/Label_value", "", 20, {0, 10, 60, 24, 13, kTextColor});
    layout.Place("UserInfo/LeagueInfo", {0, 90});
    layout.Label("UserInfo/LeagueInfo/Label_class_name", "", 22, {-100, 12, 220, 26, 12, kTextColor});
    layout.Label("UserInfo/LeagueInfo/Label_season_rank", "", 22, {140, 12, 120, 26, 12, kTextColor});
    layout.Place("UserInfo/ClanInfo", {0, 40});
    layout.Label("UserInfo/ClanInfo/Label_clan_name", "", 22, {-100, 12, 220, 26, 12, kTextColor});
    layout.Label("UserInfo/ClanInfo/Label_clan_rank", "", 22, {140, 12, 120, 26, 12, kTextColor});
    // The driver and the mechanic are built alike, 130 units left and right of the centre. Their
    // parts are placed relative to the icon, so moving a portrait takes its frame, grade and texts
    // along.
    for (const auto& [icon, x] : {std::pair{"UserInfo/Driver", -130.0f}, std::pair{"UserInfo/Mechanic", 130.0f}}) {
        const std::string path = icon;
        if (ScriptBehaviour* texture = layout.Widget(icon, {x, -60}))
            DemoData::Place(*texture, {x, -60, 80, 80, 12});
        // The frame is 88 wide behind an icon of 80, at depth 11 under 12, so a rim of 4 units
        // shows on every side.
        if (ScriptBehaviour* frame = layout.Widget((path + "/Texture_frame").c_str(), {0, 0}))
            DemoData::Place(*frame, {0, 0, 88, 88, 11});
        // The badge overlaps the icon's upper left: it spans y 29 to 51, while the icon ends at
        // 40. Its depth of 13 keeps it in front.
        layout.Sprite((path + "/Sprite_grade").c_str(), "popup_c0", {-30, 40, 40, 22, 13});
        layout.Label((path + "/Label_lv").c_str(), "", 18, {0, -56, 90, 22, 13, kTextColor});
        layout.Label((path + "/Label_name").c_str(), "", 18, {0, -80, 160, 22, 13, kTextColor});
    }
    // The mechanic alone has this caption, over the middle of the icon at depth 13.
    layout.Label("UserInfo/Mechanic/Label_mechanic", "Mechanic", 18, {0, 0, 90, 22, 13, kTextColor});
    PlaceButton(layout, "UserInfo/Button_ok", "OK", 0, -170, 140);
    PlaceButton(layout, "UserInfo/Button_close", "X", 270, 180, 56);
    // Checked before the root is made active, so a pop-up whose description could not be completed
    // stays off.
    if (!builder.Finish())
        return false;
    root->SetActive(true);
    return true;
}

} // namespace Orvex
