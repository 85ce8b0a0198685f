// Tools/ContentBuilder/GameContent/GachaScreenPrefab.cpp
#include "Tools/ContentBuilder/GameContent/GachaScreenPrefab.h"

#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/shop/GachaUIScreen.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UIToggle.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex {
namespace gacha_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

// Builds the gacha screen's prefab: an object for each path the screen's description lists, stood
// and dressed by the table of spots below, then the arrays, animations, particles, cameras and
// list pages the controller refers to. The Placer works first and remembers its objects by path;
// the later steps ask it for them, so none of them can run before it. The scripts made on the way
// gather in one list, which the last function walks to lift the panels' depths and enable the
// components. A step that fails gives null or false upwards, and the whole ends as a null prefab.
constexpr const char* kGachaAtlasName = "GachaAtlas";
// Over the lobby's panels and under the common pop-up's.
constexpr int32_t kGachaDepth = 150;
// Four slots at a pitch of 170 take 680 units, so a list page of this width keeps 40 to spare
// between it and the next one.
constexpr float kPageWidth = 720.0f;
// Every button stands in a cell of its own, so that no two that show together share a touch.
constexpr float kButtonWidth = 110.0f;
constexpr float kButtonHeight = 40.0f;
// The pitches exceed a cell's size by 15 units both ways, 125 over 110 and 55 over 40. A pitch
// below the size would let neighbouring touches overlap.
constexpr float kButtonPitchX = 125.0f;
constexpr float kButtonPitchY = 55.0f;
// Eight cells run from x -440 to -440 + 7 * 125 = 435, which with half a button at either end
// spans -495 to 490, inside the view's 1000 units.
constexpr int32_t kButtonsPerRow = 8;
// The chosen state's colour, shared by a sorting toggle's check mark and by the frame behind a
// selected slot.
constexpr ColorLayout kToggleOn{1, 0.85f, 0.2f, 1};
constexpr ColorLayout kToggleGround{0.85f, 0.87f, 0.92f, 1};
constexpr ColorLayout kTabOff{0.22f, 0.24f, 0.3f, 1};
// A tint of ones leaves a sprite in its own colour, for buttons that have no on and off state.
constexpr ColorLayout kUntinted{1, 1, 1, 1};
// One tab is chosen at a time, the coupon's as the screen opens.
constexpr int32_t kTabGroup = 41;
// Compared with a button's whole path, so it has to follow any renaming of the tab in the
// description, or no tab would start active.
constexpr std::string_view kFirstTab = "Panel-Main/Tabs/Toggle-Tab1";
constexpr ColorLayout kBarTrack{0.15f, 0.15f, 0.18f, 1};
constexpr ColorLayout kBarFill{0.2f, 0.55f, 0.9f, 1};
// Pictures under the buttons' grounds (12), the sprites (15) and the labels (20) over them.
constexpr int32_t kPictureDepth = 10;
// Farther from the UI camera than the buttons in front of it.
constexpr float kBehindButtons = 1.0f;

// Where a path stands in its parent's space (width and height a button's or a widget's), and the
// caption a button or label shows until the screen writes its own. Paths below an undescribed
// object ("Button-Clover/Icon") stand in the space of the described object above it.
struct Spot {
    // The whole path from the screen's root, matched exactly. A row whose path the description
    // does not list is simply not used.
    const char* path;
    // For a path with no picture of its own, such as a reveal slot or a scroll view, the size
    // stays 0 and only the place counts.
    Game::ScreenLook at;
    // Null gives a button no caption at all, while a label with null still stands, with empty
    // text.
    const char* caption = nullptr;
    // A touch over the whole view, drawn by nothing.
    bool bare = false;
    // The sprite a spot's own picture is, where no code names one; the white ground otherwise.
    const char* sprite = kSpriteWhite;
    // A sprite's depth: over the buttons' grounds, under their labels.
    int32_t depth = 15;
};
// The main view, every window's 1000 by 720 units under the lobby's notice strip: the money row,
// the tabs, the grades a draw can give (each its grade's mark) and event line, the page's draw buttons, the lucky row and the
// catalogue and coin-shop buttons; then the catalogue, sorting, coin-shop and booster pop-ups and
// the reveal's buttons.
const Spot kSpots[] = {
    {"Button-Back", {-430, 320, 110, 40}, "Back"},
    {"Panel-Main/Top/Label-GachaPoint", {-210, 320, 80, 20}},
    {"Panel-Main/Top/Label-Trophy", {-30, 320, 80, 20}},
    {"Panel-Main/Top/Label-Clover", {150, 320, 80, 20}},
    {"Panel-Main/Top/Button-TrophyShop", {400, 320, 160, 40}, "Trophy shop"},
    {"Panel-Main/Tabs/Toggle-Tab1", {-330, 258, 200, 48}},
    {"Panel-Main/Tabs/Toggle-Tab2", {-110, 258, 200, 48}},
    {"Panel-Main/Tabs/Toggle-Tab3", {110, 258, 200, 48}},
    {"Panel-Main/Tabs/Toggle-Tab4", {330, 258, 200, 48}},
    {"Panel-Main/Tabs/Toggle-Tab1/Label", {0, 0, 140, 20}, "Coupon"},
    {"Panel-Main/Tabs/Toggle-Tab2/Label", {0, 0, 140, 20}, "Premium"},
    {"Panel-Main/Tabs/Toggle-Tab3/Label", {0, 0, 140, 20}, "Pipkar"},
    {"Panel-Main/Tabs/Toggle-Tab4/Label", {0, 0, 140, 20}, "Tarvik"},
    {"Panel-Main/Tabs/Toggle-Tab1/Icon", {-78, 0, 26, 26}},
    {"Panel-Main/Tabs/Toggle-Tab2/Icon", {-78, 0, 26, 26}},
    {"Panel-Main/Tabs/Toggle-Tab3/Icon", {-78, 0, 26, 26}},
    {"Panel-Main/Tabs/Toggle-Tab4/Icon", {-78, 0, 26, 26}},
    {"Panel-Main/Shared/Icon1", {-250, 195, 36, 36}, nullptr, false, "popup_c0"},
    {"Panel-Main/Shared/Icon2", {-150, 195, 36, 36}, nullptr, false, "popup_c1"},
    {"Panel-Main/Shared/Icon3", {-50, 195, 36, 36}, nullptr, false, "popup_c2"},
    {"Panel-Main/Shared/Icon4", {50, 195, 36, 36}, nullptr, false, "popup_c3"},
    {"Panel-Main/Shared/Icon5", {150, 195, 36, 36}, nullptr, false, "popup_c4"},
    {"Panel-Main/Shared/Icon6", {250, 195, 36, 36}, nullptr, false, "popup_c5"},
    {"Panel-Main/Event/Icon", {-400, 140, 30, 30}},
    {"Panel-Main/Event/Label-Event", {-100, 140, 560, 20}},
    {"Panel-Main/Event/UI-Time/TimeIcon", {-360, 140, 20, 20}},
    {"Panel-Main/Page1/BG-Texture", {0, 40, 900, 240}},
    {"Panel-Main/Page2/BG-Texture", {0, 40, 900, 240}},
    {"Panel-Main/Page3/BG-Texture", {0, 40, 900, 240}},
    {"Panel-Main/Page4/BG-Texture", {0, 40, 900, 240}},
    {"Panel-Main/Page1/Button", {-300, -190, 240, 70}},
    {"Panel-Main/Page2/Button", {-300, -190, 240, 70}, "Draw"},
    {"Panel-Main/Page3/Button", {-300, -190, 240, 70}, "Draw"},
    {"Panel-Main/Page4/Button", {-300, -190, 240, 70}, "Draw"},
    {"Panel-Main/Page1/Button/Label-Title", {0, 16, 220, 20}},
    {"Panel-Main/Page1/Button/Icon", {-60, -14, 24, 24}},
    {"Panel-Main/Page2/Button/Icon", {-60, -14, 24, 24}},
    {"Panel-Main/Page3/Button/Icon", {-60, -14, 24, 24}},
    {"Panel-Main/Page4/Button/Icon", {-60, -14, 24, 24}},
    {"Panel-Main/Page1/Button/Icon/Label-Price", {65, 0, 90, 20}},
    {"Panel-Main/Page2/Button/Icon/Label-Price", {65, 0, 90, 20}},
    {"Panel-Main/Page3/Button/Icon/Label-Price", {65, 0, 90, 20}},
    {"Panel-Main/Page4/Button/Icon/Label-Price", {65, 0, 90, 20}},
    {"Panel-Main/Page1/Button-Clover", {0, -190, 240, 70}, "Draw with a clover"},
    {"Panel-Main/Page1/Button-Clover/Icon/Label-Price", {-40, -14, 70, 20}},
    {"Panel-Main/Page1/Button-Clover/CloverIcon/Label-Price", {70, -14, 70, 20}},
    {"Panel-Main/Page1/Button-Sequence", {300, -190, 240, 70}},
    {"Panel-Main/Page1/Button-Sequence/Label", {0, 16, 220, 20}},
    {"Panel-Main/Page1/Button-Sequence/Icon/Label-Price", {5, -14, 90, 20}},
    {"Panel-Main/Page3/Pipkar", {380, 60, 160, 44}, "Bonus draw"},
    {"Panel-Main/Page4/Tarvik", {380, 60, 160, 44}, "Bonus draw"},
    {"Panel-Main/Lucky/Icon1", {-240, -90, 44, 44}, nullptr, false, "gm_lucky_diamond"},
    {"Panel-Main/Lucky/Icon1/Shine", {0, 0, 44, 44}, nullptr, false, "gm_lucky_shine", 16},
    {"Panel-Main/Lucky/Icon2", {-160, -90, 44, 44}, nullptr, false, "gm_lucky_diamond"},
    {"Panel-Main/Lucky/Icon2/Shine", {0, 0, 44, 44}, nullptr, false, "gm_lucky_shine", 16},
    {"Panel-Main/Lucky/Icon3", {-80, -90, 44, 44}, nullptr, false, "gm_lucky_diamond"},
    {"Panel-Main/Lucky/Icon3/Shine", {0, 0, 44, 44}, nullptr, false, "gm_lucky_shine", 16},
    {"Panel-Main/Lucky/Icon4", {0, -90, 44, 44}, nullptr, false, "gm_lucky_diamond"},
    {"Panel-Main/Lucky/Icon4/Shine", {0, 0, 44, 44}, nullptr, false, "gm_lucky_shine", 16},
    {"Panel-Main/Lucky/Icon5", {80, -90, 44, 44}, nullptr, false, "gm_lucky_diamond"},
    {"Panel-Main/Lucky/Icon5/Shine", {0, 0, 44, 44}, nullptr, false, "gm_lucky_shine", 16},
    {"Panel-Main/Lucky/Icon6", {160, -90, 44, 44}, nullptr, false, "gm_lucky_diamond"},
    {"Panel-Main/Lucky/Icon6/Shine", {0, 0, 44, 44}, nullptr, false, "gm_lucky_shine", 16},
    {"Panel-Main/Lucky/Icon7", {240, -90, 44, 44}, nullptr, false, "gm_lucky_diamond"},
    {"Panel-Main/Lucky/Icon7/Shine", {0, 0, 44, 44}, nullptr, false, "gm_lucky_shine", 16},
    {"Panel-Main/Button-Catalogue", {-380, -310, 180, 44}, "Catalogue"},
    {"Panel-Main/Button-CoinShop", {380, -310, 180, 44}, "Coin shop"},
    {"Panel-Main/Button-CoinShop/New", {80, 18, 20, 20}},
    {"Panel-Catalogue/Label-Title", {0, 250, 400, 24}},
    {"Panel-Catalogue/ScrollView", {0, -40, 0, 0}},
    {"Panel-Catalogue/Button-Sorting", {380, 250, 140, 40}, "Sort"},
    {"Panel-Sorting/Button-Save", {0, -140, 140, 44}, "Save"},
    {"Panel-Sorting/Button-Close", {270, 170, 60, 44}, "X"},
    {"Panel-Sorting/CarSorting/Toggle-Grade1", {-250, 80, 90, 44}, "C1"},
    {"Panel-Sorting/CarSorting/Toggle-Grade2", {-150, 80, 90, 44}, "C2"},
    {"Panel-Sorting/CarSorting/Toggle-Grade3", {-50, 80, 90, 44}, "C3"},
    {"Panel-Sorting/CarSorting/Toggle-Grade4", {50, 80, 90, 44}, "C4"},
    {"Panel-Sorting/CarSorting/Toggle-Grade5", {150, 80, 90, 44}, "C5"},
    {"Panel-Sorting/CarSorting/Toggle-Grade6", {250, 80, 90, 44}, "C6"},
    {"Panel-Sorting/CarSorting/Toggle-Type1", {-225, -20, 140, 44}, "Type 1"},
    {"Panel-Sorting/CarSorting/Toggle-Type2", {-75, -20, 140, 44}, "Type 2"},
    {"Panel-Sorting/CarSorting/Toggle-Type3", {75, -20, 140, 44}, "Type 3"},
    {"Panel-Sorting/CarSorting/Toggle-Type4", {225, -20, 140, 44}, "Type 4"},
    {"Panel-CoinShop/Label-Gold", {350, 250, 120, 20}},
    {"Panel-CoinShop/ScrollView", {0, -20, 0, 0}},
    {"Panel-CoinShop/Button-Info", {-150, -310, 160, 44}},
    {"Panel-CoinShop/Button-Info/Label", {0, 0, 140, 20}, "Card info"},
    {"Panel-CoinShop/Button-Buy", {150, -310, 160, 44}},
    {"Panel-CoinShop/Button-Buy/Label", {0, 0, 140, 20}, "Buy"},
    {"Panel-Booster/Item", {0, 40, 80, 80}},
    {"Panel-Booster/Label-ItemName", {0, 120, 360, 24}},
    {"Panel-Booster/DescBG/Label", {0, -50, 420, 20}},
    {"Panel-Booster/Button-Close", {220, 150, 60, 44}, "X"},
    {"Panel-Effect/Label-Start", {0, -200, 400, 24}},
    {"Panel-Effect/Label-Start/Label", {0, 0, 400, 24}, "Tap to open the card"},
    {"Panel-Effect/Texture-Car", {-200, 60, 360, 240}},
    {"Panel-Effect/Effect2/CardType", {-360, 220, 40, 40}},
    {"Panel-Effect/Effect2/Grade", {-310, 220, 40, 24}},
    {"Panel-Effect/Effect8/Grade", {-260, 220, 40, 24}},
    {"Panel-Effect/Effect8/Wing1", {-210, 220, 30, 20}},
    {"Panel-Effect/Effect8/Wing2", {-210, 220, 30, 20}},
    {"Panel-Effect/Effect7/Label-CardName", {230, 220, 360, 24}},
    {"Panel-Effect/Effect7/Label-CardType", {230, 185, 360, 20}},
    {"Panel-Effect/Effect7/Label-CardAcceleType", {230, 150, 360, 20}},
    {"Panel-Effect/Effect7/RoadType1", {70, 110, 28, 28}},
    {"Panel-Effect/Effect7/RoadType2", {110, 110, 28, 28}},
    {"Panel-Effect/Effect7/Stat1", {280, 70, 200, 16}},
    {"Panel-Effect/Effect7/Stat1/Label", {-150, 0, 90, 20}},
    {"Panel-Effect/Effect7/Stat2", {280, 30, 200, 16}},
    {"Panel-Effect/Effect7/Stat2/Label", {-150, 0, 90, 20}},
    {"Panel-Effect/Effect7/Stat3", {280, -10, 200, 16}},
    {"Panel-Effect/Effect7/Stat3/Label", {-150, 0, 90, 20}},
    {"Panel-Effect/Effect7/Stat4", {280, -50, 200, 16}},
    {"Panel-Effect/Effect7/Stat4/Label", {-150, 0, 90, 20}},
    {"Panel-Effect/Effect7/Stat5", {280, -90, 200, 16}},
    {"Panel-Effect/Effect7/Stat5/Label", {-150, 0, 90, 20}},
    {"Panel-Effect/Effect11/Slot1", {-360, 150, 0, 0}},
    {"Panel-Effect/Effect11/Slot1/Texture-CarIcon", {0, 0, 150, 100}},
    {"Panel-Effect/Effect11/Slot1/CardType", {-60, 62, 28, 28}},
    {"Panel-Effect/Effect11/Slot1/Grade", {55, 62, 36, 20}},
    {"Panel-Effect/Effect11/Slot1/Label-CarName", {0, -65, 160, 20}},
    {"Panel-Effect/Effect11/Slot2", {-180, 150, 0, 0}},
    {"Panel-Effect/Effect11/Slot2/Texture-CarIcon", {0, 0, 150, 100}},
    {"Panel-Effect/Effect11/Slot2/CardType", {-60, 62, 28, 28}},
    {"Panel-Effect/Effect11/Slot2/Grade", {55, 62, 36, 20}},
    {"Panel-Effect/Effect11/Slot2/Label-CarName", {0, -65, 160, 20}},
    {"Panel-Effect/Effect11/Slot3", {0, 150, 0, 0}},
    {"Panel-Effect/Effect11/Slot3/Texture-CarIcon", {0, 0, 150, 100}},
    {"Panel-Effect/Effect11/Slot3/CardType", {-60, 62, 28, 28}},
    {"Panel-Effect/Effect11/Slot3/Grade", {55, 62, 36, 20}},
    {"Panel-Effect/Effect11/Slot3/Label-CarName", {0, -65, 160, 20}},
    {"Panel-Effect/Effect11/Slot4", {180, 150, 0, 0}},
    {"Panel-Effect/Effect11/Slot4/Texture-CarIcon", {0, 0, 150, 100}},
    {"Panel-Effect/Effect11/Slot4/CardType", {-60, 62, 28, 28}},
    {"Panel-Effect/Effect11/Slot4/Grade", {55, 62, 36, 20}},
    {"Panel-Effect/Effect11/Slot4/Label-CarName", {0, -65, 160, 20}},
    {"Panel-Effect/Effect11/Slot5", {360, 150, 0, 0}},
    {"Panel-Effect/Effect11/Slot5/Texture-CarIcon", {0, 0, 150, 100}},
    {"Panel-Effect/Effect11/Slot5/CardType", {-60, 62, 28, 28}},
    {"Panel-Effect/Effect11/Slot5/Grade", {55, 62, 36, 20}},
    {"Panel-Effect/Effect11/Slot5/Label-CarName", {0, -65, 160, 20}},
    {"Panel-Effect/Effect11/Slot6", {-360, -80, 0, 0}},
    {"Panel-Effect/Effect11/Slot6/Texture-CarIcon", {0, 0, 150, 100}},
    {"Panel-Effect/Effect11/Slot6/CardType", {-60, 62, 28, 28}},
    {"Panel-Effect/Effect11/Slot6/Grade", {55, 62, 36, 20}},
    {"Panel-Effect/Effect11/Slot6/Label-CarName", {0, -65, 160, 20}},
    {"Panel-Effect/Effect11/Slot7", {-180, -80, 0, 0}},
    {"Panel-Effect/Effect11/Slot7/Texture-CarIcon", {0, 0, 150, 100}},
    {"Panel-Effect/Effect11/Slot7/CardType", {-60, 62, 28, 28}},
    {"Panel-Effect/Effect11/Slot7/Grade", {55, 62, 36, 20}},
    {"Panel-Effect/Effect11/Slot7/Label-CarName", {0, -65, 160, 20}},
    {"Panel-Effect/Effect11/Slot8", {0, -80, 0, 0}},
    {"Panel-Effect/Effect11/Slot8/Texture-CarIcon", {0, 0, 150, 100}},
    {"Panel-Effect/Effect11/Slot8/CardType", {-60, 62, 28, 28}},
    {"Panel-Effect/Effect11/Slot8/Grade", {55, 62, 36, 20}},
    {"Panel-Effect/Effect11/Slot8/Label-CarName", {0, -65, 160, 20}},
    {"Panel-Effect/Effect11/Slot9", {180, -80, 0, 0}},
    {"Panel-Effect/Effect11/Slot9/Texture-CarIcon", {0, 0, 150, 100}},
    {"Panel-Effect/Effect11/Slot9/CardType", {-60, 62, 28, 28}},
    {"Panel-Effect/Effect11/Slot9/Grade", {55, 62, 36, 20}},
    {"Panel-Effect/Effect11/Slot9/Label-CarName", {0, -65, 160, 20}},
    {"Panel-Effect/Effect11/Slot10", {360, -80, 0, 0}},
    {"Panel-Effect/Effect11/Slot10/Texture-CarIcon", {0, 0, 150, 100}},
    {"Panel-Effect/Effect11/Slot10/CardType", {-60, 62, 28, 28}},
    {"Panel-Effect/Effect11/Slot10/Grade", {55, 62, 36, 20}},
    {"Panel-Effect/Effect11/Slot10/Label-CarName", {0, -65, 160, 20}},
    {"Panel-Tutorial/Touch", {0, 0, 1000, 720}, nullptr, true},
    {"Panel-Effect/Touch", {0, 0, 1000, 720}, nullptr, true},
    {"Panel-Effect/Effect5/Normal/Button-Close", {-300, -300, 180, 48}, "Close"},
    {"Panel-Effect/Effect5/Normal/Button-Again", {0, -300, 180, 48}, "Draw again"},
    {"Panel-Effect/Effect5/Normal/Button-Collection", {300, -300, 180, 48}, "Collection"},
    {"Panel-Effect/Effect5/OverLimit/Button-OverLimit", {-150, -300, 180, 48}, "Over limit"},
    {"Panel-Effect/Effect5/OverLimit/Button-Close", {150, -300, 180, 48}, "Close"},
    {"Panel-Effect/Effect6/Button-Build", {-150, -300, 180, 48}, "Build"},
    {"Panel-Effect/Effect6/Button-Confirm", {150, -300, 180, 48}, "OK"},
    {"Panel-Effect/Effect10/Button-Build", {-375, -300, 170, 48}, "Build"},
    {"Panel-Effect/Effect10/Button-Close", {-125, -300, 170, 48}, "Close"},
    {"Panel-Effect/Effect10/Button-Collection", {125, -300, 170, 48}, "Collection"},
    {"Panel-Effect/Effect10/Button-OverLimit", {375, -300, 170, 48}, "Over limit"},
    {"Panel-Effect/Effect11/Button-Close", {0, -300, 180, 48}, "Close"},
};

// Searches the rows from the top, so the first of two rows with one path would win. Null is an
// ordinary answer: the callers then use a grid cell for a button and default places and sizes for
// the rest.
const Spot* SpotOf(const std::string& path) {
    for (const Spot& spot : kSpots)
        if (path == spot.path)
            return &spot;
    return nullptr;
}

// The kit component of that class the layout added on the object, or null.
ScriptBehaviour* ComponentOn(LobbyLayout& layout, GameObject& object, const char* className) {
    // Looks through the layout's list rather than the object's own components, so a script that
    // was not entered there is not found. The class name has to match exactly; a derived class is
    // not found under its base's name.
    for (ScriptBehaviour* script : layout.Components())
        if (script->GetGameObject() == &object && script->GetScriptClassName() == className)
            return script;
    return nullptr;
}

// Tells a widget's kind by comparing the address of its class getter, without calling it. The
// getter is taken for the pointer type, as an array element or field of that widget would be, and
// a derived widget does not count as its base.
template <typename Widget>
bool Is(const Game::ScreenWidget& widget) {
    return widget.widgetClass == &Game::ManagedClassFor<Widget*>;
}

// Every described path once, widgets first, each where its kind stands: buttons in their cells,
// labels and sprites dressed, everything else at its parent's place.
class Placer {
public:
    // Both path sets are filled before anything is placed, because placing a widget asks whether
    // its own path is also a button, and whether the object above a label is one.
    explicit Placer(LobbyLayout& layout) : m_Layout(layout) {
        for (const Game::ScreenButton& button : Game::GachaUIScreen::kButtons)
            m_Buttons.insert(button.path);
        // Copied before the screen's own UIButton widgets are added. Those must stay out of
        // m_Buttons, which sends a path to PlaceButton, but their labels are centred as the wired
        // buttons' are.
        m_Pressed = m_Buttons;
        for (const Game::ScreenWidget& widget : Game::GachaUIScreen::kWidgets)
            if (Is<Game::UIButton>(widget))
                m_Pressed.insert(widget.path);
    }

    // Goes on after a failure and counts it, so one missing piece does not stop the others from
    // being placed. The result is true only when the count is still zero at the end.
    bool PlaceAll() {
        for (const Game::ScreenWidget& widget : Game::GachaUIScreen::kWidgets)
            PlaceWidget(widget);
        // A path that stands in both tables was already placed as a button by the loop above; the
        // insertion then reports false and it is passed over here.
        for (const Game::ScreenButton& button : Game::GachaUIScreen::kButtons)
            if (m_Placed.insert(button.path).second)
                PlaceButton(button.path);
        return m_Failed == 0;
    }

    // Looks before it indexes, as indexing a map with an unknown path would add an empty entry.
    // Null covers both a path that was not placed and one whose making failed.
    GameObject* Object(const std::string& path) {
        return m_Objects.count(path) != 0 ? m_Objects[path] : nullptr;
    }

private:
    // Deals out the next free cell, row by row from the top left. The ninth call has at = 8, so
    // column 0 and row 1: x = -440 and y = 330 - 55 = 275. The tenth stands beside it at x = -315.
    Game::ScreenLook ButtonCell() {
        // Advances only for buttons without a spot, so the described ones leave no holes in the
        // grid. It also means the cells depend on the order of the tables.
        const int32_t at = m_NextCell++;
        return {-440.0f + kButtonPitchX * static_cast<float>(at % kButtonsPerRow),
                330.0f - kButtonPitchY * static_cast<float>(at / kButtonsPerRow), kButtonWidth,
                kButtonHeight};
    }

    // Takes the result of every placing, null included: a null is counted as a failure and leaves
    // no entry, so the later steps find nothing at that path.
    void Keep(const std::string& path, GameObject* object) {
        if (object == nullptr)
            ++m_Failed;
        else
            m_Objects[path] = object;
    }

    // The callers have already entered the path in m_Placed, so this does not check for a second
    // placing itself.
    void PlaceButton(const char* path) {
        const Spot* spot = SpotOf(path);
        // ButtonCell is called only when there is no spot, since each call uses up a cell.
        const Game::ScreenLook at = spot != nullptr ? spot->at : ButtonCell();
        GameObject* button = m_Layout.Place(path, at);
        // A touch over the whole view stands behind the view's buttons, which take their own presses.
        if (button != nullptr && spot != nullptr && spot->bare)
            button->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, kBehindButtons));
        // A bare touch gets neither ground nor caption, so it takes presses without covering what
        // stands behind it. A null button skips the dressing and is counted by Keep at the end.
        if (button != nullptr && (spot == nullptr || !spot->bare)) {
            // A button that also carries a UIToggle is treated as a tab: it gets the dark ground
            // here and the second, lit one below.
            ScriptBehaviour* toggle = ComponentOn(m_Layout, *button, "UIToggle");
            // Depth 12 puts the ground over the pictures at 10 and under the tab's lit ground at
            // 14, the sprites at 15 and the caption at 21.
            m_Layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton,
                                      {0, 0, int32_t(at.width), int32_t(at.height), 12,
                                       toggle != nullptr ? kTabOff : kUntinted});
            // The draw buttons, 70 high, lift the caption to y 16 and leave the lower half to the
            // price line at -14; buttons 40 to 48 high keep it at 0. The width less 16 leaves a
            // margin of 8 at either side, 224 of a 240 wide button.
            if (spot != nullptr && spot->caption != nullptr)
                // Over the price, on a button tall enough to show one.
                m_Layout.DecorationLabel(*button, "Label_caption", spot->caption, 18,
                                         {0, at.height >= 60 ? 16.0f : 0.0f, int32_t(at.width) - 16, 20, 21,
                                          kTextColor});
            // A tab that is on shows its orange ground over the dark one of those that are off, on
            // which their grey captions read.
            if (toggle != nullptr) {
                // As large as the dark ground and two depths above it, so it hides the ground
                // entirely while shown, yet stays under the tab's icon at 15 and its label at 20.
                ScriptBehaviour* on = m_Layout.DecorationSprite(
                    *button, "Sprite_on", kSpriteButton, {0, 0, int32_t(at.width), int32_t(at.height), 14});
                // Counted even though the button itself was made: without this sprite the tab
                // could not show that it is chosen.
                if (on == nullptr)
                    ++m_Failed;
                else {
                    auto& fields = DemoData::LayoutOf<Game::UIToggle>(*toggle);
                    // Toggles that share a group other than zero switch one another off, which is
                    // what makes the tabs exclusive.
                    fields.group = kTabGroup;
                    // One side is a string_view, so this compares the text and not the two
                    // pointers. It holds for a single path, so the group starts with one active
                    // tab.
                    fields.startsActive = path == kFirstTab;
                    // The toggle refers to the sprite as a plain widget, the base part of the same
                    // script, and shows or hides it through that.
                    fields.activeSprite = &DemoData::LayoutOf<Game::UIWidget>(*on);
                }
            }
        }
        Keep(path, button);
    }

    // Chooses how to make an object by its widget class, and hands the result to Keep so that a
    // failure is counted in one place for all kinds.
    void PlaceWidget(const Game::ScreenWidget& widget) {
        const std::string path = widget.path;
        // Entered before anything is made, so a path listed twice is placed once, by its first
        // entry, and a path that failed is not tried again.
        if (!m_Placed.insert(path).second)
            return;
        // A path the screen wires a method to goes the button's way, whatever its widget class, so
        // that it gets the button's ground and caption.
        if (m_Buttons.count(path) != 0) {
            PlaceButton(widget.path);
            return;
        }
        const Spot* spot = SpotOf(path);
        const Game::ScreenLook at = spot != nullptr ? spot->at : Game::ScreenLook{};
        // A label needs some text, so a missing caption becomes the empty string until the screen
        // writes its own.
        const char* caption = spot != nullptr && spot->caption != nullptr ? spot->caption : "";
        ScriptBehaviour* made = nullptr;
        // Without a spot a label takes 160 by 22 units at depth 20. The test below cuts the path
        // at its last slash: "Panel-Main/Tabs/Toggle-Tab1/Label" gives
        // "Panel-Main/Tabs/Toggle-Tab1", which is a tab, so the label is centred. One under a
        // plain object keeps its usual alignment.
        if (Is<Game::UILabel>(widget)) {
            made = m_Layout.Label(widget.path, caption, 18,
                                  {at.x, at.y, spot != nullptr ? int32_t(at.width) : 160,
                                   spot != nullptr ? int32_t(at.height) : 22, 20, kTextColor});
            // A button's or tab's own label is its caption, in its middle.
            if (made != nullptr && m_Pressed.count(path.substr(0, path.rfind('/'))) != 0)
                DemoData::CentreText(*made);
        } else if (Is<Game::UISprite>(widget))
            made = m_Layout.Sprite(widget.path, spot != nullptr ? spot->sprite : kSpriteWhite,
                                   {at.x, at.y, spot != nullptr ? int32_t(at.width) : 48,
                                    spot != nullptr ? int32_t(at.height) : 48, spot != nullptr ? spot->depth : 15});
        else if (Is<Game::UIButton>(widget))
            made = PlaceOwnButton(widget.path, spot);
        else if (Is<Game::UITexture>(widget) && spot != nullptr)
            made = PlacePicture(widget.path, at);
        else if (Is<Game::UISlider>(widget) && spot != nullptr)
            made = PlaceBar(widget.path, at);
        else if (widget.widgetClass != nullptr)
            made = m_Layout.Widget(widget.path, at);
        // An entry without a class is no failure: it made nothing above and becomes a plain object
        // below. For an entry with a class, null here means the making failed.
        if (widget.widgetClass != nullptr) {
            Keep(path, made != nullptr ? made->GetGameObject() : nullptr);
            // A toggle that is also a wired button has returned above with a tab's dress, so only
            // the others get the small check mark and ground.
            if (made != nullptr && Is<Game::UIToggle>(widget))
                DressToggle(*made, caption);
            return;
        }
        // Plain objects are kept as well, since the controller's arrays and the effects look many
        // of them up by path.
        Keep(path, m_Layout.Place(widget.path, at));
    }

    // A picture the screen fills (a page's background, a drawn car) stands at its spot's size, under
    // the sprites and labels drawn over it; a widget of no size would draw nothing.
    ScriptBehaviour* PlacePicture(const char* path, const Game::ScreenLook& at) {
        // The widget comes first and its size and depth are then written over it. A texture
        // without a spot does not get here; it is added as a bare widget.
        ScriptBehaviour* picture = m_Layout.Widget(path, at);
        if (picture != nullptr)
            DemoData::Place(*picture, {at.x, at.y, int32_t(at.width), int32_t(at.height), kPictureDepth});
        return picture;
    }

    // A statistic's bar: its dark track and the fill the slider sizes, under the value's label.
    ScriptBehaviour* PlaceBar(const char* path, const Game::ScreenLook& at) {
        // The slider's object itself draws nothing; its two child sprites do, the track at depth
        // 16, the fill at 17 and the value's label over both at 20.
        ScriptBehaviour* bar = m_Layout.Widget(path, at);
        if (bar == nullptr)
            return nullptr;
        GameObject& object = *bar->GetGameObject();
        const int32_t width = int32_t(at.width);
        const int32_t height = int32_t(at.height);
        ScriptBehaviour* track =
            m_Layout.DecorationSprite(object, "Background", kSpriteWhite, {0, 0, width, height, 16, kBarTrack});
        // Made at the bar's full width, which stands for a full value; the slider cuts it down
        // from there.
        ScriptBehaviour* fill =
            m_Layout.DecorationSprite(object, "Foreground", kSpriteWhite, {0, 0, width, height, 17, kBarFill});
        // The slider exists by now, but null is returned all the same, so that Keep counts a bar
        // without its parts as failed.
        if (track == nullptr || fill == nullptr)
            return nullptr;
        // Ties the fill to the slider. Without this reference the fill would stay at full width
        // whatever the value.
        DemoData::LayoutOf<Game::UISlider>(*bar).foregroundWidget = &DemoData::LayoutOf<Game::UIWidget>(*fill);
        return bar;
    }

    // A button no method is wired to takes touches in its cell, which the screen switches.
    ScriptBehaviour* PlaceOwnButton(const char* path, const Spot* spot) {
        // Shares the running cell counter with PlaceButton, so a button of either kind gets a cell
        // that the other has not used.
        const Game::ScreenLook cell = spot != nullptr ? spot->at : ButtonCell();
        ScriptBehaviour* button = m_Layout.Widget(path, cell);
        // The widget alone catches no touches, so a box of the cell's size is added with it.
        // Failing either gives null, which Keep counts.
        if (button == nullptr ||
            !DemoData::AddTouchBox(m_Layout.Prefab(), *button->GetGameObject(), cell.width, cell.height))
            return nullptr;
        GameObject& object = *button->GetGameObject();
        m_Layout.DecorationSprite(object, "Sprite_bg", kSpriteButton, {0, 0, int32_t(cell.width), int32_t(cell.height), 12});
        // Unlike on a wired button, the caption stays at the middle whatever the height, with the
        // same margin of 8 at either side.
        if (spot != nullptr && spot->caption != nullptr)
            m_Layout.DecorationLabel(object, "Label_caption", spot->caption, 18,
                                     {0, 0, int32_t(cell.width) - 16, 20, 21, kTextColor});
        return button;
    }

    // A toggle a finger switches, drawn by its check mark on a ground with its caption.
    void DressToggle(ScriptBehaviour& toggle, const char* caption) {
        GameObject& object = *toggle.GetGameObject();
        // The parts fit the 80 wide ground side by side: it spans -40 to 40, the mark -37 to -23
        // and the caption -13 to 37. So mark and caption can share depth 13 without covering each
        // other.
        ScriptBehaviour* mark =
            m_Layout.DecorationSprite(object, "Sprite_on", kSpriteWhite, {-30, 0, 14, 14, 13, kToggleOn});
        // The toggle's object has already been kept, so a failure from here on has to be counted
        // directly.
        if (mark == nullptr) {
            ++m_Failed;
            return;
        }
        DemoData::LayoutOf<Game::UIToggle>(toggle).activeSprite = &DemoData::LayoutOf<Game::UIWidget>(*mark);
        // The ground is 80 by 40 whatever size the toggle's spot gives, and the touch box below
        // matches it, so a finger has to hit what is drawn.
        m_Layout.DecorationSprite(object, "Sprite_bg", kSpriteWhite, {0, 0, 80, 40, 12, kToggleGround});
        m_Layout.DecorationLabel(object, "Label_caption", caption, 18, {12, 0, 50, 20, 13, kTextColor});
        if (!DemoData::AddTouchBox(m_Layout.Prefab(), object, 80, 40))
            ++m_Failed;
    }

    // Held by reference, so the layout has to outlive the placer; both are locals of the function
    // that builds the prefab, the layout declared first.
    LobbyLayout& m_Layout;
    // The paths from the screen's button table alone, those with a method wired to them.
    std::set<std::string> m_Buttons;
    // The buttons and tabs, those the screen wires and its own.
    std::set<std::string> m_Pressed;
    // Every path that was tried, also those that failed, whereas m_Objects holds only those that
    // succeeded.
    std::set<std::string> m_Placed;
    // Plain pointers for finding objects again; the placer does not free them.
    std::map<std::string, GameObject*> m_Objects;
    int32_t m_NextCell = 0;
    // The failures of all kinds since construction; PlaceAll reports only whether there were any.
    int32_t m_Failed = 0;
};

// The currencies beside the numbers no code gives an icon: the money row's counts, between each
// caption and its number, and the coupon tab's clover and sequence draws' prices, each icon just
// left of where its price starts (the page's own price shows the icon the screen sets).
bool PlaceCurrencyIcons(LobbyLayout& layout, Placer& placer) {
    struct Icon {
        const char* path;
        const char* sprite;
        // The place is relative to the object at the path, and the last number is the depth: 20 in
        // the money row, 15 on the buttons, so over their grounds at 12.
        DemoData::WidgetLook look;
    };
    // A money icon 18 wide at -51 ends at -42, just before the 80 wide number that starts at -40.
    // On the clover button the coupon ends at -83 and its price starts at -40 - 35 = -75; the
    // clover ends at 29 and its price starts at 70 - 35 = 35. Moving a price in the spots means
    // moving its icon here.
    const Icon icons[] = {
        {"Panel-Main/Top/Label-GachaPoint", "comm_class_coupon", {-51, 0, 18, 18, 20}},
        {"Panel-Main/Top/Label-Trophy", "comm_class_cup", {-51, 0, 18, 18, 20}},
        {"Panel-Main/Top/Label-Clover", "comm_class_clover", {-51, 0, 18, 18, 20}},
        {"Panel-Main/Page1/Button-Clover", "comm_class_coupon", {-94, -14, 22, 22, 15}},
        {"Panel-Main/Page1/Button-Clover", "comm_class_clover", {18, -14, 22, 22, 15}},
        {"Panel-Main/Page1/Button-Sequence", "comm_class_coupon", {-60, -14, 24, 24, 15}},
    };
    bool placed = true;
    for (const Icon& icon : icons) {
        GameObject* object = placer.Object(icon.path);
        // Named after its sprite, so the two icons on the clover button get different names.
        const std::string name = std::string("Sprite_") + icon.sprite;
        // The earlier result stands last in the chain, so an icon is still tried after another has
        // failed, and one failure is enough to make the result false.
        placed = object != nullptr && layout.DecorationSprite(*object, name.c_str(), icon.sprite, icon.look) && placed;
    }
    return placed;
}

// Makes an array on the managed heap with the managed class of its element, so the element type
// has to be the one the field declares: a pointer for kit widgets, a handle struct for engine
// objects.
template <typename Element>
Game::ArrayOf<Element>* NewArray(size_t count) {
    return reinterpret_cast<Game::ArrayOf<Element>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Element>(), static_cast<int32_t>(count)));
}

// The kit widgets of that class on the paths, in order; null when one lacks it.
template <typename Widget>
Game::ArrayOf<Widget*>* Widgets(LobbyLayout& layout, Placer& placer, const char* className,
                                const std::vector<std::string>& paths) {
    // Sized by the paths before any is looked up. On a miss it is dropped whole, so a caller does
    // not get an array with a gap in it.
    auto* array = NewArray<Widget*>(paths.size());
    for (size_t at = 0; at < paths.size(); ++at) {
        GameObject* object = placer.Object(paths[at]);
        // The object must have been placed and also carry the class. A path whose entry in the
        // description changed its kind fails here, not later when the screen runs.
        ScriptBehaviour* widget = object != nullptr ? ComponentOn(layout, *object, className) : nullptr;
        if (widget == nullptr) {
            PrintfConsole("UIGacha/Gacha: no %s at %s\n", className, paths[at].c_str());
            return nullptr;
        }
        // Stores the address of the script's own fields, so the array refers to the widget itself
        // and not to a copy.
        array->begin()[at] = &DemoData::LayoutOf<Widget>(*widget);
    }
    return array;
}

// Does for objects what Widgets does for their scripts, with handles in place of pointers. It
// prints no line for a missing path, so a failure here shows only as a null result.
Game::ArrayOf<OrvexEngine::GameObject>* Objects(Placer& placer, const std::vector<std::string>& paths) {
    auto* array = NewArray<OrvexEngine::GameObject>(paths.size());
    for (size_t at = 0; at < paths.size(); ++at) {
        GameObject* object = placer.Object(paths[at]);
        if (object == nullptr)
            return nullptr;
        array->begin()[at] = DemoData::HandleOf<OrvexEngine::GameObject>(*object);
    }
    return array;
}

// Both ends are included: "Panel-Main/Lucky/Icon" from 1 to 7 with "/Shine" gives seven paths,
// Icon1/Shine to Icon7/Shine. A last number below the first gives none.
std::vector<std::string> Numbered(const std::string& stem, int32_t first, int32_t last,
                                  const std::string& tail = "") {
    std::vector<std::string> paths;
    for (int32_t number = first; number <= last; ++number)
        paths.push_back(stem + std::to_string(number) + tail);
    return paths;
}

// A legacy clip of the length that calls the events' methods by name on the object's scripts; its
// curve only holds the object where it stands.
AnimationClip* MakeEventClip(const char* name, float seconds,
                             const std::vector<std::pair<float, const char*>>& events) {
    auto* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (clip == nullptr)
        return nullptr;
    clip->SetName(name);
    // Plays through a single time, so the event at its end is called once for each play.
    clip->m_WrapMode = AnimationState::kOnce;
    Vector3Curve curve;
    // The two keys give the clip its length; without the second, an event at 0.5 seconds would lie
    // past the end. Their value is zero, the place of an object that has no spot of its own, so an
    // animated object that is given a spot elsewhere would be drawn to its parent's origin.
    for (const float time : {0.0f, seconds})
        curve.curve.AddKey(AnimationCurveVector3::Keyframe(time, Vector3f(0.0f, 0.0f, 0.0f)));
    clip->m_PositionCurves.push_back(curve);
    // Methods are named by text, so a name here has to match one on a script of the animated
    // object.
    for (const auto& [time, method] : events) {
        AnimationEvent event;
        event.time = time;
        event.functionName = method;
        clip->m_Events.push_back(event);
    }
    // Comes last, so that the clip is set up from its finished curves and events.
    clip->OnLoaded(0);
    return clip;
}

// The object's legacy animation over its clip, played when asked; with a relay of its events when
// they are named.
Animation* AddAnimation(DemoContent& prefab, GameObject& object, const char* clipName, float seconds,
                        const std::vector<std::pair<float, const char*>>& events,
                        std::vector<ScriptBehaviour*>& components) {
    // When the clip cannot be made the component is not added either, and the line printed below
    // then has an empty reason.
    AnimationClip* clip = MakeEventClip(clipName, seconds, events);
    std::string error;
    auto* animation =
        clip != nullptr ? static_cast<Animation*>(AddComponentByName(object, "Animation", error)) : nullptr;
    if (animation == nullptr) {
        PrintfConsole("UIGacha/Gacha: the animation %s cannot be made: %s\n", clipName, error.c_str());
        return nullptr;
    }
    // The clip and the component are separate objects, so each has to be handed to the prefab's
    // content.
    prefab.AddObject(*clip);
    prefab.AddObject(*animation);
    // The screen starts it at the right moment of the draw; otherwise it would run as soon as the
    // object was switched on.
    animation->m_PlayAutomatically = false;
    // The clip is both the default one and a member of the list, so it can be played without a
    // name as well as by its name.
    animation->m_Animation = PPtr<AnimationClip>(clip->GetInstanceID());
    animation->m_Animations.push_back(animation->m_Animation);
    // Events reach only scripts on the animated object itself, so the relay has to stand there and
    // not on the screen's root. The curtain's four parts have no events and go without one.
    if (!events.empty()) {
        ScriptBehaviour* relay =
            prefab.AddScript(object, Game::kShopAssemblyName, "", "GachaAnimationHandler");
        if (relay == nullptr)
            return nullptr;
        // Put in the common list so that it is enabled with the others at the end.
        components.push_back(relay);
    }
    return animation;
}

ParticleSystem* AddParticles(DemoContent& prefab, GameObject& object) {
    std::string error;
    // Adds a new system on every call, so an object should be handed in once.
    auto* system =
        static_cast<ParticleSystem*>(object.ProduceAndAttachComponent(ParticleSystem::kClassID, error));
    if (system == nullptr) {
        PrintfConsole("UIGacha/Gacha: no particles at %s: %s\n", object.GetName(), error.c_str());
        return nullptr;
    }
    prefab.AddObject(*system);
    // The system brings its renderer, which the content frees as it does every object it holds.
    if (Component* renderer = object.QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID))
        prefab.AddObject(*renderer);
    return system;
}

// Makes the systems as it fills the array, unlike Widgets, which finds what is already there. It
// stops at the first path that fails and returns null.
Game::ArrayOf<OrvexEngine::ParticleSystem>* ParticleArray(DemoContent& prefab, Placer& placer,
                                                          const std::vector<std::string>& paths) {
    auto* array = NewArray<OrvexEngine::ParticleSystem>(paths.size());
    for (size_t at = 0; at < paths.size(); ++at) {
        GameObject* object = placer.Object(paths[at]);
        ParticleSystem* system = object != nullptr ? AddParticles(prefab, *object) : nullptr;
        if (system == nullptr)
            return nullptr;
        array->begin()[at] = DemoData::HandleOf<OrvexEngine::ParticleSystem>(*system);
    }
    return array;
}

// The effect cameras stay off: the screen only sets their depths.
Game::ArrayOf<OrvexEngine::Camera>* EffectCameras(DemoContent& prefab, Placer& placer) {
    // These two are numbered from 0, Camera0 and Camera1, so the number in the name is also the
    // index in the array.
    const std::vector<std::string> paths = Numbered("Panel-Effect/Camera", 0, 1);
    auto* array = NewArray<OrvexEngine::Camera>(paths.size());
    for (size_t at = 0; at < paths.size(); ++at) {
        GameObject* object = placer.Object(paths[at]);
        std::string error;
        auto* camera = object != nullptr
                           ? static_cast<Camera*>(object->ProduceAndAttachComponent(Camera::kClassID, error))
                           : nullptr;
        // Covers both an object that was not placed and a camera that could not be attached;
        // neither prints a line.
        if (camera == nullptr)
            return nullptr;
        prefab.AddObject(*camera);
        camera->SetDepth(-1.0f);
        // Switched off on the component while its object stays as placed. Cameras are not scripts
        // and so not in the components list, which means the final enabling does not turn them on
        // again.
        camera->SetEnabled(false);
        array->begin()[at] = DemoData::HandleOf<OrvexEngine::Camera>(*camera);
    }
    return array;
}

// Adds one tween of the class to each path's object and leaves its values as the class has them.
// An object may be given tweens of two classes: the second wing gets a TweenAlpha and a TweenScale
// in separate calls.
bool AddTweens(DemoContent& prefab, Placer& placer, const std::vector<std::string>& paths,
               const char* tweenClass, std::vector<ScriptBehaviour*>& components) {
    for (const std::string& path : paths) {
        GameObject* object = placer.Object(path);
        ScriptBehaviour* tween =
            object != nullptr ? prefab.AddScript(*object, Game::kUIAssemblyName, "", tweenClass) : nullptr;
        if (tween == nullptr)
            return false;
        components.push_back(tween);
    }
    return true;
}

// The build's white flash: the fade-in's end turns the card over, the fade-out's end goes on to
// the shine of a built car or the wing of an over-limit.
bool AddWhiteFlash(DemoContent& prefab, Placer& placer, ScriptBehaviour& screen,
                   std::vector<ScriptBehaviour*>& components) {
    constexpr float kFlashSeconds = 0.3f;
    struct Flash {
        const char* path;
        float from, to;
        // A method of the screen's controller, given by name, so it has to change with the method.
        const char* finished;
    };
    // Wraps the controller's managed instance, which both tweens call when they finish.
    const OrvexEngine::ScriptBehaviour target(reinterpret_cast<ScriptBehaviourLayout*>(screen.GetInstance()));
    // The two run opposite ways: Build1 goes from clear to full white, Build2 from full white to
    // clear, 0.3 seconds each. Their objects also hold the sprites that FillArrays puts in
    // buildEffect.
    for (const Flash& flash : {Flash{"Panel-Effect/Build1", 0, 1, "ReverseWhiteEffect"},
                               Flash{"Panel-Effect/Build2", 1, 0, "EndWhiteEffect"}}) {
        GameObject* object = placer.Object(flash.path);
        ScriptBehaviour* script =
            object != nullptr ? prefab.AddScript(*object, Game::kUIAssemblyName, "", "TweenAlpha") : nullptr;
        if (script == nullptr)
            return false;
        auto& tween = DemoData::LayoutOf<Game::TweenAlpha>(*script);
        tween.from = flash.from;
        tween.to = flash.to;
        tween.duration = kFlashSeconds;
        // Added to the tween's stored delegates, so that the call belongs to the prefab and needs
        // no wiring when the screen opens.
        Game::EventDelegate::AddStored(tween.onFinished, target, flash.finished);
        // Each tween has to join the common list, or it would be left out of the final enabling.
        components.push_back(script);
    }
    return true;
}

// The animations, the tweens the screen replays, the particles and the cameras.
bool AddEffects(DemoContent& prefab, Placer& placer, Game::GachaUIManager& gacha,
                std::vector<ScriptBehaviour*>& components) {
    GameObject* curtain = placer.Object("Panel-Effect/Effect0/Curtain");
    GameObject* shine = placer.Object("Panel-Effect/Effect1/Shine");
    GameObject* highCard = placer.Object("Panel-Effect/Effect4/HighCard");
    // Checked together before any component is added, so the three calls below can take the
    // objects by reference.
    if (curtain == nullptr || shine == nullptr || highCard == nullptr)
        return false;
    // The event's time equals the clip's length, so the method is called as the curtain's fade
    // ends.
    Animation* fade =
        AddAnimation(prefab, *curtain, "GachaCurtainFade", 0.5f, {{0.5f, "OnStopAnimation"}}, components);
    // Two events in one clip: the particles are told to stop at 0.3 seconds, half way, and the end
    // of the animation is reported at 0.6.
    Animation* shining = AddAnimation(prefab, *shine, "GachaShine", 0.6f,
                                      {{0.3f, "OnStopParticle"}, {0.6f, "OnStopAnimation"}}, components);
    Animation* high =
        AddAnimation(prefab, *highCard, "GachaHighCard", 0.8f, {{0.8f, "OnStopAnimation"}}, components);
    if (fade == nullptr || shining == nullptr || high == nullptr)
        return false;
    gacha.gachaAnimation = DemoData::HandleOf<OrvexEngine::Animation>(*fade);
    gacha.gachaShineAnimation = DemoData::HandleOf<OrvexEngine::Animation>(*shining);
    gacha.gachaHighCardAnimation = DemoData::HandleOf<OrvexEngine::Animation>(*high);
    // The objects are numbered from 1 and the array from 0, so Curtain1 stands at index 0 and
    // Curtain4 at 3.
    gacha.curtainAnimation = NewArray<OrvexEngine::Animation>(4);
    for (int32_t at = 0; at < 4; ++at) {
        GameObject* part = placer.Object("Panel-Effect/Effect0/Curtain" + std::to_string(at + 1));
        // The empty list of events means no relay, so the opening of these four is reported to
        // nobody.
        Animation* open =
            part != nullptr ? AddAnimation(prefab, *part, "GachaCurtainOpen", 0.4f, {}, components) : nullptr;
        if (open == nullptr)
            return false;
        gacha.curtainAnimation->begin()[at] = DemoData::HandleOf<OrvexEngine::Animation>(*open);
    }
    GameObject* dust = placer.Object("Panel-Effect/Dust");
    ParticleSystem* dustSystem = dust != nullptr ? AddParticles(prefab, *dust) : nullptr;
    if (dustSystem == nullptr)
        return false;
    gacha.particleObj = DemoData::HandleOf<OrvexEngine::ParticleSystem>(*dustSystem);
    // The three fields are filled first and tested together below, so a null one is caught before
    // the prefab is accepted.
    gacha.starParticleObj = ParticleArray(prefab, placer, Numbered("Panel-Effect/Effect3/Stars", 1, 2));
    gacha.shineParticleObj =
        ParticleArray(prefab, placer, Numbered("Panel-Effect/Effect1/ShineParticle", 1, 2));
    gacha.effectCarmera = EffectCameras(prefab, placer);
    // The chain stops at the first false, so tweens are added only once the arrays are whole, and
    // a failed group of tweens keeps the next from being added.
    return gacha.starParticleObj != nullptr && gacha.shineParticleObj != nullptr &&
           gacha.effectCarmera != nullptr &&
           AddTweens(prefab, placer, Numbered("Panel-Main/Lucky/Icon", 1, 7, "/Shine"), "TweenAlpha",
                     components) &&
           AddTweens(prefab, placer, Numbered("Panel-Effect/Effect8/Wing", 1, 2), "TweenAlpha", components) &&
           AddTweens(prefab, placer, {"Panel-Effect/Effect8/Wing2"}, "TweenScale", components);
}

// The arrays the controller holds, in the order its code numbers them.
bool FillArrays(LobbyLayout& layout, Placer& placer, Game::GachaUIManager& gacha) {
    // The part common to the pages takes index 0, so a page's number is its index: Page1 at 1,
    // Page4 at 4. The tabs' array below has no such first entry, and Toggle-Tab1 stands at 0.
    // Putting anything else in front would shift the pages the controller opens.
    std::vector<std::string> pages = {"Panel-Main/Shared"};
    for (const std::string& page : Numbered("Panel-Main/Page", 1, 4))
        pages.push_back(page);
    gacha.gachaObject = Objects(placer, pages);
    gacha.toggleGacha =
        Widgets<Game::UIToggle>(layout, placer, "UIToggle", Numbered("Panel-Main/Tabs/Toggle-Tab", 1, 4));
    gacha.luckyIcon =
        Widgets<Game::UISprite>(layout, placer, "UISprite", Numbered("Panel-Main/Lucky/Icon", 1, 7));
    gacha.tutorialCharacter = Objects(placer, Numbered("Panel-Tutorial/Guide", 1, 2));
    gacha.tutorialObject = Objects(placer, Numbered("Panel-Tutorial/Step", 1, 3));
    // Numbered from 0, so Effect0 to Effect11 make twelve entries whose index equals the number in
    // the name. A new effect belongs at the end.
    gacha.uiEffectObj = Objects(placer, Numbered("Panel-Effect/Effect", 0, 11));
    // Here the names start at 1, so Slot1 is index 0 and Slot10 is index 9.
    gacha.uiSequenceCardObj = Objects(placer, Numbered("Panel-Effect/Effect11/Slot", 1, 10));
    gacha.carGradeObj = Objects(placer, Numbered("Panel-Effect/Effect1/Star", 1, 6));
    gacha.gachaAniBGTexture =
        Widgets<Game::UITexture>(layout, placer, "UITexture", Numbered("Panel-Effect/Effect0/BG", 1, 2));
    gacha.carTypeIcon =
        Widgets<Game::UISprite>(layout, placer, "UISprite", Numbered("Panel-Effect/Effect7/RoadType", 1, 2));
    gacha.sliderCarInfo =
        Widgets<Game::UISlider>(layout, placer, "UISlider", Numbered("Panel-Effect/Effect7/Stat", 1, 5));
    // Runs over the same five numbers as the sliders above, so a bar and its label share an index.
    gacha.labelCarInfo = Widgets<Game::UILabel>(layout, placer, "UILabel",
                                                Numbered("Panel-Effect/Effect7/Stat", 1, 5, "/Label"));
    gacha.buildEffect =
        Widgets<Game::UISprite>(layout, placer, "UISprite", Numbered("Panel-Effect/Build", 1, 2));
    gacha.uniqueIconEffect =
        Widgets<Game::UISprite>(layout, placer, "UISprite", Numbered("Panel-Effect/Effect8/Wing", 1, 2));
    // The order is what tells the two apart: index 0 is the info button, 1 the buy button.
    gacha.btnCoinShop = Widgets<Game::UIButton>(layout, placer, "UIButton",
                                                {"Panel-CoinShop/Button-Info", "Panel-CoinShop/Button-Buy"});
    // Also told apart by index alone: build, close, collection, over limit.
    gacha.coinResultBtn = Widgets<Game::UIButton>(
        layout, placer, "UIButton",
        {"Panel-Effect/Effect10/Button-Build", "Panel-Effect/Effect10/Button-Close",
         "Panel-Effect/Effect10/Button-Collection", "Panel-Effect/Effect10/Button-OverLimit"});
    // A temporary array, used so that two single fields get the same lookup and the same printed
    // line as the rest. Its order has to match the two indices read below.
    Game::ArrayOf<Game::UIButton*>* single =
        Widgets<Game::UIButton>(layout, placer, "UIButton",
                                {"Panel-Effect/Effect5/Normal/Button-Again", "Panel-Main/Button-Catalogue"});
    // Has to be tested before the entries are read, unlike the arrays above, which are only stored
    // and can wait for the common test.
    if (single == nullptr)
        return false;
    gacha.btnAgain = single->begin()[0];
    gacha.btnCatalogue = single->begin()[1];
    // Tested after all have been tried, so one run prints a line for each array of widgets that
    // lacks one, not just for the first.
    return gacha.gachaObject != nullptr && gacha.toggleGacha != nullptr && gacha.luckyIcon != nullptr &&
           gacha.tutorialCharacter != nullptr && gacha.tutorialObject != nullptr &&
           gacha.uiEffectObj != nullptr && gacha.uiSequenceCardObj != nullptr &&
           gacha.carGradeObj != nullptr && gacha.gachaAniBGTexture != nullptr &&
           gacha.carTypeIcon != nullptr && gacha.sliderCarInfo != nullptr && gacha.labelCarInfo != nullptr &&
           gacha.buildEffect != nullptr && gacha.uniqueIconEffect != nullptr &&
           gacha.btnCoinShop != nullptr && gacha.coinResultBtn != nullptr;
}

// A list page: its slots in rows of four, each with its trigger, selection toggle, car icon and the
// card's parts the lists write; kept off, as the list switches each copy on under its grid.
constexpr int32_t kSlotColumns = 4;
// Columns stand at -255, -85, 85 and 255, even about the page's middle. A slot's name label is 150
// wide, so 20 units remain between neighbours.
constexpr float kSlotPitchX = 170.0f;
// Twelve slots make rows at 150, 0 and -150; the coin shop's eight fill the first two of them.
constexpr float kSlotPitchY = 150.0f;
// The width of the car's picture, and the side of the square that dims a card and of the touch on
// a coin-shop card.
constexpr int32_t kSlotIcon = 120;

// Makes the child and its script directly in the prefab, not through the placer, so Placer::Object
// does not know these objects. The child is switched on only when its script could be added; null
// tells the caller to give up.
ScriptBehaviour* AddWidget(DemoContent& prefab, GameObject& parent, const char* name, const char* className,
                           std::vector<ScriptBehaviour*>& components) {
    GameObject* object = prefab.AddGameObject(name, &parent);
    ScriptBehaviour* widget =
        object != nullptr ? prefab.AddScript(*object, Game::kUIAssemblyName, "", className) : nullptr;
    if (widget != nullptr) {
        object->SetActive(true);
        components.push_back(widget);
    }
    return widget;
}

bool AddSlot(DemoContent& prefab, const DemoData::TitleArt& art, GameObject& slot, bool coinShop,
             std::vector<ScriptBehaviour*>& components) {
    using DemoData::DressLabel;
    using DemoData::DressSprite;
    ScriptBehaviour* toggle = AddWidget(prefab, slot, "Toggle", "UIToggle", components);
    // The mark hangs under the toggle, so it can be made only once the toggle exists; the picture
    // and the info object are the slot's own children.
    ScriptBehaviour* mark =
        toggle != nullptr ? AddWidget(prefab, *toggle->GetGameObject(), "Sprite_on", "UISprite", components)
                          : nullptr;
    ScriptBehaviour* icon = AddWidget(prefab, slot, "Texture_Icon", "UITexture", components);
    GameObject* info = prefab.AddGameObject("UI-CarInfo", &slot);
    // A null toggle leaves the mark null too, so the toggle needs no test of its own.
    if (mark == nullptr || icon == nullptr || info == nullptr)
        return false;
    info->SetActive(true);
    // 132 units square at depth 1, behind the picture at 2, so that it shows as a frame: it
    // reaches 6 units past the picture's 120 at either side.
    DressSprite(*mark, art, kSpriteWhite, {0, 0, kSlotIcon + 12, kSlotIcon + 12, 1, kToggleOn});
    // The toggle shows this frame while the slot is selected and hides it otherwise.
    DemoData::LayoutOf<Game::UIToggle>(*toggle).activeSprite = &DemoData::LayoutOf<Game::UIWidget>(*mark);
    DemoData::Place(*icon, {0, 10, kSlotIcon, 80, 2});
    struct Part {
        const char* name;
        const char* className;
        // Null marks a label, which the loop below dresses with empty text instead of a sprite.
        const char* sprite;
        DemoData::WidgetLook look;
    };
    // The depths decide what a dimmed card still shows: the half-transparent square at 6 lies over
    // the picture, the grade and the name, while the check and the new mark at 7 and the lock's
    // text at 8 stay clear above it.
    const Part parts[] = {
        {"Grade", "UISprite", "popup_c0", {-48, 44, 24, 24, 4}},
        {"Label-CarName", "UILabel", nullptr, {0, -42, 150, 20, 5, kTextColor}},
        {"Dim", "UISprite", kSpriteWhite, {0, 0, kSlotIcon, kSlotIcon, 6, {0, 0, 0, 0.5f}}},
        {"CheckIcon", "UISprite", kSpriteButton, {44, 44, 24, 24, 7}},
        {"Label-Lock", "UILabel", nullptr, {0, 0, 100, 20, 8, kTextColor}},
        {"new", "UISprite", "mn_new", {-44, -20, 28, 16, 7}},
    };
    for (const Part& part : parts) {
        ScriptBehaviour* widget = AddWidget(prefab, *info, part.name, part.className, components);
        if (widget == nullptr)
            return false;
        if (part.sprite != nullptr)
            DressSprite(*widget, art, part.sprite, part.look);
        else
            DressLabel(*widget, art, "", 16, part.look);
    }
    // A car's slot is complete here; the price and its coin belong to the coin shop alone.
    if (!coinShop)
        return true;
    ScriptBehaviour* price = AddWidget(prefab, *info, "Label-Price", "UILabel", components);
    ScriptBehaviour* coin =
        price != nullptr ? AddWidget(prefab, *price->GetGameObject(), "CoinIcon", "UISprite", components)
                         : nullptr;
    if (coin == nullptr)
        return false;
    DressLabel(*price, art, "", 16, {10, -62, 100, 20, 5, kTextColor});
    // The coin is the price's child, so its x of -60 counts from the price at 10 and comes to -50
    // in the slot. Being 18 wide it ends at -41, just before the 100 wide price, which starts at
    // -40.
    DressSprite(*coin, art, "comm_class_coin", {-60, 0, 18, 18, 5});
    return true;
}

GameObject* AddListPage(DemoContent& prefab, const DemoData::TitleArt& art, MenuScreenContent& content,
                        bool coinShop, std::vector<ScriptBehaviour*>& components) {
    // Added without a parent, as it is a pattern for the list to copy and not a part of the shown
    // tree. Nothing here switches the page itself on, though its slots are.
    GameObject* page = prefab.AddGameObject(coinShop ? "CardPage" : "CarPage");
    // Both counts are whole multiples of the four columns, so the last row is full: two rows of
    // cards or three of cars.
    const int32_t slots = coinShop ? 8 : 12;
    const char* prefix = coinShop ? "CardItem" : "CarItem";
    for (int32_t at = 0; at < slots; ++at) {
        // Names count from 1, CardItem1 to CardItem8 or CarItem1 to CarItem12, while the position
        // uses the index from 0.
        GameObject* slot = prefab.AddGameObject((prefix + std::to_string(at + 1)).c_str(), page);
        if (slot == nullptr)
            return nullptr;
        // Slot index 5 has column 5 % 4 = 1 and row 5 / 4 = 1, so it stands at x = -255 + 170 =
        // -85 and y = 150 - 150 = 0.
        slot->GetTransformComponent()->SetLocalPosition(
            Vector3f(-255.0f + kSlotPitchX * static_cast<float>(at % kSlotColumns),
                     150.0f - kSlotPitchY * static_cast<float>(at / kSlotColumns), 0.0f));
        slot->SetActive(true);
        ScriptBehaviour* trigger =
            coinShop
                ? prefab.AddScript(*slot, Game::kShopAssemblyName, "", "GachaTrigger")
                : prefab.AddScript(*slot, Game::kGarageAssemblyName, "", "CarDetailInfoScrollItemTrigger");
        // The trigger is tested first, so a slot without one is not filled; any failure gives up
        // the whole page.
        if (trigger == nullptr || !AddSlot(prefab, art, *slot, coinShop, components))
            return nullptr;
        components.push_back(trigger);
        // A coin-shop card gets a touch 120 units square that calls the trigger's SelectCardItem.
        // The method goes by name and has to match the trigger's class.
        if (coinShop && !content.AddMessageButton(
                            *slot, *reinterpret_cast<ScriptBehaviourLayout*>(trigger->GetInstance()),
                            "SelectCardItem", kSlotIcon, kSlotIcon))
            return nullptr;
    }
    return page;
}

// The catalogue's and the coin shop's grids page sideways, a page a cell.
bool SetGrids(LobbyLayout& layout, Placer& placer, MenuScreenContent& content,
              std::vector<ScriptBehaviour*>& components) {
    for (const char* grid : {"Panel-Catalogue/ScrollView/Grid", "Panel-CoinShop/ScrollView/Grid"}) {
        GameObject* object = placer.Object(grid);
        // The path alone decides which kind of slot the page gets, so the two grids' names matter
        // beyond the lookup.
        const bool coinShop = std::string(grid).starts_with("Panel-CoinShop");
        GameObject* page = object != nullptr
                               ? AddListPage(layout.Prefab(), layout.Art(), content, coinShop, components)
                               : nullptr;
        // The page exists only if the object does, so reading the object here needs no test of its
        // own.
        ScriptBehaviour* list = page != nullptr ? ComponentOn(layout, *object, "GachaScrollList") : nullptr;
        // Gives the list its pattern page through the field named "Item". Without it the list
        // would have nothing to copy.
        if (list == nullptr || !DemoContent::SetScriptReference(*list, "Item", *page))
            return false;
        ScriptBehaviour* pages = object != nullptr
                                     ? layout.Prefab().AddScript(*object, Game::kUIAssemblyName, "", "UIGrid")
                                     : nullptr;
        if (pages == nullptr)
            return false;
        auto& fields = DemoData::LayoutOf<Game::UIGrid>(*pages);
        // Laid out in a row with cells of 720 units, so the second page stands 720 beside the
        // first and the third 1440.
        fields.arrangement = static_cast<int32_t>(Game::UIGridArrangement::Horizontal);
        fields.cellWidth = kPageWidth;
        components.push_back(pages);
    }
    return true;
}

} // namespace gacha_layout

// Returns the finished root or null. Objects added before a failure are not taken back out of the
// content, so a caller that gets null should not go on to use it.
GameObject* AddGachaScreenPrefab(DemoContent& prefab) {
    using namespace gacha_layout;
    // The registrations come before any script is added, since scripts are asked for by class
    // name.
    Game::RegisterShopScripts();
    // The catalogue's slots hold the garage data's card trigger.
    Game::RegisterGarageDataScripts();
    // The one list of scripts that the helpers below are given. A script left out of it misses
    // both the lifting of depths and the enabling at the end.
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("Gacha");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kShopAssemblyName, "", "GachaUIManager");
    // The art is made only when both scripts exist, and the atlas is handed to the controller
    // before anything is laid out, as the later steps draw their sprites and labels with it.
    if (panel == nullptr || screen == nullptr ||
        !DemoData::AddCellArt(prefab, *root, art, kGachaAtlasName, kGachaAtlasSprites, kGachaAtlasCells) ||
        !DemoContent::SetScriptReference(*screen, "AtlasGacha", *art.atlas))
        return nullptr;
    art.atlas->GetGameObject()->SetName(kGachaAtlasName);
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kGachaUIScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    // Depth 0 keeps the ground behind everything else in the main panel, and 1024 by 768 reaches
    // past the view's 1000 by 720 on all sides.
    layout.DecorationSprite(layout.Decoration("Background", {0, 0}), "Sprite_bg", kSpriteDialog,
                            {0, 0, 1024, 768, 0});
    Placer placer(layout);
    auto& gacha = DemoData::LayoutOf<Game::GachaUIManager>(*screen);
    // The order counts: placing comes first, since the other four look their objects up in the
    // placer, and the chain stops at the first failure.
    const bool placed = placer.PlaceAll() && FillArrays(layout, placer, gacha) &&
                        AddEffects(prefab, placer, gacha, components) &&
                        AddWhiteFlash(prefab, placer, *screen, components) &&
                        SetGrids(layout, placer, content, components);
    // The pop-ups stand over the main view on grounds of their own, their lists over them, the
    // back button over all but the draw's effects; the loop below lifts each over the screen's.
    struct Layer {
        const char* path;
        // A width of 0 means no ground is drawn: the scroll views lie on their pop-up's ground and
        // the tutorial leaves the view visible.
        int32_t width, height, depth;
    };
    // These depths count only against one another: a list at 3 over its pop-up at 2, sorting and
    // booster at 5 over both, the tutorial at 7 and the draw's effects at 8. The back button takes
    // the free 6 below, so the tutorial covers it as well.
    const Layer layers[] = {{"Panel-Catalogue", 980, 600, 2},   {"Panel-Catalogue/ScrollView", 0, 0, 3},
                            {"Panel-CoinShop", 980, 600, 2},    {"Panel-CoinShop/ScrollView", 0, 0, 3},
                            {"Panel-Sorting", 660, 420, 5},     {"Panel-Booster", 560, 360, 5},
                            {"Panel-Tutorial", 0, 0, 7},        {"Panel-Effect", 1000, 720, 8}};
    // Starts from the result so far, so a failure while placing is not forgotten, although the
    // layers are still tried.
    bool layered = placed;
    for (const Layer& layer : layers) {
        GameObject* object = placer.Object(layer.path);
        ScriptBehaviour* own = object != nullptr ? ComponentOn(layout, *object, "UIPanel") : nullptr;
        // Each layer must already carry a UIPanel of its own from the description; the ground is
        // added only after that is known.
        if (own == nullptr || (layer.width != 0 && !layout.PopupGround(*object, layer.width, layer.height, 1,
                                                                      layer.depth))) {
            layered = false;
            continue;
        }
        DemoData::LayoutOf<Game::UIPanel>(*own).depth = layer.depth;
    }
    GameObject* back = placer.Object("Button-Back");
    // The back button gets a panel of its own because depth inside the main panel could not lift
    // it over the pop-ups, which are separate panels.
    ScriptBehaviour* backPanel =
        back != nullptr ? prefab.AddScript(*back, Game::kUIAssemblyName, "", "UIPanel") : nullptr;
    if (backPanel == nullptr)
        return nullptr;
    DemoData::SetPanelShown(*backPanel);
    DemoData::LayoutOf<Game::UIPanel>(*backPanel).depth = 6;
    components.push_back(backPanel);
    // What the money row's numbers count.
    const std::pair<const char*, const char*> money[] = {{"Panel-Main/Top/Label-GachaPoint", "Points"},
                                                         {"Panel-Main/Top/Label-Trophy", "Trophies"},
                                                         {"Panel-Main/Top/Label-Clover", "Clovers"}};
    // The caption is 90 wide and centred 100 left of the number, which leaves room for the
    // currency icon at -51 between them.
    for (const auto& [path, caption] : money)
        if (GameObject* value = placer.Object(path))
            layout.DecorationLabel(*value, "Label_name", caption, 18, {-100, 0, 90, 20, 20, kTextColor});
    if (!PlaceCurrencyIcons(layout, placer))
        return nullptr;
    // The builder finishes only when everything before it succeeded, and after all objects and
    // references are in place.
    if (!layered || !builder.Finish())
        return nullptr;
    // Set apart from the others: the loop below skips this panel, so it stays at 150 as the base
    // they are lifted from.
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kGachaDepth;
    // Adds 151 to each depth set above: the catalogue goes from 2 to 153, the back button from 6
    // to 157, the effects from 8 to 159. A panel left at 0 comes to 151, still over the main view.
    // As it adds to what is there, it has to run once and after the last depth is set.
    for (ScriptBehaviour* component : components)
        if (component != panel && component->GetScriptClassName() == "UIPanel")
            DemoData::LayoutOf<Game::UIPanel>(*component).depth += kGachaDepth + 1;
    // Switched on at the very end, so a screen that failed half way does not leave an active root
    // behind.
    root->SetActive(true);
    // Enables all the gathered scripts together once their fields and references are complete.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
