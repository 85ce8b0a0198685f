// Tools/ContentBuilder/EngineDemo/NavMeshLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/NavMeshLevel.h"

#include "Runtime/NavMesh/NavMesh.h"
#include "Tools/ContentBuilder/NavMesh/NavMeshTileWriter.h"

namespace Orvex {

Object* ProduceDemoNavMesh() {
    constexpr int32_t kTiles = 2, kCells = 4;
    constexpr float kTileSize = 8.0f;
    // The capacity and polygon counts come from the same constants as the loops below: 2 x 2 gives
    // 4 tiles, and 4 x 4 gives 16 polygons in each.
    NavMeshSetParams params;
    params.tileWidth = params.tileHeight = kTileSize;
    params.tileCapacity = kTiles * kTiles;
    params.polysPerTile = kCells * kCells;
    std::vector<NavMeshSetEntry> entries;
    // The handle takes the number of entries before the tile is added, and x runs fastest: tile
    // (1, 0) has index 1 and tile (0, 1) has index 2.
    for (int32_t ty = 0; ty < kTiles; ++ty)
        for (int32_t tx = 0; tx < kTiles; ++tx)
            entries.push_back({NavMeshSetTileHandle(params, uint32_t(entries.size())),
                               WriteNavMeshTile(MakeGridTile(tx, ty, kCells, kTileSize))});
    const std::vector<uint8_t> set = WriteNavMeshSet(params, entries);
    auto* mesh = static_cast<NavMesh*>(Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->SetName("DemoNavMesh");
    mesh->SetMeshData(set.data(), set.size());
    return mesh;
}

} // namespace Orvex
