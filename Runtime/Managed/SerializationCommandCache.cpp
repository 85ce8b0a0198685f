// Runtime/Managed/SerializationCommandCache.cpp
#include "Runtime/Managed/SerializationCommandCache.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptFieldCommandBuilder.h"
#include "Runtime/Managed/ScriptFieldPass.h"

#include <new>

namespace Orvex {

// Incomplete types are enough here: each serves only as the template argument that selects a
// ScriptFieldPass.
class BinaryTransferReader;
class BinaryTransferWriter;
class RemapPPtrTransfer;
class TypeTreeTransfer;

namespace {

constexpr size_t kCacheAlignment = 16;

// Installed before the first cache exists, so every cache is freed with its script cache.
void InstallDeleterOnce() {
    // A function-local static is initialized once even when several threads arrive together, and
    // latecomers wait for it to finish. The comma expression discards the setter's result and
    // yields the true that is stored.
    static const bool installed = (SetSerializationCommandsDeleter(&FreeSerializationCommandCache), true);
    (void)installed;
}

// Fills one slot for one pass. The depth-limit byte goes in before the build and is OR-ed back
// afterwards, so if the reader pass reports the limit, the three passes after it start with the
// byte already set.
void BuildPassList(SerializationCommandCache& cache, ScriptingClass* klass, const ScriptFieldPass& pass,
                   uint8_t& depthLimitReported) {
    SerializationCommandList* list = cache.AddSlot(pass.key);
    if (list == nullptr)
        return;
    // Has to precede BuildClassCommands, which receives the list and with it the byte from the
    // earlier builds.
    list->depthLimitReported = depthLimitReported;
    BuildClassCommands(MakeClassWalkContext(klass, pass), *list, false);
    depthLimitReported |= list->depthLimitReported;
}

// Uses four of the seven slots, so AddSlot does not run out here. Null means the cache itself
// could not be allocated.
SerializationCommandCache* BuildCache(ScriptingClass* klass, uint8_t& depthLimitReported) {
    SerializationCommandCache* cache = SerializationCommandCache::Create();
    if (cache == nullptr)
        return nullptr;
    BuildPassList(*cache, klass, GetScriptFieldPass<BinaryTransferReader>(), depthLimitReported);
    BuildPassList(*cache, klass, GetScriptFieldPass<BinaryTransferWriter>(), depthLimitReported);
    BuildPassList(*cache, klass, GetScriptFieldPass<TypeTreeTransfer>(), depthLimitReported);
    BuildPassList(*cache, klass, GetScriptFieldPass<RemapPPtrTransfer>(), depthLimitReported);
    return cache;
}

// The installed cache, or the one this thread built and published; a lost race frees the build.
SerializationCommandCache* GetOrBuildCache(ScriptAssetCache& scriptCache, uint8_t& depthLimitReported) {
    // The acquire load pairs with the release half of the exchange below: a thread that sees the
    // pointer also sees the finished lists behind it.
    SerializationCommandCache* installed = scriptCache.serializationCommands.load(std::memory_order_acquire);
    if (installed != nullptr)
        return installed;
    InstallDeleterOnce();
    SerializationCommandCache* built = BuildCache(scriptCache.klass, depthLimitReported);
    if (built == nullptr)
        return nullptr;
    // When another thread published first, the exchange fails and writes that thread's pointer
    // into installed, which is then the value to return.
    if (scriptCache.serializationCommands.compare_exchange_strong(installed, built, std::memory_order_acq_rel,
                                                                  std::memory_order_acquire))
        return built;
    // The losing build was never published, so no other thread can hold a pointer into it.
    FreeSerializationCommandCache(built);
    return installed;
}

} // namespace

SerializationCommandCache* SerializationCommandCache::Create() {
    void* memory = AllocateWithLabel(sizeof(SerializationCommandCache), kCacheAlignment, kMemManaged,
                                     kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) SerializationCommandCache() : nullptr;
}

// The returned pointer leads into the cache's own array, so it stays valid while more slots are
// added. Keys are not checked for duplicates; Find would return the earlier slot.
SerializationCommandList* SerializationCommandCache::AddSlot(SerializationPassKey key) {
    if (m_Count == kSlotCount)
        return nullptr;
    Slot& slot = m_Slots[m_Count++];
    slot.key = key;
    return &slot.list;
}

const SerializationCommandList* SerializationCommandCache::Find(SerializationPassKey key) const {
    for (int32_t i = 0; i < m_Count; ++i) {
        if (m_Slots[i].key == key)
            return &m_Slots[i].list;
    }
    return nullptr;
}

const SerializationCommandList* GetSerializationCommands(ScriptAssetCache* cache, SerializationPassKey key,
                                                         uint8_t& depthLimitReported) {
    if (cache == nullptr)
        return nullptr;
    const SerializationCommandCache* commands = GetOrBuildCache(*cache, depthLimitReported);
    return commands != nullptr ? commands->Find(key) : nullptr;
}

void FreeSerializationCommandCache(SerializationCommandCache* cache) {
    if (cache == nullptr)
        return;
    // The object was made by placement new, so its destructor is called by hand, before the memory
    // goes back under the label it was allocated with.
    cache->~SerializationCommandCache();
    FreeWithLabel(cache, kMemManaged);
}

} // namespace Orvex
