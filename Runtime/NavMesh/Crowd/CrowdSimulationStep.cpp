// Runtime/NavMesh/Crowd/CrowdSimulationStep.cpp
// The crowd step: the serial preparation, then the member phases split into job groups.
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Crowd/CrowdPhases.h"
#include "Runtime/NavMesh/Crowd/CrowdProfiler.h"
#include "Runtime/NavMesh/Crowd/CrowdSimulation.h"
#include "Runtime/NavMesh/Crowd/SpatialHashGrid.h"
#include "Runtime/NavMesh/Crowd/VelocitySampler.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

// One job of a phase: its share of the active members and its own query.
struct CrowdStepJob {
    // Shared by the jobs of a step and owned by runStepPhases' stack frame, so it must outlive
    // each phase.
    const StepContext* context;
    // Positions in the active member list, not slots.
    MemberRange range;
    // Belongs to this job alone while a phase runs, so jobs need no lock around their queries.
    dtNavMeshQuery* query;
    float dt;
};

namespace {

// Also the least share of a job: with at most activeCount / 50 jobs, each gets 50 members or more
// once the work is split.
constexpr int32_t kMinMembersPerJob = 50;
constexpr int32_t kGridIdLimit = SpatialHashGrid::kMaxItems;

// Both stages run back to back in one job, so another job may still be sensing while this one
// refreshes corners; there is no barrier between them.
void* senseJob(void* data) {
    const CrowdStepJob& job = *static_cast<CrowdStepJob*>(data);
    senseSurroundings(job.range, *job.context, *job.query);
    refreshCorners(job.range, *job.context, *job.query);
    return nullptr;
}

void* steerJob(void* data) {
    const CrowdStepJob& job = *static_cast<CrowdStepJob*>(data);
    computeDesiredVelocities(job.range, *job.context, job.dt);
    return nullptr;
}

void* avoidJob(void* data) {
    const CrowdStepJob& job = *static_cast<CrowdStepJob*>(data);
    // One sampler per job, on its own stack, so that jobs share no scratch state.
    VelocitySampler sampler;
    chooseAvoidanceVelocities(job.range, *job.context, sampler);
    return nullptr;
}

void* integrateJob(void* data) {
    const CrowdStepJob& job = *static_cast<CrowdStepJob*>(data);
    integrateMembers(job.range, *job.context, job.dt);
    return nullptr;
}

void* settleJob(void* data) {
    const CrowdStepJob& job = *static_cast<CrowdStepJob*>(data);
    settleOnMesh(job.range, *job.context, *job.query, job.dt);
    return nullptr;
}

bool isFinite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// Widens the grid's cells to the largest ground a disc sweeps in the step.
void widenCells(const float* position, const float* velocity, float radius, float& width, float& depth) {
    // A value that is not finite is left out of the sizing, as one infinite velocity would make
    // the cells infinitely large.
    if (!isFinite3(position) || !isFinite3(velocity) || !std::isfinite(radius))
        return;
    // A radius of 0.5 with an x velocity of 3 asks for a width of 1 + 6 = 7.
    width = std::max(width, 2.0f * radius + 2.0f * std::fabs(velocity[0]));
    depth = std::max(depth, 2.0f * radius + 2.0f * std::fabs(velocity[2]));
}

void insertSwept(SpatialHashGrid& grid, int32_t id, const float* position, const float* velocity, float radius) {
    float box[4];
    sweptBoundsXZ(position, velocity, radius, box);
    grid.insert(uint16_t(id), box[0], box[1], box[2], box[3]);
}

} // namespace

int32_t CrowdSimulation::stepJobCount(int32_t activeCount, int32_t workerCount) {
    if (workerCount <= 0 || activeCount < kMinMembersPerJob)
        return 1;
    // The smallest of three limits wins: 120 members with 3 workers give min(2, 16, 16) = 2 jobs,
    // 1000 members with 1 worker give min(20, 8, 16) = 8. The last limit also keeps the job index
    // inside m_WorkerQueries.
    return std::min({activeCount / kMinMembersPerJob, 4 + 4 * workerCount, kMaxJobs});
}

void CrowdSimulation::collectActiveMembers() {
    m_ActiveMemberCount = 0;
    for (int32_t slot = 0; slot < m_MemberCapacity; ++slot)
        if (m_Members[slot].active)
            m_ActiveMembers[m_ActiveMemberCount++] = slot;
}

void CrowdSimulation::collectActiveObstacles() {
    m_ActiveObstacleCount = 0;
    for (int32_t slot = 0; slot < m_ObstacleCapacity; ++slot)
        if (m_ObstacleInUse[slot])
            m_ActiveObstacles[m_ActiveObstacleCount++] = slot;
}

// Rebuilt from the traversals in each prepared step, so a link marked by occupyLink stays occupied
// only if some active member's traversal names it.
void CrowdSimulation::collectOccupiedLinks() {
    m_OccupiedLinks.clearWithCapacity(m_ActiveMemberCount);
    for (int32_t k = 0; k < m_ActiveMemberCount; ++k)
        if (m_Traversals[m_ActiveMembers[k]].link != 0)
            m_OccupiedLinks.insert(m_Traversals[m_ActiveMembers[k]].link);
}

void CrowdSimulation::fillGrid() {
    if (m_Grid == nullptr)
        return;
    const int32_t n = std::min(m_ActiveMemberCount, kGridIdLimit);
    // Members take grid ids first and obstacles get what is left. If the members are cut off at
    // the limit, no obstacle is inserted, so an obstacle's id minus the active member count is its
    // place in the obstacle list.
    const int32_t m = std::min(m_ActiveObstacleCount, kGridIdLimit - n);
    float width = 0.0f, depth = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const CrowdMember& member = m_Members[m_ActiveMembers[i]];
        widenCells(member.position, member.velocity, member.radius, width, depth);
    }
    for (int32_t j = 0; j < m; ++j) {
        const CrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[j]];
        widenCells(obstacle.position, obstacle.velocity, obstacle.radius, width, depth);
    }
    // Cell sizes must be known before the first insert, hence the separate sizing loops above.
    m_Grid->reset(width, depth);
    for (int32_t i = 0; i < n; ++i) {
        const CrowdMember& member = m_Members[m_ActiveMembers[i]];
        insertSwept(*m_Grid, i, member.position, member.velocity, member.radius);
    }
    for (int32_t j = 0; j < m; ++j) {
        const CrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[j]];
        // With 300 members, obstacle 0 gets id 300. Ids are list positions, valid only until the
        // active lists are collected again.
        insertSwept(*m_Grid, n + j, obstacle.position, obstacle.velocity, obstacle.radius);
    }
}

void CrowdSimulation::prepareStep(float dt, CrowdProfiler* profiler) {
    collectActiveMembers();
    // With nobody active, requests stay queued and searches do not advance; step stops on the same
    // count.
    if (m_ActiveMemberCount == 0)
        return;
    collectActiveObstacles();
    collectOccupiedLinks();
    // Read once, so that each section begun is also ended.
    const bool timed = profiler != nullptr && profiler->timerEnabled();
    if (timed)
        profiler->beginSection(CrowdProfiler::kRequestSection);
    // Runs before the jobs start, because it uses the one main query and path buffer and rewrites
    // corridors.
    serviceDestinationRequests();
    shortenOnePath(dt);
    if (timed) {
        profiler->endSection(CrowdProfiler::kRequestSection);
        profiler->beginSection(CrowdProfiler::kGridSection);
    }
    fillGrid();
    if (timed)
        profiler->endSection(CrowdProfiler::kGridSection);
}

void CrowdSimulation::runPhase(void* (*body)(void*), int32_t jobCount, CrowdStepJob* jobs) {
    const int32_t group = jobCount > 1 && m_Scheduler != nullptr ? m_Scheduler->BeginGroup(jobCount) : -1;
    if (group < 0) {
        // One job, or no group to be had: the phase still completes before the next begins.
        for (int32_t i = 0; i < jobCount; ++i)
            body(&jobs[i]);
        return;
    }
    for (int32_t i = 0; i < jobCount; ++i)
        if (!m_Scheduler->SubmitJob(group, body, &jobs[i], nullptr))
            body(&jobs[i]);
    // The barrier between phases. It also keeps `jobs`, which lives on the caller's stack, alive
    // until the last job is done.
    m_Scheduler->WaitForGroup(group);
}

void CrowdSimulation::runStepPhases(float dt) {
    const StepContext context{m_Presets,          m_Grid,           m_Filters,           m_Members,
                              m_Traversals,       m_Obstacles,      m_ActiveMembers,     m_ActiveObstacles,
                              m_ActiveMemberCount, m_ActiveObstacleCount, m_PhasePositions};
    const int32_t workers = m_Scheduler != nullptr ? m_Scheduler->GetWorkerCount() : 0;
    const int32_t jobCount = stepJobCount(m_ActiveMemberCount, workers);
    CrowdStepJob jobs[kMaxJobs];
    int32_t first = 0;
    for (int32_t i = 0; i < jobCount; ++i) {
        // Dividing what remains by the jobs left spreads the remainder and covers everyone: 170
        // members in 3 jobs become 56, 57 and 57.
        const int32_t count = (m_ActiveMemberCount - first) / (jobCount - i);
        jobs[i] = {&context, {first, count}, m_WorkerQueries[i], dt};
        first += count;
    }
    runPhase(senseJob, jobCount, jobs);
    // Runs serially between job groups, as it works on the whole simulation, including the link
    // set that admits one member per link.
    startLinkTraversals(context, *this);
    // Indexed by place in the active list, not by slot. Taken after the link starts, so steering
    // sees one fixed set of positions.
    for (int32_t k = 0; k < m_ActiveMemberCount; ++k)
        navCopy(&m_PhasePositions[k * 3], m_Members[m_ActiveMembers[k]].position);
    runPhase(steerJob, jobCount, jobs);
    runPhase(avoidJob, jobCount, jobs);
    runPhase(integrateJob, jobCount, jobs);
    // Overlaps and link crossings are handled serially after all members have been integrated, and
    // settling comes last so that it works on the positions they leave.
    resolveOverlaps(context);
    advanceLinkTraversals(context, *this, dt);
    runPhase(settleJob, jobCount, jobs);
}

void CrowdSimulation::step(float dt, CrowdProfiler* profiler) {
    // The negated comparison also rejects NaN, which a plain dt <= 0 would let through; isfinite
    // then rejects infinity.
    if (!(dt > 0.0f) || !std::isfinite(dt))
        return;
    prepareStep(dt, profiler);
    if (m_ActiveMemberCount == 0 || m_Grid == nullptr || m_MainQuery == nullptr)
        return;
    runStepPhases(dt);
}

} // namespace Orvex
