// Runtime/NavMesh/Crowd/CrowdPhases.h
#pragma once
#include "Runtime/NavMesh/Crowd/AvoidancePreset.h"
#include "Runtime/NavMesh/Crowd/CrowdMember.h"

namespace Orvex {

class CrowdSimulation;
class SpatialHashGrid;
class VelocitySampler;
struct dtQueryFilter;

// What every job of one crowd step reads. Grid ids below the active member count name the member
// at that place of the active list, larger ones the obstacle at (id - member count).
struct StepContext {
    const AvoidancePreset* presets;
    const SpatialHashGrid* grid;
    const dtQueryFilter* filters;
    CrowdMember* members;
    LinkTraversal* traversals;
    const CrowdObstacle* obstacles;
    const int32_t* activeMembers;
    const int32_t* activeObstacles;
    int32_t activeMemberCount;
    int32_t activeObstacleCount;
    // Member positions from before the steering phase, by place in the active list.
    float* phasePositions;
};

// One job's share: a stretch of the active member list.
struct MemberRange {
    int32_t first;
    int32_t count;
};

// The per-member phases of a step, in the order the step runs them. The ranged ones write only
// their own members, so a step's result does not depend on how it is split.
void senseSurroundings(const MemberRange& range, const StepContext& context, dtNavMeshQuery& query);
void refreshCorners(const MemberRange& range, const StepContext& context, dtNavMeshQuery& query);
void startLinkTraversals(const StepContext& context, CrowdSimulation& crowd);
void computeDesiredVelocities(const MemberRange& range, const StepContext& context, float dt);
void chooseAvoidanceVelocities(const MemberRange& range, const StepContext& context, VelocitySampler& sampler);
void integrateMembers(const MemberRange& range, const StepContext& context, float dt);
void resolveOverlaps(const StepContext& context);
void advanceLinkTraversals(const StepContext& context, CrowdSimulation& crowd, float dt);
void settleOnMesh(const MemberRange& range, const StepContext& context, dtNavMeshQuery& query, float dt);

void collectNearbyMembers(CrowdMember& member, const StepContext& context);
void verifyCorridorAhead(CrowdMember& member, const dtNavMeshQuery& query, const dtQueryFilter& filter);
float goalDistanceWithin(const CrowdMember& member, float limit);
float pathLengthThroughCorners(const float* position, int32_t cornerCount, const uint8_t* cornerFlags,
                               const float* cornerPoints, const CrowdMember& member);
// The XZ ground (min x, min z, max x, max z) a disc covers moving 2 seconds at its velocity.
void sweptBoundsXZ(const float* position, const float* velocity, float radius, float* box);

} // namespace Orvex
