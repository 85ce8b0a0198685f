// Assets/lobby/UIMainTimeLine.h
#pragma once
// The lobby's chat panel: three tabs, each a list of message entries with its own input. All shows
// the public chat room, Clan the clan's timeline that the hub keeps, League the room of the
// player's league group. The main screen slides the panel in and out on its handle; while it is
// closed the lists go on filling, and the tab marks and the handle's blinking arrow tell the
// player. Other players' names and texts are drawn with markup off. Its widgets are declared in
// UIMainTimeLineScreen.h.
#include "Assets/data/TimeLineMsg.h"
#include "Assets/hub/ChattingMessage.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game {

struct ClanManager;
struct TweenAlpha;
struct UIMain;
class UIMainTimeLineAnswers;

struct UIMainTimeLine : ScreenController<UIMainTimeLine, Orvex::ScriptBehaviourLayout> {
    enum class MsgType : int32_t { LEAGUE = 0, PUBLIC = 1 };
    using RoomName = std::optional<std::string>;

    static constexpr int32_t MAX_PUBLIC_MSG_COUNT = 40;
    static constexpr int32_t MAX_LEAGUE_MSG_COUNT = 25;
    static constexpr int32_t ALL_KEY = 0;
    static constexpr int32_t CLAN_KEY = 1;
    static constexpr int32_t LEAGUE_KEY = 2;
    // How far the main screen raises the panel's depths while it is open.
    static constexpr int32_t kOpenDepthRaise = 10;

    OrvexEngine::GameObject prefOtherMsg;
    OrvexEngine::GameObject prefMyMsg;
    OrvexEngine::Transform trClanGrid;
    OrvexEngine::Transform trLeagueGrid;
    OrvexEngine::Transform trAllGrid;
    OrvexEngine::GameObject goClanScroll;
    OrvexEngine::GameObject goLeagueScroll;
    OrvexEngine::GameObject goAllScroll;
    OrvexEngine::GameObject goChatBase;
    OrvexEngine::Transform trClanInput;
    OrvexEngine::Transform trLeagueInput;
    OrvexEngine::Transform trAllInput;
    bool isChatOpen;
    bool isSending;
    OrvexEngine::GameObject goSending;
    OrvexEngine::GameObject goClanInit;
    OrvexEngine::GameObject goLeagueInit;
    OrvexEngine::GameObject goAllInit;
    UIMain* owner;
    ClanManager* clanMgr;
    int32_t clanNo;
    Orvex::ManagedString* roomName;
    PopupUIManager* popupUIManager;
    // OnOkBtn on the sending-error pop-up's button and close button.
    PopupSubscription m_popupSubscription;
    NativeHandle<std::map<int32_t, bool>> scrollToped;
    // The hub's timeline answers reach the panel through this receiver while it is registered.
    NativeHandle<UIMainTimeLineAnswers> m_Answers;
    // The wait before the next entry of a room the chat was not signed in for yet; it doubles
    // from 1 s up to 30 s and starts again at 1 s once the room is entered.
    float m_LeagueRetrySeconds;
    float m_PublicRetrySeconds;
    // Set by the tear-down: room answers that still arrive change nothing.
    bool m_TornDown;

    void Construct();

    // Set-up, slide ends and tear-down (the main screen calls the last three).
    void Start();
    void OnChatOpen();
    void OnChatClose();
    void DestroyTimeLine();
    void OnDestroy();
    void Finalize();

    // Tabs, bound in the asset: each runs whenever its own toggle changes.
    void OnAllToggle();
    void OnClanToggle();
    void OnLeagueToggle();
    Orvex::ManagedCoroutine EnableTabClick();
    Orvex::ManagedCoroutine MoveScrollTop(int32_t key);

    // Entries and the arrow.
    void AddMessageObj(const ChattingMessage& msg, MsgType msgType);
    void AddClanMessaegObj(const TimeLineMsg& msg);
    void TweenAlphaArrow();

    // The sending-error pop-up.
    void ShowSendingError();
    void OnOkBtn(int32_t popupType);
    void RemovePopupDelegate();

    // Clan timeline.
    void OnSendTimelineMessage(const std::string& msg);
    void OnFailedToSendTimelineMessage(const std::string& msg);
    void OnGetTimelineList(const std::string& msg);
    void OnNewTimeline(const std::string& msg);
    void OnRefreshTimeline(const std::string& msg);
    void OnInitTimeline(const std::string& msg);
    void OnClanInput();
    Orvex::ManagedCoroutine AddNewMsgList(std::shared_ptr<nlohmann::json> list);
    Orvex::ManagedCoroutine SetTimelineMsg();
    void CreateSendingMsg(const std::string& message);

    // League and public rooms.
    void OnEnterLeagueRoom(const RoomName& room);
    void OnFailedToEnterLeagueRoom(const RoomName& room, int32_t errorCode, const std::string& errorMessage);
    void OnIncomingLeagueMessage(const RoomName& room, const std::vector<ChattingMessage>& messageList);
    void OnDisconnectedLeagueRoom(const RoomName& room);
    void OnReconnectedLeagueRoom(const RoomName& room);
    void OnLeaveLeagueRoom(const RoomName& room);
    void OnEnterPublicRoom(const RoomName& room);
    void OnFailedToEnterPublicRoom(const RoomName& room, int32_t errorCode, const std::string& errorMessage);
    void OnIncomingPublicMessage(const RoomName& room, const std::vector<ChattingMessage>& messageList);
    void OnDisconnectedPublicRoom(const RoomName& room);
    void OnReconnectedPublicRoom(const RoomName& room);
    Orvex::ManagedCoroutine AddIncomingMsg(MsgType type, std::vector<ChattingMessage> cmList);
    static Orvex::ManagedCoroutine RemoveMessage(OrvexEngine::Transform trGrid);
    void OnAllInput();
    void OnLeagueInput();

    // Whether the player's league group has a room: league progress 1 and a league, class and
    // group number of 1 or more.
    static bool IsLeagueChatAvailable();
    // "league_class_group", from the league manager.
    static std::string LeagueRoomName();

    static constexpr float kFirstRetrySeconds = 1.0f;
    static constexpr float kLongestRetrySeconds = 30.0f;

private:
    static constexpr int32_t kPopupDefault = 0;
    // Frames a list takes to settle after it was laid out again.
    static constexpr int32_t kFramesToSettle = 3;

    // The list's table lays its entries out again at its next update.
    static void Relayout(const OrvexEngine::Transform& grid);

    static RoomName RoomOf(Orvex::ManagedString* name);
    OrvexEngine::GameObject ChatBaseChild(const char* path) const;
    void Run(Orvex::ManagedCoroutine routine);
    bool IsTabOn(const char* tab) const;
    // Whether the tab's toggle is on; when it is, the shared steps of a selection are done.
    bool TabSelected(const char* tab, const OrvexEngine::GameObject& scroll);
    void SelectList(const OrvexEngine::GameObject& selected);
    void ScrollTopOnFirstSelection(int32_t key);
    TweenAlpha* ArrowTween() const;
    OrvexEngine::GameObject AddEntry(const OrvexEngine::Transform& grid, const std::string& userId, int64_t time,
                                     const std::string& text, const std::string& name);
    void FinishEntry(const OrvexEngine::GameObject& entry);
    void StartClanTimeline();
    bool IsLocalWriter(const std::string& userId) const;
    // Marks an unseen line of another player: the tab's mark unless its tab is selected, the
    // arrow unless the panel is open; only a time newer than the one stored under the key.
    void MarkUnseen(const char* timeKey, int64_t time, const char* tab);
    Orvex::ManagedCoroutine ScrollToTopWhenItOverflows(OrvexEngine::Transform grid, OrvexEngine::GameObject scroll);
    void EnterLeagueRoom();
    void EnterPublicRoom();
    void RoomFailed(bool league, int32_t errorCode);
    Orvex::ManagedCoroutine RetryEnterRoom(bool league, float seconds);
    // The room handlers stop reaching this panel.
    void ReleaseRooms();
};

} // namespace Game
