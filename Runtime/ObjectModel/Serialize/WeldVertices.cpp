/*
 * Finds repeated positions in one pass with a chained hash table and compacts the vertex list in
 * place. Heads and links hold the new numbers of kept vertices, so the table always refers to the
 * already compacted front of positions. The indices are rewritten last, through the finished
 * remap.
 */
#include "Runtime/ObjectModel/Serialize/WeldVertices.h"

#include "Runtime/Core/Memory/Allocation.h"

#include <bit>
#include <cstring>

namespace Orvex {

namespace {

// Kept vertices are numbered from 0, so -1 can mark both an empty bucket and the end of a chain.
constexpr int32_t kEnd = -1;

uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint32_t PositionHash(const Vector3f& p, uint32_t mask) {
    uint32_t h = (FloatBits(p.x) + 11u * FloatBits(p.y) - 17u * FloatBits(p.z)) & 0x7FFFFFFFu;
    // Small whole floats differ only in their high bits, so these are folded down before masking.
    // With mask 7 and y and z zero, x = 1 gives bucket 6 and x = 2 gives bucket 0; without the
    // shifts both would give 0.
    return (h ^ (h >> 12) ^ (h >> 22)) & mask;
}

bool SamePosition(const Vector3f& a, const Vector3f& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

// Vertex numbers are stored in 16 bits, so positions may hold at most 65536 entries.
bool WeldVertices(DynamicArray<Vector3f>& positions, DynamicArray<uint16_t>& indices,
                  DynamicArray<uint16_t>& remap) {
    const size_t n = positions.size();
    if (!remap.resize_uninitialized(n))
        return false;
    // A power of two lets the mask replace a division: 5 vertices give 8 buckets and mask 7.
    const size_t buckets = n <= 1 ? 1 : std::bit_ceil(n);
    // Heads and links in one block: buckets heads, then one link per kept vertex.
    auto* table = static_cast<int32_t*>(ORVEX_MALLOC(kMemPhysics, (buckets + n) * sizeof(int32_t)));
    if (table == nullptr)
        return false;
    int32_t* heads = table;
    int32_t* links = table + buckets;
    std::fill(table, table + buckets + n, kEnd);
    const uint32_t mask = uint32_t(buckets - 1);
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector3f position = positions[i];
        const uint32_t bucket = PositionHash(position, mask);
        int32_t match = heads[bucket];
        while (match != kEnd && !SamePosition(positions[size_t(match)], position))
            match = links[match];
        if (match != kEnd) {
            remap[i] = uint16_t(match);
            continue;
        }
        remap[i] = uint16_t(kept);
        // The kept count never exceeds i, so this never overwrites a vertex that is still to be
        // read.
        positions[kept] = position;
        links[kept] = heads[bucket];
        heads[bucket] = int32_t(kept);
        ++kept;
    }
    ORVEX_FREE(kMemPhysics, table);
    if (kept == n)
        return false;
    positions.resize_uninitialized(kept);
    // The old vertex count is the limit here; indices at or beyond it are left as they are.
    for (uint16_t& index : indices)
        if (index < n)
            index = remap[index];
    return true;
}

} // namespace Orvex
