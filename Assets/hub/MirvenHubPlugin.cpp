// Assets/hub/MirvenHubPlugin.cpp
#include "Assets/hub/MirvenHubPlugin.h"

#include "Assets/hub/FunnelReferrer.h"
#include "Assets/hub/HubScriptJson.h"
#include "Assets/hub/IOSPushOption.h"
#include "Assets/hub/KakaoLinkObject.h"
#include "Assets/hub/MirvenHubEntryPoints.h"
#include "Assets/hub/MirvenHubPluginIOS.h"
#include "OrvexEngine/Api/Application.h"

#include <map>
#include <utility>

namespace Game {
namespace {

using IOS = MirvenHubPluginIOS;

struct KeptCallbacks {
    std::map<int64_t, MirvenHubPlugin::WebApiDelegate> mCallbackTable;
    int64_t lastRequestId = 0;
    MirvenHubPlugin::ProfilePickerStatusChangeDelegate mProfileDelegate;
    MirvenHubPlugin::OnUploadDelegate mOnUploadDelegate;
    MirvenHubPlugin::YesNoDialogDelegate mYesNoDialogDelegate;
};

KeptCallbacks& Kept() {
    static KeptCallbacks kept;
    return kept;
}

const char* C(const std::string& text) {
    return text.c_str();
}

const char* C(const MirvenHubPlugin::Text& text) {
    return IOS::Arg(text);
}

} // namespace

void MirvenHubPlugin::Initialize(const std::string& clientId, const std::string& secretKey,
                                 const std::string& appVersion, bool agreed) {
    Initialize(clientId, secretKey, "APPLE", appVersion, agreed);
}

void MirvenHubPlugin::Initialize(const std::string& clientId, const std::string& secretKey,
                                 const std::string& storeType, const std::string& appVersion, bool agreed) {
    if (OrvexEngine::Application::platform() == OrvexEngine::OSXEditor)
        return;
    IOS::Initialize(callbackMethod, clientId, secretKey, storeType, appVersion, agreed);
}

void MirvenHubPlugin::Login(const Text& loginType, const std::string& nickName) {
    if (loginType != MIRVEN_LOGIN_TYPE::AUTO && loginType != MIRVEN_LOGIN_TYPE::GUEST) {
        HubScript::Print("Mirven Login Type param is invalid! loginType:" + loginType.value_or(""));
        return;
    }
    IOS::Login(loginType, nickName);
}

void MirvenHubPlugin::Login() { _mv_login_v2(); }
void MirvenHubPlugin::ExternalLogin(const std::string& externalType, const std::string& externalId) {
    _mv_externalLogin(C(externalType), C(externalId));
}
void MirvenHubPlugin::UnRegister() { _mv_unRegister(); }
void MirvenHubPlugin::LocalUser() { _mv_localUser(); }
MirvenHubPlugin::Text MirvenHubPlugin::GetGuestNickName() { return IOS::TakeText(_mv_getGuestNickName()); }
bool MirvenHubPlugin::HasToken() { return IOS::Bool(_mv_hasToken()); }
void MirvenHubPlugin::IsValidSession() { _mv_isValidSession(); }
void MirvenHubPlugin::SetLanguage(const std::string& code) { _mv_setLanguage(C(code)); }
MirvenHubPlugin::Text MirvenHubPlugin::GetLanguage() { return IOS::TakeText(_mv_getLanguage()); }
MirvenHubPlugin::Text MirvenHubPlugin::GetCountry() { return IOS::TakeText(_mv_getCountry()); }
MirvenHubPlugin::Text MirvenHubPlugin::GetAccessToken() { return IOS::TakeText(_mv_getAccessToken()); }
void MirvenHubPlugin::ModifyNickName(const std::string& nickName) { _mv_modifyNickName(C(nickName)); }
void MirvenHubPlugin::GetSmsAuthCode(const std::string& phoneNumber) { _mv_getSmsAuthCode(C(phoneNumber)); }
void MirvenHubPlugin::VerifySmsCode(const std::string& smsCode) { _mv_verifySmsCode(C(smsCode)); }
bool MirvenHubPlugin::SetStage(int32_t stage) { return IOS::Bool(_mv_setStage(stage)); }
int32_t MirvenHubPlugin::GetStage() { return _mv_getStage(); }
int32_t MirvenHubPlugin::GetLoginType() { return _mv_getLoginType(); }
void MirvenHubPlugin::QueryUserForReward(const std::string& recommendCode) {
    _mv_queryUserForReward(C(recommendCode));
}
void MirvenHubPlugin::QueryInvitedUserReward() { _mv_queryInvitedUserReward(); }
void MirvenHubPlugin::CreateEvent(const std::string& category, const std::string& action, const std::string& label,
                                  int64_t optionValue) {
    _mv_createEvent(C(category), C(action), C(label), optionValue);
}
void MirvenHubPlugin::FirstTimeExperienceEvent(const std::string& category, const std::string& action,
                                               const std::string& label, int64_t optionValue) {
    _mv_firstTimeExperienceEvent(C(category), C(action), C(label), optionValue);
}
void MirvenHubPlugin::OldUser() { _mv_oldUser(); }
void MirvenHubPlugin::GetRejoinTimestamp() { _mv_getRejoinTimestamp(); }
void MirvenHubPlugin::MirvenStartSession() { _mv_mirvenStartSession(); }
void MirvenHubPlugin::MirvenStopSession() { _mv_mirvenStopSession(); }
void MirvenHubPlugin::SetMirvenSessionInterval(int32_t second) { _mv_setMirvenSessionInterval(second); }
void MirvenHubPlugin::SetDebugMode(bool debugMode) { _mv_setDebugMode(IOS::Flag(debugMode)); }

void MirvenHubPlugin::ShowProfilePage() { _mv_showProfilePage(); }
void MirvenHubPlugin::ShowArticlePage(int32_t categoryId) { _mv_showArticlePage(categoryId); }
void MirvenHubPlugin::ShowArticleContentPage(int32_t categoryId, int32_t contentId) {
    _mv_showArticleContentPage(categoryId, contentId);
}
void MirvenHubPlugin::ShowClanArticlePage(const std::string& clanId) { _mv_showClanArticlePage(C(clanId)); }
void MirvenHubPlugin::ShowDialog(const std::string& title, const std::string& message) {
    _mv_showDialog(C(title), C(message));
}
void MirvenHubPlugin::ShowYesNoDialog(const std::string& title, const std::string& message,
                                      YesNoDialogDelegate dialogDelegate) {
    Kept().mYesNoDialogDelegate = std::move(dialogDelegate);
    _mv_showYesNoDialog(C(title), C(message));
}
void MirvenHubPlugin::ShowWebPage(const std::string& url) { _mv_showWebPage(C(url)); }
void MirvenHubPlugin::ShowLoginGuidePage() { _mv_showLoginGuidePage(); }
void MirvenHubPlugin::ShowAccountSettingPage() { _mv_showAccountSettingPage(); }
void MirvenHubPlugin::ShowEventPopupPage(bool isShowBootomFlag) { _mv_showEventPopupPage(IOS::Flag(isShowBootomFlag)); }
void MirvenHubPlugin::HasNewArticle() { _mv_hasNewArticle(); }
void MirvenHubPlugin::HasNewClanArticle(const std::string& clanId) { _mv_hasNewClanArticle(C(clanId)); }
void MirvenHubPlugin::SetSystemPopupListener() { _mv_setSystemPopupListener(); }
void MirvenHubPlugin::OpenUrl() { _mv_openUrl(); }
void MirvenHubPlugin::SetEnabled(const std::string& key, bool enabled) { _mv_setEnabled(C(key), IOS::Flag(enabled)); }
void MirvenHubPlugin::ShowToast(const std::string& message, bool isLongMessage) {
    _mv_showToast(C(message), IOS::Flag(isLongMessage));
}

// Every check comes before the callback is kept, so a refused call leaves nothing in the table.
// Request ids count up from 1: unique among pending calls, however many come in a millisecond.
void MirvenHubPlugin::WebApi(const std::string& url, const std::string& method, const Text& param,
                             WebApiDelegate webApiDelegate) {
    HubScript::Json parameters = param ? HubScript::ParseObject(*param) : HubScript::Json::object();
    if (parameters.contains("requestId"))
        HubScript::Fail("An item with the same key has already been added: requestId");
    KeptCallbacks& kept = Kept();
    const int64_t requestId = ++kept.lastRequestId;
    if (webApiDelegate && !kept.mCallbackTable.emplace(requestId, std::move(webApiDelegate)).second)
        HubScript::Fail("An item with the same key has already been added");
    parameters["requestId"] = requestId;
    _mv_webApi(C(url), C(method), HubScript::Write(parameters).c_str());
}

void MirvenHubPlugin::UploadProfileImageFromPicker(ProfilePickerStatusChangeDelegate statusDelegate,
                                                   OnUploadDelegate uploadDelegate) {
    Kept().mProfileDelegate = std::move(statusDelegate);
    Kept().mOnUploadDelegate = std::move(uploadDelegate);
    _mv_uploadProfileImageFromPicker();
}

void MirvenHubPlugin::Friends() { _mv_friends(); }
void MirvenHubPlugin::RandomGameUserList() { _mv_randomGameUserList(); }
void MirvenHubPlugin::GetFriendRequestList() { _mv_getFriendRequestList(); }
void MirvenHubPlugin::RefuseFriend(const std::string& userId) { _mv_refuseFriend(C(userId)); }
void MirvenHubPlugin::AcceptFriend(const std::string& userId) { _mv_acceptFriend(C(userId)); }
void MirvenHubPlugin::RequestGameFriend(const std::string& userId) { _mv_requestGameFriend(C(userId)); }
void MirvenHubPlugin::RegistSocialId(const std::string& socialId) {
    IOS::RegistSocialId(socialId, fbSocialCallbackMethod);
}
void MirvenHubPlugin::SetSocialFriends(const std::string& friendsList) { _mv_setSocialFriends(C(friendsList)); }
void MirvenHubPlugin::GetFriendsEx() { _mv_getFriendsEx(); }
void MirvenHubPlugin::ResetFriendsExCacheTime() { _mv_resetFriendsExCacheTime(); }
void MirvenHubPlugin::GetInflowFriends() { _mv_getInflowFriends(); }
void MirvenHubPlugin::GetInvitationList() { _mv_getInvitaionList(); }

bool MirvenHubPlugin::IsValidFBFriendsCache() { return IOS::Bool(_mv_isValidFBFriendsCache()); }
bool MirvenHubPlugin::HasFBFriendsCache() { return IOS::Bool(_mv_hasFBFriendsCache()); }
void MirvenHubPlugin::LogoutFacebook() { _mv_facebookLogout(); }
void MirvenHubPlugin::FacebookAppRequest(const std::string& param) { _mv_facebookAppRequest(C(param)); }
void MirvenHubPlugin::GetFacebookFriendList() { _mv_getFacebookFreindList(); }
bool MirvenHubPlugin::IsFBLoggedin() { return IOS::Bool(_mv_isFBLoggedIn()); }
void MirvenHubPlugin::FacebookInitAndLogin() { IOS::FacebookInitAndLogin(fbSocialCallbackMethod); }
void MirvenHubPlugin::LoginFacebook() { IOS::LoginFacebook(fbSocialCallbackMethod); }
void MirvenHubPlugin::UpdateFriendsFromFacebook() { _mv_updateFriendsFromFacebook(); }
void MirvenHubPlugin::FacebookActiveApp(const std::string& fbAppId) { _mv_fbActiveApp(C(fbAppId)); }

void MirvenHubPlugin::InviteBySms(const std::string& phoneNumber, const std::string& message) {
    _mv_inviteBySms(C(phoneNumber), C(message));
}
void MirvenHubPlugin::SendSms(const std::string& phoneNumber, const std::string& message) {
    _mv_sendSms(C(phoneNumber), C(message));
}
void MirvenHubPlugin::StoreLinkUrlForSMS(const std::string& recipientPhoneNumber) {
    _mv_storeLinkUrlForSMS(C(recipientPhoneNumber));
}
void MirvenHubPlugin::StoreLinkUrlForSNS(const std::string& socialType) { _mv_storeLinkUrlForSNS(C(socialType)); }
void MirvenHubPlugin::StoreLinkUrl(const std::string& recommandCode) { _mv_storeLinkUrl(C(recommandCode)); }
void MirvenHubPlugin::StoreLinkUrl(const FunnelReferrer* referrer, const std::string& recommandCode) {
    if (referrer == nullptr) {
        StoreLinkUrl(recommandCode);
        return;
    }
    _mv_storeLinkUrlEx(C(recommandCode), C(referrer->Source()), C(referrer->Medium()), C(referrer->Term()),
                       C(referrer->Content()), C(referrer->Name()));
}
bool MirvenHubPlugin::IsAvailableKakao() { return IOS::Bool(_mv_isAvailableKakao()); }
void MirvenHubPlugin::InviteByKakao(const std::string& message, const std::string& downloadUrl) {
    _mv_InviteByKakao(C(message), C(downloadUrl));
}
void MirvenHubPlugin::SendKakaoLink(const KakaoLinkObject* param) {
    if (param == nullptr) {
        IOS::SendKakaoLink(std::nullopt);
        return;
    }
    const auto text = [](const Text& value) { return value ? HubScript::Json(*value) : HubScript::Json(nullptr); };
    const HubScript::Json link = {{"btnText", text(param->ButtonText())},
                                  {"labelText", text(param->LabelText())},
                                  {"imageUrl", text(param->ImageUrl())},
                                  {"imageWidth", param->ImageWidth()},
                                  {"imageHeight", param->ImageHeight()}};
    IOS::SendKakaoLink(HubScript::Write(link));
}
void MirvenHubPlugin::InviteByIMessage(const std::string& targetUser, const std::string& message) {
    _mv_inviteByIMessage(C(targetUser), C(message));
}
bool MirvenHubPlugin::IsAvailableLine() { return IOS::Bool(_mv_canOpenLine()); }
void MirvenHubPlugin::InviteByLine(const std::string& message) { _mv_inviteByLine(C(message)); }
void MirvenHubPlugin::SendEmail(const std::string& to, const std::string& title, const std::string& message) {
    _mv_sendEmail(C(to), C(title), C(message));
}
bool MirvenHubPlugin::CanOpenWechat() { return IOS::Bool(_mv_canOpenWechat()); }
void MirvenHubPlugin::InviteByWechat(const std::string& title, const std::string& message,
                                     const std::string& imageUrl) {
    _mv_inviteByWechat(C(title), C(message), C(imageUrl));
}
bool MirvenHubPlugin::CanOpenWhatsapp() { return IOS::Bool(_mv_canOpenWhatsapp()); }
void MirvenHubPlugin::InviteByWhatsapp(const std::string& message) { _mv_inviteByWhatsapp(C(message)); }

void MirvenHubPlugin::SendMessage(const std::string& userId, const std::string& payload, const std::string& alert,
                                  const std::string& sound, const std::string& badge) {
    _mv_sendMessage(C(userId), C(payload), C(alert), C(sound), C(badge));
}
void MirvenHubPlugin::SendStatistics(const std::string& type) { _mv_sendStatistics(C(type)); }
void MirvenHubPlugin::SendStatisticsCode(const std::string& code, const std::string& statisticsValue) {
    _sendStatisticsCode(C(code), C(statisticsValue));
}
void MirvenHubPlugin::InitTimelineSession(const std::string& clanId) { _mv_initTimelineSession(C(clanId)); }
void MirvenHubPlugin::OpenRefreshTimeline() { _mv_openRefreshTimeline(); }
void MirvenHubPlugin::CloseRefreshTimeline() { _mv_closeRefreshTimeline(); }
void MirvenHubPlugin::DestroyTimelineSession() { _mv_destroyTimelineSession(); }
void MirvenHubPlugin::SendTimelineMessage(const std::string& message) { _mv_sendTimelineMessage(C(message)); }
void MirvenHubPlugin::GetTimelineList() { _mv_getTimelineList(); }
void MirvenHubPlugin::SetTimelineCheckInterval(int32_t second) { _mv_setTimelineCheckInterval(second); }

double MirvenHubPlugin::SetIOSLocalPush(const IOSPushOption* option) {
    if (option == nullptr)
        HubScript::Fail("The local push has no option");
    if (option->AfterTimeSecond() != -1)
        return _mv_setLocalPushAfterSecond(C(option->Content()), option->AfterTimeSecond());
    return _mv_setLocalPushAfterTime(C(option->Content()), option->Year(), option->Month(), option->Day(),
                                     option->Hours(), option->Minute());
}
void MirvenHubPlugin::CancelLocalPush(double localPushId) { _mv_cancelLocalPush(localPushId); }
void MirvenHubPlugin::CancelAllLocalPush() { _mv_cancelAllLocalPush(); }

void MirvenHubPlugin::RegisterChattingCallback(const std::string& callback) {
    _mv_registerChattingCallback(C(callback));
}
void MirvenHubPlugin::EnterRoom(const Text& roomName) { _mv_enterRoom(C(roomName)); }
void MirvenHubPlugin::LeaveRoom(const Text& roomName) { _mv_leaveRoom(C(roomName)); }
void MirvenHubPlugin::SendChatMessage(const Text& roomName, const std::string& message) {
    _mv_sendChatMessage(C(roomName), C(message));
}
void MirvenHubPlugin::RegisterNewMessageHandler(const Text& roomName) { _mv_registerNewMessageHandler(C(roomName)); }
void MirvenHubPlugin::UnregisterNewMessageHandler(const Text& roomName) {
    _mv_unregisterNewMessageHandler(C(roomName));
}
void MirvenHubPlugin::SetIncomingMessageInterval(const Text& roomName, int32_t interval) {
    _mv_setIncomingMessageInterval(C(roomName), interval);
}

MirvenHubPlugin::WebApiDelegate MirvenHubPlugin::popCallbackFunction(int64_t requestId) {
    auto& table = Kept().mCallbackTable;
    const auto found = table.find(requestId);
    if (found == table.end())
        return nullptr;
    WebApiDelegate callback = std::move(found->second);
    table.erase(found);
    return callback;
}

const MirvenHubPlugin::ProfilePickerStatusChangeDelegate& MirvenHubPlugin::getProfilePickerDelegate() {
    return Kept().mProfileDelegate;
}

const MirvenHubPlugin::OnUploadDelegate& MirvenHubPlugin::getOnUploadDelegate() {
    return Kept().mOnUploadDelegate;
}

const MirvenHubPlugin::YesNoDialogDelegate& MirvenHubPlugin::getYesNoDialogDelegate() {
    return Kept().mYesNoDialogDelegate;
}

} // namespace Game
