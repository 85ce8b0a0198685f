// Runtime/UI/EventSystems/EventSystemsClasses.cpp
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/ScriptInterface.h"
#include "Runtime/UI/EventSystems/BaseRaycaster.h"
#include "Runtime/UI/EventSystems/EventSystem.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"
#include "Runtime/UI/EventSystems/EventTrigger.h"
#include "Runtime/UI/EventSystems/Physics2DRaycaster.h"
#include "Runtime/UI/EventSystems/PhysicsRaycaster.h"
#include "Runtime/UI/EventSystems/PointerInputModule.h"
#include "Runtime/UI/EventSystems/StandaloneInputModule.h"
#include "Runtime/UI/EventSystems/TouchInputModule.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

namespace OrvexEngine::EventSystems {
namespace {

using Game::DefineClass;
using Orvex::ManagedObject;

using BaseEventDataDefinition = Game::ClassDefinition<BaseEventData, ManagedObject>;

// The base's event system field waits for the event system's class, which names event data too.
void DefineEventData(Orvex::ManagedImage& image, BaseEventDataDefinition& baseEventData) {
    // The builder was opened by the caller, which adds m_EventSystem to it later. Only members
    // that don't need the event system's class belong here.
    baseEventData.Field<&BaseEventData::m_Used>("m_Used")
        .Method<&BaseEventData::Reset>("Reset")
        .Method<&BaseEventData::Use>("Use")
        .Method<&BaseEventData::used>("get_used");
    // Both derived classes name BaseEventData as their parent, so its class has to be opened
    // before this function is called.
    DefineClass<AxisEventData, BaseEventData>(image, kEventSystemsNamespace, "AxisEventData")
        .Field<&AxisEventData::moveVector>("moveVector")
        .Field<&AxisEventData::m_MoveDir>("m_MoveDir");
    // The strings are the names registered for scripts and are not checked against the C++
    // members. Accessors take the getter form, as enterEventCamera does with get_enterEventCamera,
    // while fields keep their names.
    DefineClass<PointerEventData, BaseEventData>(image, kEventSystemsNamespace, "PointerEventData")
        .Field<&PointerEventData::m_PointerPress>("m_PointerPress")
        .Field<&PointerEventData::pointerEnter>("pointerEnter")
        .Field<&PointerEventData::m_LastPress>("m_LastPress")
        .Field<&PointerEventData::rawPointerPress>("rawPointerPress")
        .Field<&PointerEventData::pointerDrag>("pointerDrag")
        .Field<&PointerEventData::pointerCurrentRaycast>("pointerCurrentRaycast")
        .Field<&PointerEventData::pointerPressRaycast>("pointerPressRaycast")
        .Field<&PointerEventData::eligibleForClick>("eligibleForClick")
        .Field<&PointerEventData::pointerId>("pointerId")
        .Field<&PointerEventData::position>("position")
        .Field<&PointerEventData::delta>("delta")
        .Field<&PointerEventData::pressPosition>("pressPosition")
        .Field<&PointerEventData::worldPosition>("worldPosition")
        .Field<&PointerEventData::worldNormal>("worldNormal")
        .Field<&PointerEventData::clickTime>("clickTime")
        .Field<&PointerEventData::clickCount>("clickCount")
        .Field<&PointerEventData::scrollDelta>("scrollDelta")
        .Field<&PointerEventData::useDragThreshold>("useDragThreshold")
        .Field<&PointerEventData::dragging>("dragging")
        .Field<&PointerEventData::m_Button>("m_Button")
        .Method<&PointerEventData::enterEventCamera>("get_enterEventCamera")
        .Method<&PointerEventData::pressEventCamera>("get_pressEventCamera")
        .Method<&PointerEventData::IsPointerMoving>("IsPointerMoving")
        .Method<&PointerEventData::IsScrolling>("IsScrolling")
        .Method<&PointerEventData::ToString>("ToString");
}

// One handler interface: its operation, taking the event data it names, over the base interface.
template <auto Operation>
void DefineHandler(Orvex::ManagedImage& image, const char* name, const char* operation) {
    using Handler = typename Game::MethodSignature<decltype(Operation)>::Owner;
    // The interface type comes from the operation itself: for &IDragHandler::OnDrag the owner is
    // IDragHandler. A call therefore can't pair an operation with the wrong interface, but the two
    // strings are matched by hand.
    Game::DefineInterface<Handler>(image, kEventSystemsNamespace, name)
        .template Extends<IEventSystemHandler>()
        .template Method<Operation>(operation);
}

} // namespace

// Order matters throughout, because a definition refers to classes that earlier calls have set up.
// Two cycles are broken by splitting a type in two: BaseEventData gets its event system field
// late, and the raycast result is declared first and given its fields later.
void DefineEventSystemsClasses(Orvex::ManagedImage& image) {
    // The base interface goes first, since every DefineHandler call extends it.
    Game::DefineInterface<IEventSystemHandler>(image, kEventSystemsNamespace, "IEventSystemHandler");
    // Only the type is declared here, so the classes defined in between can refer to it.
    // DefineRaycastResultFields completes it further down.
    DeclareRaycastResult(image);
    // The builder is kept in a local because it is used twice: now for the members that stand
    // alone, and again once EventSystem is defined.
    auto baseEventData = DefineClass<BaseEventData, ManagedObject>(image, kEventSystemsNamespace, "BaseEventData");
    DefineEventData(image, baseEventData);
    // All the handler interfaces come before DefineEventTrigger, whose class lists each of them as
    // implemented.
    DefineHandler<&IPointerEnterHandler::OnPointerEnter>(image, "IPointerEnterHandler", "OnPointerEnter");
    DefineHandler<&IPointerExitHandler::OnPointerExit>(image, "IPointerExitHandler", "OnPointerExit");
    DefineHandler<&IPointerDownHandler::OnPointerDown>(image, "IPointerDownHandler", "OnPointerDown");
    DefineHandler<&IPointerUpHandler::OnPointerUp>(image, "IPointerUpHandler", "OnPointerUp");
    DefineHandler<&IPointerClickHandler::OnPointerClick>(image, "IPointerClickHandler", "OnPointerClick");
    DefineHandler<&IInitializePotentialDragHandler::OnInitializePotentialDrag>(
        image, "IInitializePotentialDragHandler", "OnInitializePotentialDrag");
    DefineHandler<&IBeginDragHandler::OnBeginDrag>(image, "IBeginDragHandler", "OnBeginDrag");
    DefineHandler<&IDragHandler::OnDrag>(image, "IDragHandler", "OnDrag");
    DefineHandler<&IEndDragHandler::OnEndDrag>(image, "IEndDragHandler", "OnEndDrag");
    DefineHandler<&IDropHandler::OnDrop>(image, "IDropHandler", "OnDrop");
    DefineHandler<&IScrollHandler::OnScroll>(image, "IScrollHandler", "OnScroll");
    DefineHandler<&IUpdateSelectedHandler::OnUpdateSelected>(image, "IUpdateSelectedHandler",
                                                             "OnUpdateSelected");
    DefineHandler<&ISelectHandler::OnSelect>(image, "ISelectHandler", "OnSelect");
    DefineHandler<&IDeselectHandler::OnDeselect>(image, "IDeselectHandler", "OnDeselect");
    DefineHandler<&IMoveHandler::OnMove>(image, "IMoveHandler", "OnMove");
    DefineHandler<&ISubmitHandler::OnSubmit>(image, "ISubmitHandler", "OnSubmit");
    DefineHandler<&ICancelHandler::OnCancel>(image, "ICancelHandler", "OnCancel");
    // This reads the class of BaseEventData to build the trigger's event type, so it can't move
    // above the event data.
    DefineEventTrigger(image);
    // EventSystem derives from UIBehaviour, which therefore has to be defined just before it.
    DefineUIBehaviour(image);
    DefineEventSystem(image);
    // This closes the cycle between the two classes: the field's type, EventSystem, now exists,
    // and EventSystem could already name BaseEventData while it was being defined.
    baseEventData.Field<&BaseEventData::m_EventSystem>("m_EventSystem");
    DefineBaseRaycaster(image);
    // The second half of the raycast result waits until the raycaster base class has been defined.
    DefineRaycastResultFields();
    DefinePhysicsRaycaster(image);
    DefinePhysics2DRaycaster(image);
    DefinePointerInputModule(image);
    DefineStandaloneInputModule(image);
    DefineTouchInputModule(image);
}

} // namespace OrvexEngine::EventSystems
