// Runtime/Terrain/ITerrainManager.h
#pragma once

namespace Orvex {

// The terrain module's interface, registered by its terrain manager at start-up (SetITerrainManager)
// so that cameras and terrain code reach terrain without linking to it. Its operations are the
// terrain module's.
class ITerrainManager {
public:
    virtual ~ITerrainManager() = default;
};

} // namespace Orvex
