// Assets/hub/MirvenHubPlugin.h
#pragma once
// The one place the game drives the hub from. An operation answers at once with a value or starts
// work in the hub and returns; the outcome arrives in a later frame as a message to a named game
// object: general answers to "MirvenAPICallbackMgr", Facebook and social ids to "MirvenFBHelper",
// the store to the store helper's receiver, chat to the chat helper. Operations of the other
// mobile platform exist and do nothing or return a fixed value.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Game {

class FunnelReferrer;
class IOSPushOption;
class AndroidPushOption;
class KakaoLinkObject;

// The persistent object every general hub answer is sent to.
inline constexpr const char* kHubCallbackObject = "MirvenAPICallbackMgr";

class MirvenHubPlugin {
public:
    using Text = std::optional<std::string>;

    struct MIRVEN_LOGIN_TYPE {
        static constexpr const char* GUEST = "guest";
        static constexpr const char* AUTO = "auto";
    };
    struct HTTP_METHOD {
        static constexpr const char* GET = "GET";
        static constexpr const char* POST = "POST";
        static constexpr const char* DELETE = "DELETE";
        static constexpr const char* PUT = "PUT";
    };
    struct STATISTIC_TYPE {
        static constexpr const char* START = "start";
        static constexpr const char* STOP = "stop";
        static constexpr const char* REWARD = "nf_reward";
    };

    // The answer object without "requestId".
    using WebApiDelegate = std::function<void(const std::string& msg)>;
    using ProfilePickerStatusChangeDelegate = std::function<void(int64_t status)>;
    // The uploaded picture's address, or none.
    using OnUploadDelegate = std::function<void(int64_t errorCode, const Text& msg)>;
    using YesNoDialogDelegate = std::function<void(bool result)>;

    static constexpr const char* callbackMethod = kHubCallbackObject;
    static constexpr const char* fbSocialCallbackMethod = "MirvenFBHelper";

    // Account and session. Nothing happens in the desktop editor (platform 0).
    static void Initialize(const std::string& clientId, const std::string& secretKey, const std::string& appVersion,
                           bool agreed);
    static void Initialize(const std::string& clientId, const std::string& secretKey, const std::string& storeType,
                           const std::string& appVersion, bool agreed);
    // Only "auto" and "guest", exactly; any other type is logged and nothing is sent.
    static void Login(const Text& loginType, const std::string& nickName);
    static void Login();
    static void ExternalLogin(const std::string& externalType, const std::string& externalId);
    static void Logout() {}
    static void UnRegister();
    static void LocalUser();
    static Text GetGuestNickName();
    static bool HasToken();
    static void IsValidSession();
    static void SetLanguage(const std::string& code);
    static Text GetLanguage();
    static Text GetCountry();
    static Text GetAccessToken();
    static void ModifyNickName(const std::string& nickName);
    static void GetSmsAuthCode(const std::string& phoneNumber);
    static void VerifySmsCode(const std::string& smsCode);
    static bool SetStage(int32_t stage);
    static int32_t GetStage();
    static int32_t GetLoginType();
    static bool IsEmailLoggedin() { return false; }
    static void QueryUserForReward(const std::string& recommendCode);
    static void QueryInvitedUserReward();
    static void CreateEvent(const std::string& category, const std::string& action, const std::string& label,
                            int64_t optionValue);
    static void FirstTimeExperienceEvent(const std::string& category, const std::string& action,
                                         const std::string& label, int64_t optionValue);
    static void OldUser();
    static void GetRejoinTimestamp();
    static void MirvenStartSession();
    static void MirvenStopSession();
    static void SetMirvenSessionInterval(int32_t second);
    static void SetDebugMode(bool debugMode);
    static void MirvenPurchaseComplete(const std::string&, double, const std::string&) {}
    static void GetRecommendCodeFromSMSMMS() {}
    static void RegistPhoneNumber(const std::string&) {}
    static void QueryRegistedPhoneInfo() {}

    // Pages, dialogs, the web API and the profile picture.
    static void ShowProfilePage();
    static void ShowArticlePage(int32_t categoryId);
    static void ShowArticleContentPage(int32_t categoryId, int32_t contentId);
    static void ShowClanArticlePage(const std::string& clanId);
    static void ShowDialog(const std::string& title, const std::string& message);
    // Keeps the callback (none clears it) for the answer.
    static void ShowYesNoDialog(const std::string& title, const std::string& message, YesNoDialogDelegate dialogDelegate);
    static void ShowWebPage(const std::string& url);
    static void ShowLoginGuidePage();
    static void ShowAccountSettingPage();
    static void ShowEventPopupPage(bool isShowBootomFlag);
    static void HasNewArticle();
    static void HasNewClanArticle(const std::string& clanId);
    static void SetSystemPopupListener();
    static void OpenUrl();
    static void SetEnabled(const std::string& key, bool enabled);
    static void ShowToast(const std::string& message, bool isLongMessage);
    // The parameters (none: an empty object) must be a JSON object without "requestId"; the call
    // goes out with a new request id added, and the answer comes to the callback, if one is given.
    // A refused call raises to the caller and keeps nothing.
    static void WebApi(const std::string& url, const std::string& method, const Text& param,
                       WebApiDelegate webApiDelegate);
    static void UploadProfileImageFromPicker(ProfilePickerStatusChangeDelegate statusDelegate,
                                             OnUploadDelegate uploadDelegate);

    // Friends and social ids.
    static void Friends();
    static void RandomGameUserList();
    static void GetFriendRequestList();
    static void RefuseFriend(const std::string& userId);
    static void AcceptFriend(const std::string& userId);
    static void RequestGameFriend(const std::string& userId);
    static void RegistSocialId(const std::string& socialId);
    static void SetSocialFriends(const std::string& friendsList);
    static void GetFriendsEx();
    static void ResetFriendsExCacheTime();
    static void GetInflowFriends();
    static void GetInvitationList();

    // Facebook.
    static bool IsValidFBFriendsCache();
    static bool HasFBFriendsCache();
    static void LogoutFacebook();
    static void FacebookAppRequest(const std::string& param);
    static void GetFacebookFriendList();
    static bool IsFBLoggedin();
    static bool IsInvitationFromFacebook() { return false; }
    static void FacebookInitAndLogin();
    static void LoginFacebook();
    static void LoginFacebookWithCustomActivity() {}
    static void UpdateFriendsFromFacebook();
    static void FacebookActiveApp(const std::string& fbAppId);
    static void FacebookInvitationRequest(const std::string&, const std::string&) {}
    static void LoginFacebookWithCheckSource() {}

    // Invitations and store links.
    static void InviteBySms(const std::string& phoneNumber, const std::string& message);
    static void SendSms(const std::string& phoneNumber, const std::string& message);
    static void StoreLinkUrlForSMS(const std::string& recipientPhoneNumber);
    static void StoreLinkUrlForSNS(const std::string& socialType);
    static void StoreLinkUrl(const std::string& recommandCode);
    // Without a referrer, the plain link.
    static void StoreLinkUrl(const FunnelReferrer* referrer, const std::string& recommandCode);
    static bool IsAvailableKakao();
    static void InviteByKakao(const std::string& message, const std::string& downloadUrl);
    // Without a link object, a null text.
    static void SendKakaoLink(const KakaoLinkObject* param);
    static void InviteByIMessage(const std::string& targetUser, const std::string& message);
    static bool IsAvailableLine();
    static void InviteByLine(const std::string& message);
    static void SendEmail(const std::string& to, const std::string& title, const std::string& message);
    static bool CanOpenWechat();
    static void InviteByWechat(const std::string& title, const std::string& message, const std::string& imageUrl);
    static bool CanOpenWhatsapp();
    static void InviteByWhatsapp(const std::string& message);

    // Timeline, push and statistics.
    static void SendMessage(const std::string& userId, const std::string& payload, const std::string& alert,
                            const std::string& sound, const std::string& badge);
    static void SendStatistics(const std::string& type);
    static void SendStatisticsCode(const std::string& code, const std::string& statisticsValue);
    static void InitTimelineSession(const std::string& clanId);
    static void OpenRefreshTimeline();
    static void CloseRefreshTimeline();
    static void DestroyTimelineSession();
    static void SendTimelineMessage(const std::string& message);
    static void GetTimelineList();
    static void SetTimelineCheckInterval(int32_t second);
    // The notification's id, for CancelLocalPush; a null option raises and schedules nothing.
    static double SetIOSLocalPush(const IOSPushOption* option);
    static double SetAndroidLocalPush(const AndroidPushOption*) { return -1.0; }
    static void CancelLocalPush(double localPushId);
    static void CancelAllLocalPush();
    static void SetAndroidPushEnabled(bool) {}
    static bool IsAndroidPushEnabled() { return false; }
    static void GooglePlayOnStart() {}
    static void GooglePlayOnDestroy() {}
    static void SetGCMProjectId(const std::string&) {}
    static bool IsConnectGooglePlayGames() { return false; }
    static void GooglePlayGameSignOut() {}

    // Chat; an empty room name is the public room.
    static void RegisterChattingCallback(const std::string& callback);
    static void EnterRoom(const Text& roomName);
    static void LeaveRoom(const Text& roomName);
    static void SendChatMessage(const Text& roomName, const std::string& message);
    static void RegisterNewMessageHandler(const Text& roomName);
    static void UnregisterNewMessageHandler(const Text& roomName);
    static void SetIncomingMessageInterval(const Text& roomName, int32_t interval);

    // For the callback manager: the web API callback of a request id, taken out of the table.
    static WebApiDelegate popCallbackFunction(int64_t requestId);
    static const ProfilePickerStatusChangeDelegate& getProfilePickerDelegate();
    static const OnUploadDelegate& getOnUploadDelegate();
    static const YesNoDialogDelegate& getYesNoDialogDelegate();
};

} // namespace Game
