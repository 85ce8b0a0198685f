// Assets/startup/MirvenAPIListener.cpp: the start-up's answers from the hub.
#include "Assets/startup/VUXMirvenHubListener.h"

#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/startup/RequiredObject.h"
#include "Assets/net/Components/AuthConnector.h"
#include "OrvexEngine/Api/Application.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <charconv>
#include <optional>
#include <nlohmann/json.hpp>

namespace Game {

namespace {

constexpr int64_t kQuitStatus = 954;
constexpr int64_t kSuccessStatus = 1000;

nlohmann::json ParseBody(const std::string& msg) {
    return nlohmann::json::parse(msg, nullptr, false);
}

// The hub login's Retry dialog: its button logs in again. Without an integer status code the text
// names no code.
void ShowFailedToLogin(const nlohmann::json& body) {
    const bool hasCode = body.is_object() && body.contains("statusCode") && body["statusCode"].is_number_integer();
    const std::string text =
        hasCode ? "Failed to login.\nErrorcode : " + std::to_string(body["statusCode"].get<int64_t>()) : "Failed to login.";
    GameManager& game = RequiredObject(GameManager::GetInstance());
    game.SetHubState(GameManagerState::MirvenHubLogin);
    InitialDialogController& dialog = RequiredObject(game.dialog);
    OrvexEngine::ScriptBehaviour(&dialog).gameObject().SetActive(true);
    dialog.ShowMessage(Orvex::ManagedStringFromUTF8(text.c_str()), Orvex::ManagedStringFromUTF8("Retry"));
}

std::optional<int64_t> DecimalID(const std::string& id) {
    int64_t value = 0;
    if (std::from_chars(id.data(), id.data() + id.size(), value).ptr != id.data() + id.size() || id.empty())
        return std::nullopt;
    return value;
}

// "user_id" as the decimal text of the hub id: a text as it stands, an integer as its decimal
// value; any other value is no id at all.
std::optional<std::string> UserIDText(const nlohmann::json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return value.is_number_unsigned() ? std::to_string(value.get<uint64_t>()) : std::to_string(value.get<int64_t>());
    return std::nullopt;
}

// Another hub user than the one signed in: its id and token, then the whole re-login.
void SwitchUser(int64_t playerID, bool directReLogin) {
    AuthConnector::playerID = playerID;
    AuthConnector::mirvenAccessToken = MirvenHubPlugin::GetAccessToken().value_or("");
    GameManager::isDirectReLogin = directReLogin;
    GameManager::ReLogin();
}

} // namespace

void VUXMirvenHubListener::MirvenAPIListener::onInitialize(const std::string&) {
    MirvenHubPlugin::MirvenStopSession();
    MirvenHubPlugin::MirvenStartSession();
    MirvenHubPlugin::OpenUrl();
    GameManager& game = RequiredObject(GameManager::GetInstance());
    game.ShowTitleLogo();
    game.CheckNetwork();
}

// Start-up would otherwise stall here with nothing shown.
void VUXMirvenHubListener::MirvenAPIListener::onFailedToInitialize(const std::string& msg) {
    ShowFailedToLogin(ParseBody(msg));
}

void VUXMirvenHubListener::MirvenAPIListener::onValidSession(const std::string&) {
    MirvenHubPlugin::GooglePlayOnStart();
    MirvenHubPlugin::LocalUser();
}

void VUXMirvenHubListener::MirvenAPIListener::onInvalidSession(const std::string&) {
    PartytrackPlugIn::SendEvent(PartytrackPlugIn::FIRST_MIRVEN_LOGIN_START);
    MirvenHubPlugin::Login();
}

void VUXMirvenHubListener::MirvenAPIListener::onLogin(const std::string&) {
    PartytrackPlugIn::SendEvent(PartytrackPlugIn::FIRST_MIRVEN_LOGIN_END);
    GameManager::isGameCenterReLogin = AuthConnector::playerID != 0;
    MirvenHubPlugin::LocalUser();
}

void VUXMirvenHubListener::MirvenAPIListener::onFailedToLogin(const std::string& msg) {
    const nlohmann::json body = ParseBody(msg);
    if (body.is_object() && body.contains("statusCode") && body["statusCode"].is_number_integer() &&
        body["statusCode"].get<int64_t>() == kQuitStatus) {
        if (VUXMirvenHubListener::quitApplication)
            VUXMirvenHubListener::quitApplication();
        else
            OrvexEngine::Application::Quit();
        return;
    }
    ShowFailedToLogin(body);
}

// The local user's hub id, token and nickname; after a login with a player known already, the
// same player ends there and another one switches at once.
void VUXMirvenHubListener::MirvenAPIListener::onLocalUser(const std::string& msg) {
    const nlohmann::json body = ParseBody(msg);
    if (!body.is_object())
        return;
    if (body.contains("result")) {
        const nlohmann::json& user = body["result"];
        if (!user.is_object())
            return;
        if (user.contains("user_id")) {
            const std::optional<std::string> id = UserIDText(user["user_id"]);
            if (!id) {
                ShowFailedToLogin(body);
                return;
            }
            VUXMirvenHubListener::hubPlayerID = *id;
            const std::optional<int64_t> playerID = DecimalID(*id);
            if (!playerID)
                return;
            if (GameManager::isGameCenterReLogin) {
                if (*playerID != AuthConnector::playerID)
                    SwitchUser(*playerID, true);
                return;
            }
            AuthConnector::playerID = *playerID;
            AuthConnector::mirvenAccessToken = MirvenHubPlugin::GetAccessToken().value_or("");
        }
        if (user.contains("nick_name") && user["nick_name"].is_string())
            GameManager::mirvenHubNickName = user["nick_name"].get<std::string>();
    }
    RequiredObject(GameManager::GetInstance()).SetDescription(Orvex::ManagedStringFromUTF8("Login Complete."));
    const std::string country = MirvenHubPlugin::GetCountry().value_or("");
    GameManager::SetCountryGroup(country);
    if (AuthConnector* auth = AuthConnector::GetInstance())
        auth->SetCountryCode(Orvex::ManagedStringFromUTF8(country.c_str()));
    MirvenHubPlugin::QueryInvitedUserReward();
}

// Start-up would otherwise stall here with nothing shown.
void VUXMirvenHubListener::MirvenAPIListener::onFailedToLocalUser(const std::string& msg) {
    ShowFailedToLogin(ParseBody(msg));
}

void VUXMirvenHubListener::MirvenAPIListener::onQueryInvitedUserReward(const std::string& msg) {
    const nlohmann::json body = ParseBody(msg);
    if (!body.is_object())
        return;
    if (body.contains("result")) {
        if (!body["result"].is_boolean())
            return;
        AuthConnector::isInvitedUser = body["result"].get<bool>();
    }
    RequiredObject(GameManager::GetInstance()).CheckAssetBundle();
}

void VUXMirvenHubListener::MirvenAPIListener::onSystemPopup(const std::string&) {
    GameManager::ReLogin();
}

void VUXMirvenHubListener::MirvenAPIListener::onLogout(const std::string&) {
    GameManager::ReLogin();
}

// The login guide's answer: a sign-in to another hub user than the one before switches to it.
void VUXMirvenHubListener::MirvenAPIListener::onShowLoginGuidePage(const std::string& msg) {
    const nlohmann::json body = ParseBody(msg);
    if (!body.is_object() || !body.contains("statusCode") || !body["statusCode"].is_number_integer() ||
        body["statusCode"].get<int64_t>() != kSuccessStatus || !body.contains("result"))
        return;
    const nlohmann::json& result = body["result"];
    if (!result.is_object())
        return;
    const auto text = [&](const char* name) {
        return result.contains(name) && result[name].is_string() ? std::optional(result[name].get<std::string>())
                                                                  : std::nullopt;
    };
    const std::optional<std::string> oldUserId = text("oldUserId");
    const std::optional<std::string> newUserId = text("newUserId");
    if (!oldUserId || !newUserId || *oldUserId == *newUserId)
        return;
    if (const std::optional<int64_t> playerID = DecimalID(*newUserId))
        SwitchUser(*playerID, true);
}

void VUXMirvenHubListener::MirvenAPIListener::onReconnectRequired(const std::string&) {
    GameManager::ReLogin();
}

} // namespace Game
