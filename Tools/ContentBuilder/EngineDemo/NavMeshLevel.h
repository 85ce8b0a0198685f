// Tools/ContentBuilder/EngineDemo/NavMeshLevel.h
#pragma once
// The demo level's baked navigation mesh: a 2 x 2-tile grid, written by the tile writer as the
// project has no baker; loading the level builds its runtime navmesh, query and height source.

namespace Orvex {

class Object;

// Tiles of 8 units with 4 x 4 cells each, from the origin along +x and +z; the caller owns it.
Object* ProduceDemoNavMesh();

} // namespace Orvex
