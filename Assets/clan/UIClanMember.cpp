// Assets/clan/UIClanMember.cpp
#include "Assets/clan/UIClanMember.h"

#include "Assets/clan/ClanComponentAlive.h"
#include "Assets/clan/ClanRaceParts.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/clan/UIClanInvitePopup.h"
#include "Assets/clan/UIClanMemberManage.h"
#include "Assets/clan/UIClanMemberScreen.h"
#include "Assets/clan/UIClanReqJoinTrigger.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/RankData.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/clan_member_info.h"
#include "Assets/protocol/clan/clan_join_request_player_info.h"
#include "Assets/protocol/clan/clan_join_request_player_table_info.h"
#include "Assets/protocol/clan/clan_member_list_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIButtonColor.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIMarkup.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <charconv>
#include <iterator>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using prop = brask::prop;

// Fills the clan's member list and, for the master, a paged list of join requests, both drawn from
// the clan state that ClanManager holds. Opening requests the members; the answer updates the
// count and the tabs, then a coroutine builds the rows, waiting for each row's pictures before the
// next. Accepting or denying a request sends the decision, and its answer redraws the request
// page. The invite and edit buttons load pop-ups that report back through hooks set at class
// registration. One flag, enableClick, gates the presses: handlers clear it before starting work,
// and the work or the pop-up that follows sets it again.
constexpr int32_t kMemberMaster = 0;
// The lower the number, the higher the rank. EditOpen and ShowClanInvite compare these values by
// order, so a new rank has to fit the sequence.
constexpr int32_t kMemberSubMaster = 1;
constexpr int32_t kMemberHighClass = 2;
constexpr Orvex::ColorLayout kMemberPressedGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Orvex::ColorLayout kMemberShown{1, 1, 1, 1};
constexpr Orvex::ColorLayout kMemberGreyed{0.5f, 0.5f, 0.5f, 1};
// An answer to a join decision that is handled like success, with the page redrawn, except that an
// accept shows the denied text instead of the accepted one.
constexpr int32_t kJoinWithdrawn = 23523;

// An empty row gives an empty object, so callers test the result and not the row.
GameObject RowChild(const GameObject& row, const char* path) {
    return row ? UITools::FindChild(row, path) : GameObject();
}

// Nicknames are passed with markup off, so that tags typed by a player are drawn as plain
// characters. The flag is set on each call, whatever the label held before.
void RowText(const GameObject& row, const char* path, const std::string& text, bool markup = true) {
    if (UILabel* label = row ? UITools::FindChildComponent<UILabel>(row, path) : nullptr) {
        label->markup = markup;
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
    }
}

void RowShow(const GameObject& row, const char* path, bool shown) {
    if (const GameObject part = RowChild(row, path))
        part.SetActive(shown);
}

// The row's player, whose profile a tap on the row opens, then the title car's icon and the flag,
// each awaited before the next.
Orvex::ManagedCoroutine ShowRowPlayer(OrvexEngine::ScriptBehaviour screen, GameObject row, int64_t playerNo,
                                      int32_t titleCar, int32_t carLv, std::string country) {
    if (auto* user = row ? row.GetComponent<UserDetailInfoScrollItemTrigger>() : nullptr)
        user->playerNo = playerNo;
    // The parameters are taken by value because the coroutine outlives the call that made it:
    // references to a caller's temporaries, such as the converted country text, would dangle after
    // the first wait.
    co_yield WaitForCoroutine(screen, ClanRaceParts::LoadCarAndFlag(screen, row, titleCar, carLv, std::move(country)));
}

void WidgetColour(const GameObject& under, const char* path, const Orvex::ColorLayout& colour) {
    if (UIWidget* widget = under ? UITools::FindChildComponent<UIWidget>(under, path) : nullptr)
        widget->color = colour;
}

// Counts as 0 without a clan or before a list has arrived.
size_t MembersHeld(const ClanState* clan) {
    return clan != nullptr && clan->mClanMemberList != nullptr ? clan->mClanMemberList->GetClanMemberList().size() : 0;
}

// Without a data store the limit is 0, and AcceptPlayer then refuses each accept, since 0 members
// already reach a limit of 0.
int32_t MostClanMembers() {
    const DataStore* store = DataManager::GetStore();
    return store != nullptr ? store->clanMaxPlayerCount() : 0;
}

// Whether the viewer may open the member's edit button.
bool EditOpen(int32_t viewer, int32_t member) {
    // A master (0) may edit ranks 1 and up, a sub-master (1) ranks 2 and up. A viewer of -1, which
    // stands for no clan state, falls through to false.
    if (viewer == kMemberMaster)
        return member != kMemberMaster;
    if (viewer == kMemberSubMaster)
        return member >= kMemberHighClass;
    return false;
}

// Gives the text for an invite's result and sets the pop-up type through popupType. The type
// starts as the default and changes for kNoClan alone, which sends the OK press down another path
// in OnOkBtn.
std::string InviteText(int32_t resultCode, const std::string& nickname, int32_t& popupType) {
    popupType = ClanFrame::kPopupDefault;
    switch (resultCode) {
    case 1: {
        // The typed nickname sits inside the text's own colour tags: escaped, it draws as typed.
        Orvex::ManagedObject* const arguments[] = {
            Orvex::ManagedStringFromUTF8(ToUTF8(UIMarkup::Escape(ToUTF16(nickname))).c_str())};
        return Orvex::FormatComposite(Localization::Localize("CLAN_INVITE_SUCCESS_DESC"), arguments);
    }
    case 22003: return Localization::Localize("CLAN_INVITE_FAIL_DESC1");
    case 23503: return Localization::Localize("CLAN_INVITE_FAIL_DESC2");
    case 23507: return Localization::Localize("CLAN_INVITE_FAIL_DESC3");
    case 23506: return Localization::Localize("CLAN_INVITE_FAIL_DESC4");
    case 23522: return Localization::Localize("CLAN_INVITE_FAIL_DESC5");
    case ClanFrame::kNoClan:
        popupType = ClanFrame::kPopupNoClan;
        return Localization::Localize("CLAN_BAN_POPUP_DESC");
    // A code without a text of its own is shown as a number inside the general error text.
    default: return LocalizeWithNumber("ERROR_CODE", resultCode);
    }
}

} // namespace

// The grid has to be found before the request goes out, because the answer's coroutine builds its
// rows under trGrid and builds none when it is empty.
void UIClanMember::Start2() {
    clanMgr = ClanManager::get_instance();
    popupUIManager = ClanFrame::FindPopup();
    trGrid = goScroll ? goScroll.transform().Find(OrvexEngine::String("UIGrid")) : Transform();
    RequestMembers();
}

void UIClanMember::RequestMembers() {
    ClanState* clan = ClanManager::GetState();
    if (clan == nullptr) {
        FinishFill();
        return;
    }
    // The answer may come after the screen is gone. The held reference lets the callback test for
    // that, where a bare this would dangle.
    const HeldBehaviour self(this);
    clan->RequestPlayerClanMemberList([self](int32_t result, int32_t lastVisitTime) {
        if (self)
            static_cast<UIClanMember*>(self.GetLayout())->OnClanMemberList(result, lastVisitTime);
    });
}

// A result of 1 is success. Any other code opens the error pop-up and ends the fill without
// touching rows or tabs.
void UIClanMember::OnClanMemberList(int32_t result, int32_t lastVisitTime) {
    if (result != 1) {
        ShowErrorResult(result, nullptr, nullptr, ClanFrame::kPopupDefault);
        FinishFill();
        return;
    }
    ShowMemberCount();
    ChangeClanMemberToggle();
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(SetMemberInfo(lastVisitTime).ToManagedObject());
}

void UIClanMember::ShowMemberCount() {
    // Members held over the limit, for example "12/30".
    if (labelMemberCount != nullptr)
        labelMemberCount->text = Orvex::ManagedStringFromUTF8(
            (std::to_string(MembersHeld(ClanManager::GetState())) + "/" + std::to_string(MostClanMembers())).c_str());
}

// Both tabs are visible to the master alone. For the master it also sets which tab is on, the
// label colours and the mark for waiting requests, all from mIsShowRequestJoinList and the clan
// state, so it can be called again at will.
void UIClanMember::ChangeClanMemberToggle() {
    const ClanState* clan = ClanManager::GetState();
    const bool master = clan != nullptr && clan->mClanAuthority == kMemberMaster;
    UIToggle* const tabs[] = {toggleMemberTab, toggleJoinTab};
    for (UIToggle* tab : tabs)
        if (tab != nullptr)
            OrvexEngine::ScriptBehaviour(tab).gameObject().SetActive(master);
    if (!master)
        return;
    for (size_t index = 0; index < std::size(tabs); ++index) {
        if (tabs[index] == nullptr)
            continue;
        // Tab 0 is the member list and tab 1 the requests. With mIsShowRequestJoinList true, tab 0
        // gives false == true, so off, and tab 1 gives true == true, so on.
        const bool shown = (index == 1) == mIsShowRequestJoinList;
        tabs[index]->set_value(shown);
        WidgetColour(OrvexEngine::ScriptBehaviour(tabs[index]).gameObject(), "Label", shown ? kMemberShown : kMemberGreyed);
    }
    // The clan is not null here: without one, master is false and the method has already returned.
    const bool waiting = clan->mJoinRequestTable != nullptr && !clan->mJoinRequestTable->GetRequestList().empty();
    if (toggleJoinTab != nullptr)
        RowShow(OrvexEngine::ScriptBehaviour(toggleJoinTab).gameObject(), "Icon", waiting);
}

void UIClanMember::OpenClanMemberList() {
    // The flag is cleared before the fill starts, so a second press during the fill takes the path
    // below and starts no second coroutine.
    if (enableClick && mIsShowRequestJoinList) {
        enableClick = false;
        mIsShowRequestJoinList = false;
        ChangeClanMemberToggle();
        ShowClanMemberList();
        return;
    }
    // A press that is refused, or that is on the tab already open, still redraws the tabs, so that
    // they match the list in force.
    ChangeClanMemberToggle();
}

// Refills the rows from the member list already held, without a new request. The last visit time
// therefore comes from RankData rather than from an answer; without RankData it is 0, and any
// member with a positive joining time is marked as new.
void UIClanMember::ShowClanMemberList() {
    clanJoinPageIndex = 0;
    if (goClanJoin)
        goClanJoin.SetActive(false);
    ShowMemberCount();
    const RankData* rank = RankData::get_instance();
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(
        SetMemberInfo(rank != nullptr ? rank->get_ClanMemberLastVisitedTime() : 0).ToManagedObject());
}

void UIClanMember::OpenClanJoinList() {
    if (enableClick && !mIsShowRequestJoinList) {
        enableClick = false;
        mIsShowRequestJoinList = true;
        ChangeClanMemberToggle();
        // RefreshJoinPage sets enableClick again when the page is drawn.
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(RefreshJoinPage().ToManagedObject());
        return;
    }
    ChangeClanMemberToggle();
}

// Index 0 is the previous button and 1 the next, the order RefreshJoinPage relies on. A missing
// button gives null, which the caller skips.
UIButton* UIClanMember::PageButton(int32_t index) {
    const GameObject button = UITools::FindChild(OrvexEngine::ScriptBehaviour(this).gameObject(),
                                                 UIClanMemberScreen::kPageButtons[index]);
    return button ? button.GetComponent<UIButton>() : nullptr;
}

// Draws the page at clanJoinPageIndex after pulling the index into range, so callers may step it
// without checking bounds. It reads the pages already held and sends nothing.
Orvex::ManagedCoroutine UIClanMember::RefreshJoinPage() {
    const OrvexEngine::ScriptBehaviour self(this);
    const ClanState* clan = ClanManager::GetState();
    const int32_t pages = clan != nullptr ? static_cast<int32_t>(clan->mJoinRequestPages.size()) : 0;
    UIButton* previous = PageButton(0);
    UIButton* next = PageButton(1);
    const bool hasPrevious = clanJoinPageIndex > 0;
    if (!hasPrevious)
        clanJoinPageIndex = 0;
    // With no requests the index falls to -1 and no page is drawn.
    const bool hasNext = pages != 1 && clanJoinPageIndex < pages - 1;
    // With 3 pages, index 1 stays and has a next page, index 2 stays and has none, and index 3 is
    // pulled back to 2.
    if (!hasNext)
        clanJoinPageIndex = pages - 1;
    UIButton* const buttons[] = {previous, next};
    const bool enabled[] = {hasPrevious, hasNext};
    for (size_t index = 0; index < std::size(buttons); ++index) {
        if (buttons[index] == nullptr)
            continue;
        // Enabled is set before the colour is chosen, because get_isEnabled is read for that
        // colour.
        OrvexEngine::ScriptBehaviour(buttons[index]).enabled(enabled[index]);
        const GameObject object = OrvexEngine::ScriptBehaviour(buttons[index]).gameObject();
        const Orvex::ColorLayout& colour = buttons[index]->get_isEnabled() ? kMemberShown : kMemberGreyed;
        WidgetColour(object, "Label", colour);
        WidgetColour(object, "Background", colour);
    }
    if (goScroll)
        goScroll.SetActive(false);
    const GameObject root = OrvexEngine::ScriptBehaviour(this).gameObject();
    // All rows are hidden first, so a page shorter than the one before leaves no old requests on
    // show.
    for (const char* path : UIClanMemberScreen::kJoinRows)
        RowShow(root, path, false);
    if (pages >= 1 && clanJoinPageIndex >= 0) {
        // The page is copied: an answer that rebuilds the pages while a row waits leaves it whole.
        const auto page = clan->mJoinRequestPages[static_cast<size_t>(clanJoinPageIndex)];
        // Bounded by both the page and the fixed rows of the prefab: requests beyond the last row
        // are not drawn.
        for (size_t at = 0; at < page.size() && at < std::size(UIClanMemberScreen::kJoinRows); ++at) {
            const GameObject row = RowChild(root, UIClanMemberScreen::kJoinRows[at]);
            if (!row || page[at] == nullptr)
                continue;
            const brask::protocol::clan_join_request_player_info& request = *page[at];
            // The row's trigger is given the player number of the request now drawn, since the
            // same rows serve each page.
            if (UIClanReqJoinTrigger* trigger = row.GetComponent<UIClanReqJoinTrigger>())
                trigger->selectedPlayerNo = request.GetPlayerNo();
            RowText(row, "Left/Name", ToUTF8(request.GetTextTable(prop::nickname)), false);
            RowText(row, "Left/Rank", std::to_string(request.GetPropTable(prop::player_lv)));
            RowText(row, "Car/Lv", std::to_string(request.GetPropTable(prop::car_lv)));
            // Shows how long ago the request was made, in the wording used for a member's last
            // login.
            RowText(row, "Left/LastLogin", GetLastLogin(request.GetPropTable(prop::clan_join_requested_at)));
            const int32_t titleCar = request.GetPropTable(prop::title_car_no);
            if (UISprite* grade = UITools::FindChildComponent<UISprite>(row, "Car/Grade"))
                grade->spriteName = Orvex::ManagedStringFromUTF8(ClanRaceParts::GradeSprite(titleCar).c_str());
            co_yield WaitForCoroutine(self, ShowRowPlayer(self, row, request.GetPlayerNo(), titleCar,
                                                          request.GetPropTable(prop::car_lv),
                                                          ToUTF8(request.GetTextTable(prop::country_code))));
            // The screen may have been destroyed during the wait, so this test comes before any
            // further use of members.
            if (!self)
                co_return;
            // The row appears once its car and flag loading has ended, so a reused row does not
            // show the previous player's pictures meanwhile.
            row.SetActive(true);
        }
    }
    if (goClanJoin)
        goClanJoin.SetActive(true);
    // Reached with no requests as well, so an empty page also gives presses back.
    enableClick = true;
    co_return;
}

void UIClanMember::PrevJoinPage() {
    TurnPage(-1);
}

void UIClanMember::NextJoinPage() {
    TurnPage(1);
}

void UIClanMember::TurnPage(int32_t step) {
    if (!enableClick)
        return;
    enableClick = false;
    // The index may leave the range here; RefreshJoinPage corrects it.
    clanJoinPageIndex += step;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(RefreshJoinPage().ToManagedObject());
}

void UIClanMember::AcceptPlayer(int64_t playerNo) {
    if (!enableClick || playerNo <= 0)
        return;
    // A full clan is refused here and no request is sent: with 30 members and a limit of 30, 30 >=
    // 30 holds. The size is cast so that the comparison is signed.
    if (static_cast<int64_t>(MembersHeld(ClanManager::GetState())) >= MostClanMembers()) {
        ShowErrorResult(1, Localization::Localize("CLAN_JOINING_CHECK").c_str(),
                        Localization::Localize("CLAN_JOINING_EXCESS").c_str(), ClanFrame::kPopupDefault);
        return;
    }
    SendJoinDecision(playerNo, false);
}

void UIClanMember::DenyPlayer(int64_t playerNo) {
    if (!enableClick || playerNo <= 0)
        return;
    SendJoinDecision(playerNo, true);
}

// Carries both accept and deny, told apart by the flag that comes back with the answer. The null
// test stands before enableClick is cleared, otherwise a missing clan would leave the screen
// without an answer to open it again.
void UIClanMember::SendJoinDecision(int64_t playerNo, bool deny) {
    ClanState* clan = ClanManager::GetState();
    if (clan == nullptr)
        return;
    enableClick = false;
    const HeldBehaviour self(this);
    clan->RequestClanJoinAccept(
        [self](int32_t result, int32_t lastVisitTime, bool isDeny) {
            if (self)
                static_cast<UIClanMember*>(self.GetLayout())->OnJoinReqComplete(result, lastVisitTime, isDeny);
        },
        playerNo, deny);
}

void UIClanMember::OnJoinReqComplete(int32_t result, int32_t lastVisitTime, bool isDeny) {
    (void)lastVisitTime;
    // Other codes show the error and leave the count, the tabs and the page as they were.
    if (result != 1 && result != kJoinWithdrawn) {
        ShowErrorResult(result, nullptr, nullptr, ClanFrame::kPopupDefault);
        return;
    }
    // An accept always gets a pop-up, with a text that depends on whether the request had been
    // withdrawn. A deny gets none, and the redrawn page is its only sign.
    if (!isDeny && result == kJoinWithdrawn)
        ShowErrorResult(result, nullptr, Localization::Localize("CLAN_JOINING_DENY").c_str(), ClanFrame::kPopupDefault);
    else if (!isDeny)
        ShowErrorResult(1, Localization::Localize("CLAN_JOINING_CHECK").c_str(),
                        Localization::Localize("CLAN_JOINING_ACCEPT").c_str(), ClanFrame::kPopupDefault);
    ShowMemberCount();
    ChangeClanMemberToggle();
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(RefreshJoinPage().ToManagedObject());
}

std::string UIClanMember::GetLastLogin(int64_t lastLoginTime) {
    // Whole days, rounded down: a gap of 90,000 seconds gives 1, one of 80,000 gives 0 and reads
    // as today. A time slightly ahead of the clock gives 0 or less and reads as today too.
    const int64_t days = (Common::Util::GetCompensationTime() - Common::Util::TimestampToDateTime(lastLoginTime)) / kSecondsPerDay;
    return days >= 1 ? LocalizeWithNumber("CLAN_REMAINTIME", static_cast<int32_t>(days)) : Localization::Localize("CLAN_TODAY");
}

// Rebuilds the member rows from the list held in the clan state. lastVisitTime decides which
// members are marked as new. The list stays hidden until the rows are complete and laid out.
Orvex::ManagedCoroutine UIClanMember::SetMemberInfo(int32_t lastVisitTime) {
    const OrvexEngine::ScriptBehaviour self(this);
    co_yield WaitForEndOfFrame();
    // Runs from the last child to the first, so the indices still to come stay valid if a child is
    // removed at once.
    if (trGrid)
        for (int32_t index = trGrid.childCount() - 1; index >= 0; --index)
            OrvexEngine::Object::Destroy(trGrid.GetChild(index).gameObject());
    if (goScroll)
        goScroll.SetActive(false);
    const ClanState* clan = ClanManager::GetState();
    // No clan state gives -1, which matches no rank and opens no edit button.
    const int32_t viewer = clan != nullptr ? clan->mClanAuthority : -1;
    // The list is held: an answer that replaces it while a row's pictures load leaves it whole.
    const ClanState::Held<brask::protocol::clan_member_list_info> list = clan != nullptr ? clan->mClanMemberList : nullptr;
    const auto* members = list != nullptr ? &list->GetClanMemberList() : nullptr;
    int32_t rowNumber = 0;
    for (size_t at = 0; members != nullptr && trGrid && at < members->size(); ++at) {
        const brask::protocol::clan_member_info& member = *(*members)[at];
        const GameObject row = UITools::AddChild(trGrid.gameObject(), prefMemberItem);
        if (!row)
            continue;
        // The name is the row's number, "0", "1" and so on. ChangeEditButton parses it to learn
        // which member was pressed, so it must stay a plain number.
        row.name(std::to_string(rowNumber++));
        row.SetActive(true);
        const int32_t authority = member.GetPropTable(prop::clan_authority);
        const int32_t titleCar = member.GetPropTable(prop::title_car_no);
        RowText(row, "Left/Rank", std::to_string(member.GetPropTable(prop::player_lv)));
        RowText(row, "Left/Name", ToUTF8(member.GetTextTable(prop::nickname)), false);
        RowText(row, "Left/Authority/Label", ClanManager::GetClanAuthorityString(authority));
        RowText(row, "Left/LastLogin", GetLastLogin(member.GetPropTable(prop::last_login_time)));
        RowText(row, "Car/Lv", std::to_string(member.GetPropTable(prop::car_lv)));
        if (UISprite* grade = UITools::FindChildComponent<UISprite>(row, "Car/Grade"))
            grade->spriteName = Orvex::ManagedStringFromUTF8(ClanRaceParts::GradeSprite(titleCar).c_str());
        if (member.GetPropTable(prop::clan_entry_player) == 1)
            RowShow(row, "Left/Entry", true);
        // New means joined after the viewer's last visit; a joining time equal to it does not
        // count.
        RowShow(row, "Left/New", member.GetPropTable(prop::clan_joined_at) > lastVisitTime);
        const bool own = member.GetPlayerNo() == AuthConnector::playerID;
        const GameObject edit = RowChild(row, "Edit");
        // The edit button gets its collider and message here, and only for a member the viewer
        // outranks and who is not the viewer. The message calls OnClanMember on this screen by its
        // script name.
        if (!own && EditOpen(viewer, authority) && edit) {
            UITools::AddWidgetCollider(edit);
            if (UIButtonMessage* message = UITools::AddMissingComponent<UIButtonMessage>(edit)) {
                message->target = OrvexEngine::ScriptBehaviour(this).gameObject();
                message->functionName = Orvex::ManagedStringFromUTF8(ScriptMethodName<&UIClanMember::OnClanMember>());
            }
            if (UIButtonColor* colour = UITools::AddMissingComponent<UIButtonColor>(edit))
                colour->pressed = kMemberPressedGrey;
        } else if (!(viewer == kMemberMaster && authority == kMemberMaster && !own)) {
            // A sub-master looking at another sub-master gets the dimmed button. The case left out
            // is a master looking at another player of master rank, whose button is neither opened
            // nor dimmed.
            RowShow(row, "Edit/Dim", true);
        }
        if (own)
            RowShow(row, "Edit/Dim", true);
        else
            RowShow(row, "Left/Dim", true);
        // Rows load one after another, so a long list takes the sum of its rows' loading times
        // before it shows.
        co_yield WaitForCoroutine(self, ShowRowPlayer(self, row, member.GetPlayerNo(), titleCar,
                                                      member.GetPropTable(prop::car_lv),
                                                      ToUTF8(member.GetTextTable(prop::country_code))));
        if (!self)
            co_return;
    }
    co_yield WaitForEndOfFrame();
    // The layout is asked for once all rows exist, and a further frame end passes before the list
    // is shown.
    if (UIGrid* grid = trGrid ? trGrid.gameObject().GetComponent<UIGrid>() : nullptr)
        grid->repositionNow = true;
    co_yield WaitForEndOfFrame();
    if (goScroll)
        goScroll.SetActive(true);
    ShowClanInvite();
    if (goPanelTop)
        goPanelTop.SetActive(true);
    if (goPanel)
        goPanel.SetActive(true);
    // Reached with an empty list or no clan too, so the fill is finished whenever the screen is
    // still there.
    FinishFill();
}

void UIClanMember::ShowClanInvite() {
    const ClanState* clan = ClanManager::GetState();
    // The lower bound keeps out negative ranks, the upper one ranks below high class.
    const bool invites = clan != nullptr && clan->mClanAuthority >= kMemberMaster && clan->mClanAuthority <= kMemberHighClass;
    if (const GameObject invite = goPanelTop ? UITools::FindChild(goPanelTop, "Invite") : GameObject())
        invite.SetActive(invites);
}

void UIClanMember::OnInvite() {
    Gated<&UIClanMember::ChangeInviteButton>();
}

// Loads a pop-up prefab from the clan bundle and adds it beside the screen. The result goes into
// added, a reference into the calling coroutine's frame, so the caller has to wait for this
// coroutine before leaving. A failed load leaves it empty.
Orvex::ManagedCoroutine UIClanMember::AddPopup(const char* assetName, GameObject& added) {
    // The holder is shared with the loader's callback, so it lives as long as either side needs
    // it.
    const auto kept = std::make_shared<ManagedRef<GameObject>>();
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              AssetBundleManager::LoadPrefab<Orvex::GameObjectLayout>(
                                  Orvex::ManagedStringFromUTF8(kClanBundle), Orvex::ManagedStringFromUTF8(assetName),
                                  AssetBundleManager::KeepPrefabIn(kept)));
    const GameObject prefab = kept->Get();
    added = prefab ? UITools::AddChild(ClanWidgets::ParentOf(*this), prefab) : GameObject();
}

Orvex::ManagedCoroutine UIClanMember::ChangeInviteButton() {
    GameObject popup;
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), AddPopup("ClanInvitePopup", popup));
    UIClanInvitePopup* invite = popup ? popup.GetComponent<UIClanInvitePopup>() : nullptr;
    // A pop-up that did not come leaves nothing to wait for: the screen takes presses again.
    if (invite == nullptr) {
        if (popup)
            UITools::Destroy(popup);
        enableClick = true;
        co_return;
    }
    // On this path enableClick is left as it is; the pop-up's closing hook reports to
    // OnInvitePopupClose.
    invite->clanMember = this;
}

void UIClanMember::ShowClanInviteResult(int32_t resultCode, const std::string& nickname) {
    int32_t popupType = ClanFrame::kPopupDefault;
    const std::string text = InviteText(resultCode, nickname, popupType);
    enableClick = false;
    // Subscribed before the pop-up opens, so that its answer finds a handler. Both answers go to
    // OnOkBtn, as there is nothing to choose.
    m_popupSubscription.Subscribe(popupUIManager, this, &UIClanMember::OnOkBtn, &UIClanMember::OnOkBtn);
    ClanFrame::OpenSingle(*this, Localization::Localize("CLAN_INVITEMEMBER_BTN").c_str(), text, popupType);
}

void UIClanMember::OnOkBtn(int32_t popupType) {
    if (popupType == ClanFrame::kPopupDefault) {
        // An answer that TakeOwnPopup turns down changes nothing: the subscription stays and
        // presses stay closed.
        if (!TakeOwnPopup(popupType))
            return;
        RemovePopupDelegate();
        enableClick = true;
        return;
    }
    // Other types, such as the no-clan pop-up from an invite, are left to the base screen.
    ClanScreen::OnOkBtn(popupType);
}

void UIClanMember::OnClanMember(GameObject go) {
    if (!enableClick)
        return;
    enableClick = false;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(ChangeEditButton(go).ToManagedObject());
}

Orvex::ManagedCoroutine UIClanMember::ChangeEditButton(GameObject goButton) {
    // The pressed object is the row's "Edit" child, so the row that carries the number is its
    // parent.
    const Transform parent = goButton ? goButton.transform().parent() : Transform();
    const std::string name = parent ? Orvex::ManagedStringToUTF8(parent.name()) : std::string();
    int32_t index = -1;
    // A name that is not a number leaves index at -1, which is refused below; "7" gives 7.
    std::from_chars(name.data(), name.data() + name.size(), index);
    ClanState* clan = ClanManager::GetState();
    if (clan == nullptr || index < 0) {
        enableClick = true;
        co_return;
    }
    // Set before the pop-up is loaded, so the chosen member is already in the clan state when the
    // pop-up comes up.
    clan->mEditMemberIndex = index;
    GameObject popup;
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), AddPopup("ClanMemberManagePopup", popup));
    UIClanMemberManage* manage = popup ? popup.GetComponent<UIClanMemberManage>() : nullptr;
    if (manage == nullptr) {
        if (popup)
            UITools::Destroy(popup);
        enableClick = true;
        co_return;
    }
    // Presses stay closed while the pop-up is up, until it calls the memberScreenInput hook or a
    // reload finishes its fill.
    manage->mClanMemer = this;
}

// Clears the rows at once and requests the list anew, unlike ShowClanMemberList, which reuses the
// one held.
void UIClanMember::Reload() {
    if (trGrid)
        for (int32_t index = trGrid.childCount() - 1; index >= 0; --index)
            OrvexEngine::Object::Destroy(trGrid.GetChild(index).gameObject());
    RequestMembers();
}

void UIClanMember::Destroy() {
    // The pop-up and back key handlers go first, so that neither can call into a screen being
    // destroyed.
    RemovePopupDelegate();
    RemoveBackKey();
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
    UIClanAtlasLoader::UnloadAtlas(atlasClan);
}

ORVEX_SCRIPT_CLASS(UIClanMember) {
    // The pop-ups over the screen report back to it.
    UIClanInvitePopup::inviteResult = [](Orvex::ScriptBehaviourLayout* screen, int32_t result, const std::string& nickname) {
        // The hooks capture no screen and cast the one they are handed without a check, so a
        // pop-up must pass a UIClanMember.
        static_cast<UIClanMember*>(screen)->ShowClanInviteResult(result, nickname);
    };
    UIClanInvitePopup::inviteClosed = [](Orvex::ScriptBehaviourLayout* screen) {
        static_cast<UIClanMember*>(screen)->OnInvitePopupClose();
    };
    UIClanMemberManage::memberScreenInput = [](Orvex::ScriptBehaviourLayout* screen) {
        static_cast<UIClanMember*>(screen)->enableClick = true;
    };
    UIClanMemberManage::memberScreenReload = [](Orvex::ScriptBehaviourLayout* screen) {
        static_cast<UIClanMember*>(screen)->Reload();
    };
    UIClanMemberManage::memberScreenDestroy = [](Orvex::ScriptBehaviourLayout* screen) {
        static_cast<UIClanMember*>(screen)->Destroy();
    };
    // Methods called by name have to be listed here, such as OnClanMember, which the edit buttons
    // reach through their message component.
    DefineScriptClass<Self, ClanScreenLayout>(image, nameSpace, "UIClanMember")
        ORVEX_FIELD(clanMgr)
        ORVEX_FIELD(trGrid)
        ORVEX_SERIALIZED_FIELD(goScroll)
        ORVEX_SERIALIZED_FIELD(prefMemberItem)
        ORVEX_SERIALIZED_FIELD(goPanel)
        ORVEX_SERIALIZED_FIELD(goPanelTop)
        ORVEX_SERIALIZED_FIELD(labelMemberCount)
        ORVEX_SERIALIZED_FIELD(toggleMemberTab)
        ORVEX_SERIALIZED_FIELD(toggleJoinTab)
        ORVEX_SERIALIZED_FIELD(goClanJoin)
        ORVEX_FIELD(mIsShowRequestJoinList)
        ORVEX_FIELD(clanJoinPageIndex)
        ORVEX_METHOD(Start2)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(ChangeBackButton)
        ORVEX_METHOD(OnInvite)
        ORVEX_METHOD(ChangeInviteButton)
        ORVEX_METHOD(OnClanMember)
        ORVEX_METHOD(Reload)
        ORVEX_METHOD(OpenClanMemberList)
        ORVEX_METHOD(OpenClanJoinList)
        ORVEX_METHOD(PrevJoinPage)
        ORVEX_METHOD(NextJoinPage)
        ORVEX_METHOD(RefreshJoinPage)
        ORVEX_METHOD(SetMemberInfo);
}

} // namespace Game
