// Tools/ContentBuilder/GameContent/ClanMissionPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/ClanMissionPrefabs.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/clan/UIClanMissionScreen.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/missions/MissionScripts.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayoutParts.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>
#include <vector>

namespace Orvex {
// Named rather than anonymous: the area builds as one unit with the other clan layouts.
namespace ClanMissionLayout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
namespace P = Game::UIClanMissionScreen;

// Over the lobby's panels and under the common pop-up's; the reward pop-up over the screen.
constexpr int32_t kScreenDepth = 150;
constexpr int32_t kRewardDepth = 170;
constexpr int32_t kWidth = 1000;
constexpr int32_t kHeight = 640;
// A row's step in its list: mission rows are 100 high and attempt rows 60, so each height leaves
// 10 units between rows.
constexpr float kMissionRowHeight = 110;
constexpr float kAttemptRowHeight = 70;

// Gives the managed instance behind a script in the form a ScreenBuilder takes as its controller.
// The script must have been added already.
ScriptBehaviourLayout& ControllerOf(ScriptBehaviour& controller) {
    return *reinterpret_cast<ScriptBehaviourLayout*>(controller.GetInstance());
}

// Copies the handles into a new managed array in the order given, which the screen's fields can
// then hold. An empty vector gives an array of length zero.
template <typename Handle>
Game::ArrayOf<Handle>* ArrayOfHandles(const std::vector<Handle>& items) {
    auto* array = static_cast<Game::ArrayOf<Handle>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Handle>(), static_cast<int32_t>(items.size())));
    // The slots are written directly, and the array is made to the vector's size just before, so
    // the loop ends exactly at the last slot.
    Handle* slot = array->begin();
    for (const Handle& item : items)
        *slot++ = item;
    return array;
}

// A label with no words yet, for text that depends on the mission. Depth 6 lies over the row
// grounds; callers drawing on a button or pop-up pass a higher one.
void Text(LobbyLayout& layout, const std::string& path, float x, float y, int32_t width = 200,
          int32_t depth = 6) {
    layout.Label(path.c_str(), "", 22, {x, y, width, 26, depth, kTextColor});
}

// The caption takes the depth above the ground and is 20 units narrower, so a button 160 wide has
// room for 140 units of text.
void Button(LobbyLayout& layout, const char* path, const char* caption, float x, float y, int32_t width,
            int32_t depth = 12) {
    // The width is cast because a braced list does not accept a run-time integer where a float is
    // wanted.
    if (GameObject* button = layout.Place(path, {x, y, static_cast<float>(width), 56})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, width, 56, depth});
        layout.DecorationLabel(*button, "Label_caption", caption, 20,
                               {0, 0, width - 20, 24, depth + 1, kTextColor});
    }
}

// A mission row, kept off below no parent: the list adds copies under its grid.
GameObject* AddMissionRow(DemoContent& prefab, const DemoData::TitleArt& art,
                          std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject("ClanMissionItem");
    ScriptBehaviour* trigger = prefab.AddScript(*root, Game::kClanAssemblyName, "", "ClanMissionItemTrigger");
    if (trigger == nullptr)
        return nullptr;
    components.push_back(trigger);
    MenuScreenContent content(prefab, components);
    // A mission row answers to its own trigger, so each copy carries its controller with it.
    Game::ScreenBuilder builder(content, *root, Game::kClanMissionRow, ControllerOf(*trigger));
    LobbyLayout layout(prefab, builder, content, art, components);
    layout.DecorationSprite(*root, "Sprite_bg", kSpriteWhite, {0, 0, 900, 100, 1});
    // The selection plate has the row's full size and lies one depth above its ground, so it
    // covers the ground when shown and stays below the texts at 6.
    if (GameObject* select = layout.Place(P::kRowSelect, {0, 0, 900, 100}))
        layout.DecorationSprite(*select, "Sprite_bg", kSpriteDialog, {0, 0, 900, 100, 2});
    layout.Widget(P::kRowTrack, {-380, 0, 120, 80});
    Text(layout, P::kRowLevel, -280, 20, 100);
    Text(layout, P::kRowCount, -160, 20, 60);
    Text(layout, P::kRowName, -60, 20, 200);
    Text(layout, P::kRowKeyCount, 160, 20, 100);
    Text(layout, P::kRowResult, 280, 20, 160);
    layout.Sprite(P::kRowGiftBox, kSpriteButton, {400, 0, 40, 40, 7});
    // The time's object is placed before the clock and its labels.
    layout.Place(P::kRowTime, {240, -20});
    GameObject* clock = layout.Place(P::kRowClock);
    if (clock != nullptr)
        layout.DecorationSprite(*clock, "Sprite", kSpriteButton, {-20, 0, 24, 24, 7});
    // The clock's digits are laid out by the shared helper at the same depth as the clock's
    // picture. A failure there gives up the row before the builder finishes.
    if (!PlaceClockLabels(layout, clock, P::kRowClock, 7))
        return nullptr;
    return builder.Finish() ? root : nullptr;
}

// An attempt row, kept off below no parent.
GameObject* AddAttemptRow(DemoContent& prefab, const DemoData::TitleArt& art, ScriptBehaviour& screen,
                          std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject("ClanMissionHistoryItem");
    MenuScreenContent content(prefab, components);
    // Unlike a mission row, an attempt row has no script of its own on its root: its description
    // is read against the screen's script, which is why the caller passes that in.
    Game::ScreenBuilder builder(content, *root, Game::kClanMissionAttemptRow, ControllerOf(screen));
    LobbyLayout layout(prefab, builder, content, art, components);
    layout.Sprite(P::kAttemptPosition, kSpriteWhite, {0, 0, 900, 60, 1});
    layout.Decoration("Background-Track", {0, 0});
    layout.Widget(P::kAttemptUser, {-300, 0});
    Text(layout, P::kAttemptName, -300, 12, 200);
    Text(layout, P::kAttemptLevel, -420, 12, 60);
    Text(layout, P::kAttemptRole, -140, 12, 120);
    Text(layout, P::kAttemptTime, 0, 12, 140);
    layout.Widget(P::kAttemptFlag, {120, 0, 40, 26});
    layout.Sprite(P::kAttemptResult, kSpriteButton, {180, 0, 36, 36, 4});
    layout.Place(P::kAttemptCar, {300, 0});
    ScriptBehaviour* icon = layout.Widget(P::kAttemptCarIcon, {0, 0, 80, 50});
    // The car's trigger goes on the icon's object, so it can be added just when the icon exists.
    // The single null test below covers both a missing icon and a script that could not be added.
    ScriptBehaviour* car = icon != nullptr
                               ? prefab.AddScript(*icon->GetGameObject(), Game::kGarageAssemblyName, "",
                                                  "CarDetailInfoScrollItemTrigger")
                               : nullptr;
    if (car == nullptr)
        return nullptr;
    // Added to the prefab directly, so it has to be listed by hand with the scripts the layout
    // gathers.
    components.push_back(car);
    Text(layout, P::kAttemptCarLevel, 60, 12, 60);
    layout.Sprite(P::kAttemptGrade, kSpriteButton, {110, 0, 30, 30, 4});
    return builder.Finish() ? root : nullptr;
}

// Lays out the mission list's side of the screen: ground, top bar, notification toggle and
// scrolling list. The mission row must be complete before this runs, because the list is given it
// as the row to copy.
bool PlaceMain(LobbyLayout& layout, DemoContent& prefab, MenuScreenContent& content, GameObject& missionRow,
               std::vector<ScriptBehaviour*>& components) {
    GameObject* main = layout.Place(P::kMain);
    if (main == nullptr)
        return false;
    // At depth 0 the ground stays below everything else laid on this panel.
    layout.DecorationSprite(*main, "Sprite_bg", kSpriteDialog, {0, 0, kWidth, kHeight, 0});
    // Its box begins right of the back button, where its text starts.
    layout.DecorationLabel(*main, "Label_title", "Clan missions", 28,
                           {-190, kHeight / 2 - 30, 300, 30, 2, kTextColor});
    layout.Decoration("Panel-Main/Top", {0, 0});
    Button(layout, P::kBack, "Back", -420, 280, 120);
    layout.Decoration("Panel-Main/Top/ClanBadge", {300, 280});
    Text(layout, P::kBadge, 0, 12, 140);
    layout.Place(P::kCategory);
    layout.Place(P::kPushOption, {300, 220});
    // The toggle is placed with no size, so its visible parts and its touch area are added
    // separately below.
    ScriptBehaviour* toggle = layout.Widget(P::kPushToggle, {0, 0});
    if (toggle == nullptr)
        return false;
    auto& fields = DemoData::LayoutOf<Game::UIToggle>(*toggle);
    // The mark becomes the sprite that follows the toggle's on state. If the mark is not made, the
    // toggle stays without one and the layout goes on.
    if (ScriptBehaviour* mark = layout.DecorationSprite(*toggle->GetGameObject(), "Checkmark", kSpriteButton,
                                                        {-60, 0, 24, 24, 9}))
        fields.activeSprite = &DemoData::LayoutOf<Game::UIWidget>(*mark);
    layout.DecorationLabel(*toggle->GetGameObject(), "Label", "Notifications", 20,
                           {20, 12, 160, 24, 9, kTextColor});
    // The touch box makes an area of 200 by 40 answer to a touch, so the words can be pressed as
    // well as the small mark. The list is laid out after it and not at all if the box fails.
    return DemoData::AddTouchBox(prefab, *toggle->GetGameObject(), 200, 40) &&
           PlaceScrollList(layout, prefab, content, P::kMissionView, missionRow, kMissionRowHeight,
                           components);
}

// Lays out one mission's details and its list of attempts. It also fills two array fields of the
// screen directly, the car type icons and the result blocks, so a missing entry in either ends the
// work before that array is stored.
bool PlaceDetail(LobbyLayout& layout, DemoContent& prefab, MenuScreenContent& content,
                 Game::UIClanMissionMain& screen, GameObject& attemptRow,
                 std::vector<ScriptBehaviour*>& components) {
    // The part names are relative to the detail panel, so each path is made from this prefix,
    // which ends in a slash.
    const std::string detail = std::string(P::kDetail) + "/";
    if (layout.Place(P::kDetail) == nullptr)
        return false;
    layout.Widget((detail + P::kTrackTexture).c_str(), {-380, 180, 160, 100});
    Text(layout, detail + P::kTrackName, -180, 220, 260);
    Text(layout, detail + P::kLapCount, -180, 180, 100);
    Text(layout, detail + P::kTrackLevel, -60, 180, 100);
    Text(layout, detail + P::kGoalTime, 100, 220, 160);
    Text(layout, detail + P::kCreatorName, 100, 180, 200);
    Text(layout, detail + P::kJoinUserCount, 320, 220, 100);
    layout.Sprite((detail + P::kIconBlock).c_str(), kSpriteButton, {320, 180, 30, 30, 6});
    layout.Sprite((detail + P::kIconRain).c_str(), kSpriteButton, {360, 180, 30, 30, 6});
    std::vector<Game::UISprite*> icons;
    float x = -180;
    // Icons 36 wide step by 44, leaving 8 units between them: the first stands at -180, the second
    // at -136, the third at -92. Their order in the path list becomes their index in the screen's
    // array.
    for (const char* icon : P::kCarTypeIcons) {
        ScriptBehaviour* sprite = layout.Sprite((detail + icon).c_str(), kSpriteButton, {x, 130, 36, 36, 6});
        if (sprite == nullptr)
            return false;
        icons.push_back(&DemoData::LayoutOf<Game::UISprite>(*sprite));
        x += 44;
    }
    screen.spriteCarTypeIcon = ArrayOfHandles(icons);
    std::vector<OrvexEngine::GameObject> blocks;
    for (const char* block : P::kResultBlocks) {
        // The result blocks share one position, so they would overlap if shown together. Their
        // order is kept in the screen's array.
        GameObject* placed = layout.Place((detail + block).c_str(), {300, 120});
        if (placed == nullptr)
            return false;
        blocks.push_back(DemoData::HandleOf<OrvexEngine::GameObject>(*placed));
    }
    screen.detailResultObject = ArrayOfHandles(blocks);
    // The block was placed in the loop above; it is asked for again from the builder, without a
    // new look, so that its position stays as set. The index fixes its meaning: 0 is open, 1 timed
    // out, 2 achieved. Reordering the path list would put these captions on the wrong blocks.
    if (GameObject* open = layout.Builder().Place((detail + P::kResultBlocks[0]).c_str()))
        layout.DecorationLabel(*open, "Label_state", "Open", 20, {-80, 12, 80, 24, 6, kTextColor});
    Text(layout, detail + P::kResultBlocks[0] + "/" + P::kRewardCount, 40, 12, 100);
    if (GameObject* timeOut = layout.Builder().Place((detail + P::kResultBlocks[1]).c_str()))
        layout.DecorationLabel(*timeOut, "Label_state", "Timed out", 20, {0, 12, 140, 24, 6, kTextColor});
    // The achieved block holds the reward button, so its paths need a further prefix.
    const std::string achieved = detail + P::kResultBlocks[2] + "/";
    GameObject* button = layout.Place((achieved + P::kRewardButton).c_str(), {0, 0, 200, 56});
    if (button == nullptr)
        return false;
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 200, 56, 12});
    // Depth 13 puts the caption over the button's ground at 12; the default of 6 would leave it
    // hidden behind.
    Text(layout, achieved + P::kRewardCaption, 0, 12, 180, 13);
    Button(layout, P::kStart, "Race", 300, 40, 200);
    return PlaceScrollList(layout, prefab, content, P::kHistoryView, attemptRow, kAttemptRowHeight,
                           components);
}

// Lays out the reward pop-up. Its parts count from the pop-up's own depth of 170: the text and the
// button's ground at 172, the button's caption at 173, above the pop-up's ground.
bool PlaceReward(LobbyLayout& layout) {
    GameObject* reward = layout.Place(P::kReward);
    if (reward == nullptr || !layout.PopupGround(*reward, 600, 300, kRewardDepth, kRewardDepth))
        return false;
    Text(layout, std::string(P::kReward) + "/Label-Desc", 0, 40, 520, kRewardDepth + 2);
    Button(layout, P::kRewardClose, "OK", 0, -80, 160, kRewardDepth + 2);
    return true;
}

} // namespace ClanMissionLayout

// Builds the whole mission screen. The two rows are separate roots in the same prefab and are made
// first; the screen's lists then refer to them. The rows and the screen share one script list.
GameObject* AddClanMissionPrefab(DemoContent& prefab) {
    namespace L = ClanMissionLayout;
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject(Game::UIClanMissionScreen::kAsset);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* script = prefab.AddScript(*root, Game::kClanAssemblyName, "", "UIClanMissionMain");
    // The art comes after the script checks, and the atlas reference after the art, since it reads
    // the atlas the art has made.
    if (panel == nullptr || script == nullptr || !DemoData::AddTitleArt(prefab, *root, art) ||
        !DemoContent::SetScriptReference(*script, "atlasClanMissionAtlas", *art.atlas))
        return nullptr;
    GameObject* missionRow = L::AddMissionRow(prefab, art, components);
    // The attempt row is skipped when the mission row failed, so the one null test below answers
    // for both.
    GameObject* attemptRow =
        missionRow != nullptr ? L::AddAttemptRow(prefab, art, *script, components) : nullptr;
    if (attemptRow == nullptr)
        return nullptr;
    DemoData::SetPanelShown(*panel);
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = L::kScreenDepth;
    components.insert(components.end(), {panel, script});
    MenuScreenContent content(prefab, components);
    auto& screen = DemoData::LayoutOf<Game::UIClanMissionMain>(*script);
    Game::ScreenBuilder builder(content, *root, Game::kClanMissionScreen, L::ControllerOf(*script));
    LobbyLayout layout(prefab, builder, content, art, components);
    // Each panel is laid out after the one before has succeeded, so a failure leaves the later
    // ones out.
    const bool placed = L::PlaceMain(layout, prefab, content, *missionRow, components) &&
                        L::PlaceDetail(layout, prefab, content, screen, *attemptRow, components) &&
                        L::PlaceReward(layout);
    // The builder finishes just when the three panels are placed; the outcome decides what the
    // shared helper returns for the root and the gathered scripts.
    return ShowBuilt(*root, placed && builder.Finish(), components);
}

} // namespace Orvex
