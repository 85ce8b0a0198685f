// Assets/lobby/UIMainTimeLineRooms.cpp
// The chat panel's All and League tabs: the public room and the room of the player's league group,
// their events, their lines as entries (each list settles one entry above its limit) and sending.
// A room the chat is not signed in for yet is entered again after a wait that doubles from 1 s to
// 30 s, until the tear-down.
#include "Assets/clan/UIClanTimeLineTable.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/hub/MirvenChattingHelper.h"
#include "Assets/kit/Waits.h"
#include "Assets/lobby/UIMainTimeLine.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/league/game_league_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <charconv>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using H = MirvenChattingHelper;

// The chat client is not signed in yet.
constexpr int32_t kNotLoggedIn = 910;

// The panel whose handlers the rooms hold: static data, which the collector scans. The room
// handlers outlive a panel (the failed-entry one even its leave), so they look it up here.
UIMainTimeLine* g_RoomPanel = nullptr;

// Null when no panel has entered a room, when its engine object is gone or when it is torn down.
// The pointer is tested first, since the other two tests read through it.
UIMainTimeLine* RoomPanel() {
    return g_RoomPanel != nullptr && OrvexEngine::Object(g_RoomPanel) && !g_RoomPanel->m_TornDown ? g_RoomPanel
                                                                                                  : nullptr;
}

// The panel is looked up when the event arrives, not when the room was entered, so an event that
// comes after the release is dropped. The handler is a template argument, which lets the room
// lambdas capture nothing.
template <auto Handler, typename... Arguments>
void ToPanel(Arguments&&... arguments) {
    if (UIMainTimeLine* panel = RoomPanel())
        (panel->*Handler)(std::forward<Arguments>(arguments)...);
}

// The room's five handlers, each reaching the panel that entered it last.
template <auto Entered, auto Failed, auto Incoming, auto Disconnected, auto Reconnected>
void EnterWith(UIMainTimeLine* panel, const H::RoomName& room) {
    // Set before the call, so that a handler run from inside EnterRoom already finds the panel.
    // Both rooms share this one pointer.
    g_RoomPanel = panel;
    H::Instance()->EnterRoom(
        room, [](const H::RoomName& name) { ToPanel<Entered>(name); },
        [](const H::RoomName& name, int32_t code, const std::string& text) { ToPanel<Failed>(name, code, text); },
        [](const H::RoomName& name, const std::vector<ChattingMessage>& lines) { ToPanel<Incoming>(name, lines); },
        [](const H::RoomName& name) { ToPanel<Disconnected>(name); },
        [](const H::RoomName& name) { ToPanel<Reconnected>(name); });
}

// The whole text must be one number that fits 64 bits. A missing key, 12x or an overflowing value
// all give 0, and then any later time counts as new.
int64_t StoredTime(const char* key) {
    const std::string text = Orvex::ManagedStringToUTF8(OrvexEngine::PlayerPrefs::GetString(key, "0"));
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// A missing object or toggle counts as not selected, so MarkUnseen still tries to show the mark.
bool IsSelected(const GameObject& toggleObject) {
    UIToggle* toggle = toggleObject ? toggleObject.GetComponent<UIToggle>() : nullptr;
    return toggle != nullptr && toggle->get_value();
}

std::string InputText(const Transform& input) {
    UIInput* field = input ? input.gameObject().GetComponent<UIInput>() : nullptr;
    return field != nullptr ? Orvex::ManagedStringToUTF8(field->get_value()) : std::string();
}

void ClearInput(const Transform& input) {
    if (UIInput* field = input ? input.gameObject().GetComponent<UIInput>() : nullptr)
        field->set_value(Orvex::ManagedStringFromUTF8(""));
}

} // namespace

// Positions are still the old ones when this returns. Code that measures or scrolls the list has
// to wait some frames first.
void UIMainTimeLine::Relayout(const Transform& grid) {
    if (UIClanTimeLineTable* table = grid ? grid.gameObject().GetComponent<UIClanTimeLineTable>() : nullptr)
        table->repositionNow = true;
}

UIMainTimeLine::RoomName UIMainTimeLine::RoomOf(Orvex::ManagedString* name) {
    return name != nullptr ? RoomName(Orvex::ManagedStringToUTF8(name)) : std::nullopt;
}

bool UIMainTimeLine::IsLeagueChatAvailable() {
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr || league->m_leagueProgress != 1)
        return false;
    // Missing league info counts as league 0, which the test below refuses.
    const int32_t leagueNo = league->m_leagueInfo != nullptr ? league->m_leagueInfo->GetPropTable(brask::prop::league_no)
                                                             : 0;
    return leagueNo >= 1 && league->m_classNo >= 1 && league->m_leagueGroupNo >= 1;
}

// League 3, class 2 and group 15 give "3_2_15". Without league state it is "0_0_0", which
// EnterLeagueRoom never uses because it checks IsLeagueChatAvailable first.
std::string UIMainTimeLine::LeagueRoomName() {
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr)
        return "0_0_0";
    const int32_t leagueNo = league->m_leagueInfo != nullptr ? league->m_leagueInfo->GetPropTable(brask::prop::league_no)
                                                             : 0;
    return std::to_string(leagueNo) + "_" + std::to_string(league->m_classNo) + "_" +
           std::to_string(league->m_leagueGroupNo);
}

void UIMainTimeLine::EnterLeagueRoom() {
    if (!IsLeagueChatAvailable())
        return;
    const std::string name = LeagueRoomName();
    roomName = Orvex::ManagedStringFromUTF8(name.c_str());
    // Not tested for null: IsLeagueChatAvailable has already returned false if there is no state.
    LeagueState* league = LeagueManager::GetState();
    // The last room's name is kept in the league manager's state, not in the panel. With "3_2_15"
    // stored and "3_2_16" now, the old room is left first; a retry under the same name leaves
    // nothing. The new name may be stored only after this comparison.
    if (!league->mRoomName.empty() && league->mRoomName != name)
        H::Instance()->LeaveRoom(league->mRoomName, [](const RoomName& room) {
            ToPanel<&UIMainTimeLine::OnLeaveLeagueRoom>(room);
        });
    league->mRoomName = name;
    EnterWith<&UIMainTimeLine::OnEnterLeagueRoom, &UIMainTimeLine::OnFailedToEnterLeagueRoom,
              &UIMainTimeLine::OnIncomingLeagueMessage, &UIMainTimeLine::OnDisconnectedLeagueRoom,
              &UIMainTimeLine::OnReconnectedLeagueRoom>(this, name);
    // Stays up until OnEnterLeagueRoom hides it; a failed entry does not take it down.
    if (goLeagueInit)
        goLeagueInit.SetActive(true);
}

// The public room has no name: nullopt stands for it here and in OnAllInput.
void UIMainTimeLine::EnterPublicRoom() {
    EnterWith<&UIMainTimeLine::OnEnterPublicRoom, &UIMainTimeLine::OnFailedToEnterPublicRoom,
              &UIMainTimeLine::OnIncomingPublicMessage, &UIMainTimeLine::OnDisconnectedPublicRoom,
              &UIMainTimeLine::OnReconnectedPublicRoom>(this, std::nullopt);
    if (goAllInit)
        goAllInit.SetActive(true);
}

// Clears the pointer only if this panel still holds it. If another panel has entered a room since,
// that one goes on getting its events.
void UIMainTimeLine::ReleaseRooms() {
    if (g_RoomPanel == this)
        g_RoomPanel = nullptr;
}

void UIMainTimeLine::OnEnterLeagueRoom(const RoomName&) {
    m_LeagueRetrySeconds = kFirstRetrySeconds;
    if (goLeagueInit)
        goLeagueInit.SetActive(false);
}

void UIMainTimeLine::OnEnterPublicRoom(const RoomName&) {
    m_PublicRetrySeconds = kFirstRetrySeconds;
    if (goAllInit)
        goAllInit.SetActive(false);
}

void UIMainTimeLine::OnFailedToEnterLeagueRoom(const RoomName&, int32_t errorCode, const std::string&) {
    RoomFailed(true, errorCode);
}

void UIMainTimeLine::OnFailedToEnterPublicRoom(const RoomName&, int32_t errorCode, const std::string&) {
    RoomFailed(false, errorCode);
}

// Entering again at once would ask the chat every frame while it signs in: each wait doubles.
void UIMainTimeLine::RoomFailed(bool league, int32_t errorCode) {
    // Only the sign-in error is worth waiting out. After any other code no new entry is scheduled.
    if (errorCode != kNotLoggedIn)
        return;
    // A reference, so that each room doubles its own wait. The current value is copied before the
    // doubling: failures in a row wait 1, 2, 4, 8, 16 and then 30 s, since 32 is cut to the
    // longest wait.
    float& wait = league ? m_LeagueRetrySeconds : m_PublicRetrySeconds;
    const float seconds = wait;
    wait = std::min(wait * 2, kLongestRetrySeconds);
    Run(RetryEnterRoom(league, seconds));
}

Orvex::ManagedCoroutine UIMainTimeLine::RetryEnterRoom(bool league, float seconds) {
    co_yield WaitForSeconds(seconds);
    // The tear-down may have come during the wait, so this is tested after it. The league room's
    // name is then worked out anew, which follows a group that changed meanwhile.
    if (m_TornDown)
        co_return;
    if (league)
        EnterLeagueRoom();
    else
        EnterPublicRoom();
}

// The lines are copied into the coroutine's own parameter, because it adds them over several
// frames and the handler's list need not live that long.
void UIMainTimeLine::OnIncomingLeagueMessage(const RoomName&, const std::vector<ChattingMessage>& messageList) {
    Run(AddIncomingMsg(MsgType::LEAGUE, messageList));
}

void UIMainTimeLine::OnIncomingPublicMessage(const RoomName&, const std::vector<ChattingMessage>& messageList) {
    Run(AddIncomingMsg(MsgType::PUBLIC, messageList));
}

void UIMainTimeLine::OnDisconnectedLeagueRoom(const RoomName&) {}

void UIMainTimeLine::OnDisconnectedPublicRoom(const RoomName&) {}

// The entries from before the break are cleared only now; while disconnected they stay readable.
void UIMainTimeLine::OnReconnectedLeagueRoom(const RoomName&) {
    Run(RemoveMessage(trLeagueGrid));
}

void UIMainTimeLine::OnReconnectedPublicRoom(const RoomName&) {
    Run(RemoveMessage(trAllGrid));
}

void UIMainTimeLine::OnLeaveLeagueRoom(const RoomName&) {}

// A writer id that is no decimal number names another player.
bool UIMainTimeLine::IsLocalWriter(const std::string& userId) const {
    int64_t id = 0;
    const auto [end, error] = std::from_chars(userId.data(), userId.data() + userId.size(), id);
    return error == std::errc() && end == userId.data() + userId.size() && id == AuthConnector::playerID;
}

// An equal time counts as seen, so lines delivered again do not mark twice. With 100 stored, lines
// of 90, 100 and 105 mark only for 105, which is then stored. The time is stored even when the
// player is looking at the tab, so that line will not mark later either.
void UIMainTimeLine::MarkUnseen(const char* timeKey, int64_t time, const char* tab) {
    if (time <= StoredTime(timeKey))
        return;
    OrvexEngine::PlayerPrefs::SetString(timeKey, std::to_string(time));
    const std::string toggle = std::string("base_top/Tab/") + tab;
    // Mark and arrow are decided apart: with the panel closed and this tab selected, only the
    // arrow blinks.
    if (!IsSelected(ChatBaseChild(toggle.c_str())))
        if (const GameObject mark = ChatBaseChild((toggle + "/New").c_str()))
            mark.SetActive(true);
    if (!isChatOpen)
        TweenAlphaArrow();
}

Orvex::ManagedCoroutine UIMainTimeLine::ScrollToTopWhenItOverflows(Transform grid, GameObject scroll) {
    UIScrollView* view = scroll ? scroll.GetComponent<UIScrollView>() : nullptr;
    // A list that fits its view is left alone. The bar is moved only after the new layout has
    // settled, since its value is relative to the content's size.
    if (view == nullptr || !view->get_shouldMove())
        co_return;
    Relayout(grid);
    for (int32_t frame = 0; frame < kFramesToSettle; ++frame)
        co_yield WaitForEndOfFrame();
    if (view->verticalScrollBar != nullptr)
        view->verticalScrollBar->set_value(0);
}

Orvex::ManagedCoroutine UIMainTimeLine::AddIncomingMsg(MsgType type, std::vector<ChattingMessage> cmList) {
    const bool league = type == MsgType::LEAGUE;
    // Any other type value adds nothing, so below this line not league means public.
    if (!league && type != MsgType::PUBLIC)
        co_return;
    const Transform grid = league ? trLeagueGrid : trAllGrid;
    const GameObject scroll = league ? goLeagueScroll : goAllScroll;
    const int32_t limit = league ? MAX_LEAGUE_MSG_COUNT : MAX_PUBLIC_MSG_COUNT;
    UIClanTimeLineTable* table = grid ? grid.gameObject().GetComponent<UIClanTimeLineTable>() : nullptr;
    for (const ChattingMessage& line : cmList) {
        // Tested before the line goes in, one leaving a line: the list settles at one above its limit.
        if (table != nullptr) {
            ListOf<Transform>* children = table->get_children();
            // For League, 25 entries pass the test and become 26; at 26 the first one goes and the
            // new line makes 26 again. At most one entry leaves per line, so a longer list would
            // not shrink.
            if (UIList::Count(children) > limit)
                UITools::Destroy(UIList::At(children, 0).gameObject());
        }
        AddMessageObj(line, type);
        // The player's own line scrolls the list and never marks. Lines of others mark only in
        // League: the public room sets neither a tab mark nor the arrow.
        if (IsLocalWriter(line.UserId()))
            co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), ScrollToTopWhenItOverflows(grid, scroll));
        else if (league)
            MarkUnseen("NewLeagueTimeStamp", line.Timestamp(), "League");
        Relayout(grid);
        // One line per frame, which gives the table its update before the next line's count is
        // taken.
        co_yield WaitForEndOfFrame();
    }
}

// Static, with the grid held by value: it uses nothing of the panel across the wait.
Orvex::ManagedCoroutine UIMainTimeLine::RemoveMessage(Transform trGrid) {
    if (!trGrid)
        co_return;
    ClanManager::RemoveChildren(trGrid);
    Relayout(trGrid);
    co_yield WaitForEndOfFrame();
}

// The input is cleared right after the call, without waiting for an answer as the Clan tab does,
// so a line that fails to go out is not kept.
void UIMainTimeLine::OnAllInput() {
    const std::string text = InputText(trAllInput);
    if (text.empty())
        return;
    H::Instance()->SendChattingMessage(std::nullopt, text);
    ClearInput(trAllInput);
}

void UIMainTimeLine::OnLeagueInput() {
    const std::string text = InputText(trLeagueInput);
    if (text.empty())
        return;
    // Uses the name kept by the last EnterLeagueRoom instead of building it again, so the line
    // goes to the room that was entered even if the group has changed since.
    H::Instance()->SendChattingMessage(RoomOf(roomName), text);
    ClearInput(trLeagueInput);
}

} // namespace Game
