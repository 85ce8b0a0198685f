// Tools/ContentBuilder/GameContent/ShopPanel.cpp
#include "Tools/ContentBuilder/GameContent/ShopPanel.h"

#include "Assets/shop/ShopScripts.h"
#include "Assets/shop/ShopUIScreen.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UITable.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kTextColor;

// Above the screens that open it (the gacha's panels reach 159), below the pop-ups (170 on), which
// show over the shop.
constexpr int32_t kShopDepth = 165;
// A row's texts stay within its button, so that the row's left edge is the button's.
constexpr int32_t kShopRowWidth = 820;
constexpr int32_t kShopRowHeight = 80;
// The table lays each row's left edge at its own x: the rows stand centred in the shop's ground.
constexpr Game::ScreenLook kShopTable{-kShopRowWidth / 2.0f, 200};
constexpr int32_t kShopDimWidth = 2048;
constexpr int32_t kShopDimHeight = 1536;

// A button with its caption in its middle.
void PlaceButton(LobbyLayout& layout, const std::string& path, const char* caption, float x, float y) {
    if (GameObject* button = layout.Place(path.c_str(), {x, y, 160, 56}))
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 160, 56, 3});
    if (caption != nullptr)
        layout.Label((path + "/Label_caption").c_str(), caption, 20, {0, 0, 140, 24, 4, kTextColor});
}

// A row's value in the middle of its box, which stands in the middle of the row's height.
void CentredLabel(LobbyLayout& layout, const std::string& path, int32_t fontSize, const DemoData::WidgetLook& look) {
    if (ScriptBehaviour* label = layout.Label(path.c_str(), "", fontSize, look))
        DemoData::CentreText(*label);
}

// The shop stands over the screen that opened it as a pop-up does: a dim wider than any window
// under a framed ground, so that the screen's own buttons, which it keeps from acting while the
// shop is open, no longer show through.
void PlacePanel(LobbyLayout& layout, const std::string& panel) {
    constexpr ColorLayout kDim{0, 0, 0, 0.55f};
    constexpr ColorLayout kFrame{0.22f, 0.3f, 0.45f, 1};
    if (GameObject* object = layout.Place(panel.c_str())) {
        layout.DecorationSprite(*object, "Sprite_dim", DemoData::kSpriteWhite, {0, 0, kShopDimWidth, kShopDimHeight, -2, kDim});
        layout.DecorationSprite(*object, "Sprite_frame", DemoData::kSpriteWhite, {0, 0, 912, 632, -1, kFrame});
        layout.DecorationSprite(*object, "Sprite_bg", kSpriteDialog, {0, 0, 900, 620, 1});
    }
    // Inside the ground's top right corner.
    PlaceButton(layout, panel + "/Button-Close", "X", 360, 270);
}

// The gems an offer gives, and its price on its buy button, its box centred there as a caption's.
void PlaceOffer(LobbyLayout& layout, const std::string& panel) {
    PlacePanel(layout, panel);
    layout.Decoration((panel + "/TrophyIcon").c_str(), {-200, 60});
    layout.Label((panel + "/TrophyIcon/Label-Count").c_str(), "", 28, {0, 14, 200, 30, 2, kTextColor});
    PlaceButton(layout, panel + "/Button-Buy", nullptr, 0, -220);
    layout.Label((panel + "/Button-Buy/Label-Cost").c_str(), "", 22, {0, 12, 140, 24, 4, kTextColor});
}

void PlaceClock(LobbyLayout& layout, const std::string& panel) {
    layout.Place((panel + "/TimeIcon").c_str(), {200, 200});
}

// One product: its gems and bonus on the left, its price on the right, the event badge above; the
// whole row takes the tap.
GameObject* AddShopRowPrefab(DemoContent& content, const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components) {
    GameObject* root = content.AddGameObject("ShopItem");
    ScriptBehaviour* trigger = content.AddScript(*root, Game::kShopAssemblyName, "", "ShopItemTrigger");
    if (trigger == nullptr)
        return nullptr;
    components.push_back(trigger);
    MenuScreenContent screen(content, components);
    Game::ScreenBuilder builder(screen, *root, Game::kShopItemScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(trigger->GetInstance()));
    LobbyLayout layout(content, builder, screen, art, components);
    if (GameObject* select = layout.Place("Button-Select", {0, 0, float(kShopRowWidth), float(kShopRowHeight)}))
        layout.DecorationSprite(*select, "Sprite_bg", kSpriteButton, {0, 0, kShopRowWidth, kShopRowHeight, 2});
    CentredLabel(layout, "Label-Count", 26, {-250, 0, 220, 30, 3, kTextColor});
    CentredLabel(layout, "Label-Bonus", 20, {-20, 0, 200, 26, 3, kTextColor});
    CentredLabel(layout, "Label-Price", 24, {290, 0, 180, 28, 3, kTextColor});
    layout.Sprite("Event-Icon", kSpriteDialog, {-370, 40, 80, 40, 4});
    CentredLabel(layout, "Event-Icon/Label-Title", 14, {0, 0, 72, 34, 5, kTextColor});
    if (!builder.Finish())
        return nullptr;
    // Kept off: the screen switches each copy on once it sits under the table.
    root->SetActive(false);
    return root;
}

} // namespace

bool AddShopPanel(DemoContent& content, GameObject& root, ScriptBehaviour& shop, std::vector<ScriptBehaviour*>& components) {
    ScriptBehaviour* panel = content.AddScript(root, Game::kUIAssemblyName, "", "UIPanel");
    DemoData::TitleArt art;
    if (panel == nullptr || !DemoData::AddTitleArt(content, root, art) ||
        !DemoContent::SetScriptField(*panel, "depth", kShopDepth))
        return false;
    DemoData::SetPanelShown(*panel);
    components.push_back(panel);
    GameObject* row = AddShopRowPrefab(content, art, components);
    if (row == nullptr || !DemoContent::SetScriptReference(shop, "shopItem", *row))
        return false;
    MenuScreenContent screen(content, components);
    Game::ScreenBuilder builder(screen, root, Game::kShopUIScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(shop.GetInstance()));
    LobbyLayout layout(content, builder, screen, art, components);
    PlacePanel(layout, "Panel-Default");
    if (ScriptBehaviour* table = layout.Widget("Panel-Default/Table", kShopTable)) {
        Game::UITable& rows = DemoData::LayoutOf<Game::UITable>(*table);
        rows.columns = 1;
        rows.padding = {0, 6};
    }
    PlaceOffer(layout, "Panel-StarterPack");
    PlaceClock(layout, "Panel-StarterPack");
    PlaceOffer(layout, "Panel-MonthlyPack");
    layout.Label("Panel-MonthlyPack/Label-Desc", "", 22, {0, -60, 600, 60, 2, kTextColor});
    PlacePanel(layout, "Panel-MonthlyPackInfo");
    PlaceClock(layout, "Panel-MonthlyPackInfo");
    layout.Decoration("Panel-MonthlyPackInfo/TrophyIcon", {-200, 60});
    layout.Label("Panel-MonthlyPackInfo/TrophyIcon/Label-Count", "", 28, {0, 14, 200, 30, 2, kTextColor});
    layout.Label("Panel-MonthlyPackInfo/Label-RemainDay", "", 24, {0, 0, 600, 28, 2, kTextColor});
    layout.Label("Panel-MonthlyPackInfo/Label-Desc", "", 22, {0, -60, 600, 60, 2, kTextColor});
    return builder.Finish();
}

} // namespace Orvex
