// Assets/race/car/TerrainType.h
#pragma once
// The surface kinds under a car, set by the terrain zones; 0 to 6 index the cars' per-terrain
// tables (dust, skid sound).
#include <cstdint>

namespace Game {

enum class TerrainType : int32_t { None = 0, Asphalt = 1, Sand = 2, Dirt = 3, Snow = 4, Water = 5, Electronic = 6, Max = 7 };

// Sand, snow and water take the grip and top-speed penalty.
inline bool IsPenaltyTerrain(TerrainType terrain) {
    return terrain == TerrainType::Sand || terrain == TerrainType::Snow || terrain == TerrainType::Water;
}

} // namespace Game
