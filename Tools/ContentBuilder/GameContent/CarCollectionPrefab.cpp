// Tools/ContentBuilder/GameContent/CarCollectionPrefab.cpp
#include "Tools/ContentBuilder/GameContent/CarCollectionPrefab.h"
#include "Tools/ContentBuilder/GameContent/CollectionLayoutParts.h"

#include "Assets/garage/CarCollectionUIScreen.h"
#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/GarageScreenPrefab.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace collection_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
using DemoData::LayoutOf;

// Builds the car collection screen in two stages: a page of cards first, then the screen whose
// grid refers to that page. Each stage pairs a script's managed instance with a description in a
// ScreenBuilder, places the parts through a LobbyLayout, and asks the builder to finish last. One
// `components` vector runs through both stages: a card looks in it for its own button, and the
// closing loop enables the scripts gathered there. A missing script or part comes back as false or
// null, and the entry point then returns null.
constexpr const char* kAtlasName = "DualGarageV2Atlas";
// Over the lobby's panels and under the common pop-up's; the grid's clipped panel above the screen.
constexpr int32_t kScreenDepth = 150;
constexpr int32_t kGridDepth = 151;
// One above the grid's 151, so that the open sorting menu covers the cards.
constexpr int32_t kSortDepth = 152;
// The grid's cell width, so one page fills one cell. A row of cards spans 5 * 160 + 150 = 950
// units and leaves 50 of it free.
constexpr float kPageWidth = 1000.0f;
constexpr int32_t kCardWidth = 150;
constexpr int32_t kCardHeight = 220;
constexpr int32_t kColumns = 6;
constexpr ColorLayout kCardGround{0.22f, 0.3f, 0.45f, 1.0f};
constexpr ColorLayout kDim{0, 0, 0, 0.6f};
constexpr ColorLayout kWhiteText{1, 1, 1, 1};
constexpr ColorLayout kNewMark{1, 0.3f, 0.2f, 1};
// Indexed by the same counter as the screen's brand tab paths, so it needs an entry for each brand
// tab, in the same order.
constexpr const char* kBrandCaptions[] = {"Mirven", "Pipkar", "Tarvik"};

// Twelve cards in two rows of six, the page's origin at the top of the clipped grid; the page stays
// inside the 1000 units every window shows across.
Game::ScreenLook CardLook(int32_t index) {
    // Card 7 is column 1, row 1: x = -400 + 160 = -240 and y = -130 - 240 = -370. The steps of 160
    // and 240 are 10 and 20 more than a card's size, which leaves the gaps between cards.
    const int32_t column = index % kColumns;
    const int32_t row = index / kColumns;
    return {-400.0f + 160.0f * column, -130.0f - 240.0f * row, float(kCardWidth), float(kCardHeight)};
}

// The card's touch also plays the card-select sound, through the collection's own trigger.
bool AddSelectSound(DemoContent& prefab, GameObject& card, std::vector<ScriptBehaviour*>& components) {
    // The sound script sits on the card itself, beside the button whose click will call it. A null
    // here ends the card before the list is touched.
    ScriptBehaviour* sound = prefab.AddScript(card, Game::kGarageScreensAssemblyName, "", "CollectionTrigger");
    if (sound == nullptr)
        return false;
    components.push_back(sound);
    // The list also holds the scripts of cards built earlier, so the object is compared as well as
    // the class. Without that test the first card's button would take the sound of each later
    // card. The card's button must already be in the list when this runs.
    for (ScriptBehaviour* script : components)
        if (script->GetGameObject() == &card && script->GetScriptClassName() == "UIButton") {
            // The click handler is stored by target and method name. The name is a plain string,
            // so renaming the method on the trigger's side would not be caught when this code
            // compiles.
            Game::EventDelegate::AddStored(
                LayoutOf<Game::UIButton>(*script).onClick,
                OrvexEngine::ScriptBehaviour(reinterpret_cast<ScriptBehaviourLayout*>(sound->GetInstance())),
                "SelectCardItem");
            return true;
        }
    // A card without a UIButton of its own counts as failed, and the page fails with it.
    return false;
}

// Builds one card below the page: trigger first, then the parts its description names, then the
// select sound. In the `placed` lines the call stands before `&& placed`, so a part that fails is
// remembered while the parts after it are still laid out. Swapping the operands would skip them.
bool PlaceCard(DemoContent& prefab, GameObject& page, int32_t index, const DemoData::TitleArt& art,
               std::vector<ScriptBehaviour*>& components) {
    GameObject* card = prefab.AddGameObject(("CarItem" + std::to_string(index)).c_str(), &page);
    // Made before the builder, which takes this script's managed instance as the controller of the
    // card's description.
    ScriptBehaviour* trigger = prefab.AddScript(*card, Game::kGarageAssemblyName, Game::kGarageNamespace,
                                                "CarDetailInfoScrollItemTrigger");
    if (trigger == nullptr)
        return false;
    components.push_back(trigger);
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *card, Game::kCollectionCardScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(trigger->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    // The empty path stands for the card's root, which gets the position and size worked out from
    // its index.
    bool placed = layout.Place("", CardLook(index)) != nullptr;
    if (ScriptBehaviour* toggle = layout.Widget("Toggle", {0, 0})) {
        ScriptBehaviour* ground = layout.DecorationSprite(*toggle->GetGameObject(), "Background", kSpriteWhite,
                                                          {0, 0, kCardWidth, kCardHeight, 1, kCardGround});
        // Eight units larger than the card and one depth below its ground, so just a rim of 4
        // units shows on each side when the card is selected.
        ScriptBehaviour* frame = layout.DecorationSprite(*toggle->GetGameObject(), "Sprite-Selected", kSpriteButton,
                                                         {0, 0, kCardWidth + 8, kCardHeight + 8, 0});
        placed = ground != nullptr && frame != nullptr && placed;
        // The toggle is given the frame as the sprite that follows its on state. The frame's
        // fields are viewed as the widget's, which is the type the toggle holds.
        if (frame != nullptr)
            LayoutOf<Game::UIToggle>(*toggle).activeSprite = &LayoutOf<Game::UIWidget>(*frame);
    } else {
        placed = false;
    }
    // The widget is made with a position alone; the second call gives it its box and depth 3,
    // between the ground at 1 and the captions at 5.
    if (ScriptBehaviour* icon = layout.Widget("Texture_Icon", {0, 40}))
        DemoData::Place(*icon, {0, 35, 130, 95, 3});
    else
        placed = false;
    placed = layout.Place("UI-CarInfo") != nullptr && placed;
    placed = layout.Sprite("UI-CarInfo/Grade", "popup_c0", {-50, 95, 40, 22, 5}) && placed;
    placed = layout.Label("UI-CarInfo/Label-CarName", "", 16, {0, -35, 140, 20, 5, kWhiteText}) && placed;
    placed = layout.Place("UI-CarInfo/UI-Existed") != nullptr && placed;
    placed = layout.Sprite("UI-CarInfo/UI-Existed/UniqueCarIcon", "", {52, 95, 30, 20, 5}) && placed;
    placed = layout.Label("UI-CarInfo/UI-Existed/Label-LvTitle", "Lv.", 16, {-40, -65, 40, 20, 5, kWhiteText}) && placed;
    placed = layout.Label("UI-CarInfo/UI-Existed/Label-Level", "", 16, {0, -65, 40, 20, 5, kWhiteText}) && placed;
    placed = layout.Place("UI-CarInfo/UI-Existed/UI-OverLimit", {20, -92}) != nullptr && placed;
    // The marks are named from 1 and stand 22 apart around their parent: x is -22, 0 and 22,
    // leaving 4 units between pictures 18 wide.
    for (int32_t mark = 1; mark <= 3; ++mark) {
        const std::string path = "UI-CarInfo/UI-Existed/UI-OverLimit/Icon" + std::to_string(mark);
        placed = layout.Sprite(path.c_str(), "", {-44.0f + 22.0f * mark, 0, 18, 12, 5}) && placed;
    }
    // Depth 8 darkens the picture and captions below it, while the new mark at 9 stays bright
    // above the dimming.
    placed = layout.Sprite("Dim", kSpriteWhite, {0, 0, kCardWidth, kCardHeight, 8, kDim}) && placed;
    placed = layout.Sprite("NewIcon", kSpriteWhite, {-58, 88, 26, 26, 9, kNewMark}) && placed;
    card->SetActive(true);
    // The order matters: the builder finishes even when a part has failed, but the sound is added
    // last and just to a complete card, since it searches for the button among the scripts
    // gathered so far.
    return builder.Finish() && placed && AddSelectSound(prefab, *card, components);
}

// Places a button with its ground at depth 12 and its caption one above. The caption is 10 units
// narrower than the ground. When the path gives no object, nothing is drawn and nothing is
// reported from here.
void PlaceButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y) {
    if (GameObject* button = layout.Place(path, {x, y, 140, 48})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 140, 48, 12});
        layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, 0, 130, 22, 13, kTextColor});
    }
}

// Places the brand tabs and hands them to the screen as one array. A tab that cannot be made ends
// the work at once, before the array is stored.
bool PlaceTabs(LobbyLayout& layout, ScriptBehaviour& screen) {
    layout.Place("UI-Default/Tabs", {0, 320});
    std::vector<ScriptBehaviour*> tabs;
    for (int32_t at = 0; at < Game::CarCollectionUIManager::kBrandTabs; ++at) {
        const std::string path = Game::CarCollectionUIScreen::kBrandTabs[at];
        // The tabs stand 180 apart and are 160 wide, so 20 units lie between them: x is -150, then
        // 30, then 210.
        ScriptBehaviour* tab = layout.Widget(path.c_str(), {-150.0f + 180.0f * at, 0, 160, 50});
        if (tab == nullptr)
            return false;
        layout.DecorationSprite(*tab->GetGameObject(), "Sprite_bg", kSpriteButton, {0, 0, 160, 50, 2});
        layout.Caption((path + "/Label").c_str(), kBrandCaptions[at], 20, {0, 0, 150, 24, 3, kWhiteText});
        tabs.push_back(tab);
    }
    // The array keeps the order of the loop, so an index into it names the same brand as the index
    // into the tab paths.
    LayoutOf<Game::CarCollectionUIManager>(screen).toggleBrand = CollectionLayoutParts::WidgetArray<Game::UIToggle>(tabs);
    return true;
}

// Places the clipped view and the grid inside it, and gives the grid's list script the page to use
// as its item. The item reference is set before the scroll scripts are added, so a list that
// refuses it ends the work early.
bool PlaceGrid(LobbyLayout& layout, MenuScreenContent& content, GameObject& page) {
    GameObject* view = layout.Place("UI-Default/ScrollView");
    GameObject* grid = layout.Place(Game::CarCollectionUIScreen::kGrid);
    ScriptBehaviour* list = grid != nullptr ? content.ScriptOn(*grid) : nullptr;
    if (view == nullptr || list == nullptr || !DemoContent::SetScriptReference(*list, "Item", page))
        return false;
    if (ScriptBehaviour* panel = content.ScriptOn(*view)) {
        // The view clips what it shows, so pages beside the current one stay hidden while they
        // wait or slide past.
        LayoutOf<Game::UIPanel>(*panel).clipping = true;
        LayoutOf<Game::UIPanel>(*panel).depth = kGridDepth;
    }
    // Scrolling belongs to the view, while the arranging and centring scripts go on the grid,
    // whose children are the pages.
    ScriptBehaviour* scroll = layout.Prefab().AddScript(*view, Game::kUIAssemblyName, "", "UIScrollView");
    ScriptBehaviour* pages = layout.Prefab().AddScript(*grid, Game::kUIAssemblyName, "", "UIGrid");
    ScriptBehaviour* center = layout.Prefab().AddScript(*grid, Game::kUIAssemblyName, "", "UICenterOnChild");
    if (scroll == nullptr || pages == nullptr || center == nullptr)
        return false;
    LayoutOf<Game::UIScrollView>(*scroll).movement = static_cast<int32_t>(Game::UIScrollMovement::Horizontal);
    // Pages run sideways, one cell of 1000 units each. This has to agree with the scroll view's
    // horizontal movement, or pages would lie where dragging cannot reach them.
    Game::UIGrid& stack = LayoutOf<Game::UIGrid>(*pages);
    stack.arrangement = static_cast<int32_t>(Game::UIGridArrangement::Horizontal);
    stack.cellWidth = kPageWidth;
    // These three were added to the prefab directly, so they are put into the layout's script list
    // by hand to be enabled with the rest.
    layout.Components().insert(layout.Components().end(), {scroll, pages, center});
    return true;
}

// A sorting toggle's caption in its middle.
void PlaceToggleCaption(LobbyLayout& layout, ScriptBehaviour& toggle, const char* caption, int32_t width) {
    if (ScriptBehaviour* label =
            layout.DecorationLabel(*toggle.GetGameObject(), "Label", caption, 20, {0, 0, width, 24, 12, kTextColor}))
        DemoData::CentreText(*label);
}

// Lays out the sorting pop-up. Toggles are found by names that count from 1, so their positions
// use the number less one. False comes back when the menu or its ground is missing; a toggle that
// is not made is passed over.
bool PlaceSortingMenu(LobbyLayout& layout) {
    GameObject* menu = layout.Place("Panel-Sort");
    if (menu == nullptr || !layout.PopupGround(*menu, 640, 420, 10, kSortDepth))
        return false;
    layout.Place("Panel-Sort/CarSorting");
    for (int32_t grade = 1; grade <= Game::CarCollectionUIManager::kGradeToggles; ++grade) {
        const std::string path = "Panel-Sort/CarSorting/Toggle-Grade" + std::to_string(grade);
        // Grades step by 100 from -250, so grade 3 stands at -50. Each toggle is 80 wide, leaving
        // 20 between neighbours.
        if (ScriptBehaviour* toggle = layout.Widget(path.c_str(), {-250.0f + 100.0f * (grade - 1), 100, 80, 48}))
            PlaceToggleCaption(layout, *toggle, ("C" + std::to_string(grade)).c_str(), 70);
    }
    for (int32_t type = 1; type <= Game::CarCollectionUIManager::kSpecTypes; ++type) {
        const std::string path = "Panel-Sort/CarSorting/Toggle-Type" + std::to_string(type);
        // Types step by 140 from -210, so type 2 stands at -70, again with 20 units between
        // neighbours.
        if (ScriptBehaviour* toggle = layout.Widget(path.c_str(), {-210.0f + 140.0f * (type - 1), 0, 120, 48}))
            PlaceToggleCaption(layout, *toggle, ("Type " + std::to_string(type)).c_str(), 110);
    }
    PlaceButton(layout, "Panel-Sort/Button-OK", "OK", 0, -140);
    PlaceButton(layout, "Panel-Sort/Button-Close", "X", 270, 170);
    return true;
}

} // namespace collection_layout

// The page has no parent, so it stands apart from the screen and is reached through the grid's
// item reference. The first card that fails ends the page, and the scripts of cards already built
// remain in `components`.
GameObject* AddCollectionPagePrefab(DemoContent& prefab, const DemoData::TitleArt& art,
                                    std::vector<ScriptBehaviour*>& components) {
    GameObject* page = prefab.AddGameObject("CarItem");
    for (int32_t index = 0; index < Game::CollectionScrollList::CollectionScrollGroupNum; ++index)
        if (!collection_layout::PlaceCard(prefab, *page, index, art, components))
            return nullptr;
    return page;
}

GameObject* AddCarCollectionScreenPrefab(DemoContent& prefab) {
    using namespace collection_layout;
    Game::RegisterGarageScreenScripts();
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("CarCollection");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kGarageScreensAssemblyName, "", "CarCollectionUIManager");
    // The order of these tests is needed: the scripts are checked before they are used, and the
    // atlas reference is set after the art is made, because it reads the atlas from it.
    if (panel == nullptr || screen == nullptr ||
        !DemoData::AddCellArt(prefab, *root, art, kAtlasName, kGarageAtlasSprites, kGarageAtlasCells) ||
        !DemoContent::SetScriptReference(*screen, "AtlasCollection", *art.atlas))
        return nullptr;
    art.atlas->GetGameObject()->SetName(kAtlasName);
    // The page comes before the screen's own layout because the grid needs it as its item. Its
    // scripts join the same list as the screen's.
    GameObject* page = AddCollectionPagePrefab(prefab, art, components);
    if (page == nullptr)
        return nullptr;
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kCarCollectionUIScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    if (GameObject* main = layout.Place("UI-Default"))
        layout.DecorationSprite(*main, "Sprite_bg", kSpriteDialog, {0, -20, 1000, 720, 0});
    PlaceButton(layout, "UI-Default/Button-Back", "Back", -420, 320);
    PlaceButton(layout, "UI-Default/Button-Sort", "Sort", 420, 320);
    // Each step runs after the one before has succeeded, and the builder is asked to finish just
    // when the three have.
    const bool placed = PlaceTabs(layout, *screen) && PlaceGrid(layout, content, *page) && PlaceSortingMenu(layout);
    if (!placed || !builder.Finish())
        return nullptr;
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kScreenDepth;
    root->SetActive(true);
    // Covers the cards' scripts as well as the screen's, since they share the list. A script left
    // out of `components` is not enabled here.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
