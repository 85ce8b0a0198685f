// Runtime/UI/Controls/Scrollbar.cpp
#include "Runtime/UI/Controls/Scrollbar.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Waits.h"
#include "OrvexEngine/Api/IEnumerator.h"
#include "OrvexEngine/Api/Mathf.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/Api/RequireComponent.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/UI/Controls/AxisControl.h"
#include "Runtime/UI/Core/SetPropertyUtility.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"

#include <cmath>

namespace OrvexEngine::UI {
namespace {

using EventSystems::PointerEventData;

// Returns a reference, so the same helper reads a coordinate and writes an anchor; axis 0 is x and
// any other number is y.
float& On(Orvex::Vector2Layout& v, int32_t axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

void Scrollbar::Construct() {
    Selectable::Construct();
    // The fields are assigned directly, not through Set, so construction moves no handle and
    // raises no event. A value of 1 with a size of 0.2 stands for a handle over the last fifth of
    // the track, from 0.8 to 1.
    m_Value = 1.0F;
    m_Size = 0.2F;
    m_OnValueChanged = static_cast<ScrollEvent*>(
        Orvex::ManagedHeap::NewObject(Orvex::ManagedTypeArgument<ScrollEvent>::s_Class));
    if (m_OnValueChanged != nullptr)
        m_OnValueChanged->ConstructOne();
}

void Scrollbar::handleRect(RectTransform value) {
    if (SetPropertyUtility::SetClass(m_HandleRect, value)) {
        // The container comes from the new handle's parent, so it is looked up before the anchors
        // are written; UpdateVisuals does nothing without a container.
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Scrollbar::direction(int32_t value) {
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}

// The step count includes both ends, so 5 steps leave 4 intervals: a raw 0.3 becomes 1.2, rounds
// to 1 and reads as 0.25. A count of 0 or 1 means a continuous bar and also keeps the division
// away from zero.
float Scrollbar::value() {
    if (m_NumberOfSteps > 1) {
        const float steps = static_cast<float>(m_NumberOfSteps - 1);
        return std::round(m_Value * steps) / steps;
    }
    return m_Value;
}

void Scrollbar::size(float value) {
    // Clamping keeps 1 - m_Size, the free part of the track, from going negative in UpdateVisuals
    // and UpdateDrag.
    if (SetPropertyUtility::SetStruct(m_Size, Mathf::Clamp01(value)))
        UpdateVisuals();
}

void Scrollbar::numberOfSteps(int32_t value) {
    if (SetPropertyUtility::SetStruct(m_NumberOfSteps, value)) {
        // The new count is already stored here, so value() steps the kept raw value by it.
        // UpdateVisuals follows separately because Set returns before its own call when it finds
        // no change.
        Set(m_Value, true);
        UpdateVisuals();
    }
}

// The raw clamped input is stored; a change of the stepped position is what updates and reports.
void Scrollbar::Set(float input, bool sendCallback) {
    const float currentValue = m_Value;
    // Stored before the comparison because value() reads m_Value. With 5 steps an input of 0.6 is
    // kept as 0.6, while the handle and the listeners get 0.5.
    m_Value = Mathf::Clamp01(input);
    if (currentValue == value())
        return;
    UpdateVisuals();
    // Listeners run after the handle has been moved, so they find the anchors already matching the
    // value they receive.
    if (sendCallback && m_OnValueChanged != nullptr)
        Events::OrvexEventOf<float>(m_OnValueChanged).Invoke(value());
}

void Scrollbar::SetDirection(int32_t direction, bool includeRectLayouts) {
    AxisControl::SetDirection(this, direction, includeRectLayouts);
}

// Without a handle or a parent the container becomes empty, which turns UpdateVisuals and dragging
// into no-ops. The result is cached, so it has to be refreshed when the handle changes; OnEnable
// refreshes it too.
void Scrollbar::UpdateCachedReferences() {
    const Transform parent = m_HandleRect ? m_HandleRect.transform().parent() : Transform();
    m_ContainerRect = parent ? parent.GetComponent<RectTransform>() : RectTransform();
}

// Places the handle purely by its anchors, as fractions of the container; the cross axis keeps 0
// to 1 and so spans it. With value 0.25 and size 0.2 the movement is 0.25 * 0.8 = 0.2: the handle
// covers 0.2 to 0.4, or 0.6 to 0.8 when the direction is reversed.
void Scrollbar::UpdateVisuals() {
    if (!m_ContainerRect || !m_HandleRect)
        return;
    const int32_t axis = AxisControl::AxisNumber(m_Direction);
    Orvex::Vector2Layout anchorMin{0.0F, 0.0F};
    Orvex::Vector2Layout anchorMax{1.0F, 1.0F};
    const float movement = value() * (1.0F - m_Size);
    if (AxisControl::Reversed(m_Direction)) {
        On(anchorMin, axis) = 1.0F - movement - m_Size;
        On(anchorMax, axis) = 1.0F - movement;
    } else {
        On(anchorMin, axis) = movement;
        On(anchorMax, axis) = movement + m_Size;
    }
    m_HandleRect.anchorMin(anchorMin);
    m_HandleRect.anchorMax(anchorMax);
}

// The handle's lower-left corner over the track left beside it, in the direction's sense.
void Scrollbar::UpdateDrag(PointerEventData* eventData) {
    if (eventData->button() != PointerEventData::InputButton::Left || !m_ContainerRect)
        return;
    Orvex::Vector2Layout localCursor{};
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(m_ContainerRect, eventData->position,
                                                                  eventData->pressEventCamera(), localCursor))
        return;
    const Orvex::RectLayout container = m_ContainerRect.rect();
    const Orvex::RectLayout handle = m_HandleRect.rect();
    const Orvex::Vector2Layout sizeDelta = m_HandleRect.sizeDelta();
    // Subtracting the grab offset and the container's low edge gives the handle's centre along the
    // track. The rect's width less sizeDelta is the part spanned by the anchors, and half of it
    // leads back to the low anchor, which is what the value describes.
    const float cornerX = localCursor.x - m_Offset.x - container.x - (handle.width - sizeDelta.x) * 0.5F;
    const float cornerY = localCursor.y - m_Offset.y - container.y - (handle.height - sizeDelta.y) * 0.5F;
    const bool horizontal = AxisControl::AxisOf(m_Direction) == AxisControl::Axis::Horizontal;
    // For a container from -100 to 100, a size of 0.2, a 40 wide handle with no sizeDelta and a
    // cursor at 0, the corner is 100 - 20 = 80 and the free track 200 * 0.8 = 160, giving 0.5.
    const float remainingSize = (horizontal ? container.width : container.height) * (1.0F - m_Size);
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (remainingSize <= 0.0F)
        return;
    const float along = (horizontal ? cornerX : cornerY) / remainingSize;
    // A cursor past either end gives a number outside 0 to 1, which Set clamps.
    Set(AxisControl::Reversed(m_Direction) ? 1.0F - along : along, true);
}

void Scrollbar::OnBeginDrag(PointerEventData* eventData) {
    // Cleared ahead of the checks, so the start of a drag ends ClickRepeat's paging even when the
    // drag itself is not accepted.
    m_IsPointerDownAndNotDragging = false;
    if (!AxisControl::MayDrag(this, eventData) || !m_ContainerRect)
        return;
    // The offset stays zero when the press was outside the handle, so dragging brings the handle's
    // centre to the cursor. On the handle it is the cursor's distance from the centre, which keeps
    // the grabbed point under the cursor.
    m_Offset = {0.0F, 0.0F};
    Orvex::Vector2Layout localMousePos{};
    if (RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position,
                                                           eventData->enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, eventData->position,
                                                                 eventData->pressEventCamera(), localMousePos)) {
        const Orvex::RectLayout r = m_HandleRect.rect();
        m_Offset = {localMousePos.x - (r.x + r.width * 0.5F), localMousePos.y - (r.y + r.height * 0.5F)};
    }
}

void Scrollbar::OnDrag(PointerEventData* eventData) {
    if (AxisControl::MayDrag(this, eventData) && m_ContainerRect)
        UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData* eventData) {
    // Lets the drag start without the usual minimum pointer travel, so small movements of the
    // handle count.
    eventData->useDragThreshold = false;
}

void Scrollbar::OnPointerDown(PointerEventData* eventData) {
    if (!AxisControl::MayDrag(this, eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Set before the coroutine starts, because StartCoroutine runs the routine up to its first
    // yield at once and the loop tests this flag first.
    m_IsPointerDownAndNotDragging = true;
    m_PointerDownRepeat = ScriptBehaviour(this).StartCoroutine(IEnumerator(ClickRepeat(this, eventData).ToManagedObject()));
}

void Scrollbar::OnPointerUp(PointerEventData* eventData) {
    Selectable::OnPointerUp(eventData);
    // Cleared for every pointer up, whatever the button; ClickRepeat sees it at its next pass.
    m_IsPointerDownAndNotDragging = false;
}

// The side is read in the handle's own space, whose axes do not turn with the direction. A step
// that finds the press over or dragging ends the routine.
Orvex::ManagedCoroutine Scrollbar::ClickRepeat(Scrollbar* self, PointerEventData* eventData) {
    // The scrollbar is tested again on each pass because the routine resumes in later frames, when
    // the object may have been destroyed.
    while (ScriptBehaviour(self) && self->m_IsPointerDownAndNotDragging) {
        Orvex::Vector2Layout localMousePos{};
        // A press on the handle moves nothing, and paging pauses once the handle has arrived under
        // the pointer, though the loop goes on while the press lasts.
        if (!RectTransformUtility::RectangleContainsScreenPoint(self->m_HandleRect, eventData->position,
                                                                eventData->enterEventCamera()) &&
            RectTransformUtility::ScreenPointToLocalPointInRectangle(self->m_HandleRect, eventData->position,
                                                                     eventData->pressEventCamera(), localMousePos)) {
            const float axisCoordinate = On(localMousePos, AxisControl::AxisNumber(self->m_Direction));
            const bool below = axisCoordinate < 0.0F;
            const bool lower = AxisControl::Reversed(self->m_Direction) ? !below : below;
            // One pass moves by a handle's length: from 0.5 with size 0.2, a press on the low side
            // gives 0.3, or 0.7 when the direction is reversed. Set clamps the last step at the
            // ends.
            self->Set(lower ? self->value() - self->m_Size : self->value() + self->m_Size, true);
        }
        // Limits the paging to one step per frame.
        co_yield Game::WaitForEndOfFrame();
    }
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateCachedReferences();
    // Brings a stored value into 0 to 1 without notifying listeners. The explicit UpdateVisuals
    // after it is needed because Set skips its own when the value is unchanged.
    Set(m_Value, false);
    UpdateVisuals();
}

void Scrollbar::OnRectTransformDimensionsChange() {
    // An inactive scrollbar can skip this, since OnEnable writes the anchors again.
    if (IsActive())
        UpdateVisuals();
}

void Scrollbar::OnMove(EventSystems::AxisEventData* eventData) {
    AxisControl::OnMove(this, eventData);
}

Selectable* Scrollbar::FindSelectableOnLeft() {
    return AxisControl::FindUnlessOwned<&Selectable::FindSelectableOnLeft, AxisControl::Axis::Horizontal>(this, m_Direction);
}

Selectable* Scrollbar::FindSelectableOnRight() {
    return AxisControl::FindUnlessOwned<&Selectable::FindSelectableOnRight, AxisControl::Axis::Horizontal>(this, m_Direction);
}

Selectable* Scrollbar::FindSelectableOnUp() {
    return AxisControl::FindUnlessOwned<&Selectable::FindSelectableOnUp, AxisControl::Axis::Vertical>(this, m_Direction);
}

Selectable* Scrollbar::FindSelectableOnDown() {
    return AxisControl::FindUnlessOwned<&Selectable::FindSelectableOnDown, AxisControl::Axis::Vertical>(this, m_Direction);
}

void DefineScrollbar(Orvex::ManagedImage& image) {
    // Construct allocates its event through this class pointer, so it has to be set before the
    // first scrollbar is constructed. The event is the generic one closed over a single float,
    // matching the value Set passes to Invoke.
    Orvex::ManagedTypeArgument<Scrollbar::ScrollEvent>::s_Class = image.DefineClass<Orvex::OrvexEventLayout>(
        kUINamespace, "Scrollbar/ScrollEvent",
        Orvex::GetGenericOrvexEventClass()->MakeGenericInstance(Orvex::GetCoreClass(Orvex::kCoreSingle)),
        Orvex::kManagedTypeNestedPublic | Orvex::kManagedTypeSerializable);
    using T = Scrollbar;
    // Serialized fields hold the bar's settings; the plain ones hold run-time state that enabling
    // or pointer events fill in. The casts choose between getter and setter overloads of one name,
    // and the strings are the names registered for the managed side, so they can differ from the
    // member's, as with isPointerDownAndNotDragging.
    Game::DefineClass<T, Selectable>(image, kUINamespace, "Scrollbar")
        .Attribute(RequireComponent::Of<RectTransform>())
        .Implements<EventSystems::IBeginDragHandler>()
        .Implements<EventSystems::IDragHandler>()
        .Implements<EventSystems::IInitializePotentialDragHandler>()
        .SerializedField<&T::m_HandleRect>("m_HandleRect")
        .SerializedField<&T::m_Direction>("m_Direction")
        .SerializedField<&T::m_Value>("m_Value")
        .SerializedField<&T::m_Size>("m_Size")
        .SerializedField<&T::m_NumberOfSteps>("m_NumberOfSteps")
        .SerializedField<&T::m_OnValueChanged>("m_OnValueChanged")
        .Field<&T::m_ContainerRect>("m_ContainerRect")
        .Field<&T::m_Offset>("m_Offset")
        .Field<&T::m_PointerDownRepeat>("m_PointerDownRepeat")
        .Field<&T::m_IsPointerDownAndNotDragging>("isPointerDownAndNotDragging")
        .Constructor<&T::Construct>()
        .Method<static_cast<float (T::*)()>(&T::value)>("get_value")
        .Method<static_cast<void (T::*)(float)>(&T::value)>("set_value")
        .Method<static_cast<float (T::*)()>(&T::size)>("get_size")
        .Method<static_cast<void (T::*)(float)>(&T::size)>("set_size")
        .Method<static_cast<int32_t (T::*)()>(&T::numberOfSteps)>("get_numberOfSteps")
        .Method<static_cast<void (T::*)(int32_t)>(&T::numberOfSteps)>("set_numberOfSteps")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange")
        .Override<&T::OnPointerDown>("OnPointerDown")
        .Override<&T::OnPointerUp>("OnPointerUp")
        .Override<&T::OnMove>("OnMove")
        .Override<&T::FindSelectableOnLeft>("FindSelectableOnLeft")
        .Override<&T::FindSelectableOnRight>("FindSelectableOnRight")
        .Override<&T::FindSelectableOnUp>("FindSelectableOnUp")
        .Override<&T::FindSelectableOnDown>("FindSelectableOnDown")
        .Virtual<&T::OnBeginDrag>("OnBeginDrag")
        .Virtual<&T::OnDrag>("OnDrag")
        .Virtual<&T::OnInitializePotentialDrag>("OnInitializePotentialDrag");
}

} // namespace OrvexEngine::UI
