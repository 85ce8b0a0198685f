/*
 * Checks the screen model through a headless back end: what a screen reports about its size and
 * scale, and how screens join and leave the global list. The main screen is one shared object that
 * constructing a back end sets up afresh. Connected screens last no longer than their back end,
 * and their notifications go through its application's centre.
 */
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/NotificationCenter.h"
#include "Platform/AppFramework/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

TEST(Screen, HeadlessMainScreenIsAPhoneAtScaleTwo) {
    HeadlessBackEnd backEnd;
    Screen& main = backEnd.GetMainScreen();
    // Puts other values on the shared main screen so the second back end has something to reset;
    // main still refers to that same object in the checks below.
    main.Configure({414, 736}, 3);
    HeadlessBackEnd fresh;
    EXPECT_EQ(&fresh.GetMainScreen(), &Screen::GetMainScreen());
    EXPECT_EQ(main.GetBounds(), (Rect{{0, 0}, {375, 667}}));
    EXPECT_EQ(main.GetScale(), 2.0f);
    EXPECT_TRUE(main.HasNativeScale());
    ASSERT_TRUE(main.GetCurrentMode().has_value());
    // The mode is in pixels: 375 x 2 = 750 and 667 x 2 = 1334.
    EXPECT_EQ(main.GetCurrentMode()->size, (Size{750, 1334}));
    EXPECT_EQ(main.GetPreferredMode(), main.GetCurrentMode());
}

TEST(Screen, OlderScreensStopAnsweringWhatTheyLack) {
    Screen screen({640, 480}, 1);
    screen.SetNativeScale(1.5f);
    EXPECT_EQ(screen.GetEffectiveScale(), 1.5f);
    // Once the native scale is no longer answered, the effective scale drops from 1.5 to the plain
    // scale of 1.
    screen.SetAnswersNativeScale(false);
    screen.SetAnswersOverscanCompensation(false);
    EXPECT_FALSE(screen.HasNativeScale());
    EXPECT_FALSE(screen.RespondsTo("overscanCompensation"));
    EXPECT_TRUE(screen.RespondsTo("preferredMode"));
    EXPECT_EQ(screen.GetEffectiveScale(), 1.0f);
}

TEST(Screen, ConnectAndDisconnectPostWithTheScreen) {
    HeadlessBackEnd backEnd;
    std::vector<std::string> posts;
    std::vector<const void*> objects;
    NotificationCenter& centre = backEnd.GetApplication().GetNotificationCenter();
    for (const char* name : {UIScreenDidConnectNotification, UIScreenDidDisconnectNotification}) {
        centre.AddObserver(name, nullptr, [&](const Notification& notification) {
            posts.push_back(notification.name);
            objects.push_back(notification.object);
        });
    }

    Screen& external = backEnd.ConnectScreen({1920, 1080}, 1);
    Screen& second = backEnd.ConnectScreen({1280, 720}, 1);
    EXPECT_EQ(Screen::GetScreens(), (std::vector<Screen*>{&Screen::GetMainScreen(), &external, &second}));
    EXPECT_EQ(external.GetCurrentMode()->size, (Size{1920, 1080}));

    EXPECT_TRUE(backEnd.DisconnectScreen(external));
    EXPECT_FALSE(backEnd.DisconnectScreen(Screen::GetMainScreen()));
    EXPECT_EQ(Screen::GetScreens(), (std::vector<Screen*>{&Screen::GetMainScreen(), &second}));
    EXPECT_EQ(posts,
              (std::vector<std::string>{"UIScreenDidConnectNotification", "UIScreenDidConnectNotification",
                                        "UIScreenDidDisconnectNotification"}));
    // The first connect and the disconnect must carry the same screen. Only recorded addresses are
    // compared, as external has been disconnected by now.
    EXPECT_EQ(objects[0], objects[2]);
    EXPECT_EQ(objects[1], &second);
}

TEST(Screen, ABackEndGoingAwayTakesItsScreens) {
    {
        // The inner scope ends the back end before the list is read; the one screen left is the
        // main one.
        HeadlessBackEnd backEnd;
        backEnd.ConnectScreen({800, 600}, 1);
    }
    EXPECT_EQ(Screen::GetScreens().size(), 1u);
}

} // namespace
} // namespace Orvex
