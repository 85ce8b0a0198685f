#pragma once
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"

#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Orvex {

// One cached bundle file and version: its entry folder, size and time of last use.
struct CachedBundleEntry {
    std::string path;
    uint64_t size = 0;
    int32_t version = 0;
    int32_t lastUsed = 0;
};

// A named disk cache of downloaded bundles, one entry folder per bundle file and version. A scan
// thread adds up what is on disk once the cache starts and deletes entries unused for longer than
// the expiration period; room is made by evicting the least recently used unlocked entries.
class BundleCache {
public:
    static constexpr int32_t kExpirationPeriod = 12960000;
    static constexpr uint64_t kUnlimited = 0x7FFFFFFFFFFFFFFFull;

    explicit BundleCache(const std::string& name);
    BundleCache(const BundleCache&) = delete;
    BundleCache& operator=(const BundleCache&) = delete;
    // Stops and joins the scan.
    ~BundleCache();

    // Reads the expiration date, forgets all entries and starts the scan.
    void Init();

    // The entry folder's name for a URL and version: only the URL's file name takes part.
    static std::string GetFolderName(const std::string& url, int32_t version);
    // The folder's path in the cache folder (the cache folder itself for an empty name); empty when
    // it was to be created and could not be.
    std::string GetEntryPath(const std::string& folderName, bool create) const;

    // Counts an entry folder in, unless it has expired: then it is deleted.
    void AddEntryFromFolder(const std::string& path, uint64_t size);
    // Marks an entry used; an unknown path changes nothing.
    void TouchEntry(const std::string& path, int32_t time);
    // Evicts unlocked entries, oldest first, until the bytes fit; whether they do.
    bool FreeSpace(uint64_t needed);
    // Deletes the cache folder unless anything in it is locked; whether it was deleted.
    bool Clean();
    void WriteCacheInfo(bool renew);

    // Asks the scan to quit and waits for it.
    void StopScan();
    bool IsReady() const { return m_Ready.load(std::memory_order_acquire); }
    const std::string& GetName() const { return m_Name; }
    int32_t GetExpirationDate() const { return m_ExpirationDate; }
    uint64_t GetUsedBytes() const;
    uint64_t GetMaximumBytes() const { return m_MaximumBytes; }
    void SetMaximumBytes(uint64_t bytes) { m_MaximumBytes = bytes; }
    // Oldest first.
    std::vector<CachedBundleEntry> GetEntries() const;

private:
    struct OlderFirst {
        bool operator()(const CachedBundleEntry& a, const CachedBundleEntry& b) const {
            return a.lastUsed < b.lastUsed;
        }
    };

    static void* ScanThread(void* cache);
    void Scan();
    std::string GetCacheFolder() const;
    bool Evict(const CachedBundleEntry& entry);

    std::string m_Name;
    int32_t m_ExpirationDate = 2147483647;
    uint64_t m_UsedBytes = 0;
    uint64_t m_MaximumBytes = kUnlimited;
    Thread m_ScanThread;
    mutable Mutex m_Lock;
    std::atomic<bool> m_Ready{false};
    // Equal times keep the order they were inserted in.
    std::multiset<CachedBundleEntry, OlderFirst> m_Entries;
};

} // namespace Orvex
