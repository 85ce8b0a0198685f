// Runtime/Core/Memory/OrvexDefaultAllocator.h
#pragma once
#include "Runtime/Core/Memory/AllocationPointerTable.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace Orvex {

// The general heap: blocks from the system with a small header, each live pointer recorded in a
// table so that ownership is answered without touching foreign memory. Any thread may call it.
class OrvexDefaultAllocator : public BaseAllocator {
public:
    explicit OrvexDefaultAllocator(const char* name);

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) const override;
    size_t GetRequestedSize(const void* pointer) const override;
    void* GetBlockPointer(void* pointer) override { return pointer; }

protected:
    // Where the raw memory comes from.
    struct RawMemory {
        void* (*malloc)(size_t size);
        void* (*realloc)(void* pointer, size_t size);
        void (*free)(void* pointer);
    };
    OrvexDefaultAllocator(const char* name, const RawMemory& raw, bool keepsStatistics);

private:
    // All under the mutex. Recording fails only when a table cannot be had.
    bool Record(void* user);
    void Forget(void* user);
    void CountTableBytes(size_t tableBytesBefore);
    void Count(size_t size);
    void Uncount(size_t size);

    RawMemory m_Raw;
    bool m_KeepsStatistics;
    AllocationPointerTable m_Table;
    mutable Mutex m_Mutex;
};

} // namespace Orvex
