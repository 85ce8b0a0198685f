// Runtime/ObjectModel/Serialize/PathNamePersistentManager.h
#pragma once
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Orvex {

// The persistent manager whose files are named by path. Paths compare with their ASCII letters
// lower-cased; each keeps the spelling under which it was first registered.
class PathNamePersistentManager : public PersistentManager {
public:
    explicit PathNamePersistentManager(int32_t readerCacheBlocks = kDefaultReaderCacheBlocks)
        : PersistentManager(readerCacheBlocks) {}

    int32_t InsertFileIdentifier(const ExternalReference& reference, bool create) override;
    int32_t InsertPathName(const std::string& path, bool create) override;
    // Empty for an index never handed out.
    std::string GetPathName(int32_t fileIndex) override;
    ExternalReference GetFileIdentifier(int32_t fileIndex) override;

private:
    std::map<std::string, int32_t> m_PathIndex;
    std::vector<std::string> m_PathNames;
};

// The engine's one manager, made at start-up before graphics and destroyed at shutdown.
void CreatePersistentManager();
void DestroyPersistentManager();

} // namespace Orvex
