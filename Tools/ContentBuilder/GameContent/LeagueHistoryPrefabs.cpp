// Tools/ContentBuilder/GameContent/LeagueHistoryPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/LeagueHistoryPrefabs.h"

#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/league_cup/LeagueCupScripts.h"
#include "Assets/league_cup/UILeagueHistoryScreen.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIScrollView.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LeagueArt.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace league_history_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::LayoutOf;

// Over the lobby's panels and under the common pop-up's; the list's clipped panel above the screen.
constexpr int32_t kScreenDepth = 150;
constexpr int32_t kListDepth = 151;
// The grid steps by this height while a history row's ground is drawn 100 - 10 = 90 high, so a gap
// of 10 shows between neighbours. Changing it also moves the first row, whose place
// PlaceHistoryList works out from it.
constexpr float kRowHeight = 100.0f;
constexpr int32_t kListWidth = 900;
constexpr int32_t kListHeight = 520;
constexpr ColorLayout kHistoryText{1, 1, 1, 1};
constexpr ColorLayout kRowGround{0.2f, 0.28f, 0.42f, 1};

// The screen's root with its panel, its controller and the league atlas; false when one is missing.
struct ScreenRoot {
    GameObject* root = nullptr;
    ScriptBehaviour* panel = nullptr;
    ScriptBehaviour* screen = nullptr;
    DemoData::TitleArt art;
};

// Registers both script assemblies before any script is added by its class name. On failure the
// root may already stand in the prefab and made may be half filled, so the callers give up and
// return null without using it further.
bool MakeRoot(DemoContent& prefab, const char* name, const char* className, ScreenRoot& made) {
    Game::RegisterLeagueCupScripts();
    Game::RegisterGarageDataScripts();
    made.root = prefab.AddGameObject(name);
    made.panel = prefab.AddScript(*made.root, Game::kUIAssemblyName, "", "UIPanel");
    made.screen = prefab.AddScript(*made.root, Game::kLeagueCupAssemblyName, "", className);
    // The league screens' art: the title atlas's cells and the group's places.
    if (made.panel == nullptr || made.screen == nullptr || !LeagueArt::AddLeagueArt(prefab, *made.root, made.art) ||
        !DemoContent::SetScriptReference(*made.screen, "atlasLeague", *made.art.atlas))
        return false;
    DemoData::SetPanelShown(*made.panel);
    return true;
}

// Ends the build for both screens. The builder is not asked to finish once a placement has failed,
// and the result is then null. The root is activated and the listed scripts are enabled last, when
// the references and the panel's depth are set.
GameObject* Finish(ScreenRoot& made, Game::ScreenBuilder& builder, std::vector<ScriptBehaviour*>& components,
                   bool placed) {
    if (!placed || !builder.Finish())
        return nullptr;
    LayoutOf<Game::UIPanel>(*made.panel).depth = kScreenDepth;
    made.root->SetActive(true);
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return made.root;
}

// A button that sends the message to the screen with itself, as the screen's own rows do.
bool WireMessageButton(LobbyLayout& layout, GameObject& button, ScriptBehaviour& screen, const char* method) {
    // The sender names its receiver by game object and method name, so the method must exist under
    // that exact name on a script of the screen's object. The touch box of 120 by 48 repeats the
    // size PlaceBackButton gives the button; change the two together.
    ScriptBehaviour* sender = layout.Prefab().AddScript(button, Game::kUIAssemblyName, "", "UIButtonMessage");
    if (sender == nullptr || !DemoContent::SetScriptReference(*sender, "target", *screen.GetGameObject()))
        return false;
    auto& message = LayoutOf<Game::UIButtonMessage>(*sender);
    message.functionName = OrvexEngine::String(method);
    message.trigger = int32_t(Game::UIButtonTrigger::OnClick);
    layout.Components().push_back(sender);
    return DemoData::AddTouchBox(layout.Prefab(), button, 120, 48);
}

// The background, which the list's scale follows, and the top bar's frame.
bool PlaceFrame(LobbyLayout& layout) {
    // Here and below the placing call stands to the left of "&& placed", so the remaining paths
    // are still placed after one has failed, and one failure is enough to make the result false.
    bool placed = layout.Sprite("PanelBackground", kSpriteDialog, {0, -20, 1000, 720, 0}) != nullptr;
    placed = layout.Place("PanelTop", {0, 320}) != nullptr && placed;
    placed = layout.Place("PanelTop/Texture") != nullptr && placed;
    return placed;
}

// Hands the button back rather than a plain success, because the history screen still has to wire
// it while the detail screen just tests it for null.
GameObject* PlaceBackButton(LobbyLayout& layout, const char* path) {
    GameObject* back = layout.Place(path, {-420, 0, 120, 48});
    if (back != nullptr)
        layout.DecorationLabel(*back, "Label_caption", "Back", 18, {0, 0, 110, 22, 13, DemoData::kTextColor});
    return back;
}

// Lays out the one template under "Templates" that stands for a season's row. The season, change
// and grade labels are left empty here. Depths run from the ground at 2 through the contents at 4
// to the captions at 5, so that the ground does not cover them.
bool PlaceHistoryRow(LobbyLayout& layout) {
    using Game::UILeagueHistoryScreen::kRowTemplate;
    const std::string row = std::string(kRowTemplate) + "/";
    bool placed = layout.Place("Templates") != nullptr;
    GameObject* ground = layout.Place(kRowTemplate);
    placed = ground != nullptr && placed;
    // The ground is 900 - 40 = 860 wide, so it reaches 430 to each side. The outermost parts stay
    // within it: Rank begins at -360 - 30 = -390 and Detail ends at 360 + 60 = 420.
    if (ground != nullptr)
        layout.DecorationSprite(*ground, "Ground", kSpriteWhite, {0, 0, kListWidth - 40, int32_t(kRowHeight) - 10, 2, kRowGround});
    placed = layout.Sprite((row + "Rank").c_str(), kSpriteWhite, {-360, 0, 60, 60, 4}) && placed;
    placed = layout.Label((row + "Season").c_str(), "", 24, {-230, 12, 120, 28, 4, kHistoryText}) && placed;
    placed = layout.Sprite((row + "UpDown").c_str(), kSpriteWhite, {-60, 0, 40, 40, 4}) && placed;
    // This label hangs below UpDown, so its place counts from there: -60 + 60 puts it at 0 in the
    // row.
    placed = layout.Label((row + "UpDown/Label").c_str(), "", 18, {60, 10, 120, 24, 5, kHistoryText}) && placed;
    placed = layout.Label((row + "Grade").c_str(), "", 22, {160, 12, 160, 28, 4, kHistoryText}) && placed;
    if (ScriptBehaviour* detail = layout.Sprite((row + "Detail").c_str(), kSpriteButton, {360, 0, 120, 56, 4}))
        layout.DecorationLabel(*detail->GetGameObject(), "Label_caption", "Detail", 18,
                               {0, 0, 110, 22, 5, DemoData::kTextColor});
    else
        placed = false;
    return placed;
}

// Turns the described scroll object into a clipped, vertically scrolling list and its grid into a
// stack of rows. A missing panel or grid script ends it at once, as the settings below are written
// straight into them.
bool PlaceHistoryList(LobbyLayout& layout, MenuScreenContent& content) {
    bool placed = layout.Place("PanelHistoryList") != nullptr;
    GameObject* scroll = layout.Place("PanelHistoryList/Scroll", {0, -40});
    // Puts the first row's middle at 520 / 2 - 100 / 2 = 210, so its top edge at 260 meets the top
    // of the clipped area. About five rows show at a time.
    GameObject* grid = layout.Place(Game::UILeagueHistoryScreen::kGrid, {0, kListHeight / 2.0f - kRowHeight / 2});
    ScriptBehaviour* panel = scroll != nullptr ? content.ScriptOn(*scroll) : nullptr;
    ScriptBehaviour* rows = grid != nullptr ? content.ScriptOn(*grid) : nullptr;
    if (panel == nullptr || rows == nullptr)
        return false;
    // The scripts found on the two objects are read as a UIPanel and a UIGrid without a check, so
    // the description has to keep those types on these paths.
    auto& clip = LayoutOf<Game::UIPanel>(*panel);
    clip.clipping = true;
    clip.depth = kListDepth;
    clip.clipRange = {0, 0, float(kListWidth), float(kListHeight)};
    auto& stack = LayoutOf<Game::UIGrid>(*rows);
    stack.arrangement = static_cast<int32_t>(Game::UIGridArrangement::Vertical);
    stack.cellHeight = kRowHeight;
    stack.sorted = true;
    // The scroll view is put on by hand, on the same object as the clipped panel it moves.
    ScriptBehaviour* view = layout.Prefab().AddScript(*scroll, Game::kUIAssemblyName, "", "UIScrollView");
    if (view == nullptr)
        return false;
    LayoutOf<Game::UIScrollView>(*view).movement = static_cast<int32_t>(Game::UIScrollMovement::Vertical);
    layout.Components().push_back(view);
    return placed;
}

// Lays out the template of one player's row in a season's detail. Everything hangs below the row
// object, so a missing row ends the function, while any later failure lets the rest be placed.
bool PlaceDetailRow(LobbyLayout& layout) {
    using Game::UILeagueHistoryDetailScreen::kRowTemplate;
    // Returns a temporary string, which lives to the end of the statement that calls it. Using
    // c_str() within the same call is fine; keeping that pointer for later is not.
    const auto at = [](const char* path) { return std::string(kRowTemplate) + "/" + path; };
    bool placed = layout.Place("Templates") != nullptr;
    GameObject* row = layout.Place(kRowTemplate);
    if (row == nullptr)
        return false;
    layout.DecorationSprite(*row, "Ground", kSpriteWhite, {0, 0, kListWidth - 40, 80, 2, kRowGround});
    // The car trigger sits on the row itself, and the tap on the Car part further down sends its
    // message to the row, where this script receives it.
    ScriptBehaviour* car = layout.Prefab().AddScript(*row, Game::kGarageAssemblyName, Game::kGarageNamespace,
                                                     "CarDetailInfoScrollItemTrigger");
    placed = car != nullptr && layout.UserTap(row, kListWidth - 40, 80) && placed;
    if (car != nullptr)
        layout.Components().push_back(car);
    placed = layout.Place(at("Left").c_str(), {-200, 0}) != nullptr && placed;
    // Places below Left count from its own -200: the rank stands at -400 in the row, the nickname
    // at -220 and the points at 0.
    placed = layout.Label(at("Left/Rank").c_str(), "", 26, {-200, 14, 50, 30, 4, kHistoryText}) && placed;
    placed = layout.Label(at("Left/Nickname").c_str(), "", 22, {-20, 12, 220, 28, 4, kHistoryText}) && placed;
    placed = layout.Label(at("Left/Point").c_str(), "", 22, {200, 12, 100, 28, 4, kHistoryText}) && placed;
    placed = layout.Place(at("Left/prefab_lque_record_list").c_str()) != nullptr && placed;
    // Left is 200 to the left of the row's middle, so 200 here brings the highlight back to 0,
    // exactly over the 860 by 80 ground. Depth 3 keeps it above the ground at 2 and under the
    // texts at 4.
    placed = layout.Sprite(at("Left/prefab_lque_record_list/Highlight").c_str(), kSpriteWhite,
                           {200, 0, kListWidth - 40, 80, 3}) &&
             placed;
    // The widget is first made at its place alone; the second step gives it its size and depth.
    // CarIcon below is done the same way.
    if (ScriptBehaviour* flag = layout.Widget(at("Left/NationalFlag").c_str(), {-130, 0}))
        DemoData::Place(*flag, {-130, 0, 48, 32, 4});
    else
        placed = false;
    GameObject* carPart = layout.Place(at("Car").c_str(), {250, 0});
    placed = carPart != nullptr &&
             layout.TapMessage(*carPart, Game::ScriptMethodName<&Game::CarDetailInfoScrollItemTrigger::OnCarIconClicked>(),
                               row, 200, 80) &&
             placed;
    placed = layout.Label(at("Car/Level").c_str(), "", 20, {120, 12, 60, 24, 5, kHistoryText}) && placed;
    placed = layout.Sprite(at("Car/CarGrade").c_str(), kSpriteWhite, {-60, 20, 40, 22, 5}) && placed;
    if (ScriptBehaviour* icon = layout.Widget(at("Car/CarIcon").c_str(), {30, 0}))
        DemoData::Place(*icon, {30, 0, 100, 70, 4});
    else
        placed = false;
    return placed;
}

} // namespace league_history_layout

GameObject* AddLeagueHistoryScreenPrefab(DemoContent& prefab) {
    using namespace league_history_layout;
    ScreenRoot made;
    if (!MakeRoot(prefab, "LeagueHistory", "UILeagueHistory", made))
        return nullptr;
    std::vector<ScriptBehaviour*> components{made.panel, made.screen};
    MenuScreenContent content(prefab, components);
    // The builder is given the screen's instance through the common base layout. The cast is
    // unchecked and relies on the script's instance beginning with that layout.
    Game::ScreenBuilder builder(content, *made.root, Game::kUILeagueHistoryScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(made.screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, made.art, components);
    bool placed = PlaceFrame(layout);
    GameObject* back = PlaceBackButton(layout, Game::UILeagueHistoryScreen::kBack);
    placed = back != nullptr && WireMessageButton(layout, *back, *made.screen, "OnClick") && placed;
    // The row template is not attempted when the list has failed, as the prefab is lost by then
    // anyway.
    placed = PlaceHistoryList(layout, content) && PlaceHistoryRow(layout) && placed;
    return Finish(made, builder, components, placed);
}

// Follows the same steps as the history screen, but its list panel is just placed, with no
// clipping, grid or scroll view set here, and its back button gets no message sender from this
// function.
GameObject* AddLeagueHistoryDetailScreenPrefab(DemoContent& prefab) {
    using namespace league_history_layout;
    ScreenRoot made;
    if (!MakeRoot(prefab, "LeagueHistoryDetail", "UILeagueHistoryDetail", made))
        return nullptr;
    std::vector<ScriptBehaviour*> components{made.panel, made.screen};
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *made.root, Game::kUILeagueHistoryDetailScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(made.screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, made.art, components);
    bool placed = PlaceFrame(layout);
    placed = PlaceBackButton(layout, Game::UILeagueHistoryDetailScreen::kBack) != nullptr && placed;
    placed = layout.Label(Game::UILeagueHistoryDetailScreen::kSeason, "", 26, {-100, 12, 400, 30, 5, kHistoryText}) &&
             placed;
    placed = layout.Place("PanelHistoryList", {0, -20}) != nullptr && placed;
    placed = PlaceDetailRow(layout) && placed;
    return Finish(made, builder, components, placed);
}

} // namespace Orvex
