// Runtime/Physics2D/PolygonColliderBase2D.h
#pragma once
#include "Runtime/GfxDevice/Polygon2D.h"
#include "Runtime/Physics2D/Collider2D.h"

#include <vector>

class b2PolygonShape;

namespace Orvex {

// The base of the outline colliders: their closed paths (nested ones cut holes) turned into the
// body's space, cut into convex pieces of at most eight corners, one polygon fixture a piece.
class PolygonColliderBase2D : public Collider2D {
public:
    static constexpr int32_t kClassID = 69;

    PolygonColliderBase2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void CreateFixtures(const Rigidbody2D* exclude) override;
    virtual const Polygon2D& GetPaths() const = 0;

    // The pieces the world takes; pieces it would refuse are dropped one by one.
    static std::vector<b2PolygonShape> DecomposePaths(const Polygon2D& paths, const Matrix4x4f& matrix);
    // The path's points in the body's space, near repeats dropped; none when a point is not finite or
    // lies farther than 1,000,000 units.
    static std::vector<Vector2f> TransformPath(const Polygon2D::Path& path, const Matrix4x4f& matrix);
};

ORVEX_DECLARE_CLASS(PolygonColliderBase2D)

} // namespace Orvex
