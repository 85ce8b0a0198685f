// Tools/ContentBuilder/GameContent/AchievementPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/AchievementPrefabs.h"

#include "Assets/lobby/AchieveUIScreen.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIToggle.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/AchievementArt.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayoutParts.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
using DemoData::WidgetLook;

constexpr ColorLayout kAchieveText{1, 1, 1, 1};
// The entries' white and gold texts stand on a band of the lobby's bar colour; the status beside
// it is written dark, over its sprite or the screen's ground.
constexpr ColorLayout kAchieveBand{0.22f, 0.3f, 0.45f, 1.0f};
// Over the lobby's panels and under the common pop-up's; the list's clipped panel over the screen's
// ground, and the reward pop-up over the list.
constexpr int32_t kAchieveDepth = 150;
// The clipped list's panel gets this depth by hand once the layout is complete. The three depths
// are consecutive, 150, 151 and 152, so a panel that has to go between two of them needs the later
// ones moved up.
constexpr int32_t kAchieveListDepth = 151;
constexpr int32_t kRewardPopupDepth = 152;
constexpr ColorLayout kAchieveDim{0, 0, 0, 0.55f};
constexpr ColorLayout kCategoryOff{0.22f, 0.24f, 0.3f, 1};
// One category is chosen at a time.
constexpr int32_t kCategoryGroup = 42;
// Ten more than the 100 of an entry's band, which leaves a gap between rows laid at this step.
constexpr float kAchieveEntryHeight = 110.0f;
// Read by toggle number less one, so the order here fixes which number a caption sends, as
// "Garage" sends 3. The loop in PlaceCategories runs from 1 to 5 and needs exactly five captions.
constexpr const char* kCategoryCaptions[] = {"Common", "Game", "Garage", "Shop", "Clan"};

// Depth 14 puts it over the button's ground at 12 and its caption at 13, and at 40 per cent white
// the caption still reads through it.
constexpr WidgetLook kPressedLook{0, 0, 160, 56, 14, {1, 1, 1, 0.4f}};

// A button with its pressed look above it: the look's own sprite, or an object holding one.
void PlacePressedButton(LobbyLayout& layout, const std::string& path, const char* caption, float x, float y,
                        bool pressedIsSprite) {
    // Nothing is returned from here. A null button only skips its ground and caption, and the
    // caller's result rests on builder.Finish().
    if (GameObject* button = layout.Place(path.c_str(), {x, y, 160, 56})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 160, 56, 12});
        layout.DecorationLabel(*button, "Label_caption", caption, 20, {0, 0, 140, 24, 13, kTextColor});
    }
    // The back button's description takes the sprite itself at this path; the pop-up's two buttons
    // take an object here, with the sprite as its child "Sprite". Both forms draw the same look.
    const std::string pressed = path + "/Sprite_pressed";
    if (pressedIsSprite)
        layout.Sprite(pressed.c_str(), kSpriteWhite, kPressedLook);
    else if (GameObject* look = layout.Place(pressed.c_str()))
        layout.DecorationSprite(*look, "Sprite", kSpriteWhite, kPressedLook);
}

// Every category toggle hands its number to the screen through its own trigger.
bool PlaceCategories(LobbyLayout& layout, DemoContent& prefab, MenuScreenContent& content,
                     std::vector<ScriptBehaviour*>& components) {
    // The toggles' positions are relative to this object. Their centres fall at -380, -190, 0, 190
    // and 380, and at 170 wide they stand 20 apart.
    layout.Place("Panel-Achieve/Category", {0, 250});
    for (int number = 1; number <= 5; ++number) {
        const std::string toggle = "Panel-Achieve/Category/Toggle_" + std::to_string(number);
        ScriptBehaviour* widget = layout.Widget(toggle.c_str(), {-570.0f + 190.0f * number, 0});
        if (widget == nullptr)
            return false;
        GameObject* object = widget->GetGameObject();
        // The chosen category's orange ground over the dark one of the others, on which their grey
        // captions read.
        layout.DecorationSprite(*object, "Sprite_bg", kSpriteButton, {0, 0, 170, 56, 2, kCategoryOff});
        // Depth 3 covers the dark ground at 2 and stays under the caption at 4, the badge at 5 and
        // its count at 6. The toggle's activeSprite points at this widget below, so the function
        // gives up when it is missing.
        ScriptBehaviour* on = layout.DecorationSprite(*object, "Sprite_on", kSpriteButton, {0, 0, 170, 56, 3});
        if (on == nullptr)
            return false;
        auto& fields = DemoData::LayoutOf<Game::UIToggle>(*widget);
        fields.group = kCategoryGroup;
        fields.activeSprite = &DemoData::LayoutOf<Game::UIWidget>(*on);
        layout.Caption((toggle + "/Label").c_str(), kCategoryCaptions[number - 1], 22, {0, 0, 140, 24, 4, kAchieveText});
        // The count of goals to claim on a round red badge, as the mailbox's tabs show theirs.
        layout.Sprite((toggle + "/Sprite_badge").c_str(), "comm_badge_new", {70, 24, 28, 28, 5});
        layout.Caption((toggle + "/Sprite_badge/Label_count").c_str(), "", 16, {0, 0, 24, 16, 6, kAchieveText});
        // All five toggles share one method, SelectCategory, and differ only in the number stored
        // in their trigger. The message goes to the trigger on the same object, not to the screen,
        // and the button's area of 170 x 56 matches the toggle's ground.
        ScriptBehaviour* trigger = prefab.AddScript(*object, Game::kLobbyAssemblyName, "", "AchieveTrigger");
        if (trigger == nullptr || !DemoContent::SetScriptField(*trigger, "selectedCategoryNo", number) ||
            !content.AddMessageButton(*object, *reinterpret_cast<ScriptBehaviourLayout*>(trigger->GetInstance()),
                                      "SelectCategory", 170, 56))
            return false;
        // The trigger was added through the prefab directly, so it is listed here by hand; the
        // loop at the end of AddAchievementScreenPrefab switches on only what is in this list.
        components.push_back(trigger);
    }
    // True vouches for the toggles, their chosen grounds, triggers and buttons. What the caption
    // and badge calls return is not looked at here.
    return true;
}

bool PlaceRewardPopup(LobbyLayout& layout) {
    GameObject* popup = layout.Place("Panel-GetAchievePopup");
    // The null test comes first because PopupGround takes the object by reference. This result is
    // all the function reports; the icons, labels and buttons below do not change it.
    const bool grounded = popup != nullptr && layout.PopupGround(*popup, 560, 360, 10, kRewardPopupDepth);
    // The coin and the gem icon share one place, size and depth, so only one of them can be shown
    // at a time without the two overlapping. The gem icon is drawn with the star sprite.
    layout.Sprite("Panel-GetAchievePopup/CoinIcon", AchievementArt::kCoin, {-60, 20, 48, 48, 11});
    layout.Sprite("Panel-GetAchievePopup/GemIcon", AchievementArt::kStar, {-60, 20, 48, 48, 11});
    layout.Label("Panel-GetAchievePopup/Label-Title", "", 28, {0, 140, 500, 32, 11, kTextColor});
    layout.Label("Panel-GetAchievePopup/Label-Desc", "", 22, {0, 100, 500, 60, 11, kTextColor});
    layout.Label("Panel-GetAchievePopup/Label-Count", "", 28, {-20, 36, 200, 32, 11, kTextColor});
    PlacePressedButton(layout, "Panel-GetAchievePopup/Button_ok", "OK", 0, -120, false);
    PlacePressedButton(layout, "Panel-GetAchievePopup/Button_close", "X", 240, 140, false);
    return grounded;
}

// One entry: its emblem, description, progress and reward on the left, its state on the right.
GameObject* AddEntryPrefab(DemoContent& prefab, const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject("AchieveItem");
    ScriptBehaviour* trigger = prefab.AddScript(*root, Game::kLobbyAssemblyName, "", "AchieveTrigger");
    if (trigger == nullptr)
        return nullptr;
    // The entry's scripts go into the screen's own list, so they are switched on together with the
    // screen's although the entry's root object stays off.
    components.push_back(trigger);
    MenuScreenContent content(prefab, components);
    // The builder is given the trigger's instance along with the description, so an entry's parts
    // belong to its AchieveTrigger and not to the screen's manager. The trigger must therefore
    // exist before the layout starts.
    Game::ScreenBuilder builder(content, *root, Game::kAchieveItemScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(trigger->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    // The list stands at the screen's middle: the entry's texts start where their boxes do.
    if (GameObject* info = layout.Place("AchieveInfo", {-90, 0}))
        layout.DecorationSprite(*info, "Sprite_bg", kSpriteWhite, {0, 0, 800, 100, 1, kAchieveBand});
    layout.Sprite("AchieveInfo/Sprite_title_emblem", kSpriteButton, {-350, 0, 70, 70, 2});
    layout.Label("AchieveInfo/Label-Desc", "", 22, {-60, 36, 500, 26, 2, kAchieveText});
    layout.Label("AchieveInfo/Label-Count_left", "", 22, {-280, -10, 60, 26, 2, kAchieveText});
    layout.Label("AchieveInfo/Label_slash", "/", 22, {-240, -10, 20, 26, 2, kAchieveText});
    layout.Label("AchieveInfo/Label-Count_right", "", 22, {-200, -10, 60, 26, 2, kAchieveText});
    // The three reward icons lie on the same spot at the same depth, as alternatives to one
    // another, with the reward's count to their right.
    layout.Sprite("AchieveInfo/CoinIcon", AchievementArt::kCoin, {150, 0, 40, 40, 2});
    layout.Sprite("AchieveInfo/GemIcon", AchievementArt::kStar, {150, 0, 40, 40, 2});
    layout.Sprite("AchieveInfo/NoneIcon", AchievementArt::kNone, {150, 0, 40, 40, 2});
    layout.Label("AchieveInfo/Label-RewardCount", "", 24, {240, 12, 120, 26, 2, kAchieveText});
    // At depth 8 the dim covers the band at 1 and the emblem, texts and icons at 2. It is as wide
    // as the band, so the status plate beside it stays clear.
    layout.Sprite("AchieveInfo/Sprite_dim", kSpriteWhite, {0, 0, 800, 100, 8, kAchieveDim});
    // The band is 800 wide around -90 and so ends at 310; the status plate is 150 wide around 410
    // and starts at 335. Widening either by more than 25 on the facing side makes them overlap.
    layout.Place("Status", {410, 0});
    layout.Sprite("Status/Sprite_status_bg", kSpriteButton, {0, 0, 150, 80, 3});
    layout.Label("Status/Label-Status", "", 20, {0, 12, 140, 24, 4, kTextColor});
    // The number and its "%" stand on the same row as Label-Status, which spans nearly the whole
    // plate, so text in both would run together.
    layout.Label("Status/Label_percent_cnt", "", 24, {-20, 12, 60, 26, 4, kTextColor});
    layout.Label("Status/Label_percent_suffix", "%", 24, {25, 12, 30, 26, 4, kTextColor});
    // Same place and size as the status plate, at depths 9 and 10 over its 3 and 4, so the button
    // hides the status completely while it is shown.
    if (GameObject* accept = layout.Place("Button-Accept", {410, 0, 150, 80})) {
        layout.DecorationSprite(*accept, "Sprite_bg", kSpriteButton, {0, 0, 150, 80, 9, {0.92f, 0.74f, 0, 1}});
        layout.DecorationLabel(*accept, "Label_caption", "Claim", 22, {0, 0, 130, 24, 10, kTextColor});
    }
    // Kept off: the list switches each copy on once it sits under the grid's panel.
    return builder.Finish() ? root : nullptr;
}

} // namespace

// Works in a fixed order: the scripts and the art, the entry, the screen's layout, the builder's
// check, and only then the depths and the switching on. Any failure returns null before the root
// is made active.
GameObject* AddAchievementScreenPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("Achievement");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kLobbyAssemblyName, "", "AchieveUIManager");
    // The art is filled in before anything is laid out, since both the entry and the screen take
    // their sprites from it. The atlas is dereferenced only after AddAchievementArt has succeeded.
    if (panel == nullptr || screen == nullptr || !AchievementArt::AddAchievementArt(prefab, *root, art) ||
        !DemoContent::SetScriptReference(*screen, "atlasAchieve", *art.atlas))
        return nullptr;
    // Made before the screen's own layout because PlaceScrollList needs the finished entry for the
    // grid.
    GameObject* entry = AddEntryPrefab(prefab, art, components);
    if (entry == nullptr)
        return nullptr;
    DemoData::SetPanelShown(*panel);
    // These two were made before the content object that shares the list, so they are added by
    // hand to be switched on at the end.
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kAchieveUIScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    if (GameObject* main = layout.Place("Panel-Achieve"))
        layout.DecorationSprite(*main, "Sprite_bg", kSpriteDialog, {0, 0, 1024, 768, 0});
    GameObject& top = layout.Decoration("Panel-Achieve/Top", {0, 330});
    layout.DecorationSprite(top, "Sprite_bar", kSpriteWhite, {0, 0, 1000, 64, 1, kAchieveBand});
    // The balances, each after its icon.
    layout.DecorationSprite(top, "Sprite_coin", AchievementArt::kCoin, {5, 0, 36, 36, 2});
    // The icon, 36 wide around 5, ends at 23 and this label's box, 150 wide around 100, starts at
    // 25. The trophy pair repeats the spacing 250 to the left.
    layout.Label("Panel-Achieve/Top/Label_coin", "", 24, {100, 12, 150, 26, 2, kAchieveText});
    layout.DecorationSprite(top, "Sprite_trophy", AchievementArt::kTrophy, {-245, 0, 36, 36, 2});
    layout.Label("Panel-Achieve/Top/Label_trophy", "", 24, {-150, 12, 150, 26, 2, kAchieveText});
    if (GameObject* shop = layout.Place("Panel-Achieve/Top/Button_trophyShop", {320, 0, 160, 48}))
        layout.DecorationSprite(*shop, "Sprite_bg", kSpriteButton, {0, 0, 160, 48, 2});
    layout.Label("Panel-Achieve/Top/Button_trophyShop/Label_caption", "Trophy shop", 20,
                 {0, 0, 140, 24, 3, kTextColor});
    PlacePressedButton(layout, "Panel-Achieve/Button_back", "Back", -420, 330, true);
    // The list is not tried when a category fails, while the pop-up below is placed either way, so
    // its faults can be reported in the same run.
    const bool placed = PlaceCategories(layout, prefab, content, components) &&
                        PlaceScrollList(layout, prefab, content, "Panel-Achieve/ScrollView", *entry, kAchieveEntryHeight,
                                        components);
    const bool popup = PlaceRewardPopup(layout);
    // Read only after PlaceScrollList has run, as the field is null until the layout has given the
    // screen its list panel. A null here fails the prefab, and the depth is set through this
    // pointer further down.
    Game::UIPanel* list = DemoData::LayoutOf<Game::AchieveUIManager>(*screen).panelAchieveScrollView;
    if (!placed || !popup || !builder.Finish() || list == nullptr)
        return nullptr;
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kAchieveDepth;
    list->depth = kAchieveListDepth;
    root->SetActive(true);
    // This covers the entry's scripts too. The entry's root is not made active here, unlike the
    // screen's.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
