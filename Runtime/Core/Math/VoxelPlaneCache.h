// Runtime/Core/Math/VoxelPlaneCache.h
#pragma once
// Per voxel cell and main direction, the result of an earlier collision query (a plane and two
// integers), so particles crossing the same cell the same way reuse it. One owner, no lock.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DenseHashAllocator.h"

#include <sparsehash/dense_hash_map>

#include <cstdint>
#include <functional>
#include <optional>

namespace Orvex {

struct VoxelPlaneEntry {
    float plane[4];
    int32_t a;
    int32_t b;
};
static_assert(sizeof(VoxelPlaneEntry) == 24, "the cache's buckets are 32 bytes");

class VoxelPlaneCache {
public:
    VoxelPlaneCache();

    // False when the cell cannot be keyed (outside int32) or its key is a marker of the map.
    bool Add(const Vector3f& position, const Vector3f& direction, const float plane[4], int32_t a, int32_t b,
             float cellSize);
    // False, the outputs untouched, when nothing is cached for the cell and face.
    bool Find(const Vector3f& position, const Vector3f& direction, float plane[4], int32_t& a, int32_t& b,
              float cellSize) const;

    static int FaceIndex(const Vector3f& direction);

    size_t GetCount() const { return m_Map.size(); }
    void Clear() { m_Map.clear(); }

private:
    std::optional<uint64_t> MakeKey(const Vector3f& position, const Vector3f& direction, float cellSize) const;

    using Map = google::dense_hash_map<uint64_t, VoxelPlaneEntry, std::hash<uint64_t>, std::equal_to<uint64_t>,
                                       DenseHashAllocator<std::pair<const uint64_t, VoxelPlaneEntry>>>;
    Map m_Map;
    uint64_t m_EmptyKey;
    uint64_t m_DeletedKey;
};

} // namespace Orvex
