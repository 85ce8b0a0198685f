// Runtime/NavMesh/Core/TileData.cpp
#include "Runtime/NavMesh/Core/TileData.h"

#include <cstring>

namespace Orvex {

namespace {

// Decides whether a tile block can be read in place, going from the cheapest check to the deepest:
// magic and version, header size and alignment, counts and total size, then the records. The order
// matters, because record positions are worked out from the counts and may be followed only once
// those are known to fit. The helpers each take one kind of record, stop at the first bad one, and
// have it reported as an invalid parameter.
bool validNeighbourCode(uint16_t code, int32_t groundCount) {
    if (code == 0)
        return true;
    // The low byte is a grid side from 0 to 7 and bits 8 to 14 must be clear: 0x8004 passes,
    // 0x8008 and 0x8104 do not.
    if (code & kExternalLink)
        return (code & 0x7F00) == 0 && (code & 0xFF) <= 7;
    // Other codes are a ground polygon's index plus one: with 4 ground polygons, 1 to 4 pass and 5
    // does not.
    return int32_t(code) - 1 < groundCount;
}

bool validPolygons(const TileHeader& header, const TilePolygon* polys) {
    for (int32_t i = 0; i < header.polyCount; ++i) {
        const TilePolygon& poly = polys[i];
        // Ground polygons come first and off-mesh ones fill the rest, so the index alone fixes the
        // type a record must have.
        const bool ground = i < header.offMeshBase;
        if (poly.type() != (ground ? kPolyTypeGround : kPolyTypeOffMesh) || poly.area() >= 32)
            return false;
        if (ground ? (poly.vertCount < 3 || poly.vertCount > kMaxPolyVerts) : poly.vertCount != 2)
            return false;
        for (int k = 0; k < poly.vertCount; ++k) {
            if (poly.verts[k] >= header.vertCount)
                return false;
            if (ground && !validNeighbourCode(poly.neighbours[k], header.offMeshBase))
                return false;
        }
    }
    return true;
}

bool validDetailMeshes(const TileHeader& header, const TileDetailMesh* meshes) {
    // Ground polygons must not outnumber the detail meshes.
    if (header.detailMeshCount < header.offMeshBase)
        return false;
    for (int32_t i = 0; i < header.detailMeshCount; ++i) {
        const TileDetailMesh& mesh = meshes[i];
        // Added in 64 bits, since a base near the 32-bit limit would otherwise wrap round to a
        // small sum and pass.
        if (uint64_t(mesh.vertBase) + mesh.vertCount > uint64_t(header.detailVertCount) ||
            uint64_t(mesh.triBase) + mesh.triCount > uint64_t(header.detailTriCount))
            return false;
    }
    return true;
}

bool validBoundsTree(const TileHeader& header, const TileBoundsNode* nodes) {
    for (int32_t i = 0; i < header.boundsNodeCount; ++i) {
        const int32_t index = nodes[i].index;
        // An index of 0 or more is a ground polygon. A negative one is a distance forward that may
        // reach the end of the array but not pass it: among 5 nodes, node 2 may hold -3 (2 + 3 =
        // 5) but not -4.
        if (index >= 0 ? index >= header.offMeshBase
                       : int64_t(i) - int64_t(index) > int64_t(header.boundsNodeCount))
            return false;
    }
    return true;
}

bool validOffMeshConnections(const TileHeader& header, const TileOffMeshConnection* cons) {
    for (int32_t i = 0; i < header.offMeshConCount; ++i) {
        // Connection i belongs to polygon offMeshBase + i, so either index can be had from the
        // other.
        if (cons[i].poly != header.offMeshBase + i)
            return false;
        if (cons[i].side > 7 && cons[i].side != kInsideTile)
            return false;
    }
    return true;
}

} // namespace

dtResult validateTileData(const uint8_t* data, int32_t size) {
    if (data == nullptr || size < int32_t(sizeof(uint32_t) * 2))
        return kNavFailure | kNavInvalidParam;
    uint32_t magic = 0;
    int32_t version = 0;
    // Copied out rather than read through a pointer, because the alignment is not checked until
    // later.
    std::memcpy(&magic, data, 4);
    if (magic != kTileMagic)
        return kNavFailure | kNavWrongMagic;
    std::memcpy(&version, data + 4, 4);
    if (version != kTileVersion)
        return kNavFailure | kNavWrongVersion;
    // Read in place: the block must hold its header and keep its records aligned.
    if (size < int32_t(sizeof(TileHeader)) || reinterpret_cast<uintptr_t>(data) % 4 != 0)
        return kNavFailure | kNavInvalidParam;
    const TileHeader& h = *reinterpret_cast<const TileHeader*>(data);
    const int32_t counts[] = {h.polyCount,       h.vertCount,      h.linkCapacity,
                              h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                              h.boundsNodeCount, h.offMeshConCount, h.offMeshBase};
    // Done before the sum, where a negative count could cancel out a large one.
    for (int32_t count : counts)
        if (count < 0)
            return kNavFailure | kNavInvalidParam;
    const int64_t total = int64_t(sizeof(TileHeader)) + 12 * int64_t(h.vertCount) + 36 * int64_t(h.polyCount) +
                          12 * int64_t(h.linkCapacity) + 12 * int64_t(h.detailMeshCount) +
                          12 * int64_t(h.detailVertCount) + 8 * int64_t(h.detailTriCount) +
                          16 * int64_t(h.boundsNodeCount) + 40 * int64_t(h.offMeshConCount);
    // A block longer than its records is accepted. Ground and off-mesh polygons must add up to
    // polyCount exactly.
    if (total > size || int64_t(h.offMeshBase) + h.offMeshConCount != h.polyCount)
        return kNavFailure | kNavInvalidParam;
    // Handles name polygons by a 16-bit field in links and nodes.
    if (h.polyCount > 0xFFFF || h.vertCount > 0xFFFF)
        return kNavFailure | kNavInvalidParam;
    // The record order here must stay the same as in dtNavMesh::pointIntoBlock, or other bytes
    // would be used than were checked.
    const uint8_t* cursor = data + sizeof(TileHeader) + 12 * size_t(h.vertCount);
    const auto* polys = reinterpret_cast<const TilePolygon*>(cursor);
    cursor += 36 * size_t(h.polyCount) + 12 * size_t(h.linkCapacity);
    const auto* detailMeshes = reinterpret_cast<const TileDetailMesh*>(cursor);
    cursor += 12 * size_t(h.detailMeshCount) + 12 * size_t(h.detailVertCount) + 8 * size_t(h.detailTriCount);
    const auto* nodes = reinterpret_cast<const TileBoundsNode*>(cursor);
    cursor += 16 * size_t(h.boundsNodeCount);
    const auto* cons = reinterpret_cast<const TileOffMeshConnection*>(cursor);
    if (!validPolygons(h, polys) || !validDetailMeshes(h, detailMeshes) || !validBoundsTree(h, nodes) ||
        !validOffMeshConnections(h, cons))
        return kNavFailure | kNavInvalidParam;
    return kNavSuccess;
}

} // namespace Orvex
