#pragma once
#include "Runtime/Web/BundleCache.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orvex {

// Owns the current disk cache of downloaded bundles ("Shared", without a size limit, unless set
// otherwise); lives from its first use to the end of the process.
class CachingManager {
public:
    BundleCache& GetCurrentCache() { return *m_CurrentCache; }
    // Replaces the current cache with a freshly started one.
    void SetCurrentCache(const std::string& name, uint64_t maximumBytes);
    bool IsVersionCached(const std::string& url, int32_t version) const;
    bool IsReady() const { return m_CurrentCache->IsReady(); }

private:
    std::unique_ptr<BundleCache> m_CurrentCache;
};

// Made on the first call, from any thread: the "Shared" cache started and abandoned downloads
// removed. Also installs StopCachingWorker as the engine's cache-worker stop.
CachingManager& GetCachingManager();

// Stops the current cache's scan, if the manager exists; engine shutdown calls it before it
// destroys objects.
void StopCachingWorker();

} // namespace Orvex
