// Runtime/UI/EventSystems/TouchInputModule.cpp
#include "Runtime/UI/EventSystems/TouchInputModule.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/Input.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/ExecuteEvents.h"

#include <string>

namespace OrvexEngine::EventSystems {

// ShouldActivateModule hands this same pair of positions to MouseMoved, so its movement test
// depends on this call having kept them up to date.
void TouchInputModule::UpdateModule() {
    TrackMouse(m_LastMousePosition, m_MousePosition);
}

// Without touch support the module is offered only when m_AllowActivationOnStandalone is set.
bool TouchInputModule::IsModuleSupported() {
    return m_AllowActivationOnStandalone || Input::touchSupported();
}

// Asked afresh on each use rather than stored, so activation, processing and the text all follow
// the same test.
bool TouchInputModule::UseFakeInput() {
    return !Input::touchSupported();
}

bool TouchInputModule::ShouldActivateModule() {
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    // Without touch the answer is settled here by the mouse alone: a left press this frame or a
    // movement is enough, and the touch list is not consulted.
    if (UseFakeInput())
        return Input::GetMouseButtonDown(0) || MouseMoved(m_LastMousePosition, m_MousePosition);
    for (int32_t index = 0; index < Input::touchCount(); ++index) {
        const TouchPhase phase = Input::GetTouch(index).phase();
        if (phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary)
            return true;
    }
    return false;
}

void TouchInputModule::Process() {
    if (UseFakeInput())
        FakeTouches();
    else
        ProcessTouchEvents();
}

void TouchInputModule::FakeTouches() {
    MouseButtonEventData& left = GetMousePointerEventData().GetButtonState(InputButton::Left).eventData;
    PointerEventData* pointer = left.buttonData;
    if (pointer == nullptr)
        return;
    // Travel made before the press is dropped here, ahead of the press, move and drag handling
    // that receives this same pointer.
    if (left.PressedThisFrame())
        pointer->delta = {0.0F, 0.0F};
    ProcessTouchPress(pointer, left.PressedThisFrame(), left.ReleasedThisFrame());
    // Move and drag run only while the button is held, as a finger exists only while it touches: a
    // mouse that merely hovers causes neither.
    if (Input::GetMouseButton(0)) {
        // Going through CallVirtual lets a subclass's override of ProcessMove or ProcessDrag run.
        Game::CallVirtual<&PointerInputModule::ProcessMove>(static_cast<PointerInputModule*>(this), pointer);
        Game::CallVirtual<&PointerInputModule::ProcessDrag>(static_cast<PointerInputModule*>(this), pointer);
    }
}

void TouchInputModule::ProcessTouchEvents() {
    for (int32_t index = 0; index < Input::touchCount(); ++index) {
        bool pressed = false;
        bool released = false;
        // Both flags are filled in by this call, and they start false for each finger so nothing
        // carries over from the one before.
        PointerEventData* pointer = GetTouchPointerEventData(Input::GetTouch(index), pressed, released);
        if (pointer == nullptr)
            continue;
        ProcessTouchPress(pointer, pressed, released);
        if (released) {
            // The data can go only after ProcessTouchPress, which still needs it to send the
            // release and the exit. Skipping the rest keeps move and drag away from a pointer just
            // removed.
            RemovePointerData(pointer);
            continue;
        }
        Game::CallVirtual<&PointerInputModule::ProcessMove>(static_cast<PointerInputModule*>(this), pointer);
        Game::CallVirtual<&PointerInputModule::ProcessDrag>(static_cast<PointerInputModule*>(this), pointer);
    }
}

// The two flags are independent: a tap that begins and ends within one frame sets both, and the
// press is then handled before its release. With neither set, nothing happens.
void TouchInputModule::ProcessTouchPress(PointerEventData* pointerEvent, bool pressed, bool released) {
    if (pressed)
        ProcessPress(pointerEvent, true);
    if (!released)
        return;
    ProcessRelease(pointerEvent);
    ExecuteEvents::ExecuteHierarchy(pointerEvent->pointerEnter, pointerEvent, ExecuteEvents::pointerExitHandler());
    // Cleared only after the exit has been sent, since pointerEnter is where that search starts.
    // The mouse's pointer is not removed on release as a finger's is, so a target left here would
    // still count as entered afterwards.
    pointerEvent->pointerEnter = GameObject();
}

Orvex::ManagedString* TouchInputModule::ToString() {
    // Read once, so the heading and the details below cannot disagree.
    const bool fake = UseFakeInput();
    std::string text = fake ? "Input: Faked\n" : "Input: Touch\n";
    if (fake) {
        if (PointerEventData* mouse = GetLastPointerEventData(kMouseLeftId))
            text += ToUTF8(mouse->ToString()) + "\n";
    } else {
        // Each finger gives one line such as "[0, ...]", with its id first; entries without data
        // are passed over, and with no fingers only the heading is returned.
        for (const auto& [id, data] : m_PointerData.Get().pointerData) {
            if (PointerEventData* pointer = data.Get())
                text += "[" + std::to_string(id) + ", " + ToUTF8(pointer->ToString()) + "]\n";
        }
    }
    return Orvex::ManagedStringFromUTF8(text.data(), text.size());
}

void DefineTouchInputModule(Orvex::ManagedImage& image) {
    using T = TouchInputModule;
    // The casts on allowActivationOnStandalone choose between the getter and the setter, which
    // share one C++ name.
    Game::DefineClass<T, PointerInputModule>(image, kEventSystemsNamespace, "TouchInputModule")
        .SerializedField<&T::m_AllowActivationOnStandalone>("m_AllowActivationOnStandalone")
        .Field<&T::m_LastMousePosition>("m_LastMousePosition")
        .Field<&T::m_MousePosition>("m_MousePosition")
        .Constructor<&T::Construct>()
        .Method<static_cast<bool (T::*)()>(&T::allowActivationOnStandalone)>("get_allowActivationOnStandalone")
        .Method<static_cast<void (T::*)(bool)>(&T::allowActivationOnStandalone)>("set_allowActivationOnStandalone")
        .Override<&T::UpdateModule>("UpdateModule")
        .Override<&T::IsModuleSupported>("IsModuleSupported")
        .Override<&T::ShouldActivateModule>("ShouldActivateModule")
        .Override<&T::Process>("Process")
        .Override<&T::DeactivateModule>("DeactivateModule")
        .Override<&T::ToString>("ToString");
}

} // namespace OrvexEngine::EventSystems
