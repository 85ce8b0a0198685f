// Platform/AppFramework/TextInputView.h
#pragma once
#include "Platform/AppFramework/View.h"

#include <string>

namespace Orvex {

// What text fields and text views share: the text, the keyboard settings and first-responder state.
// Becoming first responder brings up the system keyboard (SystemKeyboard), resigning sends it away.
class TextInputView : public View {
public:
    // Keyboard types 0 to 7 as the system numbers them (0 default ... 7 e-mail address).
    enum ReturnKeyType { ReturnKeyDefault = 0, ReturnKeyDone = 9 };
    enum AutocorrectionType { AutocorrectionDefault = 0, AutocorrectionNo = 1 };
    enum KeyboardAppearance { AppearanceDefault = 0, AppearanceAlert = 1 };

    explicit TextInputView(const Rect& frame);
    ~TextInputView() override;

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    int GetKeyboardType() const { return m_KeyboardType; }
    void SetKeyboardType(int type) { m_KeyboardType = type; }
    int GetReturnKeyType() const { return m_ReturnKeyType; }
    void SetReturnKeyType(int type) { m_ReturnKeyType = type; }
    int GetAutocorrectionType() const { return m_AutocorrectionType; }
    void SetAutocorrectionType(int type) { m_AutocorrectionType = type; }
    int GetKeyboardAppearance() const { return m_KeyboardAppearance; }
    void SetKeyboardAppearance(int appearance) { m_KeyboardAppearance = appearance; }
    bool IsSecureTextEntry() const { return m_SecureTextEntry; }
    void SetSecureTextEntry(bool secure) { m_SecureTextEntry = secure; }
    // Shown above the keyboard while this view is first responder; not owned.
    View* GetInputAccessoryView() const { return m_InputAccessoryView; }
    void SetInputAccessoryView(View* view) { m_InputAccessoryView = view; }

    // False when the view is in no window; the keyboard shows (with its notifications) otherwise.
    bool BecomeFirstResponder();
    bool ResignFirstResponder();
    bool IsFirstResponder() const;

    // Typed text is appended; the keyboard's return key arrives here.
    virtual void InsertText(const std::string& text) { m_Text += text; }
    virtual void DeleteBackward();
    // What return does; the base answers false (nothing handled).
    virtual bool HandleReturn() { return false; }

private:
    std::string m_Text;
    int m_KeyboardType = 0;
    int m_ReturnKeyType = ReturnKeyDefault;
    int m_AutocorrectionType = AutocorrectionDefault;
    int m_KeyboardAppearance = AppearanceDefault;
    bool m_SecureTextEntry = false;
    View* m_InputAccessoryView = nullptr;
};

} // namespace Orvex
