// Assets/hub/MirvenHubBridgeFacebook.cpp: Facebook sign-in and sign-out, the friend list, app
// requests carrying the recommend code, the once-per-installation reward check and the friends
// cache tests, all answered to the Facebook receiver straight from the client's handlers.
#include "Assets/hub/MirvenHubBridge.h"

#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/SocialClients/FacebookGraph.h"
#include "Platform/SocialClients/FacebookSession.h"
#include "Runtime/Core/Utilities/BoundedJsonReader.h"

#include <cmath>
#include <cstdint>

namespace Game {
namespace {

using Json = MirvenHubBridge::Json;
using Orvex::FacebookGraph;
using Orvex::FacebookSession;
using FBState = FacebookSession::State;

constexpr const char* kRewardFlagKey = "reward_completion_preference_constant";
constexpr const char* kFriendsCacheKey = "social_friends_cache";
constexpr const char* kFriendsCacheTimeKey = "social_friends_cache_time";
constexpr const char* kFacebookChannel = "mh_facebook";
constexpr int64_t kFriendsCacheSeconds = 300;
constexpr int kFacebookInvitationChannel = 0;

// The reward check's answers of its own.
constexpr int kNotCreatedNow = 912;
constexpr int kNoAppId = 902;
constexpr int kCheckedBefore = 5502;
constexpr int kNoInvitation = 913;

const std::vector<std::string>& ReadPermissions() {
    static const std::vector<std::string> permissions = {"email", "user_friends"};
    return permissions;
}

void ClearActiveSession() {
    if (const std::shared_ptr<FacebookSession> session = FacebookSession::ActiveSession())
        session->CloseAndClearTokenInformation();
    FacebookSession::SetActiveSession(nullptr);
}

int64_t StoredInteger(const char* key) {
    const std::optional<Json> value = Mirven::MVProperties::sharedProperties().objectForKey(key);
    return value && value->is_number() ? value->get<int64_t>() : 0;
}

void MarkRewardChecked() {
    Mirven::MVProperties::sharedProperties().setObject(Json(1), kRewardFlagKey);
}

// No answer came from the hub: the SDK made the error itself, or the request got no answer.
bool TransportFailed(const Mirven::MirvenError& error) {
    return error.domain() == Mirven::MirvenError::kUnknownDomain || error.code() == MirvenHubBridge::kNoAnswer;
}

} // namespace

void MirvenHubBridge::fbCreateNewSession() {
    FacebookSession::SetActiveSession(std::make_shared<FacebookSession>());
}

// The client's failed or interrupted opening leaves a fresh, empty session in place.
void MirvenHubBridge::SignInToFacebook(bool reportLogin) {
    FacebookSession::OpenActiveSession(ReadPermissions(), true, [reportLogin](FacebookSession& session, FBState state) {
        if (reportLogin)
            Mirven::MirvenLog::log("facebook login status:%d", static_cast<int>(state));
        if (state == FBState::CreatedOpening || state == FBState::ClosedLoginFailed) {
            ClearActiveSession();
            fbCreateNewSession();
        } else if (reportLogin && (state == FBState::Closed || state == FBState::Open)) {
            Mirven::MirvenLog::log(state == FBState::Open ? "FBSessionStateOpen" : "FBSessionStateClosed");
        }
        const bool opened = session.IsOpen();
        const std::string token = session.AccessToken();
        FacebookGraph::StartRequest("me", [reportLogin, opened, token](const std::optional<Json>& result,
                                                                       const std::optional<Orvex::FacebookError>&) {
            MirvenHubBridge* bridge = Current();
            if (bridge == nullptr)
                return;
            if (reportLogin) {
                Mirven::MirvenLog::log("accessToken:%s   userId:%s   isOpen:%d", token.c_str(),
                                       result ? TextOf(result->value("id", Json())).c_str() : "(null)", opened ? 1 : 0);
                const Json text = {{"is_open", opened}};
                bridge->Send(bridge->m_FacebookHandler, "onLoginFacebook", dictionaryToString(text));
                Mirven::MirvenLog::log("onLoginFacebook resultDict:%s", dictionaryToString(text).c_str());
                return;
            }
            // Filled in order, up to the first value missing.
            Json text = Json::object();
            if (result && result->contains("id")) {
                text["user_id"] = (*result)["id"];
                if (!token.empty()) {
                    text["access_token"] = token;
                    text["opened"] = opened;
                }
            }
            bridge->Send(bridge->m_FacebookHandler, "onInitAndLogin", dictionaryToString(text));
        });
    });
}

void MirvenHubBridge::initAndLogin() {
    SignInToFacebook(false);
}

void MirvenHubBridge::loginFacebook() {
    if (isFBLoggedIn()) {
        Send(m_FacebookHandler, "onLoginFacebook", dictionaryToString(Json{{"is_open", true}}));
        return;
    }
    SignInToFacebook(true);
}

void MirvenHubBridge::facebookLogout() {
    ClearActiveSession();
    Send(m_FacebookHandler, "onLogoutFacebook", "");
}

bool MirvenHubBridge::isFBLoggedIn() const {
    const std::shared_ptr<FacebookSession> session = FacebookSession::ActiveSession();
    return session != nullptr && session->IsOpen();
}

void MirvenHubBridge::getFacebookFriendList() {
    FacebookGraph::StartRequest("me/friends", [](const std::optional<Json>& result,
                                                 const std::optional<Orvex::FacebookError>& error) {
        MirvenHubBridge* bridge = Current();
        if (bridge == nullptr)
            return;
        if (error || !result) {
            Json text = {{"errorCode", error ? error->code : 0}};
            if (error)
                text["error_message"] = error->description;
            bridge->Send(bridge->m_FacebookHandler, "onFailedToGetFacebookFriendList", dictionaryToString(text));
            return;
        }
        bridge->Send(bridge->m_FacebookHandler, "onGetFacebookFriendList", dictionaryToString(*result));
    });
}

MirvenHubBridge::Json MirvenHubBridge::appRequestResult(const std::string& resultURL) {
    Json pieces = Json::object();
    size_t start = 0;
    while (start <= resultURL.size()) {
        const size_t end = std::min(resultURL.find('&', start), resultURL.size());
        const std::string piece = resultURL.substr(start, end - start);
        start = end + 1;
        const size_t equals = piece.find('=');
        // A piece without a value names nothing.
        if (equals == std::string::npos)
            continue;
        const std::string rest = piece.substr(equals + 1);
        const std::string value = rest.substr(0, rest.find('='));
        pieces[piece.rfind("fbconnect://success", 0) == 0 ? "request" : piece.substr(0, equals)] = value;
    }
    return pieces;
}

void MirvenHubBridge::facebookAppRequest(const std::string& param) {
    Mirven::MirvenLog::log("facebook AppRequest param:%s", param.c_str());
    Json parsed = Orvex::BoundedJsonReader::ParseOrdered(param, "app request");
    if (!parsed.is_object())
        parsed = Json::object();
    const std::optional<std::string> title =
        parsed.contains("title") ? std::optional<std::string>(TextOf(parsed["title"])) : std::nullopt;
    const std::string to = parsed.contains("to") ? TextOf(parsed["to"]) : std::string();
    if (Auth() == nullptr)
        return;
    Auth()->getInvitationMessageInfoWithHandler(
        kFacebookInvitationChannel, std::nullopt,
        [parsed, title, to](const std::optional<Json>& result, Mirven::MirvenError::Ptr error) {
            OnMain([parsed, title, to, result, error] {
                MirvenHubBridge* bridge = Current();
                if (bridge == nullptr)
                    return;
                if (error || !result || !result->is_object()) {
                    bridge->SendAppRequest(Json{{"error_message", "request failed."}});
                    return;
                }
                Mirven::MirvenLog::log("storeLinkUrl result:%s", dictionaryToString(*result).c_str());
                const Json recommendCode = result->value("recommend_code", Json());
                Mirven::MirvenLog::log("recommend_code:%s", TextOf(recommendCode).c_str());
                const Json parameters = {{"to", to},
                                         {"data", dictionaryToString(Json{{"recommend_code", recommendCode}})}};
                std::string message;
                if (parsed.contains("message") && !parsed["message"].is_null())
                    message = TextOf(parsed["message"]);
                else if (const auto body = result->find("message"); body != result->end() && body->is_object())
                    message = TextOf(body->value("body_message", Json()));
                FacebookGraph::PresentRequestsDialog(
                    nullptr, message, title, parameters,
                    [](int dialogResult, const std::string& resultURL, const std::optional<Orvex::FacebookError>& failed) {
                        if (MirvenHubBridge* answering = Current())
                            answering->AnswerAppRequest(dialogResult, resultURL, failed ? &failed->description : nullptr);
                    });
            });
        });
}

void MirvenHubBridge::SendAppRequest(const Json& text) const {
    Send(m_FacebookHandler, "onAppRequest", dictionaryToString(text));
}

void MirvenHubBridge::AnswerAppRequest(int dialogResult, const std::string& resultURL, const std::string* error) {
    if (error != nullptr) {
        SendAppRequest(Json{{"error_message", *error}});
        return;
    }
    if (dialogResult == 1 || resultURL == "fbconnect://success") {
        SendAppRequest(Json{{"error_message", "request canceled"}});
        return;
    }
    const size_t expired = resultURL.find("error_code=190");
    Mirven::MirvenLog::log("resultUrl:%s", resultURL.c_str());
    Mirven::MirvenLog::log("resultUrl localtion:%d", expired == std::string::npos ? -1 : static_cast<int>(expired));
    Mirven::MirvenLog::log("resultUrl length:%d", expired == std::string::npos ? 0 : 14);
    if (expired != std::string::npos) {
        ClearActiveSession();
        SendAppRequest(Json{{"error_message", "accessToken expired"}});
        return;
    }
    Mirven::MVStatistics::statistics().sendStatisticsCode("invite", "facebook");
    SendAppRequest(appRequestResult(resultURL));
}

void MirvenHubBridge::handleUpdateFromFacebookCallback(bool result, int code) const {
    Json text = Json::object();
    setMirvenStatusCode(text, code);
    text["result"] = result;
    Send(m_FacebookHandler, "onUpdateFriendsFromFacebook", dictionaryToString(text));
}

void MirvenHubBridge::_updateFriendsFromFacebook() {
    const std::string positiveCreation = Auth() != nullptr ? Auth()->getPositiveCreation() : std::string();
    Mirven::MirvenLog::log("positiveCreation:%s", positiveCreation.c_str());
    if (positiveCreation != "1") {
        handleUpdateFromFacebookCallback(false, kNotCreatedNow);
        return;
    }
    const std::string appId = FacebookSession::AppId();
    if (appId.empty()) {
        Mirven::MirvenLog::log("facebook appId not found!!!");
        handleUpdateFromFacebookCallback(false, kNoAppId);
        return;
    }
    if (StoredInteger(kRewardFlagKey) != 0) {
        handleUpdateFromFacebookCallback(false, kCheckedBefore);
        return;
    }
    FacebookGraph::StartRequest("me/apprequests", [appId](const std::optional<Json>& result,
                                                          const std::optional<Orvex::FacebookError>&) {
        MirvenHubBridge* bridge = Current();
        if (bridge == nullptr)
            return;
        Mirven::MirvenLog::log("me/apprequests  result:%s", result ? dictionaryToString(*result).c_str() : "(null)");
        const Json entries = result && result->is_object() ? result->value("data", Json()) : Json();
        // Without a list the check may run again: nothing was learnt.
        if (!entries.is_array()) {
            Mirven::MirvenLog::log("empty facebookAppRequest");
            return;
        }
        for (const Json& entry : entries) {
            const Json application = entry.is_object() ? entry.value("application", Json()) : Json();
            if (!application.is_object() || TextOf(application.value("id", Json())) != appId) {
                Mirven::MirvenLog::log("facebookAppId not matched. skip item");
                continue;
            }
            const Json data =
                Orvex::BoundedJsonReader::ParseOrdered(TextOf(entry.value("data", Json())), "app request data");
            if (!data.is_object() || !data.contains("recommend_code")) {
                Mirven::MirvenLog::log("recommendCode not exist. skip item");
                continue;
            }
            Mirven::MirvenLog::log("queryUserForReward called");
            bridge->queryUserForRewardForFacebook(TextOf(data["recommend_code"]));
            return;
        }
        MarkRewardChecked();
        bridge->handleUpdateFromFacebookCallback(false, kNoInvitation);
    });
}

void MirvenHubBridge::queryUserForRewardForFacebook(const std::string& recommendCode) {
    OnMain([recommendCode] {
        if (Auth() == nullptr)
            return;
        Auth()->queryUserForReward(recommendCode, kFacebookChannel,
                                   [](const std::optional<Json>&, Mirven::MirvenError::Ptr error) {
                                       MirvenHubBridge* bridge = Current();
                                       if (bridge != nullptr)
                                           bridge->AnswerFacebookReward(error);
                                   });
    });
}

// On the request's thread: the message queue takes copies under its lock.
void MirvenHubBridge::AnswerFacebookReward(const Mirven::MirvenError::Ptr& error) const {
    const bool rewarded = error == nullptr;
    // A reward lost on the way is asked again next time; the hub's own answer settles it.
    if (rewarded || !TransportFailed(*error))
        MarkRewardChecked();
    Mirven::MirvenLog::log("queryUserForFacebook result:%d", rewarded ? 1 : 0);
    if (rewarded) {
        Auth()->setInviteSource(std::string(kFacebookChannel));
        Mirven::MVProperties::sharedProperties().setVisitorReward(std::string("1"));
    }
    handleUpdateFromFacebookCallback(rewarded, rewarded ? kSuccess : static_cast<int>(error->code()));
}

bool MirvenHubBridge::hasFBFriendsCache() const {
    return Mirven::MVProperties::sharedProperties().objectForKey(kFriendsCacheKey).has_value();
}

bool MirvenHubBridge::isValidFBFriendsCache() const {
    const double now = Mirven::MirvenClock::Now();
    const double minutes = std::floor(now / 60.0);
    const auto seconds = static_cast<int64_t>(minutes * 60.0 + std::round(now - minutes * 60.0));
    return seconds - StoredInteger(kFriendsCacheTimeKey) < kFriendsCacheSeconds;
}

void MirvenHubBridge::fbActiveApp() {
    FacebookGraph::ActivateApp();
}

} // namespace Game
