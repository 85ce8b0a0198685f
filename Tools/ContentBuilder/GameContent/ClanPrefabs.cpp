// Tools/ContentBuilder/GameContent/ClanPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/ClanPrefabs.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/clan/UIClanCreateScreen.h"
#include "Assets/clan/UIClanDailyRewardScreen.h"
#include "Assets/clan/UIClanRankingGrid.h"
#include "Assets/clan/UIClanRankingScreen.h"
#include "Assets/clan/UIClanRecommendScreen.h"
#include "Assets/clan/UIClannerScreen.h"
#include "Assets/clan/UINonClannerScreen.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIProgressBar.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui_common/SendClockManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/ClanArt.h"
#include "Tools/ContentBuilder/GameContent/ClanTimeLinePrefab.h"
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

// Over the lobby's panels and under the common pop-up's.
constexpr int32_t kClanDepth = 150;
// The clan screens' own pop-ups, over the screens.
constexpr int32_t kClanPopupDepth = 170;
// The ground is centred on the screen's origin, so it reaches 500 to each side and 320 up and
// down. The bars' buttons, at heights of 280 and -280, are placed by hand against those edges and
// do not follow a change here.
constexpr int32_t kClanWidth = 1000;
constexpr int32_t kClanHeight = 640;
// Both colours are laid over the plain white sprite, which lets the tint alone decide what is
// seen.
constexpr Orvex::ColorLayout kChestBarTrack{0.15f, 0.15f, 0.2f, 1};
constexpr Orvex::ColorLayout kChestBarFill{1, 0.74f, 0, 1};

// Gives a reference into the controller's own instance, for the builders to work on. The row
// templates pass the screen's controller through here too.
ScriptBehaviourLayout& ClanControllerOf(ScriptBehaviour& controller) {
    return *reinterpret_cast<ScriptBehaviourLayout*>(controller.GetInstance());
}

// A clan prefab's root: its panel over the lobby's, its controller and the clan atlas, which the
// controller holds.
struct ClanRoot {
    // Null marks a failed root; the three pointers are filled together, so testing this one is
    // enough for the others.
    GameObject* root = nullptr;
    ScriptBehaviour* controller = nullptr;
    // Kept so that a prefab can change its panel's depth after the root is made, as the daily
    // reward pop-up does.
    ScriptBehaviour* panel = nullptr;
};

// The first step of the screens here. It fills `art`, which the layouts need, and enters the panel
// and controller in `components`. `holdsAtlas` is true for controllers with an "atlasClan" field;
// passing false skips that reference but still adds the art.
ClanRoot AddClanRoot(DemoContent& prefab, const char* name, const char* controller, DemoData::TitleArt& art,
                     std::vector<ScriptBehaviour*>& components, bool holdsAtlas = true) {
    GameObject* root = prefab.AddGameObject(name);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* script = prefab.AddScript(*root, Game::kClanAssemblyName, "", controller);
    // AddClanArt runs only when both scripts exist, and the atlas is dereferenced further down
    // only after it has succeeded.
    if (panel == nullptr || script == nullptr || !ClanArt::AddClanArt(prefab, *root, art))
        return {};
    // A pop-up draws from the atlas too, without a field for it.
    if (holdsAtlas && !DemoContent::SetScriptReference(*script, "atlasClan", *art.atlas))
        return {};
    DemoData::SetPanelShown(*panel);
    // This is the common starting depth; a caller that needs another one overwrites it after this
    // function returns.
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kClanDepth;
    components.insert(components.end(), {panel, script});
    return {root, script, panel};
}

// A button with its caption in its middle, or in the middle of what the icons in its right end
// leave of it.
void PlaceClanButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y, int32_t width,
                     int32_t iconRoom = 0) {
    // With `iconRoom` the caption's box gives up that much width and shifts left by half of it.
    // The chat button, 100 wide with 30 for icons, gets a box 50 wide centred at -15, thus -40 to
    // 10, while its icons span 20 to 44.
    if (GameObject* button = layout.Place(path, {x, y, static_cast<float>(width), 56})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, width, 56, 12});
        layout.DecorationLabel(*button, "Label_caption", caption, 20,
                               {-iconRoom / 2.0f, 0, width - 20 - iconRoom, 24, 13, kTextColor});
    }
}

// The screen's ground and its title, under the placed body. A label's text starts at the left of
// its box, which stands round its place: the title's box begins right of the back button.
void ClanGround(LobbyLayout& layout, GameObject& body, const char* title) {
    // The title's height is 640 / 2 - 30 = 290. Its box spans -340 to -40, clear of a back button
    // that spans -480 to -360.
    layout.DecorationSprite(body, "Sprite_bg", kSpriteDialog, {0, 0, kClanWidth, kClanHeight, 0});
    layout.DecorationLabel(body, "Label_title", title, 28, {-190, kClanHeight / 2 - 30, 300, 30, 2, kTextColor});
}

// A label at the path in the clan's text colour, its text starting at x: its box stands round its
// place.
void ClanLabel(LobbyLayout& layout, const std::string& path, const char* text, float x, float y, int32_t width = 200) {
    // Turns a left edge into the centre that the layout expects: x of -420 with a width of 200
    // gives a centre of -320 and a box from -420 to -220. Callers can thus line up columns by
    // their left edges.
    layout.Label(path.c_str(), text, 22, {x + width / 2.0f, y, width, 26, 6, kTextColor});
}

// A button's caption in its middle, whose text a localize component beside it keeps.
void ClanCaption(LobbyLayout& layout, const char* path, float x, float y, int32_t width) {
    // Here x is the middle of the box, unlike in ClanLabel, where it is the left edge. A missing
    // label ends the work, while a localize component that cannot be added is passed over, leaving
    // the caption in place.
    ScriptBehaviour* label = layout.Label(path, "", 22, {x, y, width, 26, 14, kTextColor});
    if (label == nullptr)
        return;
    DemoData::CentreText(*label);
    // Added through the prefab directly, so the script must be entered in the components by hand.
    if (ScriptBehaviour* localize = layout.Prefab().AddScript(*label->GetGameObject(), Game::kUIAssemblyName, "", "UILocalize"))
        layout.Components().push_back(localize);
}

// The rays behind the chest: a particle system of the prefab, stopped until the screen plays it.
bool AddRays(LobbyLayout& layout, GameObject& rays) {
    std::string error;
    auto* system = static_cast<ParticleSystem*>(rays.ProduceAndAttachComponent(ParticleSystem::kClassID, error));
    if (system == nullptr) {
        PrintfConsole("The chest's rays cannot be made: %s\n", error.c_str());
        return false;
    }
    // The system was made on the game object and not through the prefab's own methods, so it has
    // to be handed to the prefab explicitly.
    layout.Prefab().AddObject(*system);
    // Nothing here creates the renderer. It is looked up on the same object after the system is
    // attached, and handed over as well if there is one.
    if (Component* renderer = rays.QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID))
        layout.Prefab().AddObject(*renderer);
    return true;
}

// One clan's block: name and grade, points, rank, record and streak, from the block's top left.
void PlaceClanBlock(LobbyLayout& layout, const std::string& block, float x, float y) {
    // The rows go down in steps of 40 from y: a block begun at 200 has its rows at 200, 160, 120,
    // 80 and 40. Both clans use this one layout, so a change to a child path has to hold under
    // both block paths.
    ClanLabel(layout, block + "/ClanName/Label", "", x, y, 300);
    ClanLabel(layout, block + "/ClanName/Grade", "", x + 220, y, 60);
    ClanLabel(layout, block + "/ClanPoint/Value", "", x, y - 40);
    ClanLabel(layout, block + "/ClanRanking/Value", "", x, y - 80);
    ClanLabel(layout, block + "/ClanRecord/Record", "", x, y - 120, 300);
    ClanLabel(layout, block + "/WinStreak/Value", "", x, y - 160);
}

// The player's clan takes the left half from -420 and the enemy's the right from 120. The member
// count at height 0 continues the left block's steps of 40 below its last row at 40.
void PlaceClannerCentre(LobbyLayout& layout) {
    if (GameObject* body = layout.Place("Panel"))
        ClanGround(layout, *body, "Clan");
    PlaceClanBlock(layout, "Panel/MyClan", -420, 200);
    ClanLabel(layout, "Panel/ClanMember/Label", "", -420, 0);
    layout.Place("Panel/EnemyClan");
    PlaceClanBlock(layout, "Panel/EnemyClan", 120, 200);
    layout.Place("Panel/MatchScore");
    ClanLabel(layout, "Panel/MatchScore/MyScore", "", -60, 240, 60);
    ClanLabel(layout, "Panel/MatchScore/EnemyScore", "", 40, 240, 60);
    layout.Place("Panel/MatchReady");
    ClanLabel(layout, "Panel/MatchReady/Label", "", -100, -40, 400);
}

// The chat button's right end, from its icons' left edge on.
constexpr int32_t kChatIconRoom = 30;

// Lays out the top and bottom bars, the countdown clock and the chat button. Nothing is reported
// back from here: a part that is not found is simply left undressed.
void PlaceClannerBars(LobbyLayout& layout) {
    layout.Place("Top");
    PlaceClanButton(layout, "Top/Button_back", "Back", -420, 280, 120);
    ClanLabel(layout, "Top/Key/Sprite/Value", "", 300, 280, 120);
    layout.Place("Bottom");
    const struct {
        const char* path;
        const char* caption;
        float x;
    } buttons[] = {{"Bottom/ClanMember", "Members", -400}, {"Bottom/ClanMission", "Missions", -260},
                   {"Bottom/Ranking", "Ranking", -120}, {"Bottom/Manage", "Manage", 260},
                   {"Bottom/LastResult", "Last battle", 400}};
    // At 130 wide, the left three buttons end at -55 and the right two begin at 195. The gap
    // between is for the race button, placed separately below, which spans -20 to 160.
    for (const auto& button : buttons)
        PlaceClanButton(layout, button.path, button.caption, button.x, -280, 130);
    // The mark is 16 square at 50, 20 in a button reaching 65 right and 28 up, so it sits in the
    // top right corner; depth 14 puts it over the caption at 13.
    for (const char* mark : {"Bottom/ClanMember/New", "Bottom/ClanMission/New"})
        if (GameObject* placed = layout.Place(mark, {50, 20}))
            layout.DecorationSprite(*placed, "Sprite", kSpriteButton, {0, 0, 16, 16, 14});
    // These two go through the layout directly instead of ClanLabel, which returns nothing: the
    // clock below needs the labels themselves.
    ScriptBehaviour* hour = layout.Label("Bottom/Center/RemainTime/Hour", "", 22, {70, -200, 50, 26, 6, kTextColor});
    ScriptBehaviour* minute = layout.Label("Bottom/Center/RemainTime/Min", "", 22, {130, -200, 50, 26, 6, kTextColor});
    // The clock writes the time left into the two labels beside it.
    if (ScriptBehaviour* clock = layout.Widget("Bottom/Center/RemainTime/SandGlass", {30, -200});
        clock != nullptr && hour != nullptr && minute != nullptr) {
        // The clock is wired only when it and both labels exist, so its two label fields are set
        // together or left alone.
        auto& fields = DemoData::LayoutOf<Game::SendClockManager>(*clock);
        fields.labelHour = &DemoData::LayoutOf<Game::UILabel>(*hour);
        fields.labelMinute = &DemoData::LayoutOf<Game::UILabel>(*minute);
    }
    // This button is dressed by hand because its caption is a label of its own path with a
    // localize component, where PlaceClanButton would add a fixed decoration.
    if (GameObject* race = layout.Place("Bottom/Center/ClanRaceAttend", {70, -280}))
        layout.DecorationSprite(*race, "Sprite_bg", kSpriteButton, {0, 0, 180, 56, 12});
    ClanCaption(layout, "Bottom/Center/ClanRaceAttend/Label", 0, 0, 160);
    layout.Sprite("Bottom/Center/ClanRaceAttend/Sprite", kSpriteButton, {-70, 0, 30, 30, 13});
    if (GameObject* dim = layout.Place("Bottom/Center/ClanRaceAttend/Dim"))
        layout.DecorationSprite(*dim, "Sprite", DemoData::kSpriteWhite, {0, 0, 180, 56, 14, {0, 0, 0, 0.5f}});
    // In the top bar between the title and the badge count, clear of the enemy clan's block, whose
    // first row (name and grade) reaches the screen's right edge.
    PlaceClanButton(layout, "Bottom/ClanMessage", "Chat", 170, 285, 100, kChatIconRoom);
    // The icons stand inside the button's right end, past its caption.
    if (GameObject* icon = layout.Place("Bottom/ClanMessage/Icon"))
        layout.DecorationSprite(*icon, "Sprite", kSpriteButton, {32, 0, 24, 24, 13});
    // Takes the same spot and size as the plain icon and differs in its sprite, so it reads as a
    // replacement for that icon.
    if (GameObject* icon = layout.Place("Bottom/ClanMessage/NewIcon"))
        layout.DecorationSprite(*icon, "Sprite", kSpriteDialog, {32, 0, 24, 24, 13});
}

// Right of the bottom bar's clock, under the enemy clan's block and the phase text.
bool PlaceClannerChest(LobbyLayout& layout) {
    GameObject* box = layout.Place("PanelBox", {300, -110});
    // The panel stays null when the box is missing too, so the single test below covers both
    // failures.
    ScriptBehaviour* panel = box != nullptr ? layout.Prefab().AddScript(*box, Game::kUIAssemblyName, "", "UIPanel") : nullptr;
    if (panel == nullptr)
        return false;
    DemoData::SetPanelShown(*panel);
    // Measured from the screen's depth, so the chest keeps its distance above the screen if
    // kClanDepth changes.
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kClanDepth + Game::UIClanner::kBoxDepth;
    // Scripts added straight through the prefab are not entered in the components by this code
    // unless it does so itself, as here.
    layout.Components().push_back(panel);
    PlaceClanButton(layout, "PanelBox/Box", "Chest", 0, 0, 200);
    ClanLabel(layout, "PanelBox/Box/CurrentKey", "", -90, -50, 80);
    ClanLabel(layout, "PanelBox/Box/PresentPrice", "", 0, -50, 80);
    ClanLabel(layout, "PanelBox/Box/AvailableOpenCount", "", 90, -50, 60);
    if (GameObject* plus = layout.Place("PanelBox/Box/Plus", {130, -50}))
        layout.DecorationSprite(*plus, "Sprite", kSpriteButton, {0, 0, 20, 20, 14});
    // The bar's track and its fill, which the bar sizes to the badges' share of one opening.
    ScriptBehaviour* bar = layout.Widget("PanelBox/Box/Progress Bar", {0, -90, 200, 20});
    // The bar's object is dereferenced for its track and fill, so a missing bar fails the whole
    // chest.
    if (bar == nullptr)
        return false;
    layout.DecorationSprite(*bar->GetGameObject(), "Background", DemoData::kSpriteWhite, {0, 0, 200, 16, 12, kChestBarTrack});
    ScriptBehaviour* fill =
        layout.DecorationSprite(*bar->GetGameObject(), "Foreground", DemoData::kSpriteWhite, {0, 0, 200, 16, 13, kChestBarFill});
    if (fill == nullptr)
        return false;
    // The bar works on the fill widget's own instance. The fill stands one depth over the track,
    // 13 against 12, so that it is not hidden by it.
    DemoData::LayoutOf<Game::UIProgressBar>(*bar).foregroundWidget = &DemoData::LayoutOf<Game::UIWidget>(*fill);
    layout.Widget("PanelBox/ChestBase", {});
    GameObject* rays = layout.Place("PanelBox/ChestBase/Glow RaysLock");
    // The rays are required: if they cannot be made the chest fails, and with it the whole screen.
    if (rays == nullptr || !AddRays(layout, *rays))
        return false;
    layout.Place("PanelBox/Prize/PrizeAnimation");
    layout.Sprite("PanelBox/Prize/PrizeAnimation/Coupon", kSpriteButton, {0, 120, 120, 160, 20});
    ClanLabel(layout, "PanelBox/Prize/PrizeAnimation/Coupon/Count", "", 0, -60, 120);
    // The prize cards share one place and size, 120 by 160 at a height of 120, since they are
    // alternatives for the same spot. The cards' grounds are at depth 19, which leaves 20 for the
    // icons on them.
    for (const char* card : {"PanelBox/Prize/PrizeAnimation/Exchange", "PanelBox/Prize/PrizeAnimation/Evolve"}) {
        if (GameObject* holder = layout.Place(card, {0, 120}))
            layout.DecorationSprite(*holder, "Sprite_bg", kSpriteDialog, {0, 0, 120, 160, 19});
        layout.Sprite((std::string(card) + "/Icon").c_str(), kSpriteButton, {0, 20, 60, 60, 20});
        ClanLabel(layout, std::string(card) + "/Count", "", -50, -60, 140);
    }
    if (GameObject* exp = layout.Place("PanelBox/Prize/PrizeAnimation/ExpCard", {0, 120}))
        layout.DecorationSprite(*exp, "Sprite_bg", kSpriteDialog, {0, 0, 120, 160, 19});
    ClanLabel(layout, "PanelBox/Prize/PrizeAnimation/ExpCard/Label", "", -40, -60, 120);
    if (GameObject* car = layout.Place("PanelBox/Prize/PrizeAnimation/CarCard", {0, 120}))
        layout.DecorationSprite(*car, "Sprite_bg", kSpriteDialog, {0, 0, 120, 160, 19});
    layout.Sprite("PanelBox/Prize/PrizeAnimation/CarCard/Grade", kSpriteButton, {-40, 60, 30, 30, 20});
    ClanCaption(layout, "PanelBox/Prize/PrizeAnimation/CarCard/Name", -50, -60, 140);
    layout.Widget("PanelBox/Prize/PrizeAnimation/CarCard/Car", {0, 10, 100, 60});
    layout.Place("PanelBox/CardCount");
    layout.Place("PanelBox/CardTitle");
    // Larger than the ground's 1000 by 640, so the tint reaches 100 past it on the left and right
    // and 80 above and below.
    layout.Place("PanelBox/BG/Tint", {0, 0, 1200, 800});
    layout.Place("PanelBox/ChestCamera");
    return true;
}

// A text input and the label that shows what it holds, which catches the finger.
bool PlaceClanInput(LobbyLayout& layout, const std::string& path, float x, float y) {
    ScriptBehaviour* input = layout.Widget(path.c_str(), {x, y});
    ScriptBehaviour* label = layout.Label((path + "/Label").c_str(), "", 24, {-140, 0, 280, 30, 8, kTextColor});
    // Both parts are asked for before this test; past it they can be dereferenced.
    if (input == nullptr || label == nullptr)
        return false;
    // The input holds a pointer to the label's instance, so the label must belong to the same
    // prefab.
    DemoData::LayoutOf<Game::UIInput>(*input).label = &DemoData::LayoutOf<Game::UILabel>(*label);
    layout.DecorationSprite(*input->GetGameObject(), "Sprite_bg", DemoData::kSpriteWhite, {0, 0, 300, 40, 7});
    // The same 300 by 40 as the background, so the whole visible field takes the finger.
    return DemoData::AddTouchBox(layout.Prefab(), *input->GetGameObject(), 300, 40);
}

// One toggle of a pair: its group, whether it starts on, and its caption.
bool PlaceClanToggle(LobbyLayout& layout, const char* path, int32_t group, bool on, const char* caption, float x, float y) {
    ScriptBehaviour* toggle = layout.Widget(path, {x, y});
    if (toggle == nullptr)
        return false;
    auto& fields = DemoData::LayoutOf<Game::UIToggle>(*toggle);
    // Both toggles of a pair must get the same group, and callers start exactly one of them on, so
    // that a choice is made from the beginning.
    fields.group = group;
    fields.startsActive = on;
    // The mark spans -72 to -48, and the caption, centred at 18 and 124 wide, spans -44 to 80, the
    // right edge of the toggle. Without a mark the toggle still counts as placed; only a missing
    // widget or touch box fails it.
    if (ScriptBehaviour* mark = layout.DecorationSprite(*toggle->GetGameObject(), "Checkmark", kSpriteButton, {-60, 0, 24, 24, 9}))
        fields.activeSprite = &DemoData::LayoutOf<Game::UIWidget>(*mark);
    // The caption stands in the middle of what the mark leaves of the toggle's 160 units.
    if (ScriptBehaviour* label =
            layout.DecorationLabel(*toggle->GetGameObject(), "Label", caption, 20, {18, 0, 124, 24, 9, kTextColor}))
        DemoData::CentreText(*label);
    return DemoData::AddTouchBox(layout.Prefab(), *toggle->GetGameObject(), 160, 40);
}

// Shared by the ranking and the clan search. The rows are 80 high, so 10 is left between them.
constexpr float kRankingRowHeight = 90.0f;

// A ranking row, kept off below no parent: the ranking adds copies under its page's grid.
GameObject* AddClanRankingRowPrefab(DemoContent& prefab, const DemoData::TitleArt& art, ScriptBehaviour& screen,
                                    std::vector<ScriptBehaviour*>& components) {
    namespace S = Game::UIClanRankingScreen;
    GameObject* root = prefab.AddGameObject("ClanRankingItem");
    MenuScreenContent content(prefab, components);
    // The row has no controller of its own, so its description is built against the screen's
    // controller.
    Game::ScreenBuilder builder(content, *root, Game::kClanRankingRow, ClanControllerOf(screen));
    LobbyLayout layout(prefab, builder, content, art, components);
    layout.DecorationSprite(*root, "Sprite_bg", DemoData::kSpriteWhite, {0, 0, 900, 80, 1});
    // The columns are given by their left edges on a plate from -450 to 450. For example, the name
    // takes -340 to -140, the points 100 to 180 and the grade 190 to 230; the search button fills
    // 360 to 440.
    ClanLabel(layout, S::kRank, "", -420, 0, 50);
    ClanLabel(layout, S::kPostFix, "", 40, 0, 40);
    ClanLabel(layout, S::kName, "", -340, 0, 200);
    ClanLabel(layout, S::kPublic, "", -120, 0, 120);
    ClanLabel(layout, S::kMember, "", 10, 0, 80);
    ClanLabel(layout, S::kPoint, "", 100, 0, 80);
    ClanLabel(layout, S::kGrade, "", 190, 0, 40);
    ClanLabel(layout, S::kAggresive, "", 240, 0, 120);
    if (GameObject* search = layout.Place(S::kSearch, {400, 0}))
        layout.DecorationSprite(*search, "Sprite_bg", kSpriteButton, {0, 0, 80, 56, 3});
    // The row's root is returned without being shown, since it serves as a template. Its scripts
    // share the screen's components list.
    return builder.Finish() ? root : nullptr;
}

// A page's list, kept off below no parent: a clipped, vertically dragged panel whose grid keeps
// the rows in the server's order.
GameObject* AddClanRankingScrollPrefab(DemoContent& prefab) {
    GameObject* root = prefab.AddGameObject("ClanRankingScroll");
    GameObject* grid = prefab.AddGameObject("UIGrid", root);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* scroll = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIScrollView");
    ScriptBehaviour* rows = prefab.AddScript(*grid, Game::kClanAssemblyName, "", "UIClanRankingGrid");
    if (panel == nullptr || scroll == nullptr || rows == nullptr)
        return nullptr;
    // The clip is 940 wide around rows of 900. Its height of 480 and offset of -200 are repeated
    // by the scroll bar in AddClanRankingPrefab, so change them together.
    auto& clip = DemoData::LayoutOf<Game::UIPanel>(*panel);
    clip.clipping = true;
    clip.clipRange = {0, -200, 940, 480};
    clip.depth = kClanDepth + 2;
    DemoData::LayoutOf<Game::UIScrollView>(*scroll).movement = static_cast<int32_t>(Game::UIScrollMovement::Vertical);
    // This `layout` is the grid's own fields, not a LobbyLayout as elsewhere in these functions.
    auto& layout = DemoData::LayoutOf<Game::UIClanRankingGrid>(*rows);
    layout.arrangement = static_cast<int32_t>(Game::UIGridArrangement::Vertical);
    layout.cellHeight = kRankingRowHeight;
    layout.sorted = true;
    grid->GetTransformComponent()->SetLocalPosition(Vector3f(0, 0, 0));
    // The grid is switched on while the root is not, so a copy needs just its root activated to
    // show the list.
    grid->SetActive(true);
    return root;
}

// A found clan's row, kept off below no parent: the search adds copies under its grid.
GameObject* AddClanRecommendRowPrefab(DemoContent& prefab, const DemoData::TitleArt& art, ScriptBehaviour& screen,
                                      std::vector<ScriptBehaviour*>& components) {
    namespace S = Game::UIClanRecommendScreen;
    GameObject* root = prefab.AddGameObject("ClanRecommendItem");
    MenuScreenContent content(prefab, components);
    // As with the ranking's row, the screen's controller stands in for one the row does not have.
    Game::ScreenBuilder builder(content, *root, Game::kClanRecommendRow, ClanControllerOf(screen));
    LobbyLayout layout(prefab, builder, content, art, components);
    layout.DecorationSprite(*root, "Sprite_bg", DemoData::kSpriteWhite, {0, 0, 900, 80, 1});
    // By left edge and width, the columns run -420 to -200, -180 to -60, -40 to 40, 50 to 130, 140
    // to 280 and 290 to 330, ahead of the detail button at 360 to 440.
    ClanLabel(layout, S::kName, "", -420, 0, 220);
    ClanLabel(layout, S::kPublic, "", -180, 0, 120);
    ClanLabel(layout, S::kMember, "", -40, 0, 80);
    ClanLabel(layout, S::kPoint, "", 50, 0, 80);
    ClanLabel(layout, S::kAggresive, "", 140, 0, 140);
    ClanLabel(layout, S::kGrade, "", 290, 0, 40);
    if (GameObject* detail = layout.Place(S::kDetail, {400, 0}))
        layout.DecorationSprite(*detail, "Sprite_bg", kSpriteButton, {0, 0, 80, 56, 3});
    // This mark and the next have the same size and depth and differ in sprite, one for each state
    // of the request.
    if (GameObject* open = layout.Place(S::kNotAsked))
        layout.DecorationSprite(*open, "Mark", kSpriteDialog, {0, 0, 30, 30, 4});
    if (GameObject* asked = layout.Place(S::kAsked))
        layout.DecorationSprite(*asked, "Mark", kSpriteButton, {0, 0, 30, 30, 4});
    return builder.Finish() ? root : nullptr;
}

} // namespace

// The row template is built and finished first, with a builder of its own, because the controller
// must be given a finished row. The screen's own content, builder and layout follow, sharing the
// art and the components with the row.
GameObject* AddClanRecommendPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ClanRoot made = AddClanRoot(prefab, "ClanRecommend", "UIClanRecommend", art, components);
    if (made.root == nullptr)
        return nullptr;
    GameObject* row = AddClanRecommendRowPrefab(prefab, art, *made.controller, components);
    // The field is named by a string, so renaming it in the controller means changing it here. The
    // null test comes first because the row is dereferenced after it.
    if (row == nullptr || !DemoContent::SetScriptReference(*made.controller, "prefRecommendItem", *row))
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *made.root, Game::kClanRecommendScreen, ClanControllerOf(*made.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    if (GameObject* body = layout.Place("Panel"))
        ClanGround(layout, *body, "Find a clan");
    // The outcome is kept for the end, so the rest of the screen is still laid out when the input
    // fails.
    const bool input = PlaceClanInput(layout, "Panel/Input", -100, 220);
    PlaceClanButton(layout, Game::UIClanRecommendScreen::kSearch, "Search", 200, 220, 140);
    GameObject* scroll = layout.Place("Panel/Scroll", {0, 0});
    ScriptBehaviour* clip = scroll != nullptr ? layout.Prefab().AddScript(*scroll, Game::kUIAssemblyName, "", "UIPanel") : nullptr;
    ScriptBehaviour* view = scroll != nullptr ? layout.Prefab().AddScript(*scroll, Game::kUIAssemblyName, "", "UIScrollView") : nullptr;
    // Decoration returns a reference, so unlike the scroll from Place the grid needs no null test,
    // and the script can be added to it at once.
    GameObject& grid = layout.Decoration("Panel/Scroll/UIGrid", {0, 140});
    ScriptBehaviour* rows = layout.Prefab().AddScript(grid, Game::kUIAssemblyName, "", "UIGrid");
    if (clip == nullptr || view == nullptr || rows == nullptr)
        return nullptr;
    auto& panel = DemoData::LayoutOf<Game::UIPanel>(*clip);
    panel.clipping = true;
    panel.clipRange = {0, -40, 940, 420};
    panel.depth = kClanDepth + 2;
    DemoData::LayoutOf<Game::UIScrollView>(*view).movement = static_cast<int32_t>(Game::UIScrollMovement::Vertical);
    auto& stack = DemoData::LayoutOf<Game::UIGrid>(*rows);
    stack.arrangement = static_cast<int32_t>(Game::UIGridArrangement::Vertical);
    stack.cellHeight = kRankingRowHeight;
    stack.sorted = true;
    // These three were added through the prefab, so they are entered by hand; the null test above
    // has to come first, or an empty pointer would land in the list.
    layout.Components().insert(layout.Components().end(), {clip, view, rows});
    PlaceClanButton(layout, "Top/Button_back", "Back", -420, 280, 120);
    return ShowBuilt(*made.root, input && builder.Finish(), components);
}

// Needs two templates, the row and the page's list, both made before the screen's own builder
// begins. They stay separate objects, and the controller is given a reference to each.
GameObject* AddClanRankingPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ClanRoot made = AddClanRoot(prefab, "ClanRanking", "UIClanRanking", art, components);
    if (made.root == nullptr)
        return nullptr;
    GameObject* row = AddClanRankingRowPrefab(prefab, art, *made.controller, components);
    GameObject* scroll = AddClanRankingScrollPrefab(prefab);
    // The null tests stand before the references because each reference dereferences its template;
    // any failure gives up the whole screen.
    if (row == nullptr || scroll == nullptr || !DemoContent::SetScriptReference(*made.controller, "prefRankingItem", *row) ||
        !DemoContent::SetScriptReference(*made.controller, "prefScroll", *scroll))
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *made.root, Game::kClanRankingScreen, ClanControllerOf(*made.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    if (GameObject* body = layout.Place("Panel"))
        ClanGround(layout, *body, "Clan ranking");
    if (GameObject* empty = layout.Place("Panel/NoRanking", {0, 0}))
        layout.DecorationLabel(*empty, "Label", "No clans ranked yet", 24, {-120, 12, 240, 28, 6, kTextColor});
    // The numbers follow the list's clip: x is 940 / 2 = 470, the clip's right edge, and the
    // offset of -200 and height of 480 are the same.
    layout.Widget(Game::UIClanRankingScreen::kScrollBar, {470, -200, 12, 480});
    layout.Place("Top");
    PlaceClanButton(layout, "Top/Button_back", "Back", -420, 280, 120);
    return ShowBuilt(*made.root, builder.Finish(), components);
}

// The inputs and toggles decide success along with Finish, while labels and buttons are placed
// without a result being checked here.
GameObject* AddClanCreatePrefab(DemoContent& prefab) {
    namespace S = Game::UIClanCreateScreen;
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ClanRoot made = AddClanRoot(prefab, "ClanCreate", "UIClanCreate", art, components);
    if (made.root == nullptr)
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *made.root, Game::kClanCreateScreen, ClanControllerOf(*made.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    if (GameObject* body = layout.Place("Panel"))
        ClanGround(layout, *body, "Found a clan");
    // The chain stops at the first part that fails, so the inputs and toggles after it are not
    // placed; Finish is then skipped too. In each pair the first toggle starts on, giving a public
    // clan that takes part in battles by default.
    const bool placed =
        PlaceClanInput(layout, "Panel/InputName", 0, 180) && PlaceClanInput(layout, "Panel/InputRank", 0, 100) &&
        PlaceClanToggle(layout, "Panel/Public/Toggle_public", S::kPublicGroup, true, "Public", -120, 20) &&
        PlaceClanToggle(layout, "Panel/Public/Toggle_private", S::kPublicGroup, false, "Private", 120, 20) &&
        PlaceClanToggle(layout, "Panel/Battle/Toggle_attend", S::kAttendanceGroup, true, "Battles", -120, -50) &&
        PlaceClanToggle(layout, "Panel/Battle/Toggle_absent", S::kAttendanceGroup, false, "No battles", 120, -50);
    ClanLabel(layout, "Panel/Coin/Label", "", -200, -130, 160);
    ClanLabel(layout, "Panel/Cost/Label", "", 60, -130, 160);
    PlaceClanButton(layout, S::kCreate, "Found", 0, -220, 200);
    layout.Place("Back");
    PlaceClanButton(layout, S::kBack, "Back", -420, 280, 120);
    return ShowBuilt(*made.root, placed && builder.Finish(), components);
}

// Puts the chat template in first, then lays out the centre, the bars and the chest in turn. Of
// these three only the chest reports an outcome, because it alone has parts whose absence must
// fail the screen at once.
GameObject* AddClannerPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ClanRoot made = AddClanRoot(prefab, "Clanner", "UIClanner", art, components);
    if (made.root == nullptr)
        return nullptr;
    // The chat's template rides inside, switched off: the screen's copy of it is switched on when
    // the screen hands it over.
    GameObject* timeline = AddClanTimeLinePrefab(prefab);
    if (timeline == nullptr || !DemoContent::SetScriptReference(*made.controller, "prefTimeline", *timeline))
        return nullptr;
    // Parented under the root so that it travels with the screen, then switched off by itself,
    // because showing the root would otherwise show the template with it.
    timeline->GetTransformComponent()->SetParent(made.root->GetTransformComponent());
    timeline->SetActive(false);
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *made.root, Game::kClannerScreen, ClanControllerOf(*made.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    PlaceClannerCentre(layout);
    PlaceClannerBars(layout);
    const bool chest = PlaceClannerChest(layout);
    return ShowBuilt(*made.root, chest && builder.Finish(), components);
}

// Passes false for the atlas, as its controller has no field to hold it; the art is still added,
// because the sprites here draw from it.
GameObject* AddClanDailyRewardPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ClanRoot made = AddClanRoot(prefab, "ClanDailyRewardPopup", "UIClanDailyReward", art, components, false);
    if (made.root == nullptr)
        return nullptr;
    // Replaces the 150 that AddClanRoot has set, so the pop-up stands 20 above the clan screens.
    // It has to follow that call, or it would be overwritten.
    DemoData::LayoutOf<Game::UIPanel>(*made.panel).depth = kClanPopupDepth;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *made.root, Game::kClanDailyRewardScreen, ClanControllerOf(*made.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    if (GameObject* body = layout.Place("Panel"))
        layout.DecorationSprite(*body, "Sprite_bg", kSpriteDialog, {0, 0, 500, 300, 20});
    layout.Label("Panel/LabelReward", "", 26, {-200, 40, 400, 30, 21, kTextColor});
    PlaceClanButton(layout, "Panel/Button_ok", "OK", 0, -90, 160);
    // The button spans 190 to 250 across and 92 to 148 in height, which tucks it into the top
    // right corner of a ground reaching 250 and 150.
    PlaceClanButton(layout, "Panel/Button_close", "X", 220, 120, 60);
    return ShowBuilt(*made.root, builder.Finish(), components);
}

// The plainest of the screens, with no templates or inputs, so Finish alone decides whether it is
// shown or null is returned.
GameObject* AddNonClannerPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ClanRoot made = AddClanRoot(prefab, "NonClanner", "UINonClanner", art, components);
    if (made.root == nullptr)
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *made.root, Game::kNonClannerScreen, ClanControllerOf(*made.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    if (GameObject* body = layout.Place("Panel"))
        ClanGround(layout, *body, "Clan");
    // At 300 wide, the two choices span -330 to -30 and 30 to 330, evenly about the middle.
    PlaceClanButton(layout, "Panel/Button_create", "Found a clan", -180, 0, 300);
    PlaceClanButton(layout, "Panel/Button_search", "Find a clan", 180, 0, 300);
    layout.Place("Top");
    PlaceClanButton(layout, "Top/Button_back", "Back", -420, 280, 120);
    return ShowBuilt(*made.root, builder.Finish(), components);
}

} // namespace Orvex
