// Runtime/Terrain/Tests/TerrainTestSupport.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>
#include <functional>

namespace Orvex {

class TerrainData;

// The physics test classes with the terrain data and terrain collider, registered once.
void RegisterTerrainTestClasses();
// The camera test classes with the terrain data, registered once; for the rendering tests, which
// run in a program of their own.
void RegisterTerrainRenderTestClasses();

// A terrain data with an instance ID: 16 * 2^levels + 1 samples a side, each set to
// height(x, z) (a sample value), with its patches computed. Destroy it with DestroySingleObject.
TerrainData& MakeTerrainData(int32_t levels, const Vector3f& scale,
                             const std::function<int16_t(int32_t, int32_t)>& height = {});

} // namespace Orvex
