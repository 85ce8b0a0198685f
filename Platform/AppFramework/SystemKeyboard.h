// Platform/AppFramework/SystemKeyboard.h
#pragma once
#include "Platform/AppFramework/Geometry.h"

#include <string>

namespace Orvex {

class TextInputView;

extern const char* const UIKeyboardWillShowNotification;
extern const char* const UIKeyboardDidShowNotification;
extern const char* const UIKeyboardWillHideNotification;
extern const char* const UIKeyboardDidHideNotification;
extern const char* const UIKeyboardDidChangeFrameNotification;
// User-info key of the keyboard's end frame, in screen coordinates, as RectToString text.
extern const char* const UIKeyboardFrameEndUserInfoKey;

// The system's on-screen keyboard: it follows the first responder. Showing posts will-show,
// did-change-frame and did-show with the frame at the bottom of the key window; hiding posts
// will-hide, did-change-frame (the frame just below the window) and did-hide. The back end types
// into it: text, backspace, return, and cancel (escape on the desktop).
class SystemKeyboard {
public:
    // Keyboard heights in points, portrait and landscape.
    static constexpr float PortraitHeight = 216.0f;
    static constexpr float LandscapeHeight = 162.0f;

    static SystemKeyboard& Instance();

    TextInputView* GetFirstResponder() const { return m_FirstResponder; }
    bool IsVisible() const { return m_FirstResponder != nullptr; }
    // Where the keyboard is (or would be) on screen.
    Rect GetFrame() const;

    // False when no text control is first responder.
    bool TypeText(const std::string& text);
    bool DeleteBackward();
    // The first responder's return handler; when it does not handle return (a text view never
    // does: line breaks are typed as text), the "Done" item of a toolbar around it or of its
    // accessory view is tapped.
    bool PressReturn();
    // Taps the "Cancel" item of a toolbar around the first responder or of its accessory view.
    bool PressCancel();

    // TextInputView's: hand the keyboard to a control, or take it away from it.
    void Attach(TextInputView& responder);
    void Detach(TextInputView& responder);
    // A control going away lets go of the keyboard without notifications: its observers may be going
    // away with it.
    void Forget(const TextInputView& responder);

private:
    SystemKeyboard() = default;

    bool TapToolbarItem(const char* title) const;
    void PostFrameNotifications(const char* willName, const char* didName, const Rect& endFrame);
    Rect GetShownFrame() const;
    Rect GetHiddenFrame() const;

    TextInputView* m_FirstResponder = nullptr;
};

} // namespace Orvex
