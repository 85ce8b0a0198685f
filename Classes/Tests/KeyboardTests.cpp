/*
 * Opens the on-screen keyboard through KeyboardOnScreen, types and presses keys through a headless
 * back end, and checks the outcome in the keyboard's static state and in the views of the single
 * KeyboardDelegate. Opening is finished by queued work, so most cases call Settle before they look
 * at the views, while the active and done states can be read at once. The back end, window, main
 * view and delegate are shared by the whole suite, so every case has to leave the keyboard down
 * and its input shown.
 */
#include "Classes/UI/Keyboard.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/SystemKeyboard.h"
#include "Platform/AppFramework/TextField.h"
#include "Platform/AppFramework/TextView.h"
#include "Platform/AppFramework/Toolbar.h"
#include "Platform/AppFramework/Window.h"
#include "Runtime/Platform/Screen/KeyboardOnScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex {
namespace {

// The main screen is 375 x 667 points; the portrait keyboard is 216 high, so its top is at 451.
constexpr float kKeyboardTop = 667.0f - 216.0f;

// One application and one main view for the suite: the keyboard delegate lives until the process ends
// and keeps observing the application it was made in.
class KeyboardTest : public testing::Test {
protected:
    // The order counts: the views are made after the back end, and the delegate is told where to
    // find the main view before it is initialised. Initialize must also come before the first use
    // of the delegate, as it stops the program afterwards.
    static void SetUpTestSuite() {
        s_BackEnd = new HeadlessBackEnd();
        s_Window = new Window(Rect{{0.0f, 0.0f}, {375.0f, 667.0f}});
        s_MainView = new View(s_Window->GetBounds());
        s_Window->AddSubview(*s_MainView);
        s_Window->MakeKeyAndVisible();
        KeyboardDelegate::SetMainViewSource([] { return s_MainView; });
        KeyboardDelegate::Initialize();
    }
    static void TearDownTestSuite() {
        // Hidden while the views still exist; they are then deleted in the reverse of the order
        // they were made.
        KeyboardHide();
        delete s_MainView;
        delete s_Window;
        delete s_BackEnd;
    }

    // The hidden-input setting and the delegate's state are static and would carry over into the
    // next case. Settling runs what hiding has queued before that case starts.
    void TearDown() override {
        KeyboardHide();
        Settle();
        KeyboardSetInputHidden(false);
    }

    static void Settle() { s_BackEnd->RunUntilIdle(); }
    static KeyboardDelegate& Delegate() { return KeyboardDelegate::Instance(); }

    // Static because the suite's set-up and tear-down are static functions and every case gets a
    // new fixture object.
    static HeadlessBackEnd* s_BackEnd;
    static Window* s_Window;
    static View* s_MainView;
};

HeadlessBackEnd* KeyboardTest::s_BackEnd = nullptr;
Window* KeyboardTest::s_Window = nullptr;
View* KeyboardTest::s_MainView = nullptr;

TEST_F(KeyboardTest, DoneEndsWithTheEditedText) {
    // The first flag turns autocorrection on. The other three are off here; the cancel case turns
    // them all on and gets the text view, secure entry and the alert appearance.
    KeyboardOnScreen keyboard("hello", 0, true, false, false, false, "name");
    // Active as soon as it is constructed, before the queued work has brought up the views.
    EXPECT_TRUE(KeyboardOnScreen::IsActive());
    Settle();
    TextField& field = Delegate().GetTextField();
    EXPECT_TRUE(field.IsFirstResponder());
    EXPECT_EQ(field.GetPlaceholder(), "name");
    EXPECT_EQ(field.GetAutocorrectionType(), TextInputView::AutocorrectionDefault);
    EXPECT_EQ(Delegate().GetEditView(), &Delegate().GetFieldToolbar());
    EXPECT_FALSE(Delegate().GetFieldToolbar().IsHidden());
    // The toolbar sits on the keyboard, below the 20-point status bar's allowance.
    EXPECT_EQ(Delegate().GetFieldToolbar().GetFrame(),
              (Rect{{0.0f, kKeyboardTop - 48.0f - 20.0f}, {375.0f, 48.0f}}));
    // The field gets 221 of the toolbar's 375 points.
    EXPECT_EQ(field.GetFrame().size.width, 375.0f - 154.0f);
    EXPECT_EQ(Delegate().GetArea(), (Rect{{0.0f, kKeyboardTop}, {375.0f, 216.0f}}));

    // The text is added at the end of the opening text, so editing starts with the caret there.
    ASSERT_TRUE(s_BackEnd->TypeText(" world"));
    EXPECT_EQ(KeyboardOnScreen::GetText(), "hello world");
    EXPECT_FALSE(KeyboardOnScreen::IsDone());
    ASSERT_TRUE(s_BackEnd->PressReturn());

    EXPECT_TRUE(KeyboardOnScreen::IsDone());
    EXPECT_FALSE(KeyboardOnScreen::WasCanceled());
    EXPECT_FALSE(KeyboardOnScreen::IsActive());
    EXPECT_EQ(KeyboardOnScreen::GetText(), "hello world");
    // There is no Settle after the return key: the area is cleared and the toolbar taken out of
    // its parent before PressReturn comes back.
    EXPECT_EQ(Delegate().GetArea(), Rect{});
    EXPECT_EQ(Delegate().GetFieldToolbar().GetSuperview(), nullptr);
}

TEST_F(KeyboardTest, CancelGivesBackTheOpeningText) {
    KeyboardOnScreen keyboard("start", 0, false, true, true, true, "");
    Settle();
    TextView& view = Delegate().GetTextView();
    EXPECT_TRUE(view.IsFirstResponder());
    EXPECT_TRUE(view.IsSecureTextEntry());
    EXPECT_EQ(view.GetAutocorrectionType(), TextInputView::AutocorrectionNo);
    EXPECT_EQ(view.GetKeyboardAppearance(), TextInputView::AppearanceAlert);
    // The text view's lower edge meets the keyboard's top, at 451, with no gap for a toolbar.
    EXPECT_EQ(view.GetFrame().GetMaxY(), kKeyboardTop);

    ASSERT_TRUE(s_BackEnd->TypeText(" and more"));
    EXPECT_EQ(KeyboardOnScreen::GetText(), "start and more");
    ASSERT_TRUE(s_BackEnd->PressCancel());

    // Cancelling also counts as done, so a caller has to ask WasCanceled to tell it from the
    // return key. The added " and more" is dropped.
    EXPECT_TRUE(KeyboardOnScreen::IsDone());
    EXPECT_TRUE(KeyboardOnScreen::WasCanceled());
    EXPECT_EQ(KeyboardOnScreen::GetText(), "start");
}

TEST_F(KeyboardTest, ReopeningStartsEmptyWithTheKeptPlaceholder) {
    KeyboardOnScreen keyboard("first", 3, true, false, false, false, "address");
    Settle();
    s_BackEnd->PressReturn();
    // Changes the control directly, so that finding "address" again shows that reopening applies
    // the placeholder from the constructor.
    Delegate().GetTextField().SetPlaceholder("changed");

    keyboard.SetActive(true);
    Settle();
    EXPECT_TRUE(KeyboardOnScreen::IsActive());
    EXPECT_FALSE(KeyboardOnScreen::IsDone());
    // Neither "first" nor the edited text comes back; the placeholder and keyboard type 3 do.
    EXPECT_EQ(KeyboardOnScreen::GetText(), "");
    EXPECT_EQ(Delegate().GetTextField().GetPlaceholder(), "address");
    EXPECT_EQ(Delegate().GetTextField().GetKeyboardType(), 3);

    keyboard.SetActive(false);
    EXPECT_TRUE(KeyboardOnScreen::IsDone());
    EXPECT_FALSE(Delegate().GetTextField().IsFirstResponder());
}

TEST_F(KeyboardTest, HiddenInputKeepsPadsVisible) {
    struct Case {
        int32_t keyboardType;
        bool hidden;
    };
    // Types 4 to 6 keep their toolbar although hiding is asked for; the others lose it and get a
    // Done key on the keyboard instead.
    const Case cases[] = {{0, true},  {1, true},  {2, true},  {3, true},
                          {4, false}, {5, false}, {6, false}, {7, true}};
    KeyboardSetInputHidden(true);
    for (const Case& c : cases) {
        KeyboardOnScreen keyboard("", c.keyboardType, true, false, false, false, "");
        Settle();
        EXPECT_EQ(Delegate().IsInputHidden(), c.hidden) << c.keyboardType;
        EXPECT_EQ(Delegate().GetFieldToolbar().IsHidden(), c.hidden) << c.keyboardType;
        EXPECT_EQ(Delegate().GetTextField().GetReturnKeyType(),
                  c.hidden ? TextInputView::ReturnKeyDone : TextInputView::ReturnKeyDefault)
            << c.keyboardType;
    }
    // The last keyboard opened, type 7, had its toolbar hidden. Clearing the setting has to show
    // it at once, without reopening.
    KeyboardSetInputHidden(false);
    EXPECT_FALSE(Delegate().GetFieldToolbar().IsHidden());
}

TEST_F(KeyboardTest, SettingTextReplacesTheControlsText) {
    KeyboardOnScreen keyboard("abc", 0, true, false, false, false, "");
    Settle();
    // A static call that reaches whichever control is open. It replaces the text, so the result is
    // "xyz" and not "abcxyz".
    KeyboardOnScreen::SetText("xyz");
    EXPECT_EQ(Delegate().GetTextField().GetText(), "xyz");
    EXPECT_EQ(KeyboardOnScreen::GetText(), "xyz");
}

TEST_F(KeyboardTest, KeyboardMovedBelowTheMainViewHidesTheInputViews) {
    KeyboardOnScreen keyboard("", 0, true, false, false, false, "");
    Settle();
    ASSERT_FALSE(Delegate().GetFieldToolbar().IsHidden());
    // The new frame's top is at 667, exactly the main view's lower edge, so none of the keyboard
    // covers the view and its area becomes empty.
    s_BackEnd->GetApplication().GetNotificationCenter().Post(
        UIKeyboardDidChangeFrameNotification, nullptr,
        {{UIKeyboardFrameEndUserInfoKey, RectToString({{0.0f, 667.0f}, {375.0f, 216.0f}})}});
    EXPECT_TRUE(Delegate().GetFieldToolbar().IsHidden());
    EXPECT_EQ(Delegate().GetArea(), Rect{});
    // The field still edits, so the keyboard stays active.
    EXPECT_TRUE(KeyboardOnScreen::IsActive());
}

TEST_F(KeyboardTest, LevelLoadHidesTheKeyboard) {
    KeyboardOnScreen keyboard("typed", 0, true, false, false, false, "");
    Settle();
    KeyboardOnScreen::Hide();
    EXPECT_TRUE(KeyboardOnScreen::IsDone());
    EXPECT_FALSE(KeyboardOnScreen::IsActive());
    EXPECT_FALSE(SystemKeyboard::Instance().IsVisible());
}

TEST_F(KeyboardTest, KeyboardHiddenBeforeItCameUpStaysDown) {
    KeyboardOnScreen keyboard("", 0, true, false, false, false, "");
    // Called without a Settle in between, so the opening is still queued. The Settle that follows
    // must not let that work bring the keyboard up.
    keyboard.SetActive(false);
    Settle();
    EXPECT_FALSE(SystemKeyboard::Instance().IsVisible());
    EXPECT_FALSE(KeyboardOnScreen::IsActive());
    EXPECT_TRUE(KeyboardOnScreen::IsDone());
}

TEST_F(KeyboardTest, RotationTakesTheInputAwayAndBringsItBack) {
    KeyboardOnScreen keyboard("", 0, true, false, false, false, "");
    Settle();
    // Start takes the toolbar out of the main view and ends the field's editing; Finish puts both
    // back without a new KeyboardOnScreen, so the two calls belong together.
    KeyboardDelegate::StartReorientation();
    EXPECT_FALSE(Delegate().GetTextField().IsFirstResponder());
    EXPECT_EQ(Delegate().GetFieldToolbar().GetSuperview(), nullptr);
    KeyboardDelegate::FinishReorientation();
    EXPECT_TRUE(Delegate().GetTextField().IsFirstResponder());
    EXPECT_EQ(Delegate().GetFieldToolbar().GetSuperview(), s_MainView);
    EXPECT_FALSE(Delegate().GetFieldToolbar().IsHidden());
}

TEST_F(KeyboardTest, SecondDelegateOrLateInitializeStopsTheProgram) {
    // Makes sure the delegate exists, so the case also works when it is run alone. The death
    // checks run in a child process, which leaves this one's delegate as it was.
    Delegate();
    EXPECT_DEATH({ KeyboardDelegate second; }, "You can have only one instance of KeyboardDelegate");
    // The expected text is a regular expression, hence the escaped brackets.
    EXPECT_DEATH(KeyboardDelegate::Initialize(),
                 "\\[KeyboardDelegate Initialize\\] called after creating keyboard");
}

} // namespace
} // namespace Orvex
