// Assets/crew/FriendUIManager.h
#pragma once
// The friend screen "UIFriend"/"Friend": the player's count of successful invitations, the reward
// per invited friend, the reward table with the steps reached ticked, the list of the players who
// joined through the player's invitations, and the invitation channels the server switched on, each
// handing an invitation to the hub; SMS and iMessage first pick a contact from pages of the address
// book. One flag gates buttons and the back key: an action closes it, its result, the button of the
// pop-up it raised, a rebuilt page or the game's return from another app opens it again.
#include "Assets/crew/FriendScrollList.h"
#include "Assets/data/FriendDataManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITable.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>

namespace Game {

struct PopupUIManager;

enum SNSState : int32_t {
    SNS_NONE = -1,
    SNS_KAKAOTALK = 0,
    SNS_FACEBOOK = 1,
    SNS_LINE = 2,
    SNS_EMAIL = 3,
    SNS_SMS = 4,
    SNS_WECHAT = 5,
    SNS_WHATSAPP = 6,
    SNS_IMESSAGE = 7,
};

struct FriendUIManager : ScreenController<FriendUIManager> {
    // The pop-up types this screen opens.
    static constexpr int32_t kPopupNotice = 1;
    static constexpr int32_t kPopupInviteSent = 63;
    static constexpr int32_t kPopupFacebookWarning = 66;
    static constexpr int32_t kChannelButtons = 7;
    static constexpr int32_t kRewardKinds = 3;

    PopupUIManager* popupUIManager;
    int32_t mSNSStatus;
    FriendScrollList* friendScrollList;
    UIAtlas* atlasFriends;
    UIPanel* panelFriend;
    UIPanel* panelChannel;
    UIPanel* panelInvitePopup;
    ArrayOf<OrvexEngine::GameObject>* channelButtonObj;
    UIPanel* panelContent;
    UIPanel* panelFriendScrollView;
    UILabel* labelSuccessInviteCount;
    UILabel* labelRewardPerInvite;
    ArrayOf<OrvexEngine::GameObject>* objEmptyList;
    bool mIsEnableKey;
    ArrayOf<OrvexEngine::GameObject>* rewardTable;
    Orvex::ManagedString* mStoreURL;
    ListOf<OrvexEngine::GameObject>* mRewardTableList;
    UIInput* inputNickName;
    UIInput* inputComment;
    UILabel* labelSender;
    UILabel* labelSendComment;
    UITable* tableItemList;
    Orvex::ManagedString* mSelectAddress;
    UISprite* contentTitleIcon;
    ArrayOf<UIButton*>* btnArrow;
    ArrayOf<OrvexEngine::GameObject>* objContentList;
    int32_t contentIndex;
    // Whether the screen has been revealed, by its list or by the failure that stands for it.
    bool mIsShown;
    // The handlers this screen added, kept to take exactly them off again.
    PopupSubscription m_popupSubscription;
    FriendDataManager::LoadFriendListSuccess* m_onLoadFriendList;
    FriendDataManager::GetStoreURLSuccess* m_onStoreURL;
    FriendDataManager::InviteSMSSuccess* m_onInviteSMS;
    FriendDataManager::LoadContactListSuccess* m_onContactList;
    FriendDataManager::ErrorResult* m_onErrorResult;
    UIInput::OnValidate* m_onValidate;
    FriendScrollList::ScrollListComplete* m_onListComplete;

    void Construct();
    void Start();
    void Update() {}
    void OnDestroy();

    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    void InitInstance();
    void AddDelegate();
    void RemoveAllDelegate();
    char16_t NameValidate(Orvex::ManagedString* text, int32_t charIndex, char16_t ch);
    void OnApplicationPause(bool didPause);

    void LoadFriendInfo(int32_t inviteCount, int32_t enableGiftCount);
    void InitRewardTable(int32_t inviteCount);
    Orvex::ManagedCoroutine LoadPartsIcon(UITexture* carTexture, Orvex::ManagedString* fileName);
    void ShowInviteList();

    void OnBackKey() { BackEvent(); }
    void BackEvent();
    void CloseInvitePopup();
    void CloseChannel();
    Orvex::ManagedCoroutine CloseUI();

    void PushSinglePopupBtn(int32_t popupType);
    void PushChoosePopupLeftBtn(int32_t popupType);
    void PushChoosePopupRightBtn(int32_t popupType);
    void PushPopupCloseBtn(int32_t popupType);
    void ShowErrorResult(int32_t resultCode, Orvex::ManagedString* desc);
    void ShowInviteSuccess();

    // The channel panel and the channels' flows.
    void OpenChannel();
    void SetChannel();
    void KakaoInvite();
    void FacebookInvite();
    void LineInvite();
    void EmailInvite();
    void SMSInvite();
    void WechatInvite();
    void WhatsappInvite();
    void iMessageInvite();
    void GetStoreURL(Orvex::ManagedString* url, Orvex::ManagedString* recommendCode);
    void InviteFBCallBack(Orvex::ManagedString* msg);

    // The contact pages and the invitation message pop-up.
    void OpenContent();
    void RefreshContentList();
    void PrevContent();
    void NextContent();
    void CloseContent();
    void SelectFriend(Orvex::ManagedString* address, Orvex::ManagedString* nickName);
    void OpenInvitePopup();
    void SendInviteComment();

    // Whether the name filter admits the character: letters and digits of the scripts the game
    // speaks, a few accented Latin letters and white space within a line; never a control character.
    static bool NameFilterAdmits(char32_t ch);
    // The x of the first of `count` channel buttons, each next one 160 to its right.
    static float ChannelRowStart(int32_t count);
    // The button index of a server channel id (891 to 897); -1 for another id.
    static int32_t ChannelButtonOf(int32_t channelId);
    // The reward row kind of an item key: 0 currency, 1 experience card, 2 car card.
    static int32_t RewardKindOf(int32_t itemKey);
    // The invitation image at the hub's API host, when that host is an https origin; empty otherwise.
    static std::string InvitationImageUrl(const std::string& apiBaseUrl);

private:
    void RevealEmpty();
    void OpenSingle(const std::string& title, const std::string& text, int32_t type);
    std::string InvitationMessage(bool withLink) const;
    // The app test of a channel button: false, with the error pop-up, when the app cannot be opened.
    bool AppAvailable(bool available);
};

} // namespace Game
