// Assets/hub/MirvenHubBridgeAccount.cpp: sign-in, the account, play sessions and events.
#include "Assets/hub/MirvenHubBridge.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/MVAuth/MVLocalUser.h"
#include "MirvenHub/analytics/MVStatistics.h"

namespace Game {
namespace {

using Mirven::MirvenError;
using Json = MirvenHubBridge::Json;

// The hub refuses an account it wants to keep apart with 5103 and the number the game shows.
constexpr long kLoginRefusalWithValue = 5103;

} // namespace

void MirvenHubBridge::login(const std::string&, const std::string&) {
    login();
}

// Auth() is asked inside the block, so what counts is the client that exists when the block runs,
// not at the call. Without one the login is dropped and the scripts hear neither onLogin nor
// onFailedToLogin. The other queued operations here treat a missing client the same way.
void MirvenHubBridge::login() {
    OnMain([] {
        if (Auth() != nullptr)
            Auth()->loginWithCompletionHandler(&AnswerLogin);
    });
}

void MirvenHubBridge::loginExternal(const std::string& externalType, const std::string& externalId) {
    Mirven::MirvenLog::log("in login, externalType:%s  externalId:%s", externalType.c_str(), externalId.c_str());
    // Both texts are captured by copy: the block runs after this call has returned, when the
    // caller's strings may be gone.
    OnMain([externalType, externalId] {
        if (Auth() != nullptr)
            Auth()->loginWithCompletionHandler(externalType, externalId, &AnswerLogin);
    });
}

// Shared by both logins. The bridge is looked up only after the hop to the main queue, so an
// answer that arrives after the bridge has ended is dropped instead of touching a dead object. A
// guest signing in without an error gives onLogin with 1000, any other account onLogin with 1001.
void MirvenHubBridge::AnswerLogin(bool isGuestLogin, Mirven::MirvenError::Ptr error) {
    OnMain([isGuestLogin, error] {
        MirvenHubBridge* bridge = Current();
        if (bridge == nullptr)
            return;
        if (error) {
            Json text = failureText(*error);
            // Only this refusal gets the extra "value" key, 0 when the error carries no number;
            // other failures keep the plain failure text.
            if (error->code() == kLoginRefusalWithValue)
                text["value"] = static_cast<uint64_t>(error->value().value_or(0));
            bridge->SendToHandler("onFailedToLogin", text);
            return;
        }
        Json text = {{"result", "request success"}};
        bridge->SendToHandler("onLogin", setMirvenStatusCode(text, isGuestLogin ? kSuccess : kNotGuest));
    });
}

// Answers on the calling thread, with no hop to the main queue. The text is a named variable
// because setMirvenStatusCode takes a non-const reference, to which a temporary cannot bind.
void MirvenHubBridge::logout() {
    Json text = {{"result", "iOS MirvenHub API does not support logout"}};
    SendToHandler("onFailedToLogout", setMirvenStatusCode(text, kNotOffered));
}

// Answers onInvalidSession with 906 whatever the state of the session, so the answer says nothing
// about the token; hasToken() is the call that asks the client.
void MirvenHubBridge::isValidSession() {
    Json text = {{"result", "iOS MirvenHub API does not support isValidSession"}};
    SendToHandler("onInvalidSession", setMirvenStatusCode(text, kNotOffered));
}

void MirvenHubBridge::unRegister() {
    OnMain([] {
        if (Auth() == nullptr)
            return;
        // AnswerLater builds the completion, so the outcome reaches the scripts as onUnRegister or
        // onFailedToUnRegister.
        Auth()->unRegisterWithCompletionHandler(false, AnswerLater("UnRegister"));
    });
}

// Goes to the local user object and needs no hub client. The answer is put together by hand, not
// through ResultLater, because a success without a result must send an empty object here and not
// the text "request success".
void MirvenHubBridge::localUser() {
    OnMain([] {
        Mirven::MVLocalUser::localUser().loadLocalUserWithCompletionHandler(
            [](const std::optional<Json>& result, MirvenError::Ptr error) {
                // Logged where the SDK calls back, before the hop. The temporary strings live
                // until the log call ends, which keeps their c_str() pointers valid.
                Mirven::MirvenLog::log("localUser response in Orvex:%s   error:%s",
                                       result ? dictionaryToString(*result).c_str() : "(null)",
                                       error ? error->debugDescription().c_str() : "(null)");
                // The result is a reference that need not outlive the completion, so the block
                // takes its own copy.
                OnMain([result, error] {
                    MirvenHubBridge* bridge = Current();
                    if (bridge == nullptr)
                        return;
                    const Json text = error ? failureText(*error) : successText(result.value_or(Json::object()));
                    bridge->SendToHandler(error ? "onFailedToLocalUser" : "onLocalUser", text);
                    Mirven::MirvenLog::log(error ? "localUser failed callback sent:%s" : "localUser callback sent:%s",
                                           dictionaryToString(text).c_str());
                });
            });
    });
}

void MirvenHubBridge::oldUser() {
    OnMain([] {
        Mirven::MVLocalUser::localUser().oldUserWithCompletionHandler(
            [](const std::optional<std::string>& userId, MirvenError::Ptr error) {
                OnMain([userId, error] {
                    // A missing id is sent as JSON null, not left out: without an error the answer
                    // is {"result": {"user_id": null}, "statusCode": 1000}.
                    if (MirvenHubBridge* bridge = Current())
                        bridge->Answer("OldUser", Json{{"user_id", userId ? Json(*userId) : Json()}}, error);
                });
            });
    });
}

void MirvenHubBridge::modifyNickName(const std::string& nickName) {
    OnMain([nickName] {
        if (Auth() == nullptr)
            return;
        Auth()->modifyNickNameWithCompletionHandler(nickName, AnswerLater("ModifyNickName"));
    });
}

void MirvenHubBridge::getSmsAuthCode(const std::string& phoneNumber) {
    OnMain([phoneNumber] {
        if (Auth() == nullptr)
            return;
        Auth()->getSmsAuthenticationCodeWithCompletionHandler(phoneNumber, AnswerLater("GetSmsAuthCode"));
    });
}

void MirvenHubBridge::verifySmsCode(const std::string& smsCode) {
    OnMain([smsCode] {
        if (Auth() == nullptr)
            return;
        Auth()->verifySmsAuthenticationWithCompletionHandler(smsCode, AnswerLater("VerifySmsCode"));
    });
}

void MirvenHubBridge::queryUserForReward(const std::string& recommendCode) {
    OnMain([recommendCode] {
        if (Auth() != nullptr)
            Auth()->queryUserForRewardWithRecommendCode(recommendCode, ResultLater("QueryUserForReward"));
    });
}

// Both outcomes go out under the same method name, so the scripts tell them apart by the status
// alone: 1000 without an error, otherwise the error's code. The flag is sent in either case.
void MirvenHubBridge::_queryInvitedUserReward() {
    OnMain([] {
        if (Auth() == nullptr)
            return;
        Auth()->queryInvitedUserRewardWithHandler([](bool flag, MirvenError::Ptr error) {
            OnMain([flag, error] {
                MirvenHubBridge* bridge = Current();
                if (bridge == nullptr)
                    return;
                Json text = {{"result", flag}};
                bridge->SendToHandler("onQueryInvitedUserReward",
                                      setMirvenStatusCode(text, error ? static_cast<int>(error->code()) : kSuccess));
            });
        });
    });
}

void MirvenHubBridge::getRejoinTimestamp() {
    OnMain([] {
        if (Auth() == nullptr)
            return;
        Auth()->rejoinTimestampWithCompletionHandler([](uint64_t timestamp, MirvenError::Ptr error) {
            OnMain([timestamp, error] {
                MirvenHubBridge* bridge = Current();
                if (bridge == nullptr)
                    return;
                // The scripts get a signed number. Values up to 2^63 - 1 pass unchanged, while
                // larger ones turn negative: 2^64 - 1 is sent as -1.
                const auto signedTimestamp = static_cast<int64_t>(timestamp);
                if (!error)
                    Mirven::MirvenLog::log("rejoinTimeStamp result:%lld ", static_cast<long long>(signedTimestamp));
                bridge->Answer("GetRejoinTimestamp", Json{{"timestamp", signedTimestamp}}, error);
            });
        });
    });
}

// Answered as onWebApi with the caller's requestId, the way web API answers come back, so the
// scripts can match it to their request. The success is sent as soon as openGameCenter() returns
// and does not tell whether the player signed in.
void MirvenHubBridge::loginGameCenterWithRequestId(uint64_t requestId) {
    OnMain([requestId] {
        MirvenHubBridge* bridge = Current();
        if (bridge == nullptr || Auth() == nullptr)
            return;
        Auth()->openGameCenter();
        Json text = successText("success gameCenter open");
        text["requestId"] = static_cast<int64_t>(requestId);
        bridge->SendToHandler("onWebApi", text);
    });
}

// Sends no answer, so the scripts cannot tell when the cache has been removed.
void MirvenHubBridge::_removeUserCache() {
    OnMain([] {
        if (Auth() != nullptr)
            Auth()->removeUserCache();
    });
}

// The getters from here on read the client at once on the calling thread, and give a fallback
// value when there is none.
std::optional<std::string> MirvenHubBridge::getGuestNick() const {
    return Auth() != nullptr ? Auth()->getGuestNickName() : std::nullopt;
}

bool MirvenHubBridge::hasToken() const {
    return Auth() != nullptr && Auth()->isAuthenticated();
}

long MirvenHubBridge::getLoginType() const {
    // 0 is also the answer without a client.
    return Auth() != nullptr ? Auth()->checkLoginType() : 0;
}

// Prefers the client's own token and falls back to the shared one. An empty text counts as no
// token at either step, so a returned optional never holds an empty string.
std::optional<std::string> MirvenHubBridge::GetAcceessToken() const {
    if (Auth() == nullptr)
        return std::nullopt;
    std::string token = Auth()->getAccessToken();
    if (token.empty())
        token = Auth()->getSharedAccessToken().value_or("");
    return token.empty() ? std::nullopt : std::optional<std::string>(token);
}

std::string MirvenHubBridge::language() const {
    return Mirven::MVDeviceUtils::language();
}

void MirvenHubBridge::setLanguage(const std::string& code) {
    Mirven::MVDeviceUtils::setLanguage(code);
}

std::string MirvenHubBridge::country() const {
    return Mirven::MVDeviceUtils::country();
}

// Stage calls go to the statistics object and do not depend on the hub client.
bool MirvenHubBridge::setStage(int stage) {
    return Mirven::MVStatistics::statistics().setStage(stage);
}

int MirvenHubBridge::getStage() const {
    return Mirven::MVStatistics::statistics().getStage();
}

// Session and event calls run directly, not through the main queue. Made right after login() on
// the main thread, they reach the client before the queued login does; without a client they do
// nothing.
void MirvenHubBridge::startSession() {
    if (Auth() != nullptr)
        Auth()->mirvenStartSession();
}

void MirvenHubBridge::stopSession() {
    if (Auth() != nullptr)
        Auth()->mirvenStopSession();
}

void MirvenHubBridge::setMirvenSessionInterval(int seconds) {
    if (Auth() != nullptr)
        Auth()->setSessionInterval(seconds);
}

void MirvenHubBridge::createEvent(const std::string& category, const std::string& action, const std::string& label,
                                  int value) {
    if (Auth() != nullptr)
        Auth()->createEvent(category, action, label, value);
}

void MirvenHubBridge::firstTimeExperienceEvent(const std::string& category, const std::string& action,
                                               const std::string& label, int value) {
    if (Auth() != nullptr)
        Auth()->firstTimeExperienceEvent(category, action, label, value);
}

} // namespace Game
