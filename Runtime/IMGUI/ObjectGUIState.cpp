/*
 * Gives the controls of a script or window IDs that last from event to event, and during key down
 * events notes which keyboard controls lie around the focused one. BeginOnGUI has to open each
 * pass, because it rewinds the list GetNextID walks through. GetNextKeyboardControlID afterwards
 * reads the marks of several lists to find where the focus goes.
 */
#include "Runtime/IMGUI/ObjectGUIState.h"

#include "Runtime/IMGUI/GUIState.h"

namespace Orvex {

bool IsKeyboardFocusable(int32_t focusType) {
    return focusType == static_cast<int32_t>(FocusType::Keyboard) ||
           focusType > static_cast<int32_t>(FocusType::Passive);
}

void ObjectGUIState::BeginOnGUI() {
    m_TabStage = kBeforeFocused;
    m_FirstKeyboardID = m_LastKeyboardID = m_PreviousKeyboardID = m_NextKeyboardID = -1;
    m_HasFocus = false;
    m_CurrentIndex = 0;
}

int32_t ObjectGUIState::GetNextID(int32_t hint, int32_t focusType) {
    const bool keyboard = IsKeyboardFocusable(focusType);
    GUIState& gui = GetGUIState();
    // Returns before the list is touched, so a used event does not advance the index.
    if (gui.GetCurrentEvent().type == InputEvent::kUsed)
        return -1;
    const int32_t id = CalculateNextID(hint, keyboard);
    if (gui.GetCurrentEvent().type == InputEvent::kKeyDown && gui.m_Enabled && keyboard)
        RecordTabMarks(id);
    return id;
}

int32_t ObjectGUIState::GetNextIDWithRect(int32_t hint, int32_t focusType, const Rectf& rect) {
    const int32_t id = GetNextID(hint, focusType);
    const int32_t type = GetGUIState().GetCurrentEvent().type;
    // The entry before the index is the one GetNextID just found or added. In a used event there
    // is none, and the index may be 0.
    if (type != InputEvent::kLayout && type != InputEvent::kUsed && IsKeyboardFocusable(focusType))
        m_IDList[m_CurrentIndex - 1].rect = rect;
    return id;
}

int32_t ObjectGUIState::CalculateNextID(int32_t hint, bool keyboard) {
    // Searches forward only. With hints 5, 7, 9 stored and 7 left out this time, 9 still finds its
    // entry; a 7 asked for after that gets a new ID at the end.
    for (uint32_t i = m_CurrentIndex; i < m_IDList.size(); ++i) {
        if (m_IDList[i].hint == hint) {
            m_CurrentIndex = i + 1;
            return m_IDList[i].controlID;
        }
    }
    const int32_t id = GetGUIUtilityState().nextUniqueID++;
    m_IDList.push_back({hint, id, keyboard, Rectf{-1.0f, -1.0f, -1.0f, -1.0f}});
    m_CurrentIndex = static_cast<uint32_t>(m_IDList.size());
    return id;
}

void ObjectGUIState::RecordTabMarks(int32_t id) {
    // For controls 10, 11, 12 with 11 focused, first and previous become 10, next and last 12.
    if (m_TabStage == kBeforeFocused) {
        if (m_FirstKeyboardID == -1)
            m_FirstKeyboardID = id;
        if (id == GetGUIState().m_KeyboardControl) {
            m_TabStage = kFocusedSeen;
            m_HasFocus = true;
        } else {
            m_PreviousKeyboardID = id;
        }
    } else if (m_TabStage == kFocusedSeen) {
        m_NextKeyboardID = id;
        m_TabStage = kNextRecorded;
    }
    m_LastKeyboardID = id;
}

namespace {

int32_t FindFocused(const std::vector<ObjectGUIState*>& states) {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i]->HasFocus())
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace

int32_t GetNextKeyboardControlID(const std::vector<ObjectGUIState*>& states, bool forward) {
    const int32_t count = static_cast<int32_t>(states.size());
    if (count == 0)
        return 0;
    const int32_t focused = FindFocused(states);
    if (forward) {
        if (focused >= 0 && states[focused]->GetNextKeyboardID() != -1)
            return states[focused]->GetNextKeyboardID();
        // The focused list comes last: of three lists with the second focused, the order is third,
        // first, second.
        const int32_t start = focused >= 0 ? (focused + 1) % count : 0;
        for (int32_t step = 0; step < count; ++step) {
            const int32_t id = states[(start + step) % count]->GetFirstKeyboardID();
            if (id != -1)
                return id;
        }
        return 0;
    }
    if (focused >= 0 && states[focused]->GetPreviousKeyboardID() != -1)
        return states[focused]->GetPreviousKeyboardID();
    const int32_t start = focused >= 0 ? focused : count;
    for (int32_t step = 1; step <= count; ++step) {
        // A negative remainder stays negative in C++, hence the added count: from list 0 of three,
        // step 1 gives 2. Without a focus the walk starts at the last list.
        const int32_t id = states[((start - step) % count + count) % count]->GetLastKeyboardID();
        if (id != -1)
            return id;
    }
    return 0;
}

} // namespace Orvex
