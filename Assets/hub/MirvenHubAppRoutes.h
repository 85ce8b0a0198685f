// Assets/hub/MirvenHubAppRoutes.h
#pragma once
// What the application controller does with opened URLs and remote notifications once the hub is
// in: URLs go to the social client or the hub SDK their scheme names, the push token to the hub SDK,
// and a remote notification to the scripts as "onIOSPushMessage".
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {
class Application;
class PropertyValue;
} // namespace Orvex

namespace Game {

class MirvenHubAppRoutes {
public:
    // By the scheme's first letters: "fb" the Facebook session, "mh" the hub SDK, "wx" the WeChat
    // client, then a Kakao link callback; anything else is declined.
    static bool openURL(const std::string& url, const std::string* sourceApplication);
    static void didRegisterUserNotificationSettings(Orvex::Application& application);
    static void didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& token);
    static void didFailToRegisterForRemoteNotificationsWithError(const std::string& error);
    static void didReceiveRemoteNotification(const Orvex::PropertyValue& payload);
    // Both actions a notification offers, "declineAction" and "answerAction", leave everything as it is.
    static void handleActionWithIdentifier(const std::string&) {}
};

} // namespace Game
