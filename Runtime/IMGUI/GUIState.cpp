/*
 * Keeps what GUI calls share while an event is handled, and decides which control gets which
 * event. BeginOnGUI binds a script's control IDs and resets the drawing state; until EndOnGUI
 * unbinds them, GetControlID takes its IDs from that script, and outside the bracket from the
 * process-wide counter. The event type queries then hide events by the enabled flag, the clip and
 * the hot control.
 */
#include "Runtime/IMGUI/GUIState.h"

#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/ObjectGUIState.h"

namespace Orvex {

namespace {

constexpr ColorRGBAf kWhite{1.0f, 1.0f, 1.0f, 1.0f};

bool IsKeyType(int32_t type) {
    return type == InputEvent::kKeyDown || type == InputEvent::kKeyUp || type == InputEvent::kScrollWheel;
}

bool IsMouseType(int32_t type) {
    return type >= InputEvent::kMouseDown && type <= InputEvent::kMouseDrag;
}

} // namespace

GUIUtilityState& GetGUIUtilityState() {
    static GUIUtilityState state;
    return state;
}

GUIState::GUIState() {
    m_Clip.matrix.SetIdentity();
    m_Clip.inverseMatrix.SetIdentity();
}

GUIState::~GUIState() = default;

void GUIState::BeginOnGUI(ObjectGUIState& objectState) {
    m_ObjectGUIState = &objectState;
    m_Color = m_BackgroundColor = m_ContentColor = kWhite;
    m_Enabled = true;
    m_Changed = false;
    m_Depth = 1;
    objectState.BeginOnGUI();
    ++m_OnGUIDepth;
}

void GUIState::EndOnGUI() {
    // Unbinds to null, not to an enclosing script's state, so a nested bracket has to be followed
    // by RestoreObjectGUIState. The depth stays as the script left it and can still be read.
    m_ObjectGUIState = nullptr;
    --m_OnGUIDepth;
}

int32_t GUIState::GetControlID(int32_t hint, int32_t focusType) {
    if (m_ObjectGUIState == nullptr)
        return GetGUIUtilityState().nextUniqueID++;
    return m_ObjectGUIState->GetNextID(hint, focusType);
}

int32_t GUIState::GetControlID(int32_t hint, int32_t focusType, const Rectf& rect) {
    if (m_ObjectGUIState == nullptr)
        return GetGUIUtilityState().nextUniqueID++;
    return m_ObjectGUIState->GetNextIDWithRect(hint, focusType, rect);
}

int32_t GUIState::FilteredType(int32_t type, bool pointerType) const {
    if (!m_Enabled)
        return type == InputEvent::kRepaint || type == InputEvent::kLayout || type == InputEvent::kUsed
                   ? type
                   : static_cast<int32_t>(InputEvent::kIgnore);
    if (m_Clip.mouseInside || !pointerType)
        return type;
    return InputEvent::kIgnore;
}

int32_t GUIState::GetEventType(const InputEvent& event) const {
    const int32_t type = event.type;
    // A drag is not in this list, so it passes even when the pointer has left the clip.
    const bool pointer = type == InputEvent::kMouseDown || type == InputEvent::kMouseUp ||
                         type == InputEvent::kDragUpdated || type == InputEvent::kDragPerform;
    return FilteredType(type, pointer);
}

int32_t GUIState::GetEventTypeForControl(const InputEvent& event, int32_t controlID) const {
    const int32_t hot = GetGUIUtilityState().hotControl;
    const int32_t type = event.type;
    if (hot == 0)
        return GetEventType(event);
    if (!IsKeyType(type) && !IsMouseType(type))
        return type;
    if (!m_Enabled)
        return InputEvent::kIgnore;
    // Inside the clip the hot control does not narrow the event. Outside it, with control 7 hot, a
    // mouse-up goes to 7 alone and a key to 7 and the keyboard control.
    if (m_Clip.mouseInside)
        return type;
    if (IsKeyType(type))
        return controlID == hot || controlID == m_KeyboardControl ? type : static_cast<int32_t>(InputEvent::kIgnore);
    return controlID == hot ? type : static_cast<int32_t>(InputEvent::kIgnore);
}

void GUIState::CycleKeyboardFocus(const std::vector<ObjectGUIState*>& states, bool forward) {
    m_KeyboardControl = GetNextKeyboardControlID(states, forward);
}

void GUIState::Save() {
    // Saves the pointer alone, so the cache has to outlive the matching Restore.
    m_SavedLayoutCaches.push_back(m_LayoutCache);
}

void GUIState::Restore() {
    if (m_SavedLayoutCaches.empty())
        return;
    m_LayoutCache = m_SavedLayoutCaches.back();
    m_SavedLayoutCaches.pop_back();
}

GUIState& GetGUIState() {
    static GUIState state;
    return state;
}

} // namespace Orvex
