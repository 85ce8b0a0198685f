// MirvenHub/pages/MVWebviewDelegate.cpp
#include "MirvenHub/pages/MVWebviewDelegate.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenDictionary.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/pages/MVClientDelegate.h"
#include "MirvenHub/pages/PagePath.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/Screen.h"

#include <cmath>
#include <cstdio>
#include <cctype>
#include <string_view>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kBoardCategoryPath = "/account/idp/v1/board/category";
constexpr std::string_view kOpenBrowser = "sb_openbrowser://";
constexpr std::string_view kRedirectLink = "redirect_link=";

Json HttpRequestError() {
    return Json{{"result", "http request error"}, {"error", 7}};
}

Json TextOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json();
}

int64_t NowMilliseconds() {
    return static_cast<int64_t>(std::floor(MirvenClock::Now() * 1000.0));
}

Json TableOrEmpty(const std::optional<Json>& table) {
    return table && table->is_object() ? *table : Json::object();
}

// "2" for an account signed in through the platform or a guest with an outside id.
long LoginType(const MVAuth& auth) {
    const std::optional<std::string> type = auth.getLastLoginType();
    if (type == "apple")
        return 2;
    return type == "guest" && auth.getExternalId() ? 2 : 1;
}

bool IsWebAddress(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return url.find(':') != std::string::npos && (scheme == "http" || scheme == "https") &&
           url.compare(scheme.size(), 3, "://") == 0;
}

// A REST path the client appends to its base address: one leading "/" and nothing that could name
// another host.
bool IsRestPath(const std::string& path) {
    return path.size() > 1 && path[0] == '/' && path[1] != '/' && path[1] != '\\';
}

} // namespace

MVWebviewDelegate::MVWebviewDelegate(MVClientDelegate* owner)
    : m_Delegate(owner), m_Alive(std::make_shared<MVWebviewDelegate*>(this)) {}

MVWebviewDelegate::~MVWebviewDelegate() {
    *m_Alive = nullptr;
}

bool MVWebviewDelegate::IsBundledPage(const std::string& documentUrl) {
    constexpr std::string_view kFileScheme = "file://";
    if (!documentUrl.starts_with(kFileScheme))
        return false;
    std::string path = documentUrl.substr(kFileScheme.size());
    path = path.substr(0, path.find_first_of("?#"));
    const std::optional<std::string> decoded = MirvenString::mv_stringByUrlDecoding(path);
    if (!decoded || decoded->empty() || (*decoded)[0] != '/')
        return false;
    return PagePath::IsStrictlyBelow(*decoded, MVUtil::hubBundlePath()) ||
           PagePath::IsStrictlyBelow(*decoded, MVUtil::hubPluginBundlePath());
}

bool MVWebviewDelegate::WebViewShouldStartLoad(Orvex::WebView& view, const std::string& url) {
    return shouldStartLoad(url, view.GetUrl());
}

bool MVWebviewDelegate::shouldStartLoad(const std::string& url, const std::string& documentUrl) {
    if (url.starts_with("hub:")) {
        if (IsBundledPage(documentUrl))
            Gate(url);
        else
            MirvenLog::log("hub call refused from a page outside the hub's bundles");
        return false;
    }
    if (url.find(kOpenBrowser) != std::string::npos) {
        OpenBrowser(url);
        return false;
    }
    return true;
}

void MVWebviewDelegate::Gate(const std::string& url) {
    constexpr std::string_view kApi = "hub://api/";
    if (!url.starts_with(kApi))
        return;
    const size_t pathEnd = url.find_first_of("?#", kApi.size() - 1);
    const std::string path = url.substr(kApi.size() - 1, pathEnd - (kApi.size() - 1));
    std::string query;
    if (pathEnd != std::string::npos && url[pathEnd] == '?')
        query = url.substr(pathEnd + 1, url.find('#', pathEnd) - pathEnd - 1);
    const Json items = parseQueryString(query);
    if (path == "/request") {
        request(items);
    } else if (path == "/invoke") {
        const std::optional<std::string> result = invoke(items);
        if (result && m_Delegate != nullptr)
            m_Delegate->executeScript("eval(hubApi.invokeReturn = " + *result + ");");
    }
}

void MVWebviewDelegate::OpenBrowser(const std::string& url) {
    const size_t link = url.find(kRedirectLink);
    const std::string target = link == std::string::npos ? std::string() : url.substr(link + kRedirectLink.size());
    const std::string address = target.substr(0, target.find(kRedirectLink));
    if (IsWebAddress(address) && Orvex::Application::GetShared() != nullptr)
        Orvex::Application::GetShared()->OpenURL(address);
    else
        MirvenLog::log("url format error: %s", url.c_str());
    if (m_Delegate != nullptr)
        m_Delegate->closePage();
}

void MVWebviewDelegate::WebViewDidStartLoad(Orvex::WebView& view) {
    view.ApplyAlpha(0.0);
}

void MVWebviewDelegate::WebViewDidFinishLoad(Orvex::WebView& view) {
    view.ApplyAlpha(1.0);
}

void MVWebviewDelegate::WebViewDidFailLoad(Orvex::WebView& view, const std::string&) {
    view.ApplyAlpha(1.0);
}

Json MVWebviewDelegate::parseQueryString(const std::string& query) {
    Json items = Json::object();
    size_t start = 0;
    while (start <= query.size()) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string item = query.substr(start, end - start);
        const size_t equals = item.find('=');
        // An item without "=" is a name with an empty value.
        const std::optional<std::string> name = MirvenString::mv_stringByUrlDecoding(item.substr(0, equals));
        const std::optional<std::string> value = MirvenString::mv_stringByUrlDecoding(
            equals == std::string::npos ? std::string() : item.substr(equals + 1));
        if (name && value && !name->empty())
            items[*name] = *value;
        start = end + 1;
    }
    return items;
}

void MVWebviewDelegate::request(const Json& query) {
    const std::string callback = HubAnswer::Text(query.value("callback", Json()));
    const Json param = MirvenString::stringToDictionary(HubAnswer::Text(query.value("param", Json())));
    const std::string object = HubAnswer::Text(param.value("object", Json()));
    if (!IsRestPath(object)) {
        MirvenLog::log("page request refused: not a REST path");
        if (!callback.empty())
            handleResponse(HttpRequestError(), object, callback);
        return;
    }
    MVAuth* auth = MVAuth::sharedAuth();
    if (auth == nullptr) {
        if (!callback.empty())
            handleResponse(HttpRequestError(), object, callback);
        return;
    }
    MVAuth::Headers header;
    const Json fields = param.value("header", Json::object());
    if (fields.is_object())
        for (const auto& [name, value] : fields.items())
            header[name] = HubAnswer::Text(value);
    const Json argument = param.value("argument", Json());
    const bool post = param.value("method", Json()) == Json("POST");
    auth->sendAPIRequestWithMethod(
        object, header, MVAuth::MVAPIURLString(), argument.is_object() ? std::optional<Json>(argument) : std::nullopt,
        post, true, false,
        [alive = std::weak_ptr<MVWebviewDelegate*>(m_Alive), object, callback](const std::optional<Json>& answer,
                                                                             MirvenError::Ptr error) {
            Orvex::DispatchQueue::GetMainQueue().Async([alive, object, callback, answer, error] {
                const std::shared_ptr<MVWebviewDelegate*> bridge = alive.lock();
                if (!bridge || *bridge == nullptr || callback.empty())
                    return;
                Json page;
                if (answer && !error) {
                    page = *answer;
                    page["error"] = 1000;
                } else if (answer && error) {
                    page = Json{{"result", error->domain()}, {"error", error->code()}};
                } else {
                    page = HttpRequestError();
                }
                (*bridge)->handleResponse(std::move(page), object, callback);
            });
        });
}

Json MVWebviewDelegate::BoardCategories(const Json& answer) {
    MVProperties& properties = MVProperties::sharedProperties();
    const Json lastOpened = TableOrEmpty(properties.getArticleCategoryLastTabedTimeDict());
    Json newArticles = TableOrEmpty(properties.getCategoryNewArticleBoolDict());
    Json categories = Json::array();
    for (const Json& category : answer["result"]) {
        if (!category.is_object())
            continue;
        const std::string key = HubAnswer::Text(category.value("category_id", Json()));
        const Json lastTime = category.value("last_time", Json());
        const int64_t newest = std::max<int64_t>(0, lastTime.is_number() ? lastTime.get<int64_t>() : 0);
        const Json opened = lastOpened.value(key, Json());
        const bool hasNew = newest > (opened.is_number() ? opened.get<int64_t>() : 0);
        Json copy = category;
        copy["hasNewArticle"] = hasNew;
        copy.erase("last_time");
        newArticles[key] = hasNew;
        categories.push_back(std::move(copy));
    }
    properties.setCategoryNewArticleBoolDict(newArticles);
    Json result = answer;
    result["result"] = std::move(categories);
    return result;
}

void MVWebviewDelegate::handleResponse(Json answer, const std::string& url, const std::string& callback) {
    if (url == kBoardCategoryPath && HubAnswer::Succeeded(answer) && answer.contains("result") &&
        answer["result"].is_array())
        answer = BoardCategories(answer);
    executeJavascript(callback, MirvenDictionary::dictionaryToString(answer));
}

void MVWebviewDelegate::executeJavascript(const std::string& callback, const std::string& json) {
    if (m_Delegate != nullptr)
        m_Delegate->executeScriptAsync("hubApi.onResponse(" + JavaScriptString(callback) + ", " + json + " );");
}

std::optional<std::string> MVWebviewDelegate::invoke(const Json& query) {
    const Json call = MirvenString::stringToDictionary(HubAnswer::Text(query.value("param", Json())));
    const std::string function = HubAnswer::Text(call.value("function", Json()));
    const Json argument = call.value("argument", Json());
    const auto answer = [&function](Json result) {
        return MirvenDictionary::dictionaryToString(Json{{"function", function}, {"result", std::move(result)}});
    };
    if (function == "boot")
        return answer(boot());
    if (function == "getprofile")
        return answer(getProfile());
    if (function == "getUdid")
        return answer(getUdid());
    if (function == "log") {
        log(argument);
    } else if (function == "onTabBoardCategory") {
        onTabBoardCategory(argument);
    } else if (m_Delegate != nullptr) {
        Json whole = query;
        if (function == "dialog")
            m_Delegate->showDialog(whole);
        else if (function == "progress")
            m_Delegate->showProgress(whole);
        else if (function == "toast")
            m_Delegate->showToast(HubAnswer::Text(argument.is_object() ? argument.value("message", Json()) : Json()));
        else if (function == "updateProfile")
            m_Delegate->updateProfile(argument);
        else if (function == "close")
            m_Delegate->closePage();
        else if (function == "webApiReturn")
            m_Delegate->webApiReturn(argument);
        else if (function == "updateToken")
            m_Delegate->updateToken(argument);
        else if (function == "saveCreation")
            m_Delegate->saveCreation(argument);
        else if (function == "deleteFiles")
            m_Delegate->deleteFiles(argument);
        else if (function == "googleLogin")
            m_Delegate->loginGameCenter();
        else if (function == "changeNick")
            m_Delegate->changeNickName(argument);
        else if (function == "onFederateComplete")
            m_Delegate->onFederateComplete();
        else if (function == "onFederateClose")
            m_Delegate->onFederateClose();
    }
    return std::nullopt;
}

Json MVWebviewDelegate::boot() {
    MVAuth* auth = MVAuth::sharedAuth();
    const Orvex::Screen& screen = Orvex::Screen::GetMainScreen();
    const long loginType = auth != nullptr ? LoginType(*auth) : 1;
    if (auth != nullptr)
        auth->setLoginType(loginType);
    std::optional<Json> start;
    if (m_Delegate != nullptr)
        start = m_Delegate->getStartParam();
    return Json{
        {"device_model", MVDeviceUtils::deviceModel()},
        {"cpu_family", nullptr},
        {"cpu_min", nullptr},
        {"cpu_max", nullptr},
        {"cpu_frequency", nullptr},
        {"display_density", nullptr},
        {"scale", static_cast<int>(screen.GetScale())},
        {"display_width", static_cast<int>(screen.GetBounds().size.width)},
        {"display_height", static_cast<int>(screen.GetBounds().size.height)},
        {"os", MVDeviceUtils::os()},
        {"os_version", MVDeviceUtils::systemVersion()},
        {"country", MVDeviceUtils::country()},
        {"locale", MVDeviceUtils::locale()},
        {"lang", MVDeviceUtils::language()},
        {"udid", MVDeviceUtils::uniqueId()},
        {"hash_phone_number", MVDeviceUtils::hashPhoneNumber()},
        {"clinet_id", auth != nullptr ? Json(auth->clientID()) : Json()},
        {"client_secret", auth != nullptr ? Json(auth->clientSecret()) : Json()},
        {"page", auth != nullptr ? TextOrNull(auth->startPage()) : Json()},
        {"rest_api_version", MVAuth::RestVersion()},
        {"login_type", loginType},
        {"param", start ? *start : Json()},
    };
}

Json MVWebviewDelegate::getProfile() {
    const MVAuth* auth = MVAuth::sharedAuth();
    if (auth == nullptr)
        return Json{{"nick_name", ""}, {"age", 0}, {"gender", ""}};
    return Json{{"nick_name", auth->getGuestNickName().value_or("")},
                {"age", auth->getGuestAge()},
                {"gender", auth->getGuestGender().value_or("")}};
}

Json MVWebviewDelegate::getUdid() {
    const MVAuth* auth = MVAuth::sharedAuth();
    std::optional<std::string> udid = MVDeviceUtils::uniqueId();
    if (auth != nullptr && auth->getLastLoginType() == "apple")
        udid = auth->getExternalId();
    return Json{{"udid", udid.value_or("")}};
}

void MVWebviewDelegate::log(const Json& argument) {
    if (!argument.is_object())
        return;
    const std::string level = HubAnswer::Text(argument.value("level", Json()));
    const char* prefix = level == "i" ? "[info] "
                         : level == "d" ? "[debug] "
                         : level == "w" ? "[warning] "
                         : level == "e" ? "[err] "
                                        : nullptr;
    if (prefix == nullptr)
        return;
    // The page's text is data, never a format.
    const std::string line = prefix + HubAnswer::Text(argument.value("tag", Json())) + " " +
                             HubAnswer::Text(argument.value("text", Json()));
    MirvenLog::log("%s", line.c_str());
}

void MVWebviewDelegate::onTabBoardCategory(const Json& argument) {
    const long category = argument.is_object() ? HubAnswer::Integer(argument.value("category_id", Json())) : 0;
    const std::string key = std::to_string(category);
    MVProperties& properties = MVProperties::sharedProperties();
    Json newArticles = TableOrEmpty(properties.getCategoryNewArticleBoolDict());
    if (newArticles.value(key, Json()) != Json(true))
        return;
    Json lastOpened = TableOrEmpty(properties.getArticleCategoryLastTabedTimeDict());
    const int64_t now = NowMilliseconds();
    if (category != 0) {
        newArticles[key] = false;
        lastOpened[key] = now;
    } else {
        for (auto& [name, value] : newArticles.items()) {
            value = false;
            lastOpened[name] = now;
        }
    }
    properties.setCategoryNewArticleBoolDict(newArticles);
    properties.setArticleCategoryLastTabedTimeDict(lastOpened);
}

void MVWebviewDelegate::onDialogResult(const std::string& callback, const std::optional<Json>& result) {
    fireOnInvokeResult(callback, "dialog", result);
}

void MVWebviewDelegate::fireOnInvokeResult(const std::string& callback, const std::string& function,
                                           const std::optional<Json>& result) {
    if (callback.empty() || function.empty() || m_Delegate == nullptr)
        return;
    Json call{{"function", function}};
    if (result)
        call["result"] = *result;
    m_Delegate->executeScriptAsync("hubApi.onInvokeResult(" + JavaScriptString(callback) + " , " +
                                   MirvenDictionary::dictionaryToString(call) + " );");
}

void MVWebviewDelegate::fireOnEvent(const std::optional<std::string>& name, const std::optional<Json>& argument) {
    if ((name && name->empty()) || m_Delegate == nullptr)
        return;
    const Json event{{"name", TextOrNull(name)}, {"argument", argument ? *argument : Json()}};
    m_Delegate->executeScriptAsync("hubApi.onEvent(" + MirvenDictionary::dictionaryToString(event) + ");");
}

void MVWebviewDelegate::onOrientationChange(const std::string& rotation) {
    fireOnEvent("onNativeOrientationchange", Json{{"rotation", rotation}});
}

std::string MVWebviewDelegate::JavaScriptString(const std::string& text) {
    std::string quoted = "'";
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // U+2028 and U+2029 end a line inside a script literal as well.
        if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            quoted += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else if (c == '\'' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F || c == '<' || c == '>') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            quoted += escape;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "'";
}

} // namespace Mirven
