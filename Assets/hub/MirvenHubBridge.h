// Assets/hub/MirvenHubBridge.h
#pragma once
// The native side between the game's scripts and the hub SDK: one object a process, holding the
// names of the game objects that hear each group's answers. An asynchronous operation queues its
// SDK call on the main queue and returns; the SDK's completion hops back to the main queue, where
// the answer is sent as compact JSON through the script message queue, so a script frame never
// waits for the hub and every answer arrives a frame after its call at the earliest.
#include "MirvenHub/Common/MirvenError.h"
#include "Platform/AppFramework/AlertView.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Mirven {
class MVAuth;
}
namespace Orvex {
class Keychain;
class KakaoLinkSender;
} // namespace Orvex

namespace Game {

class MirvenHubBridge : public Orvex::AlertViewDelegate {
public:
    using Json = nlohmann::ordered_json;

    // Status codes the bridge itself puts in its answers.
    static constexpr int kSuccess = 1000;
    static constexpr int kNotGuest = 1001;
    static constexpr int kNotOffered = 906;
    static constexpr int kNoAnswer = 7;
    // The tag of the yes/no dialog, the only alert whose buttons are answered.
    static constexpr int kYesNoDialogTag = 1;

    static MirvenHubBridge& instance();
    // Ends the bridge and the hub client it made, as the end of the process would; answers still on
    // their way are dropped. The next instance() starts afresh.
    static void destroyInstance();

    MirvenHubBridge(const MirvenHubBridge&) = delete;
    MirvenHubBridge& operator=(const MirvenHubBridge&) = delete;
    ~MirvenHubBridge() override;

    // The receivers: game objects' names, each group's latest setting winning.
    const std::string& handler() const { return m_Handler; }
    void setHandler(const std::string& name) { m_Handler = name; }
    const std::string& iapHandler() const { return m_IapHandler; }
    void setIapHandler(const std::string& name) { m_IapHandler = name; }
    const std::string& facebookHandler() const { return m_FacebookHandler; }
    void setFacebookHandler(const std::string& name) { m_FacebookHandler = name; }
    const std::string& chattingHandler() const { return m_ChattingHandler; }
    void setChattingHandler(const std::string& name) { m_ChattingHandler = name; }
    bool isTestIAP() const { return m_IsTestIAP; }
    void setIsTestIAP(bool test) { m_IsTestIAP = test; }

    // Creates the shared hub client once (later credentials are ignored), hands the stored
    // "timelinechat" setting to it, then initialises it on the main queue.
    void initialize(const std::string& clientId, const std::string& clientSecret, const std::string& storeType,
                    const std::string& appVersion, bool agreed);
    // "ND" is 1; "APPLE" and every other text 0.
    static int storeTypeCode(const std::string& storeType);

    static Json& setMirvenStatusCode(Json& dictionary, int code);
    // Compact UTF-8; bytes that are not UTF-8 are replaced rather than failing the answer.
    static std::string dictionaryToString(const Json& dictionary);
    // Whatever the text holds; an empty object when it is not JSON.
    static Json stringToDictionary(const std::string& text);
    // Base64 of the text's ASCII bytes; empty for a text that is not ASCII.
    static std::string mv_base64String(const std::string& text);

    void AlertViewClickedButtonAtIndex(Orvex::AlertView& alert, int buttonIndex) override;
    // The Facebook session's answer to a URL of its scheme; the source application is not used.
    bool openURL(const std::string& url, const std::string& sourceApplication);

    // Account and session.
    void login();
    // The login type and nickname are not used: the hub knows how this device signs in.
    void login(const std::string& loginType, const std::string& nickName);
    void loginExternal(const std::string& externalType, const std::string& externalId);
    // Not offered here: answered at once with 906, the SDK untouched.
    void logout();
    void isValidSession();
    void unRegister();
    void localUser();
    void oldUser();
    void modifyNickName(const std::string& nickName);
    void getSmsAuthCode(const std::string& phoneNumber);
    void verifySmsCode(const std::string& smsCode);
    void queryUserForReward(const std::string& recommendCode);
    void _queryInvitedUserReward();
    void getRejoinTimestamp();
    void loginGameCenterWithRequestId(uint64_t requestId);
    void _removeUserCache();
    std::optional<std::string> getGuestNick() const;
    bool hasToken() const;
    long getLoginType() const;
    std::optional<std::string> GetAcceessToken() const;
    std::string language() const;
    void setLanguage(const std::string& code);
    std::string country() const;
    // The statistics' stage: false, storing nothing, for a negative one.
    bool setStage(int stage);
    int getStage() const;
    void startSession();
    void stopSession();
    void setMirvenSessionInterval(int seconds);
    void createEvent(const std::string& category, const std::string& action, const std::string& label, int value);
    void firstTimeExperienceEvent(const std::string& category, const std::string& action, const std::string& label,
                                  int value);

    // Pages, dialogs, the web API, the profile picture and small hub calls.
    void showProfilePage();
    void showArticlePage(int categoryId);
    void showArticleContentPage(int categoryId, int contentId);
    void showClanArticlePage(const std::string& clanId);
    void showLoginGuidePage();
    void showAccountSettingPage();
    void showEventPopupPage(bool isShowBottomFlag);
    void showWebPage(const std::string& url);
    void showDialog(const std::string& title, const std::string& message);
    void showYesNoDialog(const std::string& title, const std::string& message);
    // "GET" 0, "POST" 1, "DELETE" 2, any other 3; the SDK refuses all but the first two. A param
    // "requestId" leaves the parameters and comes back with the answer.
    static int webApiMethodNumber(const std::string& method);
    void webApi(const std::string& url, const std::string& method, const std::string& param);
    void uploadProfileImageFromPicker();
    void hasNewClanArticle(const std::string& clanId);
    void hasNewArticle();
    void _setSystemPopup();
    void _openUrl();
    void _setEnabled(const std::string& key, bool value);
    // Queued with the long duration (1) when the flag is set, the short one (0) otherwise.
    void _showToast(const std::string& message, bool isLong);
    // The dialogs the bridge put up, newest last.
    const std::vector<std::unique_ptr<Orvex::AlertView>>& shownDialogs() const { return m_Dialogs; }

    // Friends, friend requests, phone numbers, social ids and social friends; the last two answer
    // the Facebook receiver.
    void _friends();
    // A hub request of the bridge's own: the hub's "error" is the status, 7 when no answer came.
    void loadRandomGameUserList();
    void requestGameFriend(const std::string& userId);
    void acceptFriend(const std::string& userId);
    void refuseFriend(const std::string& userId);
    void getFriendRequestList();
    void getFriendsEx();
    void _resetFriendsExCacheTime();
    // Always answered as a success, with an empty list for a failure.
    void _getInflowFriends();
    void _getInvitationList();
    void queryRegistedPhoneInfo();
    void registPhoneNumber(const std::string& phoneNumber);
    void registSocialId(const std::string& socialId, int socialType);
    // A text that is not a JSON array sends an empty list.
    void setSocialFriends(const std::string& socialFriends);

    // The clan timeline, push messages, local notifications and statistics. The timeline's
    // notifications arrive whenever the SDK sees a change, not as answers.
    void initTimelineSession(const std::string& clanId);
    void _destroyTimelineSession();
    void _openRefreshTimeline();
    void _closeRefreshTimeline();
    void sendTimelineMessage(const std::string& message);
    // A failed read answers an empty list as a success.
    void getTimelineList();
    void _setTimelineCheckInterval(int seconds);
    void sendMessage(const std::string& userId, const std::string& payload, const std::string& alert,
                     const std::string& sound, const std::string& badge);
    // -1.0 when nothing was scheduled.
    double _setLocalPushAfterSecond(const std::string& message, int afterSecond);
    double _setLocalPushAfterTime(const std::string& message, int year, int month, int day, int hours, int minute);
    void _cancelAllLocalPush();
    void _cancelLocalPush(double localPushId);
    // "start" and "stop" start and stop the play session; any other type is only logged.
    void sendStatisticsLog(const std::string& type);
    void _sendStatisticsCode(const std::string& code, const std::string& value);

    // The store, answered to `iapHandler`. Products are listed in the real or the virtual store's
    // form as the list was asked for; the pending operations need a product list asked for first.
    void requestProductData(const std::string& prodcutIdentifiers, bool isTest);
    void purchaseProductItem(const std::string& productIdentifier, int quantity);
    void finishPendingTransactions();
    void finishPendingTransactionsEx();
    void finishPendingTransaction(const std::string& transactionIdentifier);
    void finishTransactionWithId(const std::string& transactionIdentifier, bool isPaidItem);
    // The scripts join identifiers with "productSpliteString".
    static std::vector<std::string> splitProductIdentifiers(const std::string& identifiers);
    // Standard padded Base64 of the receipt's bytes, whatever they are.
    static std::string receiptText(const Json& receipt);
    // {"productId", "receipt", "transactionId"} of a transaction dictionary.
    static Json purchaseResult(const Json& transaction);

    // Facebook, answered to `facebookHandler` from the client's handlers on the calling thread.
    // Each state the sign-in reports starts its own "me" request and so its own answer.
    void initAndLogin();
    // An open session answers at once, without a login.
    void loginFacebook();
    void facebookLogout();
    bool isFBLoggedIn() const;
    void getFacebookFriendList();
    void facebookAppRequest(const std::string& param);
    // The invited friends of a dialog's result URL, under the URL's own keys; the leading piece is
    // "request". Pieces without "=" are skipped.
    static Json appRequestResult(const std::string& resultURL);
    // Once an installation: the reward of the first app request of this game carrying a recommend
    // code. The check is settled once the hub answered or nothing was found, so a reward lost on the
    // way is asked for again.
    void _updateFriendsFromFacebook();
    void handleUpdateFromFacebookCallback(bool result, int code) const;
    bool hasFBFriendsCache() const;
    // Fresh for 300 s after the stored upload time.
    bool isValidFBFriendsCache() const;
    void fbActiveApp();
    static void fbCreateNewSession();

    // Invitations and store links. WhatsApp, Line, e-mail and Kakao report only their failures, as
    // "onFailedToSendInvitationMessage"; store links answer "onStoreLinkUrl" with the link's "target".
    void inviteBySms(const std::string& phoneNumber, const std::string& message);
    // Asks the SDK on the calling thread.
    void sendSmsMessage(const std::string& phoneNumber, const std::string& message);
    void _inviteByImessage(const std::string& targetUser, const std::string& message);
    void _inviteByWhatsapp(const std::string& message);
    bool _canOpenWhatsapp() const;
    // Nothing without Line.
    void _inviteByLine(const std::string& message);
    bool _canOpenLine() const;
    void _sendEmail(const std::string& to, const std::string& title, const std::string& message);
    static bool isAvailableKakao();
    // A message opens a chat app link with it as label; without one a link is sent. The download
    // address is not used.
    void inviteByKakao(const std::string& message, const std::string& downloadUrl);
    // The JSON parameters' label, image (at least 80 × 80, 135 × 80 by default) and button.
    void sendKakaoLink(const std::string& param);
    static bool _canOpenWechat();
    void _inviteByWechat(const std::string& title, const std::string& message, const std::string& imageUrl);
    void storeLinkUrl(const std::string& recommendCode);
    // Answers the link one level deeper, under "result".
    void storeLinkUrlEx(const std::string& recommendCode, const std::string& source, const std::string& medium,
                        const std::string& term, const std::string& content, const std::string& name);
    void _storeLinkUrlForSMS(const std::string& recipientPhoneNumber);
    // The seven channel names, exactly; any other is refused with 902.
    void _storeLinkUrlForSNS(const std::string& socialType);
    // "facebook" 0 to "whatsapp" 6; -1 for any other name.
    static int socialChannelNumber(const std::string& name);

    // The answer texts: {"result": the error's domain, "statusCode": its code} and
    // {"result": result, "statusCode": 1000}.
    static Json failureText(const Mirven::MirvenError& error);
    static Json successText(Json result);

    // Chat rooms, answered to `chattingHandler` with the room's name, the public room's (the empty
    // name) as kPublicRoomKey, and no result or status of their own. A leave is always answered;
    // the incoming-message interval has no effect.
    static constexpr const char* kPublicRoomKey = "public_room_key_for_mirevn_cahtting_room";
    void _enterRoom(const std::string& roomName);
    void _leaveRoom(const std::string& roomName);
    void _sendChatMessage(const std::string& roomName, const std::string& message);
    void _registerNewMessageHandler(const std::string& roomName);
    void _unregisterNewMessageHandler(const std::string& roomName);
    void _setIncomingMessageInterval(const std::string&, int) {}

private:
    MirvenHubBridge();

    static void OnMain(std::function<void()> block);
    static Mirven::MVAuth* Auth();
    // From the main queue: the bridge that is current when the block runs, if any.
    static MirvenHubBridge* Current();
    // Which receiver hears a group's answers, read when the answer is sent.
    using Receiver = std::string MirvenHubBridge::*;
    // Split answers as "on"+operation or "onFailedTo"+operation; a page answers both outcomes
    // under "on"+operation.
    enum class Form { Split, Page };

    void Send(const std::string& receiver, const std::string& method, const std::string& text) const;
    void SendToHandler(const std::string& method, const Json& text) const;
    // The success text holds the result, "request success" when there is none.
    void Answer(const std::string& operation, const std::optional<Json>& result, const Mirven::MirvenError::Ptr& error,
                Form form = Form::Split, Receiver receiver = &MirvenHubBridge::m_Handler) const;
    // SDK completions that answer the operation from the main queue.
    static std::function<void(Mirven::MirvenError::Ptr)> AnswerLater(std::string operation, Form form = Form::Split,
                                                                     Receiver receiver = &MirvenHubBridge::m_Handler);
    static std::function<void(const std::optional<Json>&, Mirven::MirvenError::Ptr)> ResultLater(
        std::string operation, Form form = Form::Split, Receiver receiver = &MirvenHubBridge::m_Handler);
    // The sign-in's completion: 1000 for a guest, 1001 otherwise; a 5103 refusal keeps its "value".
    static void AnswerLogin(bool isGuestLogin, Mirven::MirvenError::Ptr error);
    // A notification handler that sends the method with the empty text for each change.
    static std::function<void(bool)> NotifyLater(std::string method);
    void SendPurchase(const Json& transaction) const;
    // Logs and answers false while no product list was asked for.
    bool StoreOpened() const;
    static void PendingPurchase(bool success, const Json& transaction, long code, const std::string& message);
    // A text member's text; empty for any other value.
    static std::string TextOf(const Json& value);
    static void SignInToFacebook(bool reportLogin);
    static std::function<void(Mirven::MirvenError::Ptr)> InvitationFailureLater(const char* logFormat);
    static void SendKakaoLinkReportingFailure(Orvex::KakaoLinkSender& sender);
    static std::function<void(const std::optional<Json>&, Mirven::MirvenError::Ptr)> StoreLinkLater(std::string target,
                                                                                                    bool nested);
    void SendAppRequest(const Json& text) const;
    void AnswerAppRequest(int dialogResult, const std::string& resultURL, const std::string* error);
    void queryUserForRewardForFacebook(const std::string& recommendCode);
    void AnswerFacebookReward(const Mirven::MirvenError::Ptr& error) const;
    // From the main queue, in the order the chat produced them.
    static void SendRoomEvent(const std::optional<std::string>& room, const std::string& method, Json payload);
    void ShowAlert(const std::string& title, const std::string& message, const std::string& cancel, int tag);

    std::string m_Handler;
    std::string m_IapHandler;
    std::string m_FacebookHandler;
    std::string m_ChattingHandler;
    bool m_IsTestIAP = false;
    std::map<std::string, bool> m_SettingHash;
    std::unique_ptr<Orvex::Keychain> m_Keychain;
    std::unique_ptr<Mirven::MVAuth> m_Auth;
    std::vector<std::unique_ptr<Orvex::AlertView>> m_Dialogs;
};

} // namespace Game
