// Assets/hub/Tests/MirvenHubAppRoutesTests.cpp
// Opened URLs routed by their scheme to the Facebook session, the hub client, the WeChat client and
// the Kakao link session; a remote notification reaching the scripts and the push token the hub
// client, masked in the log.
#include "Assets/hub/MirvenHubAppRoutes.h"
#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/Tests/HubBridgeScene.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Platform/AppFramework/PropertyValue.h"
#include "Platform/SocialClients/FacebookSession.h"
#include "Platform/SocialClients/WeChatApi.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"

namespace Game {
namespace {

using Json = nlohmann::ordered_json;

class HubAppRoutes : public HubBridgeScene {
protected:
    void SetUp() override {
        HubBridgeScene::SetUp();
        Orvex::WriteTestFile(m_Folder.Path("app/Info.plist"),
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                             "<key>CFBundleIdentifier</key><string>com.example.racer</string>\n"
                             "<key>FacebookAppID</key><string>4242</string>\n"
                             "<key>WECHAT_APP_KEY</key><string>wx77</string>\n"
                             "<key>KAKAO_APP_KEY</key><string>k9</string>\n"
                             "</dict>\n</plist>\n");
        Orvex::FacebookSession::Reset();
        Orvex::FacebookSession::SetActiveSession(std::make_shared<Orvex::FacebookSession>());
        Orvex::WeChatApi::Shared().Reset();
        Initialize();
    }
};

TEST_F(HubAppRoutes, URLsGoWhereTheirSchemeBegins) {
    const std::string source = "com.example.browser";
    EXPECT_TRUE(MirvenHubAppRoutes::openURL("fb4242://authorize#access_token=t", &source));
    EXPECT_FALSE(MirvenHubAppRoutes::openURL("fb1://authorize", nullptr));
    EXPECT_EQ(Orvex::FacebookSession::HandledURLs(),
              (std::vector<std::string>{"fb4242://authorize#access_token=t", "fb1://authorize"}));

    EXPECT_FALSE(Mirven::MVAuth::sharedAuth()->isUrlCheckDone());
    EXPECT_TRUE(MirvenHubAppRoutes::openURL("mhracer://open", &source));
    EXPECT_TRUE(Mirven::MVAuth::sharedAuth()->isUrlCheckDone());

    // The bridge registered the application with WeChat when it started.
    EXPECT_EQ(Orvex::WeChatApi::Shared().RegisteredAppId(), "wx77");
    EXPECT_TRUE(MirvenHubAppRoutes::openURL("wx77://pay", nullptr));
    EXPECT_FALSE(MirvenHubAppRoutes::openURL("wxother://pay", nullptr));

    EXPECT_TRUE(MirvenHubAppRoutes::openURL("kakaok9://kakaolink?from=chat", nullptr));
    EXPECT_FALSE(MirvenHubAppRoutes::openURL("kakaok9://other", nullptr));
    EXPECT_FALSE(MirvenHubAppRoutes::openURL("racer://open", &source));
    // Without an active session no Facebook URL is taken.
    Orvex::FacebookSession::SetActiveSession(nullptr);
    EXPECT_FALSE(MirvenHubAppRoutes::openURL("fb4242://authorize", nullptr));
}

TEST_F(HubAppRoutes, APushReachesTheScriptsAndItsTokenTheHubMasked) {
    Orvex::PropertyValue payload;
    payload.Set("aps", Orvex::PropertyValue(Orvex::PropertyValue::Dictionary{
                           {"alert", Orvex::PropertyValue("race")}, {"badge", Orvex::PropertyValue(int64_t(2))}}));
    MirvenHubAppRoutes::didReceiveRemoteNotification(payload);
    Orvex::GetScriptMessageQueue().DeliverAll();
    EXPECT_EQ(Parsed("onIOSPushMessage"), (Json{{"result", {{"aps", {{"alert", "race"}, {"badge", 2}}}}}}));
    EXPECT_EQ(ReceiverOf("onIOSPushMessage"), kHubCallbackObject);

    MirvenHubAppRoutes::didRegisterForRemoteNotificationsWithDeviceToken({0xDE, 0xAD, 0xBE, 0xEF});
    EXPECT_EQ(Mirven::MVAuth::sharedAuth()->getDeviceToken(), "deadbeef");
    EXPECT_EQ(Mirven::MirvenLog::redact("regist deviceToken:deadbeef").find("deadbeef"), std::string::npos);
}

} // namespace
} // namespace Game
