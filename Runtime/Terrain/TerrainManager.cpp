#include "Runtime/Terrain/TerrainManager.h"

#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Terrain/Heightmap.h"

namespace Orvex {

Kit::HeightField* TerrainManager::GetHeightField(Heightmap& heightmap) {
    return heightmap.GetHeightField();
}

int32_t TerrainManager::GetMaterialIndex(const Heightmap& heightmap) {
    return heightmap.GetMaterialIndex();
}

Vector3f TerrainManager::GetTerrainSize(const Heightmap& heightmap) {
    return heightmap.GetSize();
}

float TerrainManager::GetInterpolatedHeight(const Heightmap& heightmap, float u, float v) {
    return heightmap.GetInterpolatedHeight(u, v);
}

const ModuleAreaDoors& GetTerrainDoors() {
    static const ModuleDoor doors[] = {{"ITerrainManager", &IsModuleInterfaceInstalled<ITerrainManager>}};
    static const ModuleAreaDoors area{"terrain", true, doors};
    return area;
}

} // namespace Orvex
