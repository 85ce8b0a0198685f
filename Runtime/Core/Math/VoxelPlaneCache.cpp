// Runtime/Core/Math/VoxelPlaneCache.cpp
#include "Runtime/Core/Math/VoxelPlaneCache.h"

#include "Runtime/Core/Utilities/Hashing.h"

#include <cmath>
#include <cstring>

namespace Orvex {
namespace {

constexpr uint64_t kCellSeed = 0xdeadbeef186726FEull;
constexpr size_t kInitialBuckets = 32;
// The vertical cell is four times taller: particles mostly fall.
constexpr float kVerticalCellScale = 4.0f;

// The coordinates are written lowest byte first, so the hashed bytes do not depend on the
// machine's byte order. The face is mixed in after hashing and touches only the lowest three bits,
// which keeps the six faces of a cell apart.
uint64_t HashCell(const int32_t cell[3], int face) {
    uint8_t bytes[12];
    for (int axis = 0; axis < 3; ++axis) {
        const uint32_t value = static_cast<uint32_t>(cell[axis]);
        for (int i = 0; i < 4; ++i)
            bytes[axis * 4 + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    return ComputeMurmurHash64(bytes, sizeof(bytes), kCellSeed) ^ static_cast<uint32_t>(face);
}

// Floor of value / size as int32, or nothing when that is not a number or lies outside int32.
std::optional<int32_t> CellCoordinate(float value, float size) {
    // Floor, not truncation: -0.5 must land in cell -1, or the cells on both sides of zero would
    // merge into one.
    const float cell = std::floor(value / size);
    // Written as a negated range test so that NaN fails it too, for example from 0 / 0. The upper
    // bound is exclusive because 2147483648 does not fit int32, and converting it would be
    // undefined.
    if (!(cell >= -2147483648.0f && cell < 2147483648.0f))
        return std::nullopt;
    return static_cast<int32_t>(cell);
}

} // namespace

VoxelPlaneCache::VoxelPlaneCache() : m_Map(kInitialBuckets) {
    const int32_t emptyCell[3] = {2147483647, 2147483647, 2147483647};
    const int32_t deletedCell[3] = {0, 0, 0};
    m_EmptyKey = HashCell(emptyCell, 0);
    m_DeletedKey = HashCell(deletedCell, 0);
    // dense_hash_map needs its empty key before the first insertion and its deleted key before an
    // erase. Both are ordinary hash values, which is why MakeKey has to turn them away.
    m_Map.set_empty_key(m_EmptyKey);
    m_Map.set_deleted_key(m_DeletedKey);
}

// Ties go to x before y before z, and a component that is not positive takes the odd face. (0.2,
// -0.9, 0.3) gives 3, and the zero vector gives 1.
int VoxelPlaneCache::FaceIndex(const Vector3f& d) {
    const float a = std::fabs(d.x), b = std::fabs(d.y), c = std::fabs(d.z);
    if (a >= b && a >= c)
        return d.x > 0.0f ? 0 : 1;
    if (b >= c)
        return d.y > 0.0f ? 2 : 3;
    return d.z > 0.0f ? 4 : 5;
}

std::optional<uint64_t> VoxelPlaneCache::MakeKey(const Vector3f& position, const Vector3f& direction,
                                                 float cellSize) const {
    const std::optional<int32_t> x = CellCoordinate(position.x, cellSize);
    // With a cell size of 0.5 a height of 3 falls into cell 1, as 3 / 2 = 1.5, while an x of 3
    // falls into cell 6.
    const std::optional<int32_t> y = CellCoordinate(position.y, kVerticalCellScale * cellSize);
    const std::optional<int32_t> z = CellCoordinate(position.z, cellSize);
    if (!x || !y || !z)
        return std::nullopt;
    const int32_t cell[3] = {*x, *y, *z};
    const uint64_t key = HashCell(cell, FaceIndex(direction));
    // The map cannot hold its own markers; such an entry is simply never cached.
    if (key == m_EmptyKey || key == m_DeletedKey)
        return std::nullopt;
    return key;
}

bool VoxelPlaneCache::Add(const Vector3f& position, const Vector3f& direction, const float plane[4], int32_t a,
                          int32_t b, float cellSize) {
    const std::optional<uint64_t> key = MakeKey(position, direction, cellSize);
    if (!key)
        return false;
    // Creates the entry or reuses the present one, so a later result for the same cell and face
    // replaces the earlier one.
    VoxelPlaneEntry& entry = m_Map[*key];
    std::memcpy(entry.plane, plane, sizeof(entry.plane));
    entry.a = a;
    entry.b = b;
    return true;
}

bool VoxelPlaneCache::Find(const Vector3f& position, const Vector3f& direction, float plane[4], int32_t& a,
                           int32_t& b, float cellSize) const {
    // The cell size is not part of the key, only the cell numbers it leads to. Find must be given
    // the size that Add was given, and a change of size calls for Clear first.
    const std::optional<uint64_t> key = MakeKey(position, direction, cellSize);
    if (!key)
        return false;
    // A lookup with find leaves the map as it is on a miss, where the subscript used in Add would
    // insert an entry.
    const Map::const_iterator found = m_Map.find(*key);
    if (found == m_Map.end())
        return false;
    std::memcpy(plane, found->second.plane, sizeof(found->second.plane));
    a = found->second.a;
    b = found->second.b;
    return true;
}

} // namespace Orvex
