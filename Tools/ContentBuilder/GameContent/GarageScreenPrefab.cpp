// Tools/ContentBuilder/GameContent/GarageScreenPrefab.cpp
#include "Tools/ContentBuilder/GameContent/GarageScreenPrefab.h"

#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIToggle.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/GarageActionsLayout.h"
#include "Tools/ContentBuilder/GameContent/GarageBreakLayout.h"
#include "Tools/ContentBuilder/GameContent/GarageBuildLayout.h"
#include "Tools/ContentBuilder/GameContent/GarageCarItemPrefab.h"
#include "Tools/ContentBuilder/GameContent/GarageCardsLayout.h"
#include "Tools/ContentBuilder/GameContent/GarageCompoundLayout.h"
#include "Tools/ContentBuilder/GameContent/GarageRaceItemsLayout.h"
#include "Tools/ContentBuilder/GameContent/GarageTuningLayout.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayoutParts.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>
#include <tuple>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

constexpr const char* kGarageAtlasName = "DualGarageV2Atlas";
// Over the lobby's panels and under the common pop-up's.
constexpr int32_t kGarageDepth = 150;
constexpr float kCarGroupHeight = 140.0f;
constexpr float kCardRowHeight = 140.0f;
// Over the lists' panels (1), under the pop-ups over the screen.
constexpr int32_t kCarInfoPanelDepth = 2;
constexpr int32_t kEffectPanelDepth = 3;
// The lobby's bar colour under the heads and the bottom bar, with white texts on it.
constexpr ColorLayout kBarColor{0.22f, 0.3f, 0.45f, 1.0f};
constexpr ColorLayout kBarText{1, 1, 1, 1};
constexpr int32_t kBarWidth = 1004;
// The garage tabs' radio group; the race view's rent pair is group 2.
constexpr int32_t kTabGroup = 3;
// The item shop's panel, opaque over the car list it covers.
constexpr ColorLayout kShopColor{0.86f, 0.88f, 0.92f, 1.0f};
constexpr int32_t kShopPanelDepth = 2;
// The filter pages' pop-up stands over the lists, the item shop and the car's data that the bottom
// bar's Sort button can stand beside; its ground under the toggles' own depths.
constexpr int32_t kSortPanelDepth = 5;
constexpr int32_t kSortGroundDepth = 10;
// The controller moves the focus to an offered entry's x less 470 at a height of -10, so the offer's
// row stands there: its table's left edge at -470, its cells 90 high under a top at 35.
constexpr float kItemsX = -470.0f;
constexpr ColorLayout kFocusColor{1, 0.85f, 0.2f, 0.45f};

// The garage's lists and their row prefabs, each topic with its own.
struct GarageRows {
    GameObject* carGroup = nullptr;
    GameObject* cardRow = nullptr;
};

// A bare view: its panel or object where it stands.
GameObject* PlaceView(LobbyLayout& layout, const char* path, float x, float y) {
    return layout.Place(path, {x, y});
}

void PlaceLabel(LobbyLayout& layout, const char* path, float x, float y, int32_t depth) {
    layout.Label(path, "", 20, {x, y, 200, 24, depth, kTextColor});
}

// A view's bar across the window, under its buttons, with a caption when one is given.
void PlaceBar(LobbyLayout& layout, GameObject* view, int32_t height, const char* caption = nullptr, float captionX = 0) {
    if (view == nullptr)
        return;
    layout.DecorationSprite(*view, "Sprite_bar", kSpriteWhite, {0, 0, kBarWidth, height, 1, kBarColor});
    if (caption != nullptr)
        layout.DecorationLabel(*view, "Label_bar", caption, 22, {captionX, 12, 200, 26, 11, kBarText});
}

void PlaceButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y) {
    if (GameObject* button = layout.Place(path, {x, y, 120, 48})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 120, 48, 12});
        layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, 0, 110, 22, 13, kTextColor});
    }
}

// The tuning and card list views cover the heads with a head of their own: its title and the
// coins, which their controller writes.
void PlaceViewHead(LobbyLayout& layout, GameObject* view, const std::string& path) {
    const char* title = path == "Panel-Tuning" ? "Tuning" : path == "Panel-CardList" ? "Cards" : nullptr;
    if (view == nullptr || title == nullptr)
        return;
    layout.DecorationSprite(*view, "Sprite_head", kSpriteWhite, {0, 350, kBarWidth, 56, 1, kBarColor});
    layout.DecorationLabel(*view, "Label_title", title, 24, {-260, 363, 160, 28, 11, kBarText});
    layout.DecorationLabel(*view, "Label_coins", "Coins", 22, {260, 362, 200, 26, 11, kBarText});
    PlaceButton(layout, (path + "/Button-Back").c_str(), "Back", -440, 350);
}

ScriptBehaviour* PlaceToggle(LobbyLayout& layout, const std::string& path, const char* caption, float x, float y,
                             ScriptBehaviour* screen = nullptr, const char* method = nullptr);

// The heads of both modes, the bottom bar and every view's panel.
bool PlaceBase(LobbyLayout& layout, ScriptBehaviour& screen) {
    GameObject* head = PlaceView(layout, "Panel-Garage", 0, 350);
    PlaceBar(layout, head, 56, "Coins", 260);
    if (head != nullptr)
        layout.DecorationLabel(*head, "Label_title", "Garage", 24, {-260, 13, 160, 28, 11, kBarText});
    layout.Label("Panel-Garage/Label-Coin", "", 22, {400, 12, 160, 26, 11, kBarText});
    // The car list's tab and the card list's, one lit at a time.
    ScriptBehaviour* tabs[] = {PlaceToggle(layout, "Panel-Garage/Toggle-Garage0", "Cars", -300, 0),
                               PlaceToggle(layout, "Panel-Garage/Toggle-Garage1", "Cards", -190, 0)};
    PlaceButton(layout, "Panel-Garage/Button-Back", "Back", -440, 0);
    PlaceBar(layout, PlaceView(layout, "Panel-RaceCar", 0, 350), 56, "Coins", 260);
    layout.Label("Panel-RaceCar/Label-Coin", "", 22, {400, 12, 160, 26, 11, kBarText});
    PlaceButton(layout, "Panel-RaceCar/Button-Back", "Back", -440, 0);
    PlaceButton(layout, "Panel-RaceCar/Button-ManageCar", "Garage", -300, 0);
    PlaceBar(layout, PlaceView(layout, "Panel-Bottom", 0, -340), 76);
    PlaceView(layout, "Panel-Bottom/UI-Default", 0, 0);
    PlaceView(layout, "Panel-Bottom/UI-CarType", 178, 20);
    for (const char* view : {"Panel-BuyItem", "Panel-GarageInRace", "Panel-Sort", "Panel-BreakResult", "Panel-Tuning",
                             "Panel-Gasoline", "Panel-CardList", "Panel-Skip", "Panel-Compound", "Panel-Evolve",
                             "Panel-EvolveBusterPopup", "Panel-Tutorial"})
        PlaceViewHead(layout, PlaceView(layout, view, 0, 0), view);
    for (ScriptBehaviour* tab : tabs)
        if (tab == nullptr)
            return false;
    auto& garage = DemoData::LayoutOf<Game::GarageUIManager>(screen);
    garage.toggleGarage = reinterpret_cast<Game::ArrayOf<Game::UIToggle*>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Game::UIToggle*>(), 2));
    for (size_t at = 0; at < 2; ++at) {
        garage.toggleGarage->begin()[at] = &DemoData::LayoutOf<Game::UIToggle>(*tabs[at]);
        garage.toggleGarage->begin()[at]->group = kTabGroup;
    }
    return true;
}

bool PlaceLists(LobbyLayout& layout, MenuScreenContent& content, const GarageRows& rows) {
    return rows.carGroup != nullptr && rows.cardRow != nullptr &&
           PlaceScrollList(layout, layout.Prefab(), content, "Panel-CarScrollView", *rows.carGroup, kCarGroupHeight,
                           layout.Components()) &&
           PlaceScrollList(layout, layout.Prefab(), content, "Panel-PlayerCardScrollView", *rows.cardRow,
                           kCardRowHeight, layout.Components());
}

// Car lists, title car, rent and filters
constexpr float kCarPageWidth = 1180.0f;
constexpr ColorLayout kToggleOn{1, 0.85f, 0.2f, 1};

// The component of that kit class the layout added on the object, or null.
ScriptBehaviour* ComponentOn(LobbyLayout& layout, GameObject& object, const char* className) {
    for (ScriptBehaviour* script : layout.Components())
        if (script->GetGameObject() == &object && script->GetScriptClassName() == className)
            return script;
    return nullptr;
}

// A toggle a finger switches, drawn by its check mark, its change calling the screen's method
// when one is named.
ScriptBehaviour* PlaceToggle(LobbyLayout& layout, const std::string& path, const char* caption, float x, float y,
                             ScriptBehaviour* screen, const char* method) {
    ScriptBehaviour* toggle = layout.Widget(path.c_str(), {x, y});
    if (toggle == nullptr)
        return nullptr;
    GameObject& object = *toggle->GetGameObject();
    layout.DecorationSprite(object, "Sprite_bg", kSpriteButton, {0, 0, 100, 44, 12});
    ScriptBehaviour* mark = layout.DecorationSprite(object, "Sprite_on", kSpriteWhite, {-38, 0, 14, 14, 13, kToggleOn});
    layout.DecorationLabel(object, "Label_caption", caption, 16, {8, 0, 70, 18, 13, kTextColor});
    if (mark == nullptr || !DemoData::AddTouchBox(layout.Prefab(), object, 100, 44))
        return nullptr;
    auto& fields = DemoData::LayoutOf<Game::UIToggle>(*toggle);
    fields.activeSprite = &DemoData::LayoutOf<Game::UIWidget>(*mark);
    if (screen != nullptr)
        Game::EventDelegate::AddStored(
            fields.onChange, OrvexEngine::ScriptBehaviour(reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance())),
            method);
    return toggle;
}

// The pair of the race view: the player's own cars and the rent cars, one on at a time.
bool PlaceRentToggles(LobbyLayout& layout, ScriptBehaviour& screen) {
    ScriptBehaviour* mine = PlaceToggle(layout, "Panel-RaceCar/Toggle-MyCar", "My cars", -150, -20, &screen,
                                         "SelectToggleMyCar");
    ScriptBehaviour* rent = PlaceToggle(layout, "Panel-RaceCar/Toggle-RentCar", "Rent", -40, -20, &screen,
                                         "SelectToggleRentCar");
    if (mine == nullptr || rent == nullptr)
        return false;
    auto& garage = DemoData::LayoutOf<Game::GarageUIManager>(screen);
    garage.toggleRent = reinterpret_cast<Game::ArrayOf<Game::UIToggle*>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Game::UIToggle*>(), 2));
    for (ScriptBehaviour* toggle : {mine, rent})
        DemoData::LayoutOf<Game::UIToggle>(*toggle).group = 2;
    garage.toggleRent->begin()[0] = &DemoData::LayoutOf<Game::UIToggle>(*mine);
    garage.toggleRent->begin()[1] = &DemoData::LayoutOf<Game::UIToggle>(*rent);
    return true;
}

// A page of six grade toggles over four track-type toggles, and its confirm, each row centred.
bool PlaceSortingPage(LobbyLayout& layout, const std::string& page) {
    bool placed = true;
    for (int32_t grade = 1; grade <= 6; ++grade)
        placed = PlaceToggle(layout, page + "/Toggle-Grade" + std::to_string(grade), ("Grade " + std::to_string(grade)).c_str(),
                             -385.0f + 110.0f * grade, 60) != nullptr && placed;
    const char* const types[] = {"On-road", "Off-road", "On rain", "Off rain"};
    for (int32_t type = 1; type <= 4; ++type)
        placed = PlaceToggle(layout, page + "/Toggle-Type" + std::to_string(type), types[type - 1],
                             -275.0f + 110.0f * type, -10) != nullptr && placed;
    PlaceButton(layout, (page + "/Button-OK").c_str(), "OK", 0, -90);
    return placed;
}

// The car list pages through its groups sideways, a group a page.
bool PlaceCarPages(LobbyLayout& layout) {
    GameObject* view = layout.Builder().Place("Panel-CarScrollView");
    GameObject* grid = layout.Builder().Place(Game::GarageUIScreen::kCarGrid);
    ScriptBehaviour* pages = grid != nullptr ? ComponentOn(layout, *grid, "UIGrid") : nullptr;
    ScriptBehaviour* scroll = view != nullptr ? ComponentOn(layout, *view, "UIScrollView") : nullptr;
    ScriptBehaviour* centre = grid != nullptr ? layout.Prefab().AddScript(*grid, Game::kUIAssemblyName, "", "UICenterOnChild")
                                              : nullptr;
    if (pages == nullptr || scroll == nullptr || centre == nullptr)
        return false;
    auto& layoutOfPages = DemoData::LayoutOf<Game::UIGrid>(*pages);
    layoutOfPages.arrangement = static_cast<int32_t>(Game::UIGridArrangement::Horizontal);
    layoutOfPages.cellWidth = kCarPageWidth;
    DemoData::LayoutOf<Game::UIScrollView>(*scroll).movement = static_cast<int32_t>(Game::UIScrollMovement::Horizontal);
    layout.Components().push_back(centre);
    return true;
}

bool PlaceCarListsTopic(LobbyLayout& layout, ScriptBehaviour& screen) {
    const bool toggles = PlaceToggle(layout, "Panel-Bottom/UI-Default/Toggle-TitleCar", "Title", -420, 0, &screen, "SetTitleCar") &&
                         PlaceRentToggles(layout, screen);
    PlaceButton(layout, "Panel-Bottom/UI-Default/Button-Sort", "Sort", -290, 0);
    PlaceButton(layout, "Panel-Bottom/UI-Default/Button-Tuning", "Tuning", 290, 0);
    PlaceButton(layout, "Panel-Bottom/UI-Default/Button-CardList", "Cards", 430, 0);
    PlaceView(layout, "Panel-RaceCar/RentInfo", 0, -60);
    PlaceView(layout, "Panel-RaceCar/RentInfo/OwnerInfo", 0, 0);
    PlaceLabel(layout, "Panel-RaceCar/RentInfo/OwnerInfo/Label-User", 0, 0, 11);
    PlaceLabel(layout, "Panel-RaceCar/RentInfo/OwnerInfo/Label-UserLv", 0, -24, 11);
    PlaceLabel(layout, "Panel-RaceCar/RentInfo/Label-RentCount", 200, 0, 11);
    PlaceLabel(layout, "Panel-RaceCar/RentInfo/Label-RentMaxCount", 260, 0, 11);
    PlaceLabel(layout, "Panel-RaceCar/RentInfo/Label-EmptyCar", 0, -48, 11);
    PlaceView(layout, "Panel-RaceCar/MyInfo", 0, -60);
    PlaceView(layout, "Panel-RaceCar/NoMatchCar", 0, -100);
    PlaceLabel(layout, "Panel-RaceCar/NoMatchCar/Label", 0, 0, 11);
    GameObject* sort = PlaceView(layout, "Panel-Sort", 0, 0);
    const bool grounded = sort != nullptr && layout.PopupGround(*sort, 740, 260, kSortGroundDepth, kSortPanelDepth);
    PlaceView(layout, "Panel-Sort/CarSorting", 0, 0);
    PlaceView(layout, "Panel-Sort/CardSorting", 0, 0);
    return toggles && grounded && PlaceSortingPage(layout, "Panel-Sort/CarSorting") &&
           PlaceSortingPage(layout, "Panel-Sort/CardSorting") && PlaceCarPages(layout);
}

// Car data, tuning strip, card grid and compound
GameObject* AddCardRowPrefab(DemoContent& prefab, const DemoData::TitleArt& art) {
    return AddGarageCardRowPrefab(prefab, art);
}

bool PlaceCardsTopic(LobbyLayout& layout) {
    // The car data reads over the card list's row, which spans the window beside it.
    if (!RaiseGarageView(layout, PlaceView(layout, "UI-GarageCarInfo", 310, 0), kCarInfoPanelDepth))
        return false;
    PlaceView(layout, "UI-GarageCarInfo/CardInfo", 0, 100);
    PlaceView(layout, "UI-GarageCarInfo/UI-HaveCard", 0, -180);
    PlaceView(layout, "UI-GarageCarInfo/UI-TuningCardInfo", 0, -220);
    layout.Label("Panel-Tuning/Label-Coin", "", 22, {400, 362, 160, 26, 11, kBarText});
    PlaceLabel(layout, "Panel-Tuning/Label-Cost", 0, -200, 11);
    // The tuning view's numbers, each with what it counts: the value labels start at their left.
    if (GameObject* tuning = layout.Builder().Place("Panel-Tuning"))
        for (const auto& [name, caption, x, y] : {std::tuple{"Label_lv", "Lv", -335.0f, 0.0f}, {"Label_level", "Level", -160.0f, 40.0f},
                                                  {"Label_reach", "Reaches", -160.0f, 10.0f},
                                                  {"Label_exp", "Experience", -160.0f, -20.0f}, {"Label_cost", "Cost", -160.0f, -200.0f}})
            layout.DecorationLabel(*tuning, name, caption, 18, {x, y, 100, 22, 11, kTextColor});
    // The car's picture under its badges and over-limit marks, above its level.
    if (ScriptBehaviour* car = layout.Widget("Panel-Tuning/Texture-Car", {-200, 100}))
        DemoData::Place(*car, {-200, 100, 160, 80, 11});
    PlaceLabel(layout, "Panel-Tuning/Label-CarLvl", -200, 0, 11);
    PlaceLabel(layout, "Panel-Tuning/Label-CurLvl", 0, 40, 11);
    PlaceLabel(layout, "Panel-Tuning/Label-ExpLvl", 0, 10, 11);
    PlaceLabel(layout, "Panel-Tuning/Label-Exp", 0, -20, 11);
    layout.Widget("Panel-Tuning/Slider-CurExp", {0, -50});
    layout.Widget("Panel-Tuning/Slider-NewExp", {0, -50});
    layout.Label("Panel-CardList/Label-Coin", "", 22, {400, 362, 160, 26, 11, kBarText});
    PlaceLabel(layout, "Panel-CardList/Detail/Label-CurLvl", 0, 40, 11);
    PlaceLabel(layout, "Panel-CardList/Detail/Label-ExpLvl", 0, 10, 11);
    PlaceLabel(layout, "Panel-CardList/Detail/Label-Exp", 0, -20, 11);
    layout.Widget("Panel-CardList/Detail/Slider-CurExp", {0, -50});
    layout.Widget("Panel-CardList/Detail/Slider-NewExp", {0, -50});
    PlaceLabel(layout, "Panel-CardList/Detail/Label-Cost", 0, -80, 11);
    PlaceView(layout, "Panel-Compound/Percent", 0, -100);
    PlaceView(layout, "Panel-CompoundResult", 0, 0);
    return PlaceGarageCards(layout);
}

// Break, build, sell, over-limit, effect view and tutorial
bool PlaceActionsTopic(LobbyLayout& layout) {
    layout.Widget("Panel-BreakResult/Table", {0, 0});
    PlaceView(layout, "Panel-BreakResult/ResultItem", 0, 0);
    PlaceLabel(layout, "Panel-CardList/Label-SellCost", 300, -300, 11);
    PlaceView(layout, "Panel-SellPopup", 0, 0);
    layout.Widget("Panel-SellPopup/Input-Count", {0, 0});
    PlaceLabel(layout, "Panel-SellPopup/Label-PartsCount", 0, 60, 11);
    PlaceLabel(layout, "Panel-SellPopup/Label-Price", 0, 30, 11);
    PlaceLabel(layout, "Panel-SellPopup/Label-Count", 0, -30, 11);
    // A card's effects stand over every view and list.
    if (!RaiseGarageView(layout, PlaceView(layout, "Panel-Effect", 0, 0), kEffectPanelDepth))
        return false;
    // The built car's picture over the summary card's grade and level.
    if (ScriptBehaviour* car = layout.Widget("Panel-Effect/Texture-Car", {-200, 170}))
        DemoData::Place(*car, {-200, 170, 200, 100, 61});
    PlaceLabel(layout, "Panel-Tutorial/Label-Comment", 0, -250, 11);
    layout.Sprite("Panel-Tutorial/Sprite-Dim", kSpriteWhite, {0, 0, 1024, 768, 10, {0, 0, 0, 0.5f}});
    return PlaceGarageActions(layout);
}

// Race start, fuel and item shop
bool PlaceRaceTopic(LobbyLayout& layout) {
    PlaceButton(layout, "Panel-RaceCar/Button-Start", "START", -20, -540);
    layout.Widget("Panel-Gasoline/Slider-Gasoline", {0, 60});
    // The values right of their captions, which the fuel pop-up's own layout writes.
    PlaceLabel(layout, "Panel-Gasoline/Label-SpendValue", 80, 30, 11);
    PlaceLabel(layout, "Panel-Gasoline/Label-SpendCoin", 80, 0, 11);
    PlaceLabel(layout, "Panel-Gasoline/Label-CurValue", 80, -30, 11);
    layout.Place("Panel-Gasoline/Button-Charge", {0, -80, 120, 48});
    layout.Widget("Panel-Gasoline/Toggle-TankStatus", {0, -130});
    // The tank's state reads as a sentence across the pop-up.
    layout.Label("Panel-Gasoline/Toggle-TankStatus/Label", "", 16, {0, 0, 420, 20, 11, kTextColor});
    // The item shop is a panel over the car list, left of the car's data, which stays readable:
    // the item last touched with its price, the offer, the chosen slots under their covers, the
    // coins and the start buttons.
    GameObject* shop = layout.Builder().Place("Panel-BuyItem");
    ScriptBehaviour* shopPanel = shop != nullptr ? ComponentOn(layout, *shop, "UIPanel") : nullptr;
    if (shopPanel == nullptr)
        return false;
    // Over the car list's scroll view, whose panel stands one above the views'.
    DemoData::LayoutOf<Game::UIPanel>(*shopPanel).depth = kShopPanelDepth;
    {
        layout.DecorationSprite(*shop, "Sprite_bg", kSpriteWhite, {-185, 15, 650, 610, 1, kShopColor});
        layout.DecorationLabel(*shop, "Label_offer", "Race items", 20, {-185, 66, 600, 24, 11, kTextColor});
        layout.DecorationLabel(*shop, "Label_chosen", "Chosen for the race", 20, {-185, -84, 600, 24, 11, kTextColor});
        layout.DecorationLabel(*shop, "Label_coins", "Coins", 18, {-460, -215, 100, 22, 11, kTextColor});
        layout.DecorationLabel(*shop, "Label_cost", "Cost", 18, {-460, -241, 100, 22, 11, kTextColor});
    }
    layout.Widget("Panel-BuyItem/Table-Items", {kItemsX, 35});
    layout.Widget("Panel-BuyItem/Table-Selected", {kItemsX, -105});
    for (const char* name : {"Panel-BuyItem/Label-Name", "Panel-BuyItem/Label-NameAutoDrive"})
        layout.Label(name, "", 20, {-185, 210, 600, 24, 11, kTextColor});
    for (const char* desc : {"Panel-BuyItem/Label-Desc", "Panel-BuyItem/Label-DescAutoDrive"})
        layout.Label(desc, "", 18, {-185, 180, 600, 22, 11, kTextColor});
    layout.Label("Panel-BuyItem/Label-Coin", "", 18, {-320, -215, 140, 22, 11, kTextColor});
    layout.Label("Panel-BuyItem/Label-PlayerCoin", "", 18, {-320, -241, 140, 22, 11, kTextColor});
    // Below the race view's START, which the panel covers.
    PlaceView(layout, "Panel-BuyItem/AutoDrive", 60, -245);
    PlaceView(layout, "Panel-BuyItem/AutoDrive/Icon", 0, 0);
    PlaceView(layout, "Panel-BuyItem/NormalDrive", 60, -245);
    layout.Sprite("Panel-BuyItem/Sprite-Focus", kSpriteWhite, {0, 0, 92, 92, 65, kFocusColor});
    PlaceView(layout, "Panel-BuyItem/DisableTeamBuffItem", 0, 0);
    return true;
}

} // namespace garage_layout

bool RaiseGarageView(LobbyLayout& layout, GameObject* view, int32_t depth) {
    using namespace garage_layout;
    if (view == nullptr)
        return false;
    ScriptBehaviour* panel = ComponentOn(layout, *view, "UIPanel");
    if (panel == nullptr) {
        panel = layout.Prefab().AddScript(*view, Game::kUIAssemblyName, "", "UIPanel");
        if (panel == nullptr)
            return false;
        DemoData::SetPanelShown(*panel);
        layout.Components().push_back(panel);
    }
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = depth;
    return true;
}

GameObject* AddGarageScreenPrefab(DemoContent& prefab) {
    using namespace garage_layout;
    Game::RegisterGarageScreenScripts();
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("DualGarage");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kGarageScreensAssemblyName, "", "GarageUIManager");
    if (panel == nullptr || screen == nullptr ||
        !DemoData::AddCellArt(prefab, *root, art, kGarageAtlasName, kGarageAtlasSprites, kGarageAtlasCells) ||
        !DemoContent::SetScriptReference(*screen, "atlasGarageV2", *art.atlas))
        return nullptr;
    art.atlas->GetGameObject()->SetName(kGarageAtlasName);
    const GarageRows rows{AddGarageCarGroupPrefab(prefab, art, components), AddCardRowPrefab(prefab, art)};
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kGarageUIScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    layout.DecorationSprite(layout.Decoration("Background", {0, 0}), "Sprite_bg", kSpriteDialog, {0, 0, 1024, 768, 0});
    bool placed = PlaceBase(layout, *screen) && PlaceLists(layout, content, rows) && PlaceCarListsTopic(layout, *screen) &&
                  PlaceCardsTopic(layout) && PlaceActionsTopic(layout) && PlaceRaceTopic(layout);
    // Card picks, tabs, track icons and tuning
    placed = placed && PlaceGarageTuning(layout);

    // Dismantling, limit break, evolution and effect view
    placed = placed && PlaceGarageBreak(layout);

    // Building, race car menu, gasoline and help
    placed = placed && PlaceGarageBuild(layout);

    // Compounding and selling
    placed = placed && PlaceCompoundTopic(layout, *screen);

    // Race set-up of every mode, rent cars, race items and auto race
    placed = placed && PlaceRaceItemsTopic(layout);

    if (!placed || !builder.Finish())
        return nullptr;
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kGarageDepth;
    // Every view's panel draws over the screen's own, whose background would cover them at their
    // own depths, in the order their depths already give.
    for (ScriptBehaviour* component : components)
        if (component != panel && component->GetScriptClassName() == "UIPanel")
            DemoData::LayoutOf<Game::UIPanel>(*component).depth += kGarageDepth + 1;
    root->SetActive(true);
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
