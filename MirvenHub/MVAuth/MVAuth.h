// MirvenHub/MVAuth/MVAuth.h
#pragma once
#include "MirvenHub/Common/BackgroundTasks.h"
#include "MirvenHub/Common/MirvenError.h"
#include "MirvenHub/MVAuth/ChattingRooms.h"
#include "MirvenHub/MVAuth/TimelineChat.h"
#include "MirvenHub/Request/MVAuthAPIRequest.h"
#include "MirvenHub/Request/MVAuthTokens.h"
#include "Platform/AppFramework/ActionSheet.h"
#include "Platform/AppFramework/AlertView.h"
#include "Platform/AppFramework/ImagePickerController.h"
#include "Platform/AppFramework/PopoverController.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/DispatchSemaphore.h"
#include "Platform/AppFramework/MessageComposeViewController.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <ctime>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {
class Image;
class Keychain;
}

namespace Mirven {

// The hub client: one shared object a process holding the application's credentials, the signed-in
// account's token pair (in the keychain, never in the defaults store), the account values kept on
// the device, and the queues all hub work runs on. It sends every hub request in the hub's envelope,
// signs a player in (creating a device account on the way), keeps the account in order, changes the
// nickname, asks for the invited user's reward and buys in the real or the hub's virtual store.
class MVFunnelReferrer;
class MVHubClient;

class MVAuth : public MVAuthTokens,
               public Orvex::AlertViewDelegate,
               public TimelineMessageDelegate,
               public Orvex::MessageComposeViewControllerDelegate,
               public Orvex::ActionSheetDelegate,
               public Orvex::ImagePickerControllerDelegate,
               public Orvex::PopoverControllerDelegate {
public:
    using Json = nlohmann::ordered_json;
    using Headers = std::map<std::string, std::string>;
    using Completion = std::function<void(const std::optional<Json>& answer, MirvenError::Ptr error)>;
    using ErrorCompletion = std::function<void(MirvenError::Ptr error)>;
    using LoginCompletion = std::function<void(bool isGuestLogin, MirvenError::Ptr error)>;
    using ResultCompletion = std::function<void(const std::optional<Json>& result, MirvenError::Ptr error)>;
    using ConnectCompletion = std::function<void(bool connected, const std::string& domain, MirvenError::Ptr error)>;
    using IntegerCompletion = std::function<void(long result, MirvenError::Ptr error)>;
    using FlagCompletion = std::function<void(bool flag, MirvenError::Ptr error)>;
    // The door to the game chat's sign-in and sign-out, which the chat installs; by default nothing.
    using ChatDoor = std::function<void(std::function<void(bool succeeded)> done)>;

    static constexpr const char* RestVersion() { return "v1"; }
    static constexpr const char* RestHeaderValue() { return "v1n"; }
    static constexpr const char* Version() { return "0.0.1"; }
    static constexpr int kTimelineCheckInterval = 10;

    // Nothing when either credential is missing.
    static std::unique_ptr<MVAuth> initWithClientID(const std::optional<std::string>& clientID,
                                                    const std::optional<std::string>& clientSecret,
                                                    Orvex::Keychain& keychain);
    MVAuth(std::string clientID, std::string clientSecret, Orvex::Keychain& keychain);
    // Waits for the hub work still running.
    ~MVAuth() override;
    MVAuth(const MVAuth&) = delete;
    MVAuth& operator=(const MVAuth&) = delete;

    static MVAuth* sharedAuth();
    // Installs the instance once; another while one is installed is refused and logged. Null (and
    // the installed instance going) removes it. Also makes it the sender's token holder.
    static void setSharedAuth(MVAuth* auth);
    static void setChatDoors(ChatDoor login, ChatDoor logout);
    // The door to the page controllers, which the pages area installs: it opens the page named by
    // its index with the opener's arguments, on the main queue. By default no page shows.
    using PageDoor = std::function<void(int page, const Json& arguments)>;
    static void setPageDoor(PageDoor door);
    // The door to the event pop-up sequence, which the pop-ups area installs: it shows a banner list
    // on the main queue. By default no banner shows.
    using EventPopupDoor = std::function<void(const Json& list, bool isShowBottomFlag)>;
    static void setEventPopupDoor(EventPopupDoor door);

    // The default hub domain and the second endpoint: settings holding base URLs.
    static std::string MVAPIURLString();
    static std::string SecondAPIURLString();

    const std::string& clientID() const { return m_ClientID; }
    const std::string& clientSecret() const { return m_ClientSecret; }
    // `client_id="…",secret_key="…" `, the header of the device login, leave and checks.
    std::string clientCredentials() const;
    Headers getAuthorizationHeader() const;
    const std::vector<std::string>& page_string() const { return m_PageString; }
    std::optional<std::string> startPage() const;
    int timelineCheckInterval() const { return m_TimelineCheckInterval; }
    int64_t lastTimeLineArticleId() const { return m_LastTimeLineArticleId; }
    bool isFirstCheckTimeline() const { return m_IsFirstCheckTimeline; }
    Orvex::DispatchQueue& queue() { return *m_Queue; }
    Orvex::DispatchQueue& serialQueue() { return *m_SerialQueue; }
    Orvex::DispatchSemaphore& trackingSignal() { return m_TrackingSignal; }

    // Tokens: the pair in memory, filled from the keychain at the first request when authenticated.
    std::string getAccessToken() override;
    std::string getRefreshToken() override;
    void setAccessToken(const std::optional<std::string>& token);
    void setRefreshToken(const std::optional<std::string>& token);
    // Both also change the stored copy.
    void _setAccessToken(const std::string& token) override;
    void _setRefreshToken(const std::string& token) override;
    std::optional<std::string> getSharedAccessToken() const;
    void setSharedAccessToken(const std::optional<std::string>& token);
    std::optional<std::string> getSharedRefreshToken() const;
    void setSharedRefreshToken(const std::optional<std::string>& token);
    void registerWithRefreshToken(const std::string& refreshToken, const std::string& accessToken, long expiresIn);
    // A stored access token that is not "null" or "NULL".
    bool isAuthenticated() const;

    std::optional<std::string> apiDomain() const;
    void setApiDomain(std::optional<std::string> domain);
    std::optional<Json> systemPopupDict() const;
    void setSystemPopupDict(std::optional<Json> popup);
    bool enabledChatting() const { return m_EnabledChatting; }
    void setEnabledChatting(bool on) { m_EnabledChatting = on; }
    bool isConnectedGameCenter() const { return m_IsConnectedGameCenter; }
    std::optional<std::string> userId() const;

    // The stored account values, each written through at once; absent reads as nothing, 0 or NO.
    std::optional<std::string> getGuestNickName() const { return StoredText("guestNickName"); }
    void setGuestNickName(const std::optional<std::string>& v) { SetStoredText("guestNickName", v, "guestNick:%s"); }
    long getGuestAge() const { return StoredInteger("guestAge"); }
    void setGuestAge(long v) { SetStoredInteger("guestAge", v, nullptr); }
    std::optional<std::string> getGuestGender() const { return StoredText("guestGender"); }
    void setGuestGender(const std::optional<std::string>& v) { SetStoredText("guestGender", v, nullptr); }
    bool getTransactionStatus() const { return StoredFlag("transactionStatus"); }
    void setTransactionStatus(bool v) { SetStoredFlag("transactionStatus", v); }
    std::optional<std::string> getUserId() const { return StoredText("userId"); }
    void setUserId(const std::optional<std::string>& v) { SetStoredText("userId", v, "userId:%s"); }
    std::optional<std::string> getCreation() const { return StoredText("creation"); }
    void setCreation(const std::optional<std::string>& v) { SetStoredText("creation", v, "sCreation:%s"); }
    // The stored "sPositiveCreation" text ("1" when set); empty when absent.
    std::string getPositiveCreation() const { return StoredText("sPositiveCreation").value_or(""); }
    void setPositiveCreation(const std::optional<std::string>& v) { SetStoredText("sPositiveCreation", v, "sPositiveCreation:%s"); }
    long getAge() const { return StoredInteger("age"); }
    void setAge(long v) { SetStoredInteger("age", v, "sAge:%ld"); }
    std::optional<std::string> getGender() const { return StoredText("gender"); }
    void setGender(const std::optional<std::string>& v) { SetStoredText("gender", v, "sGender:%s"); }
    std::optional<std::string> getGameVersion() const { return StoredText("gameVersion"); }
    void setGameVersion(const std::optional<std::string>& v) { SetStoredText("gameVersion", v, "setGameVersion:%s"); }
    long getSession() const { return StoredInteger("session"); }
    void setSession(long v) { SetStoredInteger("session", v, "sSession:%ld"); }
    std::optional<std::string> getDeviceToken() const { return StoredText("deviceToken"); }
    void setDeviceToken(const std::optional<std::string>& v) { SetStoredText("deviceToken", v, "setDeviceToken:%s"); }
    std::optional<std::string> getEmailNickName() const { return StoredText("emaillNickName"); }
    void setEmailNickName(const std::optional<std::string>& v) { SetStoredText("emaillNickName", v, "setEmailNickName:%s"); }
    std::optional<std::string> getLastLoginType() const { return StoredText("lastLoginType"); }
    void setLastLoginType(const std::optional<std::string>& v) { SetStoredText("lastLoginType", v, "setLastLoginType:%s"); }
    long getLoginType() const { return StoredInteger("loginType"); }
    void setLoginType(long v) { SetStoredInteger("loginType", v, nullptr); }
    std::optional<std::string> getExternalId() const { return StoredText("externalId"); }
    void setExternalId(const std::optional<std::string>& v) { SetStoredText("externalId", v, "setExternalId:%s"); }
    std::optional<std::string> getExternalLogin() const { return StoredText("externalLogin"); }
    void setExternalLogin(const std::optional<std::string>& v) { SetStoredText("externalLogin", v, "setExternalLogin:%s"); }
    std::optional<std::string> getExternalNickName() const { return StoredText("externalNickName"); }
    void setExternalNickName(const std::optional<std::string>& v) { SetStoredText("externalNickName", v, "setExternalNickName:%s"); }
    std::optional<std::string> getExternalType() const { return StoredText("externalType"); }
    void setExternalType(const std::optional<std::string>& v) { SetStoredText("externalType", v, "setExternalType:%s"); }
    std::optional<std::string> getHashedExternalId() const { return StoredText("hashedExternalId"); }
    void setHashedExternalId(const std::optional<std::string>& v) { SetStoredText("hashedExternalId", v, "setHahedExternalId:%s"); }
    bool getConnectGameCenterStart() const { return StoredFlag("connectGameCenterStart"); }
    void setConnectGameCenterStart(bool v) { SetStoredFlag("connectGameCenterStart", v); }
    bool getCheckLocalPlayerAuthenticateInner() const { return StoredFlag("checkLocalPlayerAuthenticateInner"); }
    void setCheckLocalPlayerAuthenticateInner(bool v) { SetStoredFlag("checkLocalPlayerAuthenticateInner", v); }
    bool isAgree() const { return StoredFlag("agree"); }
    void setAgree(bool v) { SetStoredFlag("agree", v); }
    std::string getStoreType() const { return StoredText("storeType").value_or("appleAppStore"); }
    void setStoreType(const std::optional<std::string>& v) { SetStoredText("storeType", v, nullptr); }
    bool isUrlCheckDone() const { return StoredFlag("urlCodeCheckDone"); }
    void setUrlCheckDone(bool v) { SetStoredFlag("urlCodeCheckDone", v); }
    std::optional<std::string> getInviteSource() const { return StoredText("utmSource"); }
    void setInviteSource(const std::optional<std::string>& v) { SetStoredText("utmSource", v, nullptr); }

    std::string getLanguage() const;
    std::string getCountry() const;
    std::string getDeviceModel() const;
    std::string getSystemVersion() const;

    // The general sender: the domain is `apiDomain` when set; the access token joins the parameters
    // but on the sign-in paths; completes with (answer, nil), (answer, the hub's refusal) or
    // (nil, the transport's error), never while a system pop-up is held. Network work never runs on
    // the caller's thread.
    void sendAPIRequestWithMethod(const std::string& method, const Headers& header, const std::string& url,
                                  const std::optional<Json>& parameters, bool post, bool isHandleAsync,
                                  bool isFileReuqest, Completion completionHandler);
    void sendAPIRequestWithMethod(const std::string& method, const Headers& header,
                                  const std::optional<Json>& parameters, bool post, bool isHandleAsync,
                                  bool isFileReuqest, Completion completionHandler);
    // Asynchronous on the default domain; `withheld` runs in place of the completion while a system
    // pop-up is held, so a caller waiting for the answer learns that none will come.
    void sendAPIRequestWithMethod(const std::string& method, const Headers& header,
                                  const std::optional<Json>& parameters, bool post, Completion completionHandler,
                                  std::function<void()> withheld);
    // Held requests; nothing in the SDK holds one.
    void holdRequest(MVAuthAPIRequest request);
    size_t pendingRequestCount() const;
    void resumePendingRequests();
    void cancelPendingRequestsWithError(MirvenError::Ptr error);

    // Sign-in: guest, device or Game Center; the external form always reports YES and login type 1.
    void loginWithCompletionHandler(LoginCompletion completionHandler);
    void loginWithCompletionHandler(const std::string& externalType, const std::string& externalId,
                                    LoginCompletion completionHandler);
    void checkGameCenterConnectState(ConnectCompletion completion);
    static bool isAvailableGameCenter(const std::optional<std::string>& externalType);
    void cacheLoginInfo(const Json& result);
    void handleLoginResult(bool isGuestLogin, MirvenError::Ptr error);
    // Game Center through the local game service: authenticate the player, then sign in to the
    // linked account, link the id to the guest, or ask the player which account to keep.
    void loginGameCenterWithCompletionHandler(ErrorCompletion completionHandler);
    void openGameCenter();
    // The service is on and the system is 4.1 or later.
    static bool isGameCenterAvailable();
    void authenticateGameCenterPlayer();
    void excuteGameCenterPlayerId(const std::string& playerId, const std::string& externalType,
                                  const std::string& alias);
    void handleGameCenterLoginComplete(MirvenError::Ptr error);
    std::optional<std::string> gameCenterId() const;
    // The Game Center dialog up for the player (account connection, forced login or a notice).
    Orvex::AlertView* shownGameCenterAlert();

    // Upkeep.
    void initializeWithCompletionHandler(bool agreed, const std::optional<std::string>& appVersion, int storeType,
                                         ErrorCompletion completionHandler);
    void initializeWithCompletionHandler(bool agreed, const std::optional<std::string>& appVersion,
                                         ErrorCompletion completionHandler);
    void unRegisterWithCompletionHandler(bool quiet, ErrorCompletion completeHandler);
    void handleUnRegister(bool quiet);
    void removeUserCache() { handleUnRegister(false); }
    void removeLocalData();
    // The friend caches, the contacts and their hashes go.
    void deleteFriendsCache();
    long checkLoginType() const;
    void registExternalStatusWithCompletionHandler(const std::string& externalId, const std::string& externalType,
                                                   ResultCompletion completeHandler);
    void checkExternalStatusWithCompletionHandler(const std::string& externalId, const std::string& externalType,
                                                  ResultCompletion completeHandler);
    void changeUDIDWithHandler(IntegerCompletion handler);
    void cancelRegistration();
    void clearRegistration();

    // Nicknames, the background sign-in and the invited user's reward.
    void registNicknameWithCompletionHandler(const std::optional<std::string>& nickname,
                                             const std::optional<std::string>& externalId,
                                             ErrorCompletion completionHandler);
    void modifyNickNameWithCompletionHandler(const std::optional<std::string>& nickname,
                                             ErrorCompletion completionHandler);
    void getAuthRequstWithCompletionHandler(ResultCompletion completionHandler);
    void backgroundLoginWithCompletionHandler(ErrorCompletion completionHandler);
    void queryInvitedUserRewardWithHandler(FlagCompletion handler);
    // Asks the hub for the reward of an invitation's recommend code on a channel; a missing or
    // empty code completes at once with an error of domain "request parameter is invalid", 902.
    void queryUserForReward(const std::optional<std::string>& recommendCode, const std::string& channel,
                            Completion completeHandler);

    // Push in its least form: the device token the application hands over is kept as lower-case
    // hex and registered with the hub as the push id.
    void registDeviceToken(const std::vector<uint8_t>& deviceToken);
    void registerPushIdV2WithCompletionHandler(ErrorCompletion handler);

    // The store: products and purchases through the real store's helper, or the hub's virtual store
    // ("TEST_PURCHASE"), whose purchases the player confirms in a dialog. A result is present
    // exactly on success.
    using StoreCompletion = std::function<void(const std::optional<Json>& result, long code, const std::string& message)>;
    void requestProductDataWithCompletionHandler(const std::optional<std::vector<std::string>>& identifiers,
                                                 bool isTest, StoreCompletion completion);
    void purchaseProductWithCompletionHandler(const std::string& productId, int quantity, StoreCompletion completion);
    void showPurchaseDialog(const std::string& productId, long cash, StoreCompletion completion);
    // Unfinished purchases of the real store, through its helper; in the virtual store each returns
    // at once and never calls its block.
    using PendingPurchaseHandler =
        std::function<void(bool success, const Json& transaction, long code, const std::string& message)>;
    void finishPendingTransactionsWithCompletionHandler(PendingPurchaseHandler handler);
    void finishPendingTransactionWithCompletionHandler(std::function<void(const Json& pending)> handler);
    void finishPendingTransactionWithIdentifier(const std::string& transactionId, PendingPurchaseHandler handler);
    void finishTransactionWithIdentifier(const std::string& transactionId, bool isPaidItem = true);
    void onResponsePendingPurchaseCompletionHandler(bool success, const Json& transaction, long code,
                                                    const std::string& message);
    void setPurchaseTransactionId(const std::string& id, const std::string& productId);

    // Receipt verification by the hub (URL-safe Base64 of the bytes): (status, "receipt", nil) or
    // (NO, nothing, the error); the sandbox form also sends an empty "publicKey".
    using VerifyCompletion = std::function<void(bool status, const std::optional<Json>& receipt, MirvenError::Ptr error)>;
    void requestVerifyReceiptSandboxWithCompletionHandler(const std::vector<uint8_t>& receipt,
                                                          VerifyCompletion completion);
    void requestVerifyReceiptRealWithCompletionHandler(const std::vector<uint8_t>& receipt,
                                                       VerifyCompletion completion);
    // The sample game server's product id of a name, the virtual store's list and the real-store list.
    void getProductIdWithCompletionHandler(const std::string& productName, ResultCompletion completion);
    void getProductIdListWithCompletionHandler(ResultCompletion completion);
    void getProductsListWithCompletionHandler(ResultCompletion completion);
    // The alert up for the player: the purchase confirmation; null when none is.
    Orvex::AlertView* shownAlert();
    void AlertViewClickedButtonAtIndex(Orvex::AlertView& alert, int buttonIndex) override;
    std::optional<std::string> purchaseId() const;
    // A price as currency text in the locale.
    static std::string CurrencyText(double price, const std::string& locale);

    // Pages: each opener names its page in `startPage`, holds its completion until the page
    // answers through the callbacks below and opens the page through the page door; the call a
    // controller was asked to show is recorded (`openedPage`).
    void showPageWithCompletionHandler(int page, ErrorCompletion handler);
    void showProfileWithCompletionHandler(ErrorCompletion handler);
    void showWebUrlPageWithCompletionHandler(const std::string& url, ErrorCompletion handler);
    void showArticlePageWithCompletionHandler(long categoryId, ErrorCompletion handler);
    void showClanArticlePageWithClanId(const std::string& clanId, ErrorCompletion handler);
    void showArticleContentPageWithCompletionHandler(long categoryId, long contentId, ErrorCompletion handler);
    void showLoginGuideWithCompletionHandler(ErrorCompletion handler);
    void showAccountSettingWithCompletionHandler(ResultCompletion handler);
    std::optional<std::string> openedPage() const;
    std::optional<std::string> oldUserId() const;
    void onWebApiResult(const Json& answer);
    void onArticleWebApiResult(const Json& answer) { onWebApiResult(answer); }
    void didCloseProfilePage();
    void didCloseArticlePage();
    void updateToken(const Json& tokens);
    void didModifyProfile(const Json& profile);
    void changeNickName(const Json& profile);
    void loginGameCenter() { openGameCenter(); }
    void onFederateComplete();
    void onFederateClose();
    void didSignUp();
    void didAgree();

    // The install-referrer check, which holds the sign-in until it ends, the opened hub URL that
    // ends it, the invitation rewards and the rejoin limit.
    using TimestampCompletion = std::function<void(uint64_t timestamp, MirvenError::Ptr error)>;
    void openUrl();
    bool handleOpenURL(const std::string& url, const std::optional<std::string>& sourceApplication);
    void queryUserForRewardWithRecommendCode(const std::optional<std::string>& recommendCode,
                                             Completion completeHandler);
    void rejoinTimestampWithCompletionHandler(TimestampCompletion completionHandler);

    // The system pop-up, the endpoint probe, event banners, new-article checks, web APIs and
    // federate codes.
    using BoolHandler = std::function<void(bool flag)>;
    void checkSystemPopup();
    void showSystemCheckPopup();
    // Process-wide; runs the handler at once when the pop-up was closed while none was set.
    static void setSystemPopupHandler(std::function<void()> handler);
    std::optional<std::string> systemPopupUrl() const;
    // The system pop-up up for the player; null when none is.
    Orvex::AlertView* shownSystemPopup();
    void requestEventListWithCompletionHandler(ResultCompletion completionHandler);
    void showEventPopupWithBottomFlag(bool flag);
    void hasNewArticle(BoolHandler handler);
    void hasNewClanArticle(const std::string& clanId, BoolHandler handler);
    void webApiWithCompletionHandler(const std::optional<std::string>& apiName, int httpMethod,
                                     const std::optional<Json>& param, ResultCompletion completeHandler);
    void getFederateCode(ResultCompletion completeHandler);
    void registFederateCode(const std::string& code, ResultCompletion completeHandler);
    void validateFederateCode(const std::string& code, ResultCompletion completeHandler);
    // Year, month and day without padding: 5 January 2015 is "201515".
    static std::string getFormattedTodayDate();

    // The clan timeline: its session, list, posts and the notifications after clan-room messages.
    // Timers run on the main run loop; a test may schedule them on its own clock instead.
    using TimerScheduler = std::function<void(double seconds, std::function<void()> fire)>;
    static void setTimerScheduler(TimerScheduler scheduler);
    static void setTimelineChat(TimelineChat* chat);
    // The chat's rooms: the metadata of a chat line, and the room operations handed on to the chat
    // installed (by default none: entries fail, leaves are answered).
    static void setChattingRooms(ChattingRooms* rooms);
    Json getChattingMetaData() const;
    void enterChattingRoomWithRoomName(const std::optional<std::string>& roomName, ChattingRooms::ErrorHandler enterHandler,
                                       ChattingRooms::MessagesHandler onIncomingMessageHandler,
                                       ChattingRooms::Notice onDisconnectedHandler,
                                       ChattingRooms::Notice onReconnectedHandler);
    void leaveChattingRoomWithRoomName(const std::optional<std::string>& roomName, ChattingRooms::ErrorHandler handler);
    void sendChattingMessage(const std::string& message, const std::optional<std::string>& roomName);
    void registerNewChattingMessageHandler(const std::optional<std::string>& roomName, ChattingRooms::Notice handler);
    void unregisterNewChattingMessageHandler(const std::optional<std::string>& roomName);
    void initTimelineSessionWithHandler(const std::string& clanId, BoolHandler newTimelineHandler,
                                        ErrorCompletion completionHandler);
    void hasNewTimeLine(BoolHandler handler);
    void getTimelineListWithHandler(std::function<void(const Json& entries)> handler);
    void sendTimelineMessage(const std::string& message, ErrorCompletion handler);
    void openRefreshTimelineWithHandler(BoolHandler handler);
    void closeRefreshTimeline();
    void destroyTimelineSession();
    void setTimelineCheckInterval(int seconds);
    void getTimeLineDomainWithHandler(std::function<void(const std::string& domain, int port)> handler);
    void onIncommingMessage(const std::string& message) override;
    void startTimelineTimer();
    void startRefreshTimelineTimer();
    void invokeTimelineCallback();
    static Json parseTimelineList(const Json& articles);
    std::optional<std::string> timeLineClanId() const;
    std::optional<Json> timeLineCategoryId() const;

    // Local notifications, play sessions and events.
    void registerAPNS();
    // -1.0 when nothing was scheduled.
    double setLocalPushAfterTime(const std::tm& components, const std::string& message);
    double setLocalPushAfterSecond(int seconds, const std::string& message);
    void cancelLocalPush(double pushId);
    void cancelAllLocalPush();
    void mirvenStartSession();
    void mirvenStopSession();
    void setSessionInterval(int seconds);
    void createEvent(const std::string& category, const std::string& action, const std::string& label, int value);
    void firstTimeExperienceEvent(const std::string& category, const std::string& action, const std::string& label,
                                  int value);

    // Friends: the social id, the social friends' upload and its cache, and friend requests.
    void registSocialId(int socialType, const std::string& socialId, ErrorCompletion completeHandler);
    void setSocialFriendsWithCompletionHandler(const Json& friends, ErrorCompletion completeHandler);
    void loadFriendRequestListWithCompletionHandler(ResultCompletion completionHandler);
    void requestGameFriendWithCompletionHandler(const std::string& userId, ErrorCompletion completionHandler);
    void acceptFriendWithCompletionHandler(const std::string& userId, ErrorCompletion completionHandler);
    void refuseFriendWithCompletionHandler(const std::string& userId, ErrorCompletion completionHandler);

    // Invitations: the hub's store links and invitation texts per channel, and their delivery by
    // SMS in the message composer, by hub-sent messages, WhatsApp, Line and e-mail.
    using CodeCompletion = std::function<void(const std::optional<std::string>& recommendCode, MirvenError::Ptr error)>;
    void storeLinkUrlWithCompletionHandler(const std::optional<std::string>& recommendCode,
                                           ResultCompletion completionHandler);
    void storeLinkUrlWithCompletionHandler(const std::optional<std::string>& recommendCode,
                                           const MVFunnelReferrer* referrer, ResultCompletion completionHandler);
    void _storeLinkUrlWithHandler(const std::optional<Json>& parameters, const std::optional<std::string>& socialType,
                                  ResultCompletion handler);
    void storeLinkUrlForSMSWithHandler(const std::string& phoneNumber, ResultCompletion handler);
    void storeLinkUrlForSNSWithHandler(int channel, ResultCompletion handler);
    void getInvitationMessageInfoWithHandler(int channel, const std::optional<std::string>& phoneNumber,
                                             ResultCompletion handler);
    void inviteBySmsWithPhoneNumber(const std::optional<std::string>& phoneNumber,
                                    const std::optional<std::string>& message, CodeCompletion completeHandler);
    void sendSmsWithPhoneNumber(const std::string& phoneNumber, const std::optional<std::string>& message,
                                ErrorCompletion completeHandler);
    void inviteByIMessageWithHandler(const std::optional<std::string>& recipients,
                                     const std::optional<std::string>& message, ErrorCompletion handler);
    void inviteByWhatsapp(const std::optional<std::string>& message, ErrorCompletion failHandler);
    void inviteByLine(const std::optional<std::string>& message, ErrorCompletion failHandler);
    void sendEmail(const std::optional<std::string>& address, const std::optional<std::string>& title,
                   const std::optional<std::string>& message, ErrorCompletion failHandler);
    bool canOpenWhatsapp() const;
    bool canOpenLine() const;
    void _sendSMSWithPhoneNumber(const std::string& phoneNumber, const std::string& message);
    void _sendIMessage(const std::string& recipient, const std::optional<std::string>& messsage, ErrorCompletion handler);
    void _sendImessageRequest(const std::string& recipient, const std::string& messsage, ErrorCompletion handler);
    void MessageComposeViewControllerDidFinish(Orvex::MessageComposeViewController& composer, Result result) override;
    // The composer up for the player; null when none is.
    Orvex::MessageComposeViewController* shownComposer();
    // The invitation channel's name: 0 to 6, else the fallback.
    static std::string channelName(int channel, const char* fallback);

    // The profile picture: the menu, the picker, the saved and shrunken picture's upload, and its
    // removal, each step reported to the handler as a small dictionary.
    using ProfileImageHandler = std::function<void(const Json& report)>;
    void uploadProfileImageWithCompletionHandler(ProfileImageHandler handler);
    void removeProfileImage();
    void imageChosen(std::shared_ptr<Orvex::Image> image);
    void uploadFile(const std::string& path, const std::shared_ptr<Orvex::Image>& image);
    // Shared with the hub pages: the picture written whole and private as "profileImage.png" in
    // the folder, answering its path (empty when it cannot be written), and the upload's body, the
    // file's name alone with the picture shrunk to the upload width.
    static std::string saveProfilePicture(const std::shared_ptr<Orvex::Image>& image, const std::string& folder);
    static Json profilePictureBody(const Orvex::Image& image);
    void ActionSheetClickedButtonAtIndex(Orvex::ActionSheet& sheet, int buttonIndex) override;
    void ActionSheetDidDismissWithButtonIndex(Orvex::ActionSheet& sheet, int buttonIndex) override;
    void ImagePickerDidFinishPicking(Orvex::ImagePickerController& picker, std::shared_ptr<Orvex::Image> edited,
                                     std::shared_ptr<Orvex::Image> original) override;
    void ImagePickerDidCancel(Orvex::ImagePickerController& picker) override;
    void PopoverControllerDidDismissPopover(Orvex::PopoverController& popover) override;
    // What is up for the player: the menu, the picker and, on a tablet, its popover.
    Orvex::ActionSheet* shownPictureMenu();
    Orvex::ImagePickerController* shownImagePicker();
    Orvex::PopoverController* shownPopover();
    // Where the chosen picture is saved; the application's persistent data folder unless set.
    static void setDocumentsFolder(const std::string& folder);

    // Phone numbers: SMS codes, the registered number and its registration.
    void getSmsAuthenticationCodeWithCompletionHandler(const std::string& phoneNumber, ErrorCompletion handler);
    void verifySmsAuthenticationWithCompletionHandler(const std::string& code, ErrorCompletion completionHander);
    void queryRegistedPhoneInfoWithHandler(ResultCompletion handler);
    void getEditablePhoneNumCount(IntegerCompletion handler);
    void registPhoneNumber(const std::string& phoneNumber, ErrorCompletion handler);
    void registPhoneNumberWithHandler(const std::string& phoneNumber, ErrorCompletion handler);

private:
    class Work;

    std::optional<std::string> StoredText(const char* key) const;
    void SetStoredText(const char* key, const std::optional<std::string>& value, const char* logFormat);
    long StoredInteger(const char* key) const;
    void SetStoredInteger(const char* key, long value, const char* logFormat);
    bool StoredFlag(const char* key) const;
    void SetStoredFlag(const char* key, bool value);

    std::optional<std::string> LoadToken(const char* account) const;
    void StoreToken(const char* account, const std::optional<std::string>& token);
    void CheckClientId();

    // Work on the hub queues, counted so that the instance waits for it when it goes.
    void OnQueue(Orvex::DispatchQueue& target, std::function<void()> block);
    void AfterDelay(double seconds, std::function<void()> block);
    void OnMain(std::function<void()> block);
    void WaitForWork();
    void Worker(const std::string& method, const Headers& header, const std::string& url,
                const std::optional<Json>& parameters, int httpMethod, bool isFileReuqest, Completion completion,
                std::function<void()> withheld);
    // The request layer, called directly: blocks the calling thread; nothing when no answer came.
    std::optional<Json> SendDirect(const std::string& method, const Headers& header,
                                   const std::optional<Json>& parameters, int httpMethod, MirvenError::Ptr* error);

    void _loginWithCompletionHandler(const std::optional<std::string>& externalType,
                                     const std::optional<std::string>& externalId, LoginCompletion completion);
    void _loginWithGameCenterConnectState(bool connected, const std::optional<std::string>& externalType,
                                          const std::optional<std::string>& externalId, double startSeconds);
    void _login(const std::optional<std::string>& externalType, const std::optional<std::string>& externalId,
                LoginCompletion completion);
    void createAccountAndLoginWithHandler(const std::optional<std::string>& externalType,
                                          const std::optional<std::string>& externalId, LoginCompletion completion);
    void createMirvenAccountWithCompletionHandler(const std::optional<std::string>& externalType,
                                                  const std::optional<std::string>& externalId,
                                                  ErrorCompletion completion);
    MirvenError::Ptr deviceRegist(const std::optional<std::string>& externalType,
                                  const std::optional<std::string>& externalId);
    void deviceLoginWithCompletionHandler(const std::optional<std::string>& externalId, ErrorCompletion completion);
    void EndBackgroundLogin(MirvenError::Ptr error);
    static void ChatLogin();
    static void ChatLogout();
    void EndPage(ErrorCompletion& held, MirvenError::Ptr error);
    // Holds the completion in its slot unless one is held there already. A refused caller is told
    // after the lock is released, as its completion may call back into the client.
    template <typename Handler>
    bool Hold(Handler& slot, Handler handler) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (slot)
            return false;
        slot = std::move(handler);
        return true;
    }
    void OpenPage(int page, const std::string& call, Json arguments = Json::object());
    void HoldArticle(ErrorCompletion handler);
    void EndSignUp();
    std::string NewPurchaseId() const;
    void RealPurchase(const std::string& productId, int quantity, StoreCompletion completion);
    void ConfirmVirtualPurchase();
    void HoldPendingHandler(PendingPurchaseHandler handler);
    void ServerProductList(StoreCompletion completion);
    void VerifyReceipt(const std::vector<uint8_t>& receipt, bool sandbox, VerifyCompletion completion);
    void ProductQuery(const std::string& path, Json parameters, const char* field, ResultCompletion completion);
    void ShowGameCenterAlert(const std::string& title, const std::string& message, const std::string& cancel,
                             std::vector<std::string> others, int tag, bool cutCancel);
    void GameCenterSignIn(const std::string& playerId, bool isGuest);
    void FinishGameCenter(bool isGuest, MirvenError::Ptr error);
    void RestoreGameCenterAccount();
    void GameCenterAlertAnswered(Orvex::AlertView& alert, int buttonIndex);
    void EndVirtualPurchase(const std::optional<Json>& result, long code, const std::string& message);
    void ReleaseReferrerGate();
    void SystemPopupAnswered();
    static void ForgetSystemPopupClose();
    void ArticleCheck(const char* path, const char* storedKey, const std::optional<Json>& parameters,
                      BoolHandler handler);
    void TimelineRequest(const char* path, const std::optional<Json>& parameters, Completion completion);
    void ScheduleTimelineTimer(std::shared_ptr<bool>& slot, double seconds);
    double ScheduleLocalPush(double fireDate, const std::string& message);
    void FriendRequest(const char* path, const char* logFormat, const std::optional<Json>& parameters,
                       ErrorCompletion completion);
    void InvitationText(int channel, const std::optional<std::string>& phoneNumber, const char* separator,
                        std::function<void(const std::optional<std::string>& text, MirvenError::Ptr error)> done);
    void SendToEmails(const std::vector<std::string>& addresses, const std::string& text, ErrorCompletion handler);
    void EndSms(const std::optional<std::string>& code, MirvenError::Ptr error);
    // The handler of the interaction in progress hears the report; an ending report releases it.
    void ReportPicture(const Json& report, bool ending);
    void PresentPicker(Orvex::ImagePickerController::SourceType source);
    void PictureAnswer(const std::optional<Json>& answer, MirvenError::Ptr error);
    void PhoneRequest(const char* path, const std::optional<Json>& parameters, Completion completion);

    const std::string m_ClientID;
    const std::string m_ClientSecret;
    Orvex::Keychain& m_Keychain;
    const std::vector<std::string> m_PageString;
    std::atomic<int> m_TimelineCheckInterval{kTimelineCheckInterval};
    std::atomic<int64_t> m_LastTimeLineArticleId{-1};
    std::atomic<bool> m_IsFirstCheckTimeline{true};

    mutable std::mutex m_Mutex;
    std::optional<std::string> m_AccessToken;
    std::optional<std::string> m_RefreshToken;
    std::optional<std::string> m_ApiDomain;
    std::optional<Json> m_SystemPopupDict;
    std::optional<std::string> m_SystemPopupUrl;
    // The pending SMS operation: at most one of the two completions, and its recommend code.
    CodeCompletion m_InviteBySmsCompleteHandler;
    ErrorCompletion m_SmsCompleteHandler;
    std::optional<std::string> m_RecommendCode;
    std::unique_ptr<Orvex::MessageComposeViewController> m_Composer;
    ProfileImageHandler m_ProfileImageCompleteHandler;
    std::unique_ptr<Orvex::ActionSheet> m_PictureMenu;
    std::unique_ptr<Orvex::ImagePickerController> m_ImagePicker;
    std::unique_ptr<Orvex::PopoverController> m_PopController;
    bool m_IsIpad = false;
    std::unique_ptr<Orvex::AlertView> m_SystemPopup;
    // Set while the install-referrer check holds the sign-in's gate.
    std::atomic<bool> m_ReferrerHoldsGate{false};
    // Set as the client ends: a sign-in still queued behind the referrer's gate starts no more.
    std::atomic<bool> m_Ending{false};
    std::optional<std::string> m_TimeLineClanId;
    std::optional<Json> m_TimeLineCategoryId;
    BoolHandler m_TimeLineHandler;
    BoolHandler m_TimeLineRefreshHandler;
    // A pending timer is valid while its flag is set; cancelling clears it.
    std::shared_ptr<bool> m_TimeLineTimer;
    std::shared_ptr<bool> m_TimeLineRefreshTimer;
    std::optional<std::string> m_UserId;
    std::optional<std::string> m_StartPage;
    LoginCompletion m_LoginCompleteHanlder;
    ErrorCompletion m_AuthenticationCompletionHandler;
    ErrorCompletion m_WebApiCompleteHandler;
    ErrorCompletion m_ArticleCompleteHandler;
    ErrorCompletion m_LoginGuideCompletionHandler;
    ResultCompletion m_OnFederateCloseHandler;
    std::optional<std::string> m_OldUserId;
    std::optional<std::string> m_OpenedPage;
    StoreCompletion m_CompleteHandler;
    PendingPurchaseHandler m_RequestPendingPurchaseHandler;
    Json m_ProductsList = Json::array();
    std::optional<std::string> m_ProductId;
    std::optional<std::string> m_PurchaseId;
    std::unique_ptr<Orvex::AlertView> m_PurchaseAlert;
    std::shared_ptr<Orvex::AlertView> m_GameCenterAlert;
    ErrorCompletion m_GameCenterLoginCompletionHandler;
    std::optional<std::string> m_GameCenterId;
    std::optional<std::string> m_GameCenterName;
    std::atomic<bool> m_IsRegistGameCenterCallback{false};
    std::atomic<bool> m_IsGoingOnGCLogin{false};
    std::atomic<bool> m_IsGoingOnForceGCLogin{false};

    std::atomic<bool> m_IsGoingOnLogin{false};
    std::atomic<bool> m_EnabledChatting{false};
    std::atomic<bool> m_IsConnectedGameCenter{false};
    std::vector<MVAuthAPIRequest> m_PendingRequests;
    Orvex::DispatchSemaphore m_TrackingSignal{1};
    std::unique_ptr<Work> m_Work;
    // What the analytics reach of this client while it is the shared one.
    std::unique_ptr<MVHubClient> m_HubClient;
    std::unique_ptr<Orvex::DispatchQueue> m_Queue;
    std::unique_ptr<Orvex::DispatchQueue> m_SerialQueue;
    // Main-queue blocks test it, as they may run after the instance went.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
    // Last, so that it waits for the running requests before the fields they use go.
    BackgroundTasks m_Requests;
};

} // namespace Mirven
