/*
 * Drives the on-screen keyboard through text controls and a headless back end, and checks the
 * notifications, the edited text and the toolbar taps that result. A control in a window becomes
 * first responder, which brings the keyboard up, and keys sent through the back end then go to
 * that control. The keyboard is a single shared instance, while the fixture gives each test its
 * own back end, window and log of posts. Resigning takes the keyboard down with notifications;
 * destroying the control does so without them.
 */
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/NotificationCenter.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/SystemKeyboard.h"
#include "Platform/AppFramework/TextField.h"
#include "Platform/AppFramework/TextView.h"
#include "Platform/AppFramework/Toolbar.h"
#include "Platform/AppFramework/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

class SystemKeyboardTest : public ::testing::Test {
protected:
    // The window takes its bounds from the main screen, so the back end has to exist first to give
    // that screen its 375 x 667 size. Member order ensures this: backEnd is declared before
    // window, and posts is constructed before the observers that append to it are added.
    SystemKeyboardTest() : window(Screen::GetMainScreen().GetBounds()) {
        window.MakeKeyAndVisible();
        NotificationCenter& centre = backEnd.GetApplication().GetNotificationCenter();
        for (const char* name :
             {UIKeyboardWillShowNotification, UIKeyboardDidShowNotification, UIKeyboardWillHideNotification,
              UIKeyboardDidHideNotification, UIKeyboardDidChangeFrameNotification}) {
            centre.AddObserver(name, nullptr, [this](const Notification& notification) {
                // The frame is looked up with find because the entry may be absent; such a post is
                // logged with a dash, so it shows up as a mismatch instead of being lost.
                const auto frame = notification.userInfo.find(UIKeyboardFrameEndUserInfoKey);
                posts.push_back(notification.name + " " +
                                (frame == notification.userInfo.end() ? "-" : frame->second));
            });
        }
    }

    // Keep this order: window's initializer reads the screen that backEnd sets up.
    HeadlessBackEnd backEnd;
    Window window;
    std::vector<std::string> posts;
};

TEST_F(SystemKeyboardTest, ShowingAndHidingPostTheEndFrame) {
    TextField field(Rect{{0, 0}, {200, 30}});
    window.AddSubview(field);
    ASSERT_TRUE(field.BecomeFirstResponder());
    EXPECT_TRUE(field.IsFirstResponder());
    ASSERT_TRUE(field.ResignFirstResponder());
    EXPECT_FALSE(SystemKeyboard::Instance().IsVisible());
    // 667 - 216 = 451: the keyboard sits on the bottom edge, then just below it.
    EXPECT_EQ(posts, (std::vector<std::string>{
                         "UIKeyboardWillShowNotification {{0, 451}, {375, 216}}",
                         "UIKeyboardDidChangeFrameNotification {{0, 451}, {375, 216}}",
                         "UIKeyboardDidShowNotification {{0, 451}, {375, 216}}",
                         "UIKeyboardWillHideNotification {{0, 667}, {375, 216}}",
                         "UIKeyboardDidChangeFrameNotification {{0, 667}, {375, 216}}",
                         "UIKeyboardDidHideNotification {{0, 667}, {375, 216}}",
                     }));
    // The frame text in the notifications has to parse back into the same rectangle, since
    // observers receive it as a string.
    Rect frame;
    ASSERT_TRUE(RectFromString("{{0, 451}, {375, 216}}", frame));
    EXPECT_EQ(frame, (Rect{{0, 451}, {375, 216}}));
}

TEST_F(SystemKeyboardTest, MovingBetweenControlsKeepsTheKeyboardUp) {
    TextField first(Rect{{0, 0}, {200, 30}});
    TextView second(Rect{{0, 40}, {200, 100}});
    window.AddSubview(first);
    window.AddSubview(second);
    first.BecomeFirstResponder();
    // Taking first responder from another control moves it without a hide and a show. The count
    // stays at the three posts of the first showing: will show, did change frame, did show.
    second.BecomeFirstResponder();
    EXPECT_FALSE(first.IsFirstResponder());
    EXPECT_TRUE(second.IsFirstResponder());
    EXPECT_EQ(posts.size(), 3u);
    first.ResignFirstResponder(); // not first responder: nothing happens
    EXPECT_EQ(posts.size(), 3u);
}

TEST_F(SystemKeyboardTest, AControlGoingAwayLetsGoSilently) {
    auto field = std::make_unique<TextField>(Rect{{0, 0}, {200, 30}});
    window.AddSubview(*field);
    field->BecomeFirstResponder();
    // Destroying the control must clear the keyboard's pointer to it, or later typing would reach
    // a dead object. The count stays at three because no hide notifications are posted on this
    // path.
    field.reset();
    EXPECT_EQ(SystemKeyboard::Instance().GetFirstResponder(), nullptr);
    EXPECT_EQ(posts.size(), 3u);
    EXPECT_FALSE(backEnd.TypeText("x"));
}

TEST_F(SystemKeyboardTest, AControlOutsideAWindowCannotTakeTheKeyboard) {
    TextField loose(Rect{{0, 0}, {200, 30}});
    // The field was never added to a window, so the request is refused before anything is posted
    // and typed text finds no receiver.
    EXPECT_FALSE(loose.BecomeFirstResponder());
    EXPECT_FALSE(backEnd.TypeText("x"));
    EXPECT_TRUE(posts.empty());
}

TEST_F(SystemKeyboardTest, TypingEditsTheFirstResponderAndReturnAsksItsHandler) {
    TextField field(Rect{{0, 0}, {200, 30}});
    window.AddSubview(field);
    int returns = 0;
    // The handler resigns from inside the Return key's own call, so the field must cope with
    // losing first responder while its handler is still running.
    field.SetShouldReturnHandler([&returns](TextField& self) {
        ++returns;
        return self.ResignFirstResponder();
    });
    field.SetText("ab");
    field.BecomeFirstResponder();
    // Typing appends to the existing text: "ab" becomes "ab", "c" and one accented character, the
    // deletion leaves "abc", and "d" makes "abcd".
    EXPECT_TRUE(backEnd.TypeText("c\xC3\xA9"));
    EXPECT_TRUE(SystemKeyboard::Instance().DeleteBackward()); // the two-byte character goes whole
    EXPECT_TRUE(backEnd.TypeText("d"));
    EXPECT_EQ(field.GetText(), "abcd");
    EXPECT_TRUE(backEnd.PressReturn());
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(field.IsFirstResponder());
}

TEST_F(SystemKeyboardTest, ReturnAndCancelTapTheToolbarAroundTheControl) {
    std::vector<std::string> taps;
    Toolbar bar(Rect{{0, 0}, {375, 48}});
    bar.SetItems({BarButtonItem("Done", [&taps] { taps.push_back("Done"); }),
                  BarButtonItem("Cancel", [&taps] { taps.push_back("Cancel"); })});
    TextField field(Rect{{0, 0}, {200, 30}});
    bar.AddSubview(field);
    window.AddSubview(bar);
    TextView text(Rect{{0, 60}, {375, 100}});
    Toolbar accessory(Rect{{0, 0}, {375, 48}});
    // The accessory bar has no Cancel item, which is what makes the last PressCancel below return
    // false.
    accessory.SetItems({BarButtonItem("Done", [&taps] { taps.push_back("accessory Done"); })});
    text.SetInputAccessoryView(&accessory);
    window.AddSubview(text);

    // With no first responder there is no toolbar to search, so the key is not handled.
    EXPECT_FALSE(backEnd.PressCancel());
    field.BecomeFirstResponder();
    EXPECT_TRUE(backEnd.PressReturn());
    EXPECT_TRUE(backEnd.PressCancel());
    // From here the keys look in the text view's accessory bar. The bar around the field still has
    // a Cancel item, but it no longer applies because the field is not first responder.
    text.BecomeFirstResponder();
    EXPECT_TRUE(backEnd.PressReturn());
    EXPECT_FALSE(backEnd.PressCancel());
    EXPECT_EQ(taps, (std::vector<std::string>{"Done", "Cancel", "accessory Done"}));
}

TEST_F(SystemKeyboardTest, LandscapeKeyboardIsLower) {
    window.SetFrame({{0, 0}, {667, 375}});
    TextField field(Rect{{0, 0}, {200, 30}});
    window.AddSubview(field);
    field.BecomeFirstResponder();
    // The keyboard is as wide as the window and 162 high here instead of 216, so its top is at 375
    // - 162 = 213.
    EXPECT_EQ(SystemKeyboard::Instance().GetFrame(), (Rect{{0, 213}, {667, 162}}));
}

} // namespace
} // namespace Orvex
