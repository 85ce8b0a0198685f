// Runtime/NavMesh/Core/NavGeometry.cpp
#include "Runtime/NavMesh/Core/NavGeometry.h"

#include <cmath>
#include <limits>

namespace Orvex {

namespace {

// Answers distance, containment, clipping and overlap questions on raw arrays of x, y, z floats,
// without any state of its own. Most functions drop y and work on the ground plane;
// triangleHeightAt then reads a height back from it. Loops over edges start with j at the last
// vertex, so edge j runs from vertex j to the next one and the closing edge comes first. Clipping
// and isInsideConvexPolygonXZ need the same winding, such as (0,0), (0,1), (1,1), (1,0) in x and
// z.
float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void sub3(float* out, const float* a, const float* b) {
    out[0] = a[0] - b[0];
    out[1] = a[1] - b[1];
    out[2] = a[2] - b[2];
}

void addScaled(float* out, const float* base, const float* direction, float scale) {
    out[0] = base[0] + direction[0] * scale;
    out[1] = base[1] + direction[1] * scale;
    out[2] = base[2] + direction[2] * scale;
}

} // namespace

float navDist(const float* a, const float* b) { return std::sqrt(navDistSqr(a, b)); }
float navDistXZ(const float* a, const float* b) { return std::sqrt(navDistSqrXZ(a, b)); }

// Voronoi regions of the triangle, in the order vertex a, b, edge ab, vertex c, edge ac, edge bc.
void closestPointOnTriangle(float* out, const float* p, const float* a, const float* b, const float* c) {
    float ab[3], ac[3], ap[3], bp[3], cp[3];
    sub3(ab, b, a);
    sub3(ac, c, a);
    sub3(ap, p, a);
    const float d1 = dot3(ab, ap), d2 = dot3(ac, ap);
    // The point lies behind a along both edges that leave it, so no other point of the triangle is
    // nearer.
    if (d1 <= 0.0f && d2 <= 0.0f)
        return navCopy(out, a);
    sub3(bp, p, b);
    const float d3 = dot3(ab, bp), d4 = dot3(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
        return navCopy(out, b);
    // Unscaled weight of c. At zero or below, the point lies on or beyond edge ab, as seen from c.
    const float vc = d1 * d4 - d3 * d2;
    // The difference d1 - d3 is the squared length of ab. With ab 4 long and the foot of the point
    // 1 from a, d1 = 4 and d3 = -12, so the fraction is 4 / 16 = 0.25.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return addScaled(out, a, ab, d1 / (d1 - d3));
    sub3(cp, p, c);
    const float d5 = dot3(ab, cp), d6 = dot3(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
        return navCopy(out, c);
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return addScaled(out, a, ac, d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    // The two differences are the point's reach along bc from b and along cb from c, and their sum
    // is the squared length of bc.
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        float bc[3];
        sub3(bc, c, b);
        return addScaled(out, b, bc, (d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // Only points over the inside get here. Dividing by the sum makes the three weights add up to
    // 1.
    const float s = 1.0f / (va + vb + vc);
    out[0] = a[0] + ab[0] * (vb * s) + ac[0] * (vc * s);
    out[1] = a[1] + ab[1] * (vb * s) + ac[1] * (vc * s);
    out[2] = a[2] + ab[2] * (vb * s) + ac[2] * (vc * s);
}

bool clipSegmentToConvexPolygon(const float* p0, const float* p1, const float* verts, int count, float& tMin,
                                float& tMax, int& entryEdge, int& exitEdge) {
    // Narrows the range 0 to 1 edge by edge. An edge index that stays -1 means that the segment
    // starts, or ends, inside. On false the outputs hold whatever was reached so far.
    tMin = 0.0f;
    tMax = 1.0f;
    entryEdge = exitEdge = -1;
    float d[3];
    sub3(d, p1, p0);
    for (int i = 0, j = count - 1; i < count; j = i++) {
        float e[3], w[3];
        sub3(e, &verts[i * 3], &verts[j * 3]);
        sub3(w, p0, &verts[j * 3]);
        // Zero or more when p0 is on the inner side of the edge. Along the segment this value is n
        // - t * den, so it crosses the edge at n / den.
        const float n = e[2] * w[0] - e[0] * w[2];
        const float den = d[2] * e[0] - d[0] * e[2];
        // Nearly parallel to the edge: the segment is wholly outside it or not limited by it. A
        // segment of no length takes this way for each edge, which leaves a plain point test.
        if (std::fabs(den) < 1e-8f) {
            if (n < 0.0f)
                return false;
            continue;
        }
        const float t = n / den;
        // A negative den means moving inward. On the unit square, from x = -1 to x = 2 at z = 0.5,
        // the edge at x = 0 gives -1 / -3, entry at 1/3, and the edge at x = 1 gives 2 / 3, the
        // exit.
        if (den < 0.0f) {
            if (t > tMin) {
                tMin = t;
                entryEdge = j;
                if (tMin > tMax)
                    return false;
            }
        } else if (t < tMax) {
            tMax = t;
            exitEdge = j;
            if (tMax < tMin)
                return false;
        }
    }
    return true;
}

float segmentDistanceSqrXZ(const float* p, const float* a, const float* b, float& t) {
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    const float lengthSqr = dx * dx + dz * dz;
    t = 0.0f;
    // When a and b coincide, t stays 0 and the distance is that to a. Otherwise t is clamped to
    // the ends: with a at x = 0, b at 4 and p at 6, 1.5 becomes 1.
    if (lengthSqr > 0.0f) {
        t = ((p[0] - a[0]) * dx + (p[2] - a[2]) * dz) / lengthSqr;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    }
    const float ex = a[0] + t * dx - p[0], ez = a[2] + t * dz - p[2];
    return ex * ex + ez * ez;
}

bool triangleHeightAt(const float* p, const float* a, const float* b, const float* c, float& height) {
    const float acx = c[0] - a[0], acz = c[2] - a[2];
    const float abx = b[0] - a[0], abz = b[2] - a[2];
    const float apx = p[0] - a[0], apz = p[2] - a[2];
    const float acac = acx * acx + acz * acz, acab = acx * abx + acz * abz, acap = acx * apx + acz * apz;
    const float abab = abx * abx + abz * abz, abap = abx * apx + abz * apz;
    const float denominator = acac * abab - acab * acab;
    // Zero when the triangle has no area seen from above, as a vertical one; height is then left
    // unwritten.
    if (denominator == 0.0f)
        return false;
    // Here u is the weight of c and v that of b; a has the rest.
    const float u = (abab * acap - acab * abap) / denominator;
    const float v = (acac * abap - acab * acap) / denominator;
    // Lets a point on an edge shared by two triangles pass in spite of rounding, so it does not
    // fall between them.
    constexpr float kTolerance = 1e-4f;
    if (u >= -kTolerance && v >= -kTolerance && (u + v) <= 1.0f + kTolerance) {
        height = a[1] + u * (c[1] - a[1]) + v * (b[1] - a[1]);
        return true;
    }
    return false;
}

bool isInsideConvexPolygonXZ(const float* p, const float* verts, int count) {
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const float* a = &verts[j * 3];
        const float* b = &verts[i * 3];
        // The comparison is strict, so a point exactly on an edge counts as inside.
        if ((b[2] - a[2]) * (p[0] - a[0]) < (b[0] - a[0]) * (p[2] - a[2]))
            return false;
    }
    return true;
}

bool polygonContainsWithEdgeDistances(const float* p, const float* verts, int count, float* edgeDistSqr,
                                      float* edgeFraction) {
    // Counts the edges crossed by a ray towards +x, an odd number meaning inside, so the winding
    // does not matter here. The loop has no early exit, because both output arrays need an entry
    // for each edge.
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        // Requiring the ends to lie on different sides of the point's z also keeps the division
        // below from meeting a zero.
        if (((vi[2] > p[2]) != (vj[2] > p[2])) &&
            (p[0] < (vj[0] - vi[0]) * (p[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
        edgeDistSqr[j] = segmentDistanceSqrXZ(p, vj, vi, edgeFraction[j]);
    }
    return inside;
}

void polygonExtentAlongAxis(const float* axis, const float* verts, int count, float& minimum, float& maximum) {
    // Starts from the first vertex, so count must be at least 1. The axis need not have unit
    // length, but then only extents along the same axis can be compared.
    minimum = maximum = axis[0] * verts[0] + axis[2] * verts[2];
    for (int i = 1; i < count; ++i) {
        const float d = axis[0] * verts[i * 3] + axis[2] * verts[i * 3 + 2];
        minimum = d < minimum ? d : minimum;
        maximum = d > maximum ? d : maximum;
    }
}

namespace {

// Whether an edge of `a` separates the two polygons.
bool separatedByEdgesOf(const float* a, int countA, const float* b, int countB) {
    constexpr float kEpsilon = 1e-4f;
    for (int i = 0, j = countA - 1; i < countA; j = i++) {
        const float* vj = &a[j * 3];
        const float* vi = &a[i * 3];
        // At right angles to the edge and as long as it, so the epsilon shrinks with longer edges:
        // for an edge of 2 units it is worth 0.00005. Repeated vertices must not occur, since a
        // zero axis would count as separating.
        const float axis[3] = {vi[2] - vj[2], 0.0f, -(vi[0] - vj[0])};
        float minA, maxA, minB, maxB;
        polygonExtentAlongAxis(axis, a, countA, minA, maxA);
        polygonExtentAlongAxis(axis, b, countB, minB, maxB);
        // The epsilon makes polygons that merely share an edge count as apart.
        if (maxB < minA + kEpsilon || minB > maxA - kEpsilon)
            return true;
    }
    return false;
}

} // namespace

bool convexPolygonsOverlapXZ(const float* a, int countA, const float* b, int countB) {
    // Two convex polygons that are apart in the plane have a separating line along an edge of one
    // of them, and it may belong to either, so both are tried.
    return !separatedByEdgesOf(a, countA, b, countB) && !separatedByEdgesOf(b, countB, a, countA);
}

uint8_t boundsExitSide(const float* p, const float* boundsMin, const float* boundsMax) {
    // The high side includes its limit and the low side does not, so a point on a border shared by
    // two tiles is outside just one of them.
    const bool xHigh = p[0] >= boundsMax[0];
    const bool zHigh = p[2] >= boundsMax[2];
    const bool xLow = p[0] < boundsMin[0];
    const bool zLow = p[2] < boundsMin[2];
    const int code = (xHigh ? 1 : 0) | (zHigh ? 2 : 0) | (xLow ? 4 : 0) | (zLow ? 8 : 0);
    // The sides go round in eighths from +x towards +z, so opposite sides differ by 4. With bounds
    // from 0 to 8, a point at x = 8, z = 9 has code 1 + 2 = 3 and leaves by side 1.
    switch (code) {
    case 1: return 0;
    case 3: return 1;
    case 2: return 2;
    case 6: return 3;
    case 4: return 4;
    case 12: return 5;
    case 8: return 6;
    case 9: return 7;
    // Code 0, a point within the bounds, ends here.
    default: return 255;
    }
}

} // namespace Orvex
