/*
 * Drives the application object as the system would and checks what the app controller does with
 * each notification: post it to observers, keep it in the received lists, or leave it alone. The
 * fixture creates the controller as the application's delegate on a headless back end and counts
 * postings through an observer. Launch notifications take another path: they are set on the
 * application first and then stored by the shell operations.
 */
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
        // The delegate is created first, since the instance fetched on the next line is the one
        // this call makes.
        m_Application.CreateDelegate("OrvexAppController");
        m_Controller = OrvexAppController::GetInstance();
    }

    // The last posting of the name, seen by an observer of every sender.
    const Notification& Observe(const char* name) {
        // A null sender matches postings from any object. The callback captures the fixture, and
        // the returned reference is to m_Posted, which each later posting of an observed name
        // overwrites.
        m_Application.GetNotificationCenter().AddObserver(name, nullptr, [this](const Notification& n) {
            m_Posted = n;
            m_PostedCount++;
        });
        return m_Posted;
    }

    HeadlessBackEnd m_BackEnd;
    // Bound from m_BackEnd, so it must stay declared after it: members are initialized in
    // declaration order.
    Application& m_Application = m_BackEnd.GetApplication();
    OrvexAppController* m_Controller = nullptr;
    Notification m_Posted;
    int m_PostedCount = 0;
};

TEST_F(ControllerNotificationsTest, LocalNotificationIsPostedThenKept) {
    const Notification& posted = Observe("kOrvexDidReceiveLocalNotification");
    // The received lists outlive a single test, so the checks compare against the size found here
    // rather than against zero.
    const size_t keptBefore = GetReceivedLocalNotifications().size();
    LocalNotification notification;
    notification.alertBody = "Your energy is full";
    size_t keptWhenPosted = 0;
    const void* contentWhenPosted = nullptr;
    // A second observer looks at the kept list during the posting itself. Finding it still at its
    // old size there, and one longer after the call, proves that posting comes before keeping.
    m_Application.GetNotificationCenter().AddObserver(
        "kOrvexDidReceiveLocalNotification", nullptr, [&](const Notification& n) {
            keptWhenPosted = GetReceivedLocalNotifications().size();
            contentWhenPosted = n.content;
        });

    m_Application.ReceiveLocalNotification(notification);

    EXPECT_EQ(posted.object, m_Controller);
    // The posting carries the address of the caller's own notification, not of a copy, so an
    // observer that wants it later has to copy it.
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

    // Both launch notifications have to be on the application by now, because the store calls read
    // them from there.
    OrvexShellOperations shell;
    shell.StoreLaunchLocalNotification();
    shell.StoreLaunchRemoteNotification();

    ASSERT_EQ(GetReceivedLocalNotifications().size(), localBefore + 1);
    EXPECT_EQ(GetReceivedLocalNotifications().back().alertBody, "Race starts");
    ASSERT_EQ(GetReceivedRemoteNotifications().size(), remoteBefore + 1);
    EXPECT_EQ(GetReceivedRemoteNotifications().back().alertBody, "New track");
}

// The hub's routes take these callbacks: the shell posts none of them and keeps nothing.
TEST_F(ControllerNotificationsTest, RemoteCallbacksAndURLsAreTheHubsNotPosted) {
    // The four observers share one counter, so a single zero at the end covers every name.
    for (const char* name : {"kOrvexDidReceiveRemoteNotification", "kOrvexDidRegisterForRemoteNotificationsWithDeviceToken",
                             "kOrvexDidFailToRegisterForRemoteNotificationsWithError", "kOrvexOnOpenURL"})
        Observe(name);
    const size_t remoteBefore = GetReceivedRemoteNotifications().size();
    PropertyValue payload;
    payload.Set("aps", PropertyValue(PropertyValue::Dictionary{{"alert", PropertyValue("push")}}));
    m_Application.ReceiveRemoteNotification(payload);
    m_Application.RegisterForRemoteNotificationsWithDeviceToken({0xDE, 0xAD});
    m_Application.FailToRegisterForRemoteNotifications("");
    const std::string source = "com.example.mail";
    // False tells the caller that the URL was not handled.
    EXPECT_FALSE(m_Application.ReceiveOpenURL("orvex://open", &source, nullptr));
    EXPECT_EQ(m_PostedCount, 0);
    EXPECT_EQ(GetReceivedRemoteNotifications().size(), remoteBefore);
    // Granted notification settings lead to the request for remote notifications.
    m_Application.RegisterUserNotificationSettings(7);
    EXPECT_TRUE(m_Application.IsRegisteredForRemoteNotifications());
    bool completed = false;
    // The completion must have run by the time the call returns, since the flag is checked at
    // once.
    m_Application.HandleRemoteNotificationAction("declineAction", payload, [&] { completed = true; });
    EXPECT_TRUE(completed);
}

} // namespace
} // namespace Orvex
