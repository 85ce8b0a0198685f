// Assets/lobby/MessageUIManager.h
#pragma once
// The mailbox "Message"/"Message": the normal and the exchange box in two tabs over one list, the
// total count and receive-all. A selected message is read on the server and its text or reward
// summary shown in the common pop-up, whose button removes it; a clan invitation is answered
// instead of read, and an exchange read steps aside for the car animation. mIsEnableKey is the one
// gate for rows, tabs, receive-all and the back key, shut from each request, list build or pop-up
// until it is over.
#include "Assets/data/MessageDataManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/lobby/MessageScrollList.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brask::protocol {
class clan_info;
class game_item_info;
} // namespace brask::protocol

namespace Game {

struct PopupUIManager;

struct MessageUIManager : ScreenController<MessageUIManager> {
    enum MessageState : int32_t { STATE_NONE = 0, STATE_MSG_MAIN = 1 };
    static constexpr const char* kObjectName = "Message(Clone)";
    static constexpr int32_t kTabCount = 2;
    static constexpr int32_t kCannotFindClan = 23505;
    // The code the error pop-up names when a screen the mailbox hands over to is not among the assets.
    static constexpr int32_t kScreenMissing = -1;

    // Taken once, when still null or gone with an earlier scene.
    static inline MessageDataManager* messageDataManager = nullptr;
    static inline PopupUIManager* popupUIManager = nullptr;

    UIAtlas* atlasMessage;
    UIPanel* panelMessage;
    UIPanel* panelMessageScrollView;
    UILabel* labelMsgCount;
    UIButton* btnReceiveAll;
    ArrayOf<UIToggle*>* toggleState;
    MessageScrollList* msgScrollList;
    int32_t mSelectMessageNo;
    bool mIsNormalBox;
    bool mIsEnableKey;
    int32_t mMsgState;
    int32_t msgCount;
    int32_t msgExchangeCount;
    int32_t mMessageType;
    UIPanel* panelEffect;
    int32_t mSelectCardNo;
    // The handlers AddDelegate subscribed, kept to be taken off again; null while unsubscribed.
    MessageBoxInfoResultSuccess* m_onMessageBox;
    MessageBoxReadAllResultSuccess* m_onReadAll;
    MessageBoxReadResultSuccess* m_onRead;
    ErrorResult* m_onError;
    ScrollListComplete* m_onScrollListComplete;
    PopupSubscription m_popupSubscription;

    // The clan info pop-up's door, answered by whichever mailbox opened the pop-up.
    static void InstallClanInfoPopupOwner();

    void Construct();
    void Start();
    void OnDestroy();
    void OnBackKey() { BackEvent(); }

    void OpenNormalMessage();
    void OpenExchangeMessage();
    void MessageReadAll();
    void CloseMessageManager();
    void SelectMessage(int32_t msgNo);
    void CloseCarEffect();
    void OnClanInfoClose();
    void Destroy();
    void OpenCarEffect();
    void ShowGetCardEffect() {}
    void BackEvent();

    void GetMessageComplete();
    void ShowMessageResult(MessageItemInfo* itemInfo);
    void ShowReadAllMessageResult(MessageItemInfo* itemInfo);
    void ShowErrorResult(int32_t resultCode);
    void MessageScrollListComplete();
    // The common pop-up's four events; each acts only on the types this screen opens.
    void PushSinglePopupBtn(int32_t popupType);
    void PushClosePopupBtn(int32_t popupType);
    void PushChoosePopupLeftBtn(int32_t popupType);
    void PushChoosePopupRightBtn(int32_t popupType);

    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    Orvex::ManagedCoroutine CloseUI();
    Orvex::ManagedCoroutine SuspendUI();
    Orvex::ManagedCoroutine LoadClanInfo(std::shared_ptr<brask::protocol::clan_info> clanInfo);

    // The read pop-up's text for a reward message: the title, then one line per credited reward in
    // the answer's order.
    static std::string RewardSummary(const std::string& title, const brask::protocol::game_item_info& items);

private:
    void InitMessageManager();
    void InitInstance();
    void AddDelegate();
    void RemoveDelegate();
    void ChangeToggleState();
    void ShowMessageBox();
    void OpenEmptyPopup();
    void OnClanInviteReplyDenyComplete(int32_t result, int32_t clanJoinRemainTime, bool isJoinRequested);
    void OnClanInviteMessage(int32_t result, const std::shared_ptr<brask::protocol::clan_info>& clanInfo);
    // The selected message gone from its box and the list built again without it.
    void RemoveSelectedMessage();
    const std::shared_ptr<MessageDic>& ShownBox();
};

} // namespace Game
