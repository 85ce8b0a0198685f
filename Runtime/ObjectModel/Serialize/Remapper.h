// Runtime/ObjectModel/Serialize/Remapper.h
#pragma once
#include "Runtime/Core/Memory/BlockPool.h"
#include "Runtime/Core/Memory/DenseHashAllocator.h"
#include "Runtime/ObjectModel/Serialize/PoolNodeAllocator.h"

#include <sparsehash/dense_hash_map>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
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
    // The tables index by the low bits of a hash, where dense even IDs and the keys of one file
    // would crowd together: both are mixed through a 64-bit multiply first.
    static size_t MixBits(uint64_t bits) {
        bits ^= bits >> 32;
        bits *= 0xD6E8FEB86659FD93ull;
        return static_cast<size_t>(bits ^ (bits >> 32));
    }
    struct InstanceIDHash {
        size_t operator()(int32_t instanceID) const { return MixBits(static_cast<uint32_t>(instanceID)); }
    };
    struct KeyHash {
        size_t operator()(const FileObjectKey& key) const {
            return MixBits(uint64_t{static_cast<uint32_t>(key.serializedFileIndex)} << 32 |
                           static_cast<uint32_t>(key.pathID));
        }
    };

    // Both directions are looked up in hash tables. The ordered index holds the same pairs again
    // for the walks over one file's keys, which visit them in key order; its nodes come from the
    // remapper's pool.
    using IDByKey = google::dense_hash_map<FileObjectKey, int32_t, KeyHash, std::equal_to<FileObjectKey>,
                                           DenseHashAllocator<std::pair<const FileObjectKey, int32_t>>>;
    using KeyByID = google::dense_hash_map<int32_t, FileObjectKey, InstanceIDHash, std::equal_to<int32_t>,
                                           DenseHashAllocator<std::pair<const int32_t, FileObjectKey>>>;
    using KeyIndex = std::map<FileObjectKey, int32_t, std::less<FileObjectKey>,
                              PoolNodeAllocator<std::pair<const FileObjectKey, int32_t>>>;

    std::pair<KeyIndex::const_iterator, KeyIndex::const_iterator> FileEntries(int32_t fileIndex) const;
    bool IsRangeKey(const FileObjectKey& key) const;
    // Moves the highest ID on by a step; false, reported, when that would pass the largest int32.
    bool AdvanceHighestID(int64_t step);

    BlockPool m_Pool;
    KeyIndex m_KeyIndex;
    IDByKey m_IDByKey;
    KeyByID m_KeyByID;
    int32_t m_HighestID = 0;
    int32_t m_RangeStart = 0;
    int32_t m_RangeEnd = 0;
    int32_t m_RangeFile = -1;
};

} // namespace Orvex
