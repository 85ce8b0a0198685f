// Assets/missions/UISpecialMissionScrollList.cpp
#include "Assets/missions/UISpecialMissionScrollList.h"

#include "Assets/data/StageManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/SpecialMissionItemManager.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

// With three entries or fewer the list fits its window.
constexpr int32_t kSpecialScrollingCount = 3;
// Sizes for a pop-up panel at scale 1. StretchScrollView multiplies them by the panel's own scale,
// so 1.5 on both axes gives a clip of 1800 by 825 and a grid top of 288.
constexpr float kClipWidth = 1200.0f;
constexpr float kClipHeight = 550.0f;
constexpr float kGridTop = 192.0f;

} // namespace

// The filling runs as a coroutine and the layout does not wait for it to finish, so the clip and
// scale are set while entries may still be loading.
void UISpecialMissionScrollList::ShowSpecialMissionList() {
    Game::StartCoroutine<&UISpecialMissionScrollList::showMissionList>(*this);
    StretchScrollView();
}

Orvex::ManagedCoroutine UISpecialMissionScrollList::showMissionList() {
    const OrvexEngine::ScriptBehaviour self(this);
    const StageState* stage = StageManager::GetState();
    // The table as it stands now: a refresh while entries fill replaces it whole.
    const auto table = stage != nullptr ? stage->m_specialMissionTable : nullptr;
    // The missions are copied out as shared pointers before the first wait, so the loop does not
    // depend on the table's container and each mission stays alive if the table is replaced.
    // Without a stage or a table the vector is empty, and the steps after the loop still run.
    std::vector<std::shared_ptr<brask::protocol::game_mission_info>> missions;
    if (table != nullptr)
        for (const auto& [missionNo, mission] : table->GetMissionTable())
            missions.push_back(mission);
    const int32_t count = static_cast<int32_t>(missions.size());
    for (const auto& mission : missions) {
        // The wait at the end of a pass can outlast this object, so self is tested again before
        // its layout is touched.
        if (!self || mission == nullptr)
            co_return;
        auto* list = static_cast<UISpecialMissionScrollList*>(self.GetLayout());
        const OrvexEngine::GameObject entry = UITools::AddChild(self.gameObject(), list->prefScrollItem);
        if (!entry)
            continue;
        // The prefab keeps its entry off; each copy shows under the list.
        entry.SetActive(true);
        // The copy is named by its mission number alone, so mission 7 becomes an object called
        // "7".
        entry.name(Orvex::ManagedStringFromUTF8(std::to_string(mission->GetPropTable(brask::prop::mission_no)).c_str()));
        if (SpecialMissionItemManager* item = entry.GetComponent<SpecialMissionItemManager>())
            co_yield WaitForCoroutine(self, item->SetMissionItem(mission));
    }
    if (!self)
        co_return;
    // The layout is fetched again through self, since waits lie between this point and the start.
    auto* list = static_cast<UISpecialMissionScrollList*>(self.GetLayout());
    if (UIGrid* grid = self.gameObject().GetComponent<UIGrid>())
        grid->Reposition();
    // The scroll view sits on the grid's parent. The count is that of the table's missions: 3
    // turns scrolling off, 4 turns it on.
    const OrvexEngine::Transform parent = self.transform().parent();
    if (UIScrollView* scroll = parent ? parent.gameObject().GetComponent<UIScrollView>() : nullptr)
        OrvexEngine::ScriptBehaviour(scroll).enabled(count > kSpecialScrollingCount);
    // The field is emptied before the call, so a handler that subscribes again while being invoked
    // is kept for the next filling and not wiped.
    if (list->onListReady != nullptr) {
        OnListReady* ready = list->onListReady;
        list->onListReady = nullptr;
        ready->Invoke();
    }
    // The state is read afresh, as the pointer taken at the top dates from before the waits.
    stage = StageManager::GetState();
    if (stage != nullptr && stage->needSPMClearAnimation)
        list->StartClearAnimation();
}

// Fits the scroll view to the scale of "Panel-Popup". Without that panel or a parent nothing is
// changed.
void UISpecialMissionScrollList::StretchScrollView() {
    const OrvexEngine::GameObject popup = OrvexEngine::GameObject::Find("Panel-Popup");
    if (!popup)
        return;
    const auto scale = popup.transform().localScale();
    const OrvexEngine::ScriptBehaviour self(this);
    const OrvexEngine::Transform parent = self.transform().parent();
    if (!parent)
        return;
    parent.localPosition({0, 0, 0});
    if (UIPanel* panel = parent.gameObject().GetComponent<UIPanel>())
        panel->clipRange = {0, 0, kClipWidth * scale.x, kClipHeight * scale.y};
    // As the screens lay it, the grid's depth scale is 0.
    self.transform().localScale({scale.x, scale.y, 0});
    self.transform().localPosition({0, kGridTop * scale.y, 0});
}

// Runs at the end of showMissionList, when the entries exist and carry their mission numbers to be
// matched against the selected one.
void UISpecialMissionScrollList::StartClearAnimation() {
    StageState* stage = StageManager::GetState();
    if (stage == nullptr)
        return;
    const OrvexEngine::ScriptBehaviour self(this);
    auto* items = static_cast<ArrayOf<SpecialMissionItemManager*>*>(
        self.gameObject().GetComponentsInChildren<SpecialMissionItemManager>(true));
    for (int32_t at = 0; items != nullptr && at < Orvex::ManagedArrayGetLength(items); ++at) {
        SpecialMissionItemManager* item = items->begin()[at];
        if (item != nullptr && item->m_missionNo == stage->m_selectedSpecialMissionNo)
            self.StartCoroutine(item->StartUnCheckAnimation().ToManagedObject());
    }
    // Both marks are cleared even if no entry matched, so the next filling does not play the
    // animation again for the same mission.
    stage->m_selectedSpecialMissionNo = -1;
    stage->needSPMClearAnimation = false;
}

// The handler methods are registered with kScriptProperty, unlike the four plain ones.
ORVEX_SCRIPT_CLASS(UISpecialMissionScrollList) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UISpecialMissionScrollList")
        ORVEX_SERIALIZED_FIELD(prefScrollItem)
        ORVEX_FIELD(goCamera)
        ORVEX_FIELD(onListReady)
        .Method<&Self::add_onListReady>("add_onListReady", kScriptProperty)
        .Method<&Self::remove_onListReady>("remove_onListReady", kScriptProperty)
        ORVEX_METHOD(ShowSpecialMissionList)
        ORVEX_METHOD(showMissionList)
        ORVEX_METHOD(StretchScrollView)
        ORVEX_METHOD(StartClearAnimation);
}

} // namespace Game
