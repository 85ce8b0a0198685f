// Assets/hub/MirvenHubEntryPoints.h
#pragma once
// The hub bridge's flat entry points, which the scripts' native declarations bind by name. Texts
// are NUL-terminated UTF-8 (null reads as empty); booleans are 32-bit integers, answered 0 or 1; a
// returned text is a malloc'd copy the caller frees, or null when the hub has none.
#include <cstdint>

extern "C" {

// Account and session.
void _mv_initialize(const char* clientId, const char* secretKey, const char* storeType, const char* callbackMethod,
                    const char* appVersion, int32_t agreed);
void _mv_login(const char* loginType, const char* nickName);
void _mv_login_v2();
void _mv_externalLogin(const char* externalType, const char* externalId);
void _mv_logout();
void _mv_unRegister();
void _mv_localUser();
char* _mv_getGuestNickName();
int32_t _mv_hasToken();
void _mv_isValidSession();
char* _mv_getLanguage();
void _mv_setLanguage(const char* code);
char* _mv_getCountry();
char* _mv_getAccessToken();
void _mv_modifyNickName(const char* type);
void _mv_getSmsAuthCode(const char* phoneNumber);
void _mv_verifySmsCode(const char* smsCode);
void _mv_queryUserForReward(const char* recommendCode);
int32_t _mv_getLoginType();
void _mv_createEvent(const char* category, const char* action, const char* label, int64_t optionValue);
void _mv_firstTimeExperienceEvent(const char* category, const char* action, const char* label, int64_t optionValue);
void _mv_oldUser();
void _mv_getRejoinTimestamp();
void _mv_mirvenStartSession();
void _mv_mirvenStopSession();
void _mv_setMirvenSessionInterval(int32_t second);
void _mv_setDebugMode(int32_t debugMode);
void _mv_queryInvitedUserReward();

// Pages, dialogs, the web API and small hub calls.
void _mv_showProfilePage();
void _mv_showArticlePage(int32_t categoryId);
void _mv_showArticleContentPage(int32_t categoryId, int32_t contentId);
void _mv_showClanArticlePage(const char* clanId);
void _mv_showDialog(const char* title, const char* message);
void _mv_showYesNoDialog(const char* title, const char* message);
void _mv_showWebPage(const char* url);
void _mv_webApi(const char* url, const char* method, const char* param);
void _mv_uploadProfileImageFromPicker();
void _mv_showLoginGuidePage();
void _mv_showAccountSettingPage();
void _mv_showEventPopupPage(int32_t isShowBootomFlag);
void _mv_hasNewClanArticle(const char* clanId);
void _mv_hasNewArticle();
void _mv_setSystemPopupListener();
void _mv_openUrl();
void _mv_setEnabled(const char* key, int32_t enabled);
void _mv_showToast(const char* message, int32_t isLongMessage);
int32_t _mv_setStage(int32_t stage);
int32_t _mv_getStage();

// Friends and phone numbers.
void _mv_friends();
void _mv_requestGameFriend(const char* userId);
void _mv_acceptFriend(const char* userId);
void _mv_refuseFriend(const char* userId);
void _mv_getFriendRequestList();
void _mv_randomGameUserList();
void _mv_registSocialId(const char* socialId, const char* callbackMethod);
void _mv_setSocialFriends(const char* socialFriends);
void _mv_getFriendsEx();
void _mv_queryRegistedPhoneInfo();
void _mv_registPhoneNumber(const char* phoneNumber);
void _mv_resetFriendsExCacheTime();
void _mv_getInflowFriends();
void _mv_getInvitaionList();

// The timeline, push messages, local notifications and statistics.
void _mv_sendMessage(const char* userId, const char* paylod, const char* alert, const char* sound, const char* badge);
void _mv_sendStatistics(const char* type);
void _mv_initTimelineSession(const char* clanId);
void _mv_destroyTimelineSession();
void _mv_openRefreshTimeline();
void _mv_closeRefreshTimeline();
void _mv_sendTimelineMessage(const char* message);
void _mv_getTimelineList();
void _mv_setTimelineCheckInterval(int32_t second);
double _mv_setLocalPushAfterSecond(const char* message, int32_t afterSecond);
double _mv_setLocalPushAfterTime(const char* message, int32_t year, int32_t month, int32_t day, int32_t hours,
                                 int32_t minute);
void _mv_cancelAllLocalPush();
void _mv_cancelLocalPush(double localPushId);
void _sendStatisticsCode(const char* code, const char* value);

// The store.
void _mv_requestProductData(const char* prodcutIdentifiers, int32_t isTest, const char* listenerObject);
void _mv_purchaseProductItem(const char* productIdentifier, int32_t quantity);
void _mv_finishPendingTransactions();
void _mv_finishPendingTransactionsEx();
void _mv_finishPendingTransaction(const char* transactionIdentifier);
void _mv_finishTransaction(const char* transactionIdentifier, int32_t isPaidItem);

// Invitations and store links.
void _mv_inviteBySms(const char* phoneNumber, const char* message);
void _mv_sendSms(const char* phoneNumber, const char* message);
void _mv_storeLinkUrl(const char* recommendCode);
void _mv_storeLinkUrlEx(const char* recommendCode, const char* source, const char* medium, const char* term,
                        const char* content, const char* name);
void _mv_storeLinkUrlForSMS(const char* recipientPhoneNumber);
void _mv_storeLinkUrlForSNS(const char* socialType);
int32_t _mv_isAvailableKakao();
void _mv_InviteByKakao(const char* message, const char* downloadUrl);
void _mv_inviteByIMessage(const char* targetUser, const char* message);
void _mv_inviteByLine(const char* message);
int32_t _mv_canOpenLine();
void _mv_sendEmail(const char* to, const char* title, const char* message);
void _mv_sendKakaoLink(const char* param);
int32_t _mv_canOpenWhatsapp();
void _mv_inviteByWhatsapp(const char* message);
int32_t _mv_canOpenWechat();
void _mv_inviteByWechat(const char* title, const char* message, const char* imageUrl);

// Facebook.
void _mv_initAndLogin(const char* listenerObject);
void _mv_loginFacebook(const char* callback);
void _mv_updateFriendsFromFacebook();
void _mv_fbActiveApp(const char* fbAppId);
void _mv_facebookLogout();
void _mv_facebookAppRequest(const char* param);
void _mv_getFacebookFreindList();
int32_t _mv_isFBLoggedIn();
int32_t _mv_isValidFBFriendsCache();
int32_t _mv_hasFBFriendsCache();

// Chat rooms; the empty room name is the public room.
void _mv_registerChattingCallback(const char* callback);
void _mv_enterRoom(const char* roomName);
void _mv_leaveRoom(const char* roomName);
void _mv_sendChatMessage(const char* roomName, const char* message);
void _mv_registerNewMessageHandler(const char* roomName);
void _mv_unregisterNewMessageHandler(const char* roomName);
void _mv_setIncomingMessageInterval(const char* roomName, int32_t interval);

} // extern "C"
