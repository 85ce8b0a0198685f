// Assets/lobby/MessageScrollList.h
#pragma once
// The mailbox's list, on the grid below its scroll view: one row per message of the box passed in,
// in the box's own order, each with its kind's icon, title, summary and remaining-time clock. Each
// build closes the last build's clocks, replaces its rows and ends with scrollListComplete.
#include "Assets/data/MessageDataManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/lobby/AchieveScrollList.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>
#include <string>

namespace Game {

struct MessageScrollList : Orvex::ScriptBehaviourLayout {
    static constexpr int16_t kMessageTypeNo = 572;
    static constexpr int16_t kExpireInSec = 379;
    static constexpr int16_t kMessageTitle = 576;
    static constexpr int16_t kMessageSummary = 577;
    static constexpr int16_t kMessageContents = 574;
    static constexpr const char* kClockPath = "UI-Time/Icon";

    OrvexEngine::GameObject Item;
    ListOf<OrvexEngine::GameObject>* mScrollList;
    static inline MessageDataManager* msgDataMgrInstance = nullptr;
    int32_t scrollItemCount;
    int32_t curScrollItemIndex;
    float ratioScaleX;
    float ratioScaleY;
    ScrollListComplete* scrollListComplete;

    void Start() {}
    void OnDestroy();
    void InitInstance();
    void ShowMessageScrollList(const MessageDic& msgDic);
    void RemoveScrollList();
    void add_scrollListComplete(ScrollListComplete* value) { AddHandler(scrollListComplete, value); }
    void remove_scrollListComplete(ScrollListComplete* value) { RemoveHandler(scrollListComplete, value); }

    // The row icon's sprite for a message of the category and exchange type.
    static const char* IconName(int32_t category, int32_t type);

private:
    void PlaceList();
    void ShowRow(const OrvexEngine::GameObject& row, int32_t msgNo,
                 const brask::protocol::player_message_box_info& message);
};

} // namespace Game
