#include "Runtime/ObjectModel/Serialize/Remapper.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Object.h"

#include <limits>

namespace Orvex {

namespace {

constexpr size_t kPoolBubbleSize = 16384;
// IDs up to here are left to the objects loaded before the global managers.
constexpr int32_t kFirstSeparatedFileID = 10000;
constexpr int32_t kLowestInt32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighestInt32 = std::numeric_limits<int32_t>::max();

} // namespace

Remapper::Remapper()
    : m_Pool(false, "Remapper pool", kMapNodeBlockSize<KeyIndex::value_type>, kPoolBubbleSize, kMemPoolAlloc),
      m_KeyIndex(KeyIndex::allocator_type(m_Pool)) {
    // Neither table ever holds these: keys without file and the null ID are answered before any
    // lookup, and the maps hand out only positive even IDs.
    m_IDByKey.set_empty_key(FileObjectKey{-1, 0});
    m_IDByKey.set_deleted_key(FileObjectKey{-1, 1});
    m_KeyByID.set_empty_key(0);
    m_KeyByID.set_deleted_key(-1);
}

Remapper::~Remapper() = default;

int32_t Remapper::GetOrCreateInstanceID(const FileObjectKey& key) {
    if (key.serializedFileIndex == -1)
        return 0;
    if (IsRangeKey(key))
        return m_RangeStart + 2 * key.pathID;
    const auto found = m_IDByKey.find(key);
    if (found != m_IDByKey.end())
        return found->second;
    if (!AdvanceHighestID(2))
        return 0;
    m_IDByKey.insert({key, m_HighestID});
    m_KeyByID.insert({m_HighestID, key});
    m_KeyIndex.emplace(key, m_HighestID);
    return m_HighestID;
}

bool Remapper::InstanceIDToFileObjectKey(int32_t instanceID, FileObjectKey& key) const {
    // An odd ID inside the block names the object of the even ID below it.
    if (IsInRange(instanceID)) {
        key = FileObjectKey{m_RangeFile, (instanceID - m_RangeStart) / 2};
        return true;
    }
    const auto found = m_KeyByID.find(instanceID);
    if (found == m_KeyByID.end()) {
        key = FileObjectKey{};
        return false;
    }
    key = found->second;
    return true;
}

void Remapper::RemoveFile(int32_t fileIndex, std::vector<int32_t>& removedIDs) {
    const auto [begin, end] = FileEntries(fileIndex);
    for (auto entry = begin; entry != end; ++entry) {
        m_IDByKey.erase(entry->first);
        m_KeyByID.erase(entry->second);
        removedIDs.push_back(entry->second);
    }
    m_KeyIndex.erase(begin, end);
}

void Remapper::RemoveInstanceID(int32_t instanceID) {
    const auto found = m_KeyByID.find(instanceID);
    if (found == m_KeyByID.end())
        return;
    m_IDByKey.erase(found->second);
    m_KeyIndex.erase(found->second);
    m_KeyByID.erase(found);
}

void Remapper::GetLoadedInstanceIDsOfFile(int32_t fileIndex, std::set<int32_t>& loadedIDs) const {
    const auto [begin, end] = FileEntries(fileIndex);
    for (auto entry = begin; entry != end; ++entry) {
        if (FindObjectInIDMapLocked(entry->second) != nullptr)
            loadedIDs.insert(entry->second);
    }
}

void Remapper::ReserveFileInstanceIDs() {
    if (m_HighestID < kFirstSeparatedFileID)
        m_HighestID = kFirstSeparatedFileID;
}

bool Remapper::ReserveRange(int32_t fileIndex, int32_t highestPathID) {
    const int64_t blockSpan = 2 * static_cast<int64_t>(highestPathID > 0 ? highestPathID : 0);
    if (!AdvanceHighestID(2 + blockSpan))
        return false;
    m_RangeEnd = m_HighestID;
    m_RangeStart = static_cast<int32_t>(m_RangeEnd - blockSpan);
    m_RangeFile = fileIndex;
    return true;
}

void Remapper::ReleaseRange() {
    m_RangeStart = 0;
    m_RangeEnd = 0;
    m_RangeFile = -1;
}

bool Remapper::IsInRange(int32_t instanceID) const {
    return m_RangeFile != -1 && instanceID >= m_RangeStart && instanceID <= m_RangeEnd;
}

std::pair<Remapper::KeyIndex::const_iterator, Remapper::KeyIndex::const_iterator>
Remapper::FileEntries(int32_t fileIndex) const {
    return {m_KeyIndex.lower_bound(FileObjectKey{fileIndex, kLowestInt32}),
            m_KeyIndex.upper_bound(FileObjectKey{fileIndex, kHighestInt32})};
}

// Keys of the block's file outside the block (negative path IDs, or objects above the path ID the
// block was reserved for) would compute IDs that the maps hand out, or that belong to no file.
bool Remapper::IsRangeKey(const FileObjectKey& key) const {
    return m_RangeFile != -1 && key.serializedFileIndex == m_RangeFile && key.pathID >= 0 &&
           key.pathID <= (m_RangeEnd - m_RangeStart) / 2;
}

bool Remapper::AdvanceHighestID(int64_t step) {
    const int64_t next = static_cast<int64_t>(m_HighestID) + step;
    if (next > kHighestInt32) {
        ReportErrorFormat(0, "Out of instance IDs: %lld more requested above %d",
                          static_cast<long long>(step), m_HighestID);
        return false;
    }
    m_HighestID = static_cast<int32_t>(next);
    return true;
}

} // namespace Orvex
