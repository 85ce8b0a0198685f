// Runtime/NavMesh/Crowd/CrowdSimulation.h
#pragma once
#include "Runtime/NavMesh/Crowd/AvoidancePreset.h"
#include "Runtime/NavMesh/Crowd/CrowdMember.h"
#include "Runtime/NavMesh/Crowd/LinkOccupancySet.h"
#include "Runtime/NavMesh/Crowd/PathSearchQueue.h"

namespace Orvex {

class CrowdProfiler;
class dtHeightQuery;
class JobScheduler;
class SpatialHashGrid;
struct CrowdStepJob;
struct DestinationRequest;

// Moves every navigation agent over one navmesh as one crowd: members follow corridors planned
// through a queue of sliced searches, avoid each other, obstacles and walls, cross off-mesh links
// one at a time, and their per-member work runs as job groups whose result does not depend on the
// number of jobs. Members and obstacles are named by slot handles, -1 being none.
class CrowdSimulation {
public:
    static constexpr int32_t kPresetCount = 5;
    static constexpr int32_t kMaxJobs = 16;
    static constexpr int32_t kPathCapacity = 256;

    CrowdSimulation();
    ~CrowdSimulation();
    CrowdSimulation(const CrowdSimulation&) = delete;
    CrowdSimulation& operator=(const CrowdSimulation&) = delete;

    bool setup(int32_t initialCapacity, int32_t searchIterations);
    bool bindNavMesh(const dtNavMesh* mesh, float reach);
    void setHeightSource(const dtHeightQuery* source);
    void releaseAll();
    // The scheduler the step's jobs run on; null runs every phase inline. The process-wide one
    // by default.
    void setJobScheduler(JobScheduler* scheduler) { m_Scheduler = scheduler; }
    void setAvoidancePreset(int32_t index, const AvoidancePreset& preset);
    const AvoidancePreset& avoidancePreset(int32_t index) const;

    bool createMember(int32_t& handle, const float* position, const CrowdMemberParams& params);
    void releaseMember(int32_t& handle);
    void setMemberParams(int32_t handle, const CrowdMemberParams& params);
    void invalidateMemberPath(int32_t slot);
    void copyAreaCosts(int32_t handle, const float* costs, int32_t count);
    CrowdMember& member(int32_t handle) { return m_Members[handle]; }
    const CrowdMember& member(int32_t handle) const { return m_Members[handle]; }
    const dtQueryFilter& memberFilter(int32_t slot) const { return m_Filters[slot]; }
    const LinkTraversal& linkTraversal(int32_t handle) const { return m_Traversals[handle]; }
    LinkTraversal& linkTraversal(int32_t handle) { return m_Traversals[handle]; }
    void rebindTraversalLink(int32_t handle, dtPolyHandle link) { m_Traversals[handle].link = link; }
    void teleportMember(int32_t handle, const float* position);
    bool reanchorMember(int32_t handle);
    void holdMember(int32_t handle) { m_Members[handle].hold = 1; }
    void releaseHold(int32_t handle) { m_Members[handle].hold = 0; }
    float remainingDistance(int32_t handle) const;

    bool requestDestination(int32_t handle, dtPolyHandle targetPoly, const float* targetPos);
    bool nudgeDestination(int32_t handle, dtPolyHandle poly, const float* position);
    void clearDestination(int32_t handle);

    bool isLinkOccupied(dtPolyHandle link) const { return m_OccupiedLinks.contains(link); }
    void occupyLink(dtPolyHandle link) { m_OccupiedLinks.insert(link); }
    void finishLinkTraversal(int32_t slot);

    bool createObstacle(int32_t& handle);
    void releaseObstacle(int32_t& handle);
    void setObstaclePosition(int32_t handle, const float* position);
    void setObstacleVelocity(int32_t handle, const float* velocity);
    void setObstacleExtent(int32_t handle, float radius, float height);
    const CrowdObstacle& obstacle(int32_t handle) const { return m_Obstacles[handle]; }

    // One step of `dt` seconds; nothing happens for a dt that is not a positive finite number.
    void step(float dt, CrowdProfiler* profiler = nullptr);

    int32_t memberCapacity() const { return m_MemberCapacity; }
    int32_t obstacleCapacity() const { return m_ObstacleCapacity; }
    int32_t obstaclesInUse() const { return m_ObstaclesInUse; }
    int32_t activeMemberCount() const { return m_ActiveMemberCount; }
    int32_t requestCount() const { return m_RequestCount; }
    const SpatialHashGrid* grid() const { return m_Grid; }
    const PathSearchQueue& searchQueue() const { return m_SearchQueue; }
    dtNavMeshQuery* mainQuery() const { return m_MainQuery; }
    const float* queryHalfExtents() const { return m_QueryHalfExtents; }
    // How many jobs a step of `activeCount` members is split into with `workerCount` workers.
    static int32_t stepJobCount(int32_t activeCount, int32_t workerCount);

private:
    bool growMembers(int32_t n);
    bool growObstacles(int32_t n);
    void rebuildGrid();
    void releaseQueries();
    DestinationRequest* findRequest(int32_t slot);
    DestinationRequest* findOrAppendRequest(int32_t slot, bool& appended);

    void prepareStep(float dt, CrowdProfiler* profiler);
    void collectActiveMembers();
    void collectActiveObstacles();
    void collectOccupiedLinks();
    void fillGrid();
    void serviceDestinationRequests();
    void applyNudge(DestinationRequest& request);
    void submitRequest(DestinationRequest& request);
    void pollRequest(DestinationRequest& request);
    bool applySearchResult(DestinationRequest& request, int32_t count, dtResult status);
    void removeFinishedRequests();
    void shortenOnePath(float dt);
    void runStepPhases(float dt);
    // Runs `body` for every job, as one job group, or inline when there is one job or no group.
    void runPhase(void* (*body)(void*), int32_t jobCount, CrowdStepJob* jobs);

    int32_t m_MemberCapacity = 0;
    int32_t m_FreeHead = 0;
    int32_t m_SearchIterations = 0;
    CrowdMember* m_Members = nullptr;
    LinkTraversal* m_Traversals = nullptr;
    dtQueryFilter* m_Filters = nullptr;
    PathSearchQueue m_SearchQueue;
    AvoidancePreset m_Presets[kPresetCount];
    SpatialHashGrid* m_Grid = nullptr;
    dtPolyHandle* m_PathBuffer = nullptr;
    LinkOccupancySet m_OccupiedLinks;
    int32_t* m_ActiveMembers = nullptr;
    int32_t* m_ActiveObstacles = nullptr;
    int32_t m_ActiveMemberCount = 0;
    int32_t m_ActiveObstacleCount = 0;
    int32_t m_ObstacleCapacity = 0;
    int32_t m_ObstaclesInUse = 0;
    uint8_t* m_ObstacleInUse = nullptr;
    CrowdObstacle* m_Obstacles = nullptr;
    uint8_t m_SnapshotFlag = 0;
    float m_QueryHalfExtents[3] = {};
    DestinationRequest* m_Requests = nullptr;
    int32_t m_RequestCount = 0;
    dtNavMeshQuery* m_MainQuery = nullptr;

    // The step's own state: one query without search nodes per job, and the positions members
    // had before the steering phase.
    dtNavMeshQuery* m_WorkerQueries[kMaxJobs] = {};
    float* m_PhasePositions = nullptr;
    JobScheduler* m_Scheduler = nullptr;
};

} // namespace Orvex
