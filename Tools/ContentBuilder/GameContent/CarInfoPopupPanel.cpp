// Tools/ContentBuilder/GameContent/CarInfoPopupPanel.cpp
#include "Tools/ContentBuilder/GameContent/CarInfoPopupPanel.h"
#include "Tools/ContentBuilder/GameContent/CollectionLayoutParts.h"

#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage/UICarInfoPopupScreen.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/GarageScreenPrefab.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace car_info_popup_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
using CollectionLayoutParts::AllMade;
using CollectionLayoutParts::WidgetArray;
using DemoData::LayoutOf;

// Over the screens and under the common pop-up, which may ask about what it shows.
constexpr int32_t kCarInfoDepth = 180;
// One of the two level tabs is on, apart from every other toggle of the scene.
constexpr int32_t kLevelTabGroup = 21;
constexpr ColorLayout kBarTrack{0.15f, 0.15f, 0.18f, 1};
constexpr ColorLayout kBarFill{0.2f, 0.6f, 0.95f, 1};

// Makes a slider from two sprites of the same size, the fill one depth above the track, so a full
// bar hides the track completely. Null comes back when the slider or either sprite is missing.
ScriptBehaviour* PlaceBar(LobbyLayout& layout, const char* path, float y) {
    ScriptBehaviour* bar = layout.Widget(path, {60, y});
    if (bar == nullptr)
        return nullptr;
    GameObject& object = *bar->GetGameObject();
    ScriptBehaviour* track = layout.DecorationSprite(object, "Background", kSpriteWhite, {0, 0, 200, 10, 4, kBarTrack});
    ScriptBehaviour* fill = layout.DecorationSprite(object, "Foreground", kSpriteWhite, {0, 0, 200, 10, 5, kBarFill});
    if (track == nullptr || fill == nullptr)
        return nullptr;
    // The slider resizes this widget to show its value. Without the link the fill would stay at
    // its full 200 units whatever the value.
    LayoutOf<Game::UISlider>(*bar).foregroundWidget = &LayoutOf<Game::UIWidget>(*fill);
    return bar;
}

// Places a button, its ground and its caption, the caption one depth higher. The path is a string
// because the pressed picture's path is made from it.
void PlaceButton(LobbyLayout& layout, const std::string& path, const char* caption, float x, float y) {
    if (GameObject* button = layout.Place(path.c_str(), {x, y, 120, 48})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 120, 48, 12});
        layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, 0, 110, 22, 13, kTextColor});
    }
    // Placed whether or not the button itself came back, with no size or picture given here.
    layout.Place((path + "/Sprite_pressed").c_str());
}

// Places the grade marks, specification labels and bars, and stores the first three kinds in the
// pop-up's arrays. Each array keeps the order of its path list, so an index means the same entry
// in both. A part that was not made turns the result false at the end.
bool PlaceFigures(LobbyLayout& layout, Game::UICarInfoPopupManager& popup) {
    using namespace Game::CarInfoPopupScreen;
    std::vector<ScriptBehaviour*> grades;
    // The six marks share one position and would cover each other if shown together. Mark 2, for
    // example, takes the sprite "popup_c2".
    for (int32_t grade = 0; grade < 6; ++grade)
        grades.push_back(layout.Sprite(kGrades[grade], ("popup_c" + std::to_string(grade)).c_str(), {-230, 130, 40, 22, 12}));
    std::vector<ScriptBehaviour*> specs;
    // The labels go down in steps of 30: 90, 60, 30, 0 and -30.
    for (int32_t at = 0; at < 5; ++at)
        specs.push_back(layout.Label(kSpecs[at], "", 18, {-60, 90.0f - 30.0f * at, 90, 22, 12, kTextColor}));
    std::vector<ScriptBehaviour*> bars;
    // Each bar lies 6 below its label's height: 84, 54 and 24 beside labels at 90, 60 and 30.
    for (int32_t at = 0; at < 3; ++at)
        bars.push_back(PlaceBar(layout, kBars[at], 84.0f - 30.0f * at));
    popup.spriteGrade = WidgetArray<Game::UISprite>(grades);
    popup.labelCarSpec = WidgetArray<Game::UILabel>(specs);
    popup.sliderCarInfo = WidgetArray<Game::UISlider>(bars);
    // The last two bars carry on the same steps, at -6 and -36 beside the labels at 0 and -30.
    // They are not part of the slider array, and they are placed just when the arrays' parts were
    // made.
    return AllMade(grades) && AllMade(specs) && AllMade(bars) &&
           PlaceBar(layout, "CarInfo/Slider-Cornering", -6) != nullptr &&
           PlaceBar(layout, "CarInfo/Slider-Accel", -36) != nullptr;
}

bool PlaceTabs(LobbyLayout& layout) {
    layout.Place("CarInfo/Tabs", {0, 160});
    bool placed = true;
    for (const char* tab : {"CarInfo/Tabs/Toggle-MaxLv", "CarInfo/Tabs/Toggle-MyCar"}) {
        // The path's ending decides both the side and the caption. The tabs stand at -80 and 80
        // and are 140 wide, so 20 units lie between them.
        const bool first = std::string(tab).ends_with("MaxLv");
        // The controller holds the tab's object: its toggle is the prefab's.
        GameObject* object = layout.Place(tab, {first ? -80.0f : 80.0f, 0, 140, 40});
        ScriptBehaviour* toggle =
            object != nullptr ? layout.Prefab().AddScript(*object, Game::kUIAssemblyName, "", "UIToggle") : nullptr;
        // A failed tab is remembered, and the loop still goes on to lay out the other one.
        placed = toggle != nullptr && placed;
        if (toggle == nullptr)
            continue;
        // The toggle was added outside the layout, so it has to be put on the script list here for
        // the caller to receive it.
        layout.Components().push_back(toggle);
        layout.DecorationSprite(*object, "Sprite_bg", kSpriteButton, {0, 0, 140, 40, 11});
        LayoutOf<Game::UIToggle>(*toggle).group = kLevelTabGroup;
        layout.Caption((std::string(tab) + "/Label").c_str(), first ? "Max Lv" : "My car", 18,
                     {0, 0, 130, 22, 12, kTextColor});
    }
    return placed;
}

} // namespace car_info_popup_layout

// Builds the pop-up straight into the scene below the camera. The panel and manager are made
// first, then the art, then the parts, and the builder finishes last. The vector belongs to the
// caller and may already hold other scripts; new ones are added to it.
bool AddCarInfoPopupPanel(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components) {
    using namespace car_info_popup_layout;
    Game::RegisterGarageScreenScripts();
    GameObject* root = content.AddGameObject("Panel-CarInfoPopup", &camera);
    ScriptBehaviour* panel = content.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* manager = content.AddScript(*root, Game::kGarageScreensAssemblyName, "", "UICarInfoPopupManager");
    DemoData::TitleArt art;
    // The art is made after both scripts are known to exist. A failure up to this point leaves
    // `components` as the caller gave it.
    if (panel == nullptr || manager == nullptr ||
        !DemoData::AddCellArt(content, *root, art, "CarInfoPopupAtlas", kGarageAtlasSprites, kGarageAtlasCells))
        return false;
    DemoData::SetPanelShown(*panel);
    LayoutOf<Game::UIPanel>(*panel).depth = kCarInfoDepth;
    components.insert(components.end(), {panel, manager});
    MenuScreenContent screens(content, components);
    // The manager is the description's controller, so it must exist before the builder is made.
    Game::ScreenBuilder builder(screens, *root, Game::kCarInfoPopupScreen, LayoutOf<ScriptBehaviourLayout>(*manager));
    LobbyLayout layout(content, builder, screens, art, components);
    if (GameObject* info = layout.Place("CarInfo"))
        layout.PopupGround(*info, 620, 420, 10, kCarInfoDepth);
    // The widget is made first, then given its box of 160 by 110 and its depth at the same
    // position.
    if (ScriptBehaviour* icon = layout.Widget("CarInfo/Texture_Icon", {-200, 40}))
        DemoData::Place(*icon, {-200, 40, 160, 110, 12});
    // The name and level start with empty text, as do the other labels whose words depend on the
    // car.
    layout.Label("CarInfo/Label-Name", "", 22, {0, 150, 400, 26, 12, kTextColor});
    layout.Label("CarInfo/Label-Lv", "", 20, {-200, -40, 80, 22, 12, kTextColor});
    // This caption is fixed text, so it is a decoration below the placed object rather than a
    // label filled in later.
    if (GameObject* caption = layout.Place("CarInfo/Label-MaxLvCatalog", {-120, 90}))
        layout.DecorationLabel(*caption, "Label", "Max Lv", 18, {0, 0, 90, 22, 12, kTextColor});
    layout.Label("CarInfo/Label-AccelType", "", 18, {100, -70, 220, 22, 12, kTextColor});
    layout.Label("CarInfo/Label-Attrib", "", 18, {100, -100, 220, 22, 12, kTextColor});
    // Both sprites begin with the same picture and differ in position alone, 40 units apart.
    layout.Sprite("CarInfo/Sprite-AttribLeft", "comm_trac_m_info6", {-230, -100, 30, 30, 12});
    layout.Sprite("CarInfo/Sprite-AttribRight", "comm_trac_m_info6", {-190, -100, 30, 30, 12});
    PlaceButton(layout, "CarInfo/Button-OK", "OK", 0, -160);
    PlaceButton(layout, "CarInfo/Button-Close", "X", 270, 170);
    // The tabs are laid out just when the figures are complete, and the builder finishes after
    // both.
    const bool placed = PlaceFigures(layout, LayoutOf<Game::UICarInfoPopupManager>(*manager)) && PlaceTabs(layout);
    if (!placed || !builder.Finish())
        return false;
    // The root is switched on, but the scripts are not enabled here; the caller holds them in
    // `components`.
    root->SetActive(true);
    return true;
}

} // namespace Orvex
