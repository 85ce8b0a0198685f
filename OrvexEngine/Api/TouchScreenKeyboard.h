// OrvexEngine/Api/TouchScreenKeyboard.h
#pragma once
// OrvexEngine.TouchScreenKeyboard for compiled game code: the keyboard on the screen a script opens,
// with the text it edits and whether the player finished or cancelled it.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Interop/TouchScreenKeyboardMembers.h"

namespace OrvexEngine {

// OrvexEngine.TouchScreenKeyboardType: the layout asked of the platform.
enum class TouchScreenKeyboardType : int32_t {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};
template <>
inline constexpr const char* kManagedName<TouchScreenKeyboardType> = "OrvexEngine.TouchScreenKeyboardType";

class TouchScreenKeyboard {
public:
    using Layout = Orvex::TouchScreenKeyboardLayout;
    static constexpr const char* kClassName = "TouchScreenKeyboard";
    // The handle an invoker passes for a reference argument of this class.
    static TouchScreenKeyboard FromManagedReference(Orvex::ManagedObject* object) {
        return TouchScreenKeyboard(static_cast<Layout*>(object));
    }

    TouchScreenKeyboard() = default;
    explicit TouchScreenKeyboard(Layout* layout) : m_Layout(layout) {}

    static TouchScreenKeyboard Open(Orvex::ManagedString* text, TouchScreenKeyboardType keyboardType,
                                    bool autocorrection, bool multiline, bool secure, bool alert,
                                    Orvex::ManagedString* placeholder) {
        return TouchScreenKeyboard(Layout::Open(text, static_cast<int32_t>(keyboardType), autocorrection,
                                                multiline, secure, alert, placeholder));
    }
    // Without an alert's style or a placeholder.
    static TouchScreenKeyboard Open(Orvex::ManagedString* text, TouchScreenKeyboardType keyboardType,
                                    bool autocorrection, bool multiline, bool secure = false) {
        return TouchScreenKeyboard(Layout::OpenWithoutAlert(text, static_cast<int32_t>(keyboardType),
                                                            autocorrection, multiline, secure));
    }
    // Whether this platform has a keyboard on the screen.
    static bool isSupported() { return Layout::GetIsSupported(); }
    // Shows the keyboard without the text field above it, where its type allows.
    static void hideInput(bool hidden) { Layout::SetHideInput(hidden); }

    Layout* GetLayout() const { return m_Layout; }
    explicit operator bool() const { return m_Layout != nullptr; }

    Orvex::ManagedString* text() const { return m_Layout->GetText(); }
    void text(Orvex::ManagedString* value) const { m_Layout->SetText(value); }
    bool active() const { return m_Layout->GetActive(); }
    void active(bool value) const { m_Layout->SetActive(value); }
    bool done() const { return m_Layout->GetDone(); }
    bool wasCanceled() const { return m_Layout->GetWasCanceled(); }

private:
    Layout* m_Layout = nullptr;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(
    TouchScreenKeyboard,
    DeclaredInstance<".ctor",
                     void(Orvex::ManagedString*, TouchScreenKeyboardType, bool, bool, bool, bool,
                          Orvex::ManagedString*) const,
                     TouchScreenKeyboard>(),
    Method<"Open">(Pick<TouchScreenKeyboard(Orvex::ManagedString*, TouchScreenKeyboardType, bool, bool, bool,
                                            bool, Orvex::ManagedString*)>(&TouchScreenKeyboard::Open)),
    Method<"Open">(Pick<TouchScreenKeyboard(Orvex::ManagedString*, TouchScreenKeyboardType, bool, bool,
                                            bool)>(&TouchScreenKeyboard::Open))
        .Defaulting(1),
    Getter<"get_text">(Pick<Orvex::ManagedString*() const>(&TouchScreenKeyboard::text)),
    Setter<"set_text">(Pick<void(Orvex::ManagedString*) const>(&TouchScreenKeyboard::text)),
    Setter<"set_hideInput">(&TouchScreenKeyboard::hideInput),
    Getter<"get_active">(Pick<bool() const>(&TouchScreenKeyboard::active)),
    Setter<"set_active">(Pick<void(bool) const>(&TouchScreenKeyboard::active)),
    Getter<"get_done">(&TouchScreenKeyboard::done),
    Getter<"get_wasCanceled">(&TouchScreenKeyboard::wasCanceled),
    Getter<"get_isSupported">(&TouchScreenKeyboard::isSupported))
