// Runtime/IMGUI/GUIState.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/InputEvent.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class GUILayoutCache;
class ObjectGUIState;
struct GUIWindowState;

// The process-wide part of the GUI's state: control IDs stay unique for the engine's lifetime.
struct GUIUtilityState {
    int32_t nextUniqueID = 1;
    // The control that owns the pointer, 0 for none.
    int32_t hotControl = 0;
    bool hoverAllowed = true;
};

GUIUtilityState& GetGUIUtilityState();

// The immediate-mode GUI's global state, read and written by every GUI call while an event is
// handled: the current event, the colours and enabled flag controls draw with, the depth that orders
// scripts, the clip stack, the keyboard focus and the control IDs of the OnGUI that runs.
// Each OnGUI also runs between a save and a restore of the layout cache, so a nested GUI pass leaves
// the outer one's cache as it found it.
class GUIState {
public:
    GUIState();
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    InputEvent& GetCurrentEvent() { return *m_CurrentEvent; }
    const InputEvent& GetCurrentEvent() const { return *m_CurrentEvent; }
    // Copies the event into the current event record.
    void SetEvent(const InputEvent& event) { *m_CurrentEvent = event; }
    // Later events are copied into this record; null returns to the state's own.
    void SetNativeEvent(InputEvent* event) { m_CurrentEvent = event != nullptr ? event : &m_MasterEvent; }

    // Brackets one OnGUI call or window function: binds its control IDs and resets colours, enabled,
    // changed and depth.
    void BeginOnGUI(ObjectGUIState& objectState);
    void EndOnGUI();
    int32_t GetOnGUIDepth() const { return m_OnGUIDepth; }
    ObjectGUIState* GetObjectGUIState() const { return m_ObjectGUIState; }
    // A window function's bracket gives the enclosing OnGUI its control IDs back.
    void RestoreObjectGUIState(ObjectGUIState* state) { m_ObjectGUIState = state; }

    // Outside OnGUI every call gives a new ID.
    int32_t GetControlID(int32_t hint, int32_t focusType);
    int32_t GetControlID(int32_t hint, int32_t focusType, const Rectf& rect);
    // The type a control acts on: a disabled GUI or a pointer outside the clip hides some types.
    int32_t GetEventType(const InputEvent& event) const;
    int32_t GetEventTypeForControl(const InputEvent& event, int32_t controlID) const;
    void CycleKeyboardFocus(const std::vector<ObjectGUIState*>& states, bool forward);

    GUILayoutCache* GetLayoutCache() const { return m_LayoutCache; }
    void SetLayoutCache(GUILayoutCache* cache) { m_LayoutCache = cache; }
    void ClearLayoutCache() { m_LayoutCache = nullptr; }
    void Save();
    // After a normal end and after an exception alike, the state saved last comes back; a restore
    // without a save keeps the state.
    void Restore();
    size_t GetSavedCount() const { return m_SavedLayoutCaches.size(); }

    int32_t m_KeyboardControl = 0;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf m_BackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf m_ContentColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_Enabled = true;
    bool m_Changed = false;
    int32_t m_Depth = 0;
    bool m_KeyboardFocusVisible = true;
    GUIClipState m_Clip;
    bool m_MouseUsed = false;
    // The manager's windows, moved in for a pass; null when no window was ever shown.
    std::unique_ptr<GUIWindowState> m_Windows;

private:
    int32_t FilteredType(int32_t type, bool pointerType) const;

    InputEvent m_MasterEvent;
    InputEvent* m_CurrentEvent = &m_MasterEvent;
    ObjectGUIState* m_ObjectGUIState = nullptr;
    int32_t m_OnGUIDepth = 0;
    GUILayoutCache* m_LayoutCache = nullptr;
    std::vector<GUILayoutCache*> m_SavedLayoutCaches;
};

// The one GUI state of the process, main thread only.
GUIState& GetGUIState();

} // namespace Orvex
