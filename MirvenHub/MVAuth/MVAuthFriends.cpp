// MirvenHub/MVAuth/MVAuthFriends.cpp
// Friends: the player's social id, the upload of the social friends with the short-lived cache of
// those the hub did not know, the friend caches' removal and the game-friend requests.
#include "MirvenHub/MVAuth/MVAuth.h"

#include "MirvenHub/AddressBook/MVPhoneBookManager.h"
#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenLog.h"

#include <cmath>
#include <map>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFirstLocalId = 200000;

} // namespace

void MVAuth::FriendRequest(const char* path, const char* logFormat, const std::optional<Json>& parameters,
                           ErrorCompletion completion) {
    const std::string format = logFormat;
    sendAPIRequestWithMethod(path, {{"x-profile", RestHeaderValue()}}, parameters, true, true, false,
                             [format, completion](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 MirvenLog::log(format.c_str(), answer ? answer->dump().c_str() : "(null)");
                                 if (completion)
                                     completion(HubAnswer::Failure(answer, error));
                             });
}

void MVAuth::registSocialId(int socialType, const std::string& socialId, ErrorCompletion completeHandler) {
    const char* type = socialType == 0 ? "facebook" : socialType == 1 ? "kakaotalk" : "sms";
    FriendRequest("/account/idp/v1/friend/social", "registSocialId resonse:%s",
                  Json{{"social_type_name", type}, {"social_user_id", socialId}}, std::move(completeHandler));
}

void MVAuth::setSocialFriendsWithCompletionHandler(const Json& friends, ErrorCompletion completeHandler) {
    auto unknown = std::make_shared<std::map<std::string, Json>>();
    Json users = Json::array();
    int index = 0;
    for (const Json& entry : friends.is_array() ? friends : Json::array()) {
        const std::string localId = std::to_string(kFirstLocalId + index++);
        const Json id = entry.is_object() ? entry.value("id", Json()) : Json();
        const Json name = entry.is_object() ? entry.value("name", Json()) : Json();
        (*unknown)[localId] = Json{{"user_id", id}, {"nick_name", name}};
        users.push_back(Json{{"local_id", localId}, {"user_id", id}});
    }
    const Json parameters{{"social_info", Json::array({Json{{"type", "facebook"}, {"user", users}}})}};
    sendAPIRequestWithMethod(
        "/account/idp/v1/friend", {{"x-profile", RestHeaderValue()}}, parameters, true, true, false,
        [unknown, completeHandler](const std::optional<Json>& answer, MirvenError::Ptr error) {
            MirvenLog::log("setFreinds result:%s", answer ? answer->dump().c_str() : "(null)");
            if (!answer || !HubAnswer::Succeeded(*answer)) {
                // An upload that was not accepted fails, also without the request layer's error.
                if (completeHandler)
                    completeHandler(error ? error : HubAnswer::HttpRequestError());
                return;
            }
            const Json result = HubAnswer::Result(*answer);
            const Json known = result.is_object() ? result.value("local_id", Json::array()) : Json::array();
            for (const Json& localId : known.is_array() ? known : Json::array())
                unknown->erase(HubAnswer::Text(localId));
            MVProperties& properties = MVProperties::sharedProperties();
            properties.setAppFriendsCache(std::nullopt);
            Json cache = Json::array();
            for (const auto& [localId, record] : *unknown)
                cache.push_back(record);
            properties.setObject(cache, "social_friends_cache");
            properties.setObject(Json(static_cast<int64_t>(std::floor(MirvenClock::Now()))), "social_friends_cache_time");
            if (completeHandler)
                completeHandler(nullptr);
        });
}

void MVAuth::loadFriendRequestListWithCompletionHandler(ResultCompletion completionHandler) {
    sendAPIRequestWithMethod("/account/idp/v1/friend/invite/list", {{"x-profile", RestHeaderValue()}}, std::nullopt,
                             true, true, false,
                             [completionHandler](const std::optional<Json>& answer, MirvenError::Ptr error) {
                                 if (!completionHandler)
                                     return;
                                 if (MirvenError::Ptr failure = HubAnswer::Failure(answer, error))
                                     completionHandler(std::nullopt, failure);
                                 else
                                     completionHandler(HubAnswer::Result(*answer), nullptr);
                             });
}

void MVAuth::requestGameFriendWithCompletionHandler(const std::string& userId, ErrorCompletion completionHandler) {
    FriendRequest("/account/idp/v1/friend/invite", "request game friend response:%s", Json{{"user_id", userId}},
                  std::move(completionHandler));
}

void MVAuth::acceptFriendWithCompletionHandler(const std::string& userId, ErrorCompletion completionHandler) {
    FriendRequest("/account/idp/v1/friend/accept", "accept response:%s", Json{{"user_id", userId}},
                  std::move(completionHandler));
}

void MVAuth::refuseFriendWithCompletionHandler(const std::string& userId, ErrorCompletion completionHandler) {
    FriendRequest("/account/idp/v1/friend/refuse", "refuese response:%s", Json{{"user_id", userId}},
                  std::move(completionHandler));
}

} // namespace Mirven
