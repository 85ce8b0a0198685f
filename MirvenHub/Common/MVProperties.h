// MirvenHub/Common/MVProperties.h
#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Orvex {
class UserDefaultsStore;
}

namespace Mirven {

// The SDK's values that outlive a restart (friend-list caches and their times, invitation and
// reward markers, push registration, board state, purchase ids, the device-id status), each under
// its key in the application's user-defaults store, which the player preferences share, and
// written through at every change. Dates are seconds since 1970.
class MVProperties {
public:
    using Json = nlohmann::ordered_json;
    using Date = std::optional<double>;

    static MVProperties& sharedProperties();
    // The process's store; until one is installed, a store in memory only.
    static void setStore(Orvex::UserDefaultsStore* store);
    static Orvex::UserDefaultsStore& store();

    // Texts, numbers, flags, arrays and dictionaries; nothing when absent.
    std::optional<Json> objectForKey(const std::string& key) const;
    // Nothing (or a JSON null) removes the key.
    void setObject(const std::optional<Json>& value, const std::string& key);
    void removeObjectForKey(const std::string& key);
    // The text under the key; nothing when absent or not a text.
    std::optional<std::string> textForKey(const std::string& key) const;
    void setText(const std::optional<std::string>& value, const std::string& key);
    Date dateForKey(const std::string& key) const;
    void setDate(Date value, const std::string& key);

    std::optional<std::string> getVisitorReward() const { return textForKey("invitorReward"); }
    void setVisitorReward(const std::optional<std::string>& value) { setText(value, "invitorReward"); }
    std::optional<std::string> getRecommendCodeForReward() const { return textForKey("recommendCodeForReward"); }
    void setRecommendCodeForReward(const std::optional<std::string>& value) { setText(value, "recommendCodeForReward"); }
    std::optional<std::string> getInvitationChannel() const { return textForKey("invitationChannel"); }
    void setInvitationChannel(const std::optional<std::string>& value) { setText(value, "invitationChannel"); }
    std::optional<std::string> getRegisterPushIdResult() const { return textForKey("registerPushIdResult"); }
    void setRegisterPushIdResult(const std::optional<std::string>& value) { setText(value, "registerPushIdResult"); }
    std::optional<Json> gameFriendsCache() const { return objectForKey("gameFriendsCache"); }
    void setGameFriendsCache(const std::optional<Json>& value) { setObject(value, "gameFriendsCache"); }
    std::optional<Json> appFriendsCahce() const { return objectForKey("appFriendsCache"); }
    void setAppFriendsCache(const std::optional<Json>& value) { setObject(value, "appFriendsCache"); }
    std::optional<Json> addressbookListCache() const { return objectForKey("addressbookListCache"); }
    void setAddressbookListCache(const std::optional<Json>& value) { setObject(value, "addressbookListCache"); }
    Date gameFriendsUpdateAt() const { return dateForKey("gameFriendsUpdatedAt"); }
    void setGameFriendsUpdateAt(Date value) { setDate(value, "gameFriendsUpdatedAt"); }
    Date appFriendsUpdateAt() const { return dateForKey("appFriendsUpdatedAt"); }
    void setAppFriendsUpdateAt(Date value) { setDate(value, "appFriendsUpdatedAt"); }
    Date addressbookListUpdateAt() const { return dateForKey("addressbookListUpdatedAt"); }
    void setAddressbookListUpdateAt(Date value) { setDate(value, "addressbookListUpdatedAt"); }
    std::optional<Json> getArticleCategoryLastTabedTimeDict() const { return objectForKey("categoryLastTabedTimeDict"); }
    void setArticleCategoryLastTabedTimeDict(const std::optional<Json>& value) { setObject(value, "categoryLastTabedTimeDict"); }
    std::optional<Json> getCategoryNewArticleBoolDict() const { return objectForKey("categoryNewArticleBoolDict"); }
    void setCategoryNewArticleBoolDict(const std::optional<Json>& value) { setObject(value, "categoryNewArticleBoolDict"); }
    std::optional<Json> getPurchaseIdTable() const { return objectForKey("purchaseIdTable"); }
    void setPurhcaseIdTable(const std::optional<Json>& value) { setObject(value, "purchaseIdTable"); }
    std::optional<std::string> getUdidStatus() const { return textForKey("udidChangeStatus"); }
    void setUdidStatus(const std::optional<std::string>& value) { setText(value, "udidChangeStatus"); }
    std::optional<std::string> APIDomain() const { return textForKey("APIDomain"); }
    void setAPIDomain(const std::optional<std::string>& value) { setText(value, "APIDomain"); }

    // Drops the friend caches, their two list times and the API domain; the address-book time stays.
    void resetCache();
    // Clears the whole store, the player preferences with it, but for the keys beginning with
    // "WebKit", "Apple", "urlCodeCheckDone", "agree" or "deviceToken"; written once at the end.
    void removeAllCache();

private:
    MVProperties() = default;
};

} // namespace Mirven
