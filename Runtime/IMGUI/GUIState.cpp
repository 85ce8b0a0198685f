#include "Runtime/IMGUI/GUIState.h"

namespace Orvex {

void GUIState::Save() {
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
