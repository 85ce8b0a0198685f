#include "Classes/OrvexAppController.h"
#include "Classes/OrvexShellOperations.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/LocalNotification.h"
#include "Platform/AppFramework/PropertyValue.h"
#include "Runtime/Platform/Notifications/NotificationIntake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

class ControllerNotificationsTest : public testing::Test {
protected:
    ControllerNotificationsTest() {
        m_Application.CreateDelegate("OrvexAppController");
        m_Controller = OrvexAppController::GetInstance();
    }

    // The last posting of the name, seen by an observer of every sender.
    const Notification& Observe(const char* name) {
        m_Application.GetNotificationCenter().AddObserver(name, nullptr, [this](const Notification& n) {
            m_Posted = n;
            m_PostedCount++;
        });
        return m_Posted;
    }

    HeadlessBackEnd m_BackEnd;
    Application& m_Application = m_BackEnd.GetApplication();
    OrvexAppController* m_Controller = nullptr;
    Notification m_Posted;
    int m_PostedCount = 0;
};

TEST_F(ControllerNotificationsTest, LocalNotificationIsPostedThenKept) {
    const Notification& posted = Observe("kOrvexDidReceiveLocalNotification");
    const size_t keptBefore = GetReceivedLocalNotifications().size();
    LocalNotification notification;
    notification.alertBody = "Your energy is full";
    size_t keptWhenPosted = 0;
    const void* contentWhenPosted = nullptr;
    m_Application.GetNotificationCenter().AddObserver(
        "kOrvexDidReceiveLocalNotification", nullptr, [&](const Notification& n) {
            keptWhenPosted = GetReceivedLocalNotifications().size();
            contentWhenPosted = n.content;
        });

    m_Application.ReceiveLocalNotification(notification);

    EXPECT_EQ(posted.object, m_Controller);
    EXPECT_EQ(contentWhenPosted, &notification);
    EXPECT_EQ(keptWhenPosted, keptBefore);
    ASSERT_EQ(GetReceivedLocalNotifications().size(), keptBefore + 1);
    EXPECT_EQ(GetReceivedLocalNotifications().back().alertBody, "Your energy is full");
}

TEST_F(ControllerNotificationsTest, NotificationsTheApplicationWasLaunchedForAreKept) {
    LocalNotification notification;
    notification.alertBody = "Race starts";
    const PropertyValue payload(PropertyValue::Dictionary{
        {"aps", PropertyValue(PropertyValue::Dictionary{{"alert", PropertyValue("New track")}})}});
    m_Application.SetLaunchLocalNotification(notification);
    m_Application.SetLaunchRemoteNotification(payload);
    const size_t localBefore = GetReceivedLocalNotifications().size();
    const size_t remoteBefore = GetReceivedRemoteNotifications().size();

    OrvexShellOperations shell;
    shell.StoreLaunchLocalNotification();
    shell.StoreLaunchRemoteNotification();

    ASSERT_EQ(GetReceivedLocalNotifications().size(), localBefore + 1);
    EXPECT_EQ(GetReceivedLocalNotifications().back().alertBody, "Race starts");
    ASSERT_EQ(GetReceivedRemoteNotifications().size(), remoteBefore + 1);
    EXPECT_EQ(GetReceivedRemoteNotifications().back().alertBody, "New track");
}

TEST_F(ControllerNotificationsTest, RemoteTokenAndErrorArePostedThenKept) {
    Observe("kOrvexDidReceiveRemoteNotification");
    PropertyValue payload;
    payload.Set("aps", PropertyValue(PropertyValue::Dictionary{{"alert", PropertyValue("push")}}));
    m_Application.ReceiveRemoteNotification(payload);
    EXPECT_EQ(m_PostedCount, 1);
    EXPECT_EQ(*static_cast<const PropertyValue*>(m_Posted.content), payload);
    EXPECT_EQ(GetReceivedRemoteNotifications().back().alertBody, "push");

    Observe("kOrvexDidRegisterForRemoteNotificationsWithDeviceToken");
    const std::vector<uint8_t> token = {0xDE, 0xAD};
    m_Application.RegisterForRemoteNotificationsWithDeviceToken(token);
    EXPECT_EQ(m_PostedCount, 2);
    EXPECT_EQ(*static_cast<const std::vector<uint8_t>*>(m_Posted.content), token);
    EXPECT_EQ(*GetRemoteNotificationDeviceToken(), token);

    Observe("kOrvexDidFailToRegisterForRemoteNotificationsWithError");
    m_Application.FailToRegisterForRemoteNotifications("");
    EXPECT_EQ(m_PostedCount, 3);
    EXPECT_EQ(m_Posted.object, m_Controller);
    EXPECT_EQ(GetRemoteNotificationError(), "unknown error");
}

TEST_F(ControllerNotificationsTest, OpenURLDictionaryOmitsAbsentArguments) {
    struct Case {
        const char* name;
        const std::string* source;
        const PropertyValue* annotation;
        std::vector<std::string> keys;
    };
    const std::string source = "com.example.mail";
    const PropertyValue annotation(int64_t(5));
    const Case cases[] = {
        {"all", &source, &annotation, {"url", "sourceApplication", "annotation"}},
        {"no source", nullptr, &annotation, {"url", "annotation"}},
        {"no annotation", &source, nullptr, {"url", "sourceApplication"}},
        {"url only", nullptr, nullptr, {"url"}},
    };
    std::vector<std::string> keys;
    PropertyValue url;
    m_Application.GetNotificationCenter().AddObserver("kOrvexOnOpenURL", nullptr, [&](const Notification& n) {
        keys.clear();
        const PropertyValue& arguments = *static_cast<const PropertyValue*>(n.content);
        for (const auto& entry : *arguments.AsDictionary())
            keys.push_back(entry.first);
        url = *arguments.Find("url");
    });
    for (const Case& c : cases) {
        EXPECT_TRUE(m_Application.ReceiveOpenURL("orvex://open", c.source, c.annotation)) << c.name;
        EXPECT_EQ(keys, c.keys) << c.name;
        EXPECT_EQ(url, PropertyValue("orvex://open")) << c.name;
    }
}

} // namespace
} // namespace Orvex
