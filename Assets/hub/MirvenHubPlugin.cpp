// Assets/hub/MirvenHubPlugin.cpp
#include "Assets/hub/MirvenHubPlugin.h"

#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

#include <nlohmann/json.hpp>

namespace Game {
namespace {

struct DeviceFacts {
    std::optional<std::string> language;
    std::string country = "KR";
    bool initialized = false;
    std::string storeType;
    std::string appVersion;
    std::string nickName = "local";
};

DeviceFacts& Facts() {
    static DeviceFacts facts;
    return facts;
}

void Answer(const char* operation, const char* body) {
    OrvexSendMessage(kHubCallbackObject, operation, body);
}

} // namespace

// The client id and key are the settings' and go no further until the hub SDK is bridged.
void MirvenHubPlugin::Initialize(const std::string&, const std::string&, const std::string& storeType,
                                 const std::string& appVersion, bool) {
    Facts().initialized = true;
    Facts().storeType = storeType;
    Facts().appVersion = appVersion;
    Answer("onInitialize", "");
}

void MirvenHubPlugin::Login() {
    Answer("onLogin", R"({"result":"request success","statusCode":1000})");
}

// One local account, the same on every run but for the nickname the game gave it.
void MirvenHubPlugin::LocalUser() {
    const std::string body = R"({"result":{"user_id":"1","nick_name":)" + nlohmann::json(Facts().nickName).dump() +
                             R"(},"statusCode":1000})";
    Answer("onLocalUser", body.c_str());
}

void MirvenHubPlugin::ModifyNickName(const std::string& nickName) {
    Facts().nickName = nickName;
}

const std::string& MirvenHubPlugin::GetNickName() {
    return Facts().nickName;
}

void MirvenHubPlugin::QueryInvitedUserReward() {
    Answer("onQueryInvitedUserReward", R"({"result":false,"statusCode":1000})");
}

const std::optional<std::string>& MirvenHubPlugin::GetLanguage() {
    return Facts().language;
}

const std::string& MirvenHubPlugin::GetCountry() {
    return Facts().country;
}

void MirvenHubPlugin::SetLanguage(const std::string& language) {
    Facts().language = language;
}

void MirvenHubPlugin::SetCountry(const std::string& country) {
    Facts().country = country;
}

bool MirvenHubPlugin::IsInitialized() {
    return Facts().initialized;
}

const std::string& MirvenHubPlugin::GetInitializedStoreType() {
    return Facts().storeType;
}

const std::string& MirvenHubPlugin::GetInitializedVersion() {
    return Facts().appVersion;
}

} // namespace Game
