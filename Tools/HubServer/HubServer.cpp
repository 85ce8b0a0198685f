// Tools/HubServer/HubServer.cpp
#include "Tools/HubServer/HubServer.h"

namespace Orvex {
namespace {

using Json = nlohmann::ordered_json;

constexpr char kRefreshPath[] = "/account/idp/v1/auth/refresh";
constexpr char kUserInfoPath[] = "/account/idp/v1/modify/userinfo";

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

} // namespace

HubServer::HubServer(double accessLifetimeSeconds)
    : m_Accounts(accessLifetimeSeconds), m_Host("", AssetHost::Scheme::Https) {
    m_Host.SetResponder([this](const AssetHostRequest& request, AssetHostBehaviour& behaviour) {
        behaviour = Handle(request);
        return true;
    });
}

AssetHostBehaviour HubServer::Handle(const AssetHostRequest& request) {
    const std::string path = request.target.substr(0, request.target.find('?'));
    if (path != kRefreshPath && path != kUserInfoPath)
        return JsonAnswer(404, Reply(kBadRequest));
    Json parameters;
    if (!Parameters(request, parameters))
        return JsonAnswer(200, Reply(kBadRequest));
    return JsonAnswer(200, path == kRefreshPath ? Refresh(parameters) : UserInfo(parameters));
}

Json HubServer::Refresh(const Json& parameters) {
    const std::optional<HubTokenPair> pair =
        m_Accounts.Refresh(Text(parameters, "refresh_token"), Text(parameters, "access_token"));
    if (!pair)
        return Reply(kRefreshRefused);
    return Reply(kSuccess, Json{{"access_token", pair->accessToken}, {"refresh_token", pair->refreshToken}});
}

Json HubServer::UserInfo(const Json& parameters) {
    std::string userId;
    switch (m_Accounts.Authenticate(Text(parameters, "access_token"), userId)) {
    case HubAccounts::Check::Expired: return Reply(kTokenExpired);
    case HubAccounts::Check::Unknown: return Reply(kTokenUnknown);
    case HubAccounts::Check::Valid: break;
    }
    return Reply(kSuccess, m_Accounts.GetProfile(userId).value_or(Json::object()));
}

} // namespace Orvex
