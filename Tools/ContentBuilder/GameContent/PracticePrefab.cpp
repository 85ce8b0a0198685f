// Tools/ContentBuilder/GameContent/PracticePrefab.cpp
#include "Tools/ContentBuilder/GameContent/PracticePrefab.h"

#include "Assets/kit/ScriptCalls.h"
#include "Assets/missions/MissionScripts.h"
#include "Assets/missions/PracticeMapListItemManager.h"
#include "Assets/missions/PracticeMapListScrollView.h"
#include "Assets/missions/UIPracticeScreen.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILocalize.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UIToggle.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"
#include "Tools/ContentBuilder/GameContent/MissionArt.h"

#include <string>
#include <vector>

namespace Orvex {
// Named rather than anonymous: the area builds as one unit with the other screens' layouts.
namespace PracticeLayout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
namespace P = Game::UIPracticeScreen;

constexpr int32_t kScreenDepth = 150;
constexpr int32_t kGroundDepth = -20;
// A track's ground, which nothing else of the screen draws, so that a frame can find the tracks.
constexpr ColorLayout kItemGround{0.35f, 0.5f, 0.75f, 1};
constexpr ColorLayout kBar{0.23f, 0.31f, 0.45f, 0.95f};
constexpr ColorLayout kLight{1, 1, 1, 1};
constexpr ColorLayout kGrey{0.2f, 0.2f, 0.2f, 0.7f};
// A row's four tracks side by side, from the grid's origin, which the list places 441.73 left of
// the screen's middle, to as far right of it: the first track's left edge stands on the origin, so
// that it stays on the screen. Rows one under the other.
constexpr float kItemSide = 200;
constexpr float kRowSpan = 2 * 441.73f;
// Between the centres of neighbouring tracks: (883.46 - 200) / 3 = 227.82. The divisor is the
// three gaps between four tracks, so the centres fall at 100, 327.82, 555.64 and 783.46, and the
// last right edge on 883.46. Another number of tracks in a row needs another divisor.
constexpr float kItemStep = (kRowSpan - kItemSide) / 3;
// A track's ground is 110 high, which leaves 10 between one row and the next.
constexpr float kRowHeight = 120;
// Matched by index with the tab paths in P::kTabs: PlaceTabs loops over the paths, so there must
// be a caption here for each of them, in the same order.
constexpr const char* kTabCaptions[] = {"On-road", "Off-road", "On-road rain", "Off-road rain"};

// Gives a reference into the script's own instance, so a value assigned through it is stored in
// the component itself.
template <typename Layout>
Layout& Of(ScriptBehaviour& script) {
    return DemoData::LayoutOf<Layout>(script);
}

// A button message on the object sending the method to the screen, with a touch box of the size.
bool AddMessage(DemoContent& prefab, GameObject& object, ScriptBehaviour& screen, const char* method, float width,
                float height, std::vector<ScriptBehaviour*>& components) {
    // The script joins the components only at the end, once its touch box has been made. A script
    // left out of that list is not enabled by AddPracticeScreenPrefab's last loop.
    ScriptBehaviour* message = prefab.AddScript(object, Game::kUIAssemblyName, "", "UIButtonMessage");
    if (message == nullptr || !DemoData::AddTouchBox(prefab, object, width, height))
        return false;
    auto& layout = Of<Game::UIButtonMessage>(*message);
    // The target is the object that carries the screen's script, not the script; the method is
    // then found on it by name.
    layout.target = DemoData::HandleOf<OrvexEngine::GameObject>(*screen.GetGameObject());
    layout.functionName = OrvexEngine::String(method);
    components.push_back(message);
    return true;
}

// One track of a row: its manager, a toggle of the row's radio group and the button its list wires.
bool AddItem(DemoContent& prefab, LobbyLayout& layout, int32_t index, std::vector<ScriptBehaviour*>& components) {
    const std::string path = "Toggle_" + std::to_string(index);
    // The places count from the middle of a track while the row counts from its left edge, hence
    // the half side: track 0 stands at 100 and covers 0 to 200.
    GameObject* item = layout.Place(path.c_str(), {kItemSide / 2 + kItemStep * static_cast<float>(index), 0});
    ScriptBehaviour* thumb = layout.Widget((path + "/Texture_thumb").c_str(), {0, 10});
    ScriptBehaviour* name = layout.Label((path + "/Label_name").c_str(), "", 18, {0, -36, 200, 20, 4, kLight});
    if (name != nullptr)
        DemoData::CentreText(*name);
    // A grey veil at depth 6, above the ground (2), the picture (3) and the name (4), so that
    // while it shows it dims the whole track.
    ScriptBehaviour* disable = layout.Sprite((path + "/Sprite_disable").c_str(), kSpriteWhite, {0, 0, 200, 110, 6, kGrey});
    if (item == nullptr || thumb == nullptr || name == nullptr || disable == nullptr)
        return false;
    // Sized, so that the track's picture shows over the item's ground once it has come.
    DemoData::Place(*thumb, {0, 10, 160, 80, 3});
    layout.DecorationSprite(*item, "Sprite_bg", kSpriteWhite, {0, 0, 200, 110, 2, kItemGround});
    ScriptBehaviour* manager = prefab.AddScript(*item, Game::kMissionsAssemblyName, "", "PracticeMapListItemManager");
    ScriptBehaviour* toggle = prefab.AddScript(*item, Game::kUIAssemblyName, "", "UIToggle");
    ScriptBehaviour* button = prefab.AddScript(*item, Game::kUIAssemblyName, "", "UIButton");
    if (manager == nullptr || toggle == nullptr || button == nullptr || !DemoData::AddTouchBox(prefab, *item, 200, 110))
        return false;
    auto& track = Of<Game::PracticeMapListItemManager>(*manager);
    // The manager reaches its widgets through these fields, so each must point at the scripts of
    // this same track; the row holds several tracks of identical structure that differ only by
    // index.
    track.m_txTrackThumb = &Of<Game::UITexture>(*thumb);
    track.m_lbTrackName = &Of<Game::UILabel>(*name);
    track.m_toggle = &Of<Game::UIToggle>(*toggle);
    track.m_button = &Of<Game::UIButton>(*button);
    track.m_spDisable = &Of<Game::UISprite>(*disable);
    // Every track gets the same group number, which is what makes choosing one toggle release the
    // others. It must not be 0, which stands for a toggle without a group.
    track.m_toggle->group = 1;
    // The handler is stored as the track's manager and a method name. The name is taken from the
    // member itself, so renaming OnChangeToggle without changing this line stops the build instead
    // of leaving a dead name.
    Game::EventDelegate::AddStored(track.m_toggle->onChange, OrvexEngine::ScriptBehaviour(&track),
                                   Game::ScriptMethodName<&Game::PracticeMapListItemManager::OnChangeToggle>());
    components.insert(components.end(), {manager, toggle, button});
    return true;
}

// The row has no controller of its own: its description binds nothing, so the screen's stands in.
GameObject* AddRowPrefab(DemoContent& prefab, const DemoData::TitleArt& art, ScriptBehaviour& screen,
                         std::vector<ScriptBehaviour*>& components) {
    // A root of its own, not a child of the "Practice" object: the lists refer to it as the
    // template of their rows.
    GameObject* root = prefab.AddGameObject("PracticeMapRow");
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kPracticeMapRowScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen.GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    // The first track that fails ends the row, and the null goes up through
    // AddPracticeScreenPrefab. The spacing in kItemStep is worked out for four tracks, so it has
    // to change along with kItems.
    for (int32_t index = 0; index < Game::PracticeMapRowScreen::kItems; ++index)
        if (!AddItem(prefab, layout, index, components))
            return nullptr;
    // Kept off: the list switches each copy on under its grid.
    return builder.Finish() ? root : nullptr;
}

bool PlaceTop(LobbyLayout& layout, ScriptBehaviour& title, std::vector<ScriptBehaviour*>& components) {
    // The bar is 64 high around y 330, so it covers 298 to 362 and stays under the top edge of the
    // 768 high ground, which is at 384. The button and title are placed relative to this panel.
    GameObject* top = layout.Place("Panel_top", {0, 330});
    if (top == nullptr)
        return false;
    layout.DecorationSprite(*top, "Sprite_bar", kSpriteWhite, {0, 0, 1000, 64, 1, kBar});
    if (GameObject* back = layout.Place("Panel_top/Button_back", {-440, 0, 100, 48})) {
        layout.DecorationSprite(*back, "Sprite_bg", kSpriteButton, {0, 0, 100, 48, 2});
        layout.DecorationLabel(*back, "Label_caption", "Back", 20, {0, 0, 80, 24, 3, kTextColor});
    }
    // The title's label was made with an empty text; the localize script beside it fills it from
    // the key. It therefore has to be added to the title's own object, not to the panel.
    ScriptBehaviour* localize = layout.Prefab().AddScript(*title.GetGameObject(), Game::kUIAssemblyName, "", "UILocalize");
    if (localize == nullptr)
        return false;
    Of<Game::UILocalize>(*localize).key = OrvexEngine::String("TITLE_PRACTICE");
    components.push_back(localize);
    return true;
}

bool PlaceTabs(DemoContent& prefab, LobbyLayout& layout, ScriptBehaviour& screen, std::vector<ScriptBehaviour*>& components) {
    for (size_t at = 0; at < std::size(P::kTabs); ++at) {
        // Tabs are 170 wide at a step of 180, which leaves 10 between them: the first four centres
        // are -360, -180, 0 and 180.
        GameObject* tab = layout.Place(P::kTabs[at], {-360.0f + 180.0f * static_cast<float>(at), 250});
        // Each tab sends the same method and no index goes with it, so nothing set here tells the
        // screen which tab was pressed.
        if (tab == nullptr ||
            !AddMessage(prefab, *tab, screen, Game::ScriptMethodName<&Game::UIPracticeMain::OnTabClicked>(), 170, 48,
                        components))
            return false;
        layout.DecorationSprite(*tab, "Sprite_bg", kSpriteButton, {0, 0, 170, 48, 2});
        layout.DecorationLabel(*tab, "Label_caption", kTabCaptions[at], 18, {0, 0, 160, 20, 3, kTextColor});
    }
    return true;
}

bool PlaceChoice(LobbyLayout& layout, Game::UIPracticeMain& screen, std::vector<ScriptBehaviour*>& components) {
    // The chosen track's laps, record and name stand on the screen's pale ground: dark, to be read.
    layout.Label("Panel_mid/Label_lap", "", 22, {-380, 170, 160, 24, 3, kTextColor});
    layout.Label("Panel_mid/Label_raceTime", "", 22, {-180, 170, 200, 24, 3, kTextColor});
    layout.Label("Panel_mid/Label_mapName", "", 24, {120, 170, 300, 26, 3, kTextColor});
    if (ScriptBehaviour* thumbnail = layout.Widget("Panel_mid/Texture_thumbnail", {380, 150}))
        DemoData::Place(*thumbnail, {380, 150, 160, 80, 3});
    layout.Sprite("Panel_mid/Sprite_attribLeft", kSpriteButton, {20, 120, 32, 32, 3});
    layout.Sprite("Panel_mid/Sprite_attribRight", kSpriteButton, {60, 120, 32, 32, 3});
    // The widget's object carries the touch box, and the ground, check and caption hang under it,
    // so the whole 160 by 40 area takes the press and not just the check mark.
    ScriptBehaviour* reverse = layout.Widget("Panel_mid/Toggle_reverse", {-380, 110, 160, 40});
    if (reverse == nullptr || !DemoData::AddTouchBox(layout.Prefab(), *reverse->GetGameObject(), 160, 40))
        return false;
    layout.DecorationSprite(*reverse->GetGameObject(), "Sprite_bg", kSpriteButton, {0, 0, 160, 40, 2});
    ScriptBehaviour* check = layout.DecorationSprite(*reverse->GetGameObject(), "Sprite_check", kSpriteWhite,
                                                     {-60, 0, 24, 24, 3, {1, 0.3f, 0.3f, 1}});
    layout.DecorationLabel(*reverse->GetGameObject(), "Label_caption", "Reverse", 18, {20, 0, 100, 20, 3, kTextColor});
    if (check == nullptr)
        return false;
    // The toggle shows this sprite while it is on and hides it while it is off. m_tgRevers is not
    // assigned in this function and must already be bound when this line runs, so the toggle's
    // placement stays above it.
    screen.m_tgRevers->activeSprite = &Of<Game::UIWidget>(*check);
    // Unlike a track's toggle, which reports to its own manager, this one reports to the screen.
    Game::EventDelegate::AddStored(screen.m_tgRevers->onChange,
                                   OrvexEngine::ScriptBehaviour(&screen),
                                   Game::ScriptMethodName<&Game::UIPracticeMain::OnReversClicked>());
    if (GameObject* go = layout.Place("Panel_mid/Button_go", {400, -300, 160, 60}))
        layout.DecorationSprite(*go, "Sprite_bg", kSpriteButton, {0, 0, 160, 60, 2, {0.92f, 0.74f, 0, 1}});
    // A missing label makes the localize pointer null as well, so the single check below covers
    // both failures.
    ScriptBehaviour* goLabel = layout.Caption("Panel_mid/Button_go/Label", "GO", 26, {0, 0, 140, 30, 3, kTextColor});
    ScriptBehaviour* localize = goLabel != nullptr ? layout.Prefab().AddScript(*goLabel->GetGameObject(),
                                                                               Game::kUIAssemblyName, "", "UILocalize")
                                                   : nullptr;
    if (localize == nullptr)
        return false;
    // The key happens to be the same as the caption given above, but it is looked up in the texts,
    // so the two need not stay alike.
    Of<Game::UILocalize>(*localize).key = OrvexEngine::String("GO");
    components.push_back(localize);
    return true;
}

// The four lists in the tabs' order: clipped scroll views, each grid laying out the rows.
bool PlaceLists(DemoContent& prefab, LobbyLayout& layout, GameObject& row, Game::UIPracticeMain& screen,
                std::vector<ScriptBehaviour*>& components) {
    // Filled in the order of P::kLists. The array made from it keeps that order, so a list's index
    // is also its tab's index.
    std::vector<Game::UIScrollView*> lists;
    for (const char* path : P::kLists) {
        // Every list stands at the same place, one over another, so only the chosen tab's list
        // should be showing at a time.
        GameObject* list = layout.Place(path, {0, -40});
        GameObject* grid = layout.Place((std::string(path) + "/Grid").c_str());
        if (list == nullptr || grid == nullptr)
            return false;
        // The panel and scroll view sit on the list's object and the grid and row maker on its
        // child: scrolling moves the content while the grid arranges the rows beneath it.
        ScriptBehaviour* panel = prefab.AddScript(*list, Game::kUIAssemblyName, "", "UIPanel");
        ScriptBehaviour* scroll = prefab.AddScript(*list, Game::kUIAssemblyName, "", "UIScrollView");
        ScriptBehaviour* rows = prefab.AddScript(*grid, Game::kUIAssemblyName, "", "UIGrid");
        ScriptBehaviour* view = prefab.AddScript(*grid, Game::kMissionsAssemblyName, "", "PracticeMapListScrollView");
        if (panel == nullptr || scroll == nullptr || rows == nullptr || view == nullptr ||
            !DemoContent::SetScriptReference(*view, "m_mapListItem", row))
            return false;
        DemoData::SetPanelShown(*panel);
        Of<Game::UIPanel>(*panel).clipping = true;
        Of<Game::UIScrollView>(*scroll).movement = static_cast<int32_t>(Game::UIScrollMovement::Vertical);
        // One cell holds a whole row of tracks, 883.46 wide and 120 high, so the grid only stacks
        // rows; the places of the tracks inside a row come from AddItem.
        auto& grid_ = Of<Game::UIGrid>(*rows);
        grid_.arrangement = static_cast<int32_t>(Game::UIGridArrangement::Vertical);
        grid_.cellHeight = kRowHeight;
        grid_.cellWidth = kRowSpan;
        components.insert(components.end(), {panel, scroll, rows, view});
        lists.push_back(&Of<Game::UIScrollView>(*scroll));
    }
    // Made only after every list has succeeded, with exactly as many elements as were collected,
    // so it never holds an empty slot. On an earlier failure m_svMapList is left as it was.
    auto* array = static_cast<Game::ArrayOf<Game::UIScrollView*>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Game::UIScrollView*>(), static_cast<int32_t>(lists.size())));
    std::copy(lists.begin(), lists.end(), array->begin());
    screen.m_svMapList = array;
    return true;
}

} // namespace PracticeLayout

// Builds in dependent steps: the art, then the row that draws from it, then the screen whose lists
// refer to the row. Any failure returns null before a script is enabled here, but objects already
// added are not removed from the prefab.
GameObject* AddPracticeScreenPrefab(DemoContent& prefab) {
    namespace L = PracticeLayout;
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("Practice");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* script = prefab.AddScript(*root, Game::kMissionsAssemblyName, "", "UIPracticeMain");
    // The order of the conditions matters: art.atlas is dereferenced only once AddMissionArt has
    // succeeded and filled it.
    if (panel == nullptr || script == nullptr || !MissionArt::AddMissionArt(prefab, *root, art, MissionArt::kPracticeAtlasName) ||
        !DemoContent::SetScriptReference(*script, "m_atPracticeAtlas", *art.atlas))
        return nullptr;
    GameObject* row = L::AddRowPrefab(prefab, art, *script, components);
    if (row == nullptr)
        return nullptr;
    DemoData::SetPanelShown(*panel);
    // The screen's scripts join the same list that already holds the row's, so the loop at the end
    // enables both.
    components.insert(components.end(), {panel, script});
    MenuScreenContent content(prefab, components);
    auto& screen = DemoData::LayoutOf<Game::UIPracticeMain>(*script);
    // The builder works on the screen script's own instance, so the fields its description binds
    // belong to this component.
    Game::ScreenBuilder builder(content, *root, Game::kUIPracticeScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(script->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    // The ground in a panel of its own under the lists, whose depths the screen sets about 0.
    GameObject& ground = layout.Decoration("Ground", {0, 0});
    ScriptBehaviour* groundPanel = prefab.AddScript(ground, Game::kUIAssemblyName, "", "UIPanel");
    if (groundPanel == nullptr)
        return nullptr;
    DemoData::SetPanelShown(*groundPanel);
    DemoData::LayoutOf<Game::UIPanel>(*groundPanel).depth = L::kGroundDepth;
    components.push_back(groundPanel);
    // Covers the whole 1024 by 768 screen. Its depth of 0 orders it only within the ground's
    // panel; the panel's own depth puts it behind the rest.
    layout.DecorationSprite(ground, "Sprite_bg", DemoData::kSpriteDialog, {0, 0, 1024, 768, 0});
    ScriptBehaviour* title = layout.Label("Panel_top/Label_title", "", 28, {0, 0, 300, 30, 2, L::kLight});
    if (title != nullptr)
        DemoData::CentreText(*title);
    layout.Place("Panel_mid");
    // Evaluated from left to right and stopped at the first failure, so the title is known to
    // exist before PlaceTop uses it, and Finish runs last, after every path has been placed.
    if (title == nullptr || !L::PlaceTop(layout, *title, components) || !L::PlaceTabs(prefab, layout, *script, components) ||
        !L::PlaceChoice(layout, screen, components) || !L::PlaceLists(prefab, layout, *row, screen, components) ||
        !builder.Finish())
        return nullptr;
    // The screen's panel at 150 lies far above the ground's at -20.
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = L::kScreenDepth;
    root->SetActive(true);
    // Scripts are enabled only when the whole prefab stands. The row's are among them, yet its
    // root is not switched on here, so they wait for a copy that is.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
