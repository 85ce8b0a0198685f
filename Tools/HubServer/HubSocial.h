// Tools/HubServer/HubSocial.h
#pragma once
#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orvex {

// What the hub knows between its accounts: each account's push ids, game friends and phone hash,
// the app friends its contact search found, the test users it lists, every push message it
// delivered, and the recommend codes that credit an inviter with the accounts they brought. Safe to use from the server's connection threads.
class HubSocial {
public:
    struct Delivery {
        std::string sender;
        std::string receiver;
        std::vector<std::string> pushIds;
        nlohmann::ordered_json message;
    };

    void AddPushId(const std::string& userId, const std::string& pushId);
    std::vector<std::string> PushIds(const std::string& userId) const;
    // Pushes reach only one account's ids: every id must be known and all of one account, which
    // is then the receiver. Nothing otherwise.
    std::optional<std::string> ReceiverOf(const std::vector<std::string>& pushIds) const;
    void Deliver(Delivery delivery);
    std::vector<Delivery> Deliveries() const;

    // Game friends, both ways.
    void AddFriends(const std::string& userId, const std::string& friendId);
    std::vector<std::string> Friends(const std::string& userId) const;

    void SetPhoneHash(const std::string& userId, const std::string& hash);
    // The hashes of the list that belong to hub users other than the caller; those users become
    // the caller's app friends.
    std::vector<std::string> MatchPhoneHashes(const std::string& userId, const std::vector<std::string>& hashes);
    std::vector<std::string> AppFriends(const std::string& userId) const;
    std::optional<std::string> OwnerOfPhoneHash(const std::string& hash) const;

    // An account is credited to one inviter, once, and never to itself.
    enum class Reward { Credited, UnknownCode, OwnCode, AlreadyCredited };
    void AddRecommendCode(const std::string& userId, const std::string& code);
    // The account's code, made the first time it is asked for.
    std::string RecommendCodeOf(const std::string& userId);
    // The inviter is the code's owner when credited, the account's earlier inviter when it was
    // credited before.
    Reward CreditInvitation(const std::string& inviteeId, const std::string& code, std::string& inviterId);

    void AddTestUser(const std::string& list, nlohmann::ordered_json user);
    nlohmann::ordered_json TestUsers(const std::string& list) const;

private:
    mutable std::mutex m_Mutex;
    std::map<std::string, std::string> m_PushIdOwners;
    std::vector<Delivery> m_Deliveries;
    std::map<std::string, std::set<std::string>> m_Friends;
    std::map<std::string, std::string> m_PhoneHashOwners;
    std::map<std::string, std::set<std::string>> m_AppFriends;
    std::map<std::string, nlohmann::ordered_json> m_TestUsers;
    std::map<std::string, std::string> m_RecommendCodeOwners;
    // Invitee to the inviter it was credited to.
    std::map<std::string, std::string> m_Inviters;
};

} // namespace Orvex
