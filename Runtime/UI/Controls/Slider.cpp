// Runtime/UI/Controls/Slider.cpp
#include "Runtime/UI/Controls/Slider.h"

#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/Mathf.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/Api/RequireComponent.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/UI/Controls/AxisControl.h"
#include "Runtime/UI/Core/SetPropertyUtility.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"
#include "Runtime/UI/Graphics/Image.h"

#include <cmath>

namespace OrvexEngine::UI {
namespace {

using EventSystems::PointerEventData;

// Keeps a number within a range in step with a fill, a handle and the pointer. Set clamps, rounds,
// stores, redraws and optionally reports a value; UpdateVisuals turns the value into anchors,
// while UpdateDrag goes the other way, from a pointer position to a value. Both work from the
// container rectangles that UpdateCachedReferences looks up, so OnEnable and the two rectangle
// setters refresh those before drawing. DefineSlider publishes the class to the managed side and
// has to run before a slider is constructed, because Construct allocates its event from the class
// registered there.
float& Along(Orvex::Vector2Layout& v, int32_t axis) {
    return axis == 0 ? v.x : v.y;
}

float SizeAlong(Orvex::RectLayout r, int32_t axis) {
    return axis == 0 ? r.width : r.height;
}

// The parent's rectangle, or none when the transform has no parent.
RectTransform ParentRectOf(Transform transform, RectTransform kept) {
    // A transform without a parent gives back the container passed in, so the caller's cached
    // rectangle stays as it was. With a parent, the result is that parent's RectTransform lookup.
    const Transform parent = transform.parent();
    return parent ? parent.GetComponent<RectTransform>() : kept;
}

} // namespace

void Slider::Construct() {
    Selectable::Construct();
    m_MaxValue = 1.0F;
    m_Value = 1.0F;
    // When the allocation yields null the slider stays usable: Set tests the event before invoking
    // it and then changes the value without reporting.
    m_OnValueChanged = static_cast<SliderEvent*>(
        Orvex::ManagedHeap::NewObject(Orvex::ManagedTypeArgument<SliderEvent>::s_Class));
    if (m_OnValueChanged != nullptr)
        m_OnValueChanged->ConstructOne();
}

void Slider::fillRect(RectTransform value) {
    if (SetPropertyUtility::SetClass(m_FillRect, value)) {
        // The container belongs to the new rectangle's parent, so it has to be looked up again
        // before UpdateVisuals, which tests the container and writes the new rectangle's anchors.
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Slider::handleRect(RectTransform value) {
    if (SetPropertyUtility::SetClass(m_HandleRect, value)) {
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Slider::direction(int32_t value) {
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}

void Slider::minValue(float value) {
    if (SetPropertyUtility::SetStruct(m_MinValue, value)) {
        // The stored value may now lie below the range, so it goes through Set again, and
        // listeners hear of it if it moves. With a value of 2, raising the minimum to 3 stores and
        // reports 3.
        Set(m_Value, true);
        // Set returns early when the value still fits, yet its place in the range has changed, so
        // the redraw cannot be left to Set. A value of 5 in 0 to 10 sits at 0.5; in 4 to 10 it
        // sits at about 0.17.
        UpdateVisuals();
    }
}

void Slider::maxValue(float value) {
    if (SetPropertyUtility::SetStruct(m_MaxValue, value)) {
        Set(m_Value, true);
        UpdateVisuals();
    }
}

void Slider::wholeNumbers(bool value) {
    if (SetPropertyUtility::SetStruct(m_WholeNumbers, value)) {
        // Switching whole numbers on rounds the stored value at once, 2.4 becoming 2 with a
        // report. Switching them off leaves the value alone, as the lost fraction is not kept.
        Set(m_Value, true);
        UpdateVisuals();
    }
}

// Rounds on reading as well, because m_Value is a serialized field and can hold a fraction that
// has not yet passed through Set.
float Slider::value() {
    return m_WholeNumbers ? std::round(m_Value) : m_Value;
}

float Slider::normalizedValue() {
    // Ends that are nearly equal leave no span to measure against, so the position is taken as 0
    // and not computed from a division by almost nothing.
    if (Mathf::Approximately(m_MinValue, m_MaxValue))
        return 0.0F;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, value());
}

// Clamps the share to 0 to 1, maps it onto the range and lets Set round and report. In a range of
// 0 to 20, 0.33 gives 6.6, which is stored as 7 with whole numbers.
void Slider::normalizedValue(float value) {
    Set(Mathf::Lerp(m_MinValue, m_MaxValue, Mathf::Clamp01(value)), true);
}

void Slider::Set(float input, bool sendCallback) {
    float num = Mathf::Clamp(input, m_MinValue, m_MaxValue);
    if (m_WholeNumbers)
        num = std::round(num);
    // The comparison uses the clamped and rounded number, so input that ends at the present value
    // neither redraws nor reports. At 2 with whole numbers, a drag asking for 2.3 does nothing.
    if (m_Value == num)
        return;
    // The value is stored and drawn before the event goes out, so a listener that reads the slider
    // sees the new value, and one that sets the same value again stops at the test above.
    m_Value = num;
    UpdateVisuals();
    if (sendCallback && m_OnValueChanged != nullptr)
        Events::OrvexEventOf<float>(m_OnValueChanged).Invoke(num);
}

void Slider::SetDirection(int32_t direction, bool includeRectLayouts) {
    AxisControl::SetDirection(this, direction, includeRectLayouts);
}

// Without a fill the container and image go; the transform stays what it was (and so for the handle).
void Slider::UpdateCachedReferences() {
    if (m_FillRect) {
        // The transform is taken first because ParentRectOf finds the container through it.
        m_FillTransform = m_FillRect.transform();
        m_FillImage = m_FillRect.GetComponent<Image>();
        m_FillContainerRect = ParentRectOf(m_FillTransform, m_FillContainerRect);
    } else {
        // An empty container is what makes UpdateVisuals skip the fill.
        m_FillContainerRect = RectTransform();
        m_FillImage = nullptr;
    }
    if (m_HandleRect) {
        m_HandleTransform = m_HandleRect.transform();
        m_HandleContainerRect = ParentRectOf(m_HandleTransform, m_HandleContainerRect);
    } else {
        // With this empty, UpdateDrag measures the pointer against the fill's container instead.
        m_HandleContainerRect = RectTransform();
    }
}

void Slider::UpdateVisuals() {
    const int32_t axis = AxisControl::AxisNumber(m_Direction);
    const bool reverse = AxisControl::Reversed(m_Direction);
    if (m_FillContainerRect && m_FillRect) {
        // The anchors start out spanning the whole container, and only the slider's axis is
        // narrowed. At 0.25 the fill covers 0 to 0.25, or 0.75 to 1 when reversed. A filled image
        // keeps the full span and shows the value through its fill amount alone.
        Orvex::Vector2Layout anchorMin{0.0F, 0.0F};
        Orvex::Vector2Layout anchorMax{1.0F, 1.0F};
        if (ScriptBehaviour(m_FillImage) && m_FillImage->type() == Image::Type::Filled)
            m_FillImage->fillAmount(normalizedValue());
        else if (reverse)
            Along(anchorMin, axis) = 1.0F - normalizedValue();
        else
            Along(anchorMax, axis) = normalizedValue();
        m_FillRect.anchorMin(anchorMin);
        m_FillRect.anchorMax(anchorMax);
    }
    if (m_HandleContainerRect && m_HandleRect) {
        Orvex::Vector2Layout anchorMin{0.0F, 0.0F};
        Orvex::Vector2Layout anchorMax{1.0F, 1.0F};
        // Both anchors meet at one point along the axis, so the handle moves without being
        // stretched that way, while across the axis it still spans the container. At 0.25 the
        // point is 0.25, or 0.75 when reversed.
        Along(anchorMin, axis) = Along(anchorMax, axis) = reverse ? 1.0F - normalizedValue() : normalizedValue();
        m_HandleRect.anchorMin(anchorMin);
        m_HandleRect.anchorMax(anchorMax);
    }
}

void Slider::UpdateDrag(PointerEventData* eventData, Camera camera) {
    // The handle's container is preferred because the handle's anchors are fractions of it; a
    // slider with only a fill is measured against the fill's container, and one with neither
    // ignores the pointer.
    const RectTransform clickRect = m_HandleContainerRect ? m_HandleContainerRect : m_FillContainerRect;
    const int32_t axis = AxisControl::AxisNumber(m_Direction);
    if (!clickRect)
        return;
    const Orvex::RectLayout r = clickRect.rect();
    // The size is a divisor below, so a collapsed container leaves the value alone. Written as a
    // negated comparison, the test also turns away a size that is not a number.
    if (!(SizeAlong(r, axis) > 0.0F))
        return;
    Orvex::Vector2Layout localCursor{};
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData->position, camera, localCursor))
        return;
    // Subtracting the rectangle's corner measures from its lower end instead of its pivot, and
    // subtracting the offset keeps the grabbed spot of the handle under the pointer. For a
    // container 200 wide with r.x at -100, a cursor at 30 and an offset of 5 give 125, so t is
    // 0.625, or 0.375 when reversed.
    Orvex::Vector2Layout p{localCursor.x - r.x - m_Offset.x, localCursor.y - r.y - m_Offset.y};
    const float t = Mathf::Clamp01(Along(p, axis) / SizeAlong(r, axis));
    normalizedValue(AxisControl::Reversed(m_Direction) ? 1.0F - t : t);
}

// A press on the handle keeps the value and remembers the grab point; one on the track jumps there.
void Slider::OnPointerDown(PointerEventData* eventData) {
    if (!AxisControl::MayDrag(this, eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Cleared on each accepted press, before the handle test, so a press on the track is not
    // shifted by the grab point of an earlier drag.
    m_Offset = {0.0F, 0.0F};
    if (m_HandleContainerRect && m_HandleRect &&
        RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position,
                                                           eventData->enterEventCamera())) {
        Orvex::Vector2Layout localMousePos{};
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, eventData->position,
                                                                     eventData->pressEventCamera(), localMousePos))
            m_Offset = localMousePos;
        // Returning here keeps a mere press from moving the value; the grab point takes effect
        // with the first OnDrag.
        return;
    }
    UpdateDrag(eventData, eventData->pressEventCamera());
}

void Slider::OnDrag(PointerEventData* eventData) {
    if (AxisControl::MayDrag(this, eventData))
        UpdateDrag(eventData, eventData->pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData* eventData) {
    // Lets dragging start with the first movement, without waiting for the pointer to travel the
    // event system's threshold distance.
    eventData->useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The order matters: the containers are found first, since drawing tests them. Set then brings
    // a loaded value into range without reporting, and the last call draws even when Set found
    // nothing to change.
    UpdateCachedReferences();
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() {
    // An inactive slider can skip this, because OnEnable looks up the containers and redraws.
    if (IsActive())
        UpdateVisuals();
}

void Slider::OnMove(EventSystems::AxisEventData* eventData) {
    AxisControl::OnMove(this, eventData);
}

// The four searches differ only in the base-class search and the axis they pass on; with
// m_Direction, AxisControl settles whether that search is used. A change to one normally belongs
// in all four.
Selectable* Slider::FindSelectableOnLeft() {
    return AxisControl::FindUnlessOwned<&Selectable::FindSelectableOnLeft, AxisControl::Axis::Horizontal>(this, m_Direction);
}

Selectable* Slider::FindSelectableOnRight() {
    return AxisControl::FindUnlessOwned<&Selectable::FindSelectableOnRight, AxisControl::Axis::Horizontal>(this, m_Direction);
}

Selectable* Slider::FindSelectableOnUp() {
    return AxisControl::FindUnlessOwned<&Selectable::FindSelectableOnUp, AxisControl::Axis::Vertical>(this, m_Direction);
}

Selectable* Slider::FindSelectableOnDown() {
    return AxisControl::FindUnlessOwned<&Selectable::FindSelectableOnDown, AxisControl::Axis::Vertical>(this, m_Direction);
}

void DefineSlider(Orvex::ManagedImage& image) {
    // The event is a class of its own derived from the generic event closed over Single, which
    // matches the float that Set sends. Its class is stored in the slot Construct allocates from.
    Orvex::ManagedTypeArgument<Slider::SliderEvent>::s_Class = image.DefineClass<Orvex::OrvexEventLayout>(
        kUINamespace, "Slider/SliderEvent",
        Orvex::GetGenericOrvexEventClass()->MakeGenericInstance(Orvex::GetCoreClass(Orvex::kCoreSingle)),
        Orvex::kManagedTypeNestedPublic | Orvex::kManagedTypeSerializable);
    using T = Slider;
    // Settings and the event are registered as serialized fields; the cached references and the
    // grab offset are plain ones, since OnEnable and OnPointerDown work them out again. The casts
    // choose between getter and setter overloads that share one name.
    Game::DefineClass<T, Selectable>(image, kUINamespace, "Slider")
        .Attribute(RequireComponent::Of<RectTransform>())
        .Implements<EventSystems::IDragHandler>()
        .Implements<EventSystems::IInitializePotentialDragHandler>()
        .SerializedField<&T::m_FillRect>("m_FillRect")
        .SerializedField<&T::m_HandleRect>("m_HandleRect")
        .SerializedField<&T::m_Direction>("m_Direction")
        .SerializedField<&T::m_MinValue>("m_MinValue")
        .SerializedField<&T::m_MaxValue>("m_MaxValue")
        .SerializedField<&T::m_WholeNumbers>("m_WholeNumbers")
        .SerializedField<&T::m_Value>("m_Value")
        .SerializedField<&T::m_OnValueChanged>("m_OnValueChanged")
        .Field<&T::m_FillImage>("m_FillImage")
        .Field<&T::m_FillTransform>("m_FillTransform")
        .Field<&T::m_FillContainerRect>("m_FillContainerRect")
        .Field<&T::m_HandleTransform>("m_HandleTransform")
        .Field<&T::m_HandleContainerRect>("m_HandleContainerRect")
        .Field<&T::m_Offset>("m_Offset")
        .Constructor<&T::Construct>()
        .Method<static_cast<float (T::*)()>(&T::value)>("get_value")
        .Method<static_cast<void (T::*)(float)>(&T::value)>("set_value")
        .Method<static_cast<float (T::*)()>(&T::normalizedValue)>("get_normalizedValue")
        .Method<static_cast<void (T::*)(float)>(&T::normalizedValue)>("set_normalizedValue")
        .Method<static_cast<float (T::*)()>(&T::minValue)>("get_minValue")
        .Method<static_cast<void (T::*)(float)>(&T::minValue)>("set_minValue")
        .Method<static_cast<float (T::*)()>(&T::maxValue)>("get_maxValue")
        .Method<static_cast<void (T::*)(float)>(&T::maxValue)>("set_maxValue")
        .Method<static_cast<bool (T::*)()>(&T::wholeNumbers)>("get_wholeNumbers")
        .Method<static_cast<void (T::*)(bool)>(&T::wholeNumbers)>("set_wholeNumbers")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange")
        .Override<&T::OnPointerDown>("OnPointerDown")
        .Override<&T::OnMove>("OnMove")
        .Override<&T::FindSelectableOnLeft>("FindSelectableOnLeft")
        .Override<&T::FindSelectableOnRight>("FindSelectableOnRight")
        .Override<&T::FindSelectableOnUp>("FindSelectableOnUp")
        .Override<&T::FindSelectableOnDown>("FindSelectableOnDown")
        .Virtual<&T::OnDrag>("OnDrag")
        .Virtual<&T::OnInitializePotentialDrag>("OnInitializePotentialDrag");
}

} // namespace OrvexEngine::UI
