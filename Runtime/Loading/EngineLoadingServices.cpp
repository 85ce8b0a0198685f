/*
 * Puts one service object in front of engine start-up, the persistent manager, the preload manager
 * and level loading, with most methods forwarding a single call. Two pieces of state are managed
 * here: the level activation function, set before start-up and cleared after clean-up, and a flag
 * that notes before each preload update whether objects were waiting to be integrated.
 */
#include "Runtime/Loading/EngineLoadingServices.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/EngineStartup.h"
#include "Runtime/Loading/LevelActivation.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/WebStreamUpdates.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"

#include <string>
#include <vector>

namespace Orvex {

bool EngineLoadingServices::InitializeEngineNoGraphics() {
    // Set before start-up runs, so the function is already in place for any level activated during
    // it.
    PreloadLevelOperation::SetLevelActivationFunction(&ActivateLoadedLevel);
    // The qualifier is needed: without it the name would find this method and call itself for
    // ever.
    return Orvex::InitializeEngineNoGraphics();
}

bool EngineLoadingServices::InitializeEngineGraphics() {
    return Orvex::InitializeEngineGraphics();
}

void EngineLoadingServices::CleanupEngine() {
    Orvex::CleanupEngine();
    // Cleared last, so clean-up still runs with the activation function in place.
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

// Appends to the list without clearing it, and adds nothing for a file the manager does not
// return. Each entry pairs the class ID with the instance ID.
void EngineLoadingServices::CollectObjectsInFile(const char* fileName,
                                                 DynamicArray<SerializedObjectInfo>& out) {
    PersistentManager& manager = GetPersistentManager();
    const std::string path(fileName);
    // Held until the last entry is written, because the file pointer belongs to the manager and is
    // used throughout the loop.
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
    // The pointer is reduced to a bool under the lock, so it is not used after the unlock.
    const bool known = manager.GetSerializedFile(fileName) != nullptr;
    manager.Unlock();
    return known;
}

void EngineLoadingServices::NotifyGlobalManagersLoaded() {
    GetPersistentManager().SeparateInstanceIDRanges();
}

// Called before the update in both preload paths, so the flag shows what was waiting beforehand,
// not what the update left over. Without a persistent manager it is false.
void EngineLoadingServices::NoteObjectsToIntegrate() {
    PersistentManager* persistent = GetPersistentManagerPtr();
    m_HadObjectsToIntegrate = persistent != nullptr && persistent->CanIntegrateObjects();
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

// The load spares only flagged game objects, and the children of a spared root would go on their own.
void EngineLoadingServices::CollectHierarchy(Object& object, std::set<int32_t>& instanceIDs) {
    // Covers an object that is neither a game object nor a component: its own ID is then the whole
    // result.
    instanceIDs.insert(object.GetInstanceID());
    GameObject* gameObject = dynamic_cast<GameObject*>(&object);
    // A component stands for its game object, so the walk starts at its owner. Given a component
    // on A with child B, the set receives the component, A and B; parents and other components are
    // not added.
    if (const auto* component = dynamic_cast<Component*>(&object); component != nullptr)
        gameObject = component->GetGameObject();
    std::vector<Transform*> pending;
    if (gameObject != nullptr && gameObject->GetTransformComponent() != nullptr)
        pending.push_back(gameObject->GetTransformComponent());
    // Uses its own stack in place of recursion, so a deep hierarchy does not use up the call
    // stack. The visiting order does not matter, as the IDs go into a set.
    while (!pending.empty()) {
        Transform* transform = pending.back();
        pending.pop_back();
        if (GameObject* owner = transform->GetGameObject())
            instanceIDs.insert(owner->GetInstanceID());
        for (size_t index = 0; index < transform->GetChildrenCount(); ++index)
            if (Transform* child = transform->GetChild(index))
                pending.push_back(child);
    }
}

void EngineLoadingServices::IntegrateLevel(const char* levelPath, AwakeFromLoadQueue& awakeQueue) {
    ActivateReplacingLevel(levelPath, awakeQueue);
}

} // namespace Orvex
