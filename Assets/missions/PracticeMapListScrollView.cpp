// Assets/missions/PracticeMapListScrollView.cpp
#include "Assets/missions/PracticeMapListScrollView.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/PracticeMapListItemManager.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

using brask::prop;

// Builds the practice list for one road type and weather. ShowMapItems filters the track pool,
// packs the matches four to a row and fills them one after another through
// PracticeMapListItemManager::SetItem, waiting for each; only then does it lay out the grid,
// settle scrolling and raise readyToShow. StretchScrollView separately fits the clip area and the
// grid to the popup panel's scale. This constant must match the row prefab's slots, Toggle_0 to
// Toggle_3.
constexpr int32_t kRowItems = 4;
// Fifteen tracks fit the list's window.
constexpr int32_t kPracticeScrollingCount = 15;

// Leading zeros make the names sort as text in number order. A row is named after the count at its
// first item, so the rows are 0000, 0004, 0008 and so on.
std::string RowName(int32_t count) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", count);
    return name;
}

} // namespace

Orvex::ManagedCoroutine PracticeMapListScrollView::ShowMapItems(int32_t roadType, int32_t weatherType) {
    const OrvexEngine::ScriptBehaviour self(this);
    const DataStore* store = DataManager::GetStore();
    const PracticeManager* practice = PracticeManager::get_instance();
    // A missing store or pool leaves the list empty, but the coroutine still runs to its end and
    // raises readyToShow.
    const auto pool = store != nullptr ? store->trackPoolTable : nullptr;
    const std::vector<int32_t> roadTracks =
        practice != nullptr ? practice->GetTrackNoListByRoadType(roadType) : std::vector<int32_t>();
    // The rows as they stand now: the table is replaced whole when fetched again.
    std::vector<std::shared_ptr<brask::protocol::game_track_pool_info>> rows;
    if (pool != nullptr)
        for (const auto& [key, row] : pool->GetTrackTable())
            if (row != nullptr)
                rows.push_back(row);
    int32_t count = 0;
    OrvexEngine::GameObject line;
    for (const auto& row : rows) {
        // Keeps tracks without hurdles, not in direction 2, with the wanted weather and on the
        // wanted road. This agrees with SetItem, which names each track in direction 1 with no
        // hurdles.
        if (row->GetPropTable(prop::hurdle) == 1 || row->GetPropTable(prop::direction) == 2 ||
            row->GetPropTable(prop::weather) != weatherType ||
            std::find(roadTracks.begin(), roadTracks.end(), row->GetPropTable(prop::track_no)) == roadTracks.end())
            continue;
        // The list may have been destroyed while the previous item was loading, so it is tested
        // and its pointer taken again on each pass.
        if (!self)
            co_return;
        auto* list = static_cast<PracticeMapListScrollView*>(self.GetLayout());
        // The count rises only for tracks that pass the filter, so rows fill without gaps: counts
        // 0, 4 and 8 open a row, and count 5 goes to Toggle_1 of the second.
        if (count % kRowItems == 0) {
            line = UITools::AddChild(self.gameObject(), list->m_mapListItem);
            if (!line)
                co_return;
            // The prefab keeps its row off; each copy shows under the grid.
            line.SetActive(true);
            line.name(Orvex::ManagedStringFromUTF8(RowName(count).c_str()));
        }
        const std::string slot = "Toggle_" + std::to_string(count % kRowItems);
        const OrvexEngine::GameObject item = UITools::FindChild(line, slot.c_str());
        if (PracticeMapListItemManager* manager = item ? item.GetComponent<PracticeMapListItemManager>() : nullptr) {
            // Only slots that receive a track are switched on here. With six tracks, Toggle_2 and
            // Toggle_3 of the second row are left as the prefab has them.
            item.SetActive(true);
            co_yield WaitForCoroutine(self, manager->SetItem(row, roadType));
        }
        ++count;
    }
    if (!self)
        co_return;
    auto* list = static_cast<PracticeMapListScrollView*>(self.GetLayout());
    // Laid out once, after the last row has been added, so that the grid places them all.
    if (UIGrid* grid = self.gameObject().GetComponent<UIGrid>())
        grid->Reposition();
    const OrvexEngine::Transform parent = self.transform().parent();
    // Fifteen tracks leave scrolling off; the sixteenth turns it on.
    if (UIScrollView* scroll = parent ? parent.gameObject().GetComponent<UIScrollView>() : nullptr)
        OrvexEngine::ScriptBehaviour(scroll).enabled(count > kPracticeScrollingCount);
    if (list->readyToShow != nullptr) {
        ReadyToShow* ready = list->readyToShow;
        // Cleared before the call, so each subscriber hears once and a handler that subscribes
        // again while running is not wiped out.
        list->readyToShow = nullptr;
        ready->Invoke();
    }
}

void PracticeMapListScrollView::StretchScrollView() {
    const OrvexEngine::GameObject popup = OrvexEngine::GameObject::Find("Panel-Popup");
    const OrvexEngine::ScriptBehaviour self(this);
    const OrvexEngine::Transform parent = self.transform().parent();
    if (!popup || !parent)
        return;
    // Every size and offset below is multiplied by the popup's scale. At 1.5 on both axes the clip
    // range becomes 0, -258.3, 1800, 555.
    const auto scale = popup.transform().localScale();
    parent.localPosition({0 * scale.x, 0, 0});
    if (UIPanel* panel = parent.gameObject().GetComponent<UIPanel>())
        panel->clipRange = {0, -172.2f * scale.y, 1200 * scale.x, 370 * scale.y};
    // As the screens lay it, the grid's depth scale is 0.
    self.transform().localScale({scale.x, scale.y, 0});
    self.transform().localPosition({-441.73f * scale.x, -172 * scale.y, 0});
}

ORVEX_SCRIPT_CLASS(PracticeMapListScrollView) {
    DefineDelegate<ReadyToShow>(image, nameSpace, "ReadyToShow");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "PracticeMapListScrollView")
        ORVEX_SERIALIZED_FIELD(m_mapListItem)
        ORVEX_FIELD(readyToShow)
        .Method<&Self::add_readyToShow>("add_readyToShow", kScriptProperty)
        .Method<&Self::remove_readyToShow>("remove_readyToShow", kScriptProperty)
        ORVEX_METHOD(StretchScrollView);
}

} // namespace Game
