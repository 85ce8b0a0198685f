// Tools/HubServer/HubServerCommunity.cpp
// The hub service's social and notice paths: the system pop-up, the chat address, banners and
// board times, web APIs, federate codes, social ids and friends, friend requests, invitation links
// and hub-sent messages, SMS codes and phones, the referrer check, the rejoin limit, push ids and
// the clan timeline.
#include "Tools/HubServer/HubServer.h"

#include "Tools/HubServer/HubJson.h"

#include <png.h>

#include <chrono>

namespace Orvex {
namespace {

using Json = nlohmann::ordered_json;
using HubJson::QueryOf;
using HubJson::Reply;
using HubJson::Text;

int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Replaces the whole answer of the system pop-up path. The setters here take m_Mutex because the
// path handlers read the same fields under it.
void HubServer::SetSystemPopup(Json popup) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SystemPopup = std::move(popup);
}

// Both fields change under one lock, so the chat path cannot answer a new domain together with the
// old port.
void HubServer::SetChatDomain(std::string domain, int port) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ChatDomain = std::move(domain);
    m_ChatPort = port;
}

void HubServer::SetSeededClan(std::string clanId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SeededClan = std::move(clanId);
}

// Appends the banner as one element, so banners are answered in the order they were added. An
// array passed here would become a nested array.
void HubServer::AddEventBanner(Json banner) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_EventBanners.push_back(std::move(banner));
}

void HubServer::SetBoardArticleTime(int64_t time) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_BoardArticleTime = time;
}

// A second result for the same path replaces the first.
void HubServer::AddWebApi(const std::string& path, Json result) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_WebApis[path] = std::move(result);
}

void HubServer::OverrideAnswer(const std::string& path, Json answer) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Overrides[path] = std::move(answer);
}

// A path without an override is left as it is, since erasing an absent key does nothing.
void HubServer::DropOverride(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Overrides.erase(path);
}

// Returns a copy, as a reference into the map could change under the caller once the lock is
// released. A path that was not added gives nullopt, which is different from one added with a null
// result.
std::optional<HubServer::Json> HubServer::WebApiResult(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_WebApis.find(path);
    return found != m_WebApis.end() ? std::optional<Json>(found->second) : std::nullopt;
}

void HubServer::SetRejoinLimit(const std::string& userId, uint64_t limit) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RejoinLimits[userId] = limit;
}

void HubServer::SetInvitationText(std::string text) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_InvitationText = std::move(text);
}

// Fills the two handler maps. Handlers in m_OpenPaths get the raw request and check the client's
// credentials themselves where they need them; those in m_AccountPaths get the id of the account
// the access token names, so a user id inside the parameters is always somebody else's. The
// lambdas capture this, which stays valid because they live in the server's own maps and its mutex
// keeps it from being copied or moved.
void HubServer::AddCommunityPaths() {
    m_OpenPaths["/account/idp/v1/popup/system"] = [this](const AssetHostRequest& request, const Json&) {
        if (!ClientAuthorized(request))
            return Reply(kClientRefused, "client refused");
        // Held until the reply has been built from the pop-up, so a concurrent SetSystemPopup
        // cannot change it halfway through the copy.
        std::lock_guard<std::mutex> lock(m_Mutex);
        return Reply(kSuccess, m_SystemPopup);
    };
    m_OpenPaths["/account/idp/v1/reward/url/execute/check"] = [this](const AssetHostRequest& request, const Json&) {
        if (!ClientAuthorized(request))
            return Reply(kClientRefused, "client refused");
        // The result is a bare boolean, not an object. The flag is atomic, so this path needs no
        // lock.
        return Reply(kSuccess, m_ReferrerFound.load());
    };
    // The address of the chat server, which each endpoint answers; the client's probe reads any
    // answer as the endpoint being up.
    m_OpenPaths["/images/chat_domain.html"] = [this](const AssetHostRequest&, const Json&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return Json{{"domain", m_ChatDomain}, {"port", m_ChatPort}};
    };
    m_AccountPaths["/account/idp/v1/event/banner/listEx"] = [this](const std::string&, const Json&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return Reply(kSuccess, m_EventBanners);
    };
    m_AccountPaths["/account/idp/v1/board/article/lasttime"] = [this](const std::string&, const Json&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return Reply(kSuccess, m_BoardArticleTime);
    };
    // No mail leaves the service: every account gets the same "sent", whatever the parameters.
    m_AccountPaths["/account/email/v1/sendRecoveryMail"] = [](const std::string&, const Json&) {
        return Reply(kSuccess, "sent");
    };
    m_AccountPaths["/account/idp/v1/leave/limitdate"] = [this](const std::string& userId, const Json&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto found = m_RejoinLimits.find(userId);
        // An account without a limit is answered 0.
        return Reply(kSuccess, found != m_RejoinLimits.end() ? found->second : 0);
    };
    m_AccountPaths["/account/idp/v1/push/registerPushIDEx"] = [this](const std::string& userId,
                                                                      const Json& parameters) {
        if (Text(parameters, "pushID").empty())
            return Reply(kBadRequest, "push id missing");
        m_Social.AddPushId(userId, Text(parameters, "pushID"));
        return Reply(kSuccess);
    };
    m_AccountPaths["/account/idp/v1/m/auth/federate/code"] = [this](const std::string& userId, const Json&) {
        return Reply(kSuccess, Json{{"code", m_Community.IssueFederateCode(userId)}});
    };
    // Both paths share one handler that turns a code back into the account it was issued to. The
    // asker's own id is ignored, because the code is meant to name another account.
    for (const char* path : {"/account/idp/v1/m/auth/federate/regist", "/account/idp/v1/m/auth/federate/validate"})
        m_AccountPaths[path] = [this](const std::string&, const Json& parameters) {
            const std::optional<std::string> owner = m_Community.FederateCodeOwner(Text(parameters, "code"));
            return owner ? Reply(kSuccess, Json{{"user_id", *owner}}) : Reply(kFederateCodeUnknown, "code unknown");
        };
    // The pair stored here is what SocialFriends later looks up, so a Facebook id has to be
    // registered under the type name "facebook" to be found there.
    m_AccountPaths["/account/idp/v1/friend/social"] = [this](const std::string& userId, const Json& parameters) {
        m_Community.RegisterSocialId(userId, Text(parameters, "social_type_name"), Text(parameters, "social_user_id"));
        return Reply(kSuccess);
    };
    m_AccountPaths["/account/idp/v1/friend/invite/list"] = [this](const std::string& userId, const Json&) {
        Json list = Json::array();
        for (const std::string& sender : m_Community.RequestsTo(userId)) {
            // A sender without a profile stays in the list with an empty nick name. The fallback
            // has to be an object, since value() throws on any other JSON type.
            const Json profile = m_Accounts.GetProfile(sender).value_or(Json::object());
            list.push_back(Json{{"user_id", sender}, {"nick_name", profile.value("nick_name", Json(""))}});
        }
        return Reply(kSuccess, list);
    };
    m_AccountPaths["/account/idp/v1/friend/invite"] = [this](const std::string& userId, const Json& parameters) {
        const std::string to = Text(parameters, "user_id");
        // An empty id, the asker's own and one without a profile all get the same kBadRequest, so
        // nothing is recorded for them.
        if (to.empty() || to == userId || !m_Accounts.GetProfile(to))
            return Reply(kBadRequest, "unknown user");
        m_Community.RequestFriend(userId, to);
        return Reply(kSuccess);
    };
    // Only the request's addressee answers it.
    m_AccountPaths["/account/idp/v1/friend/accept"] = [this](const std::string& userId, const Json& parameters) {
        const std::string from = Text(parameters, "user_id");
        // The argument order carries the rule: the sender comes from the parameters, the addressee
        // from the token. An asker who swaps the roles finds no request, and the friendship below
        // is not made.
        if (!m_Community.TakeRequest(from, userId))
            return Reply(kFriendRequestUnknown, "no such request");
        m_Social.AddFriends(userId, from);
        return Reply(kSuccess);
    };
    m_AccountPaths["/account/idp/v1/friend/refuse"] = [this](const std::string& userId, const Json& parameters) {
        // The same lookup as accepting, with sender and addressee in the same order, but without
        // the friendship.
        return m_Community.TakeRequest(Text(parameters, "user_id"), userId) ? Reply(kSuccess)
                                                                             : Reply(kFriendRequestUnknown, "no such request");
    };
    m_AccountPaths["/account/idp/v1/reward/imessage/send"] = [this](const std::string& userId, const Json& parameters) {
        if (Text(parameters, "phone_number").empty() || Text(parameters, "message").empty())
            return Reply(kBadRequest, "recipient or message missing");
        // The sender is the token's account. The recipient is a bare phone number, which need not
        // belong to a hub user.
        m_Community.SendMessage({userId, Text(parameters, "phone_number"), Text(parameters, "message")});
        return Reply(kSuccess);
    };
    m_AccountPaths["/account/idp/v1/message/sendcode"] = [this](const std::string&, const Json& parameters) {
        if (Text(parameters, "udid").empty() || Text(parameters, "send_phone_number").empty())
            return Reply(kBadRequest, "udid or number missing");
        // The code is tied to the device id as well as the number. Verification passes the device
        // id and the code but no number, so the client must send the same "udid" to both paths.
        m_Community.SendSmsCode(Text(parameters, "udid"), Text(parameters, "send_phone_number"));
        return Reply(kSuccess);
    };
    m_AccountPaths["/account/idp/v1/message/verifycode"] = [this](const std::string&, const Json& parameters) {
        return m_Community.VerifySmsCode(Text(parameters, "udid"), Text(parameters, "code"))
                   ? Reply(kSuccess)
                   : Reply(kSmsCodeRefused, "code refused");
    };
    m_AccountPaths["/account/idp/v1/friendEx/phone/info"] = [this](const std::string& userId, const Json&) {
        return Reply(kSuccess, m_Community.PhoneInfo(userId));
    };
    m_AccountPaths["/account/idp/v1/friendEx/phone/count"] = [this](const std::string& userId, const Json&) {
        return Reply(kSuccess, m_Community.PhoneChangesLeft(userId));
    };
    m_AccountPaths["/account/idp/v1/friendEx/phone/regist"] = [this](const std::string& userId, const Json& parameters) {
        // Checked before anything is written, so a refused change leaves both the phone record and
        // the hash as they were.
        if (m_Community.PhoneChangesLeft(userId) == 0)
            return Reply(kBadRequest, "no changes left");
        m_Community.RegisterPhone(userId, Text(parameters, "phone_number"), Text(parameters, "hash_phone_number"));
        // The hash goes to the social side too, because InvitationLink looks there to recognise a
        // number that already belongs to a hub user.
        m_Social.SetPhoneHash(userId, Text(parameters, "hash_phone_number"));
        return Reply(kSuccess);
    };
}

// The uploaded social friends the hub knows by their social id, by local id; the phone book's
// records, whose ids are phone hashes, as the list of local ids of hub users.
Json HubServer::SocialFriends(const std::string& userId, const Json& parameters) {
    const auto social = parameters.find("social_info");
    // Only the first entry's type decides how the whole upload is read. The order of the tests
    // matters: each one makes the next access valid, from the iterator to the array, its first
    // element and that element's fields.
    const bool facebook = social != parameters.end() && social->is_array() && !social->empty() &&
                          (*social)[0].is_object() && Text((*social)[0], "type") == "facebook";
    if (!facebook)
        return Reply(kSuccess, HubUsersAmong(userId, parameters));
    Json known = Json::array();
    const Json users = (*social)[0].value("user", Json::array());
    // A "user" value that is not an array counts as an empty list, and entries that are not
    // objects are skipped, so a malformed upload yields fewer matches, not an error.
    for (const Json& record : users.is_array() ? users : Json::array()) {
        // Matches by the social id but answers the client's own local id. With records f1/"7" and
        // f2/"8" and only f1 registered, the result is {"local_id": ["7"]}.
        if (record.is_object() && m_Community.AccountOfSocialId("facebook", Text(record, "user_id")))
            known.push_back(Text(record, "local_id"));
    }
    return Reply(kSuccess, Json{{"local_id", known}});
}

// Returns a copy taken under the lock; nullopt means the account has uploaded no picture or
// removed it.
std::optional<HubServer::Picture> HubServer::GetPicture(const std::string& userId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Pictures.find(userId);
    return found != m_Pictures.end() ? std::optional<Picture>(found->second) : std::nullopt;
}

// Only a readable PNG becomes the account's picture.
Json HubServer::UploadPicture(const std::string& userId, const Json& parameters) {
    const auto data = parameters.find("file_data");
    // The bytes must arrive as a JSON binary value. A string, even one holding encoded image data,
    // is refused.
    if (data == parameters.end() || !data->is_binary())
        return Reply(kPictureRefused, "no picture");
    png_image image{};
    // libpng refuses the structure unless the version is set, and the other fields must start at
    // zero, which the empty initialiser provides.
    image.version = PNG_IMAGE_VERSION;
    const std::vector<uint8_t>& bytes = data->get_binary();
    // Reads the PNG header, which is enough for the width and height; the pixels are not decoded.
    // When this fails, libpng has already released its own state, so the early return leaks
    // nothing.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return Reply(kPictureRefused, "not a picture");
    // Releases the reader that the successful start allocated. Width and height remain in the
    // structure and are used below.
    png_image_free(&image);
    const std::string address = GetURL("/pictures/" + userId + ".png");
    {
        // The block ends the lock before the profile is updated, so m_Mutex is not held during the
        // call into m_Accounts.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Pictures[userId] = {Text(parameters, "file_name"), image.width, image.height};
    }
    m_Accounts.UpdateProfile(userId, "profile_image", address);
    return Reply(kSuccess, Json{{"profile_image", address}});
}

// Every clan path here confirms the asker's membership before it reads or writes. Some name the
// clan directly, others by a category id that has to be resolved to a clan first.
void HubServer::AddTimelinePaths() {
    m_AccountPaths["/account/idp/v1/modify/userinfo/picture"] = [this](const std::string& userId, const Json& parameters) {
        return UploadPicture(userId, parameters);
    };
    m_AccountPaths["/account/idp/v1/modify/userinfo/picture/remove"] = [this](const std::string& userId, const Json&) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Removing a picture that does not exist is no error: the erase does nothing, and the
            // profile's address is emptied either way.
            m_Pictures.erase(userId);
        }
        m_Accounts.UpdateProfile(userId, "profile_image", "");
        return Reply(kSuccess, Json{{"profile_image", ""}});
    };
    m_AccountPaths["/account/idp/v1/clan/timeline/category"] = [this](const std::string& userId, const Json& parameters) {
        const std::string clanId = Text(parameters, "game_clan_id");
        if (!m_Community.IsMember(clanId, userId))
            return Reply(kNotClanMember, "not a member");
        // Each clan has a single category, its id derived from the clan's: clan "c1" gives
        // "category-c1". The article paths take this id back and find the clan from it.
        return Reply(kSuccess, Json::array({Json{{"category_id", "category-" + clanId}}}));
    };
    for (const char* path : {"/account/idp/v1/clan/timeline/article/lasttime", "/account/idp/v1/clan/board/article/lasttime"})
        m_AccountPaths[path] = [this](const std::string& userId, const Json& parameters) {
            const std::string clanId = Text(parameters, "game_clan_id");
            if (!m_Community.IsMember(clanId, userId))
                return Reply(kNotClanMember, "not a member");
            return Reply(kSuccess, m_Community.NewestArticleTime(clanId));
        };
    m_AccountPaths["/account/idp/v1/clan/timeline/article/list"] = [this](const std::string& userId,
                                                                           const Json& parameters) {
        // One lookup resolves the category and checks membership, so a category that leads to no
        // clan gets the same answer as a clan the asker is not in.
        const std::optional<std::string> clanId = m_Community.MemberClanOfCategory(Text(parameters, "category_id"), userId);
        if (!clanId)
            return Reply(kNotClanMember, "not a member");
        Json articles = m_Community.Articles(*clanId);
        const int64_t limit = parameters.value("limit_count", int64_t{100});
        // Drops articles from the front until the limit fits, so the end of the list survives:
        // with five articles and a limit of 3, the first two go. Without "limit_count" up to 100
        // are answered. The trimming works on a local copy, not on the stored articles.
        while (static_cast<int64_t>(articles.size()) > limit)
            articles.erase(articles.begin());
        return Reply(kSuccess, articles);
    };
    m_AccountPaths["/account/idp/v1/clan/timeline/article/regist"] = [this](const std::string& userId,
                                                                             const Json& parameters) {
        const std::optional<std::string> clanId = m_Community.MemberClanOfCategory(Text(parameters, "category_id"), userId);
        if (!clanId)
            return Reply(kNotClanMember, "not a member");
        if (Text(parameters, "title").empty())
            return Reply(kBadRequest, "title missing");
        const Json profile = m_Accounts.GetProfile(userId).value_or(Json::object());
        // The author comes from the token and the time from the server's clock, so the client
        // chooses neither. The nick name is copied in as it is now; a later rename does not reach
        // this entry.
        m_Community.AddArticle(*clanId,
                               Json{{"nick_name", profile.value("nick_name", Json(""))},
                                    {"user_id", userId},
                                    {"title", Text(parameters, "title")}},
                               NowMilliseconds());
        return Reply(kSuccess);
    };
}

// The store link carries the query's referrer; a link for a number that is a hub user's already
// is refused, as that contact needs no invitation.
Json HubServer::InvitationLink(const std::string& userId, const AssetHostRequest& request, const Json& parameters) {
    const std::string hash = Text(parameters, "hash_phone_number");
    // An empty hash skips the lookup, so an invitation without a number goes through. The refusal
    // code 5101 equals kUnknownDevice, so a client has to read it by path.
    if (!hash.empty() && m_Social.OwnerOfPhoneHash(hash))
        return Reply(kInviteeIsMember, "already a member");
    // The referrer is taken from the query of the request's target, not from the parameters that
    // carry the phone hash.
    const Json query = QueryOf(request.target);
    const std::string referrer = Text(query, "referrer");
    std::string text;
    {
        // Held just long enough to copy the text, so the lock is free again before the social side
        // is asked for the recommend code.
        std::lock_guard<std::mutex> lock(m_Mutex);
        text = m_InvitationText;
    }
    // A referrer "abc" ends the link in "?referrer=abc"; an empty one leaves the query off
    // altogether.
    return Reply(kSuccess, Json{{"down_url", GetURL("/store/pipkar") + (referrer.empty() ? "" : "?referrer=" + referrer)},
                                {"recommend_code", m_Social.RecommendCodeOf(userId)},
                                {"message", {{"body_message", text}}}});
}

} // namespace Orvex
