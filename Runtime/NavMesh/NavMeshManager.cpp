// Runtime/NavMesh/NavMeshManager.cpp
#include "Runtime/NavMesh/NavMeshManager.h"

#include "Runtime/NavMesh/Carving/NavMeshCarving.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Crowd/CrowdProfiler.h"
#include "Runtime/NavMesh/Crowd/CrowdSimulation.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"

namespace Orvex {

namespace {

// Drives navigation each frame from one global manager that the player loop reaches through a
// hook. A crowd exists just while a navmesh is loaded, so the query and navmesh getters derive
// from it and a null crowd means there is nothing to do. A load binds the navmesh to the crowd and
// then tells the registered agents, obstacles and links; an unload tells them first and deletes
// the crowd last. A frame lets carving and links change the navmesh before the crowd moves,
// carrying link crossings over by records because polygon handles may not survive.
NavMeshManager* g_NavMeshManager = nullptr;

void NavigationUpdateHook() {
    if (g_NavMeshManager != nullptr)
        g_NavMeshManager->Update();
}

// Presets 1 to 4 narrow the default's pattern: fewer directions, rings and refinements.
struct PresetPattern {
    uint8_t sectorCount, ringCount, refineSteps;
};
// Entry i becomes preset i + 1, so {5, 2, 1} is preset 1 and {7, 3, 3} is preset 4. The loop in
// SetupAvoidanceParams runs to a literal 4 and must change with the length of this table.
constexpr PresetPattern kPresetPatterns[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

// The crowd finds an agent's polygon within this many agent radii of the baked mesh.
constexpr float kReachInAgentRadii = 10.0f;

} // namespace

NavMeshManager* GetNavMeshManager() { return g_NavMeshManager; }

CrowdSimulation* GetNavMeshCrowd() { return g_NavMeshManager != nullptr ? g_NavMeshManager->GetCrowd() : nullptr; }

void InitializeNavMeshManager() {
    g_NavMeshManager = new NavMeshManager();
    GetPlayerLoopHooks().navigationUpdate = &NavigationUpdateHook;
}

void CleanupNavMeshManager() {
    GetPlayerLoopHooks().navigationUpdate = nullptr;
    // The global pointer must still be set here: the destructor unloads the navmesh, and obstacles
    // leaving the crowd find it through GetNavMeshCrowd().
    delete g_NavMeshManager;
    g_NavMeshManager = nullptr;
}

NavMeshManager::NavMeshManager()
    : m_Agents(kMemNavigation), m_Obstacles(kMemNavigation), m_OffMeshLinks(kMemNavigation),
      m_Profiler(new CrowdProfiler()) {}

// Carving and the profiler outlive single navmeshes, so they are deleted here and not in
// UnloadNavMesh.
NavMeshManager::~NavMeshManager() {
    UnloadNavMesh();
    delete m_Profiler;
    delete m_Carving;
}

dtNavMeshQuery* NavMeshManager::GetCrowdQuery() const { return m_Crowd != nullptr ? m_Crowd->mainQuery() : nullptr; }

dtNavMesh* NavMeshManager::GetNavMesh() const {
    const dtNavMeshQuery* query = GetCrowdQuery();
    return query != nullptr ? const_cast<dtNavMesh*>(query->navMesh()) : nullptr;
}

// Needs a loaded navmesh, since the mesh is used unchecked; Update tests the query before calling.
void NavMeshManager::SaveOffMeshTraversals(DynamicArray<OffMeshTraversalRecord>& records) const {
    const dtNavMesh* mesh = GetNavMesh();
    for (size_t i = 0; i < m_Agents.size(); ++i) {
        const dtPolyHandle link = m_Agents[i]->GetOffMeshConnection();
        if (link == 0)
            continue;
        const int32_t connection = mesh->connectionIndexOf(link);
        uint32_t userId = 0;
        // A baked connection is recorded by tile slot and index with user id 0. A runtime link has
        // index -1 and can be found again by its user id alone, so it is dropped when that id is
        // missing or 0.
        if (connection == -1 && (navFailed(mesh->connectionUserId(link, userId)) || userId == 0))
            continue;
        records.push_back({int32_t(i), int32_t(mesh->tileIndexOf(link)), connection, int32_t(userId)});
    }
}

// Turns each record back into a current handle. The link component named by the user id is tried
// first, then the baked connection; agent 3 on connection 2 of tile slot 0 was saved as {3, 0, 2,
// 0} and takes the second path.
void NavMeshManager::RestoreOffMeshTraversals(const DynamicArray<OffMeshTraversalRecord>& records) {
    const dtNavMesh* mesh = GetNavMesh();
    for (const OffMeshTraversalRecord& record : records) {
        dtPolyHandle link = 0;
        if (const OffMeshLink* component = PPtr<OffMeshLink>::Resolve(record.userId))
            link = component->GetRuntimeLink();
        else if (record.connection != -1)
            link = mesh->connectionHandle(record.tileSlot, record.connection);
        // The agent is known by its registry index, so the registry must keep its order between
        // save and restore; the bound check covers a list that has become shorter.
        if (link != 0 && size_t(record.agent) < m_Agents.size())
            m_Agents[size_t(record.agent)]->SetOffMeshConnection(link);
    }
}

void NavMeshManager::Update() {
    if (GetCrowdQuery() == nullptr)
        return;
    DynamicArray<OffMeshTraversalRecord> records(kMemNavigation);
    SaveOffMeshTraversals(records);
    // Carving comes before the links' own update, so links it invalidates can be made again in the
    // same frame, and the restore comes last to pick up the new handles.
    UpdateCarving();
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
        m_OffMeshLinks[i]->Update();
    RestoreOffMeshTraversals(records);
    const TimeManager* time = GetTimeManager();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // With no time passed the agents stand still, but the carving and link work above has still
    // been done.
    if (dt == 0.0f)
        return;
    m_Crowd->step(dt, m_Profiler);
    // An agent's state update may make it leave the list; the length is read anew each time.
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->UpdateState();
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->WriteBackTransform(dt);
}

void NavMeshManager::UpdateCarving() {
    NavMeshSettings* settings = GetNavMeshSettings();
    const NavMesh* asset = settings != nullptr ? settings->GetNavMeshAsset() : nullptr;
    if (m_Carving == nullptr || asset == nullptr)
        return;
    const DynamicArray<uint8_t>& saved = asset->GetMeshData();
    // Carving gets both the live navmesh and the asset's saved bytes. False means that nothing has
    // to be told about a change.
    if (!m_Carving->Update(asset->GetNavMesh(), saved.data(), int32_t(saved.size())))
        return;
    InvalidateOffMeshLinks();
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->OnNavMeshChanged();
}

// The settings are used unchecked, which holds because UpdateCarving has already resolved an asset
// through them.
void NavMeshManager::InvalidateOffMeshLinks() {
    // Rebuilt tiles leave the runtime links' handles stale: every link is made again this frame.
    if (dtNavMesh* mesh = GetNavMeshSettings()->GetNavMesh())
        mesh->resetRuntimeLinks();
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
        m_OffMeshLinks[i]->InvalidateRuntimeLink();
}

void NavMeshManager::LoadNavMesh(dtNavMesh* navMesh, const HeightMeshQuery* heightSource) {
    // Made before the navmesh is tested, so even a load of null leaves a carving object behind;
    // NavMeshSettings makes such a call for a scene without an asset.
    if (m_Carving == nullptr)
        m_Carving = new NavMeshCarving();
    if (navMesh == nullptr || navMesh->loadedTileCount() == 0 || navMesh->tileAtIndex(0)->header == nullptr) {
        UnloadNavMesh();
        return;
    }
    if (!InitCrowd(navMesh, heightSource, navMesh->tileAtIndex(0)->header->agentRadius)) {
        UnloadNavMesh();
        return;
    }
    // The presets live in the crowd, so this has to follow InitCrowd.
    SetupAvoidanceParams();
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->OnNavMeshChanged();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->OnNavMeshLoaded();
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
        m_OffMeshLinks[i]->InvalidateRuntimeLink();
}

// Reuses an existing crowd and just binds it to the new navmesh. On false the crowd is still
// there, and LoadNavMesh disposes of it by unloading. An agent radius of 0.5 gives a reach of 10 *
// 0.5 = 5 units.
bool NavMeshManager::InitCrowd(dtNavMesh* navMesh, const HeightMeshQuery* heightSource, float agentRadius) {
    if (m_Crowd == nullptr) {
        m_Crowd = new CrowdSimulation();
        m_Crowd->setup(kInitialCrowdCapacity, kSearchIterations);
    }
    if (!m_Crowd->bindNavMesh(navMesh, kReachInAgentRadii * agentRadius))
        return false;
    m_Crowd->setHeightSource(heightSource);
    return true;
}

void NavMeshManager::SetupAvoidanceParams() {
    for (int32_t i = 0; i < 4; ++i) {
        // Works on a copy of preset 0, so fields other than the three pattern counts carry over
        // and preset 0 itself stays as it was.
        AvoidancePreset preset = m_Crowd->avoidancePreset(0);
        preset.sectorCount = kPresetPatterns[i].sectorCount;
        preset.ringCount = kPresetPatterns[i].ringCount;
        preset.refineSteps = kPresetPatterns[i].refineSteps;
        m_Crowd->setAvoidancePreset(i + 1, preset);
    }
}

// Can be called with nothing loaded: the components are still told, and the crowd part is skipped.
// The crowd has to outlive these loops because obstacles release their slots in it.
void NavMeshManager::UnloadNavMesh() {
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->RemoveFromCrowd();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->RemoveFromCrowd();
    // The runtime links die with the navmesh; nothing is removed from it.
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
        m_OffMeshLinks[i]->ForgetRuntimeLink();
    if (m_Crowd == nullptr)
        return;
    m_Crowd->releaseAll();
    delete m_Crowd;
    m_Crowd = nullptr;
}

void NavMeshManager::UnloadIfCurrent(const dtNavMesh* navMesh) {
    // Without a crowd GetNavMesh() is null too, so a null argument would otherwise count as a
    // match.
    if (navMesh != nullptr && GetNavMesh() == navMesh)
        UnloadNavMesh();
}

} // namespace Orvex
