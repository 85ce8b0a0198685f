// Runtime/Loading/EngineLoadingServices.h
#pragma once
#include "Runtime/Serialize/LoadingServices.h"

namespace Orvex {

// The engine's loading side over the real persistent manager: its life, path remaps and file
// queries. Steps not overridden here keep the base's behaviour until their areas exist.
class EngineLoadingServices : public LoadingServices {
public:
    // Builds the built-in resource table; the rest of the graphics start-up joins it with the
    // graphics device.
    bool InitializeEngineGraphics() override;

    void CreatePersistentManager() override;
    void DeletePersistentManager() override;
    void SetPathRemap(const char* pathName, const char* filePath) override;
    void CollectObjectsInFile(const char* fileName, DynamicArray<SerializedObjectInfo>& out) override;
    bool IsKnownFile(const char* fileName) override;
    void NotifyGlobalManagersLoaded() override;
};

} // namespace Orvex
