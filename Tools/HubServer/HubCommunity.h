// Tools/HubServer/HubCommunity.h
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orvex {

// What the hub keeps of its accounts' social side beside their friends and push ids: social ids,
// friend requests (answered only by their addressee), clans with their timelines (read and
// written only by members), SMS codes (checked only for the device they were sent to), registered
// phone numbers, federate codes and the hub-sent invitation messages. Safe to use from the
// server's connection threads.
class HubCommunity {
public:
    using Json = nlohmann::ordered_json;

    void RegisterSocialId(const std::string& userId, const std::string& type, const std::string& socialId);
    std::optional<std::string> AccountOfSocialId(const std::string& type, const std::string& socialId) const;

    void RequestFriend(const std::string& from, const std::string& to);
    std::vector<std::string> RequestsTo(const std::string& userId) const;
    // Removes the request from `from` to `to`; false when there is none.
    bool TakeRequest(const std::string& from, const std::string& to);

    // A clan's category is "category-<clan id>".
    void AddClanMember(const std::string& clanId, const std::string& userId);
    bool IsMember(const std::string& clanId, const std::string& userId) const;
    // The clan of a category the user belongs to; nothing otherwise.
    std::optional<std::string> MemberClanOfCategory(const std::string& categoryId, const std::string& userId) const;
    // The article keeps its "article_id" or gets the next one, and has the time given.
    void AddArticle(const std::string& clanId, Json article, int64_t createTime);
    Json Articles(const std::string& clanId) const;
    int64_t NewestArticleTime(const std::string& clanId) const;

    std::string SendSmsCode(const std::string& udid, const std::string& phoneNumber);
    std::optional<std::string> SmsCodeOf(const std::string& udid) const;
    bool VerifySmsCode(const std::string& udid, const std::string& code);

    static constexpr int kPhoneChanges = 3;
    void RegisterPhone(const std::string& userId, const std::string& number, const std::string& hash);
    // "user_id", and "phone_number", "hash_phone_number" and "count" (changes left) once registered.
    Json PhoneInfo(const std::string& userId) const;
    int PhoneChangesLeft(const std::string& userId) const;

    std::string IssueFederateCode(const std::string& userId);
    std::optional<std::string> FederateCodeOwner(const std::string& code) const;

    struct Message {
        std::string sender;
        std::string recipient;
        std::string text;
    };
    void SendMessage(Message message);
    std::vector<Message> Messages() const;

private:
    mutable std::mutex m_Mutex;
    std::map<std::pair<std::string, std::string>, std::string> m_SocialIds;
    std::set<std::pair<std::string, std::string>> m_Requests;
    std::map<std::string, std::set<std::string>> m_Clans;
    std::map<std::string, Json> m_Articles;
    int64_t m_NextArticleId = 1;
    std::map<std::string, std::string> m_SmsCodes;
    int m_NextCode = 100000;
    struct Phone {
        std::string number;
        std::string hash;
        int registrations = 0;
    };
    std::map<std::string, Phone> m_Phones;
    std::map<std::string, std::string> m_FederateCodes;
    std::vector<Message> m_Messages;
};

} // namespace Orvex
