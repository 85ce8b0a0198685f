/*
 * Answers what a camera can see by walking from the cells around the eye through open portals that
 * meet the frustum, then testing objects and boxes against both the reached cells and the frustum.
 * A query sets the planes first, since the walk and later box tests use them, and leaves the
 * reached cells behind for those box tests. Wherever cells cannot decide, as for an eye or a box
 * outside all of them, the answer falls back to the frustum alone. The frustum is not narrowed at
 * each portal crossed.
 */
#include "Platform/OcclusionKit/CellPortalQuery.h"

#include "Platform/OcclusionKit/CellPortalTome.h"
#include "Platform/OcclusionKit/OcclusionFrustum.h"
#include "Platform/OcclusionKit/OcclusionVisibility.h"
#include "Platform/OcclusionKit/PortalStates.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/FrustumPlanes.h"
#include "Runtime/Core/Math/Intersection.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// A point is tested as a box of no size, so an eye exactly on the face between two cells is inside
// both.
bool Contains(const OcclusionBox& box, const Vector3f& point) {
    return Overlap(box, OcclusionBox{point, point});
}

bool IsFinite(const Plane& plane) {
    return std::isfinite(plane.m_Normal.x) && std::isfinite(plane.m_Normal.y) && std::isfinite(plane.m_Normal.z) &&
           std::isfinite(plane.m_Distance);
}

// Writes every index below count that fits; answers how many it wrote.
int32_t ReportAll(int32_t count, int32_t* indices, int32_t capacity) {
    const int32_t written = indices != nullptr ? std::clamp(count, 0, capacity) : 0;
    for (int32_t i = 0; i < written; ++i)
        indices[i] = i;
    return written;
}

} // namespace

bool CellPortalQuery::SetUpPlanes(const OcclusionFrustum& frustum) {
    // The projection planes fill the first kPlaneCount slots and the extra clip planes follow
    // them, so m_PlaneCount covers both in one run.
    ExtractProjectionPlanes(frustum.worldToClip, m_Planes);
    const int32_t extra = std::clamp(frustum.clipPlaneCount, 0, OcclusionFrustum::kMaxClipPlanes);
    std::copy(frustum.clipPlanes, frustum.clipPlanes + extra, m_Planes + kPlaneCount);
    m_PlaneCount = kPlaneCount + extra;
    return std::all_of(m_Planes, m_Planes + m_PlaneCount, IsFinite);
}

bool CellPortalQuery::InFrustum(const OcclusionBox& box) const {
    const AABB bounds((box.min + box.max) * 0.5f, (box.max - box.min) * 0.5f);
    return IntersectAABBPlanes(bounds, m_Planes, m_PlaneCount);
}

bool CellPortalQuery::IsPortalOpen(int32_t portal) const {
    return m_States == nullptr || m_States->IsPortalOpen(portal);
}

void CellPortalQuery::ReachCells(const Vector3f& eye) {
    const std::vector<OcclusionBox>& cells = m_Tome.GetData().cells;
    m_Reached.assign(cells.size(), 0);
    bool inside = false;
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        if (Contains(cells[cell], eye)) {
            m_Reached[cell] = 1;
            inside = true;
        }
    }
    // With no cell to start from, every cell counts as reached, which leaves the frustum as the
    // only test.
    if (!inside) {
        std::fill(m_Reached.begin(), m_Reached.end(), 1);
        return;
    }
    // Each pass crosses every portal it can; no pass without a new cell ends the walk.
    const std::vector<CellPortalData::Portal>& portals = m_Tome.GetData().portals;
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t portal = 0; portal < portals.size(); ++portal) {
            const uint32_t a = portals[portal].cells[0];
            const uint32_t b = portals[portal].cells[1];
            // Crossing helps only when exactly one side is reached: with both there is nothing to
            // gain, and with neither the portal cannot be entered yet. If portals 1-2 and 0-1 are
            // stored in that order and the eye is in cell 0, the first pass reaches cell 1, the
            // second cell 2, and the third ends the walk.
            if (m_Reached[a] == m_Reached[b] || !IsPortalOpen(static_cast<int32_t>(portal)) ||
                !InFrustum(portals[portal].box))
                continue;
            m_Reached[a] = m_Reached[b] = 1;
            grew = true;
        }
    }
}

int32_t CellPortalQuery::ReportStatics(OcclusionVisibility& visibility) const {
    const CellPortalData& data = m_Tome.GetData();
    std::vector<uint8_t> seen(data.objects.size(), 0);
    // One reached cell is enough for an object that lies in several.
    for (const CellPortalData::Membership& membership : data.memberships)
        seen[membership.object] |= m_Reached[membership.cell];
    visibility.count = 0;
    for (uint32_t object = 0; object < data.objects.size(); ++object) {
        if ((m_Tome.IsInAnyCell(object) && seen[object] == 0) || !InFrustum(data.objects[object].bounds))
            continue;
        // A full or absent list fails the query only when another visible object needs a place;
        // the count then still tells how many were written.
        if (visibility.indices == nullptr || visibility.count >= visibility.capacity)
            return kQueryFailed;
        visibility.indices[visibility.count++] = static_cast<int32_t>(object);
    }
    return kQueryOK;
}

int32_t CellPortalQuery::QueryPortalVisibility(int32_t flags, OcclusionVisibility& visibility,
                                               const OcclusionFrustum& frustum) {
    visibility.count = 0;
    // Cleared before anything can fail, so that after a failed query IsBoxVisible hides nothing on
    // the strength of old planes or cells.
    m_HasQueried = false;
    if (!SetUpPlanes(frustum))
        return kQueryFailed;
    ReachCells(frustum.position);
    m_HasQueried = true;
    return (flags & kQueryReportStatics) != 0 ? ReportStatics(visibility) : kQueryOK;
}

bool CellPortalQuery::IsBoxVisible(const OcclusionBox& box) const {
    if (!m_HasQueried)
        return true;
    if (!InFrustum(box))
        return false;
    const std::vector<OcclusionBox>& cells = m_Tome.GetData().cells;
    bool inAnyCell = false;
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        if (!Overlap(cells[cell], box))
            continue;
        if (m_Reached[cell] != 0)
            return true;
        inAnyCell = true;
    }
    // A box that overlaps cells, none of them reached, is hidden; one outside all cells has passed
    // the frustum and stays visible.
    return !inAnyCell;
}

// Every static object is reported, up to the capacity, without looking at the light's setup: a
// caster outside the view can still throw a shadow into it.
int32_t CellPortalQuery::QueryStaticShadowCasters(const OcclusionShadowSetup&, int32_t* casters, int32_t capacity) {
    return ReportAll(m_Tome.GetStaticObjectCount(), casters, capacity);
}

int32_t CellPortalQuery::QueryDynamicShadowCasters(const OcclusionShadowSetup& setup, int32_t* casters,
                                                   int32_t capacity) {
    return ReportAll(setup.casterCount, casters, capacity);
}

} // namespace Orvex
