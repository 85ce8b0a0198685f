// Tools/HubServer/HubSocial.cpp
#include "Tools/HubServer/HubSocial.h"

namespace Orvex {

// The map is keyed by push id, so an account may hold several ids, while adding an id again under
// another account moves it there and the earlier account loses it.
void HubSocial::AddPushId(const std::string& userId, const std::string& pushId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PushIdOwners[pushId] = userId;
}

std::vector<std::string> HubSocial::PushIds(const std::string& userId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> ids;
    // There is no index from account to ids, so the whole map is scanned; the result comes out
    // sorted by push id, not in the order of adding.
    for (const auto& [pushId, owner] : m_PushIdOwners) {
        if (owner == userId)
            ids.push_back(pushId);
    }
    return ids;
}

// With p1 owned by a and p2 by b, the list {p1, p2} first sets the receiver to a, then stops at b
// and yields nothing. An empty list never sets a receiver, so it yields nothing too.
std::optional<std::string> HubSocial::ReceiverOf(const std::vector<std::string>& pushIds) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::optional<std::string> receiver;
    for (const std::string& pushId : pushIds) {
        const auto owner = m_PushIdOwners.find(pushId);
        if (owner == m_PushIdOwners.end() || (receiver && *receiver != owner->second))
            return std::nullopt;
        receiver = owner->second;
    }
    return receiver;
}

void HubSocial::Deliver(Delivery delivery) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Deliveries.push_back(std::move(delivery));
}

// Returns a copy made under the lock, in order of delivery, so the caller can walk it while other
// threads deliver.
std::vector<HubSocial::Delivery> HubSocial::Deliveries() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Deliveries;
}

// Both directions are written under one lock, so no reader sees a one-sided friendship; the sets
// make a repeated call harmless.
void HubSocial::AddFriends(const std::string& userId, const std::string& friendId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Friends[userId].insert(friendId);
    m_Friends[friendId].insert(userId);
}

std::vector<std::string> HubSocial::Friends(const std::string& userId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Friends.find(userId);
    return found == m_Friends.end() ? std::vector<std::string>()
                                    : std::vector<std::string>(found->second.begin(), found->second.end());
}

// A hash has one owner, the last one set. Setting a second hash for an account leaves its first
// one in place.
void HubSocial::SetPhoneHash(const std::string& userId, const std::string& hash) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_PhoneHashOwners[hash] = userId;
}

// Matches keep the order of the given list, and a hash listed twice is returned twice.
std::vector<std::string> HubSocial::MatchPhoneHashes(const std::string& userId, const std::vector<std::string>& hashes) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> matched;
    for (const std::string& hash : hashes) {
        const auto owner = m_PhoneHashOwners.find(hash);
        if (owner == m_PhoneHashOwners.end() || owner->second == userId)
            continue;
        matched.push_back(hash);
        // Only the caller's set grows: the matched owner doesn't gain the caller as an app friend.
        m_AppFriends[userId].insert(owner->second);
    }
    return matched;
}

std::vector<std::string> HubSocial::AppFriends(const std::string& userId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_AppFriends.find(userId);
    return found == m_AppFriends.end() ? std::vector<std::string>()
                                       : std::vector<std::string>(found->second.begin(), found->second.end());
}

void HubSocial::AddTestUser(const std::string& list, nlohmann::ordered_json user) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Indexing creates a null value for a new list name, which is turned into an array before the
    // first user is appended.
    nlohmann::ordered_json& users = m_TestUsers[list];
    if (!users.is_array())
        users = nlohmann::ordered_json::array();
    users.push_back(std::move(user));
}

nlohmann::ordered_json HubSocial::TestUsers(const std::string& list) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_TestUsers.find(list);
    return found == m_TestUsers.end() ? nlohmann::ordered_json::array() : found->second;
}

std::optional<std::string> HubSocial::OwnerOfPhoneHash(const std::string& hash) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_PhoneHashOwners.find(hash);
    return found != m_PhoneHashOwners.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

std::string HubSocial::RecommendCodeOf(const std::string& userId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& [code, owner] : m_RecommendCodeOwners) {
        if (owner == userId)
            return code;
    }
    // The number is the count of stored codes plus one: with two codes stored, user "7" gets
    // "RC3-7". Codes set through AddRecommendCode count as well, and the scan above returns such a
    // code instead of making one.
    const std::string code = "RC" + std::to_string(m_RecommendCodeOwners.size() + 1) + "-" + userId;
    m_RecommendCodeOwners[code] = userId;
    return code;
}

void HubSocial::AddRecommendCode(const std::string& userId, const std::string& code) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RecommendCodeOwners[code] = userId;
}

HubSocial::Reward HubSocial::CreditInvitation(const std::string& inviteeId, const std::string& code,
                                              std::string& inviterId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // This check precedes the code lookup, so an account already credited gets AlreadyCredited
    // even for an unknown code or its own. The UnknownCode and OwnCode returns leave inviterId as
    // the caller passed it.
    if (const auto earlier = m_Inviters.find(inviteeId); earlier != m_Inviters.end()) {
        inviterId = earlier->second;
        return Reward::AlreadyCredited;
    }
    const auto owner = m_RecommendCodeOwners.find(code);
    if (owner == m_RecommendCodeOwners.end())
        return Reward::UnknownCode;
    if (owner->second == inviteeId)
        return Reward::OwnCode;
    inviterId = owner->second;
    m_Inviters[inviteeId] = inviterId;
    return Reward::Credited;
}

} // namespace Orvex
