// Runtime/NavMesh/Crowd/CrowdPhases.cpp
#include "Runtime/NavMesh/Crowd/CrowdPhases.h"

#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Core/dtQueryFilter.h"
#include "Runtime/NavMesh/Crowd/CrowdSimulation.h"
#include "Runtime/NavMesh/Crowd/SpatialHashGrid.h"
#include "Runtime/NavMesh/Crowd/VelocitySampler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex {

namespace {

// Advances a crowd over the navmesh in phases that hand their results on through the member rows.
// Sensing lists neighbours and walls, the corner phase finds the next points to walk to, and from
// these come a desired velocity, a chosen velocity that avoids what is near, and a new position.
// Overlapping members are pushed apart and put back on the mesh, while members on an off-mesh link
// are carried along it. Phases with a range handle part of the active list; link starts, overlaps
// and link advances cover all of it. Neighbour ids are places in that list, obstacles following
// members, whereas filters and traversals are indexed by slot.
constexpr int32_t kMaxCandidates = 64;
constexpr int32_t kOverlapPasses = 4;
constexpr int32_t kObstacleImportance = 255;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

float lengthSqr(const float* v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; }

// 0, 1 or 2 as the other is less, as or more important.
int32_t importanceOrder(int32_t own, int32_t other) { return other < own ? 0 : (other == own ? 1 : 2); }

void unitXZ(const float* from, const float* to, float* out) {
    out[0] = to[0] - from[0];
    out[1] = 0.0f;
    out[2] = to[2] - from[2];
    const float length = std::sqrt(out[0] * out[0] + out[2] * out[2]);
    // Points that coincide in plan leave a zero vector instead of a division by zero.
    if (length > 0.0f) {
        out[0] /= length;
        out[2] /= length;
    }
}

// Moves `value` toward `goal` by at most `limit`.
void approach(float* value, const float* goal, float limit) {
    const float delta[3] = {goal[0] - value[0], goal[1] - value[1], goal[2] - value[2]};
    const float deltaSqr = lengthSqr(delta);
    // Taking the goal when it is within reach prevents overshoot and also covers a zero
    // difference, which could not be divided by below. Otherwise a goal of (3, 0, 4) seen from
    // zero with limit 1 gives scale 1 / 5 and the value (0.6, 0, 0.8).
    if (deltaSqr <= limit * limit) {
        navCopy(value, goal);
        return;
    }
    const float scale = limit / std::sqrt(deltaSqr);
    for (int k = 0; k < 3; ++k)
        value[k] += delta[k] * scale;
}

// Passes the body the member, its slot and its place in the active list; the last two are
// different numbers and index different arrays.
template <typename Body>
void forEachInRange(const MemberRange& range, const StepContext& context, Body body) {
    for (int32_t k = range.first; k < range.first + range.count; ++k) {
        const int32_t slot = context.activeMembers[k];
        body(context.members[slot], slot, k);
    }
}

// A neighbour as the phases see it: a member or an obstacle.
struct NeighbourView {
    const float* position;
    const float* velocity;
    const float* desiredVelocity;
    float radius;
    float height;
    int32_t importance;
    int32_t order;
    bool isMember;
};

// Ids from activeMemberCount upward are obstacles: with 10 active members, id 12 is the third
// active obstacle. The view points into the live row, so it shows changes made after it was built.
NeighbourView viewOf(const StepContext& context, int32_t id) {
    if (id < context.activeMemberCount) {
        const int32_t slot = context.activeMembers[id];
        const CrowdMember& other = context.members[slot];
        return {other.position, other.velocity, other.desiredVelocity, other.radius, other.height,
                other.importance, slot, true};
    }
    const CrowdObstacle& obstacle = context.obstacles[context.activeObstacles[id - context.activeMemberCount]];
    // An obstacle has no goal of its own, so its actual velocity stands in for the desired one.
    return {obstacle.position, obstacle.velocity, obstacle.velocity, obstacle.radius, obstacle.height,
            kObstacleImportance, context.activeMemberCount, false};
}

// Insertion into a list sorted by ascending key; an equal key goes behind those already there.
// When the list is full, the last entry drops out, or the new one if its key is not smaller than
// any held.
void keepNearest(CrowdMember& member, int32_t id, float key) {
    int32_t at = member.neighbourCount;
    while (at > 0 && member.neighbours[at - 1].key > key)
        --at;
    if (at >= CrowdMember::kMaxNeighbours)
        return;
    const int32_t last = std::min(member.neighbourCount, CrowdMember::kMaxNeighbours - 1);
    for (int32_t k = last; k > at; --k)
        member.neighbours[k] = member.neighbours[k - 1];
    member.neighbours[at] = {id, key};
    member.neighbourCount = std::min(member.neighbourCount + 1, CrowdMember::kMaxNeighbours);
}

// Walls matter only while the member has polygons ahead to steer through, so a corridor of one
// polygon, or a first corner that is the goal or a link, discards them.
void refreshWalls(CrowdMember& member, dtNavMeshQuery& query, const dtQueryFilter& filter) {
    const PolygonCorridor& corridor = member.corridor;
    const bool atEndOrLink = member.cornerCount > 0 && (member.cornerFlags[0] & (kStraightPathEnd | kStraightPathOffMesh)) != 0;
    if (corridor.count() == 0 || corridor.firstPolygon() == corridor.lastPolygon() || atEndOrLink) {
        member.walls.invalidate();
        return;
    }
    // Reaches as far as two seconds of travel, and the cache is kept until the member has moved a
    // quarter of that. Radius 0.5 at speed 3.5 gives range 7.5 and a refresh after 1.875 units.
    const float range = member.radius + 2.0f * std::sqrt(lengthSqr(member.velocity));
    const float keep = 0.25f * range;
    if (navDistSqrXZ(member.walls.centre(), member.position) < keep * keep)
        return;
    member.walls.refresh(corridor.firstPolygon(), member.position, range, query, filter);
}

void shortenTowardCorners(CrowdMember& member, dtResult cornersResult, dtNavMeshQuery& query,
                          const dtQueryFilter& filter) {
    PolygonCorridor& corridor = member.corridor;
    const float* corner0 = &member.cornerPoints[0];
    // With one corner there is nothing to cut. A partial result marks the corridor invalid;
    // otherwise the corridor is pulled straight to the corner unless it is already within 0.01 of
    // it.
    if (member.cornerCount == 1) {
        if ((cornersResult & kNavPartialResult) != 0)
            corridor.setValid(false);
        else if (navDistSqrXZ(corridor.position(), corner0) >= 0.0001f)
            corridor.shortcutByRay(corner0, query, filter);
        return;
    }
    const float* corner1 = &member.cornerPoints[3];
    if (navDistSqrXZ(corridor.position(), corner1) < 0.0001f)
        return;
    float t = 0.0f, normal[3], height = 0.0f;
    uint32_t flags = 0;
    float direct = 0.0f, legA = 0.0f, legB = 0.0f;
    query.castRayWithCost(corridor.firstPolygon(), corridor.position(), corner1, &filter, &t, normal, &flags, &direct,
                          &height);
    // Any other value means the straight ray did not get through to the second corner, so the
    // first is still needed.
    if (t != 1.0f)
        return;
    float ta = 0.0f, tb = 0.0f;
    query.castRayWithCost(corridor.firstPolygon(), corridor.position(), corner0, &filter, &ta, normal, &flags, &legA,
                          &height);
    query.castRayWithCost(member.cornerPolys[0], corner0, corner1, &filter, &tb, normal, &flags, &legB, &height);
    // The straight line is shorter but may cross costlier ground, so costs are compared, not
    // lengths: 10 units at cost 3 make 30 and lose to two legs of 6 at cost 1, which make 12.
    if (direct < legA + legB)
        corridor.shortcutByRay(corner1, query, filter);
}

} // namespace

// Bounds the disc now and where it will be after two seconds, in the order min x, min z, max x,
// max z. From (10, 5) with velocity (1, -1) and radius 0.5 the box is 9.5, 2.5, 12.5, 5.5.
void sweptBoundsXZ(const float* position, const float* velocity, float radius, float* box) {
    const float endX = position[0] + 2.0f * velocity[0], endZ = position[2] + 2.0f * velocity[2];
    box[0] = std::min(position[0], endX) - radius;
    box[1] = std::min(position[2], endZ) - radius;
    box[2] = std::max(position[0], endX) + radius;
    box[3] = std::max(position[2], endZ) + radius;
}

void collectNearbyMembers(CrowdMember& member, const StepContext& context) {
    member.neighbourCount = 0;
    float box[4];
    sweptBoundsXZ(member.position, member.velocity, member.radius, box);
    // Encodes the quadrant of travel as 0 to 3: velocity (-1, 2) gives 1 and (-1, -2) gives 3.
    const int32_t order = (member.velocity[0] < 0.0f ? 1 : 0) + (member.velocity[2] < 0.0f ? 2 : 0);
    uint16_t ids[kMaxCandidates];
    const int32_t found = context.grid->gather(box[0], box[1], box[2], box[3], ids, kMaxCandidates, order);
    const float ownBottom = member.position[1], ownTop = member.position[1] + member.height;
    for (int32_t k = 0; k < found; ++k) {
        const int32_t id = ids[k];
        const NeighbourView other = viewOf(context, id);
        // The view points at the member's own position array when the id is the member itself, so
        // comparing pointers finds it. Less important members are ignored, as they are the ones to
        // give way; obstacles pass whatever the importance.
        if (other.isMember && (other.position == member.position || other.importance < member.importance))
            continue;
        const float bottom = other.position[1], top = bottom + other.height;
        // Members on different floors share the plan but not the height range; ranges that just
        // touch still count.
        if (ownTop < bottom || top < ownBottom)
            continue;
        const float d = navDistXZ(member.position, other.position);
        const float gap = d - other.radius - member.radius;
        // Already touching, so key 0 puts it ahead of those still approaching, whichever way it
        // moves.
        if (gap <= 0.00001f) {
            keepNearest(member, id, 0.0f);
            continue;
        }
        const float towardX = other.position[0] - member.position[0], towardZ = other.position[2] - member.position[2];
        const float closing =
            towardX * (member.velocity[0] - other.velocity[0]) + towardZ * (member.velocity[2] - other.velocity[2]);
        // Zero or less means the two are not getting closer; leaving here also keeps the division
        // below valid.
        if (closing <= 0.0f)
            continue;
        // `closing` is the closing speed times `d`, so the key is the time until the gap is used
        // up at that speed. Distance 5, gap 4 and closing speed 2 give 5 * 4 / 10 = 2, just kept
        // by the two-second limit that the swept box also uses.
        const float key = d * gap / closing;
        if (key <= 2.0f)
            keepNearest(member, id, key);
    }
}

// Gathering writes only the member's own list and reads positions and velocities that this phase
// leaves unchanged, so the result does not depend on how members are split into ranges. Members
// that do not sense get an empty list, which also exempts them from separation and overlap pushes.
void senseSurroundings(const MemberRange& range, const StepContext& context, dtNavMeshQuery& query) {
    auto senses = [](const CrowdMember& member) {
        return member.state != MemberState::OnLink && (member.updateFlags & kCrowdUpdateAvoidance) != 0;
    };
    forEachInRange(range, context, [&](CrowdMember& member, int32_t, int32_t) {
        if (senses(member))
            collectNearbyMembers(member, context);
        else
            member.neighbourCount = 0;
    });
    forEachInRange(range, context, [&](CrowdMember& member, int32_t slot, int32_t) {
        if (senses(member))
            refreshWalls(member, query, context.filters[slot]);
    });
}

// Checks the corridor only as far as the next polygon of interest: each one up to it must pass the
// filter, and it must still be linked to the one before. With A, B, C, D and the first corner in
// C, it tests A, B, C and the link from B to C, not D. A corridor already invalid stays so.
void verifyCorridorAhead(CrowdMember& member, const dtNavMeshQuery& query, const dtQueryFilter& filter) {
    PolygonCorridor& corridor = member.corridor;
    if (!corridor.isValid())
        return;
    const dtPolyHandle* polys = corridor.polygons();
    // The first corner's polygon if it has one, else the second polygon of the corridor, else the
    // first.
    dtPolyHandle ahead = member.cornerCount > 0 && member.cornerPolys[0] != 0 ? member.cornerPolys[0]
                         : corridor.count() > 1                              ? polys[1]
                                                                             : corridor.firstPolygon();
    if (ahead == 0)
        return;
    bool result = true;
    for (int32_t i = 0; i < corridor.count(); ++i) {
        if (!query.admits(polys[i], &filter)) {
            result = false;
            break;
        }
        if (polys[i] == ahead) {
            if (i > 0)
                result = query.navMesh()->isRuntimeLinkedTo(polys[i - 1], ahead);
            break;
        }
    }
    corridor.setValid(result);
}

// Verification comes after the corners, because it reads the first corner's polygon and must see
// the corridor as the shortcuts left it. It covers members in every state, while only moving ones
// get new corners here.
void refreshCorners(const MemberRange& range, const StepContext& context, dtNavMeshQuery& query) {
    forEachInRange(range, context, [&](CrowdMember& member, int32_t slot, int32_t) {
        if (member.state != MemberState::Moving)
            return;
        const dtResult result = member.corridor.computeCorners(member.cornerPoints, member.cornerFlags,
                                                               member.cornerPolys, &member.cornerCount, 3, query);
        if (member.cornerCount > 0)
            shortenTowardCorners(member, result, query, context.filters[slot]);
    });
    forEachInRange(range, context, [&](CrowdMember& member, int32_t slot, int32_t) {
        verifyCorridorAhead(member, query, context.filters[slot]);
    });
}

// Runs over all members in list order because link occupancy is shared: the first to claim a link
// makes the later ones wait in AtLink and try again on the next call.
void startLinkTraversals(const StepContext& context, CrowdSimulation& crowd) {
    forEachInRange({0, context.activeMemberCount}, context, [&](CrowdMember& member, int32_t slot, int32_t) {
        if (member.state == MemberState::OnLink)
            return;
        const int32_t last = member.cornerCount - 1;
        const float reach = 2.25f * member.radius;
        // Corners end at a link, so only the last one can start a crossing. Radius 0.5 gives a
        // reach of 1.125.
        const bool near = last >= 0 && (member.cornerFlags[last] & kStraightPathOffMesh) != 0 &&
                          navDistSqrXZ(member.position, &member.cornerPoints[last * 3]) < reach * reach;
        if (!near) {
            // Pushed away, or its path changed while waiting: it goes back to walking.
            if (member.state == MemberState::AtLink)
                member.state = MemberState::Moving;
            return;
        }
        member.state = MemberState::AtLink;
        const dtPolyHandle link = member.cornerPolys[last];
        if (crowd.isLinkOccupied(link))
            return;
        LinkTraversal& traversal = context.traversals[slot];
        if (!member.corridor.enterLink(link, traversal.linkStart, traversal.linkEnd, *crowd.mainQuery())) {
            member.corridor.setValid(false);
            return;
        }
        crowd.occupyLink(link);
        // The crossing begins where the member stands, not at the link's start; the first part of
        // the traversal closes that distance.
        navCopy(traversal.entryPosition, member.position);
        traversal.link = link;
        traversal.progress = 0.0f;
        traversal.length = navDistXZ(traversal.linkStart, traversal.linkEnd);
        member.state = MemberState::OnLink;
        // Corners and neighbours describe the way on the mesh, so phases that go by these counts
        // must find none during the crossing.
        member.cornerCount = 0;
        member.neighbourCount = 0;
    });
}

// Gives the straight distance to the goal, capped at `limit`. When the last corner is not the end
// of the path, the goal is still out of view and the result is the limit itself, which callers
// read as not near.
float goalDistanceWithin(const CrowdMember& member, float limit) {
    float distance = limit;
    if (member.cornerCount == 0)
        distance = navDistXZ(member.position, member.corridor.target());
    else if ((member.cornerFlags[member.cornerCount - 1] & kStraightPathEnd) != 0)
        distance = navDistXZ(member.position, &member.cornerPoints[(member.cornerCount - 1) * 3]);
    return std::min(distance, limit);
}

namespace {

// Arrival snaps the member onto its target; braking lowers the cruise speed so that it stops there.
void brake(CrowdMember& member, float dt) {
    const float b = 2.0f * member.radius;
    const float d = goalDistanceWithin(member, b);
    const float speed = std::sqrt(lengthSqr(member.velocity));
    const float stepLength = speed * dt;
    // The member arrives when this step would carry it to the goal. The second test serves steps
    // longer than the braking distance: with b = 1 and a step of 3, `d` is capped at 1, so the
    // distance is measured again with 3 as the cap.
    if ((d < stepLength + 0.0001f && d < b) || (b < stepLength && goalDistanceWithin(member, stepLength) < stepLength)) {
        member.cruiseSpeed = 0.0f;
        member.corridor.collapseToTarget();
        navCopy(member.position, member.corridor.position());
        member.velocity[0] = member.velocity[1] = member.velocity[2] = 0.0f;
        member.walls.invalidate();
        member.braking = 1;
    } else if (d < b && d * member.maxSpeed < b * speed) {
        // Stopping within `d` takes a deceleration of speed² / (2d), applied here for one step:
        // speed 3, d 0.6 and dt 1/30 lower it by 0.25 to 2.75. `d` is not zero here, since arrival
        // has taken that case.
        member.cruiseSpeed = speed - speed * speed * dt / (2.0f * d);
        member.walls.invalidate();
        member.braking = 1;
    }
}

void separate(CrowdMember& member, const StepContext& context) {
    const float s = 2.5f * member.radius;
    float sum[2] = {0.0f, 0.0f};
    float n = 0.0f;
    for (int32_t k = 0; k < member.neighbourCount; ++k) {
        const int32_t id = member.neighbours[k].id;
        // Obstacles do not take part; only members keep distance this way.
        if (id >= context.activeMemberCount)
            continue;
        const CrowdMember& other = context.members[context.activeMembers[id]];
        // Read from phasePositions and not from the other row, because brake can move that member
        // within the same phase.
        const float* otherPosition = &context.phasePositions[id * 3];
        const float dx = member.position[0] - otherPosition[0], dz = member.position[2] - otherPosition[2];
        const float distSqr = dx * dx + dz * dz;
        // Nearly coincident members give no direction to push in, and the division by `dist` would
        // blow up.
        if (distSqr < 0.00001f || distSqr > s * s)
            continue;
        const float dist = std::sqrt(distSqr);
        const float ratio = dist / s;
        // Falls from full strength at contact to zero at distance `s`, and doubles toward a more
        // important member. Radius 0.5 gives s = 1.25; at distance 0.75 the ratio is 0.6 and the
        // weight 0.64 * 0.7 = 0.448, or 0.896 if the other is more important.
        const float w = (1.0f - ratio * ratio) * 0.7f * float(importanceOrder(member.importance, other.importance));
        sum[0] += dx * (w / dist);
        sum[1] += dz * (w / dist);
        n += 1.0f;
    }
    if (n <= 0.0001f)
        return;
    member.desiredVelocity[0] += sum[0] / n;
    member.desiredVelocity[2] += sum[1] / n;
    const float desiredSqr = lengthSqr(member.desiredVelocity);
    const float cruiseSqr = member.cruiseSpeed * member.cruiseSpeed;
    // Separation may turn the member but not speed it past its cruise speed; at cruise speed 0 it
    // is cancelled entirely, so arrived, held and waiting members are not set moving by it.
    if (desiredSqr > cruiseSqr) {
        const float scale = cruiseSqr / desiredSqr;
        for (float& v : member.desiredVelocity)
            v *= scale;
    }
}

} // namespace

// The order inside counts: brake needs the cruise speed set first and may lower it, the desired
// velocity is built from the result, and separation then bends it. The braking mark is cleared for
// every member, as integration reads it.
void computeDesiredVelocities(const MemberRange& range, const StepContext& context, float dt) {
    forEachInRange(range, context, [&](CrowdMember& member, int32_t, int32_t) {
        member.braking = 0;
        if (member.state == MemberState::Idle || member.state == MemberState::OnLink) {
            member.cruiseSpeed = 0.0f;
            member.desiredVelocity[0] = member.desiredVelocity[1] = member.desiredVelocity[2] = 0.0f;
            return;
        }
        float direction[3] = {0.0f, 0.0f, 0.0f};
        if (member.state == MemberState::Moving) {
            // Steers for the first corner, or straight for the target when there are no corners;
            // with an empty corridor the direction stays zero.
            const float* steer = member.cornerCount > 0            ? member.cornerPoints
                                 : member.corridor.count() > 0 ? member.corridor.target()
                                                                   : nullptr;
            if (steer != nullptr)
                unitXZ(member.position, steer, direction);
        }
        member.cruiseSpeed = member.hold != 0 || member.state == MemberState::AtLink ? 0.0f : member.maxSpeed;
        if ((member.updateFlags & kCrowdUpdateBraking) != 0)
            brake(member, dt);
        for (int k = 0; k < 3; ++k)
            member.desiredVelocity[k] = direction[k] * member.cruiseSpeed;
        if (member.neighbourCount > 0)
            separate(member, context);
    });
}

// Writes only chosenVelocity, while the samples read the velocities and desired velocities of
// others, so each member judges its neighbours by the same values whatever the order.
void chooseAvoidanceVelocities(const MemberRange& range, const StepContext& context, VelocitySampler& sampler) {
    static constexpr float kDiscWeight[3] = {0.0f, 0.5f, 1.0f};
    forEachInRange(range, context, [&](CrowdMember& member, int32_t, int32_t) {
        if (member.state == MemberState::OnLink)
            return;
        if ((member.updateFlags & kCrowdUpdateAvoidance) == 0) {
            navCopy(member.chosenVelocity, member.desiredVelocity);
            return;
        }
        // The sampler is reused from member to member, so shapes of the previous one must go
        // first.
        sampler.clearShapes();
        for (int32_t k = 0; k < member.neighbourCount; ++k) {
            const NeighbourView other = viewOf(context, member.neighbours[k].id);
            const float weight = other.isMember ? kDiscWeight[importanceOrder(member.importance, other.importance)] : 1.0f;
            sampler.addDisc(other.position, other.radius, weight, other.velocity, other.desiredVelocity);
        }
        const float* p = member.position;
        for (int32_t k = 0; k < member.walls.count(); ++k) {
            const WallSegmentCache::Segment& wall = member.walls.segment(k);
            // The sign tells which side of the wall the member is on; walls seen from behind are
            // skipped. Seen from (0, 0), a wall from (1, 1) to (1, -1) gives 2 and is added; seen
            // from (2, 0) it gives -2.
            if ((wall.end[0] - p[0]) * (wall.start[2] - p[2]) - (wall.start[0] - p[0]) * (wall.end[2] - p[2]) >= 0.0f)
                sampler.addWall(wall.start, wall.end);
        }
        // An index past the last preset uses the last one.
        const AvoidancePreset& preset = context.presets[std::min<int32_t>(member.presetIndex, CrowdSimulation::kPresetCount - 1)];
        sampler.chooseVelocity(member.position, member.radius, member.cruiseSpeed, member.velocity,
                               member.desiredVelocity, preset, member.chosenVelocity);
    });
}

void integrateMembers(const MemberRange& range, const StepContext& context, float dt) {
    forEachInRange(range, context, [&](CrowdMember& member, int32_t, int32_t) {
        // Stored for members on links too, since settleOnMesh derives the step's real velocity for
        // all of them.
        navCopy(member.previousPosition, member.position);
        if (member.state == MemberState::OnLink)
            return;
        // Moves by the velocity of the step before; the new one computed below takes effect in the
        // next step.
        for (int k = 0; k < 3; ++k)
            member.position[k] += member.velocity[k] * dt;
        const float limit = member.maxAcceleration * dt;
        // Braking that still asks for more speed is held to the acceleration limit, and the
        // desired and chosen velocities are set to what was reached.
        if (member.braking != 0 && lengthSqr(member.desiredVelocity) > lengthSqr(member.velocity)) {
            approach(member.velocity, member.desiredVelocity, limit);
            navCopy(member.desiredVelocity, member.velocity);
            navCopy(member.chosenVelocity, member.velocity);
        } else if (member.braking != 0) {
            navCopy(member.chosenVelocity, member.desiredVelocity);
            navCopy(member.velocity, member.desiredVelocity);
        } else {
            approach(member.velocity, member.chosenVelocity, limit);
        }
    });
}

// Each pass first computes every displacement from the same positions and only then applies them;
// moving members at once would make the result depend on list order. Only neighbours found by
// sensing are tested. Several passes are needed because a push can create a new overlap.
void resolveOverlaps(const StepContext& context) {
    static constexpr float kOverlapFactor[3] = {0.0f, 0.5f, 1.0f};
    const MemberRange all{0, context.activeMemberCount};
    for (int32_t pass = 0; pass < kOverlapPasses; ++pass) {
        forEachInRange(all, context, [&](CrowdMember& member, int32_t slot, int32_t) {
            member.displacement[0] = member.displacement[1] = member.displacement[2] = 0.0f;
            if (member.state == MemberState::OnLink)
                return;
            float w = 0.0f;
            for (int32_t k = 0; k < member.neighbourCount; ++k) {
                const NeighbourView other = viewOf(context, member.neighbours[k].id);
                float diff[3] = {member.position[0] - other.position[0], 0.0f, member.position[2] - other.position[2]};
                const float reach = member.radius + other.radius;
                const float distSqr = diff[0] * diff[0] + diff[2] * diff[2];
                if (distSqr > reach * reach)
                    continue;
                const float dist = std::sqrt(distSqr);
                float push;
                // Centres on one spot give no direction, so the member steps sideways to its
                // desired velocity. Comparing slots gives the two members of a pair opposite
                // signs, so that two heading the same way part instead of moving together.
                if (dist < 0.0001f) {
                    push = 0.01f;
                    const float side = slot > other.order ? 1.0f : -1.0f;
                    diff[0] = -member.desiredVelocity[2] * side;
                    diff[2] = member.desiredVelocity[0] * side;
                } else {
                    // Equal members each take half of 70 percent of the overlap: radii 0.5 at
                    // distance 0.8 overlap by 0.2, each moves 0.07, and 0.06 is left for the next
                    // pass. Against a more important one the member takes the whole 70 percent.
                    // Dividing by `dist` makes `diff` a unit vector.
                    push = (reach - dist) * kOverlapFactor[importanceOrder(member.importance, other.importance)] *
                           0.7f / dist;
                }
                member.displacement[0] += diff[0] * push;
                member.displacement[2] += diff[2] * push;
                w += 1.0f;
            }
            // Averages the pushes, so a member in a dense group is not thrown out by their sum.
            if (w > 0.0001f) {
                member.displacement[0] /= w;
                member.displacement[2] /= w;
            }
        });
        forEachInRange(all, context, [&](CrowdMember& member, int32_t, int32_t) {
            if (member.state == MemberState::OnLink)
                return;
            for (int k = 0; k < 3; ++k)
                member.position[k] += member.displacement[k];
        });
    }
}

void advanceLinkTraversals(const StepContext& context, CrowdSimulation& crowd, float dt) {
    forEachInRange({0, context.activeMemberCount}, context, [&](CrowdMember& member, int32_t slot, int32_t) {
        LinkTraversal& traversal = context.traversals[slot];
        // A non-zero link marks a crossing in progress; a held member stays where it is on the
        // link.
        if (member.hold != 0 || traversal.link == 0 || (member.updateFlags & kCrowdUpdateLinkTraversal) == 0)
            return;
        traversal.progress += 2.0f * member.maxSpeed * dt;
        if (traversal.progress > traversal.length)
            crowd.finishLinkTraversal(slot);
        // The first stretch of progress is spent walking from the entry position to the link's
        // start. Radius 0.5 and length 4 give min(1.125, 0.6) = 0.6, so progress 0.3 is halfway to
        // the start and 2.3 is halfway along the link.
        const float approachLength = std::min(2.25f * member.radius, 0.15f * traversal.length);
        const float* from;
        const float* to;
        float u;
        if (traversal.progress < approachLength) {
            from = traversal.entryPosition;
            to = traversal.linkStart;
            u = traversal.progress / approachLength;
        } else {
            from = traversal.linkStart;
            to = traversal.linkEnd;
            const float along = traversal.length - approachLength;
            // A link of zero length leaves nothing to divide by, so the member goes straight to
            // its end.
            u = along > 0.0f ? (traversal.progress - approachLength) / along : 1.0f;
        }
        navLerp(member.position, from, to, u);
        unitXZ(from, to, member.velocity);
        for (float& v : member.velocity)
            v *= member.maxSpeed;
    });
}

// Sums the legs in three dimensions: from (0, 0, 0) over (3, 0, 4) to (3, 0, 10) is 5 + 6 = 11.
// The length is known only if the corners reach the end of the path, or if there are none and the
// corridor is a single polygon; otherwise the result is infinity.
float pathLengthThroughCorners(const float* position, int32_t cornerCount, const uint8_t* cornerFlags,
                               const float* cornerPoints, const CrowdMember& member) {
    if (cornerCount == 0)
        return member.corridor.count() == 1 ? navDist(position, member.corridor.target()) : kInfinity;
    if ((cornerFlags[cornerCount - 1] & kStraightPathEnd) == 0)
        return kInfinity;
    float length = navDist(position, cornerPoints);
    for (int32_t k = 1; k < cornerCount; ++k)
        length += navDist(&cornerPoints[(k - 1) * 3], &cornerPoints[k * 3]);
    return length;
}

void settleOnMesh(const MemberRange& range, const StepContext& context, dtNavMeshQuery& query, float dt) {
    forEachInRange(range, context, [&](CrowdMember& member, int32_t, int32_t) {
        // Done before the slide onto the mesh, so the velocity includes overlap pushes and link
        // motion but not that correction. `dt` must not be zero.
        for (int k = 0; k < 3; ++k)
            member.previousPosition[k] = (member.position[k] - member.previousPosition[k]) / dt;
    });
    forEachInRange(range, context, [&](CrowdMember& member, int32_t slot, int32_t) {
        if (member.state == MemberState::OnLink) {
            member.remainingDistance = kInfinity;
            return;
        }
        // The corridor follows the member first, and the member then takes the corridor's
        // position, so both agree before corners and remaining distance are measured from it.
        member.corridor.slideStart(member.position, query, context.filters[slot]);
        navCopy(member.position, member.corridor.position());
        member.corridor.computeCorners(member.cornerPoints, member.cornerFlags, member.cornerPolys,
                                       &member.cornerCount, CrowdMember::kMaxCorners, query);
        member.remainingDistance = pathLengthThroughCorners(member.position, member.cornerCount, member.cornerFlags,
                                                            member.cornerPoints, member);
    });
}

} // namespace Orvex
