// Tools/HubServer/HubServer.h
#pragma once
#include "Tools/AssetHost/AssetHost.h"
#include "Tools/HubServer/HubAccounts.h"

#include <nlohmann/json.hpp>

#include <cstdint>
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
    static constexpr int kBadRequest = 9001;

    explicit HubServer(double accessLifetimeSeconds = 3600.0);

    bool IsRunning() const { return m_Host.IsRunning(); }
    uint16_t GetPort() const { return m_Host.GetPort(); }
    // The base URL followed by the path, which starts with "/".
    std::string GetURL(const std::string& path) const { return m_Host.GetURL(path); }
    const std::string& GetCertificatePEM() const { return m_Host.GetCertificatePEM(); }
    HubAccounts& Accounts() { return m_Accounts; }
    std::vector<AssetHostRequest> GetRequests() const { return m_Host.GetRequests(); }

private:
    AssetHostBehaviour Handle(const AssetHostRequest& request);
    nlohmann::ordered_json Refresh(const nlohmann::ordered_json& parameters);
    nlohmann::ordered_json UserInfo(const nlohmann::ordered_json& parameters);

    HubAccounts m_Accounts;
    AssetHost m_Host;
};

} // namespace Orvex
