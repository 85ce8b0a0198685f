#include "Runtime/Core/Memory/MemoryManager.h"

#include "Runtime/Core/Memory/AddressArithmetic.h"
#include "Runtime/Core/Memory/AddressSanitizer.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/DynamicHeapAllocator.h"
#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/Core/Memory/OrvexDefaultAllocator.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

namespace Orvex {

namespace {

constexpr size_t kFallbackPoolSize = 1024 * 1024;
constexpr size_t kThreadStackSize = 64 * 1024;
constexpr size_t kMainThreadStackSize = 512 * 1024;
constexpr size_t kOutOfMemoryReportReserve = 30720;
constexpr int32_t kOutOfMemoryReportLine = 920;
// Blocks from this size up get a mapping of their own, which leaves the process when freed; smaller
// ones are the frame's temporaries and scratch (an encode stream of a few hundred kilobytes, a cull
// array), which the heap keeps to hand out again without faulting fresh pages on every call.
constexpr int kSystemMappedBlockThreshold = 1024 * 1024;
// Free space at the heap's top is given back past this much, so one scratch block freed there is
// not trimmed away only to be grown again by the next call.
constexpr int kHeapTopTrimThreshold = 2 * kSystemMappedBlockThreshold;

// Raw static storage for an object built in place: the manager and its allocators never touch
// the heap, so allocation works before any static constructor has run.
template <typename T>
struct StaticStorage {
    alignas(T) unsigned char bytes[sizeof(T)];

    template <typename... Arguments>
    T* Construct(Arguments&&... arguments) {
        return new (bytes) T(std::forward<Arguments>(arguments)...);
    }
};

StaticStorage<MemoryManager> g_ManagerStorage;
StaticStorage<DynamicHeapAllocator> g_FallbackStorage;
StaticStorage<TLSAllocator> g_TempStorage;
StaticStorage<OrvexDefaultAllocator> g_DefaultStorage;
StaticStorage<IphoneNewLabelAllocator> g_NewDeleteStorage;
StaticStorage<OrvexDefaultAllocator> g_GameObjectStorage;
StaticStorage<OrvexDefaultAllocator> g_GfxStorage;
StaticStorage<OrvexDefaultAllocator> g_ProfilerStorage;

// Under AddressSanitizer the heaps keep no thread caches: a block a cache hands out again keeps the
// allocation stack of its first owner, so a leak report would name the wrong allocation and miss
// its suppression.
constexpr OrvexDefaultAllocator::ThreadCaching kThreadCached =
    kPoisonsMemory ? OrvexDefaultAllocator::ThreadCaching::kOff : OrvexDefaultAllocator::ThreadCaching::kOn;

constexpr MemLabelId kGfxLabels[] = {kMemDynamicGeometry, kMemVertexData,      kMemImmediateGeometry,
                                     kMemGeometry,        kMemBatchedGeometry, kMemTexture};
constexpr MemLabelId kProfilerLabels[] = {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString};

bool IsBuiltInLabel(MemLabelId label) {
    return label >= 0 && label < kMemLabelCount;
}

// The C library raises its threshold for blocks in mappings of their own to the largest such block
// freed, so that later large blocks of passing use (a bundle's decoded bytes, an upload's staging
// copy) come from the heap and stay resident once freed, scattered where the heap cannot give them
// back: each first visit to a screen grew the program by megabytes. Setting it once stops the raising.
void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kSystemMappedBlockThreshold);
    mallopt(M_TRIM_THRESHOLD, kHeapTopTrimThreshold);
#endif
}

} // namespace

MemoryManager& ConstructMemoryManager() {
    return *g_ManagerStorage.Construct();
}

MemoryManager::MemoryManager() {
    m_FallbackAllocator = g_FallbackStorage.Construct(kFallbackPoolSize, 0, true, "ALLOC_FALLBACK");
    std::fill(std::begin(m_LabelAllocators), std::end(m_LabelAllocators), m_FallbackAllocator);
}

BaseAllocator* MemoryManager::GetAllocator(MemLabelId label) const {
    // Custom labels resolve through a table that nothing fills.
    return IsBuiltInLabel(label) ? m_LabelAllocators[label] : nullptr;
}

// Labels outside the built-in range have no allocator; they are served by "Default" rather
// than dereferencing a missing table entry.
static MemLabelId RoutableLabel(MemLabelId label) {
    if (IsBuiltInLabel(label) && label != kMemNoLabel)
        return label;
    ReportErrorFormat(0, "Memory label %d has no allocator; the allocation uses label %s", label,
                      GetMemoryLabelName(kMemDefault));
    return kMemDefault;
}

void* MemoryManager::Allocate(size_t size, size_t alignment, MemLabelId label, uint32_t options,
                              const char* file, int32_t line) {
    alignment = RaiseAlignment(alignment);
    if (!m_IsActive)
        return m_FallbackAllocator->Allocate(size, alignment);

    if (label == kMemTempAlloc) {
        if (void* block = m_TempAllocator->Allocate(size, alignment))
            return block;
        label = kMemDefault;
    }
    const MemLabelId routed = RoutableLabel(label);
    void* block = m_LabelAllocators[routed]->Allocate(size, alignment);
    if (block == nullptr && !(options & kAllocateOptionReturnNullIfOutOfMemory))
        ReportOutOfMemory(size, alignment, label, line, file);
    return block;
}

void MemoryManager::Deallocate(void* pointer, MemLabelId label) {
    if (pointer == nullptr)
        return;
    if (!m_IsActive) {
        FreeByOwner(pointer);
        return;
    }
    if (label == kMemTempAlloc) {
        if (m_TempAllocator->FreeIfOwned(pointer))
            return;
        label = kMemDefault;
    }
    if (!m_LabelAllocators[RoutableLabel(label)]->FreeIfOwned(pointer))
        FreeByOwner(pointer);
}

void* MemoryManager::Reallocate(void* pointer, size_t size, size_t alignment, MemLabelId label,
                                uint32_t options, const char* file, int32_t line) {
    if (pointer == nullptr)
        return Allocate(size, alignment, label, options, file, line);

    alignment = RaiseAlignment(alignment);
    if (!m_IsActive) {
        // After tear-down a block of a destroyed allocator cannot be resized in place: handing
        // it to the fallback heap would corrupt that heap.
        if (!m_FallbackAllocator->Contains(pointer)) {
            ReportError(0, "Cannot reallocate a block whose allocator has been torn down");
            return nullptr;
        }
        return m_FallbackAllocator->Reallocate(pointer, size, alignment);
    }

    if (label == kMemTempAlloc) {
        if (void* block = m_TempAllocator->Reallocate(pointer, size, alignment))
            return block;
        label = kMemDefault;
    }
    BaseAllocator* allocator = m_LabelAllocators[RoutableLabel(label)];
    if (allocator->Contains(pointer)) {
        void* block = allocator->Reallocate(pointer, size, alignment);
        if (block == nullptr && !(options & kAllocateOptionReturnNullIfOutOfMemory))
            ReportOutOfMemory(size, alignment, label, line, file);
        return block;
    }

    // The block belongs to another allocator (a temporary block moving to a heap label, say).
    BaseAllocator* owner = FindOwner(pointer);
    if (owner == nullptr) {
        ReportError(0, "Cannot reallocate a block that no allocator owns");
        return nullptr;
    }
    void* block = Allocate(size, alignment, label, options, file, line);
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, pointer, std::min(size, owner->GetRequestedSize(pointer)));
    FreeByOwner(pointer);
    return block;
}

BaseAllocator* MemoryManager::FindOwner(const void* pointer) const {
    for (int32_t i = 0; i < m_NumAllocators; ++i) {
        if (m_Allocators[i]->ServesCallingThread() && m_Allocators[i]->Contains(pointer))
            return m_Allocators[i];
    }
    if (m_FallbackAllocator->Contains(pointer))
        return m_FallbackAllocator;
    if (m_TempAllocator != nullptr && m_TempAllocator->Contains(pointer))
        return m_TempAllocator;
    return nullptr;
}

void MemoryManager::FreeByOwner(void* pointer) {
    BaseAllocator* owner = FindOwner(pointer);
    if (owner == m_TempAllocator && owner != nullptr)
        m_TempAllocator->FreeIfOwned(pointer);
    else if (owner != nullptr)
        owner->Deallocate(pointer);
    else if (m_IsActive)
        std::free(pointer);
}

void MemoryManager::RegisterAllocator(BaseAllocator* allocator) {
    m_Allocators[m_NumAllocators++] = allocator;
}

void MemoryManager::BuildAllocators() {
    KeepLargeBlocksMapped();
    m_TempAllocator = g_TempStorage.Construct("ALLOC_TEMP_THREAD");

    OrvexDefaultAllocator* defaultAllocator = g_DefaultStorage.Construct("ALLOC_DEFAULT", kThreadCached);
    RegisterAllocator(defaultAllocator);
    std::fill(std::begin(m_LabelAllocators), std::end(m_LabelAllocators), defaultAllocator);
    m_LabelAllocators[kMemTempAlloc] = m_TempAllocator;
    m_LabelAllocators[kMemStaticString] = m_FallbackAllocator;

    OrvexDefaultAllocator* newDelete = g_NewDeleteStorage.Construct(kThreadCached);
    RegisterAllocator(newDelete);
    m_LabelAllocators[kMemNewDelete] = newDelete;

    OrvexDefaultAllocator* gameObjects = g_GameObjectStorage.Construct("ALLOC_GAMEOBJECT", kThreadCached);
    RegisterAllocator(gameObjects);
    OrvexDefaultAllocator* gfx = g_GfxStorage.Construct("ALLOC_GFX", kThreadCached);
    RegisterAllocator(gfx);
    OrvexDefaultAllocator* profiler = g_ProfilerStorage.Construct("ALLOC_PROFILER", kThreadCached);
    RegisterAllocator(profiler);

    m_LabelAllocators[kMemBaseObject] = gameObjects;
    for (MemLabelId label : kGfxLabels)
        m_LabelAllocators[label] = gfx;
    for (MemLabelId label : kProfilerLabels)
        m_LabelAllocators[label] = profiler;

    for (OrvexDefaultAllocator* heap : {defaultAllocator, newDelete, gameObjects, gfx, profiler}) {
        for (MemLabelId label = 0; label < kMemLabelCount; ++label) {
            if (m_LabelAllocators[label] == heap)
                s_CachingHeaps[label] = heap;
        }
    }

    m_IsSetUp = true;
    m_IsActive = true;
    s_Active = this;
    TLSAllocator::SetRouted(true);
}

void MemoryManager::TearDownAllocators() {
    TLSAllocator::SetRouted(false);
    std::fill(std::begin(s_CachingHeaps), std::end(s_CachingHeaps), nullptr);
    m_TempAllocator = nullptr;
    m_IsActive = false;
    s_Active = nullptr;
    // Destructor only: the storage is static, and blocks still out stay where they are.
    for (int32_t i = m_NumAllocators - 1; i >= 0; --i)
        m_Allocators[i]->~BaseAllocator();
    m_NumAllocators = 0;
    std::fill(std::begin(m_LabelAllocators), std::end(m_LabelAllocators), m_FallbackAllocator);
}

void MemoryManager::AttachThread(size_t stackSize) {
    size_t blockSize = kThreadStackSize;
    if (Thread::IsMainThread() && !m_IsSetUp) {
        BuildAllocators();
        blockSize = kMainThreadStackSize;
    }
    if (m_TempAllocator == nullptr)
        return;
    void* memory = Allocate(sizeof(StackAllocator), 16, kMemManager, kAllocateOptionNone, "", 0);
    if (memory == nullptr)
        return;
    StackAllocator* stack = new (memory) StackAllocator(
        stackSize != 0 ? stackSize : blockSize, "ALLOC_TEMP_THREAD", m_LabelAllocators[kMemTempOverflow]);
    m_TempAllocator->AttachThread(stack);
}

void MemoryManager::DetachThread() {
    for (int32_t i = 0; i < m_NumAllocators; ++i)
        m_Allocators[i]->DetachThread();
    if (m_TempAllocator != nullptr)
        m_TempAllocator->DetachThread();
    if (Thread::IsMainThread())
        TearDownAllocators();
}

void MemoryManager::ResizeThreadStack(size_t size) {
    if (m_TempAllocator == nullptr)
        return;
    if (StackAllocator* stack = m_TempAllocator->GetCurrentStack())
        stack->ResizeBlock(size);
}

void MemoryManager::DoFrameUpkeep(bool cleanup) {
    if (m_TempAllocator != nullptr)
        m_TempAllocator->DoFrameUpkeep(cleanup);
    for (int32_t i = 0; i < m_NumAllocators; ++i)
        m_Allocators[i]->DoFrameUpkeep(cleanup);
}

void MemoryManager::AppendMemoryOverview(TempString& text) const {
    text += "Memory overview\n\n";
    for (int32_t i = 0; i < m_NumAllocators; ++i) {
        const BaseAllocator* allocator = m_Allocators[i];
        text +=
            Format("\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                   allocator->GetUsedBytes(), allocator->GetPeakUsedBytes(), allocator->GetReservedBytes())
                .c_str();
    }
}

void MemoryManager::ReportOutOfMemory(size_t size, size_t alignment, MemLabelId label, int32_t line,
                                      const char* file) {
    TempString text;
    text.reserve(kOutOfMemoryReportReserve);
    text += "Could not allocate memory: System out of memory!\n";
    text += Format("Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size,
                   static_cast<int>(alignment), GetMemoryLabelName(label))
                .c_str();
    text += Format("Allocation happend at: Line:%d in %s\n", line, file ? file : "").c_str();
    AppendMemoryOverview(text);
    PrintfConsole("%s", text.c_str());
    ReportLogMessage(text.c_str(), 0, "", kOutOfMemoryReportLine, kLogSevere | kLogFatal | kLogError, 0, 0);
}

void AttachMainThreadMemory() {
    GetMemoryManager().AttachThread(0);
}

void DetachMainThreadMemory() {
    GetMemoryManager().DetachThread();
}

} // namespace Orvex
