// Runtime/UI/EventSystems/EventTrigger.h
#pragma once
// A component that takes every UI event and hands each to the stored callbacks of its entries for
// that event type, in list order; several entries may name one type.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"

#include <cstdint>

namespace OrvexEngine::EventSystems {

enum class EventTriggerType : int32_t {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

struct EventTrigger : Orvex::ScriptBehaviourLayout {
    // A serializable event of one BaseEventData.
    struct TriggerEvent : Orvex::OrvexEventLayout {};
    struct Entry : Orvex::ManagedObject {
        // An EventTriggerType, stored as its number.
        int32_t eventID;
        TriggerEvent* callback;

        // A click entry with a new empty callback, as stored entries start before their data is read.
        void Construct();
    };

    Game::ListOf<Entry*>* delegates;

    void OnPointerEnter(PointerEventData* eventData) { Execute(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData* eventData) { Execute(EventTriggerType::PointerExit, eventData); }
    void OnDrag(PointerEventData* eventData) { Execute(EventTriggerType::Drag, eventData); }
    void OnDrop(PointerEventData* eventData) { Execute(EventTriggerType::Drop, eventData); }
    void OnPointerDown(PointerEventData* eventData) { Execute(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData* eventData) { Execute(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData* eventData) { Execute(EventTriggerType::PointerClick, eventData); }
    void OnSelect(BaseEventData* eventData) { Execute(EventTriggerType::Select, eventData); }
    void OnDeselect(BaseEventData* eventData) { Execute(EventTriggerType::Deselect, eventData); }
    void OnScroll(PointerEventData* eventData) { Execute(EventTriggerType::Scroll, eventData); }
    void OnMove(AxisEventData* eventData) { Execute(EventTriggerType::Move, eventData); }
    void OnUpdateSelected(BaseEventData* eventData) { Execute(EventTriggerType::UpdateSelected, eventData); }
    void OnInitializePotentialDrag(PointerEventData* eventData) {
        Execute(EventTriggerType::InitializePotentialDrag, eventData);
    }
    void OnBeginDrag(PointerEventData* eventData) { Execute(EventTriggerType::BeginDrag, eventData); }
    void OnEndDrag(PointerEventData* eventData) { Execute(EventTriggerType::EndDrag, eventData); }
    void OnSubmit(BaseEventData* eventData) { Execute(EventTriggerType::Submit, eventData); }
    void OnCancel(BaseEventData* eventData) { Execute(EventTriggerType::Cancel, eventData); }

private:
    void Execute(EventTriggerType id, BaseEventData* eventData);
};

// Defines EventTrigger, its entry and its event class.
void DefineEventTrigger(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
