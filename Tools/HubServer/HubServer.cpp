// Tools/HubServer/HubServer.cpp
#include "Tools/HubServer/HubServer.h"

#include "Tools/HubServer/HubJson.h"

#include <openssl/evp.h>

#include <algorithm>
#include <iterator>

namespace Orvex {
namespace {

using Json = nlohmann::ordered_json;
using HubJson::QueryOf;
using HubJson::Reply;
using HubJson::Text;
using HubJson::Texts;

// Answers the hub's HTTPS requests with JSON. The constructor fills tables of path handlers and
// then hands the host a responder that calls Handle. Handle tries forced answers, sign-in paths
// and open paths, and sends the remaining known paths on, most of them through Authenticated,
// which turns an access token into a user id. Accounts, devices, social and community data live in
// members called for their part; the server's own tables share m_Mutex, which must be free
// whenever a handler runs, since handlers take it themselves.
constexpr char kRefreshPath[] = "/account/idp/v1/auth/refresh";
constexpr char kInvitationPath[] = "/account/idp/v1/reward/url/invitation";
constexpr const char* kPushIdListPaths[] = {"/account/idp/v1/push/getPushIDList", "/push/v1/getPushIDList"};

AssetHostBehaviour JsonAnswer(int status, const Json& body) {
    // Hub errors travel as "error" in the body, so the HTTP status stays 200 even for refusals;
    // Handle uses 404 for unknown paths.
    return AssetHostBehaviour::Answer(status, body.dump(), {{"Content-Type", "application/json; charset=UTF-8"}});
}

// A file request's form: its text fields, and its file as "file_name" and "file_data" (bytes).
bool FormFields(const AssetHostRequest& request, Json& parameters) {
    const std::string type = request.GetHeader("Content-Type");
    const size_t mark = type.find("boundary=");
    if (mark == std::string::npos)
        return false;
    // Nine is the length of "boundary=". In the body each delimiter carries two more dashes in
    // front, and the header's value is taken to its end.
    const std::string boundary = "--" + type.substr(mark + 9);
    parameters = Json::object();
    const std::string& body = request.body;
    for (size_t part = body.find(boundary); part != std::string::npos;) {
        // Skips the delimiter and the CR LF after it. At the closing delimiter those two
        // characters are its final dashes; no further head follows, so the search fails and the
        // loop ends.
        const size_t headStart = part + boundary.size() + 2;
        const size_t headEnd = body.find("\r\n\r\n", headStart);
        // The CR LF before the next delimiter belongs to the delimiter, so it is not counted into
        // the value.
        const size_t next = headEnd == std::string::npos ? std::string::npos : body.find("\r\n" + boundary, headEnd);
        if (next == std::string::npos)
            break;
        const std::string head = body.substr(headStart, headEnd - headStart);
        const std::string value = body.substr(headEnd + 4, next - headEnd - 4);
        const size_t name = head.find("name=\"");
        const size_t file = head.find("filename=\"");
        // Tested before the plain name, because the search for name=" also matches inside
        // filename=". The file's own field name is dropped; handlers find it under the two fixed
        // names.
        if (file != std::string::npos) {
            parameters["file_name"] = head.substr(file + 10, head.find('"', file + 10) - file - 10);
            // Bytes stay binary, since a JSON text must be valid UTF-8 to be written out.
            parameters["file_data"] = Json::binary(std::vector<uint8_t>(value.begin(), value.end()));
        } else if (name != std::string::npos) {
            parameters[head.substr(name + 6, head.find('"', name + 6) - name - 6)] = value;
        }
        // Steps over the CR LF so that part again points at a delimiter, as the loop's start
        // assumes.
        part = next + 2;
    }
    return true;
}

// A POST carries its parameters as a JSON object or a form, a GET in its query.
bool Parameters(const AssetHostRequest& request, Json& parameters) {
    if (request.method == "POST" && request.GetHeader("Content-Type").starts_with("multipart/form-data"))
        return FormFields(request, parameters);
    // Parsing without exceptions turns a malformed body into a discarded value, which is no object
    // and so gives false, just as an array or a bare number does.
    parameters = request.method == "POST" ? Json::parse(request.body, nullptr, false) : QueryOf(request.target);
    return parameters.is_object();
}

} // namespace

// Handlers capture this, so they are valid only as long as the server stays at its address. Those
// in m_AccountPaths receive a user id that Authenticated has already checked.
HubServer::HubServer(double accessLifetimeSeconds)
    : m_Accounts(accessLifetimeSeconds), m_Host("", AssetHost::Scheme::Https) {
    m_AccountPaths["/account/idp/v1/modify/userinfo"] = [this](const std::string& userId, const Json&) {
        // An account without a profile answers with an empty object, so "result" is still present.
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
    // Paths are matched exactly: this one with the slash lists the friends, while
    // "/account/idp/v1/friend" further down goes to SocialFriends.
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
        // Only the hashes that matched come back, each in an object of its own; the order is that
        // of MatchPhoneHashes.
        for (const std::string& hash : m_Social.MatchPhoneHashes(userId, Texts(parameters, "hash_phone_number")))
            matched.push_back(Json{{"hash_phone_number", hash}});
        return Reply(kSuccess, matched);
    };
    m_AccountPaths["/account/idp/v1/friend"] = [this](const std::string& userId, const Json& parameters) {
        return SocialFriends(userId, parameters);
    };
    m_AccountPaths["/account/idp/v1/reward/code"] = [this](const std::string& userId, const Json& parameters) {
        return Reward(userId, parameters);
    };
    m_AccountPaths["/account/idp/v1/m/auth/external/regist"] = [this](const std::string& userId,
                                                                        const Json& parameters) {
        // Links without asking whether the id already has an account, so an existing link moves to
        // this user. Regist, in contrast, keeps an existing link.
        m_Devices.Link(Text(parameters, "external_type_name"), Text(parameters, "external_id"), userId);
        return Reply(kSuccess, Json{{"status", "external"}});
    };
    // "none" for an id linked to no account, "guest" for one linked to an account without one of
    // its own, "external" once the account itself came from it.
    m_AccountPaths["/account/idp/v1/m/auth/external/status_ex"] = [this](const std::string&, const Json& parameters) {
        const std::optional<std::string> linked =
            m_Devices.LinkedAccount(Text(parameters, "external_type_name"), Text(parameters, "external_id"));
        return Reply(kSuccess, Json{{"status", linked ? "guest" : "none"}});
    };
    m_AccountPaths["/account/idp/v1/modify/nickname"] = [this](const std::string& userId, const Json& parameters) {
        m_Accounts.UpdateProfile(userId, "nick_name", Text(parameters, "nick_name"));
        return Reply(kSuccess);
    };
    m_AccountPaths["/account/idp/v1/reward/check"] = [this](const std::string& userId, const Json&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto found = m_InvitedRewards.find(userId);
        // A user with no entry answers false. Reply drops only null, so the false reaches the
        // client.
        return Reply(kSuccess, found != m_InvitedRewards.end() && found->second);
    };
    m_AccountPaths["/vstore/v1/products"] = [this](const std::string&, const Json&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return Reply(kSuccess, Json{{"productslist", m_VirtualProducts}});
    };
    m_AccountPaths["/account/sampleGameServer/v1/product"] = [this](const std::string&, const Json& parameters) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Searched in the order added, so the first of two products with the same name wins.
        for (const auto& [name, id] : m_SampleProducts) {
            if (name == Text(parameters, "productName"))
                return Reply(kSuccess, Json{{"product_id", id}});
        }
        return Reply(kUnknownProduct, "unknown product");
    };
    m_AccountPaths["/account/sampleGameServer/v1a/products"] = [this](const std::string&, const Json&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        Json ids = Json::array();
        for (const auto& product : m_SampleProducts)
            ids.push_back(product.second);
        return Reply(kSuccess, Json{{"products_list", ids}});
    };
    m_AccountPaths["/vstore/v1/charge"] = [this](const std::string& userId, const Json&) {
        // GetCash takes m_Mutex, so this handler must not hold it.
        return Reply(kSuccess, Json{{"cash", GetCash(userId)}});
    };
    m_AccountPaths["/vstore/v1/purchase"] = [this](const std::string& userId, const Json& parameters) {
        return VirtualPurchase(userId, parameters);
    };
    AddCommunityPaths();
    AddPagePaths();
    AddAnalyticsPaths();
    AddTimelinePaths();
    // Installed after the tables are filled. Handle reads them without a lock, so they must not
    // change while requests are served.
    m_Host.SetResponder([this](const AssetHostRequest& request, AssetHostBehaviour& behaviour) {
        behaviour = Handle(request);
        return true;
    });
}

AssetHostBehaviour HubServer::Handle(const AssetHostRequest& request) {
    // Without a "?" find gives npos and the whole target is the path.
    const std::string path = request.target.substr(0, request.target.find('?'));
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Forced answers come before everything else, so they need no token and work even for a
        // path no table knows. The block ends the lock before any handler can ask for it.
        if (const auto forced = m_Overrides.find(path); forced != m_Overrides.end())
            return JsonAnswer(200, forced->second);
    }
    Json signIn;
    Json given;
    // Sign-in paths check their own credentials, since the caller may not have a token yet. They
    // are tried only with readable parameters.
    if (Parameters(request, given) && HandleSignIn(path, request, given, signIn))
        return JsonAnswer(200, signIn);
    // Open handlers get the request itself and no user id. Unreadable parameters reach them as an
    // empty object instead of being refused.
    if (const auto open = m_OpenPaths.find(path); open != m_OpenPaths.end())
        return JsonAnswer(200, open->second(request, given.is_object() ? given : Json::object()));
    const auto account = m_AccountPaths.find(path);
    const bool pushIdList = std::find(std::begin(kPushIdListPaths), std::end(kPushIdListPaths), path) !=
                            std::end(kPushIdListPaths);
    // WebApiResult is asked only when no account handler has the path, so a handler takes
    // precedence over it.
    const std::optional<Json> webApi = account == m_AccountPaths.end() ? WebApiResult(path) : std::nullopt;
    // An unknown path is settled before the parameters are looked at: it gets 404, while a known
    // path with unreadable parameters gets 200 with kBadRequest.
    if (path != kRefreshPath && path != kInvitationPath && !pushIdList && account == m_AccountPaths.end() && !webApi)
        return JsonAnswer(404, Reply(kBadRequest));
    Json parameters;
    if (!Parameters(request, parameters))
        return JsonAnswer(200, Reply(kBadRequest));
    // Refresh and the push id list stay outside Authenticated: the first exists to replace an
    // access token, the second is asked without a session.
    if (path == kRefreshPath)
        return JsonAnswer(200, Refresh(parameters));
    if (pushIdList)
        return JsonAnswer(200, PushIdList(parameters));
    if (webApi)
        return JsonAnswer(200, Authenticated(parameters, [&webApi](const std::string&, const Json&) {
                              return Reply(kSuccess, *webApi);
                          }));
    if (path == kInvitationPath)
        return JsonAnswer(200, Authenticated(parameters, [this, &request](const std::string& userId, const Json& given) {
                              return InvitationLink(userId, request, given);
                          }));
    // account is a real entry here: a path missing from the table has either been answered above
    // or got the 404.
    return JsonAnswer(200, Authenticated(parameters, account->second));
}

void HubServer::SetClient(std::string id, std::string secret) {
    // Id and secret change under one lock, so a check on another thread cannot see the new id with
    // the old secret.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ClientId = std::move(id);
    m_ClientSecret = std::move(secret);
}

void HubServer::RefuseLogin(const std::string& udid, int code, const std::string& text, std::optional<int64_t> value) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Login looks the device up here and returns this code and text instead of tokens. A second
    // call for the same device replaces the first.
    m_LoginRefusals[udid] = {code, text, value};
}

void HubServer::SetAuthUrl(std::string url) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_AuthUrl = std::move(url);
}

void HubServer::AddVirtualProduct(Json product) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The product must have a "product_id", text or number, because VirtualPurchase reads it
    // without testing that it exists.
    m_VirtualProducts.push_back(std::move(product));
}

void HubServer::SetCash(const std::string& userId, int64_t cash) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Cash[userId] = cash;
}

int64_t HubServer::GetCash(const std::string& userId) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // find rather than the index operator, so asking for a balance does not create one.
    const auto found = m_Cash.find(userId);
    return found != m_Cash.end() ? found->second : 0;
}

Json HubServer::VirtualPurchase(const std::string& userId, const Json& parameters) {
    // The id may come as text or number, and dump turns the number 12 into "12", so both forms
    // meet the product ids as text. The test for presence comes first because indexing a const
    // object by a missing key is not allowed.
    const std::string productId = parameters.contains("productId") ? parameters["productId"].is_string()
                                                                          ? Text(parameters, "productId")
                                                                          : parameters["productId"].dump()
                                                                    : std::string();
    // Held from the balance check to the deduction, so two purchases at once cannot both spend the
    // same cash.
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const Json& product : m_VirtualProducts) {
        const Json& id = product["product_id"];
        if ((id.is_string() ? id.get<std::string>() : id.dump()) != productId)
            continue;
        const int64_t price = product.value("price", int64_t{0});
        // A user without a balance gets an entry of 0 here. A reference, so the subtraction below
        // changes the stored balance.
        int64_t& cash = m_Cash[userId];
        // A price equal to the balance is allowed: 100 cash pays for 100 and leaves 0. On refusal
        // the balance is untouched.
        if (price > cash)
            return Reply(kNotEnoughCash, "not enough cash");
        cash -= price;
        return Reply(kSuccess, Json{{"receipt", {{"price", price}, {"product_id", id}}}});
    }
    return Reply(kUnknownProduct, "unknown product");
}

std::vector<uint8_t> HubServer::IssueReceipt(const std::string& productId) {
    const std::string token = HubAccounts::NewToken();
    // The token's raw bytes are the key, which is what VerifyReceipt has after decoding the
    // client's Base64.
    std::vector<uint8_t> receipt(token.begin(), token.end());
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Receipts[receipt] = productId;
    return receipt;
}

void HubServer::AddSampleProduct(const std::string& name, const std::string& productId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_SampleProducts.emplace_back(name, productId);
}

// "receiptData" is URL-safe Base64, with or without its padding.
Json HubServer::VerifyReceipt(const Json& parameters) {
    if (Text(parameters, "store") != "AppleStore_IAP")
        return Reply(kBadRequest, "unknown store");
    std::string text = Text(parameters, "receiptData");
    // Refused before decoding; the padding count further down also relies on the text having at
    // least two characters.
    if (text.empty())
        return Reply(kReceiptRefused, "receipt refused");
    // Maps the URL-safe characters back to the standard alphabet, the one EVP_DecodeBlock reads.
    for (char& c : text)
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    // The decoder works on groups of four, so missing padding is restored: 22 characters become
    // 24.
    while (text.size() % 4 != 0)
        text += '=';
    // Four characters decode to three bytes, so 24 need 18; the three extra are spare room.
    std::vector<uint8_t> bytes(text.size() / 4 * 3 + 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0)
        return Reply(kReceiptRefused, "receipt refused");
    // EVP_DecodeBlock counts padding as zero bytes. For 24 characters ending in "==" it returns
    // 18, and taking off 2 leaves the 16 real bytes; without this the lookup would miss.
    bytes.resize(static_cast<size_t>(length) - static_cast<size_t>(std::count(text.end() - 2, text.end(), '=')));
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Receipts.find(bytes);
    // A receipt that decodes but was not issued here is a successful check with status false; only
    // an undecodable one is an error. A found receipt stays stored, so it can be verified again.
    if (found == m_Receipts.end())
        return Reply(kSuccess, Json{{"status", false}, {"receipt", Json::object()}});
    return Reply(kSuccess, Json{{"status", true}, {"receipt", {{"product_id", found->second}}}});
}

void HubServer::SetInvitedReward(const std::string& userId, bool rewarded) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_InvitedRewards[userId] = rewarded;
}

bool HubServer::ClientAuthorized(const AssetHostRequest& request) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The whole header is compared, character for character, including the space after the last
    // quote.
    return request.GetHeader("Authorization") ==
           "client_id=\"" + m_ClientId + "\",secret_key=\"" + m_ClientSecret + "\" ";
}

// Returns false with answer untouched when the path is not a sign-in path, which lets Handle go on
// to its other tables.
bool HubServer::HandleSignIn(const std::string& path, const AssetHostRequest& request, const Json& parameters,
                             Json& answer) {
    // Login has two forms on one path: with "authRequest" it spends a grant from the token
    // request, otherwise it goes by the client header. The device change answers 1 when the
    // account moved and 0 when the old id had none, with "keychain" as the new id.
    if (path == "/account/idp/v1/m/auth/external/check")
        answer = ConnectionCheck(request, parameters);
    else if (path == "/account/idp/v1/m/auth/regist")
        answer = Regist(parameters);
    else if (path == "/account/idp/v1/m/auth/login")
        answer = parameters.contains("authRequest") ? BackgroundLogin(parameters) : Login(request, parameters);
    else if (path == "/hub/auth/v1/get_token")
        answer = TokenRequest(request);
    else if (path == "/hub/auth/v1/authurl")
        answer = AuthUrl(parameters);
    else if (path == "/account/idp/v1/leave")
        answer = Leave(request, parameters);
    else if (path == "/account/idp/v1/m/auth/change")
        answer = Reply(kSuccess, m_Devices.Move(Text(parameters, "udid"), Text(parameters, "keychain")) ? 1 : 0);
    else if (path == "/account/iap/v1/verify")
        answer = VerifyReceipt(parameters);
    else if (path == "/account/idp/v1/m/auth/regist/nickname")
        answer = RegistNickname(parameters);
    else
        return false;
    return true;
}

Json HubServer::ConnectionCheck(const AssetHostRequest& request, const Json& parameters) {
    if (!ClientAuthorized(request))
        return Reply(kClientRefused, "client refused");
    const std::optional<std::string> account = m_Devices.AccountOf(Text(parameters, "udid"));
    // The test is for a link of the given type on the device's account, not for a particular
    // external id. An unregistered device answers "none".
    const bool coupled = account && m_Devices.HasLink(Text(parameters, "external_type_name"), *account);
    return Reply(kSuccess, Json{{"status", coupled ? "external" : "none"}});
}

Json HubServer::Regist(const Json& parameters) {
    const std::string udid = Text(parameters, "udid");
    if (udid.empty())
        return Reply(kBadRequest, "udid missing");
    std::optional<std::string> account = m_Devices.AccountOf(udid);
    // Registering a known device again keeps its account and profile, so a client may repeat the
    // call.
    if (!account) {
        account = m_Accounts.AddAccount(
            Json{{"nick_name", ""}, {"age", 0}, {"gender", ""}, {"country", Text(parameters, "country")}});
        m_Devices.Register(udid, *account);
        std::string seeded;
        {
            // The clan id is copied out under the lock and used after it, so m_Mutex is not held
            // while m_Community takes its own. An empty id means no clan to join.
            std::lock_guard<std::mutex> lock(m_Mutex);
            seeded = m_SeededClan;
        }
        if (!seeded.empty())
            m_Community.AddClanMember(seeded, *account);
    }
    const std::string externalId = Text(parameters, "external_id");
    // An external id that already has an account keeps it, even if this device belongs to another.
    // AccountForSignIn will then prefer the linked account to the device's.
    if (!externalId.empty() && !m_Devices.LinkedAccount(Text(parameters, "external_type_name"), externalId))
        m_Devices.Link(Text(parameters, "external_type_name"), externalId, *account);
    return Reply(kSuccess);
}

// The account an external id is linked to, else the device's.
std::string HubServer::AccountForSignIn(const Json& parameters) const {
    const std::string externalId = Text(parameters, "external_id");
    // The request's own type is not consulted: these three are tried in order and the first link
    // wins. Ids linked under another type fall through to the device.
    for (const char* type : {"apple", "kakao", "guest"}) {
        if (externalId.empty())
            break;
        if (const std::optional<std::string> linked = m_Devices.LinkedAccount(type, externalId))
            return *linked;
    }
    // The empty text stands for no account, and Login turns it into an unknown device.
    return m_Devices.AccountOf(Text(parameters, "udid")).value_or("");
}

Json HubServer::Login(const AssetHostRequest& request, const Json& parameters) {
    if (!ClientAuthorized(request))
        return Reply(kClientRefused, "client refused");
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto refused = m_LoginRefusals.find(Text(parameters, "udid"));
        // A set refusal stops the login before tokens are issued or the first login is used up.
        // "value" is added only when one was given.
        if (refused != m_LoginRefusals.end()) {
            Json answer = Reply(refused->second.code, refused->second.text);
            if (refused->second.value)
                answer["value"] = *refused->second.value;
            return answer;
        }
    }
    const std::string userId = AccountForSignIn(parameters);
    // No account and no tokens for the account end in the same answer, unknown device.
    const std::optional<HubTokenPair> pair = userId.empty() ? std::nullopt : m_Accounts.IssueTokens(userId);
    if (!pair)
        return Reply(kUnknownDevice, "unknown device");
    const std::optional<Json> profile = m_Accounts.GetProfile(userId);
    Json result{{"access_token", pair->accessToken},
                {"refresh_token", pair->refreshToken},
                {"user_id", userId},
                {"creation", m_Devices.FirstLogin(userId) ? "1" : "0"}};
    // An empty country is left out of the answer instead of being sent as an empty text.
    if (profile && !Text(*profile, "country").empty())
        result["country"] = Text(*profile, "country");
    if (profile && profile->contains("referrer"))
        result["referrer"] = (*profile)["referrer"];
    return Reply(kSuccess, result);
}

Json HubServer::TokenRequest(const AssetHostRequest& request) {
    // Here the Authorization header is itself a JSON object with "id" and "key", unlike the fixed
    // text ClientAuthorized expects. A malformed header parses to a non-object and is refused.
    const Json credentials = Json::parse(request.GetHeader("Authorization"), nullptr, false);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!credentials.is_object() || Text(credentials, "id") != m_ClientId ||
            Text(credentials, "key") != m_ClientSecret)
            return Reply(kClientRefused, "client refused");
    }
    const std::string grant = HubAccounts::NewToken();
    // No account is known yet, so the grant carries an empty one; BackgroundLogin tests only that
    // the grant exists.
    m_Devices.Grant(grant, "");
    return Reply(kSuccess, grant);
}

// The token request's grant buys a response, which the authentication address on this service
// turns into the device account's pair.
Json HubServer::BackgroundLogin(const Json& parameters) {
    // The grant is gone from here on, even if the device turns out to be unknown, so another
    // attempt needs a new token request.
    if (!m_Devices.Spend(Text(parameters, "authRequest")))
        return Reply(kGrantUnknown, "grant unknown");
    const std::optional<std::string> userId = m_Devices.AccountOf(Text(parameters, "udid"));
    if (!userId)
        return Reply(kUnknownDevice, "unknown device");
    const std::string response = HubAccounts::NewToken();
    // The second grant names the account, so AuthUrl can issue tokens from the response alone.
    m_Devices.Grant(response, *userId);
    std::string authUrl;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Without an address set, the client is sent to this server's own path, which AuthUrl
        // answers.
        authUrl = m_AuthUrl.empty() ? GetURL("/hub/auth/v1/authurl") : m_AuthUrl;
    }
    return Reply(kSuccess, Json{{"authurl", authUrl},
                                {"authResponse", response},
                                {"user_id", *userId},
                                {"creation", m_Devices.FirstLogin(*userId) ? "1" : "0"}});
}

Json HubServer::AuthUrl(const Json& parameters) {
    // Spending makes the response good for one pair of tokens; presenting it again gives
    // kGrantUnknown.
    const std::optional<std::string> userId = m_Devices.Spend(Text(parameters, "response"));
    const std::optional<HubTokenPair> pair = userId ? m_Accounts.IssueTokens(*userId) : std::nullopt;
    if (!pair)
        return Reply(kGrantUnknown, "grant unknown");
    return Reply(kSuccess, Json{{"access_token", pair->accessToken}, {"refresh_token", pair->refreshToken}});
}

Json HubServer::Leave(const AssetHostRequest& request, const Json& parameters) {
    if (!ClientAuthorized(request))
        return Reply(kClientRefused, "client refused");
    std::string userId;
    // An expired token gets the same answer as an unknown one here, whereas Authenticated tells
    // them apart.
    if (m_Accounts.Authenticate(Text(parameters, "access_token"), userId) != HubAccounts::Check::Valid)
        return Reply(kTokenUnknown);
    if (m_LeaveRefused)
        return Reply(kLeaveRefused, "leave refused");
    // Devices and external ids stop naming the account before it is removed, so later sign-ins are
    // not led to an account that is gone.
    m_Devices.Forget(userId);
    m_Accounts.RemoveAccount(userId);
    return Reply(kSuccess);
}

Json HubServer::RegistNickname(const Json& parameters) {
    const std::string udid = Text(parameters, "udid");
    std::optional<std::string> userId = m_Devices.AccountOf(udid);
    // If no device has this id, it is tried as an external id, first as "apple", then as "kakao".
    // An account already found is kept.
    for (const char* type : {"apple", "kakao"}) {
        if (!userId)
            userId = m_Devices.LinkedAccount(type, udid);
    }
    if (!userId)
        return Reply(kUnknownDevice, "unknown device");
    m_Accounts.UpdateProfile(*userId, "nick_name", Text(parameters, "nick_name"));
    return Reply(kSuccess);
}

Json HubServer::Refresh(const Json& parameters) {
    // Both tokens of the old pair are handed over, and a refusal is answered without a result.
    const std::optional<HubTokenPair> pair =
        m_Accounts.Refresh(Text(parameters, "refresh_token"), Text(parameters, "access_token"));
    if (!pair)
        return Reply(kRefreshRefused);
    return Reply(kSuccess, Json{{"access_token", pair->accessToken}, {"refresh_token", pair->refreshToken}});
}

Json HubServer::Authenticated(const Json& parameters, const AccountHandler& handler) {
    std::string userId;
    // Expiry has a code of its own, so the client can tell it from an unknown token. The handler
    // runs only for a valid token, with userId filled in by the check.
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
    // The target comes from the parameters, not from a session.
    for (const std::string& id : m_Social.PushIds(Text(parameters, "target_sp_id")))
        ids.push_back(id);
    return Reply(kSuccess, Json{{"pushID_list", ids}});
}

Json HubServer::SendMessage(const std::string& userId, const Json& parameters) {
    const std::vector<std::string> pushIds = Texts(parameters, "pushID_list");
    const std::optional<std::string> receiver = m_Social.ReceiverOf(pushIds);
    // Both cases are refused before anything is delivered: an empty list, and ids for which
    // ReceiverOf finds no receiver.
    if (pushIds.empty() || !receiver)
        return Reply(kPushRefused);
    Json message = Json::object();
    // The four fields are present in every message; one that is missing or not a text becomes the
    // empty text.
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
        // find is called only on an object. A network that is malformed or has no "user" array is
        // skipped, and the others still count.
        const auto users = network.is_object() ? network.find("user") : network.end();
        if (!network.is_object() || users == network.end() || !users->is_array())
            continue;
        for (const Json& record : *users) {
            if (!record.is_object() || Text(record, "user_id").empty())
                continue;
            // Hashes are matched one at a time because the answer needs the "local_id" of the
            // record each came from. Records are not merged, so a repeated hash gives repeated
            // ids.
            if (!m_Social.MatchPhoneHashes(userId, {Text(record, "user_id")}).empty())
                localIds.push_back(Text(record, "local_id"));
        }
    }
    return localIds;
}

Json HubServer::Reward(const std::string& userId, const Json& parameters) {
    std::string inviter;
    // CreditInvitation fills inviter, which is sent both for a new credit and for one given
    // before.
    switch (m_Social.CreditInvitation(userId, Text(parameters, "recommend_code"), inviter)) {
    case HubSocial::Reward::Credited: return Reply(kSuccess, Json{{"fr_user_id", inviter}});
    case HubSocial::Reward::UnknownCode: return Reply(kRewardCodeUnknown);
    case HubSocial::Reward::OwnCode: return Reply(kRewardOwnCode);
    case HubSocial::Reward::AlreadyCredited: return Reply(kRewardAlreadyCredited, Json{{"fr_user_id", inviter}});
    }
    // Reached only by a result that none of the cases names.
    return Reply(kBadRequest);
}

Json HubServer::Profiles(const std::vector<std::string>& userIds) const {
    Json profiles = Json::array();
    for (const std::string& id : userIds) {
        const std::optional<Json> profile = m_Accounts.GetProfile(id);
        // Ids without a profile are left out, so the list can be shorter than userIds; the order
        // is kept.
        if (profile)
            profiles.push_back(*profile);
    }
    return profiles;
}

} // namespace Orvex
