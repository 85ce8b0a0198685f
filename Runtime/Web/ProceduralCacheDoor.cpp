// Runtime/Web/ProceduralCacheDoor.cpp
// The generated-texture cache of procedural materials keeps its folders in the current cache of
// the caching manager, beside downloaded bundles, with the same information records.
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Procedural/ProceduralCacheServices.h"
#include "Runtime/Web/CacheInfoFiles.h"
#include "Runtime/Web/CachingManager.h"

namespace Orvex {
namespace {

// Adapts the caching manager to the interface the procedural materials call. It has no state of
// its own and asks the manager for the current cache on each call, so a change of current cache
// applies from the next call on.
class CachingManagerFolders final : public ProceduralCacheServices {
public:
    std::string GetFolderPath(const std::string& name) override {
        return GetCachingManager().GetCurrentCache().GetEntryPath(name, true);
    }
    bool ReadFileList(const std::string& folder, std::vector<std::string>& files) override {
        // The null time pointer means that the entry's last use is not wanted, just its file
        // names.
        return ReadEntryInfo(folder, nullptr, &files);
    }
    bool WriteFileList(const std::string& folder, const std::vector<std::string>& files, int32_t time) override {
        // WriteEntryInfo answers how much it wrote, 0 for a failure, so comparing with 0 gives the
        // interface's success flag.
        return WriteEntryInfo(folder, files, time) != 0;
    }
    void UpdateTimestamp(const std::string& folder, int32_t time) override {
        GetCachingManager().GetCurrentCache().TouchEntry(folder, time);
    }
    bool FreeSpace(uint64_t bytes) override { return GetCachingManager().GetCurrentCache().FreeSpace(bytes); }
    void ExcludeFromBackup(const std::string& path) override { ExcludeFileFromBackup(path.c_str()); }
    int32_t GetTimeNow() override { return GetCacheTimeNow(); }
};

// The registry is handed this object's address, so the object has static storage and outlasts
// every use between install and removal.
CachingManagerFolders g_Folders;

void InstallProceduralCache() {
    InstallModuleInterface<ProceduralCacheServices>(&g_Folders);
}

// Installing null takes the address out again, after which a lookup no longer leads to g_Folders.
void RemoveProceduralCache() {
    InstallModuleInterface<ProceduralCacheServices>(nullptr);
}

RegisterRuntimeInitializeAndCleanup s_ProceduralCacheCallbacks(&InstallProceduralCache, &RemoveProceduralCache);

} // namespace
} // namespace Orvex
