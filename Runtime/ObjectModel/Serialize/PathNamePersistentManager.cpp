#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"

#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"

#include <utility>

namespace Orvex {

int32_t PathNamePersistentManager::InsertFileIdentifier(const ExternalReference& reference, bool create) {
    return InsertPathName(std::string(reference.pathName.c_str(), reference.pathName.size()), create);
}

int32_t PathNamePersistentManager::InsertPathName(const std::string& path, bool create) {
    std::string key = ToLower(path);
    const auto found = m_PathIndex.find(key);
    if (found != m_PathIndex.end())
        return found->second;
    if (!create)
        return -1;
    const int32_t fileIndex = static_cast<int32_t>(m_PathNames.size());
    m_PathIndex.emplace(std::move(key), fileIndex);
    m_PathNames.push_back(path);
    AddFileIndex();
    return fileIndex;
}

std::string PathNamePersistentManager::GetPathName(int32_t fileIndex) {
    if (fileIndex < 0 || static_cast<size_t>(fileIndex) >= m_PathNames.size())
        return std::string();
    return m_PathNames[static_cast<size_t>(fileIndex)];
}

ExternalReference PathNamePersistentManager::GetFileIdentifier(int32_t fileIndex) {
    ExternalReference reference;
    const std::string path = GetPathName(fileIndex);
    reference.pathName.assign(path.data(), path.size());
    return reference;
}

void CreatePersistentManager() {
    SetPersistentManager(new PathNamePersistentManager(PersistentManager::kDefaultReaderCacheBlocks));
}

void DestroyPersistentManager() {
    delete GetPersistentManagerPtr();
    SetPersistentManager(nullptr);
}

} // namespace Orvex
