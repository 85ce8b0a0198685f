// Runtime/UI/EventSystems/StandaloneInputModule.cpp
#include "Runtime/UI/EventSystems/StandaloneInputModule.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/Input.h"
#include "OrvexEngine/Api/Mathf.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Time.h"
#include "Runtime/UI/EventSystems/EventSystem.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/ExecuteEvents.h"

namespace OrvexEngine::EventSystems {
namespace {

// Polls Input and turns what it finds into events for the selected object and for the objects
// under the mouse. UpdateModule keeps the last two mouse positions, ShouldActivateModule compares
// them, and ActivateModule makes them equal. Process serves the selection first and the mouse
// after it, and an event used by the selection does not hold the mouse back. Calls that a derived
// class may override go through Game::CallVirtual, so its version runs.
constexpr float kMoveDeadZone = 0.6F;

// A raw axis reading pushed to a full step in the frame its name went down as a button.
float Stepped(float raw, bool pressed) {
    // A zero reading has no direction to push, so it stays zero. With the button just down, 0.3
    // becomes 1 and -0.05 becomes -1; without it 0.3 stays 0.3, below the dead zone.
    if (!pressed || raw == 0.0F)
        return raw;
    return raw < 0.0F ? -1.0F : 1.0F;
}

bool UseMouse(bool pressed, bool released, PointerEventData* pointerData) {
    return pressed || released || pointerData->IsPointerMoving() || pointerData->IsScrolling();
}

} // namespace

void StandaloneInputModule::Construct() {
    BaseInputModule::Construct();
    m_HorizontalAxis = String("Horizontal");
    m_VerticalAxis = String("Vertical");
    m_SubmitButton = String("Submit");
    m_CancelButton = String("Cancel");
    m_InputActionsPerSecond = 10.0F;
}

void StandaloneInputModule::UpdateModule() {
    // The event system updates waiting modules too, so mouse movement can be noticed before this
    // module is the current one.
    TrackMouse(m_LastMousePosition, m_MousePosition);
}

bool StandaloneInputModule::IsModuleSupported() {
    return m_AllowActivationOnMobileDevice || Input::mousePresent();
}

bool StandaloneInputModule::ShouldActivateModule() {
    // The base class can refuse first; after that a single sign of input is enough. The axes are
    // compared with zero here, not with the dead zone.
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    bool wanted = Input::GetButtonDown(m_SubmitButton);
    wanted |= Input::GetButtonDown(m_CancelButton);
    wanted |= !Mathf::Approximately(Input::GetAxisRaw(m_HorizontalAxis), 0.0F);
    wanted |= !Mathf::Approximately(Input::GetAxisRaw(m_VerticalAxis), 0.0F);
    wanted |= MouseMoved(m_LastMousePosition, m_MousePosition);
    wanted |= Input::GetMouseButtonDown(0);
    return wanted;
}

void StandaloneInputModule::ActivateModule() {
    m_MousePosition = MousePosition();
    // With both positions equal, movement from before the activation no longer counts as a move.
    m_LastMousePosition = m_MousePosition;
    EventSystem* system = eventSystem();
    GameObject toSelect = system->currentSelectedGameObject();
    if (!toSelect)
        toSelect = system->firstSelectedGameObject();
    // Selecting the object that is already selected sends it no second select event. With neither
    // a current nor a first object, this selects nothing.
    system->SetSelectedGameObject(toSelect, Game::CallVirtual<&BaseInputModule::GetBaseEventData>(
                                                static_cast<BaseInputModule*>(this)));
}

void StandaloneInputModule::Process() {
    // Sent even when navigation events are turned off: that setting holds back only move, submit
    // and cancel.
    const bool usedEvent = SendUpdateEventToSelectedObject();
    if (eventSystem()->sendNavigationEvents()) {
        bool used = usedEvent;
        if (!used)
            used = SendMoveEventToSelectedObject();
        if (!used)
            SendSubmitEventToSelectedObject();
    }
    ProcessMouseEvent();
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    const GameObject selected = eventSystem()->currentSelectedGameObject();
    if (!selected)
        return false;
    BaseEventData* data =
        Game::CallVirtual<&BaseInputModule::GetBaseEventData>(static_cast<BaseInputModule*>(this));
    ExecuteEvents::Execute(selected, data, ExecuteEvents::updateSelectedHandler());
    // The handler answers by marking the data used, so the flag is read after Execute.
    return data->used();
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    const float time = Time::unscaledTime();
    // Returning false means "not used", so submit and cancel still get their turn in frames where
    // a move has to wait.
    if (!AllowMoveEventProcessing(time))
        return false;
    const Orvex::Vector2Layout movement = GetRawMoveVector();
    AxisEventData* axisEventData = Game::CallVirtual<&BaseInputModule::GetAxisEventData>(
        static_cast<BaseInputModule*>(this), movement.x, movement.y, kMoveDeadZone);
    // A vector that comes back as zero sends no move event, yet the wait below is still renewed.
    if (!Mathf::Approximately(axisEventData->moveVector.x, 0.0F) ||
        !Mathf::Approximately(axisEventData->moveVector.y, 0.0F))
        ExecuteEvents::Execute(eventSystem()->currentSelectedGameObject(), axisEventData,
                               ExecuteEvents::moveHandler());
    // At ten actions a second, a pass at time 2.0 sets 2.1, and a held axis passes again only once
    // the time is beyond that.
    m_NextAction = time + 1.0F / m_InputActionsPerSecond;
    return axisEventData->used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    if (!eventSystem()->currentSelectedGameObject())
        return false;
    BaseEventData* data =
        Game::CallVirtual<&BaseInputModule::GetBaseEventData>(static_cast<BaseInputModule*>(this));
    if (Input::GetButtonDown(m_SubmitButton))
        ExecuteEvents::Execute(eventSystem()->currentSelectedGameObject(), data, ExecuteEvents::submitHandler());
    // Not an else: with both buttons down in one frame, cancel follows submit with the same data.
    // The selection is read again, so cancel goes to whatever the submit handler left selected.
    if (Input::GetButtonDown(m_CancelButton))
        ExecuteEvents::Execute(eventSystem()->currentSelectedGameObject(), data, ExecuteEvents::cancelHandler());
    return data->used();
}

bool StandaloneInputModule::AllowMoveEventProcessing(float time) {
    // A fresh press of either axis button passes at once; only a held axis waits for the repeat
    // time.
    return Input::GetButtonDown(m_HorizontalAxis) || Input::GetButtonDown(m_VerticalAxis) || time > m_NextAction;
}

Orvex::Vector2Layout StandaloneInputModule::GetRawMoveVector() {
    // Each axis is stepped on its own, so pressing right and down together gives (1, -1), which is
    // not scaled to unit length.
    return {Stepped(Input::GetAxisRaw(m_HorizontalAxis), Input::GetButtonDown(m_HorizontalAxis)),
            Stepped(Input::GetAxisRaw(m_VerticalAxis), Input::GetButtonDown(m_VerticalAxis))};
}

void StandaloneInputModule::ProcessMouseEvent() {
    MouseState& mouse = GetMousePointerEventData();
    MouseButtonEventData& left = mouse.GetButtonState(InputButton::Left).eventData;
    // The left pointer decides for the whole frame: without it, or with no button change, movement
    // or scroll, none of the three buttons is processed.
    if (left.buttonData == nullptr ||
        !UseMouse(mouse.AnyPressesThisFrame(), mouse.AnyReleasesThisFrame(), left.buttonData))
        return;
    auto* self = static_cast<PointerInputModule*>(this);
    // Press goes before move and drag, because ProcessPress sets up the potential drag that
    // ProcessDrag works on.
    ProcessMousePress(left);
    Game::CallVirtual<&PointerInputModule::ProcessMove>(self, left.buttonData);
    Game::CallVirtual<&PointerInputModule::ProcessDrag>(self, left.buttonData);
    // These buttons get press, release and drag but no ProcessMove: the left pointer alone carries
    // the hover, at the position all three share.
    for (const InputButton button : {InputButton::Right, InputButton::Middle}) {
        MouseButtonEventData& other = mouse.GetButtonState(button).eventData;
        ProcessMousePress(other);
        Game::CallVirtual<&PointerInputModule::ProcessDrag>(self, other.buttonData);
    }
    PointerEventData* pointer = left.buttonData;
    const Orvex::Vector2Layout scroll = pointer->scrollDelta;
    // The squared length needs no root and ignores direction: a scroll of (0, -2) gives 4.
    if (!Mathf::Approximately(scroll.x * scroll.x + scroll.y * scroll.y, 0.0F)) {
        // The search starts from the object under the mouse, so scrolling does not depend on the
        // selection.
        const GameObject scrollHandler =
            ExecuteEvents::GetEventHandler<IScrollHandler>(pointer->pointerCurrentRaycast.gameObject());
        ExecuteEvents::ExecuteHierarchy(scrollHandler, pointer, ExecuteEvents::scrollHandler());
    }
}

void StandaloneInputModule::ProcessMousePress(MouseButtonEventData& data) {
    PointerEventData* pointer = data.buttonData;
    // MouseState::Forget leaves tracked buttons without a pointer, so null here means there is
    // nothing to process.
    if (pointer == nullptr)
        return;
    // Two separate tests, press first: a button that went down and up within one frame passes both
    // and gets a complete click.
    if (data.PressedThisFrame())
        ProcessPress(pointer, false);
    if (!data.ReleasedThisFrame())
        return;
    ProcessRelease(pointer);
    const GameObject over = pointer->pointerCurrentRaycast.gameObject();
    if (over != pointer->pointerEnter) {
        // Leaving to no object first ends the old hover completely. With A entered and B under the
        // pointer, A gets its exit before B gets its enter.
        HandlePointerExitAndEnter(pointer, GameObject());
        HandlePointerExitAndEnter(pointer, over);
    }
}

void DefineStandaloneInputModule(Orvex::ManagedImage& image) {
    using T = StandaloneInputModule;
    // Settings are serialized fields, while the repeat time and mouse positions are plain fields,
    // being state of the running module. The overrides are the entry points the event system
    // calls; the Send and Process helpers are not registered.
    Game::DefineClass<T, PointerInputModule>(image, kEventSystemsNamespace, "StandaloneInputModule")
        .SerializedField<&T::m_HorizontalAxis>("m_HorizontalAxis")
        .SerializedField<&T::m_VerticalAxis>("m_VerticalAxis")
        .SerializedField<&T::m_SubmitButton>("m_SubmitButton")
        .SerializedField<&T::m_CancelButton>("m_CancelButton")
        .SerializedField<&T::m_InputActionsPerSecond>("m_InputActionsPerSecond")
        .SerializedField<&T::m_AllowActivationOnMobileDevice>("m_AllowActivationOnMobileDevice")
        .Field<&T::m_NextAction>("m_NextAction")
        .Field<&T::m_LastMousePosition>("m_LastMousePosition")
        .Field<&T::m_MousePosition>("m_MousePosition")
        .Constructor<&T::Construct>()
        .Method<static_cast<float (T::*)()>(&T::inputActionsPerSecond)>("get_inputActionsPerSecond")
        .Method<static_cast<void (T::*)(float)>(&T::inputActionsPerSecond)>("set_inputActionsPerSecond")
        .Method<static_cast<bool (T::*)()>(&T::allowActivationOnMobileDevice)>("get_allowActivationOnMobileDevice")
        .Method<static_cast<void (T::*)(bool)>(&T::allowActivationOnMobileDevice)>(
            "set_allowActivationOnMobileDevice")
        .Override<&T::UpdateModule>("UpdateModule")
        .Override<&T::IsModuleSupported>("IsModuleSupported")
        .Override<&T::ShouldActivateModule>("ShouldActivateModule")
        .Override<&T::ActivateModule>("ActivateModule")
        .Override<&T::DeactivateModule>("DeactivateModule")
        .Override<&T::Process>("Process");
}

} // namespace OrvexEngine::EventSystems
