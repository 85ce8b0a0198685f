// Tools/HubServer/HubAccounts.cpp
#include "Tools/HubServer/HubAccounts.h"

#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <openssl/rand.h>

#include <cstdio>

namespace Orvex {
std::string HubAccounts::NewToken() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1)
        return {};
    std::string token;
    char hex[3];
    for (unsigned char byte : bytes) {
        std::snprintf(hex, sizeof(hex), "%02x", byte);
        token += hex;
    }
    return token;
}

HubAccounts::HubAccounts(double accessLifetimeSeconds) : m_AccessLifetime(accessLifetimeSeconds) {}

std::string HubAccounts::AddAccount(nlohmann::ordered_json profile) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const std::string userId = std::to_string(1000001 + m_Created++);
    profile["user_id"] = userId;
    m_Profiles[userId] = std::move(profile);
    return userId;
}

std::optional<HubTokenPair> HubAccounts::IssueTokens(const std::string& userId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Profiles.count(userId) == 0)
        return std::nullopt;
    return IssueLocked(userId);
}

HubTokenPair HubAccounts::IssueLocked(const std::string& userId) {
    HubTokenPair pair{NewToken(), NewToken()};
    m_AccessTokens[pair.accessToken] = {userId, GetMonotonicTimeSeconds() + m_AccessLifetime};
    m_RefreshTokens[pair.refreshToken] = pair.accessToken;
    return pair;
}

HubAccounts::Check HubAccounts::Authenticate(const std::string& accessToken, std::string& userId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_AccessTokens.find(accessToken);
    if (accessToken.empty() || found == m_AccessTokens.end())
        return Check::Unknown;
    userId = found->second.userId;
    return GetMonotonicTimeSeconds() < found->second.expiresAt ? Check::Valid : Check::Expired;
}

std::optional<HubTokenPair> HubAccounts::Refresh(const std::string& refreshToken, const std::string& accessToken) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto refresh = m_RefreshTokens.find(refreshToken);
    if (refreshToken.empty() || refresh == m_RefreshTokens.end())
        return std::nullopt;
    const auto grant = m_AccessTokens.find(refresh->second);
    if (grant == m_AccessTokens.end())
        return std::nullopt;
    const std::string userId = grant->second.userId;
    const auto given = m_AccessTokens.find(accessToken);
    if (!accessToken.empty() && (given == m_AccessTokens.end() || given->second.userId != userId))
        return std::nullopt;
    // Rotation: the spent refresh token is gone, and the access token of its pair answers as
    // expired, so a client that sent it meanwhile knows to take up the renewed pair.
    grant->second.expiresAt = -1.0;
    m_RefreshTokens.erase(refresh);
    return IssueLocked(userId);
}

std::optional<nlohmann::ordered_json> HubAccounts::GetProfile(const std::string& userId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Profiles.find(userId);
    return found != m_Profiles.end() ? std::optional<nlohmann::ordered_json>(found->second) : std::nullopt;
}

} // namespace Orvex

namespace Orvex {

bool HubAccounts::UpdateProfile(const std::string& userId, const std::string& field, nlohmann::ordered_json value) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Profiles.find(userId);
    if (found == m_Profiles.end())
        return false;
    found->second[field] = std::move(value);
    return true;
}

void HubAccounts::RemoveAccount(const std::string& userId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Profiles.erase(userId);
    std::erase_if(m_AccessTokens, [&](const auto& entry) { return entry.second.userId == userId; });
}

} // namespace Orvex
