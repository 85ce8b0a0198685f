// Runtime/NavMesh/Tests/NavMeshTestObjects.h
#pragma once
// The navmesh assets of the area's tests and a terrain that answers fixed heights.
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/Terrain/ITerrainManager.h"

#include <vector>

namespace Orvex {

// Registers the engine classes and the navmesh asset (once).
void EnsureNavMeshTestClasses();
// A navmesh asset with an instance ID and the given mesh data; destroy with DestroySingleObject.
NavMesh* NewNavMeshAsset(const std::vector<uint8_t>& meshData);

// Answers `height` plus the heightmap's y for one terrain data object, inside x and z of 0 to 100.
class FixedHeightTerrain : public ITerrainManager {
public:
    FixedHeightTerrain(int32_t terrainDataID, float height) : m_TerrainDataID(terrainDataID), m_Height(height) {}
    bool GetInterpolatedHeight(Object* terrainData, const Vector3f& heightmapPosition, const Vector3f& point,
                               float& height) const override;

private:
    int32_t m_TerrainDataID;
    float m_Height;
};

} // namespace Orvex
