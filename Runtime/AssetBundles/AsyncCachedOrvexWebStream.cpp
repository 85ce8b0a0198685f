#include "Runtime/AssetBundles/AsyncCachedOrvexWebStream.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/Core/Utilities/File.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/PreloadData.h"
#include "Runtime/Web/CacheInfoFiles.h"
#include "Runtime/Web/CachingManager.h"
#include "Runtime/Web/Crc32.h"
#include "Runtime/Web/DiskCacheWriter.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Orvex {

namespace {

constexpr int32_t kMainThreadAwakeMode = 2;

// Feeds the file's bytes into the running CRC; a file that cannot be opened adds nothing, and one
// that comes back short ends where it does.
void AddFileToCrc(const std::string& path, std::vector<uint8_t>& buffer, uint32_t& crc) {
    File file;
    if (!file.Open(path, kFileRead, 0))
        return;
    int64_t remaining = std::max<int64_t>(file.GetRegularFileLength(), 0);
    while (remaining > 0) {
        const size_t wanted = static_cast<size_t>(std::min<int64_t>(remaining, int64_t(buffer.size())));
        const size_t got = file.Read(buffer.data(), wanted);
        crc = Crc32Update(crc, buffer.data(), got);
        if (got < wanted)
            break;
        remaining -= static_cast<int64_t>(got);
    }
}

} // namespace

AsyncCachedOrvexWebStream* AsyncCachedOrvexWebStream::Start(CachingManager& caching, const std::string& url,
                                                            int32_t version, uint32_t crc) {
    auto* operation = new AsyncCachedOrvexWebStream(caching, url, version, crc);
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

AsyncCachedOrvexWebStream::AsyncCachedOrvexWebStream(CachingManager& caching, const std::string& url,
                                                     int32_t version, uint32_t crc)
    : m_Caching(caching), m_URL(url), m_Version(version), m_CRC(crc) {}

uint32_t AsyncCachedOrvexWebStream::ComputeFilesCrc(const std::string& folder,
                                                   const std::vector<std::string>& fileNames) {
    std::vector<uint8_t> buffer(kCrcPieceSize);
    uint32_t crc = 0xFFFFFFFFu;
    for (const std::string& name : fileNames)
        AddFileToCrc(AppendPathName(folder, name), buffer, crc);
    return ~crc;
}

void AsyncCachedOrvexWebStream::Perform() {
    LoadFromCache();
    SetProgress(1.0f);
}

void AsyncCachedOrvexWebStream::LoadFromCache() {
    BundleCache& cache = m_Caching.GetCurrentCache();
    const std::string entryPath = cache.GetEntryPath(BundleCache::GetFolderName(m_URL, m_Version), false);
    if (entryPath.empty()) {
        m_Error = "Cannot find cache folder for " + m_URL;
        return;
    }
    std::vector<std::string> fileNames;
    if (!ReadEntryInfo(entryPath, nullptr, &fileNames)) {
        m_Error = "Could not read __info file.";
        return;
    }
    const int32_t now = GetCacheTimeNow();
    WriteEntryInfo(entryPath, fileNames, now);
    cache.TouchEntry(entryPath, now);
    if (m_CRC != 0 && !CheckCrc(entryPath, fileNames))
        return;
    if (fileNames.empty() || !RegisterFiles(entryPath, fileNames))
        return;
    m_Bundle = FindOrMakeBundle(fileNames.front());
    if (m_Bundle == nullptr)
        return;
    auto cachedFiles = std::make_unique<AssetBundleCachedFiles>();
    cachedFiles->version = m_Version;
    cachedFiles->fileNames = fileNames;
    m_Bundle->SetCachedFiles(std::move(cachedFiles));
}

bool AsyncCachedOrvexWebStream::CheckCrc(const std::string& entryPath, const std::vector<std::string>& fileNames) {
    const uint32_t crc = ComputeFilesCrc(entryPath, fileNames);
    if (crc == m_CRC)
        return true;
    DeletePathRecursively(entryPath);
    char text[160];
    std::snprintf(text, sizeof(text),
                  "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load cached AssetBundle",
                  m_CRC, crc);
    m_Error = text;
    return false;
}

bool AsyncCachedOrvexWebStream::RegisterFiles(const std::string& entryPath,
                                              const std::vector<std::string>& fileNames) {
    PersistentManager& manager = GetPersistentManager();
    std::vector<std::string> registered;
    manager.Lock();
    for (const std::string& name : fileNames) {
        if (manager.IsFileOpen(name)) {
            m_Error = "Cannot load cached AssetBundle. A file of the same name is already loaded from another "
                      "AssetBundle.";
            m_AlreadyLoaded = true;
        } else if (!DiskCacheWriter::IsEntryFileName(name) ||
                   !manager.LoadExternalStream(name, AppendPathName(entryPath, name))) {
            // A name read back from "__info" becomes a path: one that could leave the entry folder
            // is a file this entry cannot have.
            m_Error = "Cannot load cached AssetBundle.";
        } else {
            registered.push_back(name);
            continue;
        }
        UnregisterBundleFiles(registered);
        manager.Unlock();
        return false;
    }
    manager.Unlock();
    return true;
}

AssetBundle* AsyncCachedOrvexWebStream::FindOrMakeBundle(const std::string& firstFile) {
    PersistentManager& manager = GetPersistentManager();
    const int32_t pathID = manager.GetSerializedClassID(firstFile, 1) == PreloadData::kClassID ? 2 : 1;
    if (manager.GetSerializedClassID(firstFile, pathID) == AssetBundle::kClassID) {
        Object* found = InstanceIDToObjectThreadSafe(manager.GetInstanceIDFromPathAndPathID(firstFile, pathID));
        return dynamic_cast<AssetBundle*>(found);
    }
    auto* bundle = dynamic_cast<AssetBundle*>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectFromNonMainThread));
    if (bundle == nullptr)
        return nullptr;
    bundle->Reset();
    bundle->OnLoadedThreaded();
    m_BundleMade = true;
    return bundle;
}

void AsyncCachedOrvexWebStream::FinishOnMainThread() {
    GetPersistentManager().IntegrateAllLoadedObjects();
    if (m_Bundle != nullptr) {
        if (m_BundleMade)
            m_Bundle->OnLoaded(kMainThreadAwakeMode);
        m_Result = m_Bundle->GetInstanceID();
        m_Bundle = nullptr;
    }
    SetDone();
}

} // namespace Orvex
