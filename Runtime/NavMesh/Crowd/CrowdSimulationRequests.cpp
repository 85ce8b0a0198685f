// Runtime/NavMesh/Crowd/CrowdSimulationRequests.cpp
// Destination requests of crowd members and the one path shortened per step.
#include "Runtime/NavMesh/Core/NavGeometry.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Crowd/CrowdSimulation.h"
#include "Runtime/NavMesh/Crowd/DestinationRequest.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {
// Carries a member's destination from a call to a finished corridor, over one or more steps.
// requestDestination and nudgeDestination only write an entry in m_Requests and mark the member
// pending; serviceDestinationRequests later applies nudges, submits searches, advances the queue,
// polls results and compacts the list. A member has at most one entry, found by its slot. Results
// pass through the shared m_PathBuffer, so one request is polled to its end before the next.
// shortenOnePath reads the active member list, which must be collected before it.
constexpr float kShorteningInterval = 0.5f;
} // namespace

DestinationRequest* CrowdSimulation::findRequest(int32_t slot) {
    for (int32_t i = 0; i < m_RequestCount; ++i)
        if (m_Requests[i].member == slot)
            return &m_Requests[i];
    return nullptr;
}

DestinationRequest* CrowdSimulation::findOrAppendRequest(int32_t slot, bool& appended) {
    appended = false;
    if (DestinationRequest* found = findRequest(slot))
        return found;
    if (m_RequestCount >= m_MemberCapacity)
        return nullptr;
    DestinationRequest& request = m_Requests[m_RequestCount++];
    // Zero is the resting value of the fields: nudgePoly 0 means no nudge is waiting, searchHandle
    // 0 no search, prefixCount 0 no prefix.
    std::memset(&request, 0, sizeof(request));
    request.member = slot;
    appended = true;
    return &request;
}

// An entry still in the list is reused, so a newer destination replaces an older one even while
// its search runs.
bool CrowdSimulation::requestDestination(int32_t handle, dtPolyHandle targetPoly, const float* targetPos) {
    bool appended = false;
    DestinationRequest* request = findOrAppendRequest(handle, appended);
    if (request == nullptr)
        return false;
    request->targetPoly = targetPoly;
    navCopy(request->targetPos, targetPos);
    // Dropping the handle abandons a running search; its result is not taken, and the queue frees
    // the slot some visits after it finishes.
    request->searchHandle = 0;
    request->state = RequestState::ToSubmit;
    // The prefix starts as the target polygon alone, which gives a nudge a polygon to slide from.
    request->prefix[0] = targetPoly;
    request->prefixCount = 1;
    CrowdMember& member = m_Members[handle];
    if (member.state != MemberState::OnLink)
        member.state = MemberState::Moving;
    member.pending = 1;
    return true;
}

bool CrowdSimulation::nudgeDestination(int32_t handle, dtPolyHandle poly, const float* position) {
    bool appended = false;
    DestinationRequest* request = findOrAppendRequest(handle, appended);
    if (request == nullptr)
        return false;
    // Only a new entry becomes NudgeOnly. One that is waiting or searching keeps its state, so the
    // nudge moves that request's target instead of ending the request.
    if (appended)
        request->state = RequestState::NudgeOnly;
    request->nudgePoly = poly;
    navCopy(request->nudgePos, position);
    CrowdMember& member = m_Members[handle];
    if (member.state != MemberState::OnLink)
        member.state = MemberState::Moving;
    member.pending = 1;
    return true;
}

// The request entry stays in the list; with pending at 0 the next service pass marks it Dropped
// and removes it.
void CrowdSimulation::clearDestination(int32_t handle) {
    finishLinkTraversal(handle);
    CrowdMember& member = m_Members[handle];
    member.cornerCount = 0;
    member.pending = 0;
    member.corridor.restart(member.corridor.firstPolygon(), member.position);
    member.state = MemberState::Idle;
    member.remainingDistance = -1.0f;
    member.desiredVelocity[0] = member.desiredVelocity[1] = member.desiredVelocity[2] = 0.0f;
}

void CrowdSimulation::applyNudge(DestinationRequest& request) {
    CrowdMember& member = m_Members[request.member];
    const dtQueryFilter& filter = m_Filters[request.member];
    // Must be handled before the slide below: a NudgeOnly entry has prefixCount 0, so
    // prefix[prefixCount - 1] would lie before the array.
    if (request.state == RequestState::NudgeOnly) {
        member.corridor.slideEnd(request.nudgePos, *m_MainQuery, filter);
        request.state = RequestState::Done;
        return;
    }
    dtPolyHandle visited[PolygonCorridor::kMaxSlideVisited];
    int32_t visitedCount = 0;
    float result[3];
    if (navSucceeded(m_MainQuery->slideAlongSurface(request.prefix[request.prefixCount - 1], request.targetPos,
                                                    request.nudgePos, &filter, result, visited, &visitedCount,
                                                    PolygonCorridor::kMaxSlideVisited))) {
        request.prefixCount = spliceVisitedAtEnd(request.prefix, request.prefixCount, DestinationRequest::kMaxPrefix,
                                                 visited, visitedCount);
        navCopy(request.targetPos, result);
    }
    // Cleared even when the slide failed, so a nudge is tried once and not again in the next step.
    request.nudgePoly = 0;
    request.nudgePos[0] = request.nudgePos[1] = request.nudgePos[2] = 0.0f;
}

void CrowdSimulation::submitRequest(DestinationRequest& request) {
    CrowdMember& member = m_Members[request.member];
    PolygonCorridor& corridor = member.corridor;
    request.searchHandle = m_SearchQueue.submit(corridor.firstPolygon(), request.targetPoly, corridor.position(),
                                                request.targetPos, m_Filters[request.member], m_SnapshotFlag != 0);
    // No slot was free in the queue. The state stays ToSubmit, so the next step tries again.
    if (request.searchHandle == 0)
        return;
    // The member holds its place until the path arrives.
    const dtPolyHandle here = corridor.firstPolygon();
    float position[3];
    navCopy(position, corridor.position());
    // The corridor is cut to the polygon the search starts from, which is what applySearchResult
    // later expects to find at its end.
    corridor.assign(position, *m_MainQuery, &here, 1, false);
    request.state = RequestState::Searching;
}

bool CrowdSimulation::applySearchResult(DestinationRequest& request, int32_t count, dtResult status) {
    PolygonCorridor& corridor = m_Members[request.member].corridor;
    // The path can only be joined where the corridor ends. If its last polygon is no longer the
    // one the search began at, the request is dropped.
    if (count <= 0 || m_PathBuffer[0] != corridor.lastPolygon())
        return false;
    const int32_t m = corridor.count();
    if (m >= 2) {
        // The joint polygon is in both lists, so only m - 1 corridor polygons go in front. With m
        // = 3 and a path of 5, the path moves up by 2 and the total is 7; a longer path is cut to
        // 254, which makes 256 and just fills the buffer.
        count = std::min(count, kPathCapacity + 1 - m);
        std::memmove(m_PathBuffer + (m - 1), m_PathBuffer, sizeof(dtPolyHandle) * size_t(count));
        std::memcpy(m_PathBuffer, corridor.polygons(), sizeof(dtPolyHandle) * size_t(m - 1));
        count += m - 1;
    }
    // The path stops short of the target or was extended by nudges, so the target moves to the
    // nearest point on the polygon it really ends in.
    if (m_PathBuffer[count - 1] != request.targetPoly) {
        float placed[3];
        if (m_MainQuery->nearestPointOnPoly(m_PathBuffer[count - 1], request.targetPos, placed) != kNavSuccess)
            return false;
        navCopy(request.targetPos, placed);
    }
    corridor.assign(request.targetPos, *m_MainQuery, m_PathBuffer, count, (status & kNavPartialResult) != 0);
    return true;
}

void CrowdSimulation::pollRequest(DestinationRequest& request) {
    const dtResult status = m_SearchQueue.statusOf(request.searchHandle);
    PolygonCorridor& corridor = m_Members[request.member].corridor;
    // Also taken when the queue no longer knows the handle, since statusOf then reports failure.
    if (navFailed(status)) {
        request.searchHandle = 0;
        request.state = RequestState::Dropped;
        corridor.setValid(false);
        return;
    }
    if (!navSucceeded(status))
        return;
    int32_t count = 0;
    uint32_t stamp = 0;
    const dtResult taken =
        m_SearchQueue.takeResult(request.searchHandle, m_PathBuffer, &count, &stamp, nullptr, kPathCapacity);
    corridor.setStamp(stamp);
    // A prefix of one is just the target polygon and adds nothing.
    if (request.prefixCount >= 2)
        count = spliceVisitedAtEnd(m_PathBuffer, count, kPathCapacity, request.prefix, request.prefixCount);
    const bool applied = navSucceeded(taken) && applySearchResult(request, count, status);
    request.state = applied ? RequestState::Done : RequestState::Dropped;
}

void CrowdSimulation::removeFinishedRequests() {
    int32_t kept = 0;
    for (int32_t i = 0; i < m_RequestCount; ++i) {
        DestinationRequest& request = m_Requests[i];
        if (request.state == RequestState::Dropped || request.state == RequestState::Done) {
            m_Members[request.member].pending = 0;
            continue;
        }
        // Compacts in place and keeps the order; pointers from findRequest may name another entry
        // afterwards.
        m_Requests[kept++] = request;
    }
    m_RequestCount = kept;
}

void CrowdSimulation::serviceDestinationRequests() {
    for (int32_t i = 0; i < m_RequestCount; ++i) {
        DestinationRequest& request = m_Requests[i];
        const CrowdMember& member = m_Members[request.member];
        if (!member.active || !member.pending) {
            request.state = RequestState::Dropped;
            continue;
        }
        if (request.nudgePoly != 0)
            applyNudge(request);
        if (request.state == RequestState::ToSubmit)
            submitRequest(request);
    }
    // Submitting comes before and polling after, so a short search can start, finish and be
    // applied within one step.
    m_SearchQueue.advance(m_SearchIterations);
    for (int32_t i = 0; i < m_RequestCount; ++i)
        if (m_Requests[i].state == RequestState::Searching)
            pollRequest(m_Requests[i]);
    removeFinishedRequests();
}

void CrowdSimulation::shortenOnePath(float dt) {
    int32_t chosen = -1;
    // A member must have waited longer than the interval, and longer than those before it, so a
    // tie goes to the earlier one. Waits of 0.4, 0.9 and 0.9 choose the second.
    float longest = kShorteningInterval;
    for (int32_t k = 0; k < m_ActiveMemberCount; ++k) {
        CrowdMember& member = m_Members[m_ActiveMembers[k]];
        if (member.state != MemberState::Moving || member.corridor.count() < 3)
            continue;
        // Time counts only while the member moves along three or more polygons; otherwise the
        // timer pauses and keeps its value.
        member.shorteningTimer += dt;
        if (member.shorteningTimer > longest) {
            longest = member.shorteningTimer;
            chosen = m_ActiveMembers[k];
        }
    }
    if (chosen < 0)
        return;
    CrowdMember& member = m_Members[chosen];
    member.corridor.shortcutBySearch(*m_MainQuery, m_Filters[chosen]);
    member.shorteningTimer = 0.0f;
}

} // namespace Orvex
