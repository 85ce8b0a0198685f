#include "Runtime/AssetBundles/AssetBundleUnloading.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"

#include <set>

namespace Orvex {

void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects) {
    PreloadManager& loading = GetPreloadManager();
    loading.AcquireLoadingLock();
    std::vector<std::string> fileNames;
    if (!bundle.GetFileNames(fileNames)) {
        ReportError(0, "Resource file has already been unloaded.");
        loading.ReleaseLoadingLock();
        return;
    }
    PersistentManager& manager = GetPersistentManager();
    // The bundle object is itself a loaded object of its first file: out of the file first, so
    // that deleting the file's objects does not delete it under this call.
    manager.MakeObjectUnpersistent(bundle.GetInstanceID(), kUnpersistUnload);
    for (const std::string& name : fileNames) {
        if (unloadAllLoadedObjects)
            UnloadLoadedObjectsOfFile(name);
        else
            manager.ForgetInstanceIDsOfFile(name);
    }
    DeleteObjectUnderLock(&bundle);
    for (const std::string& name : fileNames)
        manager.UnloadStream(name);
    loading.ReleaseLoadingLock();
}

void UnloadLoadedObjectsOfFile(const std::string& fileName) {
    PersistentManager& manager = GetPersistentManager();
    std::set<int32_t> instanceIDs;
    manager.GetLoadedInstanceIDsOfFile(fileName, instanceIDs);
    LockObjectIDMapMutex();
    for (int32_t instanceID : instanceIDs)
        DeleteObjectUnderLock(FindObjectInIDMapLocked(instanceID));
    UnlockObjectIDMapMutex();
    manager.ForgetInstanceIDsOfFile(fileName);
}

void UnregisterBundleFiles(const std::vector<std::string>& fileNames) {
    PersistentManager& manager = GetPersistentManager();
    for (const std::string& name : fileNames) {
        manager.UnloadStream(name);
        manager.ForgetInstanceIDsOfFile(name);
    }
}

} // namespace Orvex
