// Assets/ui/UIToggle.h
#pragma once
// An on/off control shown by its active sprite. Toggles of one non-zero group are radio buttons:
// turning one on turns the others off, and a click does not turn the last one off unless the
// group may have none. Every change runs the toggle's change list once, with `current` naming it.
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct UIToggle : Orvex::ScriptBehaviourLayout {
    int32_t group;
    UIWidget* activeSprite;
    bool startsActive;
    bool optionCanBeNone;
    EventDelegate::List* onChange;
    bool m_Value;
    bool m_Started;

    // The toggle whose change list is running.
    static inline UIToggle* current = nullptr;

    bool get_value() { return m_Started ? m_Value : startsActive; }
    void set_value(bool value);
    // The toggle of the group that is on, or null.
    static UIToggle* GetActiveToggle(int32_t group);

    void OnEnable();
    void OnDisable();
    void Finalize();
    void Start();
    void OnClick();

private:
    void Set(bool state);
    void ShowActive();
};

} // namespace Game
