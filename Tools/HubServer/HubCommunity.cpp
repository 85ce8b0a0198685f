// Tools/HubServer/HubCommunity.cpp
#include "Tools/HubServer/HubCommunity.h"

#include "Tools/HubServer/HubAccounts.h"

namespace Orvex {
namespace {

// Keeps the social state of accounts in maps and sets behind one mutex, which the methods take for
// their own lookup or change. The mutex is not recursive, so methods built on others, such as
// MemberClanOfCategory and NewestArticleTime, call them without holding it. Lookups return copies
// or an empty optional, so nothing handed out points into the maps. Friend requests and SMS codes
// are removed once answered, while social ids and federate codes stay after a lookup.
constexpr char kCategoryPrefix[] = "category-";

} // namespace

void HubCommunity::RegisterSocialId(const std::string& userId, const std::string& type, const std::string& socialId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The key is the type and id together, so the same id may exist under two types. Registering a
    // pair again moves it to the new account.
    m_SocialIds[{type, socialId}] = userId;
}

std::optional<std::string> HubCommunity::AccountOfSocialId(const std::string& type, const std::string& socialId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_SocialIds.find({type, socialId});
    return found != m_SocialIds.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

void HubCommunity::RequestFriend(const std::string& from, const std::string& to) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A set, so asking the same person twice leaves one request. The pair is directed: a request
    // from A to B is not one from B to A.
    m_Requests.insert({from, to});
}

std::vector<std::string> HubCommunity::RequestsTo(const std::string& userId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> senders;
    for (const auto& [from, to] : m_Requests) {
        if (to == userId)
            senders.push_back(from);
    }
    return senders;
}

bool HubCommunity::TakeRequest(const std::string& from, const std::string& to) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Finding and removing happen in one step under the lock, so of two answers to the same
    // request only one gets true.
    return m_Requests.erase({from, to}) > 0;
}

void HubCommunity::AddClanMember(const std::string& clanId, const std::string& userId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Clans[clanId].insert(userId);
}

bool HubCommunity::IsMember(const std::string& clanId, const std::string& userId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Clans.find(clanId);
    return found != m_Clans.end() && found->second.count(userId) > 0;
}

std::optional<std::string> HubCommunity::MemberClanOfCategory(const std::string& categoryId,
                                                              const std::string& userId) const {
    // No lock here, because IsMember takes it. A category without the prefix names no clan.
    if (!categoryId.starts_with(kCategoryPrefix))
        return std::nullopt;
    // sizeof counts the closing NUL, hence the minus one: the prefix is 9 characters, so
    // "category-42" gives "42".
    const std::string clanId = categoryId.substr(sizeof kCategoryPrefix - 1);
    return IsMember(clanId, userId) ? std::optional<std::string>(clanId) : std::nullopt;
}

void HubCommunity::AddArticle(const std::string& clanId, Json article, int64_t createTime) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // An id that comes with the article pushes the counter past it, so later automatic ids do not
    // repeat it: with the counter at 1, an article with id 7 makes the next one 8. A lower id
    // afterwards leaves the counter at 8.
    if (article.contains("article_id"))
        m_NextArticleId = std::max(m_NextArticleId, article.value("article_id", int64_t{0}) + 1);
    else
        article["article_id"] = m_NextArticleId++;
    // Replaces a "create_time" the article brought along, so NewestArticleTime compares only times
    // given by the caller.
    article["create_time"] = createTime;
    Json& articles = m_Articles[clanId];
    if (!articles.is_array())
        articles = Json::array();
    articles.push_back(std::move(article));
}

HubCommunity::Json HubCommunity::Articles(const std::string& clanId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Articles.find(clanId);
    // A clan without articles gives an empty array rather than null, so callers can iterate over
    // either answer.
    return found != m_Articles.end() ? found->second : Json::array();
}

int64_t HubCommunity::NewestArticleTime(const std::string& clanId) const {
    int64_t newest = 0;
    // Articles locks and returns a copy, so the loop runs outside the lock. The result is 0 for a
    // clan without articles.
    for (const Json& article : Articles(clanId))
        newest = std::max(newest, article.value("create_time", int64_t{0}));
    return newest;
}

std::string HubCommunity::SendSmsCode(const std::string& udid, const std::string&) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Codes count up from 100000, so consecutive sends get different ones. A new code replaces the
    // device's earlier one, which then no longer verifies.
    const std::string code = std::to_string(m_NextCode++);
    m_SmsCodes[udid] = code;
    return code;
}

std::optional<std::string> HubCommunity::SmsCodeOf(const std::string& udid) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_SmsCodes.find(udid);
    return found != m_SmsCodes.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

// A code is spent by its check, and counts only for the device it was sent to.
bool HubCommunity::VerifySmsCode(const std::string& udid, const std::string& code) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_SmsCodes.find(udid);
    // A wrong code returns before the erase, so the code sent stays valid for another try.
    if (found == m_SmsCodes.end() || found->second != code)
        return false;
    m_SmsCodes.erase(found);
    return true;
}

void HubCommunity::RegisterPhone(const std::string& userId, const std::string& number, const std::string& hash) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Phone& phone = m_Phones[userId];
    phone.number = number;
    phone.hash = hash;
    // Counts every registration, including one that repeats the same number. The limit is not
    // enforced here; PhoneChangesLeft reports what remains.
    ++phone.registrations;
}

HubCommunity::Json HubCommunity::PhoneInfo(const std::string& userId) const {
    Json info{{"user_id", userId}};
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Phones.find(userId);
    if (found != m_Phones.end()) {
        info["phone_number"] = found->second.number;
        info["hash_phone_number"] = found->second.hash;
        // The first registration counts too: after one, 3 - 1 leaves 2. The floor of 0 keeps a
        // fourth from showing -1.
        info["count"] = std::max(0, kPhoneChanges - found->second.registrations);
    }
    return info;
}

int HubCommunity::PhoneChangesLeft(const std::string& userId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Phones.find(userId);
    return std::max(0, kPhoneChanges - (found != m_Phones.end() ? found->second.registrations : 0));
}

std::string HubCommunity::IssueFederateCode(const std::string& userId) {
    // The first eight characters of a fresh token. Earlier codes of the user stay valid beside the
    // new one.
    const std::string code = HubAccounts::NewToken().substr(0, 8);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FederateCodes[code] = userId;
    return code;
}

std::optional<std::string> HubCommunity::FederateCodeOwner(const std::string& code) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_FederateCodes.find(code);
    return found != m_FederateCodes.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

void HubCommunity::SendMessage(Message message) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Messages.push_back(std::move(message));
}

std::vector<HubCommunity::Message> HubCommunity::Messages() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Messages;
}

} // namespace Orvex
