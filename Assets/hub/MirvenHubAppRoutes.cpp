// Assets/hub/MirvenHubAppRoutes.cpp
#include "Assets/hub/MirvenHubAppRoutes.h"

#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/WeChatManager.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/PropertyValue.h"
#include "Platform/SocialClients/KakaoLinkSession.h"
#include "Platform/SocialClients/SocialClientUrls.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

#include <optional>

namespace Game {
namespace {

using Json = MirvenHubBridge::Json;

// Routes opened URLs and push notification events from the application to the client that handles
// them. An opened URL goes to the first client whose prefix fits, and that client's answer is
// returned. Registration runs in order: accepted settings lead to a request for remote
// notifications, and the resulting token goes to the hub client if one exists. A received payload
// is turned into JSON and sent to the scripts through the bridge's handler object.
bool Begins(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// A push payload comes as JSON, so it holds no bytes; bytes would read as null.
Json ToJson(const Orvex::PropertyValue& value) {
    using Type = Orvex::PropertyValue::Type;
    switch (value.GetType()) {
    case Type::Bool:
        // The accessors are dereferenced without a check, which holds because GetType() has
        // already named the matching kind.
        return *value.AsBool();
    case Type::Integer:
        return *value.AsInteger();
    case Type::Real:
        return *value.AsReal();
    case Type::String:
        return *value.AsString();
    case Type::Array: {
        Json array = Json::array();
        for (const Orvex::PropertyValue& element : *value.AsArray())
            array.push_back(ToJson(element));
        return array;
    }
    case Type::Dictionary: {
        Json object = Json::object();
        // Nested values are converted by the same function, so {"aps":{"badge":3}} keeps its shape
        // at any depth.
        for (const auto& [key, element] : *value.AsDictionary())
            object[key] = ToJson(element);
        return object;
    }
    default:
        return nullptr;
    }
}

} // namespace

// The first matching prefix decides: if its client declines the URL, the later tests aren't tried.
// The source application may be null; the bridge then gets an empty text and the hub client an
// absent value.
bool MirvenHubAppRoutes::openURL(const std::string& url, const std::string* sourceApplication) {
    const std::string scheme = Orvex::SchemeOf(url);
    if (Begins(url, "fb"))
        return MirvenHubBridge::instance().openURL(url, sourceApplication ? *sourceApplication : std::string());
    if (Begins(scheme, "mh")) {
        Mirven::MVAuth* auth = Mirven::MVAuth::sharedAuth();
        const std::optional<std::string> source =
            sourceApplication ? std::optional<std::string>(*sourceApplication) : std::nullopt;
        // False while no shared hub client has been set, so the URL is reported as not handled.
        return auth != nullptr && auth->handleOpenURL(url, source);
    }
    if (Begins(scheme, "wx"))
        return WeChatManager::handleOpenURL(url);
    if (Orvex::KakaoLinkSession::IsKakaoLinkCallback(url)) {
        // The callback is only logged, yet it counts as handled.
        Mirven::MirvenLog::log("KakaoLink callback! query string: %s", Orvex::QueryOf(url).c_str());
        return true;
    }
    return false;
}

void MirvenHubAppRoutes::didRegisterUserNotificationSettings(Orvex::Application& application) {
    Mirven::MirvenLog::log("didRegisterUserNotificationSettings");
    application.RegisterForRemoteNotifications();
}

void MirvenHubAppRoutes::didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& token) {
    Mirven::MVAuth* auth = Mirven::MVAuth::sharedAuth();
    // Until the bridge's initialize() has set the shared client there is nobody to hand the token
    // to, so the call ends here.
    if (auth == nullptr) {
        Mirven::MirvenLog::log("regist deviceToken: no hub client yet");
        return;
    }
    // The hub client keeps the token as hex and masks it in the log from then on.
    auth->registDeviceToken(token);
    Mirven::MirvenLog::log("regist deviceToken:%s", auth->getDeviceToken().value_or("").c_str());
}

void MirvenHubAppRoutes::didFailToRegisterForRemoteNotificationsWithError(const std::string& error) {
    Mirven::MirvenLog::log("Regist APNS - Fail , error : %s", error.c_str());
}

void MirvenHubAppRoutes::didReceiveRemoteNotification(const Orvex::PropertyValue& payload) {
    MirvenHubBridge& bridge = MirvenHubBridge::instance();
    // The payload sits under "result", as in the bridge's own answers, but without a status code:
    // {"result":{"aps":{"badge":3}}}.
    const std::string text = MirvenHubBridge::dictionaryToString(Json{{"result", ToJson(payload)}});
    OrvexSendMessage(bridge.handler().c_str(), "onIOSPushMessage", text.c_str());
}

} // namespace Game
