// MirvenHub/MVAuth/MVAuthSignIn.cpp
// The sign-in road: the connection check that picks the endpoint, device registration and login,
// the login answer's caching and the end of a sign-in.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVLocalUser.h"
#include "MirvenHub/Request/MirvenURLConnection.h"
#include "MirvenHub/analytics/MVSession.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/AppFramework/DeviceRecord.h"

#include <chrono>
#include <cstdlib>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kCheckPath = "/account/idp/v1/m/auth/external/check";
constexpr const char* kRegistPath = "/account/idp/v1/m/auth/regist";
constexpr const char* kLoginPath = "/account/idp/v1/m/auth/login";
constexpr double kDefaultDomainDelaySeconds = 2.0;

double NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The two answers of one connection check, each under the lock.
struct ConnectCheck {
    std::mutex mutex;
    bool answered = false;
    bool settled = false;
    double startSeconds = NowSeconds();
};

} // namespace

bool MVAuth::isAvailableGameCenter(const std::optional<std::string>& externalType) {
    return !externalType || externalType->empty();
}

void MVAuth::loginWithCompletionHandler(LoginCompletion completionHandler) {
    _loginWithCompletionHandler(std::nullopt, std::nullopt, std::move(completionHandler));
}

void MVAuth::loginWithCompletionHandler(const std::string& externalType, const std::string& externalId,
                                        LoginCompletion completionHandler) {
    setExternalId(externalId);
    setExternalType(externalType);
    _loginWithCompletionHandler(externalType, externalId,
                                [this, completionHandler](bool, MirvenError::Ptr error) {
                                    setLoginType(1);
                                    if (completionHandler)
                                        completionHandler(true, error);
                                });
}

void MVAuth::_loginWithCompletionHandler(const std::optional<std::string>& externalType,
                                         const std::optional<std::string>& externalId, LoginCompletion completion) {
    if (m_IsGoingOnLogin.exchange(true)) {
        MirvenLog::log("login request in progess...");
        return;
    }
    OnQueue(*m_SerialQueue, [this, externalType, externalId, completion] {
        MirvenLog::log("login serialQueue in");
        m_TrackingSignal.Wait();
        MirvenLog::log("login semaphore in");
        m_TrackingSignal.Signal();
        if (m_Ending)
            return;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_LoginCompleteHanlder = completion;
        }
        MirvenLog::log("*** loginWithCompletionHandler ***");
        if (!isAvailableGameCenter(externalType)) {
            _login(externalType, externalId,
                   [this](bool isGuestLogin, MirvenError::Ptr error) { handleLoginResult(isGuestLogin, error); });
            return;
        }
        auto check = std::make_shared<ConnectCheck>();
        checkGameCenterConnectState([this, check, externalType, externalId](bool connected, const std::string& domain,
                                                                            MirvenError::Ptr error) {
            std::unique_lock<std::mutex> lock(check->mutex);
            const bool first = !check->answered;
            check->answered = true;
            if (check->settled || (first && error))
                return;
            if (error) {
                lock.unlock();
                LoginCompletion done;
                {
                    std::lock_guard<std::mutex> held(m_Mutex);
                    done = m_LoginCompleteHanlder;
                }
                if (done)
                    done(false, error);
                m_IsGoingOnLogin = false;
                return;
            }
            check->settled = true;
            setApiDomain(domain);
            _loginWithGameCenterConnectState(connected, externalType, externalId, check->startSeconds);
        });
    });
}

void MVAuth::checkGameCenterConnectState(ConnectCompletion completion) {
    const Json parameters{{"external_type_name", "apple"},
                          {"udid", MVDeviceUtils::uniqueId()},
                          {"adid", MVDeviceUtils::oldUniqueId()}};
    MirvenLog::log("gamecenter external check param:%s", parameters.dump().c_str());
    const Headers header{{"Authorization", clientCredentials()}};
    auto send = [this, parameters, header, completion](const std::string& domain) {
        sendAPIRequestWithMethod(
            kCheckPath, header, domain, parameters, true, true, false,
            [this, domain, completion](const std::optional<Json>& answer, MirvenError::Ptr error) {
                bool connected = false;
                if (answer && !error) {
                    const Json result = HubAnswer::Result(*answer);
                    connected = result.is_object() && result.value("status", "") == "external";
                } else if (answer) {
                    MirvenLog::log("gamecenter external connect status check failed errorCode:%ld", error->code());
                } else {
                    MirvenLog::log("gamecenter external connect status check failed response nil");
                    error = error ? error : HubAnswer::HttpRequestError();
                }
                m_IsConnectedGameCenter = connected;
                completion(m_IsConnectedGameCenter.load(), domain, error);
            });
    };
    send(SecondAPIURLString());
    AfterDelay(kDefaultDomainDelaySeconds, [send] { send(MVAPIURLString()); });
}

void MVAuth::_loginWithGameCenterConnectState(bool connected, const std::optional<std::string>& externalType,
                                              const std::optional<std::string>& externalId, double startSeconds) {
    const auto elapsed = static_cast<unsigned long long>((NowSeconds() - startSeconds) * 1000.0);
    const std::string responseTime = std::to_string(elapsed);
    OnMain([this, connected, externalType, externalId, responseTime] {
        const std::string domain = apiDomain().value_or("");
        if (domain == MVAPIURLString())
            MVStatistics::statistics().sendStatisticsCode("mirven", responseTime);
        else if (domain == SecondAPIURLString())
            MVStatistics::statistics().sendStatisticsCode("rorarozezo", responseTime);
        else
            MirvenLog::log("connected domain:%s", domain.c_str());
        auto end = [this](bool isGuestLogin, MirvenError::Ptr error) { handleLoginResult(isGuestLogin, error); };
        if (!connected) {
            _login(std::nullopt, std::nullopt, end);
            return;
        }
        loginGameCenterWithCompletionHandler([this, externalType, externalId, end](MirvenError::Ptr error) {
            MirvenLog::log("logingamecenter returned:%s", error ? error->debugDescription().c_str() : "(null)");
            if (!error) {
                MirvenLog::log("loginGameCenter request sucess");
                handleLoginResult(false, nullptr);
            } else if (error->code() == 906) {
                MirvenLog::log("gamecenter login canceled externalType:%s  externalId:%s",
                               externalType.value_or("(null)").c_str(), externalId.value_or("(null)").c_str());
                _login(externalType, externalId, end);
            } else {
                MirvenLog::log("***  gameCenter login failed ****");
                handleLoginResult(true, error);
            }
        });
    });
}

void MVAuth::_login(const std::optional<std::string>& externalType, const std::optional<std::string>& externalId,
                    LoginCompletion completion) {
    const bool newSystem = Orvex::DeviceRecord::GetCurrent().CompareSystemVersion("7.0") >= 0;
    const std::optional<std::string> status = MVProperties::sharedProperties().getUdidStatus();
    if (newSystem || (status && (*status == "1" || *status == "-1"))) {
        createAccountAndLoginWithHandler(externalType, externalId, completion);
        return;
    }
    const std::optional<std::string> lastType = getLastLoginType();
    MirvenLog::log("lastLoginType:%s", lastType.value_or("(null)").c_str());
    if (lastType && *lastType != "guest") {
        MirvenLog::log("lastLoginType:%s", lastType->c_str());
        createAccountAndLoginWithHandler(externalType, externalId, completion);
        return;
    }
    changeUDIDWithHandler([this, externalType, externalId, completion](long result, MirvenError::Ptr error) {
        if (error) {
            completion(true, error);
            return;
        }
        MVProperties::sharedProperties().setUdidStatus(std::to_string(result));
        createAccountAndLoginWithHandler(externalType, externalId, completion);
    });
}

void MVAuth::createAccountAndLoginWithHandler(const std::optional<std::string>& externalType,
                                              const std::optional<std::string>& externalId,
                                              LoginCompletion completion) {
    createMirvenAccountWithCompletionHandler(externalType, externalId, [=, this](MirvenError::Ptr error) {
        OnMain([=, this] {
            MirvenLog::log("*** loginWithCompletionHandler[createMirvenAccount], errorMessage:%s  errorCode:%ld",
                           error ? error->domain().c_str() : "(null)", error ? error->code() : 0L);
            if (error) {
                completion(true, error);
                return;
            }
            if (externalType == "kakao") {
                setGuestNickName(externalId);
                setLastLoginType("kakao");
                completion(true, nullptr);
                return;
            }
            MVLocalUser::localUser().loadLocalUserInnerWithCompletionHandler(
                [=, this](const std::optional<Json>& user, MirvenError::Ptr loadError) {
                    OnMain([=, this] {
                        if (!loadError && user && user->is_object()) {
                            setGuestNickName(HubAnswer::Text(user->value("nick_name", Json())));
                            setLastLoginType(externalType.value_or("guest"));
                            setAge(HubAnswer::Integer(user->value("age", Json())));
                            setGender(HubAnswer::Text(user->value("gender", Json())));
                        }
                        MirvenLog::log("in _login , localuser error:%s",
                                       loadError ? loadError->debugDescription().c_str() : "(null)");
                        completion(!externalType, nullptr);
                    });
                });
        });
    });
}

void MVAuth::createMirvenAccountWithCompletionHandler(const std::optional<std::string>& externalType,
                                                      const std::optional<std::string>& externalId,
                                                      ErrorCompletion completion) {
    OnQueue(*m_Queue, [this, externalType, externalId, completion] {
        if (MirvenError::Ptr error = deviceRegist(externalType, externalId)) {
            completion(error);
            return;
        }
        deviceLoginWithCompletionHandler(externalId, [this, externalId, completion](MirvenError::Ptr error) {
            if (!error)
                setExternalId(externalId);
            completion(error);
        });
    });
}

MirvenError::Ptr MVAuth::deviceRegist(const std::optional<std::string>& externalType,
                                      const std::optional<std::string>& externalId) {
    Json parameters{{"udid", MVDeviceUtils::uniqueId()},           {"device_model", MVDeviceUtils::deviceModel()},
                    {"language", MVDeviceUtils::language()},       {"hash_phone_number", MVDeviceUtils::hashPhoneNumber()},
                    {"country", MVDeviceUtils::country()},         {"os_name", MVDeviceUtils::os()},
                    {"os_version", MVDeviceUtils::systemVersion()}};
    if (externalType && externalId) {
        parameters["external_id"] = *externalId;
        parameters["external_type_name"] = *externalType;
    }
    MirvenError::Ptr error;
    const std::optional<Json> answer =
        SendDirect(kRegistPath, {{"x-profile", RestHeaderValue()}}, parameters, MirvenURLConnection::kPost, &error);
    MirvenError::Ptr failure = HubAnswer::Failure(answer, error);
    if (!failure)
        MirvenLog::log("*** deviceRegistWithCompletionHandler, done");
    return failure;
}

void MVAuth::deviceLoginWithCompletionHandler(const std::optional<std::string>& externalId,
                                              ErrorCompletion completion) {
    const std::optional<std::string> lastType = getLastLoginType();
    MirvenLog::log("*** deviceLoginWithCompletionHandler, lastlogintype : %s", lastType.value_or("(null)").c_str());
    MirvenLog::log("*** deviceLoginWithCompletionHandler, externalId : %s", getExternalId().value_or("(null)").c_str());
    MirvenLog::log("*** deviceLoginWithCompletionHandler, external_id : %s", externalId.value_or("(null)").c_str());
    Json parameters{{"udid", MVDeviceUtils::uniqueId()}};
    if (externalId)
        parameters["external_id"] = *externalId;
    MirvenError::Ptr error;
    const std::optional<Json> answer =
        SendDirect(kLoginPath, {{"x-profile", RestHeaderValue()}, {"Authorization", clientCredentials()}}, parameters,
                   MirvenURLConnection::kPost, &error);
    if (!completion)
        return;
    if (!answer) {
        if (!error)
            MirvenLog::log("*** deviceLoginWithCompletionHandler, error. reason:http request error");
        completion(HubAnswer::Failure(answer, error));
        return;
    }
    if (HubAnswer::IsRefusal(*answer)) {
        MirvenError::Ptr refusal = HubAnswer::Refusal(*answer);
        const auto value = answer->find("value");
        if (value != answer->end() && value->is_number_integer() && value->get<int64_t>() != -1)
            refusal = MirvenError::withValue(*refusal, value->get<int64_t>());
        completion(refusal);
        return;
    }
    const Json result = HubAnswer::Result(*answer);
    OnQueue(*m_Queue, [this, result, completion] {
        if (result.is_object()) {
            cacheLoginInfo(result);
            registerWithRefreshToken(HubAnswer::Text(result.value("refresh_token", Json())),
                                     HubAnswer::Text(result.value("access_token", Json())), 0);
        }
        MirvenLog::log("registerPushId called2");
        registerPushIdV2WithCompletionHandler(nullptr);
        completion(nullptr);
    });
}

void MVAuth::cacheLoginInfo(const Json& result) {
    if (result.contains("country"))
        MVDeviceUtils::locationChanged(HubAnswer::Text(result["country"]));
    const std::string userId = HubAnswer::Text(result.value("user_id", Json()));
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        changed = m_UserId && *m_UserId != userId;
        if (!m_UserId || changed)
            m_UserId = userId;
    }
    setUserId(userId);
    if (changed)
        MVSession::session().clearSession();
    const std::string creation = HubAnswer::Text(result.value("creation", Json()));
    if (creation == "1")
        setPositiveCreation(creation);
    setCreation(creation);
    if (std::strtol(creation.c_str(), nullptr, 10) == 0) {
        MVStatistics::statistics().sendStatisticsCode("login", "none");
        return;
    }
    MVStatistics::statistics().sendStatisticsCode("regist", "none");
    const Json referrer = result.value("referrer", Json::object());
    std::string source = referrer.is_object() ? HubAnswer::Text(referrer.value("utm_source", Json())) : std::string();
    MVStatistics::statistics().sendStatisticsCode("funnel", source.empty() ? "none" : source);
}

void MVAuth::handleLoginResult(bool isGuestLogin, MirvenError::Ptr error) {
    LoginCompletion done;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        done = m_LoginCompleteHanlder;
    }
    if (done) {
        MirvenLog::log("***** handleLoginResult callback message sent isGuestLogin:%d  *******", isGuestLogin ? 1 : 0);
        setLoginType(isGuestLogin ? 1 : 2);
        done(isGuestLogin, error);
    }
    if (!error && m_EnabledChatting)
        ChatLogin();
    m_IsGoingOnLogin = false;
}

} // namespace Mirven
