/*
 * Creates the process-wide manager once and publishes its pointer through an atomic, so that the
 * engine's stop call can look it up without creating it. Code run inside the setup in
 * GetCachingManager must not call that function again, as a nested call_once on the same flag
 * deadlocks.
 */
#include "Runtime/Web/CachingManager.h"

#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/AssetBundleCacheWorker.h"
#include "Runtime/Web/CacheFolders.h"
#include "Runtime/Web/CacheInfoFiles.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Orvex {
namespace {

std::atomic<CachingManager*> g_CachingManager{nullptr};

class CacheScanWorker : public AssetBundleCacheWorker {
public:
    void Stop() override { StopCachingWorker(); }
};

CacheScanWorker g_CacheScanWorker;

} // namespace

void CachingManager::SetCurrentCache(const std::string& name, uint64_t maximumBytes) {
    // The old cache is destroyed before the new one is built, so the two never coexist.
    m_CurrentCache.reset();
    m_CurrentCache = std::make_unique<BundleCache>(name);
    if (IsDirectory(GetCacheFolderPath(name, false)))
        m_CurrentCache->WriteCacheInfo(true);
    m_CurrentCache->SetMaximumBytes(maximumBytes);
    m_CurrentCache->Init();
}

bool CachingManager::IsVersionCached(const std::string& url, int32_t version) const {
    const std::string folder = m_CurrentCache->GetEntryPath(BundleCache::GetFolderName(url, version), false);
    // Passing the list makes ReadEntryInfo check the file names too; the files themselves are not
    // looked up.
    std::vector<std::string> names;
    return !folder.empty() && ReadEntryInfo(folder, nullptr, &names);
}

CachingManager& GetCachingManager() {
    static std::once_flag made;
    std::call_once(made, [] {
        CachingManager* manager = new CachingManager();
        manager->SetCurrentCache("Shared", BundleCache::kUnlimited);
        CleanTempFolders();
        // Stored before the interface is installed, so a stop arriving through it finds the
        // manager.
        g_CachingManager.store(manager, std::memory_order_release);
        InstallModuleInterface<AssetBundleCacheWorker>(&g_CacheScanWorker);
    });
    return *g_CachingManager.load(std::memory_order_acquire);
}

void StopCachingWorker() {
    if (CachingManager* manager = g_CachingManager.load(std::memory_order_acquire))
        manager->GetCurrentCache().StopScan();
}

} // namespace Orvex
