/*
 * Keeps one shared method cache per class-key hash and counts the registry as one of its holders.
 * A look-up or registration takes its reference under the same mutex a drop holds while it tests
 * the count, so a count of 1 there means that the registry alone holds the cache.
 */
#include "Runtime/Managed/ScriptAssetCacheRegistry.h"

#include "Runtime/Managed/ScriptAssetCache.h"

namespace Orvex {

ScriptAssetCache* ScriptAssetCacheRegistry::FindScriptCache(uint32_t keyHash, ScriptingClass* klass) {
    MutexLock lock(m_Mutex);
    const auto it = m_Caches.find(keyHash);
    if (it == m_Caches.end() || it->second->klass != klass)
        return nullptr;
    AddRef(it->second);
    return it->second;
}

ScriptAssetCache* ScriptAssetCacheRegistry::RegisterScriptCache(ScriptAssetCache* cache) {
    MutexLock lock(m_Mutex);
    const auto [it, inserted] = m_Caches.emplace(cache->keyHash, cache);
    ScriptAssetCache* registered = it->second;
    if (!inserted && registered->klass != cache->klass)
        return cache;
    // A new cache starts at 1 for its builder and goes to 2 with the registry's reference; on an
    // earlier cache of the same class the added one is the caller's.
    AddRef(registered);
    return registered;
}

void ScriptAssetCacheRegistry::ReleaseScriptCache(uint32_t keyHash) {
    MutexLock lock(m_Mutex);
    const auto it = m_Caches.find(keyHash);
    if (it == m_Caches.end() || GetRefCount(it->second) > 1)
        return;
    ScriptAssetCache* cache = it->second;
    m_Caches.erase(it);
    Release(cache);
}

const ScriptAssetCache* ScriptAssetCacheRegistry::PeekScriptCache(uint32_t keyHash) {
    MutexLock lock(m_Mutex);
    const auto it = m_Caches.find(keyHash);
    return it != m_Caches.end() ? it->second : nullptr;
}

size_t ScriptAssetCacheRegistry::GetCount() {
    MutexLock lock(m_Mutex);
    return m_Caches.size();
}

ScriptAssetCacheRegistry& GetScriptAssetCacheRegistry() {
    static ScriptAssetCacheRegistry registry;
    return registry;
}

} // namespace Orvex
