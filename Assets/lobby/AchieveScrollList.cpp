// Assets/lobby/AchieveScrollList.cpp
#include "Assets/lobby/AchieveScrollList.h"

#include "Assets/data/LocalizedNumber.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/lobby/AchieveTrigger.h"
#include "Assets/protocol/account/player_achieve_info.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

namespace Game {
namespace {

using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;
using A = AchieveDataManager;

// Builds the entries by copying the Item prefab under the grid and writing into children of the
// copy found by their path. One call to ShowAchieveScrollList clears the old entries, takes over
// the pop-up's scale, fills the new ones, lays out the grid and then tells its handlers. An
// entry's look follows from the state AchieveDataManager derives for it, so no state is kept here,
// only the built entries and the scale. The colour and sprite helpers pass over a child that is
// missing.
void SetColour(const GameObject& entry, const char* path, const Orvex::ColorLayout& colour) {
    if (UILabel* label = UITools::FindChildComponent<UILabel>(entry, path))
        label->color = colour;
}

void SetSprite(const GameObject& entry, const char* path, const std::string& name) {
    if (UISprite* sprite = UITools::FindChildComponent<UISprite>(entry, path))
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name.c_str());
}

// Sets all three icons, so that one reward icon is on and the empty one is off. ShowEntry calls it
// before its switch, where a claimed entry turns this round.
void ShowRewardIcon(const GameObject& entry, bool coins) {
    Show(UITools::FindChild(entry, "AchieveInfo/CoinIcon"), coins);
    Show(UITools::FindChild(entry, "AchieveInfo/GemIcon"), !coins);
    Show(UITools::FindChild(entry, "AchieveInfo/NoneIcon"), false);
}

// The progress text "count / threshold" is made of three labels, which have to change colour
// together.
void ShowProgressColour(const GameObject& entry, const Orvex::ColorLayout& colour) {
    for (const char* path : {"AchieveInfo/Label-Count_left", "AchieveInfo/Label_slash", "AchieveInfo/Label-Count_right"})
        SetColour(entry, path, colour);
}

} // namespace

// The class is registered with this as its constructor. Colour parts run from 0 to 1, so 234 of
// 255 becomes about 0.92 and 189 about 0.74: m_cl_1 is white and m_cl_4 gold.
void AchieveScrollList::Construct() {
    m_cl_1 = {1, 1, 1, 1};
    m_cl_4 = {234.0f / 255.0f, 189.0f / 255.0f, 0, 1};
}

// Has to run before the list is counted or added to; later calls keep the existing list.
void AchieveScrollList::InitInstance() {
    if (mScrollList == nullptr)
        mScrollList = UIList::New<GameObject>();
}

// Number 12 looks up the text "achieve_desc_12", and the threshold goes into it.
std::string AchieveScrollList::DescText(int32_t achieveNo, int32_t threshold) {
    return LocalizeWithNumber("achieve_desc_" + std::to_string(achieveNo), threshold);
}

std::string AchieveScrollList::CountText(int32_t count) {
    // The formatter takes managed objects, so the number is boxed first. 12500 comes out as
    // "12,500" where the comma is the separator.
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &count)};
    return Orvex::FormatComposite("{0:n0}", arguments);
}

int32_t AchieveScrollList::Percentage(int32_t count, int32_t threshold) {
    if (threshold <= 0)
        return 0;
    // Dividing as floats keeps the fraction that whole numbers would lose: 3 of 7 is 42.86 and
    // gives 42, where 3 / 7 would be 0. A count above the threshold would give more than 100, but
    // ShowEntry uses this only for entries still below it.
    return static_cast<int32_t>(static_cast<float>(count) / static_cast<float>(threshold) * 100.0f);
}

// The list sits in the common pop-up's scale, which follows the screen's aspect.
void AchieveScrollList::PlaceList() {
    const GameObject popup = GameObject::Find("Panel-Popup");
    // Without the pop-up the list is placed unscaled.
    const OrvexEngine::Vector3 scale = popup ? popup.transform().localScale() : OrvexEngine::Vector3{1, 1, 1};
    ratioScaleX = scale.x;
    ratioScaleY = scale.y;
    const OrvexEngine::Transform grid = OrvexEngine::ScriptBehaviour(this).transform();
    const OrvexEngine::Transform parent = grid.parent();
    if (parent) {
        // The sideways offset and the clip size follow the scale, while the -90 stays fixed. At a
        // horizontal scale of 0.9 the offset is 6.3 and the clip 1053 wide.
        parent.localPosition({7 * ratioScaleX, -90, 0});
        if (UIPanel* panel = parent.gameObject().GetComponent<UIPanel>())
            panel->clipRange = {0, 0, 1170 * ratioScaleX, 560 * ratioScaleY};
    }
    grid.localScale({ratioScaleX, ratioScaleY, 0});
    // Scaled like the clip's height, so the first entry keeps its relative place in the window.
    grid.localPosition({0, 236 * ratioScaleY, 0});
}

void AchieveScrollList::ShowEntry(const GameObject& entry, const brask::protocol::player_achieve_info& info) {
    const int32_t achieveNo = info.GetPropTable(A::kAchieveNo);
    const int32_t index = info.GetPropTable(A::kIndex);
    const int32_t threshold = info.GetPropTable(A::kThreshold);
    const int32_t count = info.GetPropTable(A::kAchieveCount);
    // The entry's button reports through this trigger, so the copy carries all that a claim needs
    // and no lookup in the table follows a press.
    if (AchieveTrigger* trigger = entry.GetComponent<AchieveTrigger>()) {
        trigger->selectedItemNo = achieveNo;
        trigger->selectedIndex = index;
        trigger->selectedThreshold = threshold;
    }
    // Steps count from 1 but the sprites from 0: step 1 uses "ac_num_0".
    SetSprite(entry, "AchieveInfo/Sprite_title_emblem", "ac_num_" + std::to_string(index - 1));
    SetLabel(UITools::FindChildComponent<UILabel>(entry, "AchieveInfo/Label-Desc"), DescText(achieveNo, threshold));
    ShowRewardIcon(entry, info.GetPropTable(A::kCostNo) == A::kCoin);
    SetLabel(UITools::FindChildComponent<UILabel>(entry, "AchieveInfo/Label-Count_left"), std::to_string(count));
    SetLabel(UITools::FindChildComponent<UILabel>(entry, "AchieveInfo/Label-Count_right"), std::to_string(threshold));
    UILabel* reward = UITools::FindChildComponent<UILabel>(entry, "AchieveInfo/Label-RewardCount");
    SetLabel(reward, CountText(info.GetPropTable(A::kCostCount)));
    const AchieveEntryState state = A::GetEntryState(info);
    // Button and dimming exclude each other: only a claimable entry has the button, and the other
    // two states are dimmed.
    Show(UITools::FindChild(entry, "Button-Accept"), state == AchieveEntryState::kClaimable);
    Show(UITools::FindChild(entry, "AchieveInfo/Sprite_dim"), state != AchieveEntryState::kClaimable);
    SetColour(entry, "AchieveInfo/Label-Desc", m_cl_1);
    ShowProgressColour(entry, state == AchieveEntryState::kClaimable ? m_cl_4 : m_cl_1);
    UILabel* status = UITools::FindChildComponent<UILabel>(entry, "Status/Label-Status");
    switch (state) {
    // The entry is a fresh copy of the prefab, so this case sets only the children and leaves the
    // Status node itself as the prefab has it.
    case AchieveEntryState::kInProgress:
        Show(UITools::FindChild(entry, "Status/Label-Status"), false);
        Show(UITools::FindChild(entry, "Status/Label_percent_cnt"), true);
        Show(UITools::FindChild(entry, "Status/Label_percent_suffix"), true);
        SetLabel(UITools::FindChildComponent<UILabel>(entry, "Status/Label_percent_cnt"), std::to_string(Percentage(count, threshold)));
        SetSprite(entry, "Status/Sprite_status_bg", "ac_btn_active");
        SetColour(entry, "AchieveInfo/Label-RewardCount", m_cl_4);
        break;
    // Hiding the Status node takes its labels and background away together, leaving the accept
    // button to show the state.
    case AchieveEntryState::kClaimable:
        Show(UITools::FindChild(entry, "Status"), false);
        SetLabel(status, "");
        SetColour(entry, "AchieveInfo/Label-RewardCount", m_cl_4);
        break;
    case AchieveEntryState::kClaimed:
        Show(UITools::FindChild(entry, "Status"), true);
        Show(UITools::FindChild(entry, "Status/Label-Status"), true);
        SetLabel(status, Localization::Localize("MUI_COMPLETE"));
        Show(UITools::FindChild(entry, "Status/Label_percent_cnt"), false);
        Show(UITools::FindChild(entry, "Status/Label_percent_suffix"), false);
        SetSprite(entry, "Status/Sprite_status_bg", "ac_btn_clear");
        // Undoes the reward icon and amount set above for every state, so this must stay after
        // those calls.
        Show(UITools::FindChild(entry, "AchieveInfo/CoinIcon"), false);
        Show(UITools::FindChild(entry, "AchieveInfo/GemIcon"), false);
        Show(UITools::FindChild(entry, "AchieveInfo/NoneIcon"), true);
        SetLabel(reward, "");
        break;
    }
}

// The old entries go first, or the grid would lay them out together with the new ones. An empty
// list still passes through layout and completion.
void AchieveScrollList::ShowAchieveScrollList(const AchieveInfoList& list) {
    InitInstance();
    RemoveScrollList();
    PlaceList();
    const GameObject grid = OrvexEngine::ScriptBehaviour(this).gameObject();
    for (const std::shared_ptr<brask::protocol::player_achieve_info>& info : list) {
        const GameObject entry = UITools::AddChild(grid, Item);
        if (!entry)
            continue;
        ShowEntry(entry, *info);
        // The prefab is kept off, so that its copy's widgets find their panel once, here, rather
        // than waiting among the orphans that every new widget then looks through.
        Show(entry, true);
        // RemoveScrollList finds the entries through this list alone; one not added here would
        // stay on the grid at the next build.
        UIList::Add(mScrollList, entry);
    }
    // One layout after the last entry is enough, as it places all of the grid's children.
    if (UIGrid* layout = grid.GetComponent<UIGrid>())
        layout->Reposition();
    // Raised inside the call, so a handler has to be added before ShowAchieveScrollList is called.
    // The screen unlocks its input on it.
    InvokeIfSet(scrollListComplete);
}

void AchieveScrollList::RemoveScrollList() {
    // Switched off first: a widget detached while on looks for a panel and waits among the
    // orphans until its destruction at the frame's end, and hundreds of them make each look slow.
    for (int32_t at = 0; at < UIList::Count(mScrollList); ++at) {
        const GameObject entry = UIList::At(mScrollList, at);
        Show(entry, false);
        UITools::Destroy(entry);
    }
    // Emptied in the same step, so that no later pass touches entries already given up for
    // destruction.
    UIList::Clear(mScrollList);
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(this).transform().parent();
    // Puts the view back to its start, so the next list does not open at the old one's scroll
    // position.
    if (UIScrollView* view = parent ? parent.gameObject().GetComponent<UIScrollView>() : nullptr)
        view->ResetPosition();
}

// Item is the one serialized field. The others are filled in code: the colours by Construct, the
// scales by PlaceList, the entry list by InitInstance and the event by its add method.
ORVEX_SCRIPT_CLASS(AchieveScrollList) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "AchieveScrollList")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(Item)
        ORVEX_FIELD(mScrollList)
        ORVEX_FIELD(m_cl_1)
        ORVEX_FIELD(m_cl_4)
        ORVEX_FIELD(ratioScaleX)
        ORVEX_FIELD(ratioScaleY)
        ORVEX_FIELD(scrollListComplete)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(RemoveScrollList)
        ORVEX_METHOD(add_scrollListComplete)
        ORVEX_METHOD(remove_scrollListComplete);
}

} // namespace Game
