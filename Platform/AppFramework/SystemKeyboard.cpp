/*
 * Tracks which text control has the keyboard, and derives visibility, frame and the target of
 * typed keys from that one pointer. Attach and Detach change the pointer before they post, so
 * observers already see the new state, while Forget clears it silently. Frames are computed on
 * each request from the key window or main screen, so they follow a change of either. Return and
 * cancel may end up as taps on toolbar items found near the control.
 */
#include "Platform/AppFramework/SystemKeyboard.h"

#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/TextInputView.h"
#include "Platform/AppFramework/Toolbar.h"
#include "Platform/AppFramework/Window.h"

namespace Orvex {

const char* const UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
const char* const UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
const char* const UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
const char* const UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
const char* const UIKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
const char* const UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";

namespace {

// The area the keyboard slides over: the key window's, else the main screen's.
Rect GetKeyboardArea() {
    if (const Window* window = Window::GetKeyWindow())
        return window->GetBounds();
    return Screen::GetMainScreen().GetBounds();
}

float GetKeyboardHeight(const Rect& area) {
    // A square area counts as portrait, since only a width greater than the height picks 162.
    return area.size.width > area.size.height ? SystemKeyboard::LandscapeHeight
                                              : SystemKeyboard::PortraitHeight;
}

// The first toolbar among the view, its ancestors and the accessory view.
const Toolbar* FindToolbar(const TextInputView& responder) {
    // The nearest toolbar wins, and the accessory view is looked at only when neither the control
    // nor an ancestor is one.
    for (const View* view = &responder; view; view = view->GetSuperview()) {
        if (const auto* toolbar = dynamic_cast<const Toolbar*>(view))
            return toolbar;
    }
    return dynamic_cast<const Toolbar*>(responder.GetInputAccessoryView());
}

} // namespace

SystemKeyboard& SystemKeyboard::Instance() {
    static SystemKeyboard* keyboard = new SystemKeyboard();
    return *keyboard;
}

Rect SystemKeyboard::GetFrame() const {
    return IsVisible() ? GetShownFrame() : GetHiddenFrame();
}

Rect SystemKeyboard::GetShownFrame() const {
    const Rect area = GetKeyboardArea();
    const float height = GetKeyboardHeight(area);
    // On a 375 x 667 area at the origin the height is 216, so the frame starts at y = 667 - 216 =
    // 451; hidden, it keeps its size and starts at 667.
    return {{area.GetMinX(), area.GetMaxY() - height}, {area.size.width, height}};
}

Rect SystemKeyboard::GetHiddenFrame() const {
    const Rect area = GetKeyboardArea();
    return {{area.GetMinX(), area.GetMaxY()}, {area.size.width, GetKeyboardHeight(area)}};
}

bool SystemKeyboard::TypeText(const std::string& text) {
    if (!m_FirstResponder)
        return false;
    m_FirstResponder->InsertText(text);
    return true;
}

bool SystemKeyboard::DeleteBackward() {
    if (!m_FirstResponder)
        return false;
    m_FirstResponder->DeleteBackward();
    return true;
}

bool SystemKeyboard::PressReturn() {
    if (!m_FirstResponder)
        return false;
    // The item is tapped only if the control did not handle return itself, so one key press does
    // not act twice.
    return m_FirstResponder->HandleReturn() || TapToolbarItem("Done");
}

bool SystemKeyboard::PressCancel() {
    return TapToolbarItem("Cancel");
}

bool SystemKeyboard::TapToolbarItem(const char* title) const {
    if (!m_FirstResponder)
        return false;
    const Toolbar* toolbar = FindToolbar(*m_FirstResponder);
    return toolbar && toolbar->TapItem(title);
}

void SystemKeyboard::Attach(TextInputView& responder) {
    if (m_FirstResponder == &responder)
        return;
    const bool wasVisible = IsVisible();
    m_FirstResponder = &responder;
    // Moving from one control to another keeps the keyboard up, so only the pointer changes and
    // nothing is posted.
    if (!wasVisible)
        PostFrameNotifications(UIKeyboardWillShowNotification, UIKeyboardDidShowNotification,
                               GetShownFrame());
}

void SystemKeyboard::Detach(TextInputView& responder) {
    // A control that has already lost the keyboard to another may detach late; ignoring it keeps
    // the keyboard up for the new holder.
    if (m_FirstResponder != &responder)
        return;
    m_FirstResponder = nullptr;
    PostFrameNotifications(UIKeyboardWillHideNotification, UIKeyboardDidHideNotification, GetHiddenFrame());
}

void SystemKeyboard::Forget(const TextInputView& responder) {
    if (m_FirstResponder == &responder)
        m_FirstResponder = nullptr;
}

void SystemKeyboard::PostFrameNotifications(const char* willName, const char* didName, const Rect& endFrame) {
    Application* application = Application::GetShared();
    if (!application)
        return;
    // Built once, so all three posts carry the same end frame even if an observer changes the key
    // window in between.
    const UserInfo userInfo{{UIKeyboardFrameEndUserInfoKey, RectToString(endFrame)}};
    NotificationCenter& centre = application->GetNotificationCenter();
    centre.Post(willName, nullptr, userInfo);
    centre.Post(UIKeyboardDidChangeFrameNotification, nullptr, userInfo);
    centre.Post(didName, nullptr, userInfo);
}

} // namespace Orvex
