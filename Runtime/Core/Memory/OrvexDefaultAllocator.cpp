#include "Runtime/Core/Memory/OrvexDefaultAllocator.h"

#include "Runtime/Core/Memory/AddressArithmetic.h"
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {

namespace {

// The table keeps one bit per 16 bytes.
bool SameGranule(const void* a, const void* b) {
    return (Address(a) >> 4) == (Address(b) >> 4);
}

} // namespace

OrvexDefaultAllocator::OrvexDefaultAllocator(const char* name)
    : OrvexDefaultAllocator(
          name, RawMemory{&LowLevelAllocator::Malloc, &LowLevelAllocator::Realloc, &LowLevelAllocator::Free},
          true) {}

OrvexDefaultAllocator::OrvexDefaultAllocator(const char* name, const RawMemory& raw, bool keepsStatistics)
    : BaseAllocator(name), m_Raw(raw), m_KeepsStatistics(keepsStatistics) {}

void* OrvexDefaultAllocator::Allocate(size_t size, size_t alignment) {
    const size_t rawSize = AllocationHeader::GetRawSize(size, alignment);
    if (rawSize == 0)
        return nullptr;
    void* raw = m_Raw.malloc(rawSize);
    if (raw == nullptr)
        return nullptr;
    void* user = AllocationHeader::Write(raw, size, alignment);
    {
        MutexLock lock(m_Mutex);
        if (Record(user)) {
            Count(size);
            return user;
        }
    }
    m_Raw.free(raw);
    return nullptr;
}

void* OrvexDefaultAllocator::Reallocate(void* pointer, size_t size, size_t alignment) {
    if (pointer == nullptr)
        return Allocate(size, alignment);
    const size_t oldSize = AllocationHeader::GetSize(pointer);
    const size_t oldPadding = AllocationHeader::GetPadding(pointer);
    const size_t rawSize = AllocationHeader::GetResizeRawSize(size, alignment, oldPadding);
    if (rawSize == 0)
        return nullptr;

    // The lock spans the system call: the old address is forgotten only after a successful move,
    // so a failed resize leaves the block recorded as it was (re-recording it could need a table
    // that cannot be had), and no other thread can record the freed address before it is forgotten.
    MutexLock lock(m_Mutex);
    void* raw = m_Raw.realloc(AllocationHeader::GetRaw(pointer), rawSize);
    if (raw == nullptr)
        return nullptr;
    void* user = AllocationHeader::Rewrite(raw, oldPadding, oldSize, size, alignment);
    Uncount(oldSize);
    Count(size);
    if (!SameGranule(user, pointer)) {
        if (!Record(user))
            ReportError(0, "A moved block could not be recorded; it cannot be released");
        Forget(pointer);
    }
    return user;
}

void OrvexDefaultAllocator::Deallocate(void* pointer) {
    if (pointer == nullptr)
        return;
    {
        MutexLock lock(m_Mutex);
        Uncount(AllocationHeader::GetSize(pointer));
        Forget(pointer);
    }
    m_Raw.free(AllocationHeader::GetRaw(pointer));
}

bool OrvexDefaultAllocator::Contains(const void* pointer) const {
    MutexLock lock(m_Mutex);
    return m_Table.Contains(Address(pointer));
}

size_t OrvexDefaultAllocator::GetRequestedSize(const void* pointer) const {
    return AllocationHeader::GetSize(pointer);
}

bool OrvexDefaultAllocator::Record(void* user) {
    const size_t tableBytes = m_Table.GetTableBytes();
    const bool recorded = m_Table.Insert(Address(user));
    // A failed insert may still have added tables on the way to the missing one.
    CountTableBytes(tableBytes);
    return recorded;
}

void OrvexDefaultAllocator::Forget(void* user) {
    const size_t tableBytes = m_Table.GetTableBytes();
    m_Table.Remove(Address(user));
    CountTableBytes(tableBytes);
}

void OrvexDefaultAllocator::CountTableBytes(size_t tableBytesBefore) {
    const size_t tableBytes = m_Table.GetTableBytes();
    if (!m_KeepsStatistics || tableBytes == tableBytesBefore)
        return;
    if (tableBytes > tableBytesBefore)
        Add(m_BookKeepingBytes, tableBytes - tableBytesBefore);
    else
        Subtract(m_BookKeepingBytes, tableBytesBefore - tableBytes);
}

void OrvexDefaultAllocator::Count(size_t size) {
    if (!m_KeepsStatistics)
        return;
    RegisterAllocationData(size, AllocationHeader::kBookKeepingBytes);
    Add(m_ReservedBytes, size + AllocationHeader::kBookKeepingBytes);
}

void OrvexDefaultAllocator::Uncount(size_t size) {
    if (!m_KeepsStatistics)
        return;
    RegisterDeallocationData(size, AllocationHeader::kBookKeepingBytes);
    Subtract(m_ReservedBytes, size + AllocationHeader::kBookKeepingBytes);
}

} // namespace Orvex
