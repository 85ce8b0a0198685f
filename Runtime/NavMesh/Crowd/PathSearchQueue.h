// Runtime/NavMesh/Crowd/PathSearchQueue.h
#pragma once
#include "Runtime/NavMesh/Core/dtQueryFilter.h"
#include "Runtime/NavMesh/Crowd/SearchSnapshot.h"

namespace Orvex {

class dtNavMesh;
class dtNavMeshQuery;
class dtHeightQuery;

// The handle after `handle`; 0 is never handed out.
inline uint32_t nextSearchHandle(uint32_t handle) { return handle + 1 != 0 ? handle + 1 : handle + 2; }

// One queued path search and, once it has finished, its result.
struct SearchSlot {
    uint32_t handle = 0;
    float startPos[3] = {};
    float endPos[3] = {};
    dtPolyHandle startPoly = 0;
    dtPolyHandle endPoly = 0;
    dtPolyHandle* path = nullptr;
    int32_t pathCount = 0;
    dtResult status = 0;
    int32_t keepAlive = 0;
    uint32_t stamp = 0;
    dtQueryFilter filter;
    uint8_t snapshotWanted = 0;
    SnapshotHolder snapshot;
};

// Eight path searches served by one query under a shared iteration budget per step, so that many
// members asking at once spread their searches over several frames. Results nobody takes are
// dropped in the third step after they finished.
class PathSearchQueue {
public:
    static constexpr int32_t kSlotCount = 8;

    PathSearchQueue() = default;
    ~PathSearchQueue();
    PathSearchQueue(const PathSearchQueue&) = delete;
    PathSearchQueue& operator=(const PathSearchQueue&) = delete;

    bool configure(int32_t pathCapacity, int32_t nodeCapacity, const dtNavMesh* mesh);
    void releaseAll();

    // 0 when no slot is free; the search begins in the next advance.
    uint32_t submit(dtPolyHandle startPoly, dtPolyHandle endPoly, const float* startPos, const float* endPos,
                    const dtQueryFilter& filter, bool snapshotWanted);
    void advance(int32_t budget);
    dtResult statusOf(uint32_t handle) const;
    dtResult takeResult(uint32_t handle, dtPolyHandle* path, int32_t* count, uint32_t* stamp,
                        SnapshotHolder* holder, int32_t capacity);
    void markOutdated(uint32_t handle);

    const dtNavMeshQuery* query() const { return m_Query; }
    void setHeightSource(const dtHeightQuery* source);

private:
    SearchSlot* findSlot(uint32_t handle);
    const SearchSlot* findSlot(uint32_t handle) const;
    // Begins, continues and ends the slot's search; answers the budget left.
    int32_t work(SearchSlot& slot, int32_t budget);

    SearchSlot m_Slots[kSlotCount];
    uint32_t m_NextHandle = 1;
    int32_t m_PathCapacity = 0;
    int32_t m_Head = 0;
    dtNavMeshQuery* m_Query = nullptr;
};

} // namespace Orvex
