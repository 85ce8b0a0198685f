// Tools/HubServer/HubAccounts.h
#pragma once
#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Orvex {

struct HubTokenPair {
    std::string accessToken;
    std::string refreshToken;
};

// The hub service's accounts and their token pairs. An access token names one account and lasts
// its lifetime on the monotonic clock; a refresh token is spent by its one renewal, which rotates
// both tokens of the pair (the old access token then reads as expired). Safe to use from the server's connection threads.
class HubAccounts {
public:
    enum class Check { Valid, Expired, Unknown };

    explicit HubAccounts(double accessLifetimeSeconds = 3600.0);

    // A new account with its profile (the user-info object); answers its user id.
    std::string AddAccount(nlohmann::ordered_json profile);
    // A fresh pair for the account; the account's earlier pairs stay until they are spent or expire.
    std::optional<HubTokenPair> IssueTokens(const std::string& userId);
    Check Authenticate(const std::string& accessToken, std::string& userId) const;
    // Nothing for an unknown or spent refresh token, or when the access token given beside it (may
    // be empty) names another account.
    std::optional<HubTokenPair> Refresh(const std::string& refreshToken, const std::string& accessToken);
    std::optional<nlohmann::ordered_json> GetProfile(const std::string& userId) const;
    // False for an unknown account.
    bool UpdateProfile(const std::string& userId, const std::string& field, nlohmann::ordered_json value);
    // The account and its tokens go.
    void RemoveAccount(const std::string& userId);
    // 32 random bytes as hex: a text no client can guess.
    static std::string NewToken();

private:
    struct AccessGrant {
        std::string userId;
        double expiresAt = 0.0;
    };

    HubTokenPair IssueLocked(const std::string& userId);

    double m_AccessLifetime;
    mutable std::mutex m_Mutex;
    std::map<std::string, nlohmann::ordered_json> m_Profiles;
    // Ids are never given twice, also after an account left.
    size_t m_Created = 0;
    std::map<std::string, AccessGrant> m_AccessTokens;
    // Refresh token to the access token it was issued with.
    std::map<std::string, std::string> m_RefreshTokens;
};

} // namespace Orvex
