// Runtime/UI/Controls/AxisControl.h
#pragma once
// What the slider and the scrollbar share as value controls along one axis: the direction's axis
// and sense, when a pointer may drag them, the move keys that step the value along their own axis
// instead of navigating, and mirroring the layout when the direction changes.
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/RectTransformUtility.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/Controls/Selectable.h"
#include "Runtime/UI/EventSystems/AxisEventData.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"

#include <cstdint>

namespace OrvexEngine::UI {

struct AxisControl {
    enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

    static Axis AxisOf(int32_t direction) { return direction > 1 ? Axis::Vertical : Axis::Horizontal; }
    static int32_t AxisNumber(int32_t direction) { return static_cast<int32_t>(AxisOf(direction)); }
    static bool Reversed(int32_t direction) {
        return direction == static_cast<int32_t>(Direction::RightToLeft) ||
               direction == static_cast<int32_t>(Direction::TopToBottom);
    }

    template <typename Control>
    static bool MayDrag(Control* control, EventSystems::PointerEventData* eventData) {
        return control->IsActive() && Game::CallVirtual<&Selectable::IsInteractable>(static_cast<Selectable*>(control)) &&
               eventData->button() == EventSystems::PointerEventData::InputButton::Left;
    }

    // In automatic navigation the control's own axis belongs to its value: no neighbour that way.
    template <Selectable* (Selectable::*Find)(), Axis axis>
    static Selectable* FindUnlessOwned(Selectable* control, int32_t direction) {
        if (control->m_Navigation.mode() == Navigation::Mode::Automatic && AxisOf(direction) == axis)
            return nullptr;
        return (control->*Find)();
    }

    // A move along the control's axis with no neighbour that way steps the value; any other
    // navigates.
    template <typename Control>
    static void OnMove(Control* control, EventSystems::AxisEventData* eventData) {
        auto* self = static_cast<Selectable*>(control);
        if (!control->IsActive() || !Game::CallVirtual<&Selectable::IsInteractable>(self)) {
            self->Selectable::OnMove(eventData);
            return;
        }
        const int32_t direction = control->m_Direction;
        const float step = Reversed(direction) ? -control->stepSize() : control->stepSize();
        using EventSystems::MoveDirection;
        const auto along = [&](Axis axis, Selectable* neighbour, float delta) {
            if (AxisOf(direction) == axis && neighbour == nullptr)
                control->Set(control->value() + delta, true);
            else
                self->Selectable::OnMove(eventData);
        };
        switch (eventData->moveDir()) {
        case MoveDirection::Left:
            along(Axis::Horizontal, Game::CallVirtual<&Selectable::FindSelectableOnLeft>(self), -step);
            break;
        case MoveDirection::Right:
            along(Axis::Horizontal, Game::CallVirtual<&Selectable::FindSelectableOnRight>(self), step);
            break;
        case MoveDirection::Up:
            along(Axis::Vertical, Game::CallVirtual<&Selectable::FindSelectableOnUp>(self), step);
            break;
        case MoveDirection::Down:
            along(Axis::Vertical, Game::CallVirtual<&Selectable::FindSelectableOnDown>(self), -step);
            break;
        case MoveDirection::None:
            break;
        }
    }

    // Sets the direction, then with the layouts swaps the axes or mirrors on the new one.
    template <typename Control>
    static void SetDirection(Control* control, int32_t direction, bool includeRectLayouts) {
        const Axis oldAxis = AxisOf(control->m_Direction);
        const bool oldReverse = Reversed(control->m_Direction);
        control->direction(direction);
        if (!includeRectLayouts)
            return;
        const RectTransform rect = ScriptBehaviour(control).template GetComponent<RectTransform>();
        if (AxisOf(direction) != oldAxis)
            RectTransformUtility::FlipLayoutAxes(rect, true, true);
        if (Reversed(direction) != oldReverse)
            RectTransformUtility::FlipLayoutOnAxis(rect, AxisNumber(direction), true, true);
    }
};

} // namespace OrvexEngine::UI
