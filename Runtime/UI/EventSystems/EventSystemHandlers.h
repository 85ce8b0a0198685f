// Runtime/UI/EventSystems/EventSystemHandlers.h
#pragma once
// The handler interfaces: a component receives a UI event by implementing the interface of that
// event. Each operation here is the call that runs the implementation of the handler's class.
#include "Assets/kit/VirtualCall.h"
#include "Runtime/UI/EventSystems/AxisEventData.h"
#include "Runtime/UI/EventSystems/BaseEventData.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"

namespace OrvexEngine::EventSystems {

// The base of every handler interface, which declares nothing itself.
struct IEventSystemHandler : Orvex::ManagedObject {};

// None of these interfaces may gain a data member or a C++ virtual function. ExecuteEvents::CallAs
// casts the component it found straight to the interface type, so the pointer really refers to an
// object of some other class, and a member declared here would be read out of that object's own
// memory.
struct IPointerEnterHandler : IEventSystemHandler {
    void OnPointerEnter(PointerEventData* eventData) {
        // The operation hands its own address to CallVirtual as the template argument. A copied
        // handler that keeps the old name would still compile where the types fit, yet dispatch a
        // different event.
        Game::CallVirtual<&IPointerEnterHandler::OnPointerEnter>(this, eventData);
    }
};
struct IPointerExitHandler : IEventSystemHandler {
    void OnPointerExit(PointerEventData* eventData) {
        Game::CallVirtual<&IPointerExitHandler::OnPointerExit>(this, eventData);
    }
};
struct IPointerDownHandler : IEventSystemHandler {
    void OnPointerDown(PointerEventData* eventData) {
        Game::CallVirtual<&IPointerDownHandler::OnPointerDown>(this, eventData);
    }
};
// The parameter type matters beyond this call: ExecuteEvents::Delivery deduces it from the
// signature. Since it is PointerEventData here, the data is validated before the operation runs.
struct IPointerUpHandler : IEventSystemHandler {
    void OnPointerUp(PointerEventData* eventData) {
        Game::CallVirtual<&IPointerUpHandler::OnPointerUp>(this, eventData);
    }
};
struct IPointerClickHandler : IEventSystemHandler {
    void OnPointerClick(PointerEventData* eventData) {
        Game::CallVirtual<&IPointerClickHandler::OnPointerClick>(this, eventData);
    }
};
struct IInitializePotentialDragHandler : IEventSystemHandler {
    void OnInitializePotentialDrag(PointerEventData* eventData) {
        Game::CallVirtual<&IInitializePotentialDragHandler::OnInitializePotentialDrag>(this, eventData);
    }
};
struct IBeginDragHandler : IEventSystemHandler {
    void OnBeginDrag(PointerEventData* eventData) {
        Game::CallVirtual<&IBeginDragHandler::OnBeginDrag>(this, eventData);
    }
};
struct IDragHandler : IEventSystemHandler {
    void OnDrag(PointerEventData* eventData) { Game::CallVirtual<&IDragHandler::OnDrag>(this, eventData); }
};
struct IEndDragHandler : IEventSystemHandler {
    void OnEndDrag(PointerEventData* eventData) {
        Game::CallVirtual<&IEndDragHandler::OnEndDrag>(this, eventData);
    }
};
struct IDropHandler : IEventSystemHandler {
    void OnDrop(PointerEventData* eventData) { Game::CallVirtual<&IDropHandler::OnDrop>(this, eventData); }
};
struct IScrollHandler : IEventSystemHandler {
    void OnScroll(PointerEventData* eventData) {
        Game::CallVirtual<&IScrollHandler::OnScroll>(this, eventData);
    }
};
// With BaseEventData as the parameter, Delivery passes the pointer on unchecked, so data of a
// derived class arrives as it is and a null reaches the implementation.
struct IUpdateSelectedHandler : IEventSystemHandler {
    void OnUpdateSelected(BaseEventData* eventData) {
        Game::CallVirtual<&IUpdateSelectedHandler::OnUpdateSelected>(this, eventData);
    }
};
struct ISelectHandler : IEventSystemHandler {
    void OnSelect(BaseEventData* eventData) { Game::CallVirtual<&ISelectHandler::OnSelect>(this, eventData); }
};
struct IDeselectHandler : IEventSystemHandler {
    void OnDeselect(BaseEventData* eventData) {
        Game::CallVirtual<&IDeselectHandler::OnDeselect>(this, eventData);
    }
};
// This is the one operation that takes AxisEventData. Sending it PointerEventData raises
// ArgumentException in Delivery, which ExecuteOn logs for each handler in turn, and no OnMove
// runs.
struct IMoveHandler : IEventSystemHandler {
    void OnMove(AxisEventData* eventData) { Game::CallVirtual<&IMoveHandler::OnMove>(this, eventData); }
};
struct ISubmitHandler : IEventSystemHandler {
    void OnSubmit(BaseEventData* eventData) { Game::CallVirtual<&ISubmitHandler::OnSubmit>(this, eventData); }
};
// A new interface also needs a DefineHandler line in DefineEventSystemsClasses and an event
// function in ExecuteEvents; EventTrigger takes the event only once it lists the interface too.
struct ICancelHandler : IEventSystemHandler {
    void OnCancel(BaseEventData* eventData) { Game::CallVirtual<&ICancelHandler::OnCancel>(this, eventData); }
};

} // namespace OrvexEngine::EventSystems
