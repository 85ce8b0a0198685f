// Runtime/UI/Controls/Slider.h
#pragma once
// A selectable holding a value between a minimum and a maximum, optionally whole, shown by a fill
// rectangle (or a filled image's amount) and a handle anchored along one axis; dragging, pressing
// the track and the move keys change it.
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Runtime/UI/Controls/Selectable.h"

namespace OrvexEngine::UI {

struct Slider : Selectable {
    // An event of the new value.
    struct SliderEvent : Orvex::OrvexEventLayout {};

    RectTransform m_FillRect;
    RectTransform m_HandleRect;
    // An AxisControl::Direction, stored as its number.
    int32_t m_Direction;
    float m_MinValue;
    float m_MaxValue;
    bool m_WholeNumbers;
    float m_Value;
    SliderEvent* m_OnValueChanged;
    Image* m_FillImage;
    Transform m_FillTransform;
    RectTransform m_FillContainerRect;
    Transform m_HandleTransform;
    RectTransform m_HandleContainerRect;
    // Where inside the handle the pointer took it, from its pivot.
    Orvex::Vector2Layout m_Offset;

    void Construct();
    RectTransform fillRect() { return m_FillRect; }
    void fillRect(RectTransform value);
    RectTransform handleRect() { return m_HandleRect; }
    void handleRect(RectTransform value);
    int32_t direction() { return m_Direction; }
    void direction(int32_t value);
    float minValue() { return m_MinValue; }
    void minValue(float value);
    float maxValue() { return m_MaxValue; }
    void maxValue(float value);
    bool wholeNumbers() { return m_WholeNumbers; }
    void wholeNumbers(bool value);
    // Rounded, halves away from zero, with whole numbers.
    float value();
    void value(float input) { Set(input, true); }
    float normalizedValue();
    void normalizedValue(float value);
    SliderEvent* onValueChanged() { return m_OnValueChanged; }
    void onValueChanged(SliderEvent* value) { m_OnValueChanged = value; }
    float stepSize() { return m_WholeNumbers ? 1.0F : (m_MaxValue - m_MinValue) * 0.1F; }
    // Clamped and rounded; a change updates the visuals and, when asked, reports.
    void Set(float input, bool sendCallback);
    void SetDirection(int32_t direction, bool includeRectLayouts);

    void OnEnable();
    void OnRectTransformDimensionsChange();
    void OnPointerDown(EventSystems::PointerEventData* eventData);
    void OnDrag(EventSystems::PointerEventData* eventData);
    void OnInitializePotentialDrag(EventSystems::PointerEventData* eventData);
    void OnMove(EventSystems::AxisEventData* eventData);
    Selectable* FindSelectableOnLeft();
    Selectable* FindSelectableOnRight();
    Selectable* FindSelectableOnUp();
    Selectable* FindSelectableOnDown();

private:
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(EventSystems::PointerEventData* eventData, Camera camera);
};

void DefineSlider(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
