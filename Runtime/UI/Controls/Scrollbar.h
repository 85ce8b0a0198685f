// Runtime/UI/Controls/Scrollbar.h
#pragma once
// A selectable holding a position from 0 to 1, optionally in steps, and a handle size, shown by
// anchoring the handle in its track; dragging the handle moves it, holding the track pages it one
// handle size per frame, and the move keys step it.
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Runtime/UI/Controls/Selectable.h"

namespace Orvex {
struct CoroutineLayout;
}

namespace OrvexEngine::UI {

struct Scrollbar : Selectable {
    // An event of the new value.
    struct ScrollEvent : Orvex::OrvexEventLayout {};

    RectTransform m_HandleRect;
    // An AxisControl::Direction, stored as its number.
    int32_t m_Direction;
    float m_Value;
    float m_Size;
    int32_t m_NumberOfSteps;
    ScrollEvent* m_OnValueChanged;
    RectTransform m_ContainerRect;
    // Where inside the handle the pointer took it, from its centre.
    Orvex::Vector2Layout m_Offset;
    Orvex::CoroutineLayout* m_PointerDownRepeat;
    bool m_IsPointerDownAndNotDragging;

    void Construct();
    RectTransform handleRect() { return m_HandleRect; }
    void handleRect(RectTransform value);
    int32_t direction() { return m_Direction; }
    void direction(int32_t value);
    // The stored position in its steps; the raw clamped input is what is stored.
    float value();
    void value(float input) { Set(input, true); }
    float size() { return m_Size; }
    void size(float value);
    int32_t numberOfSteps() { return m_NumberOfSteps; }
    void numberOfSteps(int32_t value);
    ScrollEvent* onValueChanged() { return m_OnValueChanged; }
    void onValueChanged(ScrollEvent* value) { m_OnValueChanged = value; }
    float stepSize() { return m_NumberOfSteps > 1 ? 1.0F / static_cast<float>(m_NumberOfSteps - 1) : 0.1F; }
    void Set(float input, bool sendCallback);
    void SetDirection(int32_t direction, bool includeRectLayouts);
    // One page toward the pointer per step while the track is held outside the handle.
    static Orvex::ManagedCoroutine ClickRepeat(Scrollbar* self, EventSystems::PointerEventData* eventData);

    void OnEnable();
    void OnRectTransformDimensionsChange();
    void OnBeginDrag(EventSystems::PointerEventData* eventData);
    void OnDrag(EventSystems::PointerEventData* eventData);
    void OnInitializePotentialDrag(EventSystems::PointerEventData* eventData);
    void OnPointerDown(EventSystems::PointerEventData* eventData);
    void OnPointerUp(EventSystems::PointerEventData* eventData);
    void OnMove(EventSystems::AxisEventData* eventData);
    Selectable* FindSelectableOnLeft();
    Selectable* FindSelectableOnRight();
    Selectable* FindSelectableOnUp();
    Selectable* FindSelectableOnDown();

private:
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(EventSystems::PointerEventData* eventData);
};

void DefineScrollbar(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
