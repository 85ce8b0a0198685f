// Runtime/IMGUI/ObjectGUIState.h
// The control IDs of one script component or window: the same sequence of controls in successive
// events gets the same IDs, and the Tab marks say where keyboard focus goes next.
#pragma once
#include "Runtime/Core/Math/Rectf.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// Native (0) and Passive (2) controls never take keyboard focus; Keyboard (1) and anything above 2 do.
enum class FocusType : int32_t { Native = 0, Keyboard = 1, Passive = 2 };
bool IsKeyboardFocusable(int32_t focusType);

class ObjectGUIState {
public:
    struct IDEntry {
        int32_t hint;
        int32_t controlID;
        bool keyboardFocusable;
        Rectf rect;
    };
    enum TabStage : int32_t { kBeforeFocused = 1, kFocusedSeen = 2, kNextRecorded = 3 };

    // Rewinds the ID list and clears the Tab marks; called at the start of every OnGUI.
    void BeginOnGUI();
    // The ID for the next control with this hint; -1 in a used event. Tab marks are recorded in key
    // down events of an enabled GUI.
    int32_t GetNextID(int32_t hint, int32_t focusType);
    // As GetNextID, keeping a keyboard control's rectangle outside layout and used events.
    int32_t GetNextIDWithRect(int32_t hint, int32_t focusType, const Rectf& rect);

    bool HasFocus() const { return m_HasFocus; }
    int32_t GetFirstKeyboardID() const { return m_FirstKeyboardID; }
    int32_t GetLastKeyboardID() const { return m_LastKeyboardID; }
    int32_t GetPreviousKeyboardID() const { return m_PreviousKeyboardID; }
    int32_t GetNextKeyboardID() const { return m_NextKeyboardID; }
    const std::vector<IDEntry>& GetIDList() const { return m_IDList; }

private:
    int32_t CalculateNextID(int32_t hint, bool keyboard);
    void RecordTabMarks(int32_t id);

    int32_t m_TabStage = kBeforeFocused;
    int32_t m_FirstKeyboardID = -1;
    int32_t m_LastKeyboardID = -1;
    int32_t m_PreviousKeyboardID = -1;
    int32_t m_NextKeyboardID = -1;
    bool m_HasFocus = false;
    std::vector<IDEntry> m_IDList;
    uint32_t m_CurrentIndex = 0;
};

// The control to take keyboard focus after (forward) or before the focused one over these lists,
// wrapping round; 0 when none has a keyboard control, an empty list included.
int32_t GetNextKeyboardControlID(const std::vector<ObjectGUIState*>& states, bool forward);

} // namespace Orvex
