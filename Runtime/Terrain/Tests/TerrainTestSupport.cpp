/*
 * Builds a terrain data object for tests: it is produced and given an instance ID, then its
 * heightmap is reset and filled, and the object is returned by reference.
 */
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include "Runtime/Terrain/TerrainData.h"

namespace Orvex {

TerrainData& MakeTerrainData(int32_t levels, const Vector3f& scale,
                             const std::function<int16_t(int32_t, int32_t)>& height) {
    auto* data = static_cast<TerrainData*>(Object::AllocateNextInstanceID(
        ProduceObject<TerrainData>(kMemBaseObject, kCreateObjectDefault)));
    Heightmap& heightmap = data->GetHeightmap();
    heightmap.Reset(levels, scale);
    if (height)
        for (int32_t x = 0; x < heightmap.GetWidth(); ++x)
            for (int32_t z = 0; z < heightmap.GetHeight(); ++z)
                heightmap.SetHeightValue(x, z, height(x, z));
    // Comes after the fill, as patches computed before it would not cover the heights just
    // written.
    heightmap.RecomputeInvalidPatches();
    return *data;
}

} // namespace Orvex
