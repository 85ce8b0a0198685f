// Runtime/Procedural/ProceduralCacheServices.h
#pragma once
// What the generated-texture cache asks of the caching manager, which lies above procedural
// materials: folders inside the current cache, their file lists and time stamps, and room. This
// base has no cache, so nothing is read or written; the web streams install the real one.
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class ProceduralCacheServices {
public:
    ProceduralCacheServices() = default;
    ProceduralCacheServices(const ProceduralCacheServices&) = delete;
    ProceduralCacheServices& operator=(const ProceduralCacheServices&) = delete;
    virtual ~ProceduralCacheServices() = default;

    // The named folder inside the current cache, created with its parents when absent; empty when
    // it cannot be.
    virtual std::string GetFolderPath(const std::string& /*name*/) { return {}; }
    // The full paths the folder's information record lists; false when it is missing or unreadable.
    virtual bool ReadFileList(const std::string& /*folder*/, std::vector<std::string>& /*files*/) { return false; }
    virtual bool WriteFileList(const std::string& /*folder*/, const std::vector<std::string>& /*files*/,
                               int32_t /*time*/) {
        return false;
    }
    // Marks the folder used at the time in the cache's index.
    virtual void UpdateTimestamp(const std::string& /*folder*/, int32_t /*time*/) {}
    // Makes room for the bytes by dropping unused entries; whether they fit.
    virtual bool FreeSpace(uint64_t /*bytes*/) { return false; }
    // Keeps a written file out of the device's backups.
    virtual void ExcludeFromBackup(const std::string& /*path*/) {}
    // Seconds since the epoch.
    virtual int32_t GetTimeNow() { return 0; }
};

} // namespace Orvex
