// Runtime/ObjectModel/Serialize/Remapper.h
#pragma once
#include "Runtime/Core/Memory/BlockPool.h"
#include "Runtime/ObjectModel/Serialize/PoolNodeAllocator.h"

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Orvex {

// The on-disk identity of an object: the persistent manager's index of its file (-1 = no file) and
// its path ID inside that file. Ordered by file first, so the keys of one file are contiguous.
struct FileObjectKey {
    int32_t serializedFileIndex = -1;
    int32_t pathID = 0;

    auto operator<=>(const FileObjectKey&) const = default;
};

// The table between instance IDs and (file, path ID) keys. Hands out the positive even IDs of
// objects known from files, never one twice, and holds one temporary block of IDs computed from
// the path IDs of a single file, so that a scene loaded into it costs no map entries.
// Takes no lock: the persistent manager's lock guards every use.
class Remapper {
public:
    Remapper();
    ~Remapper();
    Remapper(const Remapper&) = delete;
    Remapper& operator=(const Remapper&) = delete;

    // 0 for a key without file, and when the IDs are exhausted (reported).
    int32_t GetOrCreateInstanceID(const FileObjectKey& key);
    // False, with the key (-1, 0), for an ID neither in the block nor in the maps.
    bool InstanceIDToFileObjectKey(int32_t instanceID, FileObjectKey& key) const;
    // Appends the forgotten IDs; IDs of the block are not affected.
    void RemoveFile(int32_t fileIndex, std::vector<int32_t>& removedIDs);
    void RemoveInstanceID(int32_t instanceID);
    // Adds the mapped IDs of the file whose objects are in the loaded-object map.
    void GetLoadedInstanceIDsOfFile(int32_t fileIndex, std::set<int32_t>& loadedIDs) const;

    // Files' IDs continue at 10002 unless they are above that already; start-up only.
    void ReserveFileInstanceIDs();

    // Reserves the IDs of path IDs 0 to highestPathID of one file, the object with path ID p getting
    // the block's start + 2 × p. Given the file's highest path ID, every object of the file, loaded
    // or only referenced, falls inside the block; other keys of the file get IDs from the maps.
    // False, with nothing reserved, when the block would pass the largest instance ID (reported).
    bool ReserveRange(int32_t fileIndex, int32_t highestPathID);
    // The block's IDs stay used: the maps never hand them out.
    void ReleaseRange();
    bool IsInRange(int32_t instanceID) const;

    int32_t GetHighestID() const { return m_HighestID; }

private:
    // Both maps take their tree nodes from the remapper's pool.
    using KeyMap = std::map<FileObjectKey, int32_t, std::less<FileObjectKey>,
                            PoolNodeAllocator<std::pair<const FileObjectKey, int32_t>>>;
    using IDMap = std::map<int32_t, FileObjectKey, std::less<int32_t>,
                           PoolNodeAllocator<std::pair<const int32_t, FileObjectKey>>>;

    static constexpr size_t kNodeBlockSize = std::max(kMapNodeBlockSize<KeyMap::value_type>,
                                                       kMapNodeBlockSize<IDMap::value_type>);

    std::pair<KeyMap::const_iterator, KeyMap::const_iterator> FileEntries(int32_t fileIndex) const;
    bool IsRangeKey(const FileObjectKey& key) const;
    // Moves the highest ID on by a step; false, reported, when that would pass the largest int32.
    bool AdvanceHighestID(int64_t step);

    BlockPool m_Pool;
    KeyMap m_ByKey;
    IDMap m_ByID;
    int32_t m_HighestID = 0;
    int32_t m_RangeStart = 0;
    int32_t m_RangeEnd = 0;
    int32_t m_RangeFile = -1;
};

} // namespace Orvex
