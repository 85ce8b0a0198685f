// MirvenHub/MVAuth/MVAuth.cpp
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/Request/MirvenURLConnection.h"
#include "Platform/Keychain/Keychain.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Platform/Preferences/UserDefaultsStore.h"

#include <atomic>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kKeychainService = "hub";
constexpr const char* kAccessAccount = "access_token";
constexpr const char* kRefreshAccount = "refresh_token";

// Paths that sign in or need no session carry no access token.
constexpr const char* kPathsWithoutToken[] = {
    "/auth/join", "/iap/v1/verify", "/auth/login", "/verify_response", "/m/auth/regist", "/m/auth/regist/nickname",
    "/getPushIDList", "/external/status", "/m/auth/email", "/statistics/v1/logsEx_multi", "/m/auth/external/check",
    "/m/auth/change", "/reward/url/execute/check", "/popup/system",
};

std::atomic<MVAuth*> g_SharedAuth{nullptr};

bool TakesToken(const std::string& path, const std::optional<Json>& parameters) {
    if (!parameters)
        return true;
    for (const char* suffix : kPathsWithoutToken) {
        if (path.ends_with(suffix))
            return false;
    }
    return true;
}

} // namespace

MVAuth::MVAuth(Orvex::Keychain& keychain, Orvex::UserDefaultsStore& defaults)
    : m_Keychain(keychain), m_Defaults(defaults) {}

MVAuth::~MVAuth() {
    m_Requests.WaitForAll();
    if (g_SharedAuth.load() == this)
        setSharedAuth(nullptr);
}

MVAuth* MVAuth::sharedAuth() {
    return g_SharedAuth.load();
}

void MVAuth::setSharedAuth(MVAuth* auth) {
    g_SharedAuth.store(auth);
    Orvex::InstallModuleInterface<MVAuthTokens>(auth);
}

std::string MVAuth::LoadToken(const char* account) {
    std::string token;
    if (m_Keychain.Get(kKeychainService, account, token) != Orvex::Keychain::Status::Success)
        return {};
    MirvenLog::registerSecret(token);
    return token;
}

void MVAuth::StoreToken(const char* account, const std::string& token) {
    MirvenLog::registerSecret(token);
    const Orvex::Keychain::Status stored = token.empty() ? m_Keychain.Delete(kKeychainService, account)
                                                         : m_Keychain.Set(kKeychainService, account, token);
    if (stored == Orvex::Keychain::Status::Failed)
        MirvenLog::log("token not stored:%s", account);
}

std::string MVAuth::getAccessToken() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_AccessToken)
        m_AccessToken = LoadToken(kAccessAccount);
    return *m_AccessToken;
}

std::string MVAuth::getRefreshToken() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_RefreshToken)
        m_RefreshToken = LoadToken(kRefreshAccount);
    return *m_RefreshToken;
}

void MVAuth::_setAccessToken(const std::string& token) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_AccessToken = token;
    StoreToken(kAccessAccount, token);
}

void MVAuth::_setRefreshToken(const std::string& token) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RefreshToken = token;
    StoreToken(kRefreshAccount, token);
}

std::optional<std::string> MVAuth::apiDomain() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ApiDomain;
}

void MVAuth::setApiDomain(std::optional<std::string> domain) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ApiDomain = std::move(domain);
}

std::string MVAuth::getPositiveCreation() const {
    Orvex::UserDefaultsStore::Value value;
    return m_Defaults.GetValue("sPositiveCreation", value) ? value.text : std::string();
}

void MVAuth::sendAPIRequestWithMethod(const std::string& method, const std::map<std::string, std::string>& header,
                                      const std::string& url, const std::optional<Json>& parameters, bool post,
                                      bool isHandleAsync, bool isFileReuqest, Completion completionHandler) {
    if (!isHandleAsync) {
        Send(method, header, url, parameters, post, isFileReuqest, completionHandler);
        return;
    }
    m_Requests.Run([=, this] { Send(method, header, url, parameters, post, isFileReuqest, completionHandler); });
}

void MVAuth::queryUserForReward(const std::optional<std::string>& recommendCode, const std::string& channel,
                                Completion completeHandler) {
    if (!recommendCode || recommendCode->empty()) {
        if (completeHandler)
            completeHandler(std::nullopt, std::make_shared<MirvenError>("request parameter is invalid", 902,
                                                                        "request parameter is invalid"));
        return;
    }
    sendAPIRequestWithMethod("/account/idp/v1/reward/code", {{"x-profile", "v1n"}}, MirvenSettings::ApiBaseUrl(),
                             Json{{"recommend_code", *recommendCode}, {"channel", channel}}, true, false, false,
                             std::move(completeHandler));
}

void MVAuth::Send(const std::string& method, const std::map<std::string, std::string>& header, const std::string& url,
                  const std::optional<Json>& parameters, bool post, bool isFileReuqest,
                  const Completion& completionHandler) {
    Json sent = parameters.value_or(Json::object());
    if (TakesToken(method, parameters))
        sent["access_token"] = getAccessToken();
    const std::string base = apiDomain().value_or(url);
    MirvenError::Ptr error;
    const std::optional<Json> answer = MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
        base + method, header, sent, post ? MirvenURLConnection::kPost : 0, isFileReuqest, &error);
    if (!completionHandler)
        return;
    if (!answer)
        completionHandler(std::nullopt, error);
    else
        completionHandler(answer, HubAnswer::IsRefusal(*answer) ? HubAnswer::Refusal(*answer) : nullptr);
}

} // namespace Mirven
