// Runtime/Core/Math/LightVolumeGeometry.cpp
#include "Runtime/Core/Math/LightVolumeGeometry.h"

#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <cmath>

namespace Orvex {
namespace {

constexpr float kMinProjectiveDivisor = 1e-7f;
// Vertex counts travel as uint8_t, so no list may grow past this.
constexpr int kMaxCount = 255;

// Corner i + 4 is the far end of the edge that starts at near corner i; the interpolation and the
// face table of the hull depend on this.
constexpr float kClipCorners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                      {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

// A point through the full 4x4 product; a divisor too close to 0 maps it to the origin.
Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& p) {
    const float* e = m.m_Data;
    const float w = e[3] * p.x + e[7] * p.y + e[11] * p.z + e[15];
    // The negated comparison also sends a NaN divisor to the origin.
    if (!(std::fabs(w) > kMinProjectiveDivisor))
        return Vector3f::zero;
    const Vector3f q(e[0] * p.x + e[4] * p.y + e[8] * p.z + e[12], e[1] * p.x + e[5] * p.y + e[9] * p.z + e[13],
                     e[2] * p.x + e[6] * p.y + e[10] * p.z + e[14]);
    return q * (1.0f / w);
}

// Appends to an area with a count, refusing past its capacity or the 8-bit limit.
class ClipWriter {
public:
    // A start above 0 continues a list filled by earlier calls. The count lives here until the
    // caller reads it back with Count().
    ClipWriter(ClipArea& area, int start) : m_Area(area), m_Count(start) {}

    bool Emit(const Vector3f& p) {
        // The flag stays set in the area, so the error is reported once per area however many
        // points are refused afterwards.
        if (m_Count >= std::min(m_Area.capacity, kMaxCount)) {
            if (!m_Area.overflowed)
                ReportError(0, "Polygon clipping: result cut off at the capacity of its work area");
            m_Area.overflowed = true;
            return false;
        }
        m_Area.points[m_Count++] = p;
        return true;
    }
    int Count() const { return m_Count; }

private:
    ClipArea& m_Area;
    int m_Count;
};

// A polygon set in a fixed work area: points and one count per polygon. The points run out first:
// clipping keeps at most one polygon of fewer than three points, the one cut off.
template <int kPoints, int kPolygons>
struct PolygonSet {
    // For 128 points and 64 polygons this reads 192 >= 131, for 256 and 128 it reads 384 >= 259.
    // Keep relies on it, as it does not check the polygon count itself.
    static_assert(3 * kPolygons >= kPoints + 3, "the polygon counts never fill before the points");

    Vector3f points[kPoints];
    uint8_t counts[kPolygons];
    int pointCount = 0;
    int polygonCount = 0;

    // Hands out the space behind the kept points. What is written there belongs to the set only
    // after Keep; otherwise the next polygon overwrites it.
    ClipArea FreeArea() { return {points + pointCount, kPoints - pointCount}; }
    void Keep(uint8_t count) {
        counts[polygonCount++] = count;
        pointCount += count;
    }
    void Clear() { pointCount = polygonCount = 0; }
};

// Clips every polygon of a set into another, dropping those clipped away, until an area is full.
template <int kPoints, int kPolygons>
void ClipSet(const Vector3f* points, const uint8_t* counts, int polygonCount, const Plane& plane,
             PolygonSet<kPoints, kPolygons>& out, uint8_t& planePointCount, ClipArea& planePoints) {
    int offset = 0;
    // The plane-point area is shared by all polygons, so its flag ends the loop here, while each
    // polygon gets a fresh output area whose flag is checked below.
    for (int k = 0; k < polygonCount && !planePoints.overflowed; ++k) {
        ClipArea free = out.FreeArea();
        uint8_t clipped = 0;
        // Kept before the overflow check, so the part of a cut-off polygon that did fit stays in
        // the result.
        if (ClipPolygonAgainstPlane(counts[k], points + offset, plane, clipped, free, planePointCount, planePoints))
            out.Keep(clipped);
        if (free.overflowed)
            return;
        // Has to advance for dropped polygons too, or the next one would be read from the wrong
        // vertices.
        offset += counts[k];
    }
}

// Where p - t·direction leaves the box, or nothing when the ray misses it; slabs z, y, x.
bool ExitPointOfBox(const Vector3f& p, const Vector3f& direction, const MinMaxAABB& box, Vector3f& exitPoint) {
    // t counts along the reversed direction and starts at 0, so a box lying the other way is a
    // miss. With a zero direction and p inside, tmax stays at 1e30 and the exit point is p itself.
    float tmin = 0.0f, tmax = 1e30f;
    for (int axis = 2; axis >= 0; --axis) {
        const float d = direction[axis];
        const float toLow = p[axis] - box.m_Min[axis];
        const float toHigh = box.m_Max[axis] - p[axis];
        // Nearly parallel to this slab: no t is computed, and p must already lie between its
        // sides.
        if (std::fabs(d) <= 1e-10f) {
            if (toLow < 0.0f || toHigh < 0.0f)
                return false;
            continue;
        }
        // Signs are arranged so that entry is the smaller t. For p = 2 in a slab 0 to 10 with d =
        // -1, entry is -2 and exit is 8, which leads to 2 + 8 = 10.
        const float entry = d < 0.0f ? toLow / d : toHigh / -d;
        const float exit = d < 0.0f ? toHigh / -d : toLow / d;
        if (entry > tmax || exit < tmin)
            return false;
        tmin = std::max(tmin, entry);
        tmax = std::min(tmax, exit);
    }
    if (tmax >= 0.0f)
        exitPoint = p - direction * tmax;
    else if (tmin >= 0.0f)
        exitPoint = p - direction * tmin;
    else
        return false;
    return true;
}

bool ContainsAll(const Vector3f& centre, float sqrRadius, const Vector3f& a, const Vector3f& b) {
    return SqrMagnitude(a - centre) <= sqrRadius && SqrMagnitude(b - centre) <= sqrRadius;
}

} // namespace

void GetFrustumCornersFromMatrix(const Matrix4x4f& m, Vector3f corners[8]) {
    for (int i = 0; i < 8; ++i)
        corners[i] = ProjectPoint(m, Vector3f(kClipCorners[i][0], kClipCorners[i][1], kClipCorners[i][2]));
}

void InterpolateFrustumCorners(const Vector3f corners[8], float nearFraction, float farFraction, Vector3f out[8]) {
    for (int i = 0; i < 4; ++i) {
        // Both corners are copied before either output is written, so out may be the same array as
        // corners.
        const Vector3f nearCorner = corners[i], farCorner = corners[i + 4];
        // With a near corner at z = 1, a far one at z = 101 and a fraction of 0.25, the slice
        // corner lies at 0.75 + 25.25 = 26.
        out[i] = nearCorner * (1.0f - nearFraction) + farCorner * nearFraction;
        out[i + 4] = nearCorner * (1.0f - farFraction) + farCorner * farFraction;
    }
}

void GetSpotLightPyramid(float range, float cotangent, const Matrix4x4f& lightToWorld, Vector3f points[5]) {
    // Half the width of the far face: range 10 and cotangent 2 give 5. The cotangent is that of
    // the half angle and must not be 0. The pyramid opens along the light's +z axis.
    const float r = range / cotangent;
    points[0] = lightToWorld.GetPosition();
    points[1] = lightToWorld.MultiplyPoint3(Vector3f(-r, -r, range));
    points[2] = lightToWorld.MultiplyPoint3(Vector3f(r, -r, range));
    points[3] = lightToWorld.MultiplyPoint3(Vector3f(r, r, range));
    points[4] = lightToWorld.MultiplyPoint3(Vector3f(-r, r, range));
}

// Walks the edges i to j and emits what each one adds: j when both ends are inside, the cut when
// leaving, the cut and then j when entering. A square with y from -1 to 1, clipped to y >= 0,
// gives four vertices and two cut points. An uncut polygon comes out starting at its second
// vertex. The output must not overlap the input, because the last edge reads vertex 0 again.
bool ClipPolygonAgainstPlane(int vertexCount, const Vector3f* vertices, const Plane& plane, uint8_t& outCount,
                             ClipArea& out, uint8_t& planePointCount, ClipArea& planePoints) {
    outCount = 0;
    // Too few vertices for a polygon; the plane-point count is left as it was.
    if (vertexCount <= 2)
        return false;
    ClipWriter output(out, 0);
    ClipWriter cuts(planePoints, planePointCount);
    for (int i = 0; i < vertexCount; ++i) {
        const int j = (i + 1) % vertexCount;
        const bool insideI = plane.GetDistanceToPoint(vertices[i]) >= 0.0f;
        const bool insideJ = plane.GetDistanceToPoint(vertices[j]) >= 0.0f;
        if (insideI && insideJ) {
            output.Emit(vertices[j]);
        } else if (insideI != insideJ) {
            Vector3f cut;
            // An edge whose ends differ by less than 1e-6 in distance is treated as parallel and
            // yields no cut, though an entering vertex is still emitted.
            if (IntersectSegmentPlane(vertices[i], vertices[j], plane, cut)) {
                output.Emit(cut);
                // Two polygons that share a cut edge each append their own copy of the point.
                cuts.Emit(cut);
            }
            if (insideJ)
                output.Emit(vertices[j]);
        }
    }
    outCount = static_cast<uint8_t>(output.Count());
    planePointCount = static_cast<uint8_t>(cuts.Count());
    return outCount != 0;
}

void CalculateClippedProjectedBounds(const Vector3f* points, const uint8_t* vertexCounts, int polygonCount,
                                     const Plane& clipPlane, const Matrix4x4f& matrix, MinMaxAABB& bounds) {
    PolygonSet<128, 64> clipped;
    Vector3f planePoints[128];
    uint8_t planePointCount = 0;
    ClipArea planeArea{planePoints, 128};
    // Clipping has to come before projecting: dividing by w mirrors points beyond w = 0, so the
    // plane must have removed those for the bounds to be right.
    ClipSet(points, vertexCounts, polygonCount, clipPlane, clipped, planePointCount, planeArea);
    for (int i = 0; i < clipped.pointCount; ++i)
        bounds.Encapsulate(ProjectPoint(matrix, clipped.points[i]));
    // The clamp also applies to what bounds held on entry, and z is left alone. A volume wholly to
    // the right, with x from 2 to 3, ends with min 2 and max 1, an inverted range.
    bounds.m_Min.x = std::max(bounds.m_Min.x, -1.0f);
    bounds.m_Min.y = std::max(bounds.m_Min.y, -1.0f);
    bounds.m_Max.x = std::min(bounds.m_Max.x, 1.0f);
    bounds.m_Max.y = std::min(bounds.m_Max.y, 1.0f);
}

void CalculateFrustumHullInBox(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                               DynamicArray<Vector3f>& points) {
    const Vector3f& lo = box.m_Min;
    const Vector3f& hi = box.m_Max;
    // The normals point into the box, so a distance >= 0 means inside: with lo.y = -3, a point at
    // y = -1 is at distance 2.
    const Plane boxPlanes[6] = {{{0, 1, 0}, -lo.y}, {{0, -1, 0}, hi.y}, {{1, 0, 0}, -lo.x},
                                {{-1, 0, 0}, hi.x}, {{0, 0, 1}, -lo.z}, {{0, 0, -1}, hi.z}};
    constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4},
                                  {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
    // Two sets take turns as source and target, since clipping cannot run in place. The first
    // starts with 6 faces of 4 points.
    PolygonSet<256, 128> sets[2];
    for (const auto& face : kFaces) {
        for (int k = 0; k < 4; ++k)
            sets[0].points[sets[0].pointCount + k] = corners[face[k]];
        sets[0].Keep(4);
    }
    Vector3f planePoints[256];
    int current = 0;
    for (int p = 0; p < 6; ++p) {
        PolygonSet<256, 128>& from = sets[current];
        PolygonSet<256, 128>& to = sets[1 - current];
        to.Clear();
        // Restarted for each plane, so that a cap is built from this plane's cuts alone.
        uint8_t planePointCount = 0;
        ClipArea planeArea{planePoints, 256};
        ClipSet(from.points, from.counts, from.polygonCount, boxPlanes[p], to, planePointCount, planeArea);
        // The cut points close the hull on this plane; not after the last one.
        if (p < 5 && planePointCount > 0) {
            // Without caps, a box wholly inside the frustum would end with nothing, as all the
            // frustum's own faces are clipped away. After the last plane no cut follows, and its
            // cut points are already in the clipped polygons.
            ClipArea free = to.FreeArea();
            ClipWriter cap(free, 0);
            for (int i = 0; i < planePointCount && cap.Emit(planePoints[i]); ++i) {
            }
            to.Keep(static_cast<uint8_t>(cap.Count()));
        }
        // From here current names the newest set, also after the last plane.
        current = 1 - current;
    }
    const PolygonSet<256, 128>& hull = sets[current];
    if (hull.polygonCount == 0)
        return;
    // Room for the worst case, an exit point for every hull point, is taken before anything is
    // appended.
    if (!points.reserve(points.size() + 2 * static_cast<size_t>(hull.pointCount)))
        return;
    for (int i = 0; i < hull.pointCount; ++i) {
        const Vector3f& p = hull.points[i];
        // Shared vertices are not merged: a frustum wholly inside the box has 24 hull points, each
        // corner three times, and adds 48 points with the exits.
        points.push_back(p);
        Vector3f exitPoint;
        if (ExitPointOfBox(p, direction, box, exitPoint))
            points.push_back(exitPoint);
    }
}

// Looks at corners 0, 3, 5 and 7 only. It takes the sphere with 5-7 as diameter if that holds 0
// and 3, else the one with 0-3 as diameter if that holds 5 and 7, else the sphere through all
// four.
void FrustumCornersBoundingSphere(const Vector3f corners[8], Vector3f& centre, float& radius) {
    const Vector3f &c0 = corners[0], &c3 = corners[3], &c5 = corners[5], &c7 = corners[7];
    centre = (c5 + c7) * 0.5f;
    float sqrRadius = SqrMagnitude(c5 - centre);
    if (ContainsAll(centre, sqrRadius, c0, c3)) {
        radius = std::sqrt(sqrRadius);
        return;
    }
    centre = (c0 + c3) * 0.5f;
    sqrRadius = SqrMagnitude(c0 - centre);
    if (ContainsAll(centre, sqrRadius, c5, c7)) {
        radius = std::sqrt(sqrRadius);
        return;
    }
    const Vector3f four[4] = {c0, c3, c5, c7};
    CircumsphereOfFourPoints(four, centre, radius);
}

void CircumsphereOfFourPoints(const Vector3f points[4], Vector3f& centre, float& radius) {
    // Each determinant has the points as rows; column c of row r takes one of these values.
    Matrix4x4f a, dx, dy, dz, c;
    for (int r = 0; r < 4; ++r) {
        const Vector3f& p = points[r];
        const float sqr = p.x * p.x + p.y * p.y + p.z * p.z;
        const float rows[5][4] = {{p.x, p.y, p.z, 1}, {sqr, p.y, p.z, 1}, {p.x, sqr, p.z, 1},
                                  {p.x, p.y, sqr, 1}, {sqr, p.x, p.y, p.z}};
        Matrix4x4f* matrices[5] = {&a, &dx, &dy, &dz, &c};
        for (int m = 0; m < 5; ++m)
            for (int column = 0; column < 4; ++column)
                matrices[m]->Get(r, column) = rows[m][column];
    }
    // Cramer's rule on 2·p·centre + k = |p|², where k is radius² - |centre|². For (0,0,0),
    // (2,0,0), (0,2,0) and (0,0,2), detA is -8 and detX, detY and detZ are -16, so the centre is
    // (1, 1, 1); detC is 0 and the radius is the square root of 3.
    const double detA = static_cast<float>(a.GetDeterminant());
    const double detX = static_cast<float>(dx.GetDeterminant());
    const double detY = static_cast<float>(dy.GetDeterminant());
    const double detZ = static_cast<float>(dz.GetDeterminant());
    const float detC = static_cast<float>(c.GetDeterminant());
    centre = Vector3f(static_cast<float>(0.5 * detX / detA), static_cast<float>(0.5 * detY / detA),
                      static_cast<float>(0.5 * detZ / detA));
    radius = std::sqrt(SqrMagnitude(centre) - detC / static_cast<float>(detA));
}

} // namespace Orvex
