/*
 * Keeps one process-wide map from a 32-bit key to the size, owner and source position given at
 * registration. The public functions fetch the lazily built registry and hold its mutex until they
 * return, so they may be called from several threads. A second registration of a live key is
 * reported and dropped, and the first record stands until the key is unregistered.
 */
#include "Runtime/Core/Memory/TrackedAllocations.h"

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Utilities/Log.h"

#include <map>

namespace Orvex {

namespace {

struct TrackedAllocation {
    size_t size;
    const void* owner;
    // Kept as the pointer passed in, so the string must outlive the record, as a literal does.
    const char* file;
    int32_t line;
};

using TrackedAllocationMap =
    std::map<uint32_t, TrackedAllocation, std::less<uint32_t>,
             STLAllocator<std::pair<const uint32_t, TrackedAllocation>, kMemMemoryProfiler>>;

struct Registry {
    Mutex mutex;
    TrackedAllocationMap allocations;
};

// Created on first use and kept to the end of the process, so late unregistrations stay valid.
Registry& GetRegistry() {
    static Registry* const registry =
        new (AllocateForNew(sizeof(Registry), kMemMemoryProfiler, alignof(Registry), "", 0)) Registry();
    return *registry;
}

constexpr int32_t kDoubleRegistrationLine = 1151;

} // namespace

void RegisterAllocation(uint32_t key, size_t size, const void* owner, const char* file, int32_t line) {
    Registry& registry = GetRegistry();
    MutexLock lock(registry.mutex);
    auto found = registry.allocations.find(key);
    if (found != registry.allocations.end()) {
        // Refers into the map, so the lock must stay held until the report has been formatted.
        const TrackedAllocation& stored = found->second;
        ReportErrorFormat(
            kDoubleRegistrationLine,
            "allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?",
            reinterpret_cast<void*>(static_cast<uintptr_t>(key)), stored.file, stored.line,
            static_cast<int>(stored.size), file, line, static_cast<int>(size));
        return;
    }
    // Without an owner the key itself is recorded: key 0xC0000010 gives the pointer value
    // 0xC0000010.
    const void* recordedOwner = owner ? owner : reinterpret_cast<const void*>(static_cast<uintptr_t>(key));
    registry.allocations.emplace(key, TrackedAllocation{size, recordedOwner, file, line});
}

void UnregisterAllocation(uint32_t key, [[maybe_unused]] const char* file, [[maybe_unused]] int32_t line) {
    if (key == 0)
        return;
    Registry& registry = GetRegistry();
    MutexLock lock(registry.mutex);
    registry.allocations.erase(key);
}

bool IsAllocationRegistered(uint32_t key) {
    Registry& registry = GetRegistry();
    MutexLock lock(registry.mutex);
    return registry.allocations.count(key) != 0;
}

} // namespace Orvex
