// MirvenHub/analytics/MVStatisticsCache.cpp
#include "MirvenHub/analytics/MVStatisticsCache.h"

#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenFolders.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "Platform/AppFramework/ArchiveValue.h"
#include "Platform/AppFramework/KeyedArchive.h"

#include <cstdio>

namespace Mirven {
namespace {

// A record is a few hundred bytes; the bound leaves room for long values.
constexpr size_t kBytesPerEntry = 4096;
// Beyond this the file is no cache of ours; below it the archive reader bounds what it takes.
constexpr size_t kMaxFileBytes = 64u << 20;

} // namespace

// Read again on each use, so a changed setting counts from the next trim. Zero selects the
// default; it does not switch the cache off.
size_t MVStatisticsCache::Cap() const {
    const std::optional<uint64_t> cap = MirvenSettings::Settings().GetNumber(m_CapSetting);
    return cap && *cap > 0 ? static_cast<size_t>(*cap) : m_DefaultCap;
}

void MVStatisticsCache::Trim() {
    const size_t cap = Cap();
    // The map is sorted by key and keys are times, so begin() is the oldest entry: five entries
    // under a cap of 3 lose the first two.
    while (m_Entries.size() > cap)
        m_Entries.erase(m_Entries.begin());
}

std::string MVStatisticsCache::filePath() const {
    return MirvenFolders::InDocuments(m_FileName);
}

void MVStatisticsCache::readCacheFromFile() {
    // Cleared first, so each failing path below leaves an empty cache and no stale entries.
    m_Entries.clear();
    std::string bytes;
    m_File = Orvex::StoredFile(filePath(), "The statistics cache", kMaxFileBytes);
    if (m_File.Read(bytes) != Orvex::StoredFile::Found::kRead) {
        MirvenLog::log("file handle is nil");
        return;
    }
    // The limits grow with the cap: at 1000 they are 4,100,096 and 2,008, the second leaving room
    // for a key and a text per entry.
    const std::optional<Orvex::ArchiveValue> root =
        Orvex::KeyedArchive::Unarchive(bytes, (Cap() + 1) * kBytesPerEntry, 2 * Cap() + 8);
    const Orvex::ArchiveValue* cache = root ? root->Find(kRootKey) : nullptr;
    const Orvex::ArchiveValue::Dictionary* entries = cache ? cache->AsDictionary() : nullptr;
    if (entries == nullptr) {
        MirvenLog::log("read data is nil");
        m_File.SetDamaged();
        return;
    }
    for (const auto& [key, value] : *entries) {
        const std::string* name = key.AsString();
        const std::string* text = value.AsString();
        // A pair whose key or value is not text is skipped and the rest still load.
        if (name && text)
            m_Entries[*name] = *text;
    }
    // The file may hold more entries than the cap now in force.
    Trim();
}

bool MVStatisticsCache::cacheToFile() const {
    Orvex::ArchiveValue::Dictionary entries;
    entries.reserve(m_Entries.size());
    for (const auto& [key, text] : m_Entries)
        entries.emplace_back(Orvex::ArchiveValue(key), Orvex::ArchiveValue(text));
    Orvex::ArchiveValue::Dictionary root;
    root.emplace_back(Orvex::ArchiveValue(kRootKey), Orvex::ArchiveValue(std::move(entries)));
    std::string bytes;
    // If archiving fails, the file on disk is left untouched.
    if (!Orvex::KeyedArchive::Archive(Orvex::ArchiveValue(std::move(root)), bytes))
        return false;
    // The object from the last read is reused while the path is the same, because it carries the
    // damaged mark to this write.
    if (m_File.GetPath() != filePath())
        m_File = Orvex::StoredFile(filePath(), "The statistics cache", kMaxFileBytes);
    return m_File.Write(bytes.data(), bytes.size());
}

std::string MVStatisticsCache::NewKey() const {
    char text[64];
    std::snprintf(text, sizeof(text), "%lf", MirvenClock::Now());
    std::string key = text;
    // Six decimals can repeat for quick adds: a second "12.500000" becomes "12.500000_1", which
    // sorts after the first and before "12.500001".
    for (int counter = 1; m_Entries.count(key) != 0; ++counter)
        key = std::string(text) + "_" + std::to_string(counter);
    return key;
}

// Changes memory only; the caller saves with cacheToFile().
std::string MVStatisticsCache::add(std::string text) {
    std::string key = NewKey();
    m_Entries[key] = std::move(text);
    Trim();
    return key;
}

void MVStatisticsCache::remove(const std::vector<std::string>& keys) {
    // A key that a trim has already dropped during the upload is simply ignored.
    for (const std::string& key : keys)
        m_Entries.erase(key);
}

} // namespace Mirven
