// Runtime/Core/Memory/MemoryManager.h
#pragma once
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Utilities/EngineString.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class BaseAllocator;
class DynamicHeapAllocator;
class OrvexDefaultAllocator;
class TLSAllocator;

// Routes every labelled allocation to its allocator, gives each thread a temporary stack and
// writes the out-of-memory report. It and its built-in allocators live in static storage, so
// allocation works from the first static constructor to the end of the process: before the
// allocators are built and after they are torn down, everything comes from a fallback heap.
class MemoryManager {
public:
    MemoryManager();
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    void* Allocate(size_t size, size_t alignment, MemLabelId label, uint32_t options, const char* file,
                   int32_t line);
    void Deallocate(void* pointer, MemLabelId label);
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemLabelId label, uint32_t options,
                     const char* file, int32_t line);

    BaseAllocator* GetAllocator(MemLabelId label) const;
    // The label's allocator when it is a heap with per-thread caches, for the labelled allocation
    // functions' inline fast path; null for other labels and while the manager is not active. Static,
    // so that the fast path reads the heap without reading the manager first.
    static OrvexDefaultAllocator* GetCachingHeap(MemLabelId label) {
        return static_cast<uint32_t>(label) < kMemLabelCount ? s_CachingHeaps[label] : nullptr;
    }
    BaseAllocator* FindOwner(const void* pointer) const;
    // What Deallocate does with a block its label's allocator does not own.
    void FreeByOwner(void* pointer);
    // The calling thread gets its temporary stack; the main thread's first call builds the allocators.
    void AttachThread(size_t stackSize);
    // The calling thread's stack is released; on the main thread the allocators are torn down.
    void DetachThread();
    // Only while the calling thread's stack is empty, at the start of a thread.
    void ResizeThreadStack(size_t size);
    void DoFrameUpkeep(bool cleanup);
    void BeginSection() {}
    void EndSection() {}

    void AppendMemoryOverview(TempString& text) const;
    void ReportOutOfMemory(size_t size, size_t alignment, MemLabelId label, int32_t line, const char* file);

    bool IsActive() const { return m_IsActive; }
    // The manager while it is active, else null: the allocation functions' inline fast paths read it
    // without GetMemoryManager's first-use guard, whose call would cost every allocation a frame.
    static MemoryManager* GetActive() { return s_Active; }
    int32_t GetRegisteredAllocatorCount() const { return m_NumAllocators; }
    BaseAllocator* GetRegisteredAllocator(int32_t index) const { return m_Allocators[index]; }

private:
    static constexpr int32_t kMaxAllocators = 16;

    void BuildAllocators();
    void TearDownAllocators();
    void RegisterAllocator(BaseAllocator* allocator);

    int32_t m_NumAllocators = 0;
    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    bool m_IsSetUp = false;
    bool m_IsActive = false;
    TLSAllocator* m_TempAllocator = nullptr;
    DynamicHeapAllocator* m_FallbackAllocator = nullptr;
    BaseAllocator* m_LabelAllocators[kMemLabelCount] = {};

    static constinit inline MemoryManager* s_Active = nullptr;
    static constinit inline OrvexDefaultAllocator* s_CachingHeaps[kMemLabelCount] = {};
};

// Builds the instance in its static storage; GetMemoryManager's first call makes the one call.
MemoryManager& ConstructMemoryManager();

// Inline, as every allocation asks for it.
inline MemoryManager& GetMemoryManager() {
    static MemoryManager& instance = ConstructMemoryManager();
    return instance;
}

// Runtime start-up calls this on the main thread after the main thread id is recorded; runtime
// clean-up calls the detach last.
void AttachMainThreadMemory();
void DetachMainThreadMemory();

} // namespace Orvex
