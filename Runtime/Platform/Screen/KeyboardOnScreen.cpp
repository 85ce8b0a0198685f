// Runtime/Platform/Screen/KeyboardOnScreen.cpp
#include "Runtime/Platform/Screen/KeyboardOnScreen.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Orvex {
namespace {

// Forwards each keyboard operation to the interface the shell installs, looked up anew on every
// call. An object holds only its opening settings; text and status live in the shell's keyboard,
// so the static calls act on whichever keyboard is up.
KeyboardOnScreenServices& Shell() {
    return GetModuleInterface<KeyboardOnScreenServices>();
}

} // namespace

// A null placeholder becomes an empty string, as std::string cannot be built from null. The text
// is passed on but not kept.
KeyboardOnScreen::KeyboardOnScreen(const char* text, int32_t keyboardType, bool autocorrection,
                                   bool multiline, bool secure, bool alert, const char* placeholder)
    : m_KeyboardType(keyboardType), m_Placeholder(placeholder != nullptr ? placeholder : ""),
      m_Autocorrection(autocorrection), m_Multiline(multiline), m_Secure(secure), m_Alert(alert) {
    Show(text);
}

void KeyboardOnScreen::SetActive(bool active) {
    if (active)
        Show(nullptr);
    else
        Hide();
}

void KeyboardOnScreen::Show(const char* text) const {
    Shell().Show(m_KeyboardType, m_Autocorrection, m_Multiline, m_Secure, m_Alert, text,
                 m_Placeholder.c_str());
}

void KeyboardOnScreen::Hide() {
    Shell().Hide();
}

void KeyboardOnScreen::SetText(const char* text) {
    Shell().SetText(text);
}

std::string KeyboardOnScreen::GetText() {
    // Stays empty when the service leaves it untouched, as the default one does.
    std::string text;
    Shell().GetText(text);
    return text;
}

bool KeyboardOnScreen::IsActive() {
    return Shell().IsActive();
}

bool KeyboardOnScreen::IsDone() {
    return Shell().IsDone();
}

bool KeyboardOnScreen::WasCanceled() {
    return Shell().WasCanceled();
}

void KeyboardOnScreen::SetInputHidden(bool hidden) {
    Shell().SetInputHidden(hidden);
}

} // namespace Orvex
