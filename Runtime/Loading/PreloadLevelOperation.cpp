/*
 * Loads a level or an asset-bundle asset's dependencies as one queued operation. Perform runs on
 * the loading thread: it gathers the preload IDs and the level's own object IDs, loads the preload
 * list, then the shared assets and level objects, and leaves the latter in m_AwakeQueue. A level
 * stops there at 0.9 progress until FinishOnMainThread hands the queue to the installed activation
 * function and marks the operation done. A bundle load has no level path, so it skips that step
 * and completes inside Perform.
 */
#include "Runtime/Loading/PreloadLevelOperation.h"

#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Loading/AssetBundleRecord.h"
#include "Runtime/Loading/LevelActivation.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/PreloadData.h"
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"
#include "Runtime/Procedural/SubstanceSystem.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr int32_t kPreloadDataPathID = 1;
constexpr float kLevelLoadedProgress = 0.9f;

PreloadLevelOperation::LevelActivationFunction g_LevelActivation = nullptr;

// Index and size come from a downloaded bundle: the range must lie inside the table.
bool IsPreloadRangeValid(const AssetBundleRecord::AssetInfo& info, size_t tableSize) {
    // The signs are checked before the casts, since a negative value would turn into a huge
    // unsigned one. The sum is made in size_t so that two large int32 values can't overflow it.
    // Index 8 with size 4 fits a table of 12 entries but not one of 11.
    return info.preloadIndex >= 0 && info.preloadSize >= 0 &&
           static_cast<size_t>(info.preloadIndex) + static_cast<size_t>(info.preloadSize) <= tableSize;
}

bool IsLiveObject(int32_t instanceID) {
    return FindObjectInIDMapLocked(instanceID) != nullptr;
}

// A file that lies on disk but does not open: cut short, or its header or tables pointing past its
// end. A file that is not there (a level without shared assets) is not damaged.
bool IsDamagedOnDisk(const std::string& path) {
    PersistentManager& persistent = GetPersistentManager();
    persistent.Lock();
    // Both conditions are needed: a null file alone may just mean that it doesn't exist, and only
    // one that is present on disk yet fails to open counts.
    const bool damaged =
        persistent.GetSerializedFile(path) == nullptr && IsRegularFile(persistent.ResolvePathName(path));
    persistent.Unlock();
    return damaged;
}

} // namespace

void PreloadLevelOperation::SetLevelActivationFunction(LevelActivationFunction activation) {
    g_LevelActivation = activation;
}

PreloadLevelOperation* PreloadLevelOperation::LoadLevel(const std::string& levelPath,
                                                        const std::string& sharedAssetsPath,
                                                        int32_t buildIndex, int32_t mode,
                                                        bool completesInNextFrame) {
    PreloadLevelOperation* operation = new PreloadLevelOperation();
    operation->m_LevelPath = levelPath;
    operation->m_SharedAssetsPath = sharedAssetsPath;
    operation->m_Mode = mode;
    operation->m_BuildIndex = buildIndex;
    operation->m_CompletesInNextFrame = completesInNextFrame;
    // Queueing comes last because the loading thread may pick the operation up at once and must
    // find its fields set. The queue takes its own reference, apart from the one returned.
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

// Such an operation never enters the preload queue, so it is done from the start and no thread
// works on it.
PreloadLevelOperation* PreloadLevelOperation::CreateCompleted() {
    PreloadLevelOperation* operation = new PreloadLevelOperation();
    operation->SetProgress(1.0f);
    operation->SetDone();
    return operation;
}

PreloadLevelOperation* PreloadLevelOperation::LoadAssetBundleAsset(const AssetBundleRecord& bundle,
                                                                   const std::string& assetName) {
    const AssetBundleRecord::AssetInfo* info = &bundle.m_MainAsset;
    if (!assetName.empty()) {
        const AssetBundleRecord::AssetRange records = bundle.GetPathRange(assetName);
        if (records.first == records.second)
            return CreateCompleted();
        // When several records share the path, the first one is used.
        info = &records.first->second;
    }
    if (!IsPreloadRangeValid(*info, bundle.m_PreloadTable.size())) {
        ReportErrorFormat(0, "The asset bundle's preload range of asset '%s' lies outside its preload table",
                          assetName.c_str());
        return CreateCompleted();
    }
    // An asset that is already live is taken as loaded, and its preload list is not walked again.
    if (IsLiveObject(info->assetInstanceID) || info->preloadSize == 0)
        return CreateCompleted();

    PreloadLevelOperation* operation = new PreloadLevelOperation();
    // The level path stays empty, which makes NeedsMainThreadFinish false and lets Perform
    // complete the operation alone.
    operation->m_Mode = kAssetBundleAsset;
    const PPtr<Object>* first = bundle.m_PreloadTable.data() + info->preloadIndex;
    for (int32_t i = 0; i < info->preloadSize; ++i)
        operation->m_PreloadIDs.push_back(first[i].GetInstanceID());
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

// Global managers are never taken from a level file, and objects that are no managers always are.
// Level managers load with a replacing or first level, while an additive one brings only its
// lightmap settings: class 157 passes in mode 1, another level manager does not.
bool PreloadLevelOperation::IsLoadedWithLevel(int32_t classID, int32_t mode) {
    if (Object::IsDerivedFrom(classID, GlobalGameManager::kClassID))
        return false;
    if (!Object::IsDerivedFrom(classID, LevelGameManager::kClassID))
        return true;
    return mode != kAdditiveLevel || classID == kLightmapSettingsClassID;
}

void PreloadLevelOperation::CollectPreloadIDs() {
    PersistentManager& persistent = GetPersistentManager();
    const int32_t instanceID =
        persistent.GetInstanceIDFromPathAndPathID(m_SharedAssetsPath, kPreloadDataPathID);
    // A preload object that is already in memory is reused and only a missing one is read from the
    // file. If it can't be loaded or has another class, no IDs are added and the load goes on
    // without a preload list.
    Object* object = FindObjectInIDMapLocked(instanceID);
    if (object == nullptr)
        object = persistent.LoadObject(instanceID);
    if (object == nullptr || !Object::IsDerivedFrom(object->GetClassID(), PreloadData::kClassID))
        return;
    for (const PPtr<Object>& asset : static_cast<PreloadData*>(object)->GetAssets())
        m_PreloadIDs.push_back(asset.GetInstanceID());
}

void PreloadLevelOperation::CollectLevelObjectIDs(DynamicArray<int32_t>& pathIDs) {
    PersistentManager& persistent = GetPersistentManager();
    persistent.Lock();
    SerializedAssetFile* file = persistent.GetSerializedFile(m_LevelPath);
    if (file != nullptr) {
        DynamicArray<int32_t> allPathIDs(kMemTempAlloc);
        file->GetAllObjectIDs(allPathIDs);
        for (int32_t pathID : allPathIDs) {
            if (IsLoadedWithLevel(file->GetClassID(pathID), m_Mode))
                pathIDs.push_back(pathID);
        }
    }
    persistent.Unlock();
}

void PreloadLevelOperation::LoadLevelObjects(const DynamicArray<int32_t>& pathIDs, LoadProgress& progress) {
    PersistentManager& persistent = GetPersistentManager();
    if (!m_SharedAssetsPath.empty())
        persistent.LoadObjectsOfFile(m_SharedAssetsPath, nullptr, nullptr,
                                     PersistentManager::kAllObjectsOfFile, false, &progress);
    PublishProgress();
    // The main thread integrates the shared assets, so this wait ends before the persistent
    // manager's lock is taken rather than while holding it.
    persistent.WaitUntilIntegrated();
    // One lock spans both the level load and the extraction, so the level's objects go to the
    // awake queue without the lock being let go between the two.
    persistent.Lock();
    if (!pathIDs.empty()) {
        DynamicArray<int32_t> instanceIDs(kMemTempAlloc);
        instanceIDs.resize_uninitialized(pathIDs.size());
        // The resize leaves the elements unset, so they are zeroed before the array is handed
        // over.
        std::fill(instanceIDs.begin(), instanceIDs.end(), 0);
        persistent.LoadObjectsOfFile(m_LevelPath, pathIDs.data(), instanceIDs.data(),
                                     static_cast<int32_t>(pathIDs.size()), true, &progress);
    }
    persistent.ExtractLoadedObjects(m_AwakeQueue);
    persistent.Unlock();
}

void PreloadLevelOperation::NoteDamagedFile(const std::string& path) {
    // The first hit stays, and because Perform passes the level file before the shared assets, a
    // damaged level file is the one reported when both are bad.
    if (m_DamagedFile.empty() && !path.empty() && IsDamagedOnDisk(path))
        m_DamagedFile = GetPersistentManager().ResolvePathName(path);
}

void PreloadLevelOperation::Perform() {
    // Procedural materials this load makes carry the new batch, which the load waits for.
    SubstanceSystem* substances = GetSubstanceSystem();
    if (substances != nullptr)
        substances->BeginLoadBatch();
    if (!m_SharedAssetsPath.empty())
        CollectPreloadIDs();
    DynamicArray<int32_t> levelPathIDs(kMemTempAlloc);
    if (!m_LevelPath.empty())
        CollectLevelObjectIDs(levelPathIDs);

    // Both ID lists are collected before anything loads so that the total is known from the start:
    // 30 preload IDs and 70 level objects give 100.
    LoadProgress progress{&m_LoadingProgress, kLevelLoadedProgress,
                          static_cast<float>(m_PreloadIDs.size() + levelPathIDs.size()), 0.0f};
    GetPersistentManager().LoadInstanceIDsThreaded(m_PreloadIDs.data(), m_PreloadIDs.size(), &progress);
    PublishProgress();
    if (!m_LevelPath.empty()) {
        LoadLevelObjects(levelPathIDs, progress);
        NoteDamagedFile(m_LevelPath);
        NoteDamagedFile(m_SharedAssetsPath);
        // Materials still being generated hold the operation back here; the main thread's update
        // integrates them meanwhile.
        if (substances != nullptr) {
            SubstanceProgress generated{&m_LoadingProgress, kLevelLoadedProgress, 0.0f, 0.0f};
            substances->WaitForIntegration(&generated);
        }
        // The level is not marked done yet, since the last tenth of the progress belongs to the
        // main-thread finish.
        SetProgress(kLevelLoadedProgress);
        return;
    }
    // Without a main-thread finish, this wait is what ensures that the loaded objects are
    // integrated before the operation reports itself done.
    GetPersistentManager().WaitUntilIntegrated();
    SetProgress(1.0f);
    SetDone();
}

void PreloadLevelOperation::FinishOnMainThread() {
    // Pending textures go up before activation, so that objects awakened by it find them uploaded.
    Texture2D::UploadPendingTextures();
    EngineString& damaged = GetLoadedLevelState().damagedFile;
    // The shared state keeps the first damaged file over all operations, so a later load doesn't
    // replace it.
    if (damaged.empty() && !m_DamagedFile.empty())
        damaged = m_DamagedFile.c_str();
    if (m_Mode != kAssetBundleAsset && g_LevelActivation != nullptr)
        g_LevelActivation(m_Mode, m_BuildIndex, m_LevelPath, m_AwakeQueue);
    m_PreloadIDs.clear();
    m_AwakeQueue.ClearAll();
    // Done is set only after activation has returned and the queue is empty, so a waiting caller
    // never sees a half-activated level.
    SetProgress(1.0f);
    SetDone();
}

} // namespace Orvex
