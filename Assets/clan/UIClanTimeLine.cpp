// Assets/clan/UIClanTimeLine.cpp
#include "Assets/clan/UIClanTimeLine.h"

#include "Assets/clan/ClanComponentAlive.h"
#include "Assets/clan/ClanMainScreenPartsDoor.h"
#include "Assets/clan/UIClanTimeLineAnswers.h"
#include "Assets/clan/UIClanTimeLineScreen.h"
#include "Assets/clan/UIClanTimeLineTable.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/data/ClanManager.h"
#include "Assets/hub/MirvenAPIListener.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/startup/TweenRotation360.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIDragScrollView.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIProgressBar.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using Json = nlohmann::json;

// Keeps the clan's chat in step with the hub. Start registers a receiver and opens the session or
// asks for the list. The hub's answers mostly lead to another list request, and the list that
// comes back runs AddNewMsgList, which stores new messages in the shared ClanState and draws them
// as rows while the chat is open. Because the messages live in that state and not in the rows,
// closing the chat destroys the rows and SetTimelineMsg builds them again. Sending has its own
// small state: isSending blocks a second send, and m_PendingBody keeps the text until the hub
// confirms it, so that a failed line can go again.
constexpr const char* kClanNoticeMark = "cht_mark_1_clan";

// An empty parent or a path that is not found gives an empty object, which ShowObject and
// SetTimeLineText accept, so callers can pass the result on without a test.
GameObject TimeLineChild(const Transform& parent, const char* path) {
    const Transform found = parent ? parent.Find(OrvexEngine::String(path)) : Transform();
    return found ? found.gameObject() : GameObject();
}

void ShowObject(const GameObject& object, bool shown) {
    if (object)
        object.SetActive(shown);
}

// Markup off for what another player wrote: a name or a line cannot colour itself.
void SetTimeLineText(const GameObject& object, const std::string& text, bool markup) {
    UILabel* label = object ? object.GetComponent<UILabel>() : nullptr;
    if (label == nullptr)
        return;
    label->markup = markup;
    label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

// Null when the transform is empty or carries no UIInput; callers test for it.
UIInput* InputOf(const Transform& input) {
    return input ? input.gameObject().GetComponent<UIInput>() : nullptr;
}

UIScrollView* ScrollViewOf(const GameObject& scroll) {
    return scroll ? scroll.GetComponent<UIScrollView>() : nullptr;
}

} // namespace

// There are three cases by the manager's two flags. With neither set, the session is opened with
// the clan number as its name. With the session ready, the list is asked for at once. While a
// session is still being opened nothing is sent here, since OnInitTimeline asks for the list when
// the answer arrives.
void UIClanTimeLine::Start() {
    ScreenController::Start();
    clanMgr = ClanManager::get_instance();
    if (const GameObject popup = GameObject::Find("Panel-Popup"))
        popupUIManager = popup.GetComponent<PopupUIManager>();
    // The receiver is registered before a request goes out, so that the answer finds someone to
    // take it.
    if (VUXMirvenHubListener* hub = VUXMirvenHubListener::get_instance())
        hub->RegisterTimeline(&m_Answers.Get(this));
    const ClanState* state = ClanManager::GetState();
    if (clanMgr == nullptr || state == nullptr)
        return;
    // The flags sit on the manager and not on this component, so a chat made anew while the
    // session is being opened or stands does not open it again.
    if (!clanMgr->timeLineInitialized && !clanMgr->timeLineInitializing) {
        MirvenHubPlugin::InitTimelineSession(std::to_string(state->mClanNo));
        clanMgr->timeLineInitializing = true;
    } else if (clanMgr->timeLineInitialized && !clanMgr->timeLineInitializing) {
        MirvenHubPlugin::GetTimelineList();
    }
}

// A component that goes without its tear-down leaves no receiver behind that the hub would call.
void UIClanTimeLine::OnDestroy() {
    ScreenController::OnDestroy();
    RemovePopupDelegate();
    // Only the component's own receiver is taken out. When another chat has registered since,
    // uiTimeline differs from this one and stays. The comparison needs m_Answers, which is why its
    // release comes last.
    if (m_Answers.IsMade() && VUXMirvenHubListener::listener != nullptr &&
        VUXMirvenHubListener::listener->uiTimeline == m_Answers.Share().get())
        VUXMirvenHubListener::listener->UnregisterTimeline();
    m_Answers.Release();
}

void UIClanTimeLine::Run(Orvex::ManagedCoroutine routine) {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(routine.ToManagedObject());
}

// The answer's text is not read; its arrival is the signal that the first list can be asked for.
void UIClanTimeLine::OnInitTimeline(const std::string&) {
    MirvenHubPlugin::GetTimelineList();
}

// The waiting mark goes even when the answer cannot be parsed, in which case nothing else changes.
// The parsed list is handed to the coroutine as a shared pointer, as it has to outlive this call
// by several frames.
void UIClanTimeLine::OnGetTimelineList(const std::string& msg) {
    ShowObject(goPanelInitializing, false);
    if (std::shared_ptr<Json> list = ClanManager::ParseTimeline(msg))
        Run(AddNewMsgList(std::move(list)));
}

// The new-message icon is raised only while the chat is closed. The list is asked for in both
// cases, because the message itself comes with that answer and not with this one.
void UIClanTimeLine::OnNewTimeline(const std::string&) {
    if (!isChatOpen)
        ChangeMiniChatSprite(true);
    MirvenHubPlugin::GetTimelineList();
}

void UIClanTimeLine::OnRefreshTimeline(const std::string&) {
    ShowObject(goPanelInitializing, false);
    MirvenHubPlugin::GetTimelineList();
}

// An answer that arrives while nothing is being sent is dropped. The sent line is not drawn here:
// it comes back from the hub in the list requested here and is then added like the others. The
// input is cleared on success and not on sending, so a failed text stays in the field.
void UIClanTimeLine::OnSendTimelineMessage(const std::string&) {
    if (!isSending)
        return;
    MirvenHubPlugin::GetTimelineList();
    if (UIInput* input = InputOf(trInput))
        input->set_value(Orvex::ManagedStringFromUTF8(""));
    isSending = false;
    m_PendingBody = nullptr;
    ShowObject(goPanelSending, false);
    if (trSendingMsg)
        ShowObject(trSendingMsg.gameObject(), false);
}

// isSending is cleared but m_PendingBody is kept, since OnResend needs the first false and the
// second filled. The error pop-up comes up even when there is no sending row to show.
void UIClanTimeLine::OnFailedToSendTimelineMessage(const std::string&) {
    isSending = false;
    ShowObject(goPanelSending, false);
    // The failed line waits on the sending row, whose resend sends its body again.
    if (trSendingMsg && m_PendingBody != nullptr) {
        // With exceptions turned off, a body that does not parse gives a discarded value, which is
        // no object, and the row shows an empty text. The key is tested before it is read, because
        // operator[] on a const object must not be asked for a missing key. From
        // {"type":0,"msg":"hi"} the row shows hi.
        const Json body = Json::parse(Orvex::ManagedStringToUTF8(m_PendingBody), nullptr, false);
        const std::string text = body.is_object() && body.contains("msg") && body["msg"].is_string()
                                     ? body["msg"].get<std::string>()
                                     : std::string();
        SetTimeLineText(TimeLineChild(trSendingMsg, "msg"), text, false);
        ShowObject(trSendingMsg.gameObject(), true);
    }
    ShowSendingError();
}

// ordered_json keeps the keys as inserted, while the plain json type sorts them by name and would
// put "msg" before "type". Quotes and line breaks in the text are escaped by dump(), which throws
// on text that is not valid UTF-8.
std::string UIClanTimeLine::MemberMessageBody(const std::string& text) {
    // Exactly these two keys in this order, as the hub's other clients read them.
    return nlohmann::ordered_json{{"type", kMemberMessage}, {"msg", text}}.dump();
}

void UIClanTimeLine::OnInput() {
    if (isSending)
        return;
    // A missing input reads as an empty text and sends nothing. Only a wholly empty text is
    // refused; one made of blanks is sent.
    UIInput* input = InputOf(trInput);
    const std::string text = input != nullptr ? Orvex::ManagedStringToUTF8(input->get_value()) : std::string();
    if (text.empty())
        return;
    const std::string body = MemberMessageBody(text);
    ShowObject(goPanelInitializing, false);
    ShowObject(goPanelSending, true);
    // The flag and the body are set before the hub is called, so an answer that comes during the
    // call already finds them; OnSendTimelineMessage would drop it otherwise. A body left from an
    // earlier failure is replaced here.
    isSending = true;
    m_PendingBody = Orvex::ManagedStringFromUTF8(body.c_str());
    MirvenHubPlugin::SendTimelineMessage(body);
}

// The pending body goes again, once: a resend while one is under way sends nothing.
void UIClanTimeLine::OnResend() {
    if (!trSendingMsg || isSending || m_PendingBody == nullptr)
        return;
    const GameObject spinner = TimeLineChild(trSendingMsg, "resend/Sprite");
    if (TweenRotation360* spin = spinner ? spinner.GetComponent<TweenRotation360>() : nullptr)
        OrvexEngine::ScriptBehaviour(spin).enabled(true);
    // As in OnInput, the flag is raised before the call. The kept body is sent unchanged and stays
    // in m_PendingBody, so a second failure can be resent too.
    isSending = true;
    ShowObject(goPanelSending, true);
    MirvenHubPlugin::SendTimelineMessage(Orvex::ManagedStringToUTF8(m_PendingBody));
}

// Without a pop-up manager, which Start looks up by object name, the failure shows on the sending
// row alone.
void UIClanTimeLine::ShowSendingError() {
    if (popupUIManager == nullptr)
        return;
    // The handlers are in place before the pop-up opens. Both buttons lead to OnOkBtn, which takes
    // the subscription off again, so it lasts no longer than the pop-up it was made for.
    m_popupSubscription.Subscribe(popupUIManager, this, &UIClanTimeLine::OnOkBtn, &UIClanTimeLine::OnOkBtn);
    popupUIManager->OpenSinglePopup(Localization::Localize("CLAN_TIMELINE_FAIL"),
                                    Localization::Localize("CLAN_TIMELINE_POPUP_FAIL"),
                                    Localization::Localize("OK"), kPopupDefault, this);
}

void UIClanTimeLine::OnOkBtn(int32_t) {
    RemovePopupDelegate();
}

// Called from OnDestroy and DestroyTimeLine as well as from the pop-up's buttons, so it also runs
// when no pop-up was opened.
void UIClanTimeLine::RemovePopupDelegate() {
    m_popupSubscription.Unsubscribe();
}

// With false nothing happens here; the main screen puts its icon back itself when the chat opens
// or closes. The owner is tested first because ownerClanner is a bare pointer and the main screen
// may have gone before the chat.
void UIClanTimeLine::ChangeMiniChatSprite(bool newMsg) {
    if (newMsg && ClanComponentAlive(ownerClanner))
        ownerClanner->OnNewTimeLineMessage();
}

// This only raises a flag which the table acts on at its next update. Code that depends on the new
// positions has to wait some frames after it, as the callers do with kFramesToSettle.
void UIClanTimeLine::Relayout() const {
    if (UIClanTimeLineTable* table = trGrid ? trGrid.gameObject().GetComponent<UIClanTimeLineTable>() : nullptr)
        table->repositionNow = true;
}

// The whole text has to be a number that fits 64 bits. An empty id, one such as 12a or one that
// overflows counts as another player's, and its row is then drawn with markup off.
bool UIClanTimeLine::IsOwn(const std::string& userId) const {
    int64_t id = 0;
    const auto [end, error] = std::from_chars(userId.data(), userId.data() + userId.size(), id);
    return error == std::errc() && end == userId.data() + userId.size() && id == AuthConnector::playerID;
}

// Whether the message is the player's own decides both the template and the markup of text and
// nickname.
void UIClanTimeLine::AddMessaegObj(const TimeLineMsg& msg) {
    if (!trGrid)
        return;
    const bool own = IsOwn(msg.userId);
    const GameObject row = UITools::AddChild(trGrid.gameObject(), own ? prefMyMsg : prefOtherMsg);
    if (!row)
        return;
    // The name is more than a label: the table sorts the rows by it, and AddNewMsgList finds the
    // oldest row by it. Changing its form means changing both.
    row.name(std::to_string(msg.createTime));
    const Transform at = row.transform();
    SetTimeLineText(TimeLineChild(at, "Bg/msg"), msg.msg, own);
    SetTimeLineText(TimeLineChild(at, "Bg/nickname"), msg.nickname, own);
    SetTimeLineText(TimeLineChild(at, "ago"), ClanManager::CreateTimeToString(msg.createTime), true);
    // Clan notices use the same templates as members' messages and differ by this icon.
    if (msg.type == kClanMessage) {
        const GameObject icon = TimeLineChild(at, "Bg/Icon");
        if (UISprite* mark = icon ? icon.GetComponent<UISprite>() : nullptr)
            mark->spriteName = Orvex::ManagedStringFromUTF8(kClanNoticeMark);
    }
    const GameObject background = TimeLineChild(at, "Bg");
    const GameObject text = TimeLineChild(at, "Bg/msg");
    UISprite* bubble = background ? background.GetComponent<UISprite>() : nullptr;
    UILabel* label = text ? text.GetComponent<UILabel>() : nullptr;
    // The bubble's height in the template already counts for one line, so one font size is taken
    // off the drawn height and 10 is added. A text drawn 60 high in font size 20 makes the bubble
    // 60 - 20 + 10 = 50 higher; a single line of 20 makes it 10 higher. Fill() runs before the
    // height is read, as the text was only just set.
    if (bubble != nullptr && label != nullptr) {
        label->Fill();
        bubble->height += static_cast<int32_t>(label->get_drawnHeight()) - label->fontSize + 10;
    }
    // The templates are hidden in the prefab, so the copy has to be switched on. The collider is
    // added after the bubble has its final height.
    row.SetActive(true);
    UITools::AddWidgetCollider(row);
    UITools::AddMissingComponent<UIDragScrollView>(row);
}

// Each list the hub answers holds what it had not handed out before, but a second component of
// the session reads it from the start again: an entry whose id is held already is not taken twice.
// An open chat takes each new entry as a row, its first too: an empty chat shows the line just sent.
Orvex::ManagedCoroutine UIClanTimeLine::AddNewMsgList(std::shared_ptr<Json> timelineList) {
    for (const Json& entry : *timelineList) {
        // The state is fetched again for each entry, since frames can pass between two entries and
        // the clan state may be gone by then.
        ClanState* state = ClanManager::GetState();
        if (state == nullptr)
            co_return;
        std::vector<std::shared_ptr<TimeLineMsg>>& messages = state->mTimelineMessages;
        // An entry that cannot be read as a message is passed over, and the rest of the list still
        // counts.
        const std::optional<TimeLineMsg> message = ClanManager::TimelineMsgOf(entry);
        if (!message)
            continue;
        if (std::any_of(messages.begin(), messages.end(),
                        [&](const std::shared_ptr<TimeLineMsg>& held) { return held->id == message->id; }))
            continue;
        // No wait lies between the test for the id and this line, so a second list handled at the
        // same time finds the message already held.
        messages.push_back(std::make_shared<TimeLineMsg>(*message));
        // With a limit of 30, the 31st message pushes out the front one, which is the one stored
        // first. Its time is read before the erase, because the row is found by it afterwards.
        // With the chat closed there is normally no row and just the state shrinks.
        if (static_cast<int32_t>(messages.size()) > ClanManager::timelineMessageLimit) {
            const std::string oldest = std::to_string(messages.front()->createTime);
            messages.erase(messages.begin());
            if (const GameObject row = TimeLineChild(trGrid, oldest.c_str()))
                UITools::Destroy(row);
            Relayout();
            co_yield WaitForEndOfFrame();
        }
        // While the chat is closed the message is stored and not drawn; SetTimelineMsg draws it at
        // the next opening.
        if (!isChatOpen)
            continue;
        AddMessaegObj(*message);
        Relayout();
        for (int32_t frame = 0; frame < kFramesToSettle; ++frame)
            co_yield WaitForEndOfFrame();
        // The view moves for the player's own line alone. Another player's line leaves the scroll
        // position to the reader.
        if (IsOwn(message->userId))
            co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), ScrollToTopWhenItOverflows());
    }
}

// Ends at once, without waiting a frame, when the view reports that it need not move.
Orvex::ManagedCoroutine UIClanTimeLine::ScrollToTopWhenItOverflows() {
    UIScrollView* view = ScrollViewOf(goScroll);
    if (view == nullptr || !view->get_shouldMove())
        co_return;
    Relayout();
    for (int32_t frame = 0; frame < kFramesToSettle; ++frame)
        co_yield WaitForEndOfFrame();
    // The view is looked up again after the waits, since the pointer from before may no longer be
    // good.
    view = ScrollViewOf(goScroll);
    if (view != nullptr && view->verticalScrollBar != nullptr)
        view->verticalScrollBar->set_value(0);
}

void UIClanTimeLine::OnChatOpen() {
    // The clip range is multiplied in place, so it may be scaled only once. At a scale of 1.5 a
    // width of 400 becomes 600, and a second opening without the flag would make it 900. The flag
    // is set even when a panel is missing, so it is not tried again later.
    if (!clipInit) {
        const Transform ownerPanel = ClanComponentAlive(ownerClanner)
                                         ? OrvexEngine::ScriptBehaviour(ownerClanner).transform().Find("Panel")
                                         : Transform();
        UIPanel* panel = goScroll ? goScroll.GetComponent<UIPanel>() : nullptr;
        if (ownerPanel && panel != nullptr) {
            const OrvexEngine::Vector3 scale = ownerPanel.localScale();
            panel->clipRange = {panel->clipRange.x * scale.x, panel->clipRange.y * scale.y,
                                panel->clipRange.z * scale.x, panel->clipRange.w * scale.y};
        }
        clipInit = true;
    }
    Game::StartCoroutine<&UIClanTimeLine::SetTimelineMsg>(*this);
}

Orvex::ManagedCoroutine UIClanTimeLine::SetTimelineMsg() {
    const Transform parent = OrvexEngine::ScriptBehaviour(this).transform().parent();
    const Transform scaleFrom = parent ? parent.Find("Panel") : Transform();
    if (scaleFrom && trGrid) {
        const OrvexEngine::Vector3 scale = scaleFrom.localScale();
        trGrid.localScale({scale.x, scale.y, 0});
    }
    // The rows are rebuilt from the held messages, as OnChatClose destroyed those of the last
    // opening. The grid is expected to be empty here.
    if (const ClanState* state = ClanManager::GetState())
        for (const std::shared_ptr<TimeLineMsg>& message : state->mTimelineMessages)
            AddMessaegObj(*message);
    isChatOpen = true;
    ShowObject(goChatBase, true);
    // The waiting mark stays up until a list or refresh answer, a sent line or the closing of the
    // chat takes it down.
    if (clanMgr != nullptr && !clanMgr->timeLineInitialized)
        ShowObject(goPanelInitializing, true);
    if (trGrid)
        ShowObject(trGrid.gameObject(), true);
    Relayout();
    for (int32_t frame = 0; frame < kFramesToSettle; ++frame)
        co_yield WaitForEndOfFrame();
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), ScrollToTopWhenItOverflows());
    // The hub's refresh is opened after the rows have settled and the view has scrolled;
    // OnChatClose and DestroyTimeLine close it.
    MirvenHubPlugin::OpenRefreshTimeline();
}

// A send under way is not cancelled: only its mark goes, and isSending stays set until the hub
// answers. The messages stay in the clan state.
void UIClanTimeLine::OnChatClose() {
    if (isSending)
        ShowObject(goPanelSending, false);
    ShowObject(goPanelInitializing, false);
    isChatOpen = false;
    if (trGrid) {
        // Counting down keeps the remaining indices valid even if a child leaves the grid at once.
        for (int32_t index = trGrid.childCount() - 1; index >= 0; --index)
            OrvexEngine::Object::Destroy(trGrid.GetChild(index).gameObject());
        ShowObject(trGrid.gameObject(), false);
    }
    ShowObject(goChatBase, false);
    // The main screen takes presses again only after this call, as OnTimeLineClose sets its
    // enableClick.
    if (ClanComponentAlive(ownerClanner))
        ownerClanner->OnTimeLineClose();
    MirvenHubPlugin::CloseRefreshTimeline();
}

// Unlike OnDestroy, this takes the receiver out without comparing whose it is, so it belongs to
// the chat that is currently registered.
void UIClanTimeLine::DestroyTimeLine() {
    MirvenHubPlugin::CloseRefreshTimeline();
    if (VUXMirvenHubListener* hub = VUXMirvenHubListener::get_instance())
        hub->UnregisterTimeline();
    RemovePopupDelegate();
}

// The nine serialized fields are the ones UIClanTimeLineScreen.h binds to prefab objects, and the
// two lists have to agree. The plain fields are filled at run time.
ORVEX_SCRIPT_CLASS(UIClanTimeLine) {
    InstallClanMainScreenParts();
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIClanTimeLine")
        ORVEX_SERIALIZED_FIELD(prefOtherMsg)
        ORVEX_SERIALIZED_FIELD(prefMyMsg)
        ORVEX_SERIALIZED_FIELD(trGrid)
        ORVEX_SERIALIZED_FIELD(goScroll)
        ORVEX_SERIALIZED_FIELD(goChatBase)
        ORVEX_SERIALIZED_FIELD(trInput)
        ORVEX_SERIALIZED_FIELD(trSendingMsg)
        ORVEX_SERIALIZED_FIELD(goPanelSending)
        ORVEX_SERIALIZED_FIELD(goPanelInitializing)
        ORVEX_FIELD(isChatOpen)
        ORVEX_FIELD(isSending)
        ORVEX_FIELD(clipInit)
        ORVEX_FIELD(ownerClanner)
        ORVEX_FIELD(clanMgr)
        ORVEX_FIELD(popupUIManager)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_Answers)
        ORVEX_FIELD(m_PendingBody)
        ORVEX_METHOD(OnChatOpen)
        ORVEX_METHOD(OnChatClose)
        ORVEX_METHOD(OnInput)
        ORVEX_METHOD(OnResend)
        ORVEX_METHOD(DestroyTimeLine)
        ORVEX_METHOD(ShowSendingError)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(RemovePopupDelegate)
        ORVEX_METHOD(SetTimelineMsg);
}

} // namespace Game
