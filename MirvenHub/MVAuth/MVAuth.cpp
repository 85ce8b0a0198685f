// MirvenHub/MVAuth/MVAuth.cpp
// The client core: creation, the stored account values, the token pair and the general sender.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/AddressBook/MVPhoneBookManager.h"
#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenDictionary.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/MVAuth/MVAuthHubClient.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/Request/MirvenURLConnection.h"
#include "Platform/Keychain/Keychain.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <condition_variable>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kKeychainService = "hub";
constexpr const char* kAccessAccount = "access_token";
constexpr const char* kRefreshAccount = "refresh_token";
constexpr const char* kDefaultPrefix = "com.mirven.hub";

// Paths that sign in or need no session carry no access token.
constexpr const char* kPathsWithoutToken[] = {
    "/auth/join", "/iap/v1/verify", "/auth/login", "/verify_response", "/m/auth/regist", "/m/auth/regist/nickname",
    "/getPushIDList", "/external/status", "/m/auth/email", "/statistics/v1/logsEx_multi", "/m/auth/external/check",
    "/m/auth/change", "/reward/url/execute/check", "/popup/system",
};

std::mutex g_SharedMutex;
MVAuth* g_SharedAuth = nullptr;
MVAuth::ChatDoor g_ChatLogin;
MVAuth::ChatDoor g_ChatLogout;

bool OnSignInPath(const std::string& path) {
    for (const char* suffix : kPathsWithoutToken) {
        if (path.ends_with(suffix))
            return true;
    }
    return false;
}

// Tokens in an answer become secrets before the answer reaches the log.
void RegisterAnswerSecrets(const Json& value) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (item.is_string() && (key == "access_token" || key == "refresh_token" || key == "authResponse"))
                MirvenLog::registerSecret(item.get<std::string>());
            RegisterAnswerSecrets(item);
        }
    } else if (value.is_array()) {
        for (const Json& item : value)
            RegisterAnswerSecrets(item);
    }
}

std::string QueuePrefix() {
    const std::string domain = MirvenSettings::SdkDomain();
    return domain.empty() ? kDefaultPrefix : domain;
}

} // namespace

// Counts the blocks queued on the hub queues until they have run.
class MVAuth::Work {
public:
    void Begin() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Count;
    }
    void End() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (--m_Count == 0)
            m_Idle.notify_all();
    }
    bool WaitIdle() {
        std::unique_lock<std::mutex> lock(m_Mutex);
        const bool wasBusy = m_Count > 0;
        m_Idle.wait(lock, [this] { return m_Count == 0; });
        return wasBusy;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Idle;
    int m_Count = 0;
};

std::unique_ptr<MVAuth> MVAuth::initWithClientID(const std::optional<std::string>& clientID,
                                                 const std::optional<std::string>& clientSecret,
                                                 Orvex::Keychain& keychain) {
    if (!clientID || !clientSecret)
        return nullptr;
    return std::make_unique<MVAuth>(*clientID, *clientSecret, keychain);
}

MVAuth::MVAuth(std::string clientID, std::string clientSecret, Orvex::Keychain& keychain)
    : m_ClientID(std::move(clientID)), m_ClientSecret(std::move(clientSecret)), m_Keychain(keychain),
      m_PageString{"profile",      "guest_login",          "email_login",  "agree",      "profile",
                   "article_list", "article_content_view", "web_url_page", "login_guide", "login_set_account"},
      m_Work(std::make_unique<Work>()), m_HubClient(std::make_unique<MVAuthHubClient>(*this)),
      m_Queue(std::make_unique<Orvex::DispatchQueue>(QueuePrefix() + ".auth.authentication",
                                                     Orvex::DispatchQueue::Attribute::Concurrent)),
      m_SerialQueue(std::make_unique<Orvex::DispatchQueue>(QueuePrefix() + ".serialqueue",
                                                           Orvex::DispatchQueue::Attribute::Serial)) {
    MirvenLog::registerSecret(m_ClientSecret);
    if (getExternalType() == "none")
        setExternalType(std::nullopt);
    CheckClientId();
    registerAPNS();
    m_IsIpad = MVUtil::isLargeScreen();
}

MVAuth::~MVAuth() {
    // The referrer's check gives its gate back on the main queue, which runs no more once the client
    // ends there: a sign-in waiting on the gate would hold the work this waits for.
    m_Ending = true;
    ReleaseReferrerGate();
    WaitForWork();
    m_SerialQueue.reset();
    m_Queue.reset();
    std::lock_guard<std::mutex> lock(g_SharedMutex);
    if (g_SharedAuth == this) {
        g_SharedAuth = nullptr;
        Orvex::InstallModuleInterface<MVAuthTokens>(nullptr);
        Orvex::InstallModuleInterface<MVHubClient>(nullptr);
    }
}

// Another client id drops the account of the last one: the defaults store but its kept prefixes,
// and the token pair in the keychain.
void MVAuth::CheckClientId() {
    MVProperties& properties = MVProperties::sharedProperties();
    if (properties.textForKey("clientId") == m_ClientID)
        return;
    properties.removeAllCache();
    StoreToken(kAccessAccount, std::nullopt);
    StoreToken(kRefreshAccount, std::nullopt);
    properties.setText(m_ClientID, "clientId");
}

MVAuth* MVAuth::sharedAuth() {
    std::lock_guard<std::mutex> lock(g_SharedMutex);
    return g_SharedAuth;
}

void MVAuth::setSharedAuth(MVAuth* auth) {
    std::lock_guard<std::mutex> lock(g_SharedMutex);
    if (auth && g_SharedAuth && g_SharedAuth != auth) {
        MirvenLog::log("reassignment of the shared mirven is not allowed");
        return;
    }
    const bool installing = auth && !g_SharedAuth;
    g_SharedAuth = auth;
    Orvex::InstallModuleInterface<MVAuthTokens>(auth);
    Orvex::InstallModuleInterface<MVHubClient>(auth ? auth->m_HubClient.get() : nullptr);
    if (installing)
        MVPhoneBookManager::currentPhoneBook().getPhoneBook(true);
}

void MVAuth::setChatDoors(ChatDoor login, ChatDoor logout) {
    std::lock_guard<std::mutex> lock(g_SharedMutex);
    g_ChatLogin = std::move(login);
    g_ChatLogout = std::move(logout);
}

void MVAuth::ChatLogin() {
    ChatDoor door;
    {
        std::lock_guard<std::mutex> lock(g_SharedMutex);
        door = g_ChatLogin;
    }
    if (door)
        door([](bool succeeded) { MirvenLog::log("chatting login %s", succeeded ? "success" : "failed"); });
}

void MVAuth::ChatLogout() {
    ChatDoor door;
    {
        std::lock_guard<std::mutex> lock(g_SharedMutex);
        door = g_ChatLogout;
    }
    if (door)
        door([](bool) {});
}

std::string MVAuth::MVAPIURLString() {
    return MirvenSettings::ApiBaseUrl();
}

std::string MVAuth::SecondAPIURLString() {
    return MirvenSettings::SecondApiBaseUrl();
}

std::string MVAuth::clientCredentials() const {
    return "client_id=\"" + m_ClientID + "\",secret_key=\"" + m_ClientSecret + "\" ";
}

MVAuth::Headers MVAuth::getAuthorizationHeader() const {
    return {{"Authorization", MirvenDictionary::dictionaryToString(Json{{"id", m_ClientID}})}};
}

std::optional<std::string> MVAuth::startPage() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_StartPage;
}

// Stored values.

std::optional<std::string> MVAuth::StoredText(const char* key) const {
    return MVProperties::sharedProperties().textForKey(key);
}

void MVAuth::SetStoredText(const char* key, const std::optional<std::string>& value, const char* logFormat) {
    MVProperties::sharedProperties().setText(value, key);
    if (logFormat)
        MirvenLog::log(logFormat, StoredText(key).value_or("(null)").c_str());
}

long MVAuth::StoredInteger(const char* key) const {
    const std::optional<Json> value = MVProperties::sharedProperties().objectForKey(key);
    return value && value->is_number() ? value->get<long>() : 0;
}

void MVAuth::SetStoredInteger(const char* key, long value, const char* logFormat) {
    MVProperties::sharedProperties().setObject(Json(value), key);
    if (logFormat)
        MirvenLog::log(logFormat, StoredInteger(key));
}

bool MVAuth::StoredFlag(const char* key) const {
    const std::optional<Json> value = MVProperties::sharedProperties().objectForKey(key);
    return value && ((value->is_boolean() && value->get<bool>()) || (value->is_number() && value->get<double>() != 0));
}

void MVAuth::SetStoredFlag(const char* key, bool value) {
    MVProperties::sharedProperties().setObject(Json(value), key);
}

std::string MVAuth::getLanguage() const {
    return MVDeviceUtils::language();
}

std::string MVAuth::getCountry() const {
    return MVDeviceUtils::country();
}

std::string MVAuth::getDeviceModel() const {
    return MVDeviceUtils::deviceModel();
}

std::string MVAuth::getSystemVersion() const {
    return MVDeviceUtils::systemVersion();
}

std::optional<std::string> MVAuth::userId() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_UserId;
}

// Tokens: the keychain holds the stored copies.

std::optional<std::string> MVAuth::LoadToken(const char* account) const {
    std::string token;
    if (m_Keychain.Get(kKeychainService, account, token) != Orvex::Keychain::Status::Success)
        return std::nullopt;
    MirvenLog::registerSecret(token);
    return token;
}

void MVAuth::StoreToken(const char* account, const std::optional<std::string>& token) {
    if (token)
        MirvenLog::registerSecret(*token);
    const Orvex::Keychain::Status stored = token && !token->empty()
                                               ? m_Keychain.Set(kKeychainService, account, *token)
                                               : m_Keychain.Delete(kKeychainService, account);
    if (stored == Orvex::Keychain::Status::Failed)
        MirvenLog::log("token not stored:%s", account);
}

std::optional<std::string> MVAuth::getSharedAccessToken() const {
    return LoadToken(kAccessAccount);
}

void MVAuth::setSharedAccessToken(const std::optional<std::string>& token) {
    StoreToken(kAccessAccount, token);
}

std::optional<std::string> MVAuth::getSharedRefreshToken() const {
    return LoadToken(kRefreshAccount);
}

void MVAuth::setSharedRefreshToken(const std::optional<std::string>& token) {
    StoreToken(kRefreshAccount, token);
}

bool MVAuth::isAuthenticated() const {
    const std::optional<std::string> stored = getSharedAccessToken();
    return stored && *stored != "null" && *stored != "NULL";
}

std::string MVAuth::getAccessToken() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_AccessToken.value_or("");
}

std::string MVAuth::getRefreshToken() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_RefreshToken.value_or("");
}

void MVAuth::setAccessToken(const std::optional<std::string>& token) {
    if (token)
        MirvenLog::registerSecret(*token);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_AccessToken = token;
}

void MVAuth::setRefreshToken(const std::optional<std::string>& token) {
    if (token)
        MirvenLog::registerSecret(*token);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RefreshToken = token;
}

// The request layer's renewal lands here too, so a renewed pair outlives a restart.
void MVAuth::_setAccessToken(const std::string& token) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_AccessToken = token.empty() ? std::nullopt : std::optional<std::string>(token);
    StoreToken(kAccessAccount, m_AccessToken);
}

void MVAuth::_setRefreshToken(const std::string& token) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RefreshToken = token.empty() ? std::nullopt : std::optional<std::string>(token);
    StoreToken(kRefreshAccount, m_RefreshToken);
}

void MVAuth::registerWithRefreshToken(const std::string& refreshToken, const std::string& accessToken, long) {
    _setAccessToken(accessToken);
    _setRefreshToken(refreshToken);
    const std::optional<std::string> type = getExternalType();
    MirvenLog::log("*** registerWithRefreshToken, externalType : %s", type.value_or("(null)").c_str());
    // A background sign-in ends once its pair is stored, "kakao" accounts included.
    EndBackgroundLogin(nullptr);
}

std::optional<std::string> MVAuth::apiDomain() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ApiDomain;
}

void MVAuth::setApiDomain(std::optional<std::string> domain) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ApiDomain = std::move(domain);
}

std::optional<Json> MVAuth::systemPopupDict() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SystemPopupDict;
}

void MVAuth::setSystemPopupDict(std::optional<Json> popup) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SystemPopupDict = std::move(popup);
}

// Queues.

void MVAuth::OnQueue(Orvex::DispatchQueue& target, std::function<void()> block) {
    m_Work->Begin();
    target.Async([this, block = std::move(block)] {
        block();
        m_Work->End();
    });
}

void MVAuth::AfterDelay(double seconds, std::function<void()> block) {
    m_Work->Begin();
    Orvex::DispatchQueue::GetGlobalQueue(Orvex::DispatchQueue::Priority::Low).After(seconds, [this, block] {
        block();
        m_Work->End();
    });
}

void MVAuth::OnMain(std::function<void()> block) {
    Orvex::DispatchQueue::GetMainQueue().Async([alive = std::weak_ptr<int>(m_Alive), block = std::move(block)] {
        if (!alive.expired())
            block();
    });
}

void MVAuth::WaitForWork() {
    bool busy = true;
    while (busy) {
        busy = m_Work->WaitIdle();
        m_Requests.WaitForAll();
    }
}

// The sender.

void MVAuth::sendAPIRequestWithMethod(const std::string& method, const Headers& header, const std::string& url,
                                      const std::optional<Json>& parameters, bool post, bool isHandleAsync,
                                      bool isFileReuqest, Completion completionHandler) {
    if (isAuthenticated()) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_AccessToken)
            m_AccessToken = LoadToken(kAccessAccount);
        if (!m_RefreshToken)
            m_RefreshToken = LoadToken(kRefreshAccount);
    }
    const std::string domain = apiDomain().value_or(url);
    auto block = [this, method, header, domain, parameters, post, isFileReuqest, completionHandler] {
        Worker(method, header, domain, parameters, post ? 1 : 0, isFileReuqest, completionHandler, nullptr);
    };
    if (isHandleAsync) {
        OnQueue(*m_Queue, std::move(block));
        return;
    }
    m_Work->Begin();
    m_Queue->Sync(block);
    m_Work->End();
}

void MVAuth::sendAPIRequestWithMethod(const std::string& method, const Headers& header,
                                      const std::optional<Json>& parameters, bool post, bool isHandleAsync,
                                      bool isFileReuqest, Completion completionHandler) {
    sendAPIRequestWithMethod(method, header, MVAPIURLString(), parameters, post, isHandleAsync, isFileReuqest,
                             std::move(completionHandler));
}

void MVAuth::sendAPIRequestWithMethod(const std::string& method, const Headers& header,
                                      const std::optional<Json>& parameters, bool post, Completion completionHandler,
                                      std::function<void()> withheld) {
    const std::string domain = apiDomain().value_or(MVAPIURLString());
    OnQueue(*m_Queue, [this, method, header, domain, parameters, post, completionHandler, withheld] {
        Worker(method, header, domain, parameters, post ? 1 : 0, false, completionHandler, withheld);
    });
}

void MVAuth::Worker(const std::string& method, const Headers& header, const std::string& url,
                    const std::optional<Json>& parameters, int httpMethod, bool isFileReuqest, Completion completion,
                    std::function<void()> withheld) {
    MirvenLog::log("===========     _sendAPIRequestWithMethod start method:%s=============", method.c_str());
    m_Requests.Run([=, this] {
        Json sent = parameters.value_or(Json::object());
        const std::string token = getAccessToken();
        if ((!parameters || !OnSignInPath(method)) && !token.empty())
            sent["access_token"] = token;
        MirvenError::Ptr error;
        const std::optional<Json> answer = MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
            url + method, header, sent, httpMethod, isFileReuqest, &error);
        if (answer)
            RegisterAnswerSecrets(*answer);
        // Written out only for the log: a large answer costs its whole text.
        if (MirvenLog::debugMode())
            MirvenLog::log("mv_sendSynchronousRequestWithURLString method:%s response:%s", method.c_str(),
                           answer ? answer->dump().c_str() : "(null)");
        if (systemPopupDict()) {
            if (withheld)
                withheld();
            return;
        }
        if (!completion)
            return;
        if (!answer)
            completion(std::nullopt, error);
        else
            completion(answer, HubAnswer::IsRefusal(*answer) ? HubAnswer::Refusal(*answer) : nullptr);
    });
}

std::optional<Json> MVAuth::SendDirect(const std::string& method, const Headers& header,
                                       const std::optional<Json>& parameters, int httpMethod,
                                       MirvenError::Ptr* error) {
    const std::string url = apiDomain().value_or(MVAPIURLString()) + method;
    std::optional<Json> answer = MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
        url, header, parameters.value_or(Json::object()), httpMethod, false, error);
    if (answer)
        RegisterAnswerSecrets(*answer);
    return answer;
}

void MVAuth::holdRequest(MVAuthAPIRequest request) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PendingRequests.push_back(std::move(request));
}

size_t MVAuth::pendingRequestCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PendingRequests.size();
}

void MVAuth::resumePendingRequests() {
    std::vector<MVAuthAPIRequest> held;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        held.swap(m_PendingRequests);
    }
    for (const MVAuthAPIRequest& request : held)
        sendAPIRequestWithMethod(request.method(), request.header(), request.url(), request.parameters(),
                                 request.isPost(), request.isHandleAsync(), request.isFileRequest(),
                                 request.completionHandler());
}

void MVAuth::cancelPendingRequestsWithError(MirvenError::Ptr error) {
    std::vector<MVAuthAPIRequest> held;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        held.swap(m_PendingRequests);
    }
    for (const MVAuthAPIRequest& request : held) {
        if (request.completionHandler())
            request.completionHandler()(std::nullopt, error);
    }
}

} // namespace Mirven
