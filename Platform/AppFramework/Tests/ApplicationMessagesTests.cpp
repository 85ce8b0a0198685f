/*
 * Checks how messages from the system reach an application delegate: notifications, device tokens,
 * opened URLs and launch options, plus the status bar's values and the typed values that payloads
 * are made of. A recording delegate, registered by name and created by the back end's launch,
 * writes what it receives into its log. The tests that launch it call the application as a back
 * end would and then check the whole log, so a missing, extra or reordered call fails.
 */
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ApplicationDelegate.h"
#include "Platform/AppFramework/ApplicationDelegateRegistry.h"
#include "Platform/AppFramework/Geometry.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/AppFramework/LocalNotification.h"
#include "Platform/AppFramework/PropertyValue.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

class NotifiedController : public ApplicationDelegate {
public:
    bool DidFinishLaunching(Application& application, const UserInfo& options) override {
        const LocalNotification* local = application.GetLaunchLocalNotification();
        // The option key and the stored notification must both be there, so a launch that sets
        // only one of them logs nothing.
        if (options.count(UIApplicationLaunchOptionsLocalNotificationKey) != 0 && local != nullptr)
            log.push_back("launched for local " + local->alertBody);
        if (options.count(UIApplicationLaunchOptionsRemoteNotificationKey) != 0 &&
            application.GetLaunchRemoteNotification() != nullptr)
            log.push_back("launched for remote");
        return true;
    }
    void DidReceiveLocalNotification(Application&, const LocalNotification& notification) override {
        log.push_back("local " + notification.alertBody);
    }
    void DidReceiveRemoteNotification(Application&, const PropertyValue& payload) override {
        const PropertyValue* badge = payload.Find("badge");
        // Tests whether there is an integer, not its value: a badge of 0 logs 0, and -1 means none
        // was found or it has another type.
        log.push_back("remote " + std::to_string(badge && badge->AsInteger() ? *badge->AsInteger() : -1));
    }
    void DidRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                          const std::vector<uint8_t>& token) override {
        log.push_back("token " + std::to_string(token.size()));
    }
    void DidFailToRegisterForRemoteNotificationsWithError(Application&, const std::string& error) override {
        log.push_back("error " + error);
    }
    bool OpenURL(Application&, const std::string& url, const std::string* source,
                 const PropertyValue* annotation) override {
        log.push_back("open " + url + " " + (source ? *source : "-") + " " +
                      (annotation ? "annotated" : "-"));
        // Declines some URLs that were delivered, which lets the tests tell a refusal here from
        // one made before the delegate is called.
        return url.starts_with("game:");
    }

    std::vector<std::string> log;
};

// Runs during static initialisation, before a test launches the controller by this name.
const bool s_NotifiedControllerRegistered = ApplicationDelegateRegistry::Register(
    "NotifiedController", [] { return std::unique_ptr<ApplicationDelegate>(new NotifiedController()); });

TEST(ApplicationMessages, ReachTheDelegateInOrder) {
    ASSERT_TRUE(s_NotifiedControllerRegistered);
    HeadlessBackEnd backEnd;
    ASSERT_TRUE(backEnd.Launch("NotifiedController"));
    Application& application = backEnd.GetApplication();
    LocalNotification local;
    local.alertBody = "Energy full";
    application.ReceiveLocalNotification(local);
    PropertyValue payload;
    payload.Set("badge", PropertyValue(int64_t{3}));
    application.ReceiveRemoteNotification(payload);
    application.RegisterForRemoteNotificationsWithDeviceToken({1, 2, 3, 4});
    application.FailToRegisterForRemoteNotifications("no network");
    // Only the schemes the information file registers reach the delegate.
    TemporaryFolder bundle;
    WriteTestFile(bundle.Path("Info.plist"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                  "<key>CFBundleURLTypes</key><array><dict><key>CFBundleURLSchemes</key>"
                  "<array><string>game</string><string>http</string></array></dict></array>\n</dict>\n</plist>\n");
    Image::SetMainBundleFolder(bundle.Path());
    const std::string source = "com.example.browser";
    EXPECT_TRUE(application.ReceiveOpenURL("game:home", &source, nullptr));
    const PropertyValue annotation("note");
    // The http scheme is registered, so the delegate is asked and logs the call; the false is its
    // own, as the URL does not start with game:.
    EXPECT_FALSE(application.ReceiveOpenURL("http://x", nullptr, &annotation));
    // These two never reach the delegate, as the log below has no entry for them: gamex only
    // begins like a registered scheme, and a bare game has no colon to end one.
    EXPECT_FALSE(application.ReceiveOpenURL("gamex://home", &source, nullptr));
    EXPECT_FALSE(application.ReceiveOpenURL("game", &source, nullptr));
    // Set through a static method, the folder would otherwise still name this test's bundle in the
    // tests that follow.
    Image::SetMainBundleFolder("");

    // The cast is unchecked; it holds because Launch was given this controller's registered name.
    const auto* controller = static_cast<NotifiedController*>(application.GetDelegate());
    EXPECT_EQ(controller->log, (std::vector<std::string>{
                                   "local Energy full", "remote 3", "token 4", "error no network",
                                   "open game:home com.example.browser -", "open http://x - annotated"}));
}

TEST(ApplicationMessages, ALaunchForANotificationSetsItsOptionAndKeepsTheNotification) {
    HeadlessBackEnd backEnd;
    Application& application = backEnd.GetApplication();
    LocalNotification local;
    local.alertBody = "Race starts";
    // Must come before Launch, since the delegate looks for the notification while it finishes
    // launching.
    application.SetLaunchLocalNotification(local);
    ASSERT_TRUE(backEnd.Launch("NotifiedController"));
    EXPECT_EQ(static_cast<NotifiedController*>(application.GetDelegate())->log,
              std::vector<std::string>{"launched for local Race starts"});

    // A second back end, made while the first still exists, starts without the first one's
    // notification.
    HeadlessBackEnd plain;
    ASSERT_TRUE(plain.Launch("NotifiedController"));
    EXPECT_TRUE(static_cast<NotifiedController*>(plain.GetApplication().GetDelegate())->log.empty());
}

TEST(ApplicationMessages, DefaultDelegateDeclinesURLs) {
    HeadlessBackEnd backEnd;
    EXPECT_FALSE(backEnd.GetApplication().ReceiveOpenURL("game:home", nullptr, nullptr));
    // Asks the base class directly, so this answer cannot come from the application's scheme
    // filter.
    ApplicationDelegate plain;
    EXPECT_FALSE(plain.OpenURL(backEnd.GetApplication(), "game:home", nullptr, nullptr));
}

TEST(ApplicationMessages, OpeningAURLIsRecordedAndAnsweredByTheHandler) {
    HeadlessBackEnd backEnd;
    Application& application = backEnd.GetApplication();
    // With no handler set the answer is false, yet the URL is still recorded: it comes first in
    // the list checked at the end.
    EXPECT_FALSE(application.OpenURL("https://example.org"));
    application.SetOpenURLHandler([](const std::string& url) { return url.starts_with("https:"); });
    EXPECT_TRUE(application.OpenURL("https://example.org/a"));
    EXPECT_FALSE(application.OpenURL("mailto:x"));
    EXPECT_EQ(application.GetOpenedURLs(),
              (std::vector<std::string>{"https://example.org", "https://example.org/a", "mailto:x"}));
}

TEST(ApplicationStatusBar, OrientationOutsideOneToFourReadsAsPortraitAndHiddenBarHasNoFrame) {
    HeadlessBackEnd backEnd;
    Application& application = backEnd.GetApplication();
    // Only the first pair spells out its type; the later braces take the one deduced from it. Each
    // holds the value given and the value read back.
    for (const auto& [given, read] : {std::pair{3, 3}, {4, 4}, {0, 1}, {5, 1}, {-2, 1}}) {
        application.SetStatusBarOrientation(given);
        EXPECT_EQ(application.GetStatusBarOrientation(), read) << given;
    }
    // The loop ends on -2, read as 1, so this is the portrait bar: 375 points wide, like the
    // default main screen, and 20 high.
    EXPECT_EQ(application.GetStatusBarFrame(), (Rect{{0, 0}, {375, 20}}));
    application.SetStatusBarHidden(true);
    EXPECT_EQ(application.GetStatusBarFrame(), Rect{});
}

TEST(PropertyValue, AnswersOnlyItsOwnTypeAndKeepsKeyOrder) {
    PropertyValue payload;
    payload.Set("aps", PropertyValue(PropertyValue::Dictionary{{"alert", PropertyValue("Hi")}}));
    payload.Set("custom", PropertyValue(int64_t{7}));
    // Setting a key again replaces its value, even with another type, and keeps its place: still
    // two entries, with aps first.
    payload.Set("aps", PropertyValue(true));
    ASSERT_EQ(payload.GetType(), PropertyValue::Type::Dictionary);
    const auto& entries = *payload.AsDictionary();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "aps");
    EXPECT_EQ(entries[1].first, "custom");
    const PropertyValue* aps = payload.Find("aps");
    ASSERT_NE(aps, nullptr);
    EXPECT_EQ(aps->AsDictionary(), nullptr);
    ASSERT_NE(aps->AsBool(), nullptr);
    EXPECT_EQ(payload.Find("custom")->AsString(), nullptr);
    EXPECT_EQ(payload.Find("missing"), nullptr);
    // Looking up a key in a value that is not a dictionary answers null rather than failing.
    EXPECT_EQ(PropertyValue("text").Find("x"), nullptr);
}

} // namespace
} // namespace Orvex
