// Assets/startup/MirvenAPICallbackMgr.cpp
#include "Assets/startup/MirvenAPICallbackMgr.h"

#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/RequiredObject.h"
#include "Assets/startup/VUXMirvenHubListener.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace Game {

// Carries the start-up through the hub's callbacks, each one starting the next step.
// Initialization restarts the session and checks the network, a login asks for the local user, and
// the local user's answer fills the player's identity and queries the invitation reward. That
// query's answer starts the asset bundle check. The identity is kept in static members of other
// classes, so it has to be stored before the later steps read it.
void MirvenAPICallbackMgr::onInitialize(Orvex::ManagedString*) {
    MirvenHubPlugin::MirvenStopSession();
    MirvenHubPlugin::MirvenStartSession();
    RequiredObject(GameManager::GetInstance()).CheckNetwork();
}

void MirvenAPICallbackMgr::onLogin(Orvex::ManagedString*) {
    MirvenHubPlugin::LocalUser();
}

// The first login's part of the local user: the hub id (a decimal text, else 0), its token, the
// nickname.
void MirvenAPICallbackMgr::onLocalUser(Orvex::ManagedString* msg) {
    // With exceptions turned off, unreadable text gives a discarded value that is no object, so
    // the identity is left as it was and the steps below still run.
    const nlohmann::json body = nlohmann::json::parse(Orvex::ManagedStringToUTF8(msg), nullptr, false);
    if (body.is_object() && body.contains("result") && body["result"].is_object()) {
        const nlohmann::json& user = body["result"];
        if (user.contains("user_id")) {
            const std::string id = user["user_id"].is_string() ? user["user_id"].get<std::string>() : "";
            int64_t playerID = 0;
            // The whole text must be digits: "123" gives 123, while "12a" stops at the letter and
            // gives 0. Empty text and a number too large for int64_t also leave 0.
            if (std::from_chars(id.data(), id.data() + id.size(), playerID).ptr != id.data() + id.size())
                playerID = 0;
            AuthConnector::playerID = playerID;
            // The id is kept as text too, unchanged even when its number became 0.
            VUXMirvenHubListener::hubPlayerID = id;
            AuthConnector::mirvenAccessToken = MirvenHubPlugin::GetAccessToken();
        }
        if (user.contains("nick_name") && user["nick_name"].is_string())
            GameManager::mirvenHubNickName = user["nick_name"].get<std::string>();
    }
    RequiredObject(GameManager::GetInstance()).SetDescription(Orvex::ManagedStringFromUTF8("Login Complete."));
    GameManager::SetCountryGroup(MirvenHubPlugin::GetCountry());
    MirvenHubPlugin::QueryInvitedUserReward();
}

void MirvenAPICallbackMgr::onQueryInvitedUserReward(Orvex::ManagedString*) {
    RequiredObject(GameManager::GetInstance()).CheckAssetBundle();
}

} // namespace Game
