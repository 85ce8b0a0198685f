// Tools/ContentBuilder/GameContent/LobbyLayoutParts.cpp
#include "Tools/ContentBuilder/GameContent/LobbyLayoutParts.h"

#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui_common/RemainTimeClockManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

namespace Orvex {

// A screen's own panel keeps depth 0.
constexpr int32_t kListPanelDepth = 1;

// Wires an already described view and its "/Grid" child, so a view "A/List" needs "A/List/Grid"
// with a script on it. The scroll and grid scripts are added here and must not be in the
// description's place of the list script.
bool PlaceScrollList(LobbyLayout& layout, DemoContent& prefab, MenuScreenContent& content, const std::string& view,
                     GameObject& row, float rowHeight, std::vector<ScriptBehaviour*>& components) {
    GameObject* viewObject = layout.Place(view.c_str());
    GameObject* grid = layout.Place((view + "/Grid").c_str());
    ScriptBehaviour* list = grid != nullptr ? content.ScriptOn(*grid) : nullptr;
    // The order of these tests matters: the row is linked only when both the view and the list
    // exist, and the code below dereferences both objects unchecked.
    if (viewObject == nullptr || list == nullptr || !DemoContent::SetScriptReference(*list, "Item", row))
        return false;
    // Above its screen's panel: at the same depth the screen's background may draw over the rows'
    // sprites, whose draw shares its queue.
    if (ScriptBehaviour* panel = content.ScriptOn(*viewObject)) {
        DemoData::LayoutOf<Game::UIPanel>(*panel).clipping = true;
        DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kListPanelDepth;
    }
    ScriptBehaviour* scroll = prefab.AddScript(*viewObject, Game::kUIAssemblyName, "", "UIScrollView");
    ScriptBehaviour* stack = prefab.AddScript(*grid, Game::kUIAssemblyName, "", "UIGrid");
    // Neither script is listed unless both were added, so components never receives a null from
    // here.
    if (scroll == nullptr || stack == nullptr)
        return false;
    DemoData::LayoutOf<Game::UIScrollView>(*scroll).movement = static_cast<int32_t>(Game::UIScrollMovement::Vertical);
    Game::UIGrid& rows = DemoData::LayoutOf<Game::UIGrid>(*stack);
    rows.arrangement = static_cast<int32_t>(Game::UIGridArrangement::Vertical);
    // The spacing comes from the caller, not from the row prefab, so the two have to be kept in
    // step.
    rows.cellHeight = rowHeight;
    components.insert(components.end(), {scroll, stack});
    return true;
}

bool PlaceClockLabels(LobbyLayout& layout, GameObject* clockObject, const std::string& clock, int32_t depth) {
    using DemoData::kTextColor;
    // Each x is the previous label's x plus its width: 0 + 36 = 36 for the colon, 36 + 8 = 44 for
    // the minutes. Changing one width means moving the labels after it.
    ScriptBehaviour* hour = layout.Label((clock + "/Label_hour").c_str(), "", 18, {0, 10, 36, 20, depth, kTextColor});
    ScriptBehaviour* colon = layout.Label((clock + "/Label_colon").c_str(), ":", 18, {36, 10, 8, 20, depth, kTextColor});
    ScriptBehaviour* minute = layout.Label((clock + "/Label_minute").c_str(), "", 18, {44, 10, 36, 20, depth, kTextColor});
    auto* script = clockObject != nullptr
                       ? dynamic_cast<ScriptBehaviour*>(clockObject->QueryComponentDerivedFrom(ScriptBehaviour::kClassID))
                       : nullptr;
    // The instance is tested as well as the script, since the label fields are written directly
    // into it. The labels have been placed by now, even when this returns false.
    if (script == nullptr || script->GetInstance() == nullptr || hour == nullptr || colon == nullptr || minute == nullptr)
        return false;
    auto& fields = DemoData::LayoutOf<Game::RemainTimeClockManager>(*script);
    // The clock's fields point at the labels' script instances, not at their ScriptBehaviour
    // components.
    fields.labelHour = &DemoData::LayoutOf<Game::UILabel>(*hour);
    fields.colone1 = &DemoData::LayoutOf<Game::UILabel>(*colon);
    fields.labelMinute = &DemoData::LayoutOf<Game::UILabel>(*minute);
    return true;
}

// On a failed build the root and its components are left untouched. Otherwise the result is the
// caller's own root, with no copy made.
GameObject* ShowBuilt(GameObject& root, bool built, const std::vector<ScriptBehaviour*>& components) {
    if (!built)
        return nullptr;
    root.SetActive(true);
    // Entries are dereferenced unchecked, so whatever fills the list must keep nulls out.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return &root;
}

} // namespace Orvex
