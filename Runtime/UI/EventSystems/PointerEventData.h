// Runtime/UI/EventSystems/PointerEventData.h
#pragma once
// One pointer (a mouse button or a touch) as the input modules keep it from frame to frame: the
// objects it entered, pressed and drags, where it is and how it moved, and its click run.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Runtime/UI/EventSystems/BaseEventData.h"
#include "Runtime/UI/EventSystems/RaycastResult.h"

#include <cstdint>

namespace OrvexEngine::EventSystems {

struct PointerEventData : BaseEventData {
    enum class InputButton : int32_t { Left = 0, Right = 1, Middle = 2 };
    enum class FramePressState : int32_t {
        Pressed = 0,
        Released = 1,
        PressedAndReleased = 2,
        NotChanged = 3
    };

    GameObject m_PointerPress;
    GameObject pointerEnter;
    GameObject m_LastPress;
    GameObject rawPointerPress;
    GameObject pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick;
    int32_t pointerId;
    Orvex::Vector2Layout position;
    Orvex::Vector2Layout delta;
    Orvex::Vector2Layout pressPosition;
    // Kept for old scripts; nothing here writes them.
    Orvex::Vector3Layout worldPosition;
    Orvex::Vector3Layout worldNormal;
    float clickTime;
    int32_t clickCount;
    Orvex::Vector2Layout scrollDelta;
    bool useDragThreshold;
    bool dragging;
    // An InputButton, stored as its number.
    int32_t m_Button;

    static PointerEventData* New(EventSystem* eventSystem);

    GameObject pointerPress() { return m_PointerPress; }
    // The press it replaces becomes lastPress, which the input modules count multi-clicks by.
    void pointerPress(GameObject value);
    GameObject lastPress() { return m_LastPress; }
    // The cameras of the current and of the press hit's raycasters; none without one.
    Camera enterEventCamera();
    Camera pressEventCamera();
    InputButton button() { return static_cast<InputButton>(m_Button); }
    void button(InputButton value) { m_Button = static_cast<int32_t>(value); }
    bool IsPointerMoving() { return delta.x * delta.x + delta.y * delta.y > 0.0F; }
    // Eight labelled lines: position, delta, click eligibility, the entered, pressed, last pressed and
    // dragged objects, and whether drags wait for the threshold.
    Orvex::ManagedString* ToString();
    bool IsScrolling() { return scrollDelta.x * scrollDelta.x + scrollDelta.y * scrollDelta.y > 0.0F; }
};

} // namespace OrvexEngine::EventSystems
