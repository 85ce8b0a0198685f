// Tools/HubServer/HubServer.h
#pragma once
#include "Tools/AssetHost/AssetHost.h"
#include "Tools/HubServer/HubAccounts.h"
#include "Tools/HubServer/HubAnalytics.h"
#include "Tools/HubServer/HubCommunity.h"
#include "Tools/HubServer/HubDevices.h"
#include "Tools/HubServer/HubSocial.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orvex {

// The project's own hub service on 127.0.0.1: an HTTPS asset host, with its fresh self-signed
// certificate that only a client told to trust it accepts, whose every request this service
// answers. It speaks the hub's JSON ({"error": code, "result": ...}, 1000 for success), keeps
// every request, and enforces what the client only assumes: a token names its account, and an
// account reads only its own data.
class HubServer {
public:
    using Json = nlohmann::ordered_json;

    static constexpr int kSuccess = 1000;
    static constexpr int kTokenExpired = 3401;
    static constexpr int kTokenUnknown = 3402;
    static constexpr int kRefreshRefused = 3403;
    // A push to ids that are unknown or not all of one account.
    static constexpr int kPushRefused = 3404;
    static constexpr int kBadRequest = 9001;
    // Answers of a reward query: no account has the recommend code, it is the asker's own, or the
    // asker was credited to an inviter before (named in the result's "fr_user_id").
    static constexpr int kRewardCodeUnknown = 5500;
    static constexpr int kRewardOwnCode = 5501;
    static constexpr int kRewardAlreadyCredited = 5502;
    // The client credentials of "Authorization" are not the application's.
    static constexpr int kClientRefused = 3100;
    // A login of a device the hub does not know.
    static constexpr int kUnknownDevice = 5101;
    static constexpr int kLeaveRefused = 5200;
    static constexpr int kGrantUnknown = 3405;

    explicit HubServer(double accessLifetimeSeconds = 3600.0);

    bool IsRunning() const { return m_Host.IsRunning(); }
    uint16_t GetPort() const { return m_Host.GetPort(); }
    // The base URL followed by the path, which starts with "/".
    std::string GetURL(const std::string& path) const { return m_Host.GetURL(path); }
    const std::string& GetCertificatePEM() const { return m_Host.GetCertificatePEM(); }
    HubAccounts& Accounts() { return m_Accounts; }
    HubSocial& Social() { return m_Social; }
    HubDevices& Devices() { return m_Devices; }
    HubCommunity& Community() { return m_Community; }
    HubAnalytics& Analytics() { return m_Analytics; }
    // The application's credentials that "Authorization" must name ("game", "secret" unless set).
    void SetClient(std::string id, std::string secret);
    // The device's logins are refused with the code, the text and the extra "value".
    void RefuseLogin(const std::string& udid, int code, const std::string& text, std::optional<int64_t> value);
    void RefuseLeave(bool refused) { m_LeaveRefused = refused; }
    // The authentication address the background sign-in is sent to (this service's own by default).
    void SetAuthUrl(std::string url);
    // The virtual store: its products ("product_id", "title", "description", "price", "locale") and
    // each account's cash, which a purchase debits; one beyond the cash is refused.
    void AddVirtualProduct(Json product);
    void SetCash(const std::string& userId, int64_t cash);
    int64_t GetCash(const std::string& userId) const;
    // Receipts this service issued, which its verification accepts.
    std::vector<uint8_t> IssueReceipt(const std::string& productId);
    // The sample game server's products: a name and its product identifier.
    void AddSampleProduct(const std::string& name, const std::string& productId);
    static constexpr int kReceiptRefused = 6003;
    static constexpr int kNotEnoughCash = 6001;
    static constexpr int kUnknownProduct = 6002;
    // What the reward check answers an account (false unless set).
    void SetInvitedReward(const std::string& userId, bool rewarded);
    std::vector<AssetHostRequest> GetRequests() const { return m_Host.GetRequests(); }

    // The social and notice side: the system pop-up's answer ("system_popup_id" 0 unless set), the
    // chat server's address, event banners, the board's newest article time, web APIs by path,
    // whether the install-referrer check finds a referrer, each account's rejoin limit and the
    // invitation text.
    void SetSystemPopup(Json popup);
    void SetChatDomain(std::string domain, int port);
    // The game clan every account registered from then on is a member of: a local run's stand-in
    // for the game servers telling the hub who is in which clan.
    void SetSeededClan(std::string clanId);
    void AddEventBanner(Json banner);
    void SetBoardArticleTime(int64_t time);
    // The board's categories as the pages' request lists them, each with its "category_id" and the
    // "last_time" of its newest article.
    void SetBoardCategories(Json categories);
    void AddWebApi(const std::string& path, Json result);
    void SetReferrerFound(bool found) { m_ReferrerFound = found; }
    void SetRejoinLimit(const std::string& userId, uint64_t limit);
    void SetInvitationText(std::string text);
    // The profile picture an account uploaded: its file name and size in pixels.
    struct Picture {
        std::string fileName;
        uint32_t width = 0;
        uint32_t height = 0;
    };
    std::optional<Picture> GetPicture(const std::string& userId) const;
    static constexpr int kPictureRefused = 5900;
    // Every later request of the path gets this answer as it stands (a test's odd answer).
    void OverrideAnswer(const std::string& path, Json answer);
    // The path's own answers again.
    void DropOverride(const std::string& path);
    static constexpr int kFriendRequestUnknown = 5400;
    static constexpr int kSmsCodeRefused = 5600;
    static constexpr int kNotClanMember = 5700;
    static constexpr int kFederateCodeUnknown = 5800;
    // An invitation to a number that is a hub user's already.
    static constexpr int kInviteeIsMember = 5101;

private:
    // Answers for the account the request's access token names.
    using AccountHandler = std::function<Json(const std::string& userId, const Json& parameters)>;

    // Paths answered without an account: the client's credentials or nothing at all.
    using OpenHandler = std::function<Json(const AssetHostRequest& request, const Json& parameters)>;

    AssetHostBehaviour Handle(const AssetHostRequest& request);
    void AddCommunityPaths();
    void AddPagePaths();
    void AddAnalyticsPaths();
    std::optional<Json> WebApiResult(const std::string& path) const;
    void AddTimelinePaths();
    Json UploadPicture(const std::string& userId, const Json& parameters);
    Json InvitationLink(const std::string& userId, const AssetHostRequest& request, const Json& parameters);
    Json SocialFriends(const std::string& userId, const Json& parameters);
    Json Refresh(const Json& parameters);
    Json Authenticated(const Json& parameters, const AccountHandler& handler);
    Json PushIdList(const Json& parameters);
    Json SendMessage(const std::string& userId, const Json& parameters);
    Json Profiles(const std::vector<std::string>& userIds) const;
    Json HubUsersAmong(const std::string& userId, const Json& parameters);
    Json Reward(const std::string& userId, const Json& parameters);
    // The sign-in paths, which carry no access token.
    bool HandleSignIn(const std::string& path, const AssetHostRequest& request, const Json& parameters, Json& answer);
    bool ClientAuthorized(const AssetHostRequest& request) const;
    Json ConnectionCheck(const AssetHostRequest& request, const Json& parameters);
    Json Regist(const Json& parameters);
    Json Login(const AssetHostRequest& request, const Json& parameters);
    Json BackgroundLogin(const Json& parameters);
    Json TokenRequest(const AssetHostRequest& request);
    Json AuthUrl(const Json& parameters);
    Json Leave(const AssetHostRequest& request, const Json& parameters);
    Json RegistNickname(const Json& parameters);
    Json VirtualPurchase(const std::string& userId, const Json& parameters);
    Json VerifyReceipt(const Json& parameters);
    std::string AccountForSignIn(const Json& parameters) const;

    struct Refusal {
        int code = 0;
        std::string text;
        std::optional<int64_t> value;
    };

    std::map<std::string, AccountHandler> m_AccountPaths;
    std::map<std::string, OpenHandler> m_OpenPaths;
    Json m_SystemPopup = Json{{"system_popup_id", 0}};
    std::string m_ChatDomain = "127.0.0.1";
    int m_ChatPort = 5222;
    std::string m_SeededClan;
    Json m_EventBanners = Json::array();
    int64_t m_BoardArticleTime = 0;
    Json m_BoardCategories = Json::array();
    std::map<std::string, Json> m_WebApis;
    std::map<std::string, Json> m_Overrides;
    std::map<std::string, Picture> m_Pictures;
    std::atomic<bool> m_ReferrerFound{false};
    std::map<std::string, uint64_t> m_RejoinLimits;
    std::string m_InvitationText = "Race with me!";
    mutable std::mutex m_Mutex;
    std::string m_ClientId = "game";
    std::string m_ClientSecret = "secret";
    std::map<std::string, Refusal> m_LoginRefusals;
    std::string m_AuthUrl;
    Json m_VirtualProducts = Json::array();
    std::map<std::vector<uint8_t>, std::string> m_Receipts;
    std::vector<std::pair<std::string, std::string>> m_SampleProducts;
    std::map<std::string, int64_t> m_Cash;
    std::map<std::string, bool> m_InvitedRewards;
    std::atomic<bool> m_LeaveRefused{false};
    HubDevices m_Devices;
    HubAccounts m_Accounts;
    HubSocial m_Social;
    HubCommunity m_Community;
    HubAnalytics m_Analytics;
    AssetHost m_Host;
};

} // namespace Orvex
