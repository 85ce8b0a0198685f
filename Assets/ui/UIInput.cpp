// Assets/ui/UIInput.cpp
#include "Assets/ui/UIInput.h"

#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <string>
#include <string_view>

namespace Game {
namespace {

// Holds a text value and passes each change through set_value, which stores it, shows it on the
// label and runs the change list. Insert and the on-screen keyboard filter their text through
// Validated first; a direct set_value call does not. OnClick opens the keyboard, and Update polls
// it until it is done, cancelled or inactive.
std::u16string_view InputChars(Orvex::ManagedString* text) {
    if (text == nullptr)
        return {};
    return {reinterpret_cast<const char16_t*>(Orvex::ManagedStringGetChars(text)),
            static_cast<size_t>(text->m_Length)};
}

Orvex::ManagedString* NewInputString(const std::u16string& text) {
    return Orvex::ManagedHeap::NewString(reinterpret_cast<const uint16_t*>(text.data()),
                                         static_cast<int32_t>(text.size()));
}

} // namespace

Orvex::ManagedString* UIInput::get_value() {
    return m_Value != nullptr ? m_Value : NewInputString(u"");
}

void UIInput::set_value(Orvex::ManagedString* value) {
    // An equal value stops here, so the change list does not run. While m_Value is null the first
    // set goes on, even with empty text.
    if (m_Value != nullptr && InputChars(value) == InputChars(m_Value))
        return;
    m_Value = value != nullptr ? value : NewInputString(u"");
    ShowValue();
    UIInput* previous = current;
    // The earlier input is put back afterwards, so a callback that sets another input's value
    // still finds its own input in current.
    current = this;
    EventDelegate::Execute(onChange);
    current = previous;
}

Orvex::ManagedString* UIInput::Validated(Orvex::ManagedString* start, Orvex::ManagedString* text) {
    std::u16string result(InputChars(start));
    for (char16_t character : InputChars(text)) {
        // Counts the UTF-16 units kept so far, those of start included; refused characters use up
        // none of the limit.
        if (characterLimit > 0 && static_cast<int32_t>(result.size()) >= characterLimit)
            break;
        // The validator sees the text kept so far and the position the character would take in it.
        if (onValidate != nullptr)
            character =
                onValidate->Invoke(NewInputString(result), static_cast<int32_t>(result.size()), character);
        if (character != 0)
            result.push_back(character);
    }
    return NewInputString(result);
}

void UIInput::Insert(Orvex::ManagedString* text) {
    set_value(Validated(m_Value, text));
}

void UIInput::Submit() {
    UIInput* previous = current;
    current = this;
    EventDelegate::Execute(onSubmit);
    current = previous;
}

void UIInput::OnClick() {
    if (!OrvexEngine::ScriptBehaviour(this).enabled() || m_Keyboard)
        return;
    m_Keyboard = OrvexEngine::TouchScreenKeyboard::Open(
        get_value(), static_cast<OrvexEngine::TouchScreenKeyboardType>(keyboardType), false, false);
}

void UIInput::Update() {
    if (!m_Keyboard)
        return;
    Orvex::ManagedString* typed = m_Keyboard.text();
    if (InputChars(typed) != InputChars(m_Value)) {
        // The keyboard's whole text goes in again, so an edit anywhere in it meets the same rules.
        set_value(Validated(nullptr, typed));
        // Written back even when set_value found no change: with "abc" held and a limit of 3,
        // typing "abcd" leaves the value alone, and this line takes the "d" off the keyboard.
        m_Keyboard.text(get_value());
    }
    if (m_Keyboard.done() || m_Keyboard.wasCanceled() || !m_Keyboard.active()) {
        const bool submitted = m_Keyboard.done() && !m_Keyboard.wasCanceled();
        // Let go before Submit, so a submit callback finds no keyboard held by this input.
        m_Keyboard = {};
        if (submitted)
            Submit();
    }
}

void UIInput::ShowValue() {
    if (label == nullptr)
        return;
    label->text = InputChars(m_Value).empty() ? defaultText : m_Value;
}

} // namespace Game
