/*
 * Turns the clip conditions -w <= x, y, z <= w into planes: each is the matrix's row 3 plus or
 * minus the row of its axis.
 */
#include "Runtime/Core/Math/FrustumPlanes.h"

namespace Orvex {

namespace {

Plane MakePlane(const Matrix4x4f& m, int row, float sign) {
    Plane plane;
    plane.m_Normal = {m.Get(3, 0) + sign * m.Get(row, 0), m.Get(3, 1) + sign * m.Get(row, 1),
                      m.Get(3, 2) + sign * m.Get(row, 2)};
    plane.m_Distance = m.Get(3, 3) + sign * m.Get(row, 3);
    const float length = Magnitude(plane.m_Normal);
    plane.m_Normal = plane.m_Normal / length;
    // Scaled by the same length as the normal, so that the plane stays where it was.
    plane.m_Distance /= length;
    return plane;
}

} // namespace

void ExtractProjectionPlanes(const Matrix4x4f& worldToClip, Plane planes[kPlaneCount]) {
    planes[kPlaneLeft] = MakePlane(worldToClip, 0, 1.0f);
    planes[kPlaneRight] = MakePlane(worldToClip, 0, -1.0f);
    planes[kPlaneBottom] = MakePlane(worldToClip, 1, 1.0f);
    planes[kPlaneTop] = MakePlane(worldToClip, 1, -1.0f);
    // w + z >= 0 assumes clip depth from -w, not from 0.
    planes[kPlaneNear] = MakePlane(worldToClip, 2, 1.0f);
    planes[kPlaneFar] = MakePlane(worldToClip, 2, -1.0f);
}

} // namespace Orvex
