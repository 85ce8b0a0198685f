#include "Runtime/Loading/EngineLoadingServices.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedAssetFile.h"

#include <string>

namespace Orvex {

bool EngineLoadingServices::InitializeEngineGraphics() {
    InitializeBuiltinResources();
    return true;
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

} // namespace Orvex
