// Runtime/NavMesh/Carving/PolygonCutting.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/NavMesh/Carving/CarveHull.h"

#include <vector>

namespace Orvex {

// A polygon being cut: at most 6 corners and one more per hull plane. Each corner's tag names the
// edge that ends at it: below 0x80 the uncut polygon's edge ending at its vertex of that index,
// 0x80 + p an edge lying in plane p of the hull.
struct CutPolygon {
    static constexpr int32_t kMaxPoints = 32;
    static constexpr uint8_t kPlaneTag = 0x80;

    Vector3f points[kMaxPoints];
    uint8_t tags[kMaxPoints];
    int32_t count = 0;
};

// A convex piece left over by a cut, wound like the tile's polygons.
struct CarvePiece {
    static constexpr int32_t kMaxPoints = 6;

    Vector3f points[kMaxPoints];
    int32_t count = 0;
};

// The polygon work of carving on a grid of step q: every point a cut makes can be snapped to it,
// and plane distances within q count as on the plane.
class PolygonCutting {
public:
    explicit PolygonCutting(float gridStep) : m_GridStep(gridStep) {}

    Vector3f Snap(const Vector3f& p) const;
    // -1 wholly inside, 1 wholly outside, 0 split (the polygon is replaced by its inside part).
    int32_t ClipPolygonToPlane(CutPolygon& polygon, const CarveHull::Plane& plane, int32_t planeIndex) const;
    // The part of the polygon inside the hull, with edge tags; empty when they do not overlap.
    CutPolygon IntersectPolygonWithHull(const Vector3f* points, int32_t count, const CarveHull& hull) const;
    // Triangles covering the polygon less the intersection, wound like the polygon.
    std::vector<CarvePiece> SubtractHullFromPolygon(const Vector3f* points, int32_t count, CutPolygon& intersection,
                                                    const CarveHull& hull) const;

private:
    float m_GridStep;
};

void SplitPolygonAtPlane(CutPolygon& polygon, const float* distances, int32_t planeIndex);
// The winding value of corner C between P and N (XZ): above 0 for the tile's convex corners.
float CornerWinding(const Vector3f& p, const Vector3f& c, const Vector3f& n);
// The two pieces joined over a shared edge when the result stays convex and within 6 corners.
bool MergeConvexPolygons(const CarvePiece& a, const CarvePiece& b, CarvePiece& merged);
void MergePolygonPieces(std::vector<CarvePiece>& pieces);

} // namespace Orvex
