// Tools/HubServer/HubServer.h
#pragma once
#include "Tools/AssetHost/AssetHost.h"
#include "Tools/HubServer/HubAccounts.h"
#include "Tools/HubServer/HubSocial.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orvex {

// The project's own hub service on 127.0.0.1: an HTTPS asset host, with its fresh self-signed
// certificate that only a client told to trust it accepts, whose every request this service
// answers. It speaks the hub's JSON ({"error": code, "result": ...}, 1000 for success), keeps
// every request, and enforces what the client only assumes: a token names its account, and an
// account reads only its own data.
class HubServer {
public:
    static constexpr int kSuccess = 1000;
    static constexpr int kTokenExpired = 3401;
    static constexpr int kTokenUnknown = 3402;
    static constexpr int kRefreshRefused = 3403;
    // A push to ids that are unknown or not all of one account.
    static constexpr int kPushRefused = 3404;
    static constexpr int kBadRequest = 9001;
    // Answers of a reward query: no account has the recommend code, it is the asker's own, or the
    // asker was credited to an inviter before (named in the result's "fr_user_id").
    static constexpr int kRewardCodeUnknown = 5500;
    static constexpr int kRewardOwnCode = 5501;
    static constexpr int kRewardAlreadyCredited = 5502;

    explicit HubServer(double accessLifetimeSeconds = 3600.0);

    bool IsRunning() const { return m_Host.IsRunning(); }
    uint16_t GetPort() const { return m_Host.GetPort(); }
    // The base URL followed by the path, which starts with "/".
    std::string GetURL(const std::string& path) const { return m_Host.GetURL(path); }
    const std::string& GetCertificatePEM() const { return m_Host.GetCertificatePEM(); }
    HubAccounts& Accounts() { return m_Accounts; }
    HubSocial& Social() { return m_Social; }
    std::vector<AssetHostRequest> GetRequests() const { return m_Host.GetRequests(); }

private:
    using Json = nlohmann::ordered_json;
    // Answers for the account the request's access token names.
    using AccountHandler = std::function<Json(const std::string& userId, const Json& parameters)>;

    AssetHostBehaviour Handle(const AssetHostRequest& request);
    Json Refresh(const Json& parameters);
    Json Authenticated(const Json& parameters, const AccountHandler& handler);
    Json PushIdList(const Json& parameters);
    Json SendMessage(const std::string& userId, const Json& parameters);
    Json Profiles(const std::vector<std::string>& userIds) const;
    Json HubUsersAmong(const std::string& userId, const Json& parameters);
    Json Reward(const std::string& userId, const Json& parameters);

    std::map<std::string, AccountHandler> m_AccountPaths;
    HubAccounts m_Accounts;
    HubSocial m_Social;
    AssetHost m_Host;
};

} // namespace Orvex
