// Classes/UI/Keyboard.h
#pragma once
// The one on-screen keyboard of the shell, shared by every script keyboard: its text controls and
// toolbars, the system keyboard's notifications and the state scripts poll.
#include "Platform/AppFramework/Geometry.h"
#include "Platform/AppFramework/NotificationCenter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

class TextField;
class TextInputView;
class TextView;
class Toolbar;
class View;

struct KeyboardShowParam {
    const char* text;
    const char* placeholder;
    int32_t keyboardType;
    int32_t autocorrectionType;
    int32_t appearance;
    bool multiline;
    bool secure;
};

class KeyboardDelegate {
public:
    // Where the keyboard's edit views are shown: the engine's main view unless a test sets another.
    using MainViewSource = View* (*)();

    // Stops the program if a delegate exists already.
    KeyboardDelegate();
    ~KeyboardDelegate();
    KeyboardDelegate(const KeyboardDelegate&) = delete;
    KeyboardDelegate& operator=(const KeyboardDelegate&) = delete;

    // Made on first use.
    static KeyboardDelegate& Instance();
    // Null until made.
    static KeyboardDelegate* Existing();
    // At launch, before anything uses the keyboard; also gives the engine its keyboard entry points.
    static void Initialize();
    // Around an interface rotation the edit view leaves the screen and comes back.
    static void StartReorientation();
    static void FinishReorientation();
    static void SetMainViewSource(MainViewSource source);

    void Show(const KeyboardShowParam& param);
    void Hide();
    void ShowUI();
    void HideUI();

    std::string GetText() const;
    void SetText(const std::string& text);
    // Applies the process's hide-input request when it changed since last applied.
    void UpdateInputHidden();

    bool IsActive() const { return m_Active; }
    bool IsDone() const { return m_Done; }
    bool WasCanceled() const { return m_Canceled; }
    bool IsInputHidden() const { return m_InputHidden; }
    // The keyboard's rectangle in the main view; empty while hidden.
    const Rect& GetArea() const { return m_Area; }

    TextView& GetTextView() const { return *m_TextView; }
    TextField& GetTextField() const { return *m_TextField; }
    Toolbar& GetViewToolbar() const { return *m_ViewToolbar; }
    Toolbar& GetFieldToolbar() const { return *m_FieldToolbar; }
    View* GetEditView() const { return m_EditView; }

private:
    void BuildViews();
    void ObserveKeyboard();
    void ShouldHideInput(bool requested);
    void PositionInput(const Rect& keyboardFrame, float x, float y);
    bool KeyboardFrameInMainView(const Notification& notification, Rect& frame) const;
    void KeyboardDidShow(const Notification& notification);
    void KeyboardDidChangeFrame(const Notification& notification);
    void SystemHideKeyboard();
    void TextInputDone();
    void TextInputCancel();

    std::unique_ptr<TextView> m_TextView;
    std::unique_ptr<TextField> m_TextField;
    std::unique_ptr<Toolbar> m_ViewToolbar;
    std::unique_ptr<Toolbar> m_FieldToolbar;
    TextInputView* m_InputView = nullptr;
    View* m_EditView = nullptr;
    Rect m_Area;
    std::string m_InitialText;
    int32_t m_KeyboardType = 0;
    bool m_Multiline = false;
    bool m_InputHidden = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_Rotating = false;
    NotificationCenter* m_Center = nullptr;
    std::vector<NotificationCenter::ObserverToken> m_Tokens;
};

// The flat keyboard entry points. Keyboard types 0 to 7 are the system's.
void KeyboardShow(int32_t keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                  const char* text, const char* placeholder);
void KeyboardHide();
void KeyboardSetText(const char* text);
void KeyboardGetText(std::string& text);
bool KeyboardIsActive();
bool KeyboardIsDone();
bool KeyboardWasCanceled();
void KeyboardSetInputHidden(bool hidden);

} // namespace Orvex
