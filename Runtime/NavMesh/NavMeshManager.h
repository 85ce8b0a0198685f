// Runtime/NavMesh/NavMeshManager.h
#pragma once
#include "Runtime/NavMesh/ComponentRegistry.h"

#include <cstdint>

namespace Orvex {

class CrowdProfiler;
class NavMeshCarving;
class CrowdSimulation;
class dtNavMesh;
class dtNavMeshQuery;
class HeightMeshQuery;
class NavMeshAgent;
class NavMeshObstacle;
class OffMeshLink;

// An agent crossing a connection, saved before the links of a frame may be rebuilt: the tile slot
// and connection index of a baked connection, or the user id (the instance id of the link
// component) of a runtime link.
struct OffMeshTraversalRecord {
    int32_t agent;
    int32_t tileSlot;
    int32_t connection;
    int32_t userId;
};

// The one owner of navigation at run time, from engine start-up to shut-down: the registered
// agents, obstacles and off-mesh links, and the crowd that moves the agents while a scene's
// navmesh is loaded. Its per-frame step runs from the player loop's navigation hook, after the GUI
// input events and before the scripts' Update.
class NavMeshManager {
public:
    // The crowd starts with this many member and obstacle slots and searches this many nodes a step.
    static constexpr int32_t kInitialCrowdCapacity = 4;
    static constexpr int32_t kSearchIterations = 100;

    NavMeshManager();
    virtual ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    virtual void Update();

    void RegisterAgent(NavMeshAgent* agent, int32_t* index) { m_Agents.Register(agent, index); }
    void UnregisterAgent(int32_t* index) { m_Agents.Unregister(index); }
    void RegisterObstacle(NavMeshObstacle* obstacle, int32_t* index) { m_Obstacles.Register(obstacle, index); }
    void UnregisterObstacle(int32_t* index) { m_Obstacles.Unregister(index); }
    void RegisterOffMeshLink(OffMeshLink* link, int32_t* index) { m_OffMeshLinks.Register(link, index); }
    void UnregisterOffMeshLink(int32_t* index) { m_OffMeshLinks.Unregister(index); }
    size_t GetAgentCount() const { return m_Agents.size(); }
    NavMeshAgent* GetAgent(size_t i) const { return m_Agents[i]; }

    // Null while no navmesh is loaded.
    dtNavMeshQuery* GetCrowdQuery() const;
    dtNavMesh* GetNavMesh() const;
    CrowdSimulation* GetCrowd() const { return m_Crowd; }
    // Made by the first load and kept across unloads.
    NavMeshCarving* GetCarving() const { return m_Carving; }
    CrowdProfiler* GetProfiler() const { return m_Profiler; }

    // A null navmesh, or one without tiles or without a tile in slot 0, counts as none.
    void LoadNavMesh(dtNavMesh* navMesh, const HeightMeshQuery* heightSource);
    void UnloadNavMesh();
    // Unloads when `navMesh` is the one in use; the asset calls it before releasing its runtime data.
    void UnloadIfCurrent(const dtNavMesh* navMesh);

private:
    void SaveOffMeshTraversals(DynamicArray<OffMeshTraversalRecord>& records) const;
    void RestoreOffMeshTraversals(const DynamicArray<OffMeshTraversalRecord>& records);
    void UpdateCarving();
    void InvalidateOffMeshLinks();
    bool InitCrowd(dtNavMesh* navMesh, const HeightMeshQuery* heightSource, float agentRadius);
    void SetupAvoidanceParams();

    ComponentRegistry<NavMeshAgent> m_Agents;
    ComponentRegistry<NavMeshObstacle> m_Obstacles;
    ComponentRegistry<OffMeshLink> m_OffMeshLinks;
    NavMeshCarving* m_Carving = nullptr;
    CrowdSimulation* m_Crowd = nullptr;
    CrowdProfiler* m_Profiler = nullptr;
};

// The manager between the start-up and clean-up of the navigation classes, else null.
NavMeshManager* GetNavMeshManager();
// The manager's crowd; null without a manager or a loaded navmesh.
CrowdSimulation* GetNavMeshCrowd();
// Class start-up and clean-up of the scene settings: the manager and the navigation hook.
void InitializeNavMeshManager();
void CleanupNavMeshManager();

} // namespace Orvex
