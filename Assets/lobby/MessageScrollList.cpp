// Assets/lobby/MessageScrollList.cpp
#include "Assets/lobby/MessageScrollList.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/lobby/MessageItemTrigger.h"
#include "Assets/protocol/account/player_message_box_info.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/RemainTimeClockManager.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;

std::string RecordText(const brask::protocol::player_message_box_info& message, int16_t key) {
    return ToUTF8(message.GetTextTable(key));
}

} // namespace

// The type counts only for exchange messages: 26 gives the parts box, 27 the tarvik box and any
// other type the pipkar box. Elsewhere only the category decides, 3 giving the text icon and the
// rest the item icon, so a type of 26 in category 3 still shows box_list_text.
const char* MessageScrollList::IconName(int32_t category, int32_t type) {
    if (category == MessageDataManager::kExchangeMessage) {
        if (type == 26)
            return "box_exchange_parts";
        return type == 27 ? "box_exchange_tarvik" : "box_exchange_pipkar";
    }
    return category == 3 ? "box_list_text" : "box_list_item";
}

// Creates only what is still null, so repeated calls keep the current rows. It has to run before
// RemoveScrollList, which walks mScrollList.
void MessageScrollList::InitInstance() {
    if (msgDataMgrInstance == nullptr)
        msgDataMgrInstance = MessageDataManager::get_instance();
    if (mScrollList == nullptr)
        mScrollList = UIList::New<GameObject>();
}

// The list sits in the common pop-up's scale, which follows the screen's aspect.
void MessageScrollList::PlaceList() {
    // Without the pop-up the scale is 1. At a scale of 0.9 both ways the clip area becomes 1080 by
    // 468 and the grid sits at a height of 185.4.
    const GameObject popup = GameObject::Find("Panel-Popup");
    const OrvexEngine::Vector3 scale = popup ? popup.transform().localScale() : OrvexEngine::Vector3{1, 1, 1};
    ratioScaleX = scale.x;
    ratioScaleY = scale.y;
    const OrvexEngine::Transform grid = OrvexEngine::ScriptBehaviour(this).transform();
    if (const OrvexEngine::Transform parent = grid.parent()) {
        parent.localPosition({0, 0, 0});
        if (UIPanel* panel = parent.gameObject().GetComponent<UIPanel>())
            panel->clipRange = {0, 0, 1200 * ratioScaleX, 520 * ratioScaleY};
    }
    grid.localScale({ratioScaleX, ratioScaleY, 0});
    grid.localPosition({0, 206 * ratioScaleY, 0});
}

// Fills a row that is still switched off. Each widget is looked up on its own, so a row lacking
// one simply goes without that part.
void MessageScrollList::ShowRow(const GameObject& row, int32_t msgNo,
                                const brask::protocol::player_message_box_info& message) {
    if (MessageItemTrigger* trigger = row.GetComponent<MessageItemTrigger>())
        trigger->msgNo = msgNo;
    if (UISprite* icon = UITools::FindChildComponent<UISprite>(row, "Icon")) {
        const char* name = IconName(message.GetPropTable(MessageDataManager::kMessageCategory),
                                    message.GetPropTable(kMessageTypeNo));
        // The sprite is named before MakePixelPerfect, which takes the size from the sprite then
        // set.
        icon->spriteName = Orvex::ManagedStringFromUTF8(name);
        icon->MakePixelPerfect();
    }
    // The record's own accessor: a message without a title or summary shows an empty line.
    SetLabel(UITools::FindChildComponent<UILabel>(row, "Label-Title"), RecordText(message, kMessageTitle));
    SetLabel(UITools::FindChildComponent<UILabel>(row, "Label-Desc"), RecordText(message, kMessageSummary));
    // The countdown runs on the list's behaviour, not on the row's, because the row is not yet
    // active here. Hiding a row therefore does not end it, and RemoveScrollList calls
    // CloseTimeObject on each row's clock.
    if (RemainTimeClockManager* clock = UITools::FindChildComponent<RemainTimeClockManager>(row, kClockPath))
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(
            clock->StartRemainClockAnimation(message.GetPropTable(kExpireInSec), false).ToManagedObject());
}

// Rebuilds the list from nothing on every call: the old rows go first, then one row is made per
// message, in the dictionary's order. The list must be placed and emptied before the loop, as new
// rows are added under the same grid.
void MessageScrollList::ShowMessageScrollList(const MessageDic& msgDic) {
    InitInstance();
    RemoveScrollList();
    curScrollItemIndex = 0;
    scrollItemCount = static_cast<int32_t>(msgDic.Count());
    PlaceList();
    const GameObject grid = OrvexEngine::ScriptBehaviour(this).gameObject();
    for (const auto& [msgNo, message] : msgDic) {
        const GameObject row = UITools::AddChild(grid, Item);
        if (!row)
            continue;
        row.transform().localScale({1, 1, 1});
        ShowRow(row, msgNo, *message);
        // The prefab is kept off, so that the copy's widgets find their panel once, here.
        Show(row, true);
        // Only rows recorded here are found and destroyed by the next RemoveScrollList.
        UIList::Add(mScrollList, row);
        ++curScrollItemIndex;
    }
    // One layout pass after the loop, when all rows exist and are on.
    if (UIGrid* layout = grid.GetComponent<UIGrid>())
        layout->Reposition();
    // The handlers hear of a complete list only, and an empty one counts as complete. With five
    // messages and one row that could not be copied, the index stops at 4 and they are not called.
    if (scrollItemCount == 0 || curScrollItemIndex == scrollItemCount)
        InvokeIfSet(scrollListComplete);
}

void MessageScrollList::RemoveScrollList() {
    for (int32_t at = 0; at < UIList::Count(mScrollList); ++at) {
        const GameObject row = UIList::At(mScrollList, at);
        if (RemainTimeClockManager* clock = UITools::FindChildComponent<RemainTimeClockManager>(row, kClockPath))
            clock->CloseTimeObject();
        // Off first: a widget detached while on waits among the orphans until the frame's end.
        Show(row, false);
        UITools::Destroy(row);
    }
    // The entries still refer to the destroyed rows, so they are dropped before a new list is
    // built. The scroll view then returns to its start, so that the next list does not open
    // part-way down.
    UIList::Clear(mScrollList);
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(this).transform().parent();
    if (UIScrollView* view = parent ? parent.gameObject().GetComponent<UIScrollView>() : nullptr)
        view->ResetPosition();
}

// Destroys the whole grid object even when only this component is being removed, and the rows,
// being its children, go with it.
void MessageScrollList::OnDestroy() {
    Item = GameObject();
    mScrollList = nullptr;
    msgDataMgrInstance = nullptr;
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

ORVEX_SCRIPT_CLASS(MessageScrollList) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "MessageScrollList")
        ORVEX_SERIALIZED_FIELD(Item)
        ORVEX_FIELD(mScrollList)
        ORVEX_FIELD(scrollItemCount)
        ORVEX_FIELD(curScrollItemIndex)
        ORVEX_FIELD(ratioScaleX)
        ORVEX_FIELD(ratioScaleY)
        ORVEX_FIELD(scrollListComplete)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(RemoveScrollList)
        ORVEX_METHOD(add_scrollListComplete)
        ORVEX_METHOD(remove_scrollListComplete);
}

} // namespace Game
