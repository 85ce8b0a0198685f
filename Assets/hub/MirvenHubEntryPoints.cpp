// Assets/hub/MirvenHubEntryPoints.cpp
#include "Assets/hub/MirvenHubEntryPoints.h"

#include "Assets/hub/MirvenHubBridge.h"
#include "MirvenHub/Common/MirvenLog.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using Game::MirvenHubBridge;

std::string Text(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

char* CopyText(const std::optional<std::string>& text) {
    if (!text)
        return nullptr;
    char* copy = static_cast<char*>(std::malloc(text->size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text->c_str(), text->size() + 1);
    return copy;
}

MirvenHubBridge& Bridge() {
    return MirvenHubBridge::instance();
}

// The SDK's events take the low half of the scripts' 64-bit value.
int LowHalf(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

} // namespace

extern "C" {

void _mv_initialize(const char* clientId, const char* secretKey, const char* storeType, const char* callbackMethod,
                    const char* appVersion, int32_t agreed) {
    Bridge().setHandler(Text(callbackMethod));
    Bridge().initialize(Text(clientId), Text(secretKey), Text(storeType), Text(appVersion), agreed != 0);
}

void _mv_login(const char* loginType, const char* nickName) {
    Bridge().login(Text(loginType), Text(nickName));
}

void _mv_login_v2() {
    Bridge().login();
}

void _mv_externalLogin(const char* externalType, const char* externalId) {
    Bridge().loginExternal(Text(externalType), Text(externalId));
}

void _mv_logout() {
    Bridge().logout();
}

void _mv_unRegister() {
    Bridge().unRegister();
}

void _mv_localUser() {
    Bridge().localUser();
}

char* _mv_getGuestNickName() {
    return CopyText(Bridge().getGuestNick());
}

int32_t _mv_hasToken() {
    return Bridge().hasToken() ? 1 : 0;
}

void _mv_isValidSession() {
    Bridge().isValidSession();
}

char* _mv_getLanguage() {
    return CopyText(Bridge().language());
}

void _mv_setLanguage(const char* code) {
    Bridge().setLanguage(Text(code));
}

char* _mv_getCountry() {
    return CopyText(Bridge().country());
}

char* _mv_getAccessToken() {
    return CopyText(Bridge().GetAcceessToken());
}

void _mv_modifyNickName(const char* type) {
    Bridge().modifyNickName(Text(type));
}

void _mv_getSmsAuthCode(const char* phoneNumber) {
    Bridge().getSmsAuthCode(Text(phoneNumber));
}

void _mv_verifySmsCode(const char* smsCode) {
    Bridge().verifySmsCode(Text(smsCode));
}

void _mv_queryUserForReward(const char* recommendCode) {
    Bridge().queryUserForReward(Text(recommendCode));
}

int32_t _mv_getLoginType() {
    return static_cast<int32_t>(Bridge().getLoginType());
}

void _mv_createEvent(const char* category, const char* action, const char* label, int64_t optionValue) {
    Bridge().createEvent(Text(category), Text(action), Text(label), LowHalf(optionValue));
}

void _mv_firstTimeExperienceEvent(const char* category, const char* action, const char* label, int64_t optionValue) {
    Bridge().firstTimeExperienceEvent(Text(category), Text(action), Text(label), LowHalf(optionValue));
}

void _mv_oldUser() {
    Bridge().oldUser();
}

void _mv_getRejoinTimestamp() {
    Bridge().getRejoinTimestamp();
}

void _mv_mirvenStartSession() {
    Bridge().startSession();
}

void _mv_mirvenStopSession() {
    Bridge().stopSession();
}

void _mv_setMirvenSessionInterval(int32_t second) {
    Bridge().setMirvenSessionInterval(second);
}

void _mv_setDebugMode(int32_t debugMode) {
    Mirven::MirvenLog::setDebugMode(debugMode != 0);
}

void _mv_queryInvitedUserReward() {
    Bridge()._queryInvitedUserReward();
}

void _mv_showProfilePage() {
    Bridge().showProfilePage();
}

void _mv_showArticlePage(int32_t categoryId) {
    Bridge().showArticlePage(categoryId);
}

void _mv_showArticleContentPage(int32_t categoryId, int32_t contentId) {
    Bridge().showArticleContentPage(categoryId, contentId);
}

void _mv_showClanArticlePage(const char* clanId) {
    Bridge().showClanArticlePage(Text(clanId));
}

void _mv_showDialog(const char* title, const char* message) {
    Bridge().showDialog(Text(title), Text(message));
}

void _mv_showYesNoDialog(const char* title, const char* message) {
    Bridge().showYesNoDialog(Text(title), Text(message));
}

void _mv_showWebPage(const char* url) {
    Bridge().showWebPage(Text(url));
}

void _mv_webApi(const char* url, const char* method, const char* param) {
    Bridge().webApi(Text(url), Text(method), Text(param));
}

void _mv_uploadProfileImageFromPicker() {
    Bridge().uploadProfileImageFromPicker();
}

void _mv_showLoginGuidePage() {
    Bridge().showLoginGuidePage();
}

void _mv_showAccountSettingPage() {
    Bridge().showAccountSettingPage();
}

void _mv_showEventPopupPage(int32_t isShowBootomFlag) {
    Bridge().showEventPopupPage(isShowBootomFlag != 0);
}

void _mv_hasNewClanArticle(const char* clanId) {
    Bridge().hasNewClanArticle(Text(clanId));
}

void _mv_hasNewArticle() {
    Bridge().hasNewArticle();
}

void _mv_setSystemPopupListener() {
    Bridge()._setSystemPopup();
}

void _mv_openUrl() {
    Bridge()._openUrl();
}

void _mv_setEnabled(const char* key, int32_t enabled) {
    Bridge()._setEnabled(Text(key), enabled != 0);
}

void _mv_showToast(const char* message, int32_t isLongMessage) {
    Bridge()._showToast(Text(message), isLongMessage != 0);
}

int32_t _mv_setStage(int32_t stage) {
    return Bridge().setStage(stage) ? 1 : 0;
}

int32_t _mv_getStage() {
    return Bridge().getStage();
}

void _mv_friends() {
    Bridge()._friends();
}

void _mv_requestGameFriend(const char* userId) {
    Bridge().requestGameFriend(Text(userId));
}

void _mv_acceptFriend(const char* userId) {
    Bridge().acceptFriend(Text(userId));
}

void _mv_refuseFriend(const char* userId) {
    Bridge().refuseFriend(Text(userId));
}

void _mv_getFriendRequestList() {
    Bridge().getFriendRequestList();
}

void _mv_randomGameUserList() {
    Bridge().loadRandomGameUserList();
}

// Every social id the scripts register is a Facebook id; the callback name goes unused.
void _mv_registSocialId(const char* socialId, const char*) {
    Bridge().registSocialId(Text(socialId), 0);
}

void _mv_setSocialFriends(const char* socialFriends) {
    Bridge().setSocialFriends(Text(socialFriends));
}

void _mv_getFriendsEx() {
    Bridge().getFriendsEx();
}

void _mv_queryRegistedPhoneInfo() {
    Bridge().queryRegistedPhoneInfo();
}

void _mv_registPhoneNumber(const char* phoneNumber) {
    Bridge().registPhoneNumber(Text(phoneNumber));
}

void _mv_resetFriendsExCacheTime() {
    Bridge()._resetFriendsExCacheTime();
}

void _mv_getInflowFriends() {
    Bridge()._getInflowFriends();
}

void _mv_getInvitaionList() {
    Bridge()._getInvitationList();
}

void _mv_sendMessage(const char* userId, const char* paylod, const char* alert, const char* sound, const char* badge) {
    Bridge().sendMessage(Text(userId), Text(paylod), Text(alert), Text(sound), Text(badge));
}

void _mv_sendStatistics(const char* type) {
    Bridge().sendStatisticsLog(Text(type));
}

void _mv_initTimelineSession(const char* clanId) {
    Bridge().initTimelineSession(Text(clanId));
}

void _mv_destroyTimelineSession() {
    Bridge()._destroyTimelineSession();
}

void _mv_openRefreshTimeline() {
    Bridge()._openRefreshTimeline();
}

void _mv_closeRefreshTimeline() {
    Bridge()._closeRefreshTimeline();
}

void _mv_sendTimelineMessage(const char* message) {
    Bridge().sendTimelineMessage(Text(message));
}

void _mv_getTimelineList() {
    Bridge().getTimelineList();
}

void _mv_setTimelineCheckInterval(int32_t second) {
    Bridge()._setTimelineCheckInterval(second);
}

double _mv_setLocalPushAfterSecond(const char* message, int32_t afterSecond) {
    return Bridge()._setLocalPushAfterSecond(Text(message), afterSecond);
}

double _mv_setLocalPushAfterTime(const char* message, int32_t year, int32_t month, int32_t day, int32_t hours,
                                 int32_t minute) {
    return Bridge()._setLocalPushAfterTime(Text(message), year, month, day, hours, minute);
}

void _mv_cancelAllLocalPush() {
    Bridge()._cancelAllLocalPush();
}

void _mv_cancelLocalPush(double localPushId) {
    Bridge()._cancelLocalPush(localPushId);
}

void _sendStatisticsCode(const char* code, const char* value) {
    Bridge()._sendStatisticsCode(Text(code), Text(value));
}

void _mv_requestProductData(const char* prodcutIdentifiers, int32_t isTest, const char* listenerObject) {
    Bridge().setIapHandler(Text(listenerObject));
    Bridge().requestProductData(Text(prodcutIdentifiers), isTest != 0);
}

void _mv_purchaseProductItem(const char* productIdentifier, int32_t quantity) {
    Bridge().purchaseProductItem(Text(productIdentifier), quantity);
}

void _mv_finishPendingTransactions() {
    Bridge().finishPendingTransactions();
}

void _mv_finishPendingTransactionsEx() {
    Bridge().finishPendingTransactionsEx();
}

void _mv_finishPendingTransaction(const char* transactionIdentifier) {
    Bridge().finishPendingTransaction(Text(transactionIdentifier));
}

void _mv_finishTransaction(const char* transactionIdentifier, int32_t isPaidItem) {
    Bridge().finishTransactionWithId(Text(transactionIdentifier), isPaidItem != 0);
}

void _mv_inviteBySms(const char* phoneNumber, const char* message) {
    Bridge().inviteBySms(Text(phoneNumber), Text(message));
}

void _mv_sendSms(const char* phoneNumber, const char* message) {
    Bridge().sendSmsMessage(Text(phoneNumber), Text(message));
}

void _mv_storeLinkUrl(const char* recommendCode) {
    Bridge().storeLinkUrl(Text(recommendCode));
}

void _mv_storeLinkUrlEx(const char* recommendCode, const char* source, const char* medium, const char* term,
                        const char* content, const char* name) {
    Bridge().storeLinkUrlEx(Text(recommendCode), Text(source), Text(medium), Text(term), Text(content), Text(name));
}

void _mv_storeLinkUrlForSMS(const char* recipientPhoneNumber) {
    Bridge()._storeLinkUrlForSMS(Text(recipientPhoneNumber));
}

void _mv_storeLinkUrlForSNS(const char* socialType) {
    Bridge()._storeLinkUrlForSNS(Text(socialType));
}

int32_t _mv_isAvailableKakao() {
    return MirvenHubBridge::isAvailableKakao() ? 1 : 0;
}

void _mv_InviteByKakao(const char* message, const char* downloadUrl) {
    Bridge().inviteByKakao(Text(message), Text(downloadUrl));
}

void _mv_inviteByIMessage(const char* targetUser, const char* message) {
    Bridge()._inviteByImessage(Text(targetUser), Text(message));
}

void _mv_inviteByLine(const char* message) {
    Bridge()._inviteByLine(Text(message));
}

int32_t _mv_canOpenLine() {
    return Bridge()._canOpenLine() ? 1 : 0;
}

void _mv_sendEmail(const char* to, const char* title, const char* message) {
    Bridge()._sendEmail(Text(to), Text(title), Text(message));
}

void _mv_sendKakaoLink(const char* param) {
    Bridge().sendKakaoLink(Text(param));
}

int32_t _mv_canOpenWhatsapp() {
    return Bridge()._canOpenWhatsapp() ? 1 : 0;
}

void _mv_inviteByWhatsapp(const char* message) {
    Bridge()._inviteByWhatsapp(Text(message));
}

int32_t _mv_canOpenWechat() {
    return MirvenHubBridge::_canOpenWechat() ? 1 : 0;
}

void _mv_inviteByWechat(const char* title, const char* message, const char* imageUrl) {
    Bridge()._inviteByWechat(Text(title), Text(message), Text(imageUrl));
}

void _mv_initAndLogin(const char* listenerObject) {
    Bridge().setFacebookHandler(Text(listenerObject));
    Bridge().initAndLogin();
}

void _mv_loginFacebook(const char* callback) {
    Bridge().setFacebookHandler(Text(callback));
    Bridge().loginFacebook();
}

void _mv_updateFriendsFromFacebook() {
    Bridge()._updateFriendsFromFacebook();
}

// The application id is the information file's, whatever the scripts pass.
void _mv_fbActiveApp(const char*) {
    Bridge().fbActiveApp();
}

void _mv_facebookLogout() {
    Bridge().facebookLogout();
}

void _mv_facebookAppRequest(const char* param) {
    Bridge().facebookAppRequest(Text(param));
}

void _mv_getFacebookFreindList() {
    Bridge().getFacebookFriendList();
}

int32_t _mv_isFBLoggedIn() {
    return Bridge().isFBLoggedIn() ? 1 : 0;
}

int32_t _mv_isValidFBFriendsCache() {
    return Bridge().isValidFBFriendsCache() ? 1 : 0;
}

int32_t _mv_hasFBFriendsCache() {
    return Bridge().hasFBFriendsCache() ? 1 : 0;
}

void _mv_registerChattingCallback(const char* callback) {
    Bridge().setChattingHandler(Text(callback));
}

void _mv_enterRoom(const char* roomName) {
    Bridge()._enterRoom(Text(roomName));
}

void _mv_leaveRoom(const char* roomName) {
    Bridge()._leaveRoom(Text(roomName));
}

void _mv_sendChatMessage(const char* roomName, const char* message) {
    Bridge()._sendChatMessage(Text(roomName), Text(message));
}

void _mv_registerNewMessageHandler(const char* roomName) {
    Bridge()._registerNewMessageHandler(Text(roomName));
}

void _mv_unregisterNewMessageHandler(const char* roomName) {
    Bridge()._unregisterNewMessageHandler(Text(roomName));
}

void _mv_setIncomingMessageInterval(const char* roomName, int32_t interval) {
    Bridge()._setIncomingMessageInterval(Text(roomName), interval);
}

} // extern "C"
