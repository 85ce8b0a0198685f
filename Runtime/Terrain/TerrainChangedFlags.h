// Runtime/Terrain/TerrainChangedFlags.h
#pragma once

namespace Orvex {

// What changed in a terrain data, as "OnTerrainChanged" carries it to the data's users.
enum TerrainChangedFlags : int {
    kTerrainNoChange = 0,
    kTerrainHeightmap = 1,
    kTerrainTreeInstances = 2,
    kTerrainDelayedHeightmapUpdate = 4,
    kTerrainFlushEverythingImmediately = 8,
    kTerrainRemoveDirtyDetailsImmediately = 16,
    kTerrainWillBeDestroyed = 256,
};

} // namespace Orvex
