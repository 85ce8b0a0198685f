/*
 * Checks a point set by repeating polygon set-up on local arrays: nearby points are welded, the
 * survivors are wrapped into a counter-clockwise hull, and the hull's edges and area are measured.
 * Each stage works on the previous one's output, so the hull holds indices into the welded points,
 * not into the caller's array.
 */
#include "Runtime/Physics2D/ConvexPolygon2D.h"

#include <cmath>
#include <limits>

namespace Orvex {

namespace {

constexpr int kMaxVertices = 8;
constexpr float kWeldDistanceSquared = 0.0025f;
constexpr float kShortestEdgeSquared = 1.4210855e-14f; // 2^-46

// Positive when b lies counter-clockwise of a, negative when clockwise, zero when they are
// parallel.
float Cross(const Vector2f& a, const Vector2f& b) {
    return a.x * b.y - a.y * b.x;
}

Vector2f Minus(const Vector2f& a, const Vector2f& b) {
    return {a.x - b.x, a.y - b.y};
}

float LengthSquared(const Vector2f& v) {
    return v.x * v.x + v.y * v.y;
}

int Weld(const Vector2f* points, int count, Vector2f* kept) {
    int keptCount = 0;
    for (int i = 0; i < count; ++i) {
        bool unique = true;
        // Compares with kept points only, so the result depends on order: for x = 0, 0.04, 0.08
        // the second is dropped and the third stays, being 0.08 from the first.
        for (int j = 0; j < keptCount && unique; ++j)
            unique = LengthSquared(Minus(points[i], kept[j])) >= kWeldDistanceSquared;
        if (unique)
            kept[keptCount++] = points[i];
    }
    return keptCount;
}

// Gift wrapping from the rightmost point (lowest y on ties); collinear points give way to the
// farther one.
int ConvexHull(const Vector2f* points, int count, int* hull) {
    int start = 0;
    for (int i = 1; i < count; ++i)
        if (points[i].x > points[start].x || (points[i].x == points[start].x && points[i].y < points[start].y))
            start = i;
    int hullCount = 0;
    int current = start;
    for (;;) {
        // Keeps the write below inside the eight slots of hull if the walk fails to return to its
        // start.
        if (hullCount == kMaxVertices)
            break;
        hull[hullCount++] = current;
        int next = 0;
        for (int j = 1; j < count; ++j) {
            // A candidate equal to the current point gives a zero edge, so the first other point
            // replaces it.
            if (next == current) {
                next = j;
                continue;
            }
            const Vector2f r = Minus(points[next], points[current]);
            const Vector2f v = Minus(points[j], points[current]);
            const float c = Cross(r, v);
            if (c < 0.0f || (c == 0.0f && LengthSquared(v) > LengthSquared(r)))
                next = j;
        }
        current = next;
        if (next == start)
            break;
    }
    return hullCount;
}

} // namespace

bool ValidateConvexPolygon2D(const Vector2f* points, int count) {
    if (count < 3 || count > kMaxVertices)
        return false;
    Vector2f kept[kMaxVertices];
    const int keptCount = Weld(points, count, kept);
    if (keptCount < 3)
        return false;
    int hull[kMaxVertices];
    const int hullCount = ConvexHull(kept, keptCount, hull);
    if (hullCount < 3)
        return false;
    float doubledArea = 0.0f;
    for (int i = 0; i < hullCount; ++i) {
        const Vector2f& a = kept[hull[i]];
        const Vector2f& b = kept[hull[(i + 1) % hullCount]];
        if (LengthSquared(Minus(b, a)) <= kShortestEdgeSquared)
            return false;
        // Shoelace sum, positive for this winding: the unit square adds up to 2, giving an area of
        // 1.
        doubledArea += Cross(a, b);
    }
    const float area = 0.5f * doubledArea;
    return std::isfinite(area) && area > std::numeric_limits<float>::epsilon();
}

} // namespace Orvex
