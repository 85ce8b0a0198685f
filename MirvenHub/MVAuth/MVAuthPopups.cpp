// MirvenHub/MVAuth/MVAuthPopups.cpp
// The system pop-up (which stops the client's hub exchanges until the next initialisation), the
// probe that moves every later request to the alternate endpoint, event banners, new-article
// checks, web APIs and federate codes.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "Platform/AppFramework/Application.h"

#include <ctime>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kSystemPopupTag = 4;

// Touched on the main thread only.
std::function<void()> g_SystemPopupHandler;
bool g_SystemPopupClosedWithoutHandler = false;

Json ClientFacts(const std::string& market) {
    return Json{{"app_version", MVUtil::appVersion("1.0")},
                {"device_model", MVDeviceUtils::deviceModel()},
                {"os_name", MVDeviceUtils::os()},
                {"country", MVDeviceUtils::country()},
                {"market", market}};
}

// The common answer form: the "result" on 1000, else the refusal, the transport's error or 7.
MVAuth::Completion CommonAnswer(MVAuth::ResultCompletion completion) {
    return [completion](const std::optional<Json>& answer, MirvenError::Ptr error) {
        if (!completion)
            return;
        if (MirvenError::Ptr failure = HubAnswer::Failure(answer, error)) {
            completion(std::nullopt, failure);
            return;
        }
        completion(HubAnswer::Result(*answer), nullptr);
    };
}


std::mutex g_EventPopupDoorMutex;
MVAuth::EventPopupDoor g_EventPopupDoor;

} // namespace

void MVAuth::ForgetSystemPopupClose() {
    g_SystemPopupClosedWithoutHandler = false;
}

void MVAuth::setSystemPopupHandler(std::function<void()> handler) {
    g_SystemPopupHandler = std::move(handler);
    if (g_SystemPopupClosedWithoutHandler && g_SystemPopupHandler)
        g_SystemPopupHandler();
}

std::optional<std::string> MVAuth::systemPopupUrl() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SystemPopupUrl;
}

Orvex::AlertView* MVAuth::shownSystemPopup() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SystemPopup.get();
}

void MVAuth::checkSystemPopup() {
    if (const std::optional<Json> shown = systemPopupDict()) {
        MirvenLog::log("system popup already shown:%s", shown->dump().c_str());
        return;
    }
    std::string market = getStoreType();
    sendAPIRequestWithMethod("/account/idp/v1/popup/system", {{"Authorization", clientCredentials()}},
                             ClientFacts(market.empty() ? "appleAppStore" : market), true, true, false,
                             [this](const std::optional<Json>& answer, MirvenError::Ptr) {
                                 if (!answer || !HubAnswer::Succeeded(*answer))
                                     return;
                                 const Json result = HubAnswer::Result(*answer);
                                 if (!result.is_object() || HubAnswer::Integer(result.value("system_popup_id", Json())) == 0)
                                     return;
                                 setSystemPopupDict(result);
                                 showSystemCheckPopup();
                             });
    const std::string alternate = SecondAPIURLString();
    sendAPIRequestWithMethod("/images/chat_domain.html", {}, alternate, std::nullopt, false, true, false,
                             [this, alternate](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 if (answer && !error)
                                     OnMain([this, alternate] { setApiDomain(alternate); });
                             });
}

void MVAuth::showSystemCheckPopup() {
    const Json popup = systemPopupDict().value_or(Json::object());
    std::string title = HubAnswer::Text(popup.value("system_popup_title", Json()));
    if (title.empty())
        title = MVUtil::bundleString("CFBundleName");
    if (popup.contains("popup_url")) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_SystemPopupUrl = HubAnswer::Text(popup["popup_url"]);
    }
    const std::string message = HubAnswer::Text(popup.value("system_popup_content", Json()));
    const std::string button = HubAnswer::Text(popup.value("system_popup_button", Json()));
    OnMain([this, title, message, button] {
        auto alert = std::make_unique<Orvex::AlertView>(title, message, this, button, std::vector<std::string>{});
        alert->SetTag(kSystemPopupTag);
        Orvex::AlertView* shown = alert.get();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_SystemPopup = std::move(alert);
        }
        shown->Show();
    });
}

// The pop-up's one button: its link opens, then the game's handler runs or the close is noted.
void MVAuth::SystemPopupAnswered() {
    if (const std::optional<std::string> url = systemPopupUrl()) {
        if (Orvex::Application* application = Orvex::Application::GetShared())
            application->OpenURL(*url);
    }
    if (g_SystemPopupHandler)
        g_SystemPopupHandler();
    else
        g_SystemPopupClosedWithoutHandler = true;
}

void MVAuth::requestEventListWithCompletionHandler(ResultCompletion completionHandler) {
    sendAPIRequestWithMethod("/account/idp/v1/event/banner/listEx", {{"x-profile", RestHeaderValue()}},
                             ClientFacts(getStoreType()), true, true, false, CommonAnswer(std::move(completionHandler)));
}

void MVAuth::setEventPopupDoor(EventPopupDoor door) {
    std::lock_guard<std::mutex> lock(g_EventPopupDoorMutex);
    g_EventPopupDoor = std::move(door);
}

void MVAuth::showEventPopupWithBottomFlag(bool flag) {
    MirvenLog::log("showEventPopup");
    requestEventListWithCompletionHandler([this, flag](const std::optional<Json>& list, MirvenError::Ptr error) {
        OnMain([list, error, flag] {
            if (error) {
                MirvenLog::log("showEventPopup error:%s", error->domain().c_str());
                return;
            }
            if (!list || !list->is_array() || list->empty())
                return;
            EventPopupDoor door;
            {
                std::lock_guard<std::mutex> lock(g_EventPopupDoorMutex);
                door = g_EventPopupDoor;
            }
            if (door)
                door(*list, flag);
        });
    });
}

void MVAuth::ArticleCheck(const char* path, const char* storedKey, const std::optional<Json>& parameters,
                          BoolHandler handler) {
    const std::string key = storedKey;
    sendAPIRequestWithMethod(path, {{"x-profile", RestHeaderValue()}}, parameters, true, true, false,
                             [key, handler](const std::optional<Json>& answer, MirvenError::Ptr) {
                                 if (!handler)
                                     return;
                                 if (!answer || !HubAnswer::Succeeded(*answer)) {
                                     handler(false);
                                     return;
                                 }
                                 const int64_t visited = HubAnswer::Integer(
                                     MVProperties::sharedProperties().objectForKey(key).value_or(Json(0)));
                                 handler(visited < HubAnswer::Integer(HubAnswer::Result(*answer)));
                             });
}

void MVAuth::hasNewArticle(BoolHandler handler) {
    ArticleCheck("/account/idp/v1/board/article/lasttime", "lastArticleTimestamp", std::nullopt, std::move(handler));
}

void MVAuth::hasNewClanArticle(const std::string& clanId, BoolHandler handler) {
    ArticleCheck("/account/idp/v1/clan/board/article/lasttime", "lastClanArticleTimestamp",
                 Json{{"game_clan_id", clanId}}, std::move(handler));
}

void MVAuth::webApiWithCompletionHandler(const std::optional<std::string>& apiName, int httpMethod,
                                         const std::optional<Json>& param, ResultCompletion completeHandler) {
    if (!apiName || (httpMethod != 0 && httpMethod != 1)) {
        if (completeHandler)
            completeHandler(std::nullopt, MVUtil::localizedError("mv_str_INVALID_PARAMETER", 902));
        return;
    }
    const char* format = apiName->ends_with("sendRecoveryMail") ? "/account/email/" : "/account/idp/";
    sendAPIRequestWithMethod(format + std::string(RestVersion()) + "/" + *apiName, {{"x-profile", RestHeaderValue()}},
                             param, httpMethod == 1, true, false, CommonAnswer(std::move(completeHandler)));
}

void MVAuth::getFederateCode(ResultCompletion completeHandler) {
    sendAPIRequestWithMethod("/account/idp/v1/m/auth/federate/code", {{"x-profile", RestHeaderValue()}}, std::nullopt,
                             true, true, false, CommonAnswer(std::move(completeHandler)));
}

void MVAuth::registFederateCode(const std::string& code, ResultCompletion completeHandler) {
    sendAPIRequestWithMethod("/account/idp/v1/m/auth/federate/regist", {{"x-profile", RestHeaderValue()}},
                             Json{{"code", code}}, true, true, false, CommonAnswer(std::move(completeHandler)));
}

void MVAuth::validateFederateCode(const std::string& code, ResultCompletion completeHandler) {
    sendAPIRequestWithMethod("/account/idp/v1/m/auth/federate/validate", {{"x-profile", RestHeaderValue()}},
                             Json{{"code", code}}, true, true, false, CommonAnswer(std::move(completeHandler)));
}

std::string MVAuth::getFormattedTodayDate() {
    const std::time_t now = static_cast<std::time_t>(MirvenClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900) + std::to_string(local.tm_mon + 1) + std::to_string(local.tm_mday);
}

} // namespace Mirven
