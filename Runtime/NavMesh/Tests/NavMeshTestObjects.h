// Runtime/NavMesh/Tests/NavMeshTestObjects.h
#pragma once
// The navmesh assets of the area's tests and a terrain that answers fixed heights.
#include "Runtime/Core/Utilities/ITerrainManager.h"
#include "Runtime/NavMesh/NavMesh.h"

#include <vector>

namespace Orvex {

// Registers the engine classes and navigation's, and starts the navigation manager (once).
void EnsureNavMeshTestClasses();
// A navmesh asset with an instance ID and the given mesh data; destroy with DestroySingleObject.
NavMesh* NewNavMeshAsset(const std::vector<uint8_t>& meshData);

// Answers `height` plus the heightmap's y for one terrain data object, inside x and z of 0 to 100.
class FixedHeightTerrain : public ITerrainManager {
public:
    FixedHeightTerrain(int32_t terrainDataID, float height) : m_TerrainDataID(terrainDataID), m_Height(height) {}
    bool GetInterpolatedHeight(const Object* terrainData, const Vector3f& heightmapPosition, const Vector3f& point,
                               float& height) override;
    // Navigation asks for nothing else.
    Kit::HeightField* GetHeightField(Heightmap&) override { return nullptr; }
    int32_t GetMaterialIndex(const Heightmap&) override { return 0; }
    Vector3f GetTerrainSize(const Heightmap&) override { return Vector3f(); }
    void CullAllTerrains(uint32_t) override {}
    void CollectTreeRenderers(std::vector<SceneNode>&, std::vector<AABB>&) override {}
    void SetLightmapIndexOnAllTerrains(int32_t) override {}
    void AddTerrainAndSetActive(TerrainInstance*) override {}
    void RemoveTerrain(TerrainInstance*) override {}
    TerrainInstance* GetActiveTerrain() override { return nullptr; }
    const std::vector<TerrainInstance*>& GetActiveTerrains() override { return m_NoTerrains; }
    void UnloadTerrainsFromGfxDevice() override {}
    void ReloadTerrainsToGfxDevice() override {}

private:
    int32_t m_TerrainDataID;
    float m_Height;
    std::vector<TerrainInstance*> m_NoTerrains;
};

} // namespace Orvex
