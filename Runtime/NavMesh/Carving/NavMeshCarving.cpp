// Runtime/NavMesh/Carving/NavMeshCarving.cpp
#include "Runtime/NavMesh/Carving/NavMeshCarving.h"

#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/NavMesh/Carving/CarvedTileBuilder.h"
#include "Runtime/NavMesh/Carving/CarvingObstacle.h"
#include "Runtime/NavMesh/Core/TileData.h"
#include "Runtime/NavMesh/Core/dtMeshTile.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex {

// Carving runs in two stages on each update. First the registered obstacles are polled: one that
// needs it has its old bounds queued as a restore area, and its record is overwritten with the new
// shape. Then every loaded tile is tested against the refreshed obstacles and the queued areas,
// and a tile that is hit is restored and, if obstacles still lie over it, cut again with all of
// them. Removing an obstacle only queues its bounds, so its hole closes at the next update. The
// three arrays here run in parallel: one index is one obstacle in each.
struct NavMeshCarving::TileObstacles {
    std::vector<MinMaxAABB> bounds;
    std::vector<Vector3f> halfSizes;
    std::vector<Matrix4x4f> transforms;
};

namespace {

AABB centreExtentOf(const MinMaxAABB& box) { return AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f); }

bool overlaps(const MinMaxAABB& a, const MinMaxAABB& b) { return IntersectAABBAABB(centreExtentOf(a), centreExtentOf(b)); }

// The tile widened by the agent radius sideways and upwards, not downwards.
MinMaxAABB tileBoxOf(const TileHeader& header) {
    // The carve hull is grown by the agent radius, so an obstacle standing just beside a tile can
    // still cut its edge and has to be found.
    const float r = header.agentRadius;
    return MinMaxAABB(Vector3f(header.boundsMin[0] - r, header.boundsMin[1], header.boundsMin[2] - r),
                      Vector3f(header.boundsMax[0] + r, header.boundsMax[1] + r, header.boundsMax[2] + r));
}

// A NaN compares false both ways in CarvingObstacleLess and would look equal to every other value,
// which breaks the ordering std::sort requires.
bool isFiniteRecord(const CarvingObstacleRecord& record) {
    for (float value : record.transform.m_Data)
        if (!std::isfinite(value))
            return false;
    return std::isfinite(record.halfSize.x) && std::isfinite(record.halfSize.y) && std::isfinite(record.halfSize.z);
}

} // namespace

bool CarvingObstacleLess(const CarvingObstacleRecord& a, const CarvingObstacleRecord& b) {
    const float* pa = &a.transform.m_Data[12];
    const float* pb = &b.transform.m_Data[12];
    // The axes go x, z, y: of positions (1, 5, 2) and (1, 0, 3), x ties and z 2 < 3 puts the first
    // one ahead despite its greater height.
    for (int axis : {0, 2, 1}) {
        if (pa[axis] < pb[axis])
            return true;
        if (pb[axis] < pa[axis])
            return false;
    }
    return SqrMagnitude(a.halfSize) > SqrMagnitude(b.halfSize);
}

NavMeshCarving::NavMeshCarving() : m_Obstacles(kMemNavigation), m_RestoreAreas(kMemNavigation) {}

// The handle is the record's index in m_Obstacles. The bounds stay default-constructed until the
// first refresh, and the other methods test IsEmpty() to skip such a record.
void NavMeshCarving::AddObstacle(CarvingObstacle* obstacle, int32_t& handle) {
    handle = int32_t(m_Obstacles.size());
    CarvingObstacleRecord record;
    std::memset(&record.transform, 0, sizeof(record.transform));
    record.halfSize = Vector3f(0.0f, 0.0f, 0.0f);
    record.owner = obstacle;
    m_Obstacles.push_back(record);
}

// Fills the gap with the last record, so the array stays dense: removing handle 0 of three moves
// record 2 into slot 0, tells its owner the new handle 0 and returns 2. A handle out of range
// changes nothing and returns the current count.
int32_t NavMeshCarving::RemoveObstacle(int32_t& handle) {
    if (handle < 0 || size_t(handle) >= m_Obstacles.size())
        return int32_t(m_Obstacles.size());
    const size_t index = size_t(handle);
    // This must come before the slot is overwritten below, or the old hole's place would be lost.
    if (!m_Obstacles[index].worldBounds.IsEmpty())
        m_RestoreAreas.push_back(m_Obstacles[index].worldBounds);
    if (index + 1 != m_Obstacles.size()) {
        m_Obstacles[index] = m_Obstacles.back();
        m_Obstacles[index].owner->SetCarvingHandle(handle);
    }
    m_Obstacles.erase(&m_Obstacles.back());
    // Reset last, because the moved record's owner is given this value above.
    handle = -1;
    return int32_t(m_Obstacles.size());
}

// The null test comes before the refresh: GetCarveShape records the pose as taken, so polling
// without a navmesh would use up the change.
bool NavMeshCarving::Update(dtNavMesh* navMesh, const uint8_t* savedTiles, int32_t savedSize) {
    if (navMesh == nullptr)
        return false;
    DynamicArray<int32_t> moved(kMemNavigation);
    RefreshMovedObstacles(moved);
    if (moved.empty() && m_RestoreAreas.empty())
        return false;
    return UpdateTiles(*navMesh, savedTiles, savedSize, moved);
}

void NavMeshCarving::RefreshMovedObstacles(DynamicArray<int32_t>& moved) {
    for (size_t i = 0; i < m_Obstacles.size(); ++i) {
        CarvingObstacleRecord& record = m_Obstacles[i];
        if (!record.owner->NeedsCarveUpdate())
            continue;
        // A record never refreshed has carved nothing yet.
        if (!record.worldBounds.IsEmpty())
            m_RestoreAreas.push_back(record.worldBounds);
        // Overwrites the old shape, so the old bounds have to be queued before this call.
        record.owner->GetCarveShape(record.transform, record.halfSize);
        AABB world;
        TransformAABBByCorners(AABB(Vector3f(0.0f, 0.0f, 0.0f), record.halfSize), record.transform, world);
        record.worldBounds = MinMaxAABB(world.m_Center - world.m_Extent, world.m_Center + world.m_Extent);
        moved.push_back(int32_t(i));
    }
}

void NavMeshCarving::CollectTileObstacles(const MinMaxAABB& tileBox, TileObstacles& obstacles) const {
    std::vector<const CarvingObstacleRecord*> over;
    for (const CarvingObstacleRecord& record : m_Obstacles)
        if (isFiniteRecord(record) && !record.worldBounds.IsEmpty() && overlaps(record.worldBounds, tileBox))
            over.push_back(&record);
    // Sorting makes the cutting order depend on the shapes rather than on the handles, which
    // RemoveObstacle reshuffles.
    std::sort(over.begin(), over.end(),
              [](const CarvingObstacleRecord* a, const CarvingObstacleRecord* b) { return CarvingObstacleLess(*a, *b); });
    obstacles.bounds.clear();
    obstacles.halfSizes.clear();
    obstacles.transforms.clear();
    for (const CarvingObstacleRecord* record : over) {
        obstacles.bounds.push_back(record->worldBounds);
        obstacles.halfSizes.push_back(record->halfSize);
        obstacles.transforms.push_back(record->transform);
    }
}

// Returns 0 for an untouched tile, 1 for restore only, 2 for restore and carve. One hit is enough
// to collect every obstacle over the tile, not just the moved one. On 0 the lists still hold an
// earlier tile's obstacles and must not be read.
int32_t NavMeshCarving::ClassifyTile(const MinMaxAABB& tileBox, const DynamicArray<int32_t>& moved,
                                     TileObstacles& obstacles) const {
    for (int32_t index : moved) {
        if (overlaps(m_Obstacles[size_t(index)].worldBounds, tileBox)) {
            CollectTileObstacles(tileBox, obstacles);
            return 2;
        }
    }
    for (const MinMaxAABB& area : m_RestoreAreas) {
        if (overlaps(area, tileBox)) {
            CollectTileObstacles(tileBox, obstacles);
            return obstacles.bounds.empty() ? 1 : 2;
        }
    }
    return 0;
}

bool NavMeshCarving::UpdateTiles(dtNavMesh& navMesh, const uint8_t* savedTiles, int32_t savedSize,
                                 const DynamicArray<int32_t>& moved) {
    TileObstacles obstacles;
    obstacles.bounds.reserve(m_Obstacles.size());
    obstacles.halfSizes.reserve(m_Obstacles.size());
    obstacles.transforms.reserve(m_Obstacles.size());
    bool changed = false;
    // Every slot: loaded tiles need not fill the first ones.
    for (int32_t i = 0; i < navMesh.slotCount(); ++i) {
        const dtMeshTile* tile = navMesh.tileAtIndex(i);
        if (tile->header == nullptr)
            continue;
        const int32_t kind = ClassifyTile(tileBoxOf(*tile->header), moved, obstacles);
        if (kind == 0)
            continue;
        // Cutting starts from the saved tile, so the holes of earlier updates do not pile up. The
        // tile is fetched again for the build instead of reusing the pointer from before the
        // restore.
        navMesh.restoreTileFromMeshSet(savedTiles, savedSize, i);
        changed = true;
        // Kind 2 does not promise an obstacle: the moved test looks at bounds alone, while
        // CollectTileObstacles also drops non-finite records.
        if (kind == 2 && !obstacles.bounds.empty())
            BuildCarvedTile(navMesh.tileAtIndex(i), navMesh, int32_t(obstacles.bounds.size()),
                            obstacles.transforms.data(), obstacles.halfSizes.data(), obstacles.bounds.data());
    }
    // Cleared only after the loop, since each tile is tested against all the areas.
    m_RestoreAreas.clear();
    return changed;
}

} // namespace Orvex
