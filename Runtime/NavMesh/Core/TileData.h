// Runtime/NavMesh/Core/TileData.h
#pragma once
#include "Runtime/NavMesh/Core/NavMeshTypes.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// The records of a navmesh tile block and of a saved tile set. Blocks are read in place, so these
// structs are the stored little-endian layout itself; every record keeps a multiple of 4 bytes.

constexpr uint32_t kTileMagic = 0x444E4156u;
constexpr int32_t kTileVersion = 13;
constexpr uint32_t kMeshSetMagic = 0x4D534554u;
constexpr int32_t kMeshSetVersion = 1;
constexpr int kMaxPolyVerts = 6;
constexpr uint16_t kExternalLink = 0x8000;
constexpr uint32_t kNullLink = 0xFFFFFFFFu;
constexpr uint8_t kInsideTile = 0xFF;
constexpr uint32_t kTileFlagNoDetail = 1;
constexpr uint8_t kPolyTypeGround = 0;
constexpr uint8_t kPolyTypeOffMesh = 1;
constexpr uint8_t kOffMeshBothWays = 1;

struct TileHeader {
    uint32_t magic;
    int32_t version;
    int32_t x;
    int32_t y;
    int32_t layer;
    uint32_t userValue;
    int32_t polyCount;
    int32_t vertCount;
    int32_t linkCapacity;
    int32_t detailMeshCount;
    int32_t detailVertCount;
    int32_t detailTriCount;
    int32_t boundsNodeCount;
    int32_t offMeshConCount;
    int32_t offMeshBase;
    uint32_t tileFlags;
    float agentHeight;
    float agentRadius;
    float climbHeight;
    float boundsMin[3];
    float boundsMax[3];
    float boundsQuantFactor;
};

struct TilePolygon {
    uint32_t firstLink;
    uint16_t verts[kMaxPolyVerts];
    uint16_t neighbours[kMaxPolyVerts];
    uint32_t flags;
    uint8_t vertCount;
    uint8_t areaAndType;
    uint8_t padding[2];

    uint8_t area() const { return areaAndType & 0x3F; }
    uint8_t type() const { return uint8_t(areaAndType >> 6); }
};

struct TileLink {
    dtPolyHandle target;
    uint32_t next;
    uint8_t edge;
    uint8_t side;
    uint8_t spanStart;
    uint8_t spanEnd;
};

struct TileDetailMesh {
    uint32_t vertBase;
    uint32_t triBase;
    uint16_t vertCount;
    uint16_t triCount;
};

struct TileDetailTriangle {
    uint16_t verts[3];
    uint16_t edgeFlags;
};

struct TileBoundsNode {
    uint16_t boundsMin[3];
    uint16_t boundsMax[3];
    int32_t index;
};

struct TileOffMeshConnection {
    float start[3];
    float end[3];
    float radius;
    float costOverride;
    uint16_t poly;
    uint8_t flags;
    uint8_t side;
    uint32_t userId;
};

struct NavMeshInitParams {
    float origin[3];
    float tileWidth;
    float tileHeight;
    int32_t tileCapacity;
    int32_t polysPerTile;
};

struct MeshSetHeader {
    uint32_t magic;
    int32_t version;
    int32_t tileCount;
    NavMeshInitParams params;
};

static_assert(sizeof(TileHeader) == 104);
static_assert(sizeof(TilePolygon) == 36);
static_assert(sizeof(TileLink) == 12);
static_assert(sizeof(TileDetailMesh) == 12);
static_assert(sizeof(TileDetailTriangle) == 8);
static_assert(sizeof(TileBoundsNode) == 16);
static_assert(sizeof(TileOffMeshConnection) == 40);
static_assert(sizeof(NavMeshInitParams) == 28);
static_assert(sizeof(MeshSetHeader) == 40);
static_assert(offsetof(TileHeader, climbHeight) == 72 && offsetof(TileHeader, boundsQuantFactor) == 100);

// The opposite of grid side s (0 is +x, counting towards +z).
inline int oppositeSide(int side) { return (side + 4) & 7; }

// Checks every count, range and index a reader of the block relies on, so that nothing it points
// at lies outside `size` bytes: success, or failure with the wrong-magic, wrong-version or
// invalid-parameter detail. Detail triangle corners are left to their readers (see below).
dtResult validateTileData(const uint8_t* data, int32_t size);

} // namespace Orvex
