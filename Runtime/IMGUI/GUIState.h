// Runtime/IMGUI/GUIState.h
#pragma once
#include <cstdint>
#include <vector>

namespace Orvex {

class GUILayoutCache;

// The immediate-mode GUI's global state: the current event's type and the current layout cache.
// Each OnGUI runs between a save and a restore, so a nested GUI pass leaves the outer one's layout
// cache as it found it; the event is the one being dispatched, and what a control did to it stays.
class GUIState {
public:
    // The type word of the current GUI event; a control that uses the event sets it to kUsed.
    static constexpr int32_t kNoEvent = -1;
    static constexpr int32_t kUsed = 12;

    int32_t GetEventType() const { return m_EventType; }
    void SetEventType(int32_t type) { m_EventType = type; }

    GUILayoutCache* GetLayoutCache() const { return m_LayoutCache; }
    void SetLayoutCache(GUILayoutCache* cache) { m_LayoutCache = cache; }
    void ClearLayoutCache() { m_LayoutCache = nullptr; }

    void Save();
    // After a normal end and after an exception alike, the state saved last comes back; a restore
    // without a save keeps the state.
    void Restore();
    size_t GetSavedCount() const { return m_SavedLayoutCaches.size(); }

private:
    int32_t m_EventType = kNoEvent;
    GUILayoutCache* m_LayoutCache = nullptr;
    std::vector<GUILayoutCache*> m_SavedLayoutCaches;
};

// The one GUI state of the process, main thread only.
GUIState& GetGUIState();

} // namespace Orvex
