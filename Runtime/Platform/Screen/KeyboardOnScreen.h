// Runtime/Platform/Screen/KeyboardOnScreen.h
// The engine's side of the on-screen keyboard: one native object per script keyboard, and the
// shell's keyboard reached through the interface the shell installs.
#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

// The shell's keyboard entry points, installed by the shell through the module-interface registry.
// The default is no keyboard: it reads empty and inactive.
class KeyboardOnScreenServices {
public:
    KeyboardOnScreenServices() = default;
    KeyboardOnScreenServices(const KeyboardOnScreenServices&) = delete;
    KeyboardOnScreenServices& operator=(const KeyboardOnScreenServices&) = delete;
    virtual ~KeyboardOnScreenServices() = default;

    virtual void Show(int32_t /*keyboardType*/, bool /*autocorrection*/, bool /*multiline*/, bool /*secure*/,
                      bool /*alert*/, const char* /*text*/, const char* /*placeholder*/) {}
    virtual void Hide() {}
    virtual void SetText(const char* /*text*/) {}
    virtual void GetText(std::string& /*text*/) {}
    virtual bool IsActive() { return false; }
    virtual bool IsDone() { return false; }
    virtual bool WasCanceled() { return false; }
    virtual void SetInputHidden(bool /*hidden*/) {}
};

// The native object behind one script keyboard: it keeps the settings the keyboard was opened
// with, so that it can be shown again. Every script keyboard shares the shell's one on-screen
// keyboard, which the engine reaches through KeyboardOnScreenServices.
class KeyboardOnScreen {
public:
    // Shows the keyboard with the text.
    KeyboardOnScreen(const char* text, int32_t keyboardType, bool autocorrection, bool multiline, bool secure,
                     bool alert, const char* placeholder);

    // Shown again with the kept settings and no text; or hidden.
    void SetActive(bool active);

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
