// Runtime/UI/EventSystems/PointerInputModule.cpp
#include "Runtime/UI/EventSystems/PointerInputModule.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Time.h"
#include "Runtime/UI/EventSystems/EventSystem.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/ExecuteEvents.h"

#include <string>

namespace OrvexEngine::EventSystems {
namespace {

// Presses on one object closer together than this count up one click run.
constexpr float kMultiClickSeconds = 0.3F;

// Compares squared distances, which avoids a square root. With a threshold of 10, a move of 6 by 8
// gives 36 + 64 = 100 and starts the drag, as reaching the threshold exactly is enough.
bool ShouldStartDrag(Orvex::Vector2Layout pressPos, Orvex::Vector2Layout currentPos, float threshold,
                     bool useDragThreshold) {
    if (!useDragThreshold)
        return true;
    const float dx = pressPos.x - currentPos.x;
    const float dy = pressPos.y - currentPos.y;
    return dx * dx + dy * dy >= threshold * threshold;
}

// Copies only what the mouse buttons share: place, movement, scroll, hit and entered object.
// Press, drag and click fields stay out, because each button keeps its own.
void CopyFromTo(const PointerEventData& from, PointerEventData& to) {
    to.position = from.position;
    to.delta = from.delta;
    to.scrollDelta = from.scrollDelta;
    to.pointerCurrentRaycast = from.pointerCurrentRaycast;
    to.pointerEnter = from.pointerEnter;
}

} // namespace

Orvex::Vector2Layout PointerInputModule::MousePosition() {
    const Orvex::Vector3Layout position = Input::mousePosition();
    return {position.x, position.y};
}

void PointerInputModule::TrackMouse(Orvex::Vector2Layout& last, Orvex::Vector2Layout& latest) {
    // The old position has to be saved before it is overwritten, or both would be equal and
    // MouseMoved would report no movement.
    last = latest;
    latest = MousePosition();
}

bool PointerInputModule::MouseMoved(Orvex::Vector2Layout last, Orvex::Vector2Layout latest) {
    const float dx = latest.x - last.x;
    const float dy = latest.y - last.y;
    return dx * dx + dy * dy > 0.0F;
}

bool PointerInputModule::MouseState::AnyPressesThisFrame() const {
    for (const ButtonState& state : m_TrackedButtons) {
        if (state.eventData.PressedThisFrame())
            return true;
    }
    return false;
}

bool PointerInputModule::MouseState::AnyReleasesThisFrame() const {
    for (const ButtonState& state : m_TrackedButtons) {
        if (state.eventData.ReleasedThisFrame())
            return true;
    }
    return false;
}

// Adds the button with empty event data the first time it is asked for, so each button has at most
// one entry.
PointerInputModule::ButtonState& PointerInputModule::MouseState::GetButtonState(InputButton button) {
    for (ButtonState& state : m_TrackedButtons) {
        if (state.button == button)
            return state;
    }
    return m_TrackedButtons.emplace_back(ButtonState{button, {}});
}

void PointerInputModule::MouseState::SetButtonState(InputButton button, FramePressState stateForMouseButton,
                                                    PointerEventData* data) {
    MouseButtonEventData& eventData = GetButtonState(button).eventData;
    eventData.buttonState = stateForMouseButton;
    eventData.buttonData = data;
}

// Keeps the button entries but drops their event data, so no entry still points at a pointer that
// ClearSelection has removed from the map.
void PointerInputModule::MouseState::Forget() {
    for (ButtonState& state : m_TrackedButtons)
        state.eventData = {};
}

// Returns true only when a new pointer was made and stored. An existing pointer gives false with
// data set, so callers test data, not the result, to learn whether they have one. Data is null
// when the id is unknown and create is false, or when creation fails.
bool PointerInputModule::GetPointerData(int32_t id, PointerEventData*& data, bool create) {
    auto& pointers = State().pointerData;
    const auto found = pointers.find(id);
    if (found != pointers.end() || !create) {
        data = found != pointers.end() ? found->second.Get() : nullptr;
        return false;
    }
    data = PointerEventData::New(eventSystem());
    if (data == nullptr)
        return false;
    data->pointerId = id;
    pointers.emplace(id, Game::ManagedRef<PointerEventData*>(data));
    return true;
}

void PointerInputModule::RemovePointerData(PointerEventData* data) {
    // Erases by the id in the data, so data must not be null; an id that isn't in the map changes
    // nothing.
    State().pointerData.erase(data->pointerId);
}

void PointerInputModule::RaycastPointer(PointerEventData* data) {
    eventSystem()->RaycastAll(data, m_RaycastResultCache);
    data->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    // The cache is shared by all pointers of the module, so it is emptied once the first hit has
    // been copied out.
    RaycastResults::Clear(m_RaycastResultCache);
}

// Returns null if no pointer could be made, leaving pressed and released as the caller set them.
PointerEventData* PointerInputModule::GetTouchPointerEventData(Touch input, bool& pressed, bool& released) {
    PointerEventData* data = nullptr;
    const bool created = GetPointerData(input.fingerId(), data, true);
    if (data == nullptr)
        return nullptr;
    data->Reset();
    const TouchPhase phase = input.phase();
    // A finger seen for the first time counts as a press whatever its phase, so a touch whose
    // start was missed still gets one.
    pressed = created || phase == TouchPhase::Began;
    released = phase == TouchPhase::Canceled || phase == TouchPhase::Ended;
    const Vector2 position = input.position();
    if (created)
        data->position = position;
    // Must run before position is updated, since it needs the previous one. A touch going from
    // (100, 50) to (104, 53) gets (4, 3); a press gets zero, so a reused finger id doesn't jump
    // from its old place.
    data->delta = pressed ? Orvex::Vector2Layout{0.0F, 0.0F}
                          : Orvex::Vector2Layout{position.x - data->position.x, position.y - data->position.y};
    data->position = position;
    data->button(InputButton::Left);
    RaycastPointer(data);
    return data;
}

// The left button's data does the work for all three: it is positioned and raycast once, then
// copied to right and middle. If any of the three can't be made, the mouse state is returned
// without updating its buttons.
PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData() {
    MouseState& mouse = State().mouseState;
    PointerEventData* left = nullptr;
    const bool created = GetPointerData(kMouseLeftId, left, true);
    if (left == nullptr)
        return mouse;
    left->Reset();
    const Orvex::Vector2Layout position = MousePosition();
    // A new pointer has no earlier position, so it starts at the current one and its first delta
    // is zero.
    if (created)
        left->position = position;
    left->delta = {position.x - left->position.x, position.y - left->position.y};
    left->position = position;
    left->scrollDelta = Input::mouseScrollDelta();
    left->button(InputButton::Left);
    RaycastPointer(left);

    PointerEventData* right = nullptr;
    GetPointerData(kMouseRightId, right, true);
    PointerEventData* middle = nullptr;
    GetPointerData(kMouseMiddleId, middle, true);
    if (right == nullptr || middle == nullptr)
        return mouse;
    CopyFromTo(*left, *right);
    // The button is set after the copy because CopyFromTo leaves it out.
    right->button(InputButton::Right);
    CopyFromTo(*left, *middle);
    middle->button(InputButton::Middle);
    mouse.SetButtonState(InputButton::Left, StateForMouseButton(0), left);
    mouse.SetButtonState(InputButton::Right, StateForMouseButton(1), right);
    mouse.SetButtonState(InputButton::Middle, StateForMouseButton(2), middle);
    return mouse;
}

PointerEventData* PointerInputModule::GetLastPointerEventData(int32_t id) {
    PointerEventData* data = nullptr;
    GetPointerData(id, data, false);
    return data;
}

// A press and a release can fall within one frame, so both are read before choosing; testing down
// alone would lose the release.
PointerInputModule::FramePressState PointerInputModule::StateForMouseButton(int32_t buttonId) {
    const bool down = Input::GetMouseButtonDown(buttonId);
    const bool up = Input::GetMouseButtonUp(buttonId);
    if (down && up)
        return FramePressState::PressedAndReleased;
    if (down)
        return FramePressState::Pressed;
    return up ? FramePressState::Released : FramePressState::NotChanged;
}

void PointerInputModule::ProcessMove(PointerEventData* pointerEvent) {
    HandlePointerExitAndEnter(pointerEvent, pointerEvent->pointerCurrentRaycast.gameObject());
}

// Starts a drag once the pointer has moved far enough, then sends a drag event on each call in
// which it moves. A pointer at rest sends nothing.
void PointerInputModule::ProcessDrag(PointerEventData* pointerEvent) {
    if (!pointerEvent->IsPointerMoving())
        return;
    if (pointerEvent->pointerDrag && !pointerEvent->dragging &&
        ShouldStartDrag(pointerEvent->pressPosition, pointerEvent->position,
                        static_cast<float>(eventSystem()->pixelDragThreshold()), pointerEvent->useDragThreshold)) {
        ExecuteEvents::Execute(pointerEvent->pointerDrag, pointerEvent, ExecuteEvents::beginDragHandler());
        // Set after the begin event, so its handler still sees dragging as false. From here on the
        // threshold is no longer checked.
        pointerEvent->dragging = true;
    }
    // Tested again because the handler just called may have cleared the drag object.
    if (!pointerEvent->dragging || !pointerEvent->pointerDrag)
        return;
    // When the drag belongs to another object than the press, the pressed one gets its pointer up
    // now and loses the press, so ProcessRelease won't click it. The event goes out before the
    // fields are cleared, as it is addressed through pointerPress.
    if (pointerEvent->pointerPress() != pointerEvent->pointerDrag) {
        ExecuteEvents::Execute(pointerEvent->pointerPress(), pointerEvent, ExecuteEvents::pointerUpHandler());
        pointerEvent->eligibleForClick = false;
        pointerEvent->pointerPress(GameObject());
        pointerEvent->rawPointerPress = GameObject();
    }
    ExecuteEvents::Execute(pointerEvent->pointerDrag, pointerEvent, ExecuteEvents::dragHandler());
}

bool PointerInputModule::IsPointerOverGameObject(int32_t pointerId) {
    PointerEventData* data = GetLastPointerEventData(pointerId);
    return data != nullptr && data->pointerEnter;
}

void PointerInputModule::ClearSelection() {
    BaseEventData* baseEventData = Game::CallVirtual<&BaseInputModule::GetBaseEventData>(
        static_cast<BaseInputModule*>(this));
    // The exits may reach handlers that touch the map: walk a copy of its entries.
    std::vector<PointerEventData*> pointers;
    for (const auto& [id, data] : State().pointerData)
        pointers.push_back(data.Get());
    for (PointerEventData* data : pointers)
        HandlePointerExitAndEnter(data, GameObject());
    // The mouse state holds plain pointers to the same data, so it is reset together with the map.
    State().pointerData.clear();
    State().mouseState.Forget();
    eventSystem()->SetSelectedGameObject(GameObject(), baseEventData);
}

// Keeps the selection when the select handler found for the object under the pointer is the one
// already selected. With no handler and nothing selected, both are empty and nothing happens.
void PointerInputModule::DeselectIfSelectionChanged(GameObject currentOverGo, BaseEventData* pointerEvent) {
    const GameObject selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != eventSystem()->currentSelectedGameObject())
        eventSystem()->SetSelectedGameObject(GameObject(), pointerEvent);
}

// Order matters throughout: the press position and raycast are recorded before any handler runs,
// and the click run is worked out before the new press is stored. With enterFirst the object under
// the pointer is entered before it gets its pointer down.
void PointerInputModule::ProcessPress(PointerEventData* pointer, bool enterFirst) {
    const GameObject over = pointer->pointerCurrentRaycast.gameObject();
    pointer->eligibleForClick = true;
    pointer->delta = {0.0F, 0.0F};
    pointer->dragging = false;
    pointer->useDragThreshold = true;
    pointer->pressPosition = pointer->position;
    pointer->pointerPressRaycast = pointer->pointerCurrentRaycast;
    DeselectIfSelectionChanged(over, pointer);
    if (enterFirst && pointer->pointerEnter != over) {
        HandlePointerExitAndEnter(pointer, over);
        pointer->pointerEnter = over;
    }
    GameObject newPressed = ExecuteEvents::ExecuteHierarchy(over, pointer, ExecuteEvents::pointerDownHandler());
    // An object that handles clicks but not pointer down still becomes the pressed one;
    // ProcessRelease compares against it to decide on a click.
    if (!newPressed)
        newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float time = Time::unscaledTime();
    // Has to come before pointerPress(newPressed), which overwrites lastPress. Presses on one
    // object at 10.0, 10.2 and 10.6 seconds count 1, 2 and 1: the gap of 0.2 is under the limit,
    // the gap of 0.4 isn't.
    if (newPressed == pointer->lastPress()) {
        pointer->clickCount = time - pointer->clickTime < kMultiClickSeconds ? pointer->clickCount + 1 : 1;
        pointer->clickTime = time;
    } else {
        pointer->clickCount = 1;
    }
    pointer->pointerPress(newPressed);
    pointer->rawPointerPress = over;
    pointer->clickTime = time;
    pointer->pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Sent at the press, before any movement, so the drag object can prepare or change
    // useDragThreshold before ProcessDrag reads it.
    if (pointer->pointerDrag)
        ExecuteEvents::Execute(pointer->pointerDrag, pointer, ExecuteEvents::initializePotentialDrag());
}

// Sends pointer up, then a click or a drop, then the end of the drag, and clears the press and
// drag fields along the way. Handlers for the click or drop can still read the pressed and dragged
// objects.
void PointerInputModule::ProcessRelease(PointerEventData* pointer) {
    const GameObject over = pointer->pointerCurrentRaycast.gameObject();
    ExecuteEvents::Execute(pointer->pointerPress(), pointer, ExecuteEvents::pointerUpHandler());
    const GameObject clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release to be over the same click handler that was pressed and the press
    // not to have been taken over by a drag.
    if (pointer->pointerPress() == clickHandler && pointer->eligibleForClick)
        ExecuteEvents::Execute(pointer->pointerPress(), pointer, ExecuteEvents::pointerClickHandler());
    else if (pointer->pointerDrag)
        ExecuteEvents::ExecuteHierarchy(over, pointer, ExecuteEvents::dropHandler());
    pointer->eligibleForClick = false;
    // Clearing through the setter moves the released object into lastPress, which the next
    // ProcessPress compares with to continue a click run.
    pointer->pointerPress(GameObject());
    pointer->rawPointerPress = GameObject();
    // The end event goes only to a drag that really began, and before dragging and pointerDrag are
    // reset.
    if (pointer->pointerDrag && pointer->dragging)
        ExecuteEvents::Execute(pointer->pointerDrag, pointer, ExecuteEvents::endDragHandler());
    pointer->dragging = false;
    pointer->pointerDrag = GameObject();
}

Orvex::ManagedString* PointerInputModule::ToString() {
    std::string text = "<b>Pointer Input Module of type: </b>";
    // The name comes from the object's own class, so a derived module shows its own type here.
    text += m_Class->GetNamespace();
    text += '.';
    text += m_Class->GetName();
    text += '\n';
    for (const auto& [id, data] : State().pointerData) {
        if (PointerEventData* pointer = data.Get())
            text += "<B>Pointer:</b> " + std::to_string(id) + "\n" + ToUTF8(pointer->ToString()) + "\n";
    }
    return Orvex::ManagedStringFromUTF8(text.data(), text.size());
}

void PointerInputModule::OnDestroy() {
    m_PointerData.Release();
}

// Registered as abstract, so scripts use it through derived modules. ProcessPress, ProcessRelease
// and the mouse and touch readers aren't registered here; derived C++ modules call them directly.
void DefinePointerInputModule(Orvex::ManagedImage& image) {
    using T = PointerInputModule;
    Game::DefineClass<T, BaseInputModule>(image, kEventSystemsNamespace, "PointerInputModule",
                                          Orvex::kManagedTypePublic | Orvex::kManagedTypeAbstract)
        .Field<&T::m_PointerData>("m_PointerData")
        .Virtual<&T::ProcessMove>("ProcessMove")
        .Virtual<&T::ProcessDrag>("ProcessDrag")
        .Override<&T::IsPointerOverGameObject>("IsPointerOverGameObject")
        .Override<&T::OnDestroy>("OnDestroy")
        .Override<&T::ToString>("ToString")
        .Method<&T::RemovePointerData>("RemovePointerData")
        .Method<&T::GetLastPointerEventData>("GetLastPointerEventData")
        .Method<&T::ClearSelection>("ClearSelection")
        .Method<&T::DeselectIfSelectionChanged>("DeselectIfSelectionChanged");
}

} // namespace OrvexEngine::EventSystems
