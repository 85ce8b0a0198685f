// MirvenHub/MVAuth/MVAuth.h
#pragma once
#include "MirvenHub/Common/BackgroundTasks.h"
#include "MirvenHub/Common/MirvenError.h"
#include "MirvenHub/Request/MVAuthTokens.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {
class Keychain;
class UserDefaultsStore;
}

namespace Mirven {

// The hub client core in its least form: the shared instance, the token pair kept in the keychain
// (so a rotated refresh token survives a restart), the API domain override, the positive-creation
// flag and the generic API call. Sign-in completes it in place.
class MVAuth : public MVAuthTokens {
public:
    using Completion = std::function<void(const std::optional<nlohmann::ordered_json>& answer, MirvenError::Ptr error)>;

    MVAuth(Orvex::Keychain& keychain, Orvex::UserDefaultsStore& defaults);
    ~MVAuth() override;
    MVAuth(const MVAuth&) = delete;
    MVAuth& operator=(const MVAuth&) = delete;

    static MVAuth* sharedAuth();
    // Also installs the instance as the sender's token holder; null removes both.
    static void setSharedAuth(MVAuth* auth);

    std::string getAccessToken() override;
    std::string getRefreshToken() override;
    void _setAccessToken(const std::string& token) override;
    void _setRefreshToken(const std::string& token) override;

    std::optional<std::string> apiDomain() const;
    void setApiDomain(std::optional<std::string> domain);
    // The stored "sPositiveCreation" text ("1" when set); empty when absent.
    std::string getPositiveCreation() const;

    // Adds the access token (except on the sign-in and registration paths), sends base address +
    // path through the hub sender, and completes with (answer, nil), (answer, the hub's error) or
    // (nil, the sender's error). Asynchronous calls run in the background; the instance waits for
    // them when it goes.
    void sendAPIRequestWithMethod(const std::string& method, const std::map<std::string, std::string>& header,
                                  const std::string& url, const std::optional<nlohmann::ordered_json>& parameters,
                                  bool post, bool isHandleAsync, bool isFileReuqest, Completion completionHandler);

    // Asks the hub for the reward of an invitation's recommend code on a channel; a missing or
    // empty code completes at once with an error of domain "request parameter is invalid", 902.
    void queryUserForReward(const std::optional<std::string>& recommendCode, const std::string& channel,
                            Completion completeHandler);

private:
    std::string LoadToken(const char* account);
    void StoreToken(const char* account, const std::string& token);
    void Send(const std::string& method, const std::map<std::string, std::string>& header, const std::string& url,
              const std::optional<nlohmann::ordered_json>& parameters, bool post, bool isFileReuqest,
              const Completion& completionHandler);

    Orvex::Keychain& m_Keychain;
    Orvex::UserDefaultsStore& m_Defaults;
    mutable std::mutex m_Mutex;
    std::optional<std::string> m_AccessToken;
    std::optional<std::string> m_RefreshToken;
    std::optional<std::string> m_ApiDomain;
    // Last, so that it waits for the running requests before the fields they use go.
    BackgroundTasks m_Requests;
};

} // namespace Mirven
