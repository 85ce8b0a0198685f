// Runtime/UI/Controls/Toggle.h
#pragma once
// A selectable holding an on/off value, shown by fading a check mark in or out and reported to
// its listeners; in a toggle group it is one of a mutually exclusive set.
#include "OrvexEngine/OrvexEventClasses.h"
#include "Runtime/UI/Controls/Selectable.h"

namespace OrvexEngine::UI {

struct ToggleGroup;

struct Toggle : Selectable {
    enum class ToggleTransition : int32_t { None = 0, Fade = 1 };
    // An event of the new value.
    struct ToggleEvent : Orvex::OrvexEventLayout {};

    // A ToggleTransition, stored as its number.
    int32_t m_ToggleTransition;
    Graphic* m_Graphic;
    ToggleGroup* m_Group;
    ToggleEvent* m_OnValueChanged;
    bool m_IsOn;

    void Construct();
    ToggleTransition toggleTransition() { return static_cast<ToggleTransition>(m_ToggleTransition); }
    void toggleTransition(ToggleTransition value) { m_ToggleTransition = static_cast<int32_t>(value); }
    Graphic* graphic();
    void graphic(Graphic* value) { m_Graphic = value; }
    ToggleEvent* onValueChanged() { return m_OnValueChanged; }
    bool isOn() { return m_IsOn; }
    void isOn(bool value) { Set(value, true); }
    ToggleGroup* group();
    // Leaves the old group, joins the new one while active, and when on switches its others off.
    void group(ToggleGroup* value);

    void OnPointerClick(EventSystems::PointerEventData* eventData);
    void OnSubmit(EventSystems::BaseEventData* eventData);
    void OnEnable();
    void Start();
    void OnDisable();

private:
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);
    void PlayEffect(bool instant);
    void InternalToggle();
};

void DefineToggle(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
