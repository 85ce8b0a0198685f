// Runtime/Terrain/TerrainManager.h
#pragma once
#include "Runtime/Terrain/ITerrainManager.h"

namespace Orvex {

struct ModuleAreaDoors;

// The terrain module: installed as ITerrainManager by the terrain data class's start-up.
class TerrainManager : public ITerrainManager {
public:
    Kit::HeightField* GetHeightField(Heightmap& heightmap) override;
    int32_t GetMaterialIndex(const Heightmap& heightmap) override;
    Vector3f GetTerrainSize(const Heightmap& heightmap) override;
    float GetInterpolatedHeight(const Heightmap& heightmap, float u, float v) override;
};

// The doors the terrain area fills, for the start-up report.
const ModuleAreaDoors& GetTerrainDoors();

} // namespace Orvex
