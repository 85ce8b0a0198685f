// Runtime/Platform/KeyboardOnScreen.h
// The engine's side of the on-screen keyboard: one native object per script keyboard, and the
// shell's keyboard reached through installed hooks.
#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

// The native object behind one script keyboard: it keeps the settings the keyboard was opened
// with, so that it can be shown again. Every script keyboard shares the shell's one on-screen
// keyboard, which the engine reaches through the hooks the shell installs.
class KeyboardOnScreen {
public:
    // The shell's keyboard entry points.
    struct Hooks {
        void (*show)(int32_t keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                     const char* text, const char* placeholder);
        void (*hide)();
        void (*setText)(const char* text);
        void (*getText)(std::string& text);
        bool (*isActive)();
        bool (*isDone)();
        bool (*wasCanceled)();
        void (*setInputHidden)(bool hidden);
    };

    // Shows the keyboard with the text.
    KeyboardOnScreen(const char* text, int32_t keyboardType, bool autocorrection, bool multiline, bool secure,
                     bool alert, const char* placeholder);

    // Shown again with the kept settings and no text; or hidden.
    void SetActive(bool active);

    // Not owned; null leaves the engine without a keyboard: it reads empty and inactive.
    static void SetHooks(const Hooks* hooks);
    static void Hide();
    static void SetText(const char* text);
    static std::string GetText();
    static bool IsActive();
    static bool IsDone();
    static bool WasCanceled();
    static void SetInputHidden(bool hidden);

private:
    void Show(const char* text) const;

    int32_t m_KeyboardType;
    std::string m_Placeholder;
    bool m_Autocorrection;
    bool m_Multiline;
    bool m_Secure;
    bool m_Alert;
};

} // namespace Orvex
