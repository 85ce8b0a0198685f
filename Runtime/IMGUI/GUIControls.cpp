/*
 * Runs the label and the button against the GUI state's current event, whose type picks the
 * reaction. A press stores the button's control ID as the hot control, and a later release is
 * compared with it, so a button needs the same ID for both events. An event that the button takes
 * is marked used in place, through the reference to the current event.
 */
#include "Runtime/IMGUI/GUIControls.h"

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/ObjectGUIState.h"

namespace Orvex {

namespace {

// The right and bottom edges are outside, so two touching rectangles never both contain the
// pointer: x 10 with width 20 takes 10 up to, but not including, 30.
bool PointerInside(const InputEvent& event, const Rectf& rect) {
    return event.mousePositionX >= rect.x && event.mousePositionX < rect.x + rect.width &&
           event.mousePositionY >= rect.y && event.mousePositionY < rect.y + rect.height;
}

} // namespace

void DoLabel(GUIState& gui, const Rectf& position, const GUIContent& content, const GUIStyle& style) {
    if (gui.GetCurrentEvent().type == InputEvent::kRepaint)
        style.DrawStates(position, content, false, false, false, false);
}

bool DoButton(GUIState& gui, const Rectf& position, const GUIContent& content, const GUIStyle& style) {
    const int32_t id = gui.GetControlID(kButtonHint, static_cast<int32_t>(FocusType::Native), position);
    return DoButtonControl(gui, position, content, style, id);
}

bool DoButtonControl(GUIState& gui, const Rectf& position, const GUIContent& content, const GUIStyle& style,
                     int32_t controlID) {
    InputEvent& event = gui.GetCurrentEvent();
    int32_t& hot = GetGUIUtilityState().hotControl;
    switch (gui.GetEventTypeForControl(event, controlID)) {
        case InputEvent::kMouseDown:
            if (PointerInside(event, position)) {
                // A press only claims the hot control; the click is reported on release.
                hot = controlID;
                event.type = InputEvent::kUsed;
            }
            return false;
        case InputEvent::kMouseUp:
            if (hot != controlID)
                return false;
            // Cleared before the pointer test, so a release outside the button also ends the
            // press, uses up the event and reports no click.
            hot = 0;
            event.type = InputEvent::kUsed;
            if (!PointerInside(event, position))
                return false;
            gui.m_Changed = true;
            return true;
        case InputEvent::kMouseDrag:
            // The pointer's place doesn't matter here: the pressed button keeps taking drags after
            // the pointer has left it.
            if (hot == controlID)
                event.type = InputEvent::kUsed;
            return false;
        case InputEvent::kKeyDown:
            // Space counts on the key down itself and leaves the hot control alone.
            if (event.character != ' ' || gui.m_KeyboardControl != controlID)
                return false;
            event.type = InputEvent::kUsed;
            gui.m_Changed = true;
            return true;
        case InputEvent::kRepaint:
            style.Draw(position, content, controlID, false);
            return false;
        default:
            return false;
    }
}

} // namespace Orvex
