// Runtime/NavMesh/Crowd/CrowdMember.h
#pragma once
#include "Runtime/NavMesh/Crowd/PolygonCorridor.h"
#include "Runtime/NavMesh/Crowd/WallSegmentCache.h"

namespace Orvex {

enum class MemberState : uint8_t { Idle = 0, Moving = 1, OnLink = 2, AtLink = 3 };

// Update flag bits of a member.
constexpr uint8_t kCrowdUpdateAvoidance = 1;
constexpr uint8_t kCrowdUpdateLinkTraversal = 2;
constexpr uint8_t kCrowdUpdateBraking = 4;

// What the owner of a member decides about it.
struct CrowdMemberParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    // Larger is more important.
    int32_t importance = 0;
    uint8_t updateFlags = kCrowdUpdateAvoidance | kCrowdUpdateLinkTraversal | kCrowdUpdateBraking;
    uint8_t presetIndex = 0;
    uint32_t walkableMask = 0xFFFFFFFFu;
};

struct CrowdNeighbour {
    int32_t id;
    float key;
};

// One slot of the crowd: an agent's corridor, walls, neighbours, next corners and motion.
struct CrowdMember {
    static constexpr int32_t kMaxNeighbours = 8;
    static constexpr int32_t kMaxCorners = 4;

    PolygonCorridor corridor;
    WallSegmentCache walls;
    float radius = 0.0f;
    float height = 0.0f;
    float maxAcceleration = 0.0f;
    float maxSpeed = 0.0f;
    int32_t importance = 0;
    uint8_t updateFlags = 0;
    uint8_t presetIndex = 0;
    uint32_t walkableMask = 0;
    CrowdNeighbour neighbours[kMaxNeighbours] = {};
    // While the slot is free it holds the next free slot instead.
    int32_t neighbourCount = 0;
    dtPolyHandle cornerPolys[kMaxCorners] = {};
    float cornerPoints[kMaxCorners * 3] = {};
    uint8_t cornerFlags[kMaxCorners] = {};
    int32_t cornerCount = 0;
    float position[3] = {};
    float displacement[3] = {};
    float desiredVelocity[3] = {};
    float velocity[3] = {};
    float chosenVelocity[3] = {};
    // Before integration; after the step, the velocity the step moved the member by.
    float previousPosition[3] = {};
    float remainingDistance = -1.0f;
    float shorteningTimer = 0.0f;
    float cruiseSpeed = 0.0f;
    MemberState state = MemberState::Idle;
    uint8_t active = 0;
    uint8_t hold = 0;
    // Arrival or braking set the velocity this step; integration takes it without the
    // acceleration limit when slowing.
    uint8_t braking = 0;
    uint8_t pending = 0;
};

// A member's crossing of an off-mesh link.
struct LinkTraversal {
    float entryPosition[3];
    float linkStart[3];
    float linkEnd[3];
    dtPolyHandle link;
    float progress;
    float length;
};

// Something members avoid that does not move on the mesh itself.
struct CrowdObstacle {
    float position[3];
    float velocity[3];
    float radius;
    float height;
};

} // namespace Orvex
