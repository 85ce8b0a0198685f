// Runtime/Platform/KeyboardOnScreen.cpp
#include "Runtime/Platform/KeyboardOnScreen.h"

namespace Orvex {
namespace {

const KeyboardOnScreen::Hooks* g_Hooks = nullptr;

} // namespace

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
    if (g_Hooks != nullptr)
        g_Hooks->show(m_KeyboardType, m_Autocorrection, m_Multiline, m_Secure, m_Alert, text,
                      m_Placeholder.c_str());
}

void KeyboardOnScreen::SetHooks(const Hooks* hooks) {
    g_Hooks = hooks;
}

void KeyboardOnScreen::Hide() {
    if (g_Hooks != nullptr)
        g_Hooks->hide();
}

void KeyboardOnScreen::SetText(const char* text) {
    if (g_Hooks != nullptr)
        g_Hooks->setText(text);
}

std::string KeyboardOnScreen::GetText() {
    std::string text;
    if (g_Hooks != nullptr)
        g_Hooks->getText(text);
    return text;
}

bool KeyboardOnScreen::IsActive() {
    return g_Hooks != nullptr && g_Hooks->isActive();
}

bool KeyboardOnScreen::IsDone() {
    return g_Hooks != nullptr && g_Hooks->isDone();
}

bool KeyboardOnScreen::WasCanceled() {
    return g_Hooks != nullptr && g_Hooks->wasCanceled();
}

void KeyboardOnScreen::SetInputHidden(bool hidden) {
    if (g_Hooks != nullptr)
        g_Hooks->setInputHidden(hidden);
}

} // namespace Orvex
