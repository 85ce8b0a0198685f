// Platform/ManagedRuntime/ManagedGCHandleTable.h
#pragma once
#include "Platform/ManagedRuntime/ManagedMetadataContainers.h"
#include "Runtime/Core/Threads/Mutex.h"

#include <cstdint>

namespace Orvex {

struct ManagedObject;

// Strong handles: a handle is a 32-bit number naming a slot of a root table that the collector
// scans and never frees, so the slot's object stays alive until the handle is freed. Handle 0 is
// never given out. Freed slots are reused.
class ManagedGCHandleTable {
public:
    ManagedGCHandleTable() = default;
    ManagedGCHandleTable(const ManagedGCHandleTable&) = delete;
    ManagedGCHandleTable& operator=(const ManagedGCHandleTable&) = delete;

    // 0 when the table cannot grow.
    uint32_t New(ManagedObject* object);
    // Null for a freed or unknown handle.
    ManagedObject* GetTarget(uint32_t handle);
    // A freed or unknown handle is reported and ignored.
    void Free(uint32_t handle);
    uint32_t GetUsedCount();

private:
    bool Grow();
    bool IsLive(uint32_t handle) const;

    Mutex m_Mutex;
    ManagedObject** m_Slots = nullptr;
    uint32_t m_Capacity = 0;
    uint32_t m_Used = 0;
    ManagedMetadataVector<uint32_t> m_FreeSlots;
    ManagedMetadataVector<uint8_t> m_Live;
};

ManagedGCHandleTable& GetManagedGCHandleTable();

} // namespace Orvex
