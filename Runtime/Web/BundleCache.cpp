/*
 * Keeps track of bundle folders on disk through an in-memory list ordered by last use and a
 * running byte total. Init empties both and starts a thread that measures each folder and passes
 * it to AddEntryFromFolder; the ready flag is set when that loop ends. m_Lock guards the list and
 * the total, which have to change together. The ready flag is atomic and also tells a running scan
 * to stop early. FreeSpace evicts from the old end of the list, and TouchEntry re-sorts an entry
 * under its new time.
 */
#include "Runtime/Web/BundleCache.h"

#include "Runtime/Core/Utilities/Digest.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Web/CacheFolders.h"
#include "Runtime/Web/CacheInfoFiles.h"

#include <cstdlib>

namespace Orvex {
namespace {

// The number after the folder name's last "@"; cache folders are digests, so this is 0.
int32_t VersionFromFolderName(const std::string& path) {
    const std::string name = GetLastPathNameComponent(path);
    const size_t at = name.rfind('@');
    return at == std::string::npos ? 0 : std::atoi(name.c_str() + at + 1);
}

} // namespace

BundleCache::BundleCache(const std::string& name) : m_Name(name) {}

BundleCache::~BundleCache() {
    // Scan leaves its loop once the cache is ready, so this cuts it short; the join then has to
    // finish before the members it uses are destroyed.
    m_Ready.store(true, std::memory_order_release);
    StopScan();
}

void BundleCache::Init() {
    // The default date, passed to ReadCacheInfo as the value it may replace.
    m_ExpirationDate = GetCacheTimeNow() + kExpirationPeriod;
    ReadCacheInfo(GetCacheFolder(), &m_ExpirationDate, nullptr);
    // Must be false before the thread starts, or Scan would quit at its first entry.
    m_Ready.store(false, std::memory_order_release);
    {
        MutexLock lock(m_Lock);
        m_UsedBytes = 0;
        m_Entries.clear();
    }
    m_ScanThread.SetName("OrvexCacheScan");
    m_ScanThread.Run(&BundleCache::ScanThread, this);
}

std::string BundleCache::GetFolderName(const std::string& url, int32_t version) {
    // "files/level.bundle?x=1" with version 3 becomes "level.bundle@3" before hashing. Without a
    // slash rfind gives npos, and npos + 1 is 0, so the whole string is kept.
    std::string name = url.substr(url.rfind('/') + 1);
    name = name.substr(0, name.find('?'));
    if (version != 0)
        name += Format("@%d", version);
    return Digest::ComputeHex(Digest::Algorithm::SHA1, name.data(), name.size());
}

std::string BundleCache::GetCacheFolder() const {
    return GetCacheFolderPath(m_Name, false);
}

std::string BundleCache::GetEntryPath(const std::string& folderName, bool create) const {
    const std::string cacheFolder = GetCacheFolder();
    if (cacheFolder.empty())
        return std::string();
    const std::string path = AppendPathName(cacheFolder, folderName);
    if (create && !CreateDirectoryRecursive(path))
        return std::string();
    return path;
}

void* BundleCache::ScanThread(void* cache) {
    static_cast<BundleCache*>(cache)->Scan();
    return nullptr;
}

void BundleCache::Scan() {
    std::set<std::string> entries;
    CollectDirectoryEntries(GetCacheFolder(), entries);
    for (const std::string& entry : entries) {
        // Checked between entries, so a folder being measured is finished first.
        if (IsReady() || m_ScanThread.IsQuitSignaled())
            break;
        if (IsDirectory(entry))
            AddEntryFromFolder(entry, GetFolderSize(entry));
    }
    // WriteCacheInfo takes m_Lock again on this thread, so the mutex has to be recursive.
    MutexLock lock(m_Lock);
    WriteCacheInfo(false);
    m_Ready.store(true, std::memory_order_release);
}

void BundleCache::StopScan() {
    m_ScanThread.WaitForExit(true);
}

void BundleCache::AddEntryFromFolder(const std::string& path, uint64_t size) {
    int32_t lastUsed = 0;
    if (!ReadEntryInfo(path, &lastUsed, nullptr))
        lastUsed = 0;
    // A time of 0 means no known use and never expires here, though it sorts first for eviction.
    // With the time at 20,000,000 the limit is 7,040,000: an entry last used at 7,039,999 is
    // deleted, one at 7,040,000 stays.
    if (lastUsed >= 1 && int64_t(lastUsed) < int64_t(GetCacheTimeNow()) - kExpirationPeriod) {
        DeletePathRecursively(path);
        return;
    }
    MutexLock lock(m_Lock);
    // A download of a URL and version already cached has replaced the old folder: one entry for it.
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
        if (it->path == path) {
            // Takes the old size out first, so that a replaced folder is not counted twice.
            m_UsedBytes -= it->size;
            m_Entries.erase(it);
            break;
        }
    }
    m_UsedBytes += size;
    m_Entries.insert(CachedBundleEntry{path, size, VersionFromFolderName(path), lastUsed});
}

void BundleCache::TouchEntry(const std::string& path, int32_t time) {
    MutexLock lock(m_Lock);
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
        if (it->path == path) {
            // Elements of a multiset cannot be changed in place, as the time decides their
            // position; the entry is copied, erased and inserted again.
            CachedBundleEntry entry = *it;
            m_Entries.erase(it);
            entry.lastUsed = time;
            m_Entries.insert(entry);
            return;
        }
    }
}

bool BundleCache::Evict(const CachedBundleEntry& entry) {
    // A folder that is already gone counts as evicted, so its bytes leave the total.
    if (!IsDirectory(entry.path))
        return true;
    return !IsFileLocked(entry.path) && DeletePathRecursively(entry.path);
}

bool BundleCache::FreeSpace(uint64_t needed) {
    MutexLock lock(m_Lock);
    // Signed, so that a total above the maximum gives negative room instead of wrapping: maximum
    // 100 and 130 used leave -30, and a need of 20 evicts until at most 80 are used.
    const auto room = [this] { return int64_t(m_MaximumBytes) - int64_t(m_UsedBytes); };
    for (auto it = m_Entries.begin(); it != m_Entries.end() && room() < int64_t(needed);) {
        if (Evict(*it)) {
            m_UsedBytes -= it->size;
            it = m_Entries.erase(it);
        } else {
            // Locked or undeletable entries stay listed and counted, and the search moves on to
            // younger ones.
            ++it;
        }
    }
    return room() >= int64_t(needed);
}

bool BundleCache::Clean() {
    // A running scan could list folders again while they are deleted. The join has to come before
    // the lock: the scan needs m_Lock to finish, so waiting for it with the lock held would
    // deadlock.
    if (!IsReady())
        StopScan();
    MutexLock lock(m_Lock);
    const std::string folder = GetCacheFolder();
    if (folder.empty() || IsFileLocked(folder) || !DeletePathRecursively(folder))
        return false;
    m_UsedBytes = 0;
    m_Entries.clear();
    return true;
}

void BundleCache::WriteCacheInfo(bool renew) {
    const std::string folder = GetCacheFolder();
    if (!IsDirectory(folder))
        return;
    MutexLock lock(m_Lock);
    if (renew)
        m_ExpirationDate = GetCacheTimeNow() + kExpirationPeriod;
    // The list is sorted by time, so its first entry has the oldest use; an empty cache writes 0.
    WriteCacheInfoFile(folder, m_ExpirationDate, m_Entries.empty() ? 0 : m_Entries.begin()->lastUsed);
}

uint64_t BundleCache::GetUsedBytes() const {
    MutexLock lock(m_Lock);
    return m_UsedBytes;
}

std::vector<CachedBundleEntry> BundleCache::GetEntries() const {
    MutexLock lock(m_Lock);
    // Copied under the lock, so the caller can walk the result while other threads change the
    // list.
    return std::vector<CachedBundleEntry>(m_Entries.begin(), m_Entries.end());
}

} // namespace Orvex
