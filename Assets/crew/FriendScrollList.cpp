// Assets/crew/FriendScrollList.cpp
#include "Assets/crew/FriendScrollList.h"

#include "Assets/crew/CrewWidgets.h"
#include "Assets/data/FriendDataManager.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/account/player_invite_info.h"
#include "Assets/protocol/account/player_invite_table_info.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <iterator>

namespace Game {
namespace {

using OrvexEngine::GameObject;

// The nickname's text key in an invited player's text table.
constexpr int16_t kNicknameKey = 403;

} // namespace

// Codes count from 1 while the array counts from 0, so 1 gives "sms" and 8 gives "whatsapp". Codes
// outside 1 to 8 get the empty name, and new icons must be appended to keep the existing codes in
// place.
std::string FriendScrollList::ChannelIcon(int32_t code) {
    static constexpr const char* kIcons[] = {"sms", "katalk", "line", "iMessage", "email", "facebook", "img01",
                                             "whatsapp"};
    return code >= 1 && code <= int32_t(std::size(kIcons)) ? kIcons[code - 1] : "";
}

void FriendScrollList::InitInstance() {
    // The row counter restarts on each call, but an existing list is kept, so RemoveScrollList can
    // still find the rows of the previous fill.
    curScrollItemIndex = 0;
    if (mScrollList == nullptr)
        mScrollList = UIList::New<GameObject>();
}

void FriendScrollList::RemoveScrollList() {
    // Rows already gone are skipped. The list is cleared only after the loop, since the loop reads
    // the rows from it.
    for (int32_t at = 0; at < UIList::Count(mScrollList); ++at) {
        const GameObject row = UIList::At(mScrollList, at);
        if (row) {
            row.SetActive(false);
            UITools::Destroy(row);
        }
    }
    UIList::Clear(mScrollList);
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(this).transform().parent();
    // The scroll view sits on the parent. Resetting it stops a new fill from starting at the old
    // scroll offset.
    if (UIScrollView* view = parent ? parent.gameObject().GetComponent<UIScrollView>() : nullptr)
        view->ResetPosition();
}

// The list sits in the common pop-up's scale, which follows the screen's aspect.
void FriendScrollList::PlaceList() {
    const GameObject popup = GameObject::Find("Panel-Popup");
    // Without the pop-up the scale falls back to 1, which leaves the base sizes below unchanged.
    const OrvexEngine::Vector3 scale = popup ? popup.transform().localScale() : OrvexEngine::Vector3{1, 1, 1};
    ratioScaleX = scale.x;
    ratioScaleY = scale.y;
    const OrvexEngine::Transform grid = OrvexEngine::ScriptBehaviour(this).transform();
    if (const OrvexEngine::Transform parent = grid.parent()) {
        // At a scale of 0.8 in both axes the parent moves to x 168, the clip area becomes 576 by
        // 480, and the grid sits at -80, 200.
        parent.localPosition({210 * ratioScaleX, -44, 0});
        if (UIPanel* panel = parent.gameObject().GetComponent<UIPanel>())
            panel->clipRange = {0, 0, 720 * ratioScaleX, 600 * ratioScaleY};
    }
    grid.localScale({ratioScaleX, ratioScaleY, 0});
    grid.localPosition({-100 * ratioScaleX, 250 * ratioScaleY, 0});
}

// Rebuilds the list from the friend manager's invite table. InitInstance has to come first, as it
// creates the list and zeroes the counter the loop advances. Old rows go before new ones are
// added, so repeated calls don't pile up duplicates.
void FriendScrollList::ShowInviteScrollList() {
    InitInstance();
    RemoveScrollList();
    // The count stays at -1 until the table has been read.
    scrollItemCount = -1;
    PlaceList();
    const FriendDataManager& friends = FriendDataManager::instance();
    const GameObject grid = OrvexEngine::ScriptBehaviour(this).gameObject();
    scrollItemCount = friends.inviteDictionary != nullptr ? int32_t(friends.inviteDictionary->GetInviteTable().Count()) : 0;
    if (friends.inviteDictionary != nullptr)
        for (const auto& [key, player] : friends.inviteDictionary->GetInviteTable()) {
            const GameObject row = Item ? UITools::AddChild(grid, Item) : GameObject();
            // A row that can't be made is skipped without being counted, which also holds back the
            // completion call at the end.
            if (!row)
                continue;
            row.transform().localScale({1, 1, 1});
            CrewWidgets::SetPlayerText(CrewWidgets::ChildWidget<UILabel>(row, "Label-Name"),
                                       player != nullptr ? ToUTF8(player->GetTextTable(kNicknameKey)) : std::string());
            // An entry with a null player still gets a row, with an empty name and player number 0
            // for the channel lookup.
            const int64_t playerNo = player != nullptr ? player->GetPlayerNo() : 0;
            CrewWidgets::SetSprite(CrewWidgets::ChildWidget<UISprite>(row, "SNSIcon"),
                                   ChannelIcon(friends.GetCurPlayerChannel(playerNo)));
            row.SetActive(true);
            ++curScrollItemIndex;
            UIList::Add(mScrollList, row);
        }
    // The layout runs once, after the whole set of rows is in place.
    if (UIGrid* layout = grid.GetComponent<UIGrid>())
        layout->Reposition();
    // Completion is reported for an empty table or when each entry got its row. With 3 entries and
    // 3 rows it fires; if one row failed, 2 is not 3 and listeners hear nothing.
    if (scrollItemCount == 0 || curScrollItemIndex == scrollItemCount)
        InvokeIfSet(scrollListComplete);
}

void FriendScrollList::OnDestroy() {
    Item = GameObject();
    mScrollList = nullptr;
}

ORVEX_SCRIPT_CLASS(FriendScrollList) {
    DefineDelegate<Self::ScrollListComplete>(image, nameSpace, "FriendScrollListComplete");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "FriendScrollList")
        ORVEX_SERIALIZED_FIELD(Item)
        ORVEX_FIELD(mScrollList)
        ORVEX_FIELD(ratioScaleX)
        ORVEX_FIELD(ratioScaleY)
        ORVEX_FIELD(scrollItemCount)
        ORVEX_FIELD(curScrollItemIndex)
        ORVEX_FIELD(scrollListComplete)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(RemoveScrollList)
        ORVEX_METHOD(ShowInviteScrollList)
        ORVEX_METHOD(add_scrollListComplete)
        ORVEX_METHOD(remove_scrollListComplete);
}

} // namespace Game
