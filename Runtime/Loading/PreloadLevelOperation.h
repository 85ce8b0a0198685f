// Runtime/Loading/PreloadLevelOperation.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Loading/PreloadManagerOperation.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Orvex {

class AssetBundleRecord;
struct LoadProgress;

// Loads a level, or the assets an asset-bundle asset needs, on the loading thread: first the
// preload list, then the level's shared assets and objects. A level is then activated on the
// main thread; an asset-bundle load completes on the loading thread.
class PreloadLevelOperation : public PreloadManagerOperation {
public:
    enum LevelLoadMode : int32_t {
        kReplaceLevel = 0,
        kAdditiveLevel = 1,
        kFirstLevel = 2,
        kAssetBundleAsset = 3,
    };

    // Activates a loaded level on the main thread: the objects in the queue are not yet in the
    // loaded-object map.
    using LevelActivationFunction = void (*)(int32_t mode, int32_t buildIndex, const std::string& levelPath,
                                             AwakeFromLoadQueue& awakeQueue);
    // Null activates nothing.
    static void SetLevelActivationFunction(LevelActivationFunction activation);

    // A new queued operation; the caller owns the returned reference.
    static PreloadLevelOperation* LoadLevel(const std::string& levelPath, const std::string& sharedAssetsPath,
                                            int32_t buildIndex, int32_t mode, bool completesInNextFrame);
    // Loads what the named asset (the main asset for an empty name) needs; an operation already
    // done when there is nothing to load.
    static PreloadLevelOperation* LoadAssetBundleAsset(const AssetBundleRecord& bundle,
                                                       const std::string& assetName);
    static PreloadLevelOperation* CreateCompleted();

    // Whether an object of the class, stored in a level file, is loaded with the level.
    static bool IsLoadedWithLevel(int32_t classID, int32_t mode);

    bool IsActivationAllowed() const override { return m_ActivationAllowed.load(std::memory_order_acquire); }
    void SetActivationAllowed(bool allowed) override {
        m_ActivationAllowed.store(allowed, std::memory_order_release);
    }

    void Perform() override;
    void FinishOnMainThread() override;
    bool NeedsMainThreadFinish() const override { return !m_LevelPath.empty(); }
    bool CompletesInNextFrame() const override { return m_CompletesInNextFrame; }

    const DynamicArray<int32_t>& GetPreloadIDs() const { return m_PreloadIDs; }

private:
    PreloadLevelOperation() : m_PreloadIDs(kMemManager), m_AwakeQueue(kMemManager) {}

    void CollectPreloadIDs();
    // The path IDs of the level's objects that load with it, in file order; none when the file
    // cannot be opened.
    void CollectLevelObjectIDs(DynamicArray<int32_t>& pathIDs);
    void LoadLevelObjects(const DynamicArray<int32_t>& pathIDs, LoadProgress& progress);
    // Keeps the first of the level's files found damaged, by its real path.
    void NoteDamagedFile(const std::string& path);
    void PublishProgress() { SetProgress(m_LoadingProgress); }

    std::atomic<bool> m_ActivationAllowed{true};
    DynamicArray<int32_t> m_PreloadIDs;
    int32_t m_BuildIndex = -1;
    std::string m_LevelPath;
    std::string m_SharedAssetsPath;
    int32_t m_Mode = kReplaceLevel;
    bool m_CompletesInNextFrame = false;
    AwakeFromLoadQueue m_AwakeQueue;
    std::string m_DamagedFile;
    // Stepped by the persistent manager's batch loads on the loading thread, and published to the
    // operation's progress after each batch.
    float m_LoadingProgress = 0.0f;
};

} // namespace Orvex
