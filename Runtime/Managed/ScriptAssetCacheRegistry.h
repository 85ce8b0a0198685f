// Runtime/Managed/ScriptAssetCacheRegistry.h
// The scripting manager's map from class-key hash to the shared method cache of that class. One
// lock covers finding with a reference taken, entering and dropping, so a drop never frees a cache
// that another thread has just found.
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Threads/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <map>

namespace Orvex {

struct ScriptAssetCache;
struct ScriptingClass;

class ScriptAssetCacheRegistry {
public:
    ScriptAssetCacheRegistry() = default;
    ScriptAssetCacheRegistry(const ScriptAssetCacheRegistry&) = delete;
    ScriptAssetCacheRegistry& operator=(const ScriptAssetCacheRegistry&) = delete;

    // The cache registered under the hash, with a reference taken for the caller, when it is the
    // class's own; a hash shared by another class answers null.
    ScriptAssetCache* FindScriptCache(uint32_t keyHash, ScriptingClass* klass);
    // Enters a newly built cache, taking the registry's reference, when its hash is free. When the
    // hash already has a cache of the same class, that one is answered with a reference taken for
    // the caller; when another class holds the hash, the new cache is answered unregistered.
    ScriptAssetCache* RegisterScriptCache(ScriptAssetCache* cache);
    // Removes the entry and releases the registry's reference when no one else holds its cache.
    void ReleaseScriptCache(uint32_t keyHash);
    // Null when nothing is registered under the hash; no reference is taken.
    const ScriptAssetCache* PeekScriptCache(uint32_t keyHash);
    size_t GetCount();

private:
    Mutex m_Mutex;
    std::map<uint32_t, ScriptAssetCache*, std::less<uint32_t>,
             STLAllocator<std::pair<const uint32_t, ScriptAssetCache*>, kMemScriptManager>>
        m_Caches;
};

ScriptAssetCacheRegistry& GetScriptAssetCacheRegistry();

} // namespace Orvex
