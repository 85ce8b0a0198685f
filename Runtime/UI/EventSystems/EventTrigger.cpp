// Runtime/UI/EventSystems/EventTrigger.cpp
#include "Runtime/UI/EventSystems/EventTrigger.h"

#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/InspectorAttributes.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"

namespace OrvexEngine::EventSystems {

// Until stored data replaces it, a new entry answers to PointerClick, number 4, and not to
// PointerEnter, which is what a zeroed eventID would mean.
void EventTrigger::Entry::Construct() {
    eventID = static_cast<int32_t>(EventTriggerType::PointerClick);
    // The class pointer used here is set by DefineEntry, so no entry can be constructed before
    // DefineEventTrigger has run.
    callback = static_cast<TriggerEvent*>(
        Orvex::ManagedHeap::NewObject(Orvex::ManagedTypeArgument<TriggerEvent>::s_Class));
    if (callback != nullptr)
        callback->ConstructOne();
}

// The count is read once; a callback that shortens the list ends the run where the list now ends
// rather than reading entries past it.
void EventTrigger::Execute(EventTriggerType id, BaseEventData* eventData) {
    // A trigger without a list drops the event quietly; ExecuteEvents still counts the component
    // as a handler.
    if (delegates == nullptr)
        return;
    const int32_t count = delegates->GetCount();
    // With three entries, a callback at index 1 that removes the last one leaves a count of 2, so
    // the loop stops at index 2. Entries appended by a callback lie beyond the first count and
    // wait for the next event.
    for (int32_t index = 0; index < count && index < delegates->GetCount(); ++index) {
        auto* entry = static_cast<Entry*>(delegates->ReferenceAt(index));
        // Empty slots, entries without a callback and numbers that match no event type are passed
        // over. An exception that leaves Invoke also ends this loop, so later entries miss the
        // event; ExecuteOn logs it and goes on to the next component.
        if (entry != nullptr && entry->eventID == static_cast<int32_t>(id) && entry->callback != nullptr)
            Events::OrvexEventOf<BaseEventData*>(entry->callback).Invoke(eventData);
    }
}

namespace {

// The three steps build on each other: the event data class is the type argument of TriggerEvent's
// parent, and TriggerEvent is the type of the entry's callback field.
void DefineEntry(Orvex::ManagedImage& image) {
    Orvex::ManagedClass* baseEventData = Orvex::ManagedTypeArgument<BaseEventData>::s_Class;
    // The parent is a generic event instantiated at run time for BaseEventData. The resulting
    // class is stored by hand because EventTrigger::Entry::Construct and the callback field look
    // it up through ManagedTypeArgument.
    Orvex::ManagedTypeArgument<EventTrigger::TriggerEvent>::s_Class =
        image.DefineClass<Orvex::OrvexEventLayout>(
            kEventSystemsNamespace, "EventTrigger/TriggerEvent",
            Orvex::GetGenericOrvexEventClass()->MakeGenericInstance(baseEventData),
            Orvex::kManagedTypeNestedPublic | Orvex::kManagedTypeSerializable);
    Game::DefineClass<EventTrigger::Entry, Orvex::ManagedObject>(
        image, kEventSystemsNamespace, "EventTrigger/Entry",
        Orvex::kManagedTypeNestedPublic | Orvex::kManagedTypeSerializable)
        .SerializedField<&EventTrigger::Entry::eventID>("eventID")
        .SerializedField<&EventTrigger::Entry::callback>("callback")
        .Constructor<&EventTrigger::Entry::Construct>();
}

} // namespace

// The entry goes first, as the delegates field is a list of it.
void DefineEventTrigger(Orvex::ManagedImage& image) {
    DefineEntry(image);
    using T = EventTrigger;
    // Each interface listed needs a Virtual line with the same operation name, and a new event
    // needs both. As the class implements all seventeen handler interfaces, an enabled trigger
    // makes its object a handler for each of those events, so ExecuteHierarchy stops there even
    // when no entry matches.
    Game::DefineClass<T, Orvex::ScriptBehaviourLayout>(image, kEventSystemsNamespace, "EventTrigger")
        .Attribute(AddComponentMenu(String("Event/Event Trigger")))
        .Implements<IPointerEnterHandler>()
        .Implements<IPointerExitHandler>()
        .Implements<IDragHandler>()
        .Implements<IDropHandler>()
        .Implements<IPointerDownHandler>()
        .Implements<IPointerUpHandler>()
        .Implements<IPointerClickHandler>()
        .Implements<ISelectHandler>()
        .Implements<IDeselectHandler>()
        .Implements<IScrollHandler>()
        .Implements<IMoveHandler>()
        .Implements<IUpdateSelectedHandler>()
        .Implements<IInitializePotentialDragHandler>()
        .Implements<IBeginDragHandler>()
        .Implements<IEndDragHandler>()
        .Implements<ISubmitHandler>()
        .Implements<ICancelHandler>()
        .SerializedField<&T::delegates>("delegates")
        .Virtual<&T::OnPointerEnter>("OnPointerEnter")
        .Virtual<&T::OnPointerExit>("OnPointerExit")
        .Virtual<&T::OnDrag>("OnDrag")
        .Virtual<&T::OnDrop>("OnDrop")
        .Virtual<&T::OnPointerDown>("OnPointerDown")
        .Virtual<&T::OnPointerUp>("OnPointerUp")
        .Virtual<&T::OnPointerClick>("OnPointerClick")
        .Virtual<&T::OnSelect>("OnSelect")
        .Virtual<&T::OnDeselect>("OnDeselect")
        .Virtual<&T::OnScroll>("OnScroll")
        .Virtual<&T::OnMove>("OnMove")
        .Virtual<&T::OnUpdateSelected>("OnUpdateSelected")
        .Virtual<&T::OnInitializePotentialDrag>("OnInitializePotentialDrag")
        .Virtual<&T::OnBeginDrag>("OnBeginDrag")
        .Virtual<&T::OnEndDrag>("OnEndDrag")
        .Virtual<&T::OnSubmit>("OnSubmit")
        .Virtual<&T::OnCancel>("OnCancel");
}

} // namespace OrvexEngine::EventSystems
