// Runtime/Terrain/TerrainManager.h
#pragma once
#include "Runtime/Core/Utilities/ITerrainManager.h"

#include <vector>

namespace Orvex {

struct ModuleAreaDoors;

// The terrain module: the enabled terrains and the active one, and the terrain's part of every
// camera's culling. Installed as ITerrainManager by the terrain data class's start-up.
class TerrainManager : public ITerrainManager {
public:
    Kit::HeightField* GetHeightField(Heightmap& heightmap) override;
    int32_t GetMaterialIndex(const Heightmap& heightmap) override;
    Vector3f GetTerrainSize(const Heightmap& heightmap) override;
    bool GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition,
                               const Vector3f& worldPosition, float& height) override;
    void CullAllTerrains(uint32_t cullingMask) override;
    void SetLightmapIndexOnAllTerrains(int32_t lightmapIndex) override;
    void AddTerrainAndSetActive(TerrainInstance* terrain) override;
    void RemoveTerrain(TerrainInstance* terrain) override;
    TerrainInstance* GetActiveTerrain() override { return m_ActiveTerrain; }
    const std::vector<TerrainInstance*>& GetActiveTerrains() override { return m_EnabledTerrains; }
    void UnloadTerrainsFromGfxDevice() override;
    void ReloadTerrainsToGfxDevice() override {}
    void CollectTreeRenderers(std::vector<SceneNode>& nodes, std::vector<AABB>& bounds) override;

private:
    void PrepareTerrain(TerrainInstance& terrain);
    void ConnectNeighbors(TerrainInstance& terrain);
    void RenderTerrain(TerrainInstance& terrain);

    std::vector<TerrainInstance*> m_CulledTerrains;
    std::vector<TerrainInstance*> m_EnabledTerrains;
    TerrainInstance* m_ActiveTerrain = nullptr;
};

// The doors the terrain area fills, for the start-up report.
const ModuleAreaDoors& GetTerrainDoors();

} // namespace Orvex
