// Runtime/Core/Utilities/ITerrainManager.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class Heightmap;
struct AABB;
struct SceneNode;
class Object;
class TerrainInstance;

namespace Kit {
class HeightField;
} // namespace Kit

// The terrain module's interface, registered by its terrain manager at start-up (SetITerrainManager)
// so that physics, navigation and cameras reach terrain without linking to it.
class ITerrainManager {
public:
    virtual ~ITerrainManager() = default;

    // The heightmap's kit height field, made on first use; null without physics.
    virtual Kit::HeightField* GetHeightField(Heightmap& heightmap) = 0;
    // The kit material index of the heightmap's default physic material, 0 without one.
    virtual int32_t GetMaterialIndex(const Heightmap& heightmap) = 0;
    virtual Vector3f GetTerrainSize(const Heightmap& heightmap) = 0;
    // The world height of a terrain data placed at the terrain position, under the world
    // position; false for anything but a terrain data or outside it. Navigation samples through it.
    virtual bool GetInterpolatedHeight(const Object* terrainData, const Vector3f& terrainPosition,
                                       const Vector3f& worldPosition, float& height) = 0;
    // The terrain's part of the current camera's culling.
    virtual void CullAllTerrains(uint32_t cullingMask) = 0;
    virtual void SetLightmapIndexOnAllTerrains(int32_t lightmapIndex) = 0;
    virtual void AddTerrainAndSetActive(TerrainInstance* terrain) = 0;
    virtual void RemoveTerrain(TerrainInstance* terrain) = 0;
    virtual TerrainInstance* GetActiveTerrain() = 0;
    virtual const std::vector<TerrainInstance*>& GetActiveTerrains() = 0;
    virtual void UnloadTerrainsFromGfxDevice() = 0;
    virtual void ReloadTerrainsToGfxDevice() = 0;
    // Appends the current camera's near tree renderers, so that they are culled with the scene's.
    virtual void CollectTreeRenderers(std::vector<SceneNode>& nodes, std::vector<AABB>& bounds) = 0;
};

} // namespace Orvex
