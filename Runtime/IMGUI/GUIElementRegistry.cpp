#include "Runtime/IMGUI/GUIElementRegistry.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/BlockPool.h"

namespace Orvex {

namespace {

constexpr size_t kNodeBubbleSize = 32768;

GUIElementRegistry* s_Registry = nullptr;

// Sized for one node of the set; entered into the global list of pools, which owns it from then on.
BlockPool* CreateNodePool() {
    BlockPool* pool = ORVEX_NEW(BlockPool, kMemPoolAlloc, false, "mempoolalloc", kMapNodeBlockSize<int32_t>,
                                kNodeBubbleSize, kMemPoolAlloc);
    pool->Register();
    return pool;
}

BlockPool& GetNodePool() {
    static BlockPool* const s_Pool = CreateNodePool();
    return *s_Pool;
}

} // namespace

GUIElementRegistry::GUIElementRegistry() : m_Elements(PoolNodeAllocator<int32_t>(GetNodePool())) {}

void GUIElementRegistry::AddPendingChange(bool add, int32_t instanceID) {
    m_Pending.push_back(GUIElementPendingChange{add, instanceID});
}

void GUIElementRegistry::ApplyPendingChanges() {
    for (const GUIElementPendingChange& change : m_Pending) {
        if (change.add)
            m_Elements.insert(change.instanceID);
        else
            m_Elements.erase(change.instanceID);
    }
    // Emptied in place: the storage is reused by the next frame's changes.
    m_Pending.resize_uninitialized(0);
}

GUIElementRegistry* GetGUIElementRegistry() {
    return s_Registry;
}

void CreateGUIElementRegistry() {
    if (s_Registry == nullptr)
        s_Registry = ORVEX_NEW(GUIElementRegistry, kMemManager);
}

void DestroyGUIElementRegistry() {
    ORVEX_DELETE(s_Registry, kMemManager);
    s_Registry = nullptr;
}

} // namespace Orvex
