// Assets/startup/MirvenAPIListener.cpp: the start-up's answers from the hub.
#include "Assets/startup/VUXMirvenHubListener.h"

#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/RequiredObject.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace Game {

void VUXMirvenHubListener::MirvenAPIListener::onInitialize(const std::string&) {
    MirvenHubPlugin::MirvenStopSession();
    MirvenHubPlugin::MirvenStartSession();
    GameManager& game = RequiredObject(GameManager::GetInstance());
    game.ShowTitleLogo();
    game.CheckNetwork();
}

void VUXMirvenHubListener::MirvenAPIListener::onLogin(const std::string&) {
    GameManager::isGameCenterReLogin = !VUXMirvenHubListener::hubPlayerID.empty();
    MirvenHubPlugin::LocalUser();
}

namespace {

// The hub id (a decimal text, else 0) and its token.
void StoreHubUser(const std::string& id) {
    int64_t playerID = 0;
    if (std::from_chars(id.data(), id.data() + id.size(), playerID).ptr != id.data() + id.size())
        playerID = 0;
    AuthConnector::playerID = playerID;
    VUXMirvenHubListener::hubPlayerID = id;
    AuthConnector::mirvenAccessToken = MirvenHubPlugin::GetAccessToken().value_or("");
}

} // namespace

// The first login's part of the local user: the hub user, the nickname. After a login with a user
// known already, only another user goes on, straight into a re-login.
void VUXMirvenHubListener::MirvenAPIListener::onLocalUser(const std::string& msg) {
    const nlohmann::json body = nlohmann::json::parse(msg, nullptr, false);
    const nlohmann::json* user = body.is_object() && body.contains("result") && body["result"].is_object()
                                     ? &body["result"]
                                     : nullptr;
    const bool hasId = user != nullptr && user->contains("user_id");
    const std::string id = hasId && (*user)["user_id"].is_string() ? (*user)["user_id"].get<std::string>() : "";
    if (GameManager::isGameCenterReLogin) {
        if (id == VUXMirvenHubListener::hubPlayerID)
            return;
        StoreHubUser(id);
        GameManager::isDirectReLogin = true;
        GameManager::ReLogin();
        return;
    }
    if (hasId)
        StoreHubUser(id);
    if (user != nullptr && user->contains("nick_name") && (*user)["nick_name"].is_string())
        GameManager::mirvenHubNickName = (*user)["nick_name"].get<std::string>();
    RequiredObject(GameManager::GetInstance()).SetDescription(Orvex::ManagedStringFromUTF8("Login Complete."));
    GameManager::SetCountryGroup(MirvenHubPlugin::GetCountry().value_or(""));
    MirvenHubPlugin::QueryInvitedUserReward();
}

void VUXMirvenHubListener::MirvenAPIListener::onQueryInvitedUserReward(const std::string&) {
    RequiredObject(GameManager::GetInstance()).CheckAssetBundle();
}

void VUXMirvenHubListener::MirvenAPIListener::onSystemPopup(const std::string&) {
    GameManager::ReLogin();
}

void VUXMirvenHubListener::MirvenAPIListener::onLogout(const std::string&) {
    GameManager::ReLogin();
}

void VUXMirvenHubListener::MirvenAPIListener::onShowLoginGuidePage(const std::string&) {
    GameManager::ReLogin();
}

void VUXMirvenHubListener::MirvenAPIListener::onReconnectRequired(const std::string&) {
    GameManager::ReLogin();
}

} // namespace Game
