// Runtime/Terrain/ITerrainManager.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

namespace Orvex {

class Heightmap;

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
    // The height at normalized (u, v), relative to the terrain's position; navigation samples
    // terrain heights through it.
    virtual float GetInterpolatedHeight(const Heightmap& heightmap, float u, float v) = 0;
};

} // namespace Orvex
