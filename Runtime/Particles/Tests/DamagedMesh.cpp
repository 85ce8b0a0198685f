/*
 * Damages a mesh by writing it to a record, locating its index list among the bytes, overwriting
 * one entry and reading the record back.
 */
#include "Runtime/Particles/Tests/DamagedMesh.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

bool ReadMeshWithIndex(Mesh& mesh, const std::vector<uint16_t>& indices, size_t position, uint16_t value, Mesh& read) {
    DynamicArray<uint8_t> bytes;
    if (position >= indices.size() || !WriteObjectRecord(mesh, bytes))
        return false;
    std::vector<uint8_t> stored(indices.size() * 2);
    std::memcpy(stored.data(), indices.data(), stored.size());
    // The first matching run of bytes is taken as the index list.
    uint8_t* at = std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end());
    if (at == bytes.end())
        return false;
    // Indices take two bytes each, so position 3 lies six bytes past the match.
    std::memcpy(at + 2 * position, &value, 2);
    return ReadObjectRecord(read, bytes);
}

} // namespace Orvex
