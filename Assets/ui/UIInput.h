// Assets/ui/UIInput.h
#pragma once
// A text field: its label shows the value, or the default text while the value is empty. Typed
// characters go in one by one through the validator (which answers the character to insert, or 0
// to refuse it) up to the character limit (0: none); a click opens the on-screen keyboard, whose
// text comes in the same way, and its done key submits. Each change of the value runs the change
// list; a submit runs the submit list, with `current` naming the input.
#include "Assets/kit/Delegate.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/TouchScreenKeyboard.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct UIInput : Orvex::ScriptBehaviourLayout {
    struct OnValidate : Delegate<char16_t(Orvex::ManagedString*, int32_t, char16_t)> {};

    UILabel* label;
    Orvex::ManagedString* defaultText;
    int32_t characterLimit;
    int32_t keyboardType;
    OnValidate* onValidate;
    EventDelegate::List* onChange;
    EventDelegate::List* onSubmit;
    Orvex::ManagedString* m_Value;
    OrvexEngine::TouchScreenKeyboard m_Keyboard;

    static inline UIInput* current = nullptr;

    Orvex::ManagedString* get_value();
    void set_value(Orvex::ManagedString* value);
    // Adds the characters after the value, each through the validator and the limit.
    void Insert(Orvex::ManagedString* text);
    void Submit();

    void OnClick();
    void Update();

private:
    Orvex::ManagedString* Validated(Orvex::ManagedString* start, Orvex::ManagedString* text);
    void ShowValue();
};

} // namespace Game
