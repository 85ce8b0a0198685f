// MirvenHub/analytics/MVStatisticsCache.h
#pragma once
#include "Runtime/Core/Utilities/StoredFile.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Mirven {

// One of the statistics' caches on disk: texts under keys of the time they were cached ("%lf" of
// seconds since 1970, a counter after a key already taken), oldest first, capped by dropping the
// oldest, kept whole as a keyed archive in the Documents folder and rewritten atomically. Callers
// hold their own lock.
class MVStatisticsCache {
public:
    static constexpr const char* kRootKey = "statisticLogCacheObject";

    // The cap is the setting's number when it is set, else the default.
    MVStatisticsCache(std::string fileName, const char* capSetting, size_t defaultCap)
        : m_FileName(std::move(fileName)), m_CapSetting(capSetting), m_DefaultCap(defaultCap) {}

    // An unreadable or missing file gives an empty cache.
    void readCacheFromFile();
    bool cacheToFile() const;

    // Answers the new key.
    std::string add(std::string text);
    void put(const std::string& key, std::string text) { m_Entries[key] = std::move(text); }
    void remove(const std::vector<std::string>& keys);
    void clear() { m_Entries.clear(); }

    const std::map<std::string, std::string>& entries() const { return m_Entries; }
    std::string filePath() const;

private:
    std::string NewKey() const;
    size_t Cap() const;
    void Trim();

    std::string m_FileName;
    const char* m_CapSetting;
    size_t m_DefaultCap;
    std::map<std::string, std::string> m_Entries;
    // The file last read: unreadable, it is kept; damaged, it is moved aside before the next write.
    mutable Orvex::StoredFile m_File{"", "", 0};
};

} // namespace Mirven
