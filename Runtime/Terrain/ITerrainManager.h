// Runtime/Terrain/ITerrainManager.h
#pragma once

namespace Orvex {

class Object;
struct Vector3f;

// The terrain module's interface, registered by its terrain manager at start-up (SetITerrainManager)
// so that cameras and terrain code reach terrain without linking to it. Its operations are the
// terrain module's.
class ITerrainManager {
public:
    virtual ~ITerrainManager() = default;

    // The interpolated heightmap height at a point plus the y of the heightmap's world position;
    // false when the object is not terrain data or the point lies outside the heightmap in x or z.
    // Only reads, so navigation may ask it from worker threads.
    virtual bool GetInterpolatedHeight(Object* /*terrainData*/, const Vector3f& /*heightmapPosition*/,
                                       const Vector3f& /*point*/, float& /*height*/) const {
        return false;
    }
};

} // namespace Orvex
