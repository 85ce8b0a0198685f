// Runtime/NavMesh/Carving/PolygonCutting.cpp
#include "Runtime/NavMesh/Carving/PolygonCutting.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// Cuts a convex hull out of a polygon and joins what is left into larger convex pieces. Clipping
// goes plane by plane and tags each edge of the shrinking intersection with the polygon edge or
// hull plane it lies on. The subtraction reads those tags to fan triangles between the
// intersection and the polygon's own corners, so it needs the same points and the same hull,
// planes in the same order, as the clipping had. It also snaps the intersection's points in place.
// Merging is a separate last step on the resulting pieces.
constexpr float kMergedCornerMinimum = 0.01f;

// Negative is inside the hull, positive outside.
float distanceTo(const CarveHull::Plane& plane, const Vector3f& v) {
    return plane.n[0] * v.x + plane.n[1] * v.y + plane.n[2] * v.z + plane.w;
}

// s is the weight of a, not of b: from x = 0 to x = 4, s = 0.25 gives 3.
Vector3f lerpPoints(const Vector3f& a, const Vector3f& b, float s) {
    return Vector3f(a.x * s + b.x * (1.0f - s), a.y * s + b.y * (1.0f - s), a.z * s + b.z * (1.0f - s));
}

// Exact equality, so pieces join only where their corners carry identical coordinates.
bool samePoint(const Vector3f& a, const Vector3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Collapsed triangles are not emitted: the cross product of two sides has length 0.
bool hasArea(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    const Vector3f ab = b - a, ac = c - a;
    const float x = ab.y * ac.z - ab.z * ac.y, y = ab.z * ac.x - ab.x * ac.z, z = ab.x * ac.y - ab.y * ac.x;
    return x * x + y * y + z * z != 0.0f;
}

CarvePiece triangle(const Vector3f& a, const Vector3f& b, const Vector3f& c) {
    CarvePiece piece;
    piece.points[0] = a;
    piece.points[1] = b;
    piece.points[2] = c;
    piece.count = 3;
    return piece;
}

} // namespace

Vector3f PolygonCutting::Snap(const Vector3f& p) const {
    const float q = m_GridStep;
    return Vector3f(q * std::floor(p.x / q + 0.5f), q * std::floor(p.y / q + 0.5f), q * std::floor(p.z / q + 0.5f));
}

// Twice the signed XZ area of the triangle P, C, N, with height ignored: (0, 0), (0, 1), (1, 1) as
// (x, z) gives 1.
float CornerWinding(const Vector3f& p, const Vector3f& c, const Vector3f& n) {
    return (c.z - p.z) * (n.x - p.x) - (c.x - p.x) * (n.z - p.z);
}

// Keeps the corners with distance <= 0 and adds a point where an edge crosses the plane. With
// distances -1 and 3 the crossing lies a quarter of the way from the inside corner. Both branches
// weight the outside corner first, so an edge walked in either direction yields the same point.
void SplitPolygonAtPlane(CutPolygon& polygon, const float* distances, int32_t planeIndex) {
    CutPolygon out;
    const uint8_t planeTag = uint8_t(CutPolygon::kPlaneTag + planeIndex);
    auto emit = [&out](const Vector3f& p, uint8_t tag) {
        // Points beyond the array's capacity are dropped.
        if (out.count < CutPolygon::kMaxPoints) {
            out.points[out.count] = p;
            out.tags[out.count] = tag;
            ++out.count;
        }
    };
    for (int32_t i = 0, previous = polygon.count - 1; i < polygon.count; previous = i++) {
        const Vector3f& prev = polygon.points[previous];
        const Vector3f& cur = polygon.points[i];
        const float b = distances[previous], d = distances[i];
        if (d < 0.0f && b > 0.0f)
            emit(lerpPoints(prev, cur, -d / (b - d)), planeTag);
        else if (d > 0.0f && b < 0.0f)
            emit(lerpPoints(cur, prev, -b / (d - b)), polygon.tags[i]);
        // A corner on the plane reached from outside now ends an edge that runs along the plane,
        // hence the plane tag; any other kept corner keeps its own.
        if (d <= 0.0f)
            emit(cur, b > 0.0f && d == 0.0f ? planeTag : polygon.tags[i]);
    }
    polygon = out;
}

int32_t PolygonCutting::ClipPolygonToPlane(CutPolygon& polygon, const CarveHull::Plane& plane,
                                           int32_t planeIndex) const {
    float distances[CutPolygon::kMaxPoints];
    float largest = -INFINITY, smallest = INFINITY;
    for (int32_t i = 0; i < polygon.count; ++i) {
        float d = distanceTo(plane, polygon.points[i]);
        // Treating near corners as on the plane avoids crossing points less than about a grid step
        // from an existing corner.
        if (std::fabs(d) < m_GridStep)
            d = 0.0f;
        distances[i] = d;
        largest = std::max(largest, d);
        smallest = std::min(smallest, d);
    }
    if (largest < 0.0f)
        return -1;
    if (smallest > 0.0f)
        return 1;
    // The one remaining point has distance 0 here, and there is no edge to split.
    if (polygon.count == 1)
        return -1;
    SplitPolygonAtPlane(polygon, distances, planeIndex);
    return 0;
}

CutPolygon PolygonCutting::IntersectPolygonWithHull(const Vector3f* points, int32_t count,
                                                    const CarveHull& hull) const {
    CutPolygon polygon;
    polygon.count = std::min(count, CutPolygon::kMaxPoints);
    for (int32_t i = 0; i < polygon.count; ++i) {
        polygon.points[i] = points[i];
        polygon.tags[i] = uint8_t(i);
    }
    for (int32_t p = 0; p < hull.planeCount; ++p) {
        // Lying outside one plane is enough to miss the whole hull. Mere contact is not a miss: a
        // polygon touching at one corner shrinks to a single point.
        if (ClipPolygonToPlane(polygon, hull.planes[p], p) == 1) {
            polygon.count = 0;
            break;
        }
    }
    return polygon;
}

// Example: a 4 by 4 square loses its part with x >= 3. The cut edge from (3, 0) to (3, 4) forms a
// triangle with corner (0, 0), then the walk adds (3, 4), (0, 0), (0, 4); together they cover 6 +
// 6 = 12. An empty intersection gives no pieces, not the whole polygon.
std::vector<CarvePiece> PolygonCutting::SubtractHullFromPolygon(const Vector3f* points, int32_t n,
                                                                CutPolygon& intersection,
                                                                const CarveHull& hull) const {
    std::vector<CarvePiece> pieces;
    const int32_t m = intersection.count;
    Vector3f* u = intersection.points;
    bool covered[CutPolygon::kMaxPoints] = {};
    // An entry is set when the polygon edge ending at that corner still borders the intersection,
    // or later once a triangle covers it; the walks below stop there.
    for (int32_t k = 0; k < m; ++k)
        if (intersection.tags[k] < CutPolygon::kPlaneTag && intersection.tags[k] < n)
            covered[intersection.tags[k]] = true;
    // The triangle (a, b, c) is tested as given, then again once its corners on the hull (a, and b
    // when it is one) are snapped; it counts only when both tests pass.
    auto passes = [&](Vector3f& a, const Vector3f& b, const Vector3f& c, Vector3f* hullB) {
        const bool before = hasArea(a, hullB != nullptr ? *hullB : b, c);
        a = Snap(a);
        if (hullB != nullptr)
            *hullB = Snap(*hullB);
        return before && hasArea(a, hullB != nullptr ? *hullB : b, c);
    };
    // Contact at one point: a triangle per polygon edge, where edges running through the point
    // collapse and are dropped.
    if (m == 1) {
        for (int32_t j = 0; j < n; ++j)
            if (passes(u[0], points[j], points[(j + 1) % n], nullptr))
                pieces.push_back(triangle(u[0], points[j], points[(j + 1) % n]));
        return pieces;
    }
    int32_t farIn[CutPolygon::kMaxPoints], farOut[CutPolygon::kMaxPoints];
    std::fill(farIn, farIn + m, -1);
    std::fill(farOut, farOut + m, -1);
    for (int32_t k = 0; k < m; ++k) {
        if (intersection.tags[k] < CutPolygon::kPlaneTag)
            continue;
        // Each edge made by the hull is joined to the polygon corner farthest outside its plane.
        // The triangle takes the edge backwards because the remainder lies on its other side.
        const CarveHull::Plane& plane = hull.planes[intersection.tags[k] - CutPolygon::kPlaneTag];
        int32_t far = -1;
        float farthest = 0.0f;
        for (int32_t j = 0; j < n; ++j) {
            const float d = distanceTo(plane, points[j]);
            if (d > farthest) {
                farthest = d;
                far = j;
            }
        }
        if (far < 0)
            continue;
        const int32_t previous = (k + m - 1) % m;
        farIn[k] = far;
        farOut[previous] = far;
        if (passes(u[k], u[previous], points[far], &u[previous]))
            pieces.push_back(triangle(u[k], u[previous], points[far]));
    }
    // Between the far corners of the edges arriving at and leaving u[k] a gap can remain. It is
    // filled by a fan around u[k], forwards from one corner, then backwards from the other.
    for (int32_t k = 0; k < m; ++k) {
        if (farIn[k] != -1 && farIn[k] != farOut[k]) {
            for (int32_t j = farIn[k], step = 0; step < n; ++step) {
                const int32_t next = (j + 1) % n;
                if (covered[next])
                    break;
                if (!passes(u[k], points[j], points[next], nullptr))
                    break;
                pieces.push_back(triangle(u[k], points[j], points[next]));
                covered[next] = true;
                j = next;
                if (next == farOut[k])
                    break;
            }
        }
        if (farOut[k] != -1 && farOut[k] != farIn[k]) {
            for (int32_t j = farOut[k], step = 0; step < n; ++step) {
                const int32_t previous = (j + n - 1) % n;
                if (covered[j])
                    break;
                if (!passes(u[k], points[previous], points[j], nullptr))
                    break;
                pieces.push_back(triangle(u[k], points[previous], points[j]));
                covered[j] = true;
                j = previous;
                if (previous == farIn[k])
                    break;
            }
        }
    }
    return pieces;
}

bool MergeConvexPolygons(const CarvePiece& a, const CarvePiece& b, CarvePiece& merged) {
    const int32_t na = a.count, nb = b.count;
    // The two shared corners count once: 4 + 4 - 2 = 6 fits, 4 + 5 - 2 = 7 does not.
    if (na < 3 || nb < 3 || na + nb - 2 > CarvePiece::kMaxPoints)
        return false;
    int32_t i = -1, j = -1;
    // Pieces of equal winding run along a shared edge in opposite directions, so a's edge is
    // compared with b's reversed.
    for (int32_t ia = 0; ia < na && i < 0; ++ia)
        for (int32_t jb = 1; jb <= nb; ++jb)
            if (samePoint(a.points[ia], b.points[jb % nb]) && samePoint(a.points[(ia + 1) % na], b.points[jb - 1])) {
                i = ia;
                j = jb % nb;
                break;
            }
    if (i < 0)
        return false;
    auto A = [&](int32_t k) -> const Vector3f& { return a.points[((k % na) + na) % na]; };
    auto B = [&](int32_t k) -> const Vector3f& { return b.points[((k % nb) + nb) % nb]; };
    // Only the corners at the two ends of the shared edge get new neighbours. The negated
    // comparison also rejects NaN.
    if (!(CornerWinding(A(i - 1), A(i), B(j + 1)) > 0.0f) || !(CornerWinding(B(j - 2), A(i + 1), A(i + 2)) > 0.0f))
        return false;
    CarvePiece out;
    // Takes a from i + 1 round to i - 1, then b from j on, leaving out b's copy of a's corner i +
    // 1.
    for (int32_t k = 1; k < na; ++k)
        out.points[out.count++] = A(i + k);
    for (int32_t k = 0; k < nb - 1; ++k)
        out.points[out.count++] = B(j + k);
    for (int32_t k = 0; k < out.count; ++k) {
        const Vector3f& p = out.points[(k + out.count - 1) % out.count];
        const Vector3f& n = out.points[(k + 1) % out.count];
        // Nearly straight or tiny corners are refused too: right-angled legs of 0.05 and 0.1 give
        // only 0.005.
        if (!(CornerWinding(p, out.points[k], n) > kMergedCornerMinimum))
            return false;
    }
    merged = out;
    return true;
}

void MergePolygonPieces(std::vector<CarvePiece>& pieces) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        CarvePiece current = pieces[i];
        // Running downwards keeps the indices still to be visited valid after an erase. Pieces
        // already passed are not retried against the grown polygon.
        for (size_t j = pieces.size() - 1; j > i; --j) {
            CarvePiece merged;
            if (MergeConvexPolygons(current, pieces[j], merged)) {
                current = merged;
                pieces.erase(pieces.begin() + std::ptrdiff_t(j));
            }
        }
        pieces[i] = current;
    }
}

} // namespace Orvex
