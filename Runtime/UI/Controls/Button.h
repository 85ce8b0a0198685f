// Runtime/UI/Controls/Button.h
#pragma once
// A selectable that runs its click listeners when clicked with the left button or submitted, and
// on submit shows the pressed look for one fade.
#include "OrvexEngine/OrvexEventClasses.h"
#include "Runtime/UI/Controls/Selectable.h"

namespace OrvexEngine::UI {

struct Button : Selectable {
    // An event without arguments.
    struct ButtonClickedEvent : Orvex::OrvexEventLayout {};

    ButtonClickedEvent* m_OnClick;

    void Construct();
    ButtonClickedEvent* onClick() { return m_OnClick; }
    void onClick(ButtonClickedEvent* value) { m_OnClick = value; }
    void OnPointerClick(EventSystems::PointerEventData* eventData);
    void OnSubmit(EventSystems::BaseEventData* eventData);

private:
    void Press();
};

void DefineButton(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
