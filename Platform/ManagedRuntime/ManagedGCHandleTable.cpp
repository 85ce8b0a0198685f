// Platform/ManagedRuntime/ManagedGCHandleTable.cpp
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"

#include "Platform/ManagedRuntime/ManagedCollector.h"
#include "Runtime/Core/Utilities/Log.h"

#include <cstring>

namespace Orvex {
namespace {

// Hands out numbered strong references to managed objects, kept in an array that the collector
// scans as a root. New takes a free slot, doubling the table when none is left, while GetTarget
// and Free pass the same liveness check before they touch a slot. The slots, live flags and free
// list change together under one mutex; Grow and IsLive take no lock and rely on their callers
// holding it.
constexpr uint32_t kInitialCapacity = 256;
// Handles are slot + 1; the top of the range stays free so that no handle wraps to 0.
constexpr uint32_t kMaximumCapacity = 0x40000000;

} // namespace

bool ManagedGCHandleTable::Grow() {
    const uint32_t capacity = m_Capacity == 0 ? kInitialCapacity : m_Capacity * 2;
    if (capacity > kMaximumCapacity)
        return false;
    // Uncollectable memory is scanned for references and never freed by the collector: the roots.
    auto* slots = static_cast<ManagedObject**>(GC_MALLOC_UNCOLLECTABLE(capacity * sizeof(ManagedObject*)));
    if (slots == nullptr)
        return false;
    std::memset(slots, 0, capacity * sizeof(ManagedObject*));
    // The old array stays a root until its references are copied, so no object loses its only
    // reference during the move.
    if (m_Slots != nullptr) {
        std::memcpy(slots, m_Slots, m_Capacity * sizeof(ManagedObject*));
        GC_FREE(m_Slots);
    }
    m_Slots = slots;
    // Pushed from the top down, so that the lowest new slot is popped first: the first growth
    // pushes 255 down to 0, and the first handle is 1.
    for (uint32_t slot = capacity; slot > m_Capacity; --slot)
        m_FreeSlots.push_back(slot - 1);
    m_Live.resize(capacity, 0);
    m_Capacity = capacity;
    return true;
}

bool ManagedGCHandleTable::IsLive(uint32_t handle) const {
    return handle != 0 && handle <= m_Capacity && m_Live[handle - 1] != 0;
}

uint32_t ManagedGCHandleTable::New(ManagedObject* object) {
    MutexLock lock(m_Mutex);
    if (m_FreeSlots.empty() && !Grow()) {
        ReportError(1, "The managed handle table is full");
        return 0;
    }
    const uint32_t slot = m_FreeSlots.back();
    m_FreeSlots.pop_back();
    m_Slots[slot] = object;
    // The flag, not the pointer, marks a slot as used, because a handle may hold a null object.
    m_Live[slot] = 1;
    ++m_Used;
    return slot + 1;
}

ManagedObject* ManagedGCHandleTable::GetTarget(uint32_t handle) {
    MutexLock lock(m_Mutex);
    return IsLive(handle) ? m_Slots[handle - 1] : nullptr;
}

void ManagedGCHandleTable::Free(uint32_t handle) {
    MutexLock lock(m_Mutex);
    if (!IsLive(handle)) {
        ReportErrorFormat(2, "Freeing managed handle %u, which is not in use", handle);
        return;
    }
    m_Slots[handle - 1] = nullptr;
    m_Live[handle - 1] = 0;
    m_FreeSlots.push_back(handle - 1);
    --m_Used;
}

uint32_t ManagedGCHandleTable::GetUsedCount() {
    MutexLock lock(m_Mutex);
    return m_Used;
}

ManagedGCHandleTable& GetManagedGCHandleTable() {
    static ManagedGCHandleTable table;
    return table;
}

} // namespace Orvex
