// Tools/HubServer/HubDevices.cpp
#include "Tools/HubServer/HubDevices.h"

namespace Orvex {
namespace {

// Maps device ids and typed external ids to accounts, and keeps the login history and the one-use
// grants, all behind one mutex. Links live in a flat map whose key is the type, a line feed and
// the external id, so HasLink can pick out a type by its prefix. Grants are stored by Grant and
// removed by the first successful Spend.
std::string LinkKey(const std::string& type, const std::string& externalId) {
    return type + "\n" + externalId;
}

} // namespace

std::optional<std::string> HubDevices::AccountOf(const std::string& udid) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Devices.find(udid);
    return found != m_Devices.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

void HubDevices::Register(const std::string& udid, const std::string& userId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Devices[udid] = userId;
}

bool HubDevices::Move(const std::string& oldUdid, const std::string& newUdid) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Devices.find(oldUdid);
    if (found == m_Devices.end())
        return false;
    // Copied before the erase, which ends the iterator's life. Erasing before writing also keeps
    // the entry when both ids are the same. An account already held by the new id is replaced.
    const std::string userId = found->second;
    m_Devices.erase(found);
    m_Devices[newUdid] = userId;
    return true;
}

std::optional<std::string> HubDevices::LinkedAccount(const std::string& type, const std::string& externalId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Links.find(LinkKey(type, externalId));
    return found != m_Links.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

bool HubDevices::HasLink(const std::string& type, const std::string& userId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& [key, account] : m_Links) {
        // The line feed belongs to the prefix, so the type "a" does not match a key of the type
        // "ab". The map is keyed by external id, not account, so this walks over the links.
        if (account == userId && key.starts_with(type + "\n"))
            return true;
    }
    return false;
}

void HubDevices::Link(const std::string& type, const std::string& externalId, const std::string& userId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Links[LinkKey(type, externalId)] = userId;
}

void HubDevices::Forget(const std::string& userId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Several devices and links may name one account, so both maps are swept in full. The login
    // history and unspent grants are left alone.
    std::erase_if(m_Devices, [&](const auto& entry) { return entry.second == userId; });
    std::erase_if(m_Links, [&](const auto& entry) { return entry.second == userId; });
}

bool HubDevices::FirstLogin(const std::string& userId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The insert both asks and records: it succeeds only while the account is not in the set. Call
    // it once per login, since asking uses up the first time.
    return m_LoggedIn.insert(userId).second;
}

void HubDevices::Grant(const std::string& grant, const std::string& userId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Grants[grant] = userId;
}

std::optional<std::string> HubDevices::Spend(const std::string& grant) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Grants.find(grant);
    // An empty optional means no such grant. A grant stored with an empty account still returns a
    // value, so callers must test the optional and not the text.
    if (grant.empty() || found == m_Grants.end())
        return std::nullopt;
    const std::string userId = found->second;
    m_Grants.erase(found);
    return userId;
}

} // namespace Orvex
