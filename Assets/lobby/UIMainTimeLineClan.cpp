// Assets/lobby/UIMainTimeLineClan.cpp
// The chat panel's Clan tab: the hub's timeline session, the merge of its lists into the clan
// manager's messages (at most 30, the oldest leaving first), their entries and the sending state.
#include "Assets/data/ClanManager.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/kit/Waits.h"
#include "Assets/lobby/UIMainTimeLine.h"
#include "Assets/lobby/UIMainTimeLineAnswers.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using Json = nlohmann::json;

// Points into the clan manager's own state and is null while there is none. A coroutine fetches it
// again after each wait instead of keeping it.
std::vector<std::shared_ptr<TimeLineMsg>>* ClanMessages() {
    ClanState* state = ClanManager::GetState();
    return state != nullptr ? &state->mTimelineMessages : nullptr;
}

} // namespace

// Without a clan (clanNo below 1) nothing is registered or asked. The receiver is registered
// before the first request, so that the answer finds the panel.
void UIMainTimeLine::StartClanTimeline() {
    if (clanNo < 1 || clanMgr == nullptr)
        return;
    if (VUXMirvenHubListener* hub = VUXMirvenHubListener::get_instance())
        hub->RegisterTimeline(&m_Answers.Get(this));
    // Neither flag set opens the session, whose answer then fetches the list; initialized alone
    // fetches the list at once. While initializing is set nothing is asked, so a second call does
    // not open a second session.
    if (!clanMgr->timeLineInitialized && !clanMgr->timeLineInitializing) {
        MirvenHubPlugin::InitTimelineSession(std::to_string(clanNo));
        clanMgr->timeLineInitializing = true;
    } else if (clanMgr->timeLineInitialized && !clanMgr->timeLineInitializing) {
        MirvenHubPlugin::GetTimelineList();
    }
}

void UIMainTimeLine::OnInitTimeline(const std::string&) {
    if (goClanInit)
        goClanInit.SetActive(false);
    MirvenHubPlugin::GetTimelineList();
}

// A text that does not parse is dropped. The list is passed on as a shared pointer because the
// merge runs over several frames, after this call has returned.
void UIMainTimeLine::OnGetTimelineList(const std::string& msg) {
    if (std::shared_ptr<Json> list = ClanManager::ParseTimeline(msg))
        Run(AddNewMsgList(std::move(list)));
}

void UIMainTimeLine::OnNewTimeline(const std::string&) {
    MirvenHubPlugin::GetTimelineList();
}

void UIMainTimeLine::OnRefreshTimeline(const std::string&) {
    if (goClanInit)
        goClanInit.SetActive(false);
    MirvenHubPlugin::GetTimelineList();
}

// The answer counts only while a send is pending. The sent line is not added here: it comes back
// through the list fetched now.
void UIMainTimeLine::OnSendTimelineMessage(const std::string&) {
    if (!isSending)
        return;
    MirvenHubPlugin::GetTimelineList();
    if (UIInput* input = trClanInput ? trClanInput.gameObject().GetComponent<UIInput>() : nullptr)
        input->set_value(Orvex::ManagedStringFromUTF8(""));
    isSending = false;
    if (goSending)
        goSending.SetActive(false);
}

// The input keeps its text, unlike after a success. isSending must be cleared here too, or
// OnClanInput would refuse every later line.
void UIMainTimeLine::OnFailedToSendTimelineMessage(const std::string&) {
    isSending = false;
    if (goSending)
        goSending.SetActive(false);
    ShowSendingError();
}

// An item that does not read is skipped: the rest of the list still merges.
Orvex::ManagedCoroutine UIMainTimeLine::AddNewMsgList(std::shared_ptr<Json> list) {
    // Counted once, before anything is merged. With 0 entries the loop only fills the stored
    // messages and SetTimelineMsg builds all the entries at the end; otherwise each item gets its
    // entry in the loop.
    const int32_t msgCount = trClanGrid ? trClanGrid.childCount() : 0;
    for (const Json& item : *list) {
        std::vector<std::shared_ptr<TimeLineMsg>>* messages = ClanMessages();
        if (messages == nullptr)
            co_return;
        const std::optional<TimeLineMsg> timelineMsg = ClanManager::TimelineMsgOf(item);
        if (!timelineMsg)
            continue;
        messages->push_back(std::make_shared<TimeLineMsg>(*timelineMsg));
        // With 30 stored, the new item makes 31 and the front one leaves. Its createTime is read
        // before the erase, which may free the message, because the entry is found in the grid
        // under that number as its name.
        if (static_cast<int32_t>(messages->size()) > ClanManager::timelineMessageLimit) {
            const int64_t oldest = messages->front()->createTime;
            messages->erase(messages->begin());
            const Transform entry = trClanGrid ? trClanGrid.Find(std::to_string(oldest)) : Transform();
            if (entry)
                UITools::Destroy(entry.gameObject());
            Relayout(trClanGrid);
            co_yield WaitForEndOfFrame();
        }
        if (msgCount < 1)
            continue;
        AddClanMessaegObj(*timelineMsg);
        Relayout(trClanGrid);
        for (int32_t frame = 0; frame < kFramesToSettle; ++frame)
            co_yield WaitForEndOfFrame();
        if (IsLocalWriter(timelineMsg->userId))
            co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                                      ScrollToTopWhenItOverflows(trClanGrid, goClanScroll));
        else
            MarkUnseen("NewClanTimeStamp", timelineMsg->createTime, "Clan");
    }
    // Tests the count from the start, so entries added by the loop are not built twice. With the
    // panel closed the messages stay stored without entries.
    if (msgCount == 0 && isChatOpen)
        Game::StartCoroutine<&UIMainTimeLine::SetTimelineMsg>(*this);
}

// Adds an entry for every stored message without emptying the grid, so it needs an empty one; a
// second run over a filled grid would double the entries.
Orvex::ManagedCoroutine UIMainTimeLine::SetTimelineMsg() {
    if (clanMgr == nullptr || !clanMgr->timeLineInitialized) {
        if (clanNo >= 1 && goClanInit)
            goClanInit.SetActive(true);
        co_return;
    }
    if (const std::vector<std::shared_ptr<TimeLineMsg>>* messages = ClanMessages())
        for (const std::shared_ptr<TimeLineMsg>& message : *messages)
            AddClanMessaegObj(*message);
    if (trClanGrid)
        trClanGrid.gameObject().SetActive(true);
    Relayout(trClanGrid);
    // Relayout only sets a flag, so the overflow test must wait until the table has placed the new
    // entries.
    for (int32_t frame = 0; frame < kFramesToSettle; ++frame)
        co_yield WaitForEndOfFrame();
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), ScrollToTopWhenItOverflows(trClanGrid, goClanScroll));
}

void UIMainTimeLine::OnClanInput() {
    if (isSending)
        return;
    UIInput* input = trClanInput ? trClanInput.gameObject().GetComponent<UIInput>() : nullptr;
    const std::string text = input != nullptr ? Orvex::ManagedStringToUTF8(input->get_value()) : std::string();
    if (text.empty())
        return;
    // Exactly these two keys in this order, as the hub's other clients read them.
    const std::string json = nlohmann::ordered_json{{"type", 0}, {"msg", text}}.dump();
    // The sending state is set before the hub is called: an answer that found isSending false
    // would be ignored, leaving the text in the input. A text of hi goes out as
    // {"type":0,"msg":"hi"}.
    CreateSendingMsg(json);
    isSending = true;
    MirvenHubPlugin::SendTimelineMessage(json);
}

void UIMainTimeLine::CreateSendingMsg(const std::string&) {
    if (goClanInit)
        goClanInit.SetActive(false);
    if (goSending)
        goSending.SetActive(true);
}

} // namespace Game
