// Runtime/UI/EventSystems/BaseEventData.h
#pragma once
// What every UI event carries: the event system it belongs to and whether a handler used it. The
// input modules reuse one per kind of event, resetting it before each delivery.
#include "OrvexEngine/GameObjectClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

namespace OrvexEngine::EventSystems {

struct EventSystem;

struct BaseEventData : Orvex::ManagedObject {
    EventSystem* m_EventSystem;
    bool m_Used;

    static BaseEventData* New(EventSystem* eventSystem);

    void Reset() { m_Used = false; }
    void Use() { m_Used = true; }
    bool used() { return m_Used; }
};

// A new event data of the class defined on the layout, belonging to the event system; its other
// fields start zeroed.
template <typename Data>
Data* NewEventData(EventSystem* eventSystem) {
    auto* data = static_cast<Data*>(Orvex::ManagedHeap::NewObject(Orvex::ManagedTypeArgument<Data>::s_Class));
    if (data != nullptr)
        data->m_EventSystem = eventSystem;
    return data;
}

inline BaseEventData* BaseEventData::New(EventSystem* eventSystem) {
    return NewEventData<BaseEventData>(eventSystem);
}

} // namespace OrvexEngine::EventSystems
