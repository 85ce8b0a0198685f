// Assets/clan/UIClanTimeLine.h
#pragma once
// The clan main screen's chat, "UIClan"/"ClanTimeLine": the clan's timeline on the hub, opened and
// closed by the main screen. It starts the clan's session once, merges each list the hub answers
// into the clan manager's 30 messages (an entry held already, by id, is not taken twice; the oldest
// leaves first, with its row), draws the rows while the chat is open and sends the player's text as
// exactly {"type":0,"msg":text}. Another player's text and name are drawn with markup off. Its
// widgets are declared in UIClanTimeLineScreen.h.
#include "Assets/data/TimeLineMsg.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Game {

struct ClanManager;
struct UIClanner;
class UIClanTimeLineAnswers;

struct UIClanTimeLine : ScreenController<UIClanTimeLine, Orvex::ScriptBehaviourLayout> {
    static constexpr int32_t kPopupDefault = 0;
    static constexpr int64_t kMemberMessage = 0;
    static constexpr int64_t kClanMessage = 1;
    // Frames the table takes to settle after it was laid out again.
    static constexpr int32_t kFramesToSettle = 3;

    OrvexEngine::GameObject prefOtherMsg;
    OrvexEngine::GameObject prefMyMsg;
    OrvexEngine::Transform trGrid;
    OrvexEngine::GameObject goScroll;
    OrvexEngine::GameObject goChatBase;
    OrvexEngine::Transform trInput;
    OrvexEngine::Transform trSendingMsg;
    OrvexEngine::GameObject goPanelSending;
    OrvexEngine::GameObject goPanelInitializing;
    bool isChatOpen;
    bool isSending;
    bool clipInit;
    UIClanner* ownerClanner;
    ClanManager* clanMgr;
    PopupUIManager* popupUIManager;
    // OnOkBtn on the sending-error pop-up's button and close button, while it shows.
    PopupSubscription m_popupSubscription;
    // The hub's timeline answers reach the component through this while it is registered.
    NativeHandle<UIClanTimeLineAnswers> m_Answers;
    // The body last sent, which a resend sends again; empty when nothing is pending.
    Orvex::ManagedString* m_PendingBody;

    void Start();
    void Update() {}
    void OnDestroy();

    // The hub's answers.
    void OnInitTimeline(const std::string& msg);
    void OnGetTimelineList(const std::string& msg);
    void OnNewTimeline(const std::string& msg);
    void OnRefreshTimeline(const std::string& msg);
    void OnSendTimelineMessage(const std::string& msg);
    void OnFailedToSendTimelineMessage(const std::string& msg);

    // The main screen's calls and the panel's controls.
    void OnChatOpen();
    void OnChatClose();
    void OnInput();
    void OnResend();
    void DestroyTimeLine();

    void ShowSendingError();
    void OnOkBtn(int32_t popupType);
    void RemovePopupDelegate();
    void ChangeMiniChatSprite(bool newMsg);
    void AddMessaegObj(const TimeLineMsg& msg);
    Orvex::ManagedCoroutine AddNewMsgList(std::shared_ptr<nlohmann::json> timelineList);
    Orvex::ManagedCoroutine SetTimelineMsg();

    // The body of a member's message: the keys "type" (0) and "msg", in that order.
    static std::string MemberMessageBody(const std::string& text);

private:
    void Relayout() const;
    bool IsOwn(const std::string& userId) const;
    Orvex::ManagedCoroutine ScrollToTopWhenItOverflows();
    void Run(Orvex::ManagedCoroutine routine);
};

} // namespace Game
