// Runtime/UI/EventSystems/ExecuteEvents.h
#pragma once
// Delivers one UI event to the enabled components of a game object that implement its handler
// interface, or to those of the nearest ancestor that has any; one event function per event kind
// passes the event data on to the handler's operation, checked as the data it takes.
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"

#include <type_traits>

namespace Orvex {
class ManagedClass;
}

namespace OrvexEngine::EventSystems {

template <typename T>
using EventFunction = void (*)(T* handler, BaseEventData* eventData);

class ExecuteEvents {
public:
    // Calls every handler of the target in component order, each on its own: an exception is
    // logged and the next one still runs. True when the target had at least one handler.
    template <typename T>
    static bool Execute(GameObject target, BaseEventData* eventData, EventFunction<T> functor) {
        return ExecuteOn(target, eventData, Orvex::ManagedTypeArgument<T>::s_Class, &CallAs<T>, &functor);
    }
    // The root, else its nearest ancestor, on which Execute found a handler; null when none did.
    template <typename T>
    static GameObject ExecuteHierarchy(GameObject root, BaseEventData* eventData,
                                       EventFunction<T> callbackFunction) {
        return ExecuteUpward(root, eventData, Orvex::ManagedTypeArgument<T>::s_Class, &CallAs<T>,
                             &callbackFunction);
    }
    // The root or its nearest ancestor with a handler of T, nothing called; null when there is none.
    template <typename T>
    static GameObject GetEventHandler(GameObject root) {
        return FindHandlerUpward(root, Orvex::ManagedTypeArgument<T>::s_Class);
    }
    template <typename T>
    static bool CanHandleEvent(GameObject go) {
        return HasHandler(go, Orvex::ManagedTypeArgument<T>::s_Class);
    }
    // The data as T; data of another class raises ArgumentException naming both.
    template <typename T>
    static T* ValidateEventData(BaseEventData* data) {
        return static_cast<T*>(Validate(data, Orvex::ManagedTypeArgument<T>::s_Class));
    }

    static EventFunction<IPointerEnterHandler> pointerEnterHandler() {
        return &Delivery<&IPointerEnterHandler::OnPointerEnter>::Run;
    }
    static EventFunction<IPointerExitHandler> pointerExitHandler() {
        return &Delivery<&IPointerExitHandler::OnPointerExit>::Run;
    }
    static EventFunction<IPointerDownHandler> pointerDownHandler() {
        return &Delivery<&IPointerDownHandler::OnPointerDown>::Run;
    }
    static EventFunction<IPointerUpHandler> pointerUpHandler() {
        return &Delivery<&IPointerUpHandler::OnPointerUp>::Run;
    }
    static EventFunction<IPointerClickHandler> pointerClickHandler() {
        return &Delivery<&IPointerClickHandler::OnPointerClick>::Run;
    }
    static EventFunction<IInitializePotentialDragHandler> initializePotentialDrag() {
        return &Delivery<&IInitializePotentialDragHandler::OnInitializePotentialDrag>::Run;
    }
    static EventFunction<IBeginDragHandler> beginDragHandler() {
        return &Delivery<&IBeginDragHandler::OnBeginDrag>::Run;
    }
    static EventFunction<IDragHandler> dragHandler() { return &Delivery<&IDragHandler::OnDrag>::Run; }
    static EventFunction<IEndDragHandler> endDragHandler() {
        return &Delivery<&IEndDragHandler::OnEndDrag>::Run;
    }
    static EventFunction<IDropHandler> dropHandler() { return &Delivery<&IDropHandler::OnDrop>::Run; }
    static EventFunction<IScrollHandler> scrollHandler() { return &Delivery<&IScrollHandler::OnScroll>::Run; }
    static EventFunction<IUpdateSelectedHandler> updateSelectedHandler() {
        return &Delivery<&IUpdateSelectedHandler::OnUpdateSelected>::Run;
    }
    static EventFunction<ISelectHandler> selectHandler() { return &Delivery<&ISelectHandler::OnSelect>::Run; }
    static EventFunction<IDeselectHandler> deselectHandler() {
        return &Delivery<&IDeselectHandler::OnDeselect>::Run;
    }
    static EventFunction<IMoveHandler> moveHandler() { return &Delivery<&IMoveHandler::OnMove>::Run; }
    static EventFunction<ISubmitHandler> submitHandler() { return &Delivery<&ISubmitHandler::OnSubmit>::Run; }
    static EventFunction<ICancelHandler> cancelHandler() { return &Delivery<&ICancelHandler::OnCancel>::Run; }

private:
    // A typed event function called on a handler the search found to implement its interface.
    using ErasedCall = void (*)(const void* functor, Orvex::ManagedObject* handler, BaseEventData* eventData);

    template <typename T>
    static void CallAs(const void* functor, Orvex::ManagedObject* handler, BaseEventData* eventData) {
        (*static_cast<const EventFunction<T>*>(functor))(static_cast<T*>(handler), eventData);
    }
    // The event function of an operation: base event data reaches it unchanged, pointer and axis
    // data validated first.
    template <auto Operation, typename = decltype(Operation)>
    struct Delivery;
    template <auto Operation, typename Handler, typename Data>
    struct Delivery<Operation, void (Handler::*)(Data*)> {
        static void Run(Handler* handler, BaseEventData* eventData) {
            if constexpr (std::is_same_v<Data, BaseEventData>)
                (handler->*Operation)(eventData);
            else
                (handler->*Operation)(ValidateEventData<Data>(eventData));
        }
    };
    static bool ExecuteOn(GameObject target, BaseEventData* eventData, const Orvex::ManagedClass* handler,
                          ErasedCall call, const void* functor);
    static GameObject ExecuteUpward(GameObject root, BaseEventData* eventData,
                                    const Orvex::ManagedClass* handler, ErasedCall call, const void* functor);
    static GameObject FindHandlerUpward(GameObject root, const Orvex::ManagedClass* handler);
    static bool HasHandler(GameObject go, const Orvex::ManagedClass* handler);
    static Orvex::ManagedObject* Validate(BaseEventData* data, const Orvex::ManagedClass* expected);
};

} // namespace OrvexEngine::EventSystems
