// Runtime/Loading/EngineLoadingServices.h
#pragma once
#include "Runtime/ObjectModel/Serialize/LoadingServices.h"

namespace Orvex {

// The engine's loading side: its start-up and shutdown, the real persistent manager with its path
// remaps and file queries, the loading thread's operations and the activation of loaded levels.
// Steps not overridden here keep the base's behaviour until their areas exist.
class EngineLoadingServices : public LoadingServices {
public:
    // Also installs the activation of the levels that level operations load.
    bool InitializeEngineNoGraphics() override;
    bool InitializeEngineGraphics() override;
    void CleanupEngine() override;

    void CreatePersistentManager() override;
    void DeletePersistentManager() override;
    void SetPathRemap(const char* pathName, const char* filePath) override;
    void CollectObjectsInFile(const char* fileName, DynamicArray<SerializedObjectInfo>& out) override;
    bool IsKnownFile(const char* fileName) override;
    void NotifyGlobalManagersLoaded() override;
    bool HadObjectsToIntegrate() override { return m_HadObjectsToIntegrate; }

    // Updates the web streams through the interface their area installs.
    void UpdateDownloadStreams() override;
    void UpdatePreloading() override;
    void UpdatePreloadingOnMainThread() override;
    bool HasPendingPreloadOperations() override;
    void DeletePreloadManager() override;
    // Stops the loading thread; queued operations are released without their completions.
    void WakeLoadingThread() override;

    AsyncOperation* LoadLevel(const char* levelFile, const char* assetFile, int32_t buildIndex,
                              int32_t loadMode, bool loadInNextFrame) override;
    void UnloadCurrentLevel() override;
    // A kept game object (or a component's) with every game object below it.
    void CollectHierarchy(Object& object, std::set<int32_t>& instanceIDs) override;
    void IntegrateLevel(const char* levelPath, AwakeFromLoadQueue& awakeQueue) override;

private:
    void NoteObjectsToIntegrate();

    bool m_HadObjectsToIntegrate = false;
};

} // namespace Orvex
