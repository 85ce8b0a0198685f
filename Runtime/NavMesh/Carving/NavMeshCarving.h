// Runtime/NavMesh/Carving/NavMeshCarving.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

namespace Orvex {

class CarvingObstacle;
class dtNavMesh;

// One registered carving obstacle's shape as it was last taken.
struct CarvingObstacleRecord {
    Matrix4x4f transform;
    Vector3f halfSize;
    MinMaxAABB worldBounds;
    CarvingObstacle* owner;
};

// Keeps the navmesh's tiles carved by the registered obstacles: each frame the tiles a moved or
// removed obstacle touched are put back to their saved state and, while obstacles still overlap
// them, rebuilt from it with all of those obstacles cut out.
class NavMeshCarving {
public:
    NavMeshCarving();
    NavMeshCarving(const NavMeshCarving&) = delete;
    NavMeshCarving& operator=(const NavMeshCarving&) = delete;

    void AddObstacle(CarvingObstacle* obstacle, int32_t& handle);
    int32_t RemoveObstacle(int32_t& handle);
    // The frame's carving of `navMesh`, whose saved tiles are the set `savedTiles`; true when a
    // tile was restored or rebuilt. Without a navmesh nothing changes and work stays pending.
    bool Update(dtNavMesh* navMesh, const uint8_t* savedTiles, int32_t savedSize);

    size_t GetObstacleCount() const { return m_Obstacles.size(); }
    const CarvingObstacleRecord& GetRecord(size_t i) const { return m_Obstacles[i]; }
    size_t GetRestoreAreaCount() const { return m_RestoreAreas.size(); }

private:
    struct TileObstacles;

    void RefreshMovedObstacles(DynamicArray<int32_t>& moved);
    bool UpdateTiles(dtNavMesh& navMesh, const uint8_t* savedTiles, int32_t savedSize,
                     const DynamicArray<int32_t>& moved);
    int32_t ClassifyTile(const MinMaxAABB& tileBox, const DynamicArray<int32_t>& moved, TileObstacles& obstacles) const;
    void CollectTileObstacles(const MinMaxAABB& tileBox, TileObstacles& obstacles) const;

    DynamicArray<CarvingObstacleRecord> m_Obstacles;
    DynamicArray<MinMaxAABB> m_RestoreAreas;
};

// The carving order of two records: by position x, then z, then y, the larger box first.
bool CarvingObstacleLess(const CarvingObstacleRecord& a, const CarvingObstacleRecord& b);

} // namespace Orvex
