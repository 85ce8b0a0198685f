#include "Runtime/Loading/EngineLoadingServices.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/EngineStartup.h"
#include "Runtime/Loading/LevelActivation.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/WebStreamUpdates.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"

#include <string>

namespace Orvex {

bool EngineLoadingServices::InitializeEngineNoGraphics() {
    PreloadLevelOperation::SetLevelActivationFunction(&ActivateLoadedLevel);
    return Orvex::InitializeEngineNoGraphics();
}

bool EngineLoadingServices::InitializeEngineGraphics() {
    return Orvex::InitializeEngineGraphics();
}

void EngineLoadingServices::CleanupEngine() {
    Orvex::CleanupEngine();
    PreloadLevelOperation::SetLevelActivationFunction(nullptr);
}

void EngineLoadingServices::CreatePersistentManager() {
    Orvex::CreatePersistentManager();
}

void EngineLoadingServices::DeletePersistentManager() {
    DestroyPersistentManager();
}

void EngineLoadingServices::SetPathRemap(const char* pathName, const char* filePath) {
    GetPersistentManager().SetPathRemap(pathName, filePath);
}

void EngineLoadingServices::CollectObjectsInFile(const char* fileName,
                                                 DynamicArray<SerializedObjectInfo>& out) {
    PersistentManager& manager = GetPersistentManager();
    const std::string path(fileName);
    manager.Lock();
    if (SerializedAssetFile* file = manager.GetSerializedFile(path)) {
        DynamicArray<int32_t> pathIDs;
        file->GetAllObjectIDs(pathIDs);
        for (int32_t pathID : pathIDs)
            out.push_back({file->GetClassID(pathID), manager.GetInstanceIDFromPathAndPathID(path, pathID)});
    }
    manager.Unlock();
}

bool EngineLoadingServices::IsKnownFile(const char* fileName) {
    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    const bool known = manager.GetSerializedFile(fileName) != nullptr;
    manager.Unlock();
    return known;
}

void EngineLoadingServices::NotifyGlobalManagersLoaded() {
    GetPersistentManager().SeparateInstanceIDRanges();
}

void EngineLoadingServices::NoteObjectsToIntegrate() {
    PersistentManager* persistent = GetPersistentManagerPtr();
    m_HadObjectsToIntegrate = persistent != nullptr && persistent->HasObjectsToIntegrate();
}

void EngineLoadingServices::UpdateDownloadStreams() {
    GetModuleInterface<WebStreamUpdates>().UpdateAllWebStreams();
}

void EngineLoadingServices::UpdatePreloading() {
    NoteObjectsToIntegrate();
    GetPreloadManager().UpdateFromPlayerLoop();
}

void EngineLoadingServices::UpdatePreloadingOnMainThread() {
    NoteObjectsToIntegrate();
    GetPreloadManager().UpdateOnMainThread(false);
}

bool EngineLoadingServices::HasPendingPreloadOperations() {
    return GetPreloadManager().IsBusy();
}

void EngineLoadingServices::DeletePreloadManager() {
    ReleasePreloadManager();
}

void EngineLoadingServices::WakeLoadingThread() {
    StopPreloadManager();
}

AsyncOperation* EngineLoadingServices::LoadLevel(const char* levelFile, const char* assetFile,
                                                 int32_t buildIndex, int32_t loadMode, bool loadInNextFrame) {
    return PreloadLevelOperation::LoadLevel(levelFile, assetFile, buildIndex, loadMode, loadInNextFrame);
}

void EngineLoadingServices::UnloadCurrentLevel() {
    UnloadCurrentScene();
}

void EngineLoadingServices::IntegrateLevel(const char* levelPath, AwakeFromLoadQueue& awakeQueue) {
    ActivateReplacingLevel(levelPath, awakeQueue);
}

} // namespace Orvex
