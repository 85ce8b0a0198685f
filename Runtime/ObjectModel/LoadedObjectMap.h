// Runtime/ObjectModel/LoadedObjectMap.h
#pragma once
#include "Runtime/Core/Memory/DenseHashAllocator.h"

#include <sparsehash/dense_hash_map>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace Orvex {

class Object;

// Instance ID → object for every object in memory, and the counter that hands out run-time IDs.
// Open addressing sized so that loading large scenes does not rehash repeatedly. Takes no lock:
// the loaded-object map lock guards it.
class LoadedObjectMap {
public:
    static constexpr int32_t kEmptyKey = -1;
    static constexpr int32_t kDeletedKey = -2;
    static constexpr size_t kInitialBucketCount = 131072;

    LoadedObjectMap();

    // Null when the ID is not in the map.
    Object* Find(int32_t instanceID) const;
    // Keeps an existing entry: false when the ID is present already or is one of the map's keys.
    bool Insert(int32_t instanceID, Object* object);
    // Removes the entry only when it is this object's.
    void Erase(int32_t instanceID, const Object* object);
    size_t GetSize() const { return m_Map.size(); }
    size_t GetBucketCount() const { return m_Map.bucket_count(); }

    template <class Function>
    void ForEach(Function&& function) const {
        for (const auto& entry : m_Map)
            function(entry.first, entry.second);
    }

    // Run-time IDs are negative and even, from -12 downwards; never one twice.
    int32_t NextRuntimeInstanceID();
    // Run-time IDs continue at -10002 unless they are below that already.
    void ReserveRuntimeInstanceIDs();

private:
    using Map = google::dense_hash_map<int32_t, Object*, std::hash<int32_t>, std::equal_to<int32_t>,
                                       DenseHashAllocator<std::pair<const int32_t, Object*>>>;

    Map m_Map;
    int32_t m_LowestRuntimeInstanceID = -10;
};

} // namespace Orvex
