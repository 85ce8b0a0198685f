// Runtime/ObjectModel/Serialize/LoadingServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>
#include <set>

namespace Orvex {

class AsyncOperation;
class AwakeFromLoadQueue;
class Object;
template <typename T>
class DynamicArray;

// One object stored in a serialized file.
struct SerializedObjectInfo {
    int32_t classID;
    int32_t instanceID;
};

// What engine start-up, level loading and the player loop ask of the loading side besides the
// persistent manager's object operations: the engine's start and clean-up steps, the persistent
// manager's life and its file queries, background loading and the integration of loaded levels.
// This base has no files and loads nothing.
class LoadingServices {
public:
    LoadingServices() = default;
    LoadingServices(const LoadingServices&) = delete;
    LoadingServices& operator=(const LoadingServices&) = delete;
    virtual ~LoadingServices() = default;

    // Records the main thread, registers all classes, builds the message handler table and looks
    // the manager-context classes up.
    virtual bool InitializeEngineNoGraphics() { return true; }
    // Prints the engine version once; a second call does nothing.
    virtual bool InitializeEngineGraphics() { return true; }
    virtual void CleanupEngine() {}

    virtual void CreatePersistentManager() {}
    virtual void DeletePersistentManager() {}
    // Every later access to the path name opens the file path; an empty file path removes that.
    virtual void SetPathRemap(const char* /*pathName*/, const char* /*filePath*/) {}
    // Appends the objects stored in the named file; taken under the persistent manager's lock.
    virtual void CollectObjectsInFile(const char* /*fileName*/, DynamicArray<SerializedObjectInfo>& /*out*/) {
    }
    // Whether the persistent manager can open a file of that name.
    virtual bool IsKnownFile(const char* /*fileName*/) { return false; }
    // The persistent manager raises its file-object IDs to at least 10000 and reserves the run-time IDs.
    virtual void NotifyGlobalManagersLoaded() {}
    // Whether the last main-thread step of loading had loaded objects it could integrate.
    virtual bool HadObjectsToIntegrate() { return false; }

    // Streamed web files whose parts have fully arrived become available to the persistent manager.
    virtual void UpdateDownloadStreams() {}
    // The per-frame step of background loading: integrates finished loads.
    virtual void UpdatePreloading() {}
    virtual void UpdatePreloadingOnMainThread() {}
    virtual bool HasPendingPreloadOperations() { return false; }
    virtual void DeletePreloadManager() {}
    // Posts the loading thread's semaphore so that the thread can end.
    virtual void WakeLoadingThread() {}

    // Queues a level load on the loading thread; its main-thread step completes the level load.
    // Null when nothing was queued.
    virtual AsyncOperation* LoadLevel(const char* /*levelFile*/, const char* /*assetFile*/,
                                      int32_t /*buildIndex*/, int32_t /*loadMode*/,
                                      bool /*loadInNextFrame*/) {
        return nullptr;
    }
    // Adds the instance IDs of the object and of the objects it owns.
    virtual void CollectHierarchy(Object& object, std::set<int32_t>& instanceIDs);
    // Destroys the scene's game objects that are not protected, then the scene's managers.
    virtual void UnloadCurrentLevel() {}
    // Awakens the level's objects; rebuilds the manager context in between.
    virtual void IntegrateLevel(const char* /*levelPath*/, AwakeFromLoadQueue& /*awakeQueue*/) {}
};

} // namespace Orvex
