// Assets/lobby/UIRealTimeNotificationManager.h
#pragma once
// The lobby's notice banner on "Panel-RealTimeNotification": every 300 seconds it asks the lobby
// server for the current notices, and each pass slides the chosen ones down, one every 20 seconds,
// and back up. Priority-1 and priority-2 notices show until seen, passes alternating between the
// two priorities; a notice counts as seen only once its whole pass has played.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/startup/ScreenController.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace brask::protocol {
class game_notice_info;
} // namespace brask::protocol

namespace Game {

struct TweenPosition;

struct UIRealTimeNotificationManager
    : ScreenController<UIRealTimeNotificationManager, Orvex::ScriptBehaviourLayout> {
    using NoticeList = std::vector<std::shared_ptr<brask::protocol::game_notice_info>>;
    using NoticeComplete = std::function<void(int32_t result)>;

    static constexpr int32_t USER_ACTIVITY_MAX_COUNT = 5;

    // Parent of the notice items; hidden while the banner is stopped.
    OrvexEngine::GameObject goMessageList;
    // One notice item, whose child "Label_desc" is its label.
    OrvexEngine::GameObject prefebItem;
    // The last successful answer's notices, in display order.
    NativeHandle<NoticeList> m_noticeInfoList;
    // The current pass's items; slots past the shown ones stay empty.
    ArrayOf<OrvexEngine::GameObject>* labelMessage;
    bool isPending;
    int32_t lastPrioty1MsgNo;
    int32_t lastPrioty2MsgNo;

    void Awake() {}
    void Start();
    void Update() {}
    void OnDestroy();
    void Finalize() { m_noticeInfoList.Release(); }

    void ShowRealTimeNotification();
    void HideRealTimeNotification();
    Orvex::ManagedCoroutine RunRealTimeNotificator();
    void RequestNoticeMessage(NoticeComplete OnComplete);
    static NoticeList MessageSortingByID(const NoticeList& notices);
    void OnMessage(int32_t result);
    static bool IsFinished(int32_t expireTime);
    void OnEndAllTweenPos();

private:
    void TakeNotices(const NoticeList& notices);
    // The item's return tween, the one starting in view.
    TweenPosition* AddItem(const brask::protocol::game_notice_info& notice, int32_t shown);
    void DestroyItems();
};

} // namespace Game
