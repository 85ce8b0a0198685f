// Runtime/NavMesh/Carving/CarvedTileBuilder.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/NavMesh/Carving/CarveHull.h"

#include <cstdint>

namespace Orvex {

class CarveMesh;
class dtNavMesh;
struct dtMeshTile;

// The most polygons a carved tile may hold.
constexpr int32_t kMaxCarvedTilePolygons = 4096;

// The hull of one obstacle box (columns X, Y, Z of the transform are its scaled axes, elements
// 12-14 its position) grown by the agent's radius and height, relative to the tile centre; false
// for a box with a degenerate axis.
bool BuildCarveHull(const Matrix4x4f& transform, const Vector3f& halfSize, const MinMaxAABB& worldBounds,
                    const Vector3f& centre, float agentRadius, float agentHeight, CarveHull& hull);

// Rebuilds the slot's tile, just restored to its saved state, with the k obstacle boxes cut out,
// under the same handle. Whenever the build fails the restored tile stays.
void BuildCarvedTile(dtMeshTile* tile, dtNavMesh& navMesh, int32_t k, const Matrix4x4f* transforms,
                     const Vector3f* halfSizes, const MinMaxAABB* worldBounds);

// The tile data block of a finished carve mesh over the saved tile; null (size 0) beyond 4096
// polygons or when memory runs out.
uint8_t* WriteCarvedTileData(int32_t& size, const CarveMesh& mesh, const dtMeshTile& tile, const Vector3f& centre);

} // namespace Orvex
