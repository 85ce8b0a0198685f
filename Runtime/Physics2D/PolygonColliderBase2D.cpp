/*
 * Turns closed outlines into Box2D polygon fixtures for the colliders that supply them through
 * GetPaths. CreateFixtures finds the body and the matrix into its space, DecomposePaths transforms
 * the paths and cuts them into convex pieces, and AttachFixtures receives the pieces that remain.
 * A step that yields nothing ends the build without fixtures.
 */
#include "Runtime/Physics2D/PolygonColliderBase2D.h"

#include "Platform/Tessellator/PolygonTessellator.h"
#include "Runtime/Physics2D/ConvexPolygon2D.h"
#include "Runtime/Physics2D/Physics2DSolverSettings.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

namespace Orvex {

namespace {

// Equals Box2D's default b2_maxPolygonVertices, the most corners b2PolygonShape::Set takes.
constexpr size_t kMaxPieceVertices = 8;
// 0.005 units: closer corners are one.
constexpr float kNearRepeatSquared = 2.5e-5f;
constexpr float kFarthestSquared = 1e12f;

float DistanceSquared(const Vector2f& a, const Vector2f& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

} // namespace

std::vector<Vector2f> PolygonColliderBase2D::TransformPath(const Polygon2D::Path& path, const Matrix4x4f& matrix) {
    std::vector<Vector2f> points;
    points.reserve(path.size());
    for (const Polygon2D::Point& point : path) {
        const Vector3f p = matrix.MultiplyPoint3(Vector3f(point.x, point.y, 0.0f));
        // One bad point rejects the whole path. The z value counts towards the distance limit
        // although the result drops it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
            p.x * p.x + p.y * p.y + p.z * p.z > kFarthestSquared)
            return {};
        const Vector2f transformed{p.x, p.y};
        // The comparison is with the last point kept, not the last one read: for x = 0, 0.003 and
        // 0.006 the second is dropped, and the third stays because it lies 0.006 from the first.
        if (points.empty() || DistanceSquared(points.back(), transformed) >= kNearRepeatSquared)
            points.push_back(transformed);
    }
    return points;
}

std::vector<b2PolygonShape> PolygonColliderBase2D::DecomposePaths(const Polygon2D& paths, const Matrix4x4f& matrix) {
    std::vector<std::vector<PolygonTessellator::Point>> contours;
    for (int32_t i = 0; i < paths.GetPathCount(); ++i) {
        if (paths.GetPath(i).size() < 3)
            continue;
        std::vector<PolygonTessellator::Point>& contour = contours.emplace_back();
        for (const Vector2f& point : TransformPath(paths.GetPath(i), matrix))
            contour.push_back({point.x, point.y});
    }
    std::vector<std::vector<PolygonTessellator::Point>> pieces;
    std::vector<b2PolygonShape> shapes;
    // All contours go in together, because a nested path can cut a hole only when it is seen with
    // the path around it.
    if (contours.empty() || !PolygonTessellator::DecomposeOddConvex(contours, kMaxPieceVertices, pieces))
        return shapes;
    for (const std::vector<PolygonTessellator::Point>& piece : pieces) {
        Vector2f kept[kMaxPieceVertices];
        b2Vec2 vertices[kMaxPieceVertices];
        int count = 0;
        for (const PolygonTessellator::Point& corner : piece) {
            const Vector2f point{corner.x, corner.y};
            // Repeats are skipped before the count is tested, so they use none of the eight
            // places; a ninth distinct corner ends the loop before it could overrun the arrays.
            if (count != 0 && DistanceSquared(kept[count - 1], point) <= kNearRepeatSquared)
                continue;
            if (count == int(kMaxPieceVertices))
                break;
            kept[count] = point;
            vertices[count].Set(point.x, point.y);
            ++count;
        }
        if (count < 3 || !ValidateConvexPolygon2D(kept, count))
            continue;
        b2PolygonShape& shape = shapes.emplace_back();
        // Set leaves m_radius alone, so the configured skin replaces the library's own value here.
        shape.m_radius = GetPhysics2DSolverSettings().polygonSkinRadius;
        shape.Set(vertices, count);
    }
    return shapes;
}

void PolygonColliderBase2D::CreateFixtures(const Rigidbody2D* exclude) {
    if (!IsActiveInHierarchy())
        return;
    const Polygon2D& paths = GetPaths();
    if (paths.GetPathCount() == 0 || paths.GetPath(0).size() < 3)
        return;
    b2Body* body = nullptr;
    Matrix4x4f matrix;
    FindBodyAndRelativeMatrix(body, matrix, exclude);
    if (body == nullptr)
        return;
    std::vector<b2PolygonShape> pieces = DecomposePaths(paths, matrix);
    if (pieces.empty())
        return;
    // These pointers aim into pieces, so that vector must not grow or go away before
    // AttachFixtures returns.
    std::vector<b2Shape*> shapes;
    for (b2PolygonShape& piece : pieces)
        shapes.push_back(&piece);
    b2FixtureDef definition;
    AttachFixtures(definition, *body, &shapes);
}

ORVEX_IMPLEMENT_ABSTRACT_CLASS(PolygonColliderBase2D, PolygonColliderBase2D::kClassID, Collider2D::kClassID)

} // namespace Orvex
