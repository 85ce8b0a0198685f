// Tools/HubServer/HubServer.cpp
#include "Tools/HubServer/HubServer.h"

#include <algorithm>
#include <iterator>

namespace Orvex {
namespace {

using Json = nlohmann::ordered_json;

constexpr char kRefreshPath[] = "/account/idp/v1/auth/refresh";
constexpr const char* kPushIdListPaths[] = {"/account/idp/v1/push/getPushIDList", "/push/v1/getPushIDList"};

Json Reply(int error, Json result = nullptr) {
    Json answer{{"error", error}};
    if (!result.is_null())
        answer["result"] = std::move(result);
    return answer;
}

AssetHostBehaviour JsonAnswer(int status, const Json& body) {
    return AssetHostBehaviour::Answer(status, body.dump(), {{"Content-Type", "application/json; charset=UTF-8"}});
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string PercentDecoded(const std::string& text) {
    std::string decoded;
    for (size_t at = 0; at < text.size(); ++at) {
        const int high = text[at] == '%' && at + 2 < text.size() ? HexValue(text[at + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[at + 2]) : -1;
        if (low < 0) {
            decoded += text[at] == '+' ? ' ' : text[at];
            continue;
        }
        decoded += static_cast<char>(high << 4 | low);
        at += 2;
    }
    return decoded;
}

Json QueryOf(const std::string& target) {
    Json query = Json::object();
    const size_t mark = target.find('?');
    for (size_t start = mark; start != std::string::npos && start < target.size();) {
        const size_t end = target.find('&', start + 1);
        const std::string pair = target.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        const size_t equals = pair.find('=');
        if (!pair.empty())
            query[PercentDecoded(pair.substr(0, equals))] =
                equals == std::string::npos ? std::string() : PercentDecoded(pair.substr(equals + 1));
        start = end;
    }
    return query;
}

// A POST carries its parameters as a JSON object, a GET in its query.
bool Parameters(const AssetHostRequest& request, Json& parameters) {
    parameters = request.method == "POST" ? Json::parse(request.body, nullptr, false) : QueryOf(request.target);
    return parameters.is_object();
}

std::string Text(const Json& parameters, const char* name) {
    const auto found = parameters.find(name);
    return found != parameters.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::vector<std::string> Texts(const Json& parameters, const char* name) {
    std::vector<std::string> texts;
    const auto found = parameters.find(name);
    if (found == parameters.end() || !found->is_array())
        return texts;
    for (const Json& item : *found) {
        if (item.is_string())
            texts.push_back(item.get<std::string>());
    }
    return texts;
}

} // namespace

HubServer::HubServer(double accessLifetimeSeconds)
    : m_Accounts(accessLifetimeSeconds), m_Host("", AssetHost::Scheme::Https) {
    m_AccountPaths["/account/idp/v1/modify/userinfo"] = [this](const std::string& userId, const Json&) {
        return Reply(kSuccess, m_Accounts.GetProfile(userId).value_or(Json::object()));
    };
    m_AccountPaths["/account/idp/v1/m/auth/olduser"] = [](const std::string& userId, const Json&) {
        return Reply(kSuccess, Json{{"user_id", userId}});
    };
    m_AccountPaths["/account/idp/v1/m/test/userlist"] = [this](const std::string&, const Json&) {
        return Reply(kSuccess, Json{{"recommend_friends_info", m_Social.TestUsers("recommend_friends_info")},
                                    {"invited_friends_info", m_Social.TestUsers("invited_friends_info")}});
    };
    for (const char* path : {"/account/idp/v1/push/sendMessage", "/push/v1/sendMessage"})
        m_AccountPaths[path] = [this](const std::string& userId, const Json& parameters) {
            return SendMessage(userId, parameters);
        };
    m_AccountPaths["/account/idp/v1/friend/"] = [this](const std::string& userId, const Json&) {
        return Reply(kSuccess, Profiles(m_Social.Friends(userId)));
    };
    for (const char* path : {"/account/idp/v1/friend/app", "/account/idp/v1/friendEx/phone"})
        m_AccountPaths[path] = [this](const std::string& userId, const Json&) {
            return Reply(kSuccess, Profiles(m_Social.AppFriends(userId)));
        };
    m_AccountPaths["/account/idp/v1/friendEx/phone/search"] = [this](const std::string& userId,
                                                                      const Json& parameters) {
        Json matched = Json::array();
        for (const std::string& hash : m_Social.MatchPhoneHashes(userId, Texts(parameters, "hash_phone_number")))
            matched.push_back(Json{{"hash_phone_number", hash}});
        return Reply(kSuccess, matched);
    };
    m_AccountPaths["/account/idp/v1/friend"] = [this](const std::string& userId, const Json& parameters) {
        return Reply(kSuccess, HubUsersAmong(userId, parameters));
    };
    m_AccountPaths["/account/idp/v1/reward/code"] = [this](const std::string& userId, const Json& parameters) {
        return Reward(userId, parameters);
    };
    m_Host.SetResponder([this](const AssetHostRequest& request, AssetHostBehaviour& behaviour) {
        behaviour = Handle(request);
        return true;
    });
}

AssetHostBehaviour HubServer::Handle(const AssetHostRequest& request) {
    const std::string path = request.target.substr(0, request.target.find('?'));
    const auto account = m_AccountPaths.find(path);
    const bool pushIdList = std::find(std::begin(kPushIdListPaths), std::end(kPushIdListPaths), path) !=
                            std::end(kPushIdListPaths);
    if (path != kRefreshPath && !pushIdList && account == m_AccountPaths.end())
        return JsonAnswer(404, Reply(kBadRequest));
    Json parameters;
    if (!Parameters(request, parameters))
        return JsonAnswer(200, Reply(kBadRequest));
    if (path == kRefreshPath)
        return JsonAnswer(200, Refresh(parameters));
    if (pushIdList)
        return JsonAnswer(200, PushIdList(parameters));
    return JsonAnswer(200, Authenticated(parameters, account->second));
}

Json HubServer::Refresh(const Json& parameters) {
    const std::optional<HubTokenPair> pair =
        m_Accounts.Refresh(Text(parameters, "refresh_token"), Text(parameters, "access_token"));
    if (!pair)
        return Reply(kRefreshRefused);
    return Reply(kSuccess, Json{{"access_token", pair->accessToken}, {"refresh_token", pair->refreshToken}});
}

Json HubServer::Authenticated(const Json& parameters, const AccountHandler& handler) {
    std::string userId;
    switch (m_Accounts.Authenticate(Text(parameters, "access_token"), userId)) {
    case HubAccounts::Check::Expired: return Reply(kTokenExpired);
    case HubAccounts::Check::Unknown: return Reply(kTokenUnknown);
    case HubAccounts::Check::Valid: break;
    }
    return handler(userId, parameters);
}

// Asked before a push without a session, so it tells only the ids, never whose they are.
Json HubServer::PushIdList(const Json& parameters) {
    Json ids = Json::array();
    for (const std::string& id : m_Social.PushIds(Text(parameters, "target_sp_id")))
        ids.push_back(id);
    return Reply(kSuccess, Json{{"pushID_list", ids}});
}

Json HubServer::SendMessage(const std::string& userId, const Json& parameters) {
    const std::vector<std::string> pushIds = Texts(parameters, "pushID_list");
    const std::optional<std::string> receiver = m_Social.ReceiverOf(pushIds);
    if (pushIds.empty() || !receiver)
        return Reply(kPushRefused);
    Json message = Json::object();
    for (const char* field : {"msg_alert", "msg_sound", "msg_badge", "msg_payload"})
        message[field] = Text(parameters, field);
    m_Social.Deliver({userId, *receiver, pushIds, message});
    return Reply(kSuccess);
}

// The "local_id" of every sent record whose "user_id" is a hub user's phone hash.
Json HubServer::HubUsersAmong(const std::string& userId, const Json& parameters) {
    Json localIds = Json::array();
    const auto social = parameters.find("social_info");
    if (social == parameters.end() || !social->is_array())
        return localIds;
    for (const Json& network : *social) {
        const auto users = network.is_object() ? network.find("user") : network.end();
        if (!network.is_object() || users == network.end() || !users->is_array())
            continue;
        for (const Json& record : *users) {
            if (!record.is_object() || Text(record, "user_id").empty())
                continue;
            if (!m_Social.MatchPhoneHashes(userId, {Text(record, "user_id")}).empty())
                localIds.push_back(Text(record, "local_id"));
        }
    }
    return localIds;
}

Json HubServer::Reward(const std::string& userId, const Json& parameters) {
    std::string inviter;
    switch (m_Social.CreditInvitation(userId, Text(parameters, "recommend_code"), inviter)) {
    case HubSocial::Reward::Credited: return Reply(kSuccess, Json{{"fr_user_id", inviter}});
    case HubSocial::Reward::UnknownCode: return Reply(kRewardCodeUnknown);
    case HubSocial::Reward::OwnCode: return Reply(kRewardOwnCode);
    case HubSocial::Reward::AlreadyCredited: return Reply(kRewardAlreadyCredited, Json{{"fr_user_id", inviter}});
    }
    return Reply(kBadRequest);
}

Json HubServer::Profiles(const std::vector<std::string>& userIds) const {
    Json profiles = Json::array();
    for (const std::string& id : userIds) {
        const std::optional<Json> profile = m_Accounts.GetProfile(id);
        if (profile)
            profiles.push_back(*profile);
    }
    return profiles;
}

} // namespace Orvex
