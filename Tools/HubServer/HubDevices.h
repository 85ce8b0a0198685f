// Tools/HubServer/HubDevices.h
#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace Orvex {

// The hub service's devices and external sign-ins: which account a device id and an external id
// (by its type) belong to, which accounts have logged in before, and the one-use grants of the
// background sign-in. Safe from the server's connection threads.
class HubDevices {
public:
    // The device's account, or nothing when the device is not registered.
    std::optional<std::string> AccountOf(const std::string& udid) const;
    void Register(const std::string& udid, const std::string& userId);
    // Moves the old device id's account to the new one; false when the old one has none.
    bool Move(const std::string& oldUdid, const std::string& newUdid);
    std::optional<std::string> LinkedAccount(const std::string& type, const std::string& externalId) const;
    // Whether an id of the type is linked to the account.
    bool HasLink(const std::string& type, const std::string& userId) const;
    void Link(const std::string& type, const std::string& externalId, const std::string& userId);
    // The account's devices and links go.
    void Forget(const std::string& userId);
    // True at an account's first login only.
    bool FirstLogin(const std::string& userId);

    // One-use grants: a token request's text, then a sign-in's response naming the account.
    void Grant(const std::string& grant, const std::string& userId);
    std::optional<std::string> Spend(const std::string& grant);

private:
    mutable std::mutex m_Mutex;
    std::map<std::string, std::string> m_Devices;
    std::map<std::string, std::string> m_Links;
    std::set<std::string> m_LoggedIn;
    std::map<std::string, std::string> m_Grants;
};

} // namespace Orvex
