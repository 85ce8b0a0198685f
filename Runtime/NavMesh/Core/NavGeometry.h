// Runtime/NavMesh/Core/NavGeometry.h
#pragma once
#include <cstdint>

namespace Orvex {

// Small shared functions on points (3 floats, y up), segments, triangles and convex polygons
// (vertex arrays; edge k runs from vertex k to vertex k+1). "XZ" functions ignore y.

void closestPointOnTriangle(float* out, const float* p, const float* a, const float* b, const float* c);
bool clipSegmentToConvexPolygon(const float* p0, const float* p1, const float* verts, int count, float& tMin,
                                float& tMax, int& entryEdge, int& exitEdge);
float segmentDistanceSqrXZ(const float* p, const float* a, const float* b, float& t);
bool triangleHeightAt(const float* p, const float* a, const float* b, const float* c, float& height);
bool isInsideConvexPolygonXZ(const float* p, const float* verts, int count);
bool polygonContainsWithEdgeDistances(const float* p, const float* verts, int count, float* edgeDistSqr,
                                      float* edgeFraction);
bool convexPolygonsOverlapXZ(const float* a, int countA, const float* b, int countB);
void polygonExtentAlongAxis(const float* axis, const float* verts, int count, float& minimum, float& maximum);
// Side 0-7 of a point outside the box in XZ, or 255.
uint8_t boundsExitSide(const float* p, const float* boundsMin, const float* boundsMax);

inline void navCopy(float* out, const float* v) {
    out[0] = v[0];
    out[1] = v[1];
    out[2] = v[2];
}
inline void navLerp(float* out, const float* a, const float* b, float t) {
    out[0] = a[0] + (b[0] - a[0]) * t;
    out[1] = a[1] + (b[1] - a[1]) * t;
    out[2] = a[2] + (b[2] - a[2]) * t;
}
inline float navDistSqr(const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}
float navDist(const float* a, const float* b);
inline float navDistSqrXZ(const float* a, const float* b) {
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}
float navDistXZ(const float* a, const float* b);

} // namespace Orvex
