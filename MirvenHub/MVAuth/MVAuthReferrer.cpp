// MirvenHub/MVAuth/MVAuthReferrer.cpp
// The install-referrer check and the invitation rewards: the check asks the hub once an install
// whether it came through an invitation link and, when it did, holds the sign-in until the browser
// brings the referrer back through an opened hub URL, or until the wait's bound has passed.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/AppFramework/Application.h"

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kRewardPath = "/account/idp/v1/reward/code";

MirvenError::Ptr TransportOrHttpError(MirvenError::Ptr error) {
    return error ? error : HubAnswer::HttpRequestError();
}

void ClearInvitation(bool channelToo) {
    MVProperties& properties = MVProperties::sharedProperties();
    properties.setRecommendCodeForReward(std::string());
    if (channelToo)
        properties.setInvitationChannel(std::string());
}

std::string InviterOf(const Json& result) {
    return result.is_object() ? HubAnswer::Text(result.value("fr_user_id", Json())) : std::string();
}

} // namespace

void MVAuth::openUrl() {
    MirvenLog::log("openUrl called");
    if (isUrlCheckDone()) {
        MirvenLog::log("openUrl check done and return.");
        return;
    }
    OnQueue(*m_SerialQueue, [this] {
        MirvenLog::log("serialQueue in");
        m_TrackingSignal.Wait();
        if (m_Ending) {
            m_TrackingSignal.Signal();
            return;
        }
        m_ReferrerHoldsGate = true;
        MirvenLog::log("openUrl semaphore wait in");
        const Json parameters{{"app_version", MVUtil::appVersion("1.0")},
                              {"device_model", MVDeviceUtils::deviceModel()},
                              {"os_name", MVDeviceUtils::os()},
                              {"country", MVDeviceUtils::country()},
                              {"market", getStoreType()}};
        sendAPIRequestWithMethod(
            "/account/idp/v1/reward/url/execute/check", {{"Authorization", clientCredentials()}}, parameters, true,
            true, false, [this](const std::optional<Json>& answer, MirvenError::Ptr error) {
                OnMain([this, answer, error] {
                    if (!answer) {
                        MirvenLog::log("cookie tracking check request failed response is nil");
                        ReleaseReferrerGate();
                        return;
                    }
                    if (error) {
                        MirvenLog::log("cookie tracking check request failed error:%s", error->domain().c_str());
                        ReleaseReferrerGate();
                        return;
                    }
                    MirvenLog::log("cookie tracking check response:%s", answer->dump().c_str());
                    const Json result = HubAnswer::Result(*answer);
                    if (!(result.is_boolean() ? result.get<bool>() : HubAnswer::Integer(result) != 0)) {
                        setUrlCheckDone(true);
                        ReleaseReferrerGate();
                        return;
                    }
                    const std::string page =
                        MVAPIURLString() + "/account/idp/v1/reward/url/execute?app_id=" + MVUtil::packageName();
                    MirvenLog::log("openUrl :%s  nsurl:%s", page.c_str(), page.c_str());
                    if (Orvex::Application* application = Orvex::Application::GetShared())
                        application->OpenURL(page);
                    MirvenLog::log("openUrl done");
                    // A player who never comes back through the referrer does not hold the
                    // sign-in for ever: past the bound the check counts as failed.
                    Orvex::DispatchQueue::GetMainQueue().After(
                        MirvenSettings::ReferrerWaitSeconds(), [this, alive = std::weak_ptr<int>(m_Alive)] {
                            if (!alive.expired() && m_ReferrerHoldsGate) {
                                MirvenLog::log("openUrl wait for the referrer ended");
                                ReleaseReferrerGate();
                            }
                        });
                });
            });
    });
}

// Only a check that holds the gate gives it back, once.
void MVAuth::ReleaseReferrerGate() {
    if (m_ReferrerHoldsGate.exchange(false))
        m_TrackingSignal.Signal();
}

bool MVAuth::handleOpenURL(const std::string& url, const std::optional<std::string>&) {
    setUrlCheckDone(true);
    MirvenLog::log("fullUrl:%s", url.c_str());
    const std::string marker = "://referrer=";
    const size_t at = url.find(marker);
    if (at == std::string::npos)
        return true;
    const std::string query = MirvenString::mv_stringByUrlDecoding(url.substr(at + marker.size())).value_or("");
    MirvenLog::log("paramArray:%s", query.c_str());
    std::optional<std::string> code;
    std::optional<std::string> channel;
    size_t start = 0;
    while (start <= query.size()) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string piece = query.substr(start, end - start);
        start = end + 1;
        MirvenLog::log("paramInfo:%s", piece.c_str());
        const size_t equals = piece.find('=');
        if (equals == std::string::npos) {
            MirvenLog::log("skipped param info:%s", piece.c_str());
            continue;
        }
        const std::string name = piece.substr(0, equals);
        const std::string rest = piece.substr(equals + 1);
        const std::string value = rest.substr(0, rest.find('='));
        if (name == "utm_campaign") {
            MirvenLog::log("recommendCode:%s", value.c_str());
            code = value;
            if (!value.empty())
                MVProperties::sharedProperties().setRecommendCodeForReward(value);
        } else if (name == "utm_source") {
            MirvenLog::log("channel:%s", value.c_str());
            channel = value;
            if (!value.empty()) {
                setInviteSource(value);
                MVProperties::sharedProperties().setInvitationChannel(value);
            }
        }
    }
    MirvenLog::log("handleOpenUrl recommendCode:%s   channel:%s", code.value_or("(null)").c_str(),
                   channel.value_or("(null)").c_str());
    const MVProperties& properties = MVProperties::sharedProperties();
    MirvenLog::log("handleOpenUrl recommendCode:%s   channel:%s",
                   properties.getRecommendCodeForReward().value_or("(null)").c_str(),
                   properties.getInvitationChannel().value_or("(null)").c_str());
    ReleaseReferrerGate();
    MirvenLog::log("handloeOpenUrl semaphore signal called");
    return true;
}

void MVAuth::queryUserForReward(const std::optional<std::string>& recommendCode, const std::string& channel,
                                Completion completeHandler) {
    if (!recommendCode || recommendCode->empty()) {
        if (completeHandler)
            completeHandler(std::nullopt, std::make_shared<MirvenError>("request parameter is invalid", 902,
                                                                        "request parameter is invalid"));
        return;
    }
    const std::string code = *recommendCode;
    sendAPIRequestWithMethod(
        kRewardPath, {{"x-profile", RestHeaderValue()}}, Json{{"recommend_code", code}, {"channel", channel}}, true,
        true, false, [code, completeHandler](const std::optional<Json>& answer, MirvenError::Ptr error) {
            if (!answer) {
                if (completeHandler)
                    completeHandler(std::nullopt, TransportOrHttpError(error));
                return;
            }
            if (HubAnswer::Succeeded(*answer)) {
                const Json result = HubAnswer::Result(*answer);
                const std::string inviter = InviterOf(result);
                MirvenLog::log("proposer:%s", inviter.c_str());
                if (inviter.empty()) {
                    MVStatistics::statistics().sendStatisticsCode("proposer_err04", code);
                } else {
                    MVStatistics::statistics().sendStatisticsCode("proposer", inviter);
                    ClearInvitation(true);
                    MVProperties::sharedProperties().setVisitorReward("1");
                    MirvenLog::log("recommandcode & invitation channel cache deleted.\r and visitionReward set true!");
                }
                if (completeHandler)
                    completeHandler(result, nullptr);
                return;
            }
            // The stored invitation is settled before the caller hears of the refusal.
            const long errorCode = HubAnswer::ErrorCode(*answer).value_or(0);
            MirvenLog::log("queryUserForReward errorCode:%ld ", errorCode);
            if (errorCode == 5500)
                MVStatistics::statistics().sendStatisticsCode("proposer_err02", code);
            else if (errorCode == 5502)
                MVStatistics::statistics().sendStatisticsCode("proposer_err05",
                                                              InviterOf(HubAnswer::Result(*answer)));
            ClearInvitation(true);
            if (completeHandler)
                completeHandler(std::nullopt, HubAnswer::Refusal(*answer));
        });
}

void MVAuth::queryUserForRewardWithRecommendCode(const std::optional<std::string>& recommendCode,
                                                 Completion completeHandler) {
    if (!recommendCode || recommendCode->empty()) {
        if (completeHandler)
            completeHandler(std::nullopt, std::make_shared<MirvenError>("request parameter is invalid", 902,
                                                                        "request parameter is invalid"));
        return;
    }
    sendAPIRequestWithMethod(kRewardPath, {{"x-profile", RestHeaderValue()}}, Json{{"recommend_code", *recommendCode}},
                             true, true, false,
                             [completeHandler](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 if (!answer) {
                                     if (completeHandler)
                                         completeHandler(std::nullopt, TransportOrHttpError(error));
                                     return;
                                 }
                                 if (!HubAnswer::Succeeded(*answer)) {
                                     if (completeHandler)
                                         completeHandler(std::nullopt, HubAnswer::Refusal(*answer));
                                     return;
                                 }
                                 const Json result = HubAnswer::Result(*answer);
                                 const std::string inviter = InviterOf(result);
                                 if (!inviter.empty()) {
                                     MVStatistics::statistics().sendStatisticsCode("proposer", inviter);
                                     ClearInvitation(false);
                                 }
                                 if (completeHandler)
                                     completeHandler(result, nullptr);
                             });
}

void MVAuth::rejoinTimestampWithCompletionHandler(TimestampCompletion completionHandler) {
    sendAPIRequestWithMethod("/account/idp/v1/leave/limitdate", {{"x-profile", RestHeaderValue()}}, std::nullopt,
                             true, true, false,
                             [completionHandler](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 if (!completionHandler)
                                     return;
                                 if (MirvenError::Ptr failure = HubAnswer::Failure(answer, error)) {
                                     completionHandler(0, failure);
                                     return;
                                 }
                                 const Json result = HubAnswer::Result(*answer);
                                 completionHandler(result.is_number_unsigned() ? result.get<uint64_t>()
                                                   : result.is_number()        ? static_cast<uint64_t>(HubAnswer::Integer(result))
                                                                               : 0,
                                                   nullptr);
                             });
}

} // namespace Mirven
