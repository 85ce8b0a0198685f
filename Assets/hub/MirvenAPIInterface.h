// Assets/hub/MirvenAPIInterface.h
#pragma once
// What a hub listener hears: one operation per general hub message, named like the message and
// given its text exactly as the bridge sent it, in the order the callback manager lists them. A
// listener overrides what it reads; the others hear nothing.
#include <string>

namespace Game {

#define MIRVEN_API_MESSAGES(X) \
    X(onInitialize) X(onFailedToInitialize) X(onValidSession) X(onInvalidSession) X(onLogin) \
    X(onFailedToLogin) X(onLogout) X(onFailedToLogout) X(onUnRegister) X(onFailedToUnRegister) \
    X(onLocalUser) X(onFailedToLocalUser) X(onSendMessage) X(onFailedToSendMessage) X(onFriends) \
    X(onFailedToFriends) X(onInviteBySms) X(onFailedToInviteBySms) X(onShowProfilePage) \
    X(onShowArticlePage) X(onShowArticleContentPage) X(onShowLoginGuidePage) X(onShowAccountSettingPage) \
    X(onRequestGameFriend) X(onFailedToRequestGameFriend) X(onAcceptFriend) X(onFailedToAcceptFriend) \
    X(onRefuseFriend) X(onFailedToRefuseFriend) X(onGetFriendRequestList) X(onFailedToGetFriendRequestList) \
    X(onRandomGameUserList) X(onFailedToRandomGameUserList) X(onStoreLinkUrl) X(onFailedToStoreLinkUrl) \
    X(onSendSms) X(onFailedToSendSms) X(onModifyNickName) X(onFailedToModifyNickName) \
    X(onGetSmsAuthCode) X(onFailedToGetSmsAuthCode) X(onVerifySmsCode) X(onFailedToVerifySmsCode) \
    X(onQueryUserForReward) X(onFailedToQueryUserForReward) X(onOldUser) X(onFailedToOldUser) \
    X(onGetRejoinTimestamp) X(onFailedToGetRejoinTimestamp) X(onShowClanArticlePage) X(onHasNewArticle) \
    X(onHasNewClanArticle) X(onRegistPhoneNumber) X(onFailedToRegistPhoneNumber) X(onQueryRegistedPhoneInfo) \
    X(onFailedToQueryRegistedPhoneInfo) X(onGetInvitationList) X(onGetInflowFriends) X(onGetFriendsEx) \
    X(onFailedToGetFriendsEx) X(onInitTimeline) X(onNewTimeline) X(onRefreshTimeline) \
    X(onGetTimelineList) X(onSendTimelineMessage) X(onFailedToSendTimelineMessage) X(onSystemPopup) \
    X(onInviteByIMessage) X(onFailedToInviteByIMessage) X(onQueryInvitedUserReward) X(onFailedToSendInvitationMessage) \
    X(onAndroidPushMessage) X(onGetRecommendCodeFromSMSMMS) X(onFailedToGetRecommendCodeFromSMSMMS) \
    X(onReconnectRequired) X(onIOSPushMessage)

class MirvenAPIInterface {
public:
    virtual ~MirvenAPIInterface() = default;
#define MIRVEN_API_OPERATION(name) virtual void name(const std::string& /*msg*/) {}
    MIRVEN_API_MESSAGES(MIRVEN_API_OPERATION)
#undef MIRVEN_API_OPERATION
};

} // namespace Game
