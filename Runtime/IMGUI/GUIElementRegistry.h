// Runtime/IMGUI/GUIElementRegistry.h
#pragma once
// The process-wide record of which GUI elements are registered. Elements only append their changes;
// the next drawing pass applies them, so the set stays as the last pass left it in between.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Serialize/PoolNodeAllocator.h"

#include <cstdint>
#include <functional>
#include <set>

namespace Orvex {

struct GUIElementPendingChange {
    // True registers, false removes.
    bool add;
    int32_t instanceID;
};

class GUIElementRegistry {
public:
    // Held by instance ID, ascending; the nodes come from the registry's block pool.
    using ElementSet = std::set<int32_t, std::less<int32_t>, PoolNodeAllocator<int32_t>>;

    GUIElementRegistry();

    void AddPendingChange(bool add, int32_t instanceID);
    // In record order, so the last change of an element before the pass decides.
    void ApplyPendingChanges();

    const ElementSet& GetElements() const { return m_Elements; }
    size_t GetPendingCount() const { return m_Pending.size(); }

private:
    ElementSet m_Elements;
    DynamicArray<GUIElementPendingChange> m_Pending;
};

// Null before the GUI layer's class has started up and after it has cleaned up.
GUIElementRegistry* GetGUIElementRegistry();
void CreateGUIElementRegistry();
void DestroyGUIElementRegistry();

} // namespace Orvex
