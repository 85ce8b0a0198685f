#include "Runtime/Core/Utilities/InitCallbacks.h"

#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>

namespace Orvex {

namespace {
constinit InitCallbackTable g_EngineCallbacks;
}

bool InitCallbackTable::Register(InitCallback startup, InitCallback cleanup, int32_t order) {
    if (m_Count >= kCapacity) {
        PrintfConsole("Start-up and clean-up callback table is full (%d entries); registration refused.\n",
                      kCapacity);
        return false;
    }
    m_Entries[m_Count++] = Entry{order, startup, cleanup};
    return true;
}

void InitCallbackTable::ExecuteInitializations() {
    if (m_Count == 0)
        return;
    // Stable: entries of one order keep their registration order, which their clean-up reverses.
    std::stable_sort(m_Entries, m_Entries + m_Count,
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    // A callback may register further entries; those appended after it run in this same pass.
    for (int32_t i = 0; i < m_Count; ++i) {
        if (m_Entries[i].startup != nullptr)
            m_Entries[i].startup();
    }
}

void InitCallbackTable::ExecuteCleanup() {
    for (int32_t i = m_Count - 1; i >= 0; --i) {
        if (m_Entries[i].cleanup != nullptr)
            m_Entries[i].cleanup();
    }
}

bool RegisterInitAndCleanupCallbacks(InitCallback startup, InitCallback cleanup, int32_t order) {
    return g_EngineCallbacks.Register(startup, cleanup, order);
}

void ExecuteInitializations() {
    g_EngineCallbacks.ExecuteInitializations();
}

void ExecuteCleanup() {
    g_EngineCallbacks.ExecuteCleanup();
}

} // namespace Orvex
