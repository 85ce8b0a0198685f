// MirvenHub/MVAuth/MVAuthUpkeep.cpp
// The account's upkeep beside the sign-in: initialisation, leaving, coupling, the device-id move,
// nicknames, the background sign-in, the invited user's reward and the pages'
// least form.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenDictionary.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/MVAuth/MVLocalUser.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/Request/MirvenURLConnection.h"
#include "MirvenHub/analytics/MVSession.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "MirvenHub/store/MVDizuIAPHelper.h"
#include "Platform/AppFramework/Bundle.h"
#include "Platform/AppFramework/Image.h"

#include <cstdlib>
#include <random>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kStoreNames[] = {"appleAppStore", "nd", "itools", "ky", "pp", "tb", "uc"};
constexpr const char* kTokenPath = "/hub/auth/v1/get_token";
constexpr const char* kBackgroundLoginPath = "/account/idp/v1/m/auth/login";
MirvenError::Ptr InProgress() {
    const std::string text = MVUtil::localizedString("mv_str_REQUEST_IN_PROGRESS");
    return std::make_shared<MirvenError>(text, 3, text);
}

std::string RandomNickname(const std::optional<std::string>& nickname) {
    if (nickname && !nickname->empty())
        return *nickname;
    static std::mutex mutex;
    static std::mt19937 random{std::random_device{}()};
    std::lock_guard<std::mutex> lock(mutex);
    return "MirvenRandomId" + std::to_string(random() % 10000);
}

bool FlagOf(const Json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    return HubAnswer::Integer(value) != 0 || value == "true";
}


} // namespace

void MVAuth::initializeWithCompletionHandler(bool agreed, const std::optional<std::string>& appVersion,
                                             ErrorCompletion completionHandler) {
    MirvenLog::log("initializeWithCompletionHandler called");
    initializeWithCompletionHandler(agreed, appVersion, 0, std::move(completionHandler));
}

void MVAuth::initializeWithCompletionHandler(bool agreed, const std::optional<std::string>& appVersion,
                                             int storeType, ErrorCompletion completionHandler) {
    MVSession::session().clearSession();
    setSystemPopupDict(std::nullopt);
    ForgetSystemPopupClose();
    setStoreType(storeType >= 0 && storeType < 7 ? kStoreNames[storeType] : "otherMarket");
    if (appVersion)
        MVStatistics::statistics().setVersion(appVersion);
    MVStatistics::statistics().sendCachedStaticsLog();
    // The store helper observes the payment queue from here on, so transactions that the store
    // still holds reach it at once.
    MVDizuIAPHelper::sharedInstance(true);
    if (!MVDeviceUtils::country().starts_with("KR") || agreed || isAgree()) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    showPageWithCompletionHandler(3, std::move(completionHandler));
}

void MVAuth::unRegisterWithCompletionHandler(bool quiet, ErrorCompletion completeHandler) {
    sendAPIRequestWithMethod("/account/idp/v1/leave",
                             {{"x-profile", RestHeaderValue()}, {"Authorization", clientCredentials()}}, std::nullopt,
                             true, true, false,
                             [this, quiet, completeHandler](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 MirvenError::Ptr failure = HubAnswer::Failure(answer, error);
                                 if (failure) {
                                     MirvenLog::log("UnRegister failed:%s", failure->debugDescription().c_str());
                                 } else {
                                     handleUnRegister(quiet);
                                 }
                                 if (completeHandler)
                                     completeHandler(failure);
                             });
}

void MVAuth::handleUnRegister(bool quiet) {
    if (!quiet)
        MVStatistics::statistics().sendStatisticsCode("unregist", "none");
    MirvenLog::log("locationchanged nil setting called!!");
    MVDeviceUtils::locationChanged(std::nullopt);
    for (const char* key : {"userId", "creation", "gender", "lastLoginType", "externalId", "externalLogin",
                            "externalNickName", "externalType", "hashedExternalId"})
        SetStoredText(key, std::nullopt, nullptr);
    setAge(0);
    setConnectGameCenterStart(false);
    MVProperties::sharedProperties().setObject(Json(0), "stageKey");
    _setAccessToken("");
    _setRefreshToken("");
    setGuestNickName(std::nullopt);
    setGuestAge(0);
    setGuestGender(std::nullopt);
    setInviteSource(std::nullopt);
    deleteFriendsCache();
    MVProperties::sharedProperties().removeAllCache();
    if (m_EnabledChatting)
        ChatLogout();
}

void MVAuth::removeLocalData() {
    for (const char* key : {"userId", "creation"})
        SetStoredText(key, std::nullopt, nullptr);
    setAge(0);
    for (const char* key : {"gender", "lastLoginType", "externalId", "externalType"})
        SetStoredText(key, std::nullopt, nullptr);
    _setAccessToken("");
    _setRefreshToken("");
    setGuestNickName(std::nullopt);
}

long MVAuth::checkLoginType() const {
    const std::optional<std::string> lastType = getLastLoginType();
    if (lastType == "guest")
        return getExternalId() ? 2 : 1;
    return lastType == "apple" ? 2 : 1;
}

void MVAuth::deleteFriendsCache() {
    MVProperties& properties = MVProperties::sharedProperties();
    properties.setAppFriendsCache(std::nullopt);
    properties.setGameFriendsCache(std::nullopt);
    for (const char* key : {"social_friends_cache", "newContactDict", "newHashPhoneNumList"})
        properties.removeObjectForKey(key);
}

void MVAuth::registExternalStatusWithCompletionHandler(const std::string& externalId, const std::string& externalType,
                                                       ResultCompletion completeHandler) {
    OnQueue(*m_Queue, [this, externalId, externalType, completeHandler] {
        sendAPIRequestWithMethod(
            "/account/idp/v1/m/auth/external/regist", {{"x-profile", RestHeaderValue()}},
            Json{{"external_id", externalId}, {"external_type_name", externalType}}, true, true, false,
            [this, completeHandler](const std::optional<Json>& answer, MirvenError::Ptr error) {
                if (MirvenError::Ptr failure = HubAnswer::Failure(answer, error)) {
                    if (completeHandler)
                        completeHandler(std::nullopt, failure);
                    return;
                }
                MVStatistics::statistics().sendStatisticsCode("coupled", "");
                const Json result = HubAnswer::Result(*answer);
                MVLocalUser::localUser().loadLocalUserInnerWithCompletionHandler(
                    [this, result, completeHandler](const std::optional<Json>& user, MirvenError::Ptr loadError) {
                        OnMain([=, this] {
                            if (!loadError && user && user->is_object()) {
                                setAge(HubAnswer::Integer(user->value("age", Json())));
                                setGender(HubAnswer::Text(user->value("gender", Json())));
                            }
                            if (completeHandler)
                                completeHandler(result, nullptr);
                        });
                    });
            });
    });
}

void MVAuth::checkExternalStatusWithCompletionHandler(const std::string& externalId, const std::string& externalType,
                                                      ResultCompletion completeHandler) {
    sendAPIRequestWithMethod("/account/idp/v1/m/auth/external/status_ex", {{"x-profile", RestHeaderValue()}},
                             Json{{"external_id", externalId}, {"external_type_name", externalType}}, true, true,
                             false, [completeHandler](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 if (!completeHandler)
                                     return;
                                 MirvenError::Ptr failure = HubAnswer::Failure(answer, error);
                                 completeHandler(failure ? std::nullopt : std::optional<Json>(HubAnswer::Result(*answer)),
                                                 failure);
                             });
}

void MVAuth::changeUDIDWithHandler(IntegerCompletion handler) {
    MVAuth* shared = sharedAuth();
    MVAuth& sender = shared ? *shared : *this;
    sender.sendAPIRequestWithMethod(
        "/account/idp/v1/m/auth/change", {},
        Json{{"udid", MVDeviceUtils::oldUniqueId()}, {"keychain", MVDeviceUtils::uniqueId()}}, true, true, false,
        [this, handler](const std::optional<Json>& answer, MirvenError::Ptr error) {
            OnMain([=] {
                if (!handler)
                    return;
                if (error) {
                    handler(-100, error);
                } else if (answer && HubAnswer::Succeeded(*answer)) {
                    handler(HubAnswer::Integer(HubAnswer::Result(*answer)), nullptr);
                } else {
                    const long code = answer ? HubAnswer::ErrorCode(*answer).value_or(0) : 0;
                    handler(-100, std::make_shared<MirvenError>("changeUDID request failed", code,
                                                                "changeUDID request failed"));
                }
            });
        });
}

void MVAuth::cancelRegistration() {
    OnQueue(*m_Queue, [this] {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_AuthenticationCompletionHandler = nullptr;
    });
}

void MVAuth::clearRegistration() {
    OnQueue(*m_Queue, [this] {
        setAccessToken(std::nullopt);
        setRefreshToken(std::nullopt);
        cancelPendingRequestsWithError(
            MirvenError::sa_operationCancelledErrorWithFailureReason("Authentication tokens are cleared."));
    });
}

// Nicknames.

void MVAuth::registNicknameWithCompletionHandler(const std::optional<std::string>& nickname,
                                                 const std::optional<std::string>& externalId,
                                                 ErrorCompletion completionHandler) {
    OnQueue(*m_Queue, [this, nickname, externalId, completionHandler] {
        const Json parameters{{"udid", externalId ? *externalId : MVDeviceUtils::uniqueId()},
                              {"nick_name", RandomNickname(nickname)}};
        MirvenError::Ptr error;
        const std::optional<Json> answer = SendDirect("/account/idp/v1/m/auth/regist/nickname",
                                                      {{"x-profile", RestHeaderValue()}}, parameters,
                                                      MirvenURLConnection::kPost, &error);
        if (completionHandler)
            completionHandler(HubAnswer::Failure(answer, error));
    });
}

void MVAuth::modifyNickNameWithCompletionHandler(const std::optional<std::string>& nickname,
                                                 ErrorCompletion completionHandler) {
    sendAPIRequestWithMethod(
        "/account/idp/v1/modify/nickname", {{"x-profile", RestHeaderValue()}},
        Json{{"nick_name", RandomNickname(nickname)}}, true, true, false,
        [this, completionHandler](const std::optional<Json>& answer, MirvenError::Ptr error) {
            if (!completionHandler)
                return;
            if (MirvenError::Ptr failure = HubAnswer::Failure(answer, error)) {
                if (answer)
                    MirvenLog::log("*** modifyNickNameWithCompletionHandler, error.2");
                completionHandler(failure);
                return;
            }
            MVLocalUser::localUser().loadLocalUserInnerWithCompletionHandler(
                [this](const std::optional<Json>& user, MirvenError::Ptr loadError) {
                    OnMain([=, this] {
                        if (!loadError && user && user->is_object())
                            setGuestNickName(HubAnswer::Text(user->value("nick_name", Json())));
                    });
                });
            MirvenLog::log("*** modifyNickNameWithCompletionHandler, done");
            completionHandler(nullptr);
        });
}

// The background sign-in.

void MVAuth::getAuthRequstWithCompletionHandler(ResultCompletion completionHandler) {
    OnQueue(*m_Queue, [this, completionHandler] {
        MirvenError::Ptr error;
        const std::optional<Json> answer = SendDirect(
            kTokenPath,
            {{"Authorization", MirvenDictionary::dictionaryToString(Json{{"key", m_ClientSecret}, {"id", m_ClientID}})}},
            std::nullopt, MirvenURLConnection::kPost, &error);
        if (!completionHandler)
            return;
        MirvenError::Ptr failure = HubAnswer::Failure(answer, error);
        completionHandler(failure ? std::nullopt : std::optional<Json>(HubAnswer::Result(*answer)), failure);
    });
}

void MVAuth::EndBackgroundLogin(MirvenError::Ptr error) {
    ErrorCompletion done;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        done.swap(m_AuthenticationCompletionHandler);
    }
    if (done)
        done(error);
}

void MVAuth::backgroundLoginWithCompletionHandler(ErrorCompletion completionHandler) {
    OnQueue(*m_Queue, [this, completionHandler] {
        if (!Hold(m_AuthenticationCompletionHandler,
                  completionHandler ? completionHandler : ErrorCompletion([](MirvenError::Ptr) {}))) {
            if (completionHandler)
                completionHandler(InProgress());
            return;
        }
        getAuthRequstWithCompletionHandler([this](const std::optional<Json>& authRequest, MirvenError::Ptr error) {
            if (error) {
                EndBackgroundLogin(error);
                return;
            }
            m_Requests.Run([this, authRequest] {
                MirvenError::Ptr loginError;
                const std::optional<Json> login =
                    SendDirect(kBackgroundLoginPath, {{"x-profile", RestHeaderValue()}},
                               Json{{"udid", MVDeviceUtils::uniqueId()}, {"authRequest", *authRequest}},
                               MirvenURLConnection::kPost, &loginError);
                if (MirvenError::Ptr failure = HubAnswer::Failure(login, loginError)) {
                    EndBackgroundLogin(failure);
                    return;
                }
                const Json result = HubAnswer::Result(*login);
                setUserId(HubAnswer::Text(result.value("user_id", Json())));
                setCreation(HubAnswer::Text(result.value("creation", Json())));
                const std::string authUrl = HubAnswer::Text(result.value("authurl", Json()));
                // The answer carries the sign-in's secret: it goes to no address but a verified one.
                if (!authUrl.starts_with("https://")) {
                    EndBackgroundLogin(MirvenError::sa_badResponseErrorWithUnderlyingError(nullptr));
                    return;
                }
                const std::string url = authUrl + "?response=" +
                                        MirvenString::mv_URLStringByAddingPercentEscapes(
                                            HubAnswer::Text(result.value("authResponse", Json())));
                MirvenError::Ptr urlError;
                const std::optional<Json> tokens = MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
                    url, {{"x-profile", RestHeaderValue()}}, std::nullopt, 0, false, &urlError);
                if (MirvenError::Ptr failure = HubAnswer::Failure(tokens, urlError)) {
                    EndBackgroundLogin(failure);
                    return;
                }
                const Json pair = HubAnswer::Result(*tokens);
                registerWithRefreshToken(HubAnswer::Text(pair.value("refresh_token", Json())),
                                         HubAnswer::Text(pair.value("access_token", Json())), 0);
                registerPushIdV2WithCompletionHandler(nullptr);
                MVStatistics::statistics().sendStatisticsCode("login", "none");
            });
        });
    });
}

// The invited user's reward: only an accepted answer is kept, so a refusal is asked again later.
void MVAuth::queryInvitedUserRewardWithHandler(FlagCompletion handler) {
    const std::optional<std::string> cached = MVProperties::sharedProperties().getVisitorReward();
    MirvenLog::log("queryInvitedUserReward cached value:%s", cached.value_or("(null)").c_str());
    if (cached == "1" || cached == "0") {
        if (handler)
            handler(*cached == "1", nullptr);
        return;
    }
    sendAPIRequestWithMethod("/account/idp/v1/reward/check", {}, std::nullopt, true, true, false,
                             [handler](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 MirvenLog::log("*** queryInvitedUserReward resonse:%s",
                                                answer ? answer->dump().c_str() : "(null)");
                                 if (MirvenError::Ptr failure = HubAnswer::Failure(answer, error)) {
                                     if (handler)
                                         handler(false, failure);
                                     return;
                                 }
                                 const bool rewarded = FlagOf(HubAnswer::Result(*answer));
                                 MVProperties::sharedProperties().setVisitorReward(rewarded ? "1" : "0");
                                 if (handler)
                                     handler(rewarded, nullptr);
                             });
}

} // namespace Mirven
