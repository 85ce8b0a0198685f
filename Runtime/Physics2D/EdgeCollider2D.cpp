/*
 * Keeps a list of local points and turns it into Box2D edge segments on the body found for the
 * collider. SetPoints and ResetAfterAdd change the list, and CreateFixtures maps it into the
 * body's space, welds close neighbours and hands one shape per remaining segment to
 * AttachFixtures. The stored points are never welded, so they survive a placement that collapses
 * some of them.
 */
#include "Runtime/Physics2D/EdgeCollider2D.h"

#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Physics2D/Physics2DSolverSettings.h"
#include "Runtime/Physics2D/ShapeTransfer2D.h"

#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>

namespace Orvex {

namespace {

// About 0.0071 units: closer points are one.
constexpr float kEdgeWeldDistanceSquared = 5.025e-5f;
// Bounds narrower than this give the default edge.
constexpr float kFlatExtent = 5.025e-5f;

} // namespace

EdgeCollider2D::EdgeCollider2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {
    m_Points = {{-0.5f, 0.0f}, {0.5f, 0.0f}};
}

void EdgeCollider2D::Reset() {
    Collider2D::Reset();
    m_Points = {{-0.5f, 0.0f}, {0.5f, 0.0f}};
}

// Fits a horizontal edge across the bounds at mid-height; without bounds the present points stay.
void EdgeCollider2D::ResetAfterAdd() {
    AABB bounds;
    if (!GetLocalBounds(bounds))
        return;
    const Vector3f& c = bounds.m_Center;
    const Vector3f& e = bounds.m_Extent;
    if (e.x < kFlatExtent) {
        m_Points = {{-0.5f, 0.0f}, {0.5f, 0.0f}};
        return;
    }
    // The midpoint of bottom and top: centre 2 and extent 1 give (1 + 3) * 0.5 = 2.
    const float y = ((c.y - e.y) + (c.y + e.y)) * 0.5f;
    const Vector2f ends[] = {{c.x - e.x, y}, {c.x + e.x, y}};
    SetPoints(ends, 2);
}

bool EdgeCollider2D::SetPoints(const Vector2f* points, size_t count) {
    if (count < 2)
        return false;
    // The copy is made before the rebuild, because the fixtures are made from m_Points.
    m_Points.assign(points, points + count);
    RecreateFixtures(1, nullptr);
    return true;
}

void EdgeCollider2D::CreateFixtures(const Rigidbody2D* exclude) {
    if (!IsActiveInHierarchy() || m_Points.size() < 2)
        return;
    b2Body* body = nullptr;
    Matrix4x4f matrix;
    FindBodyAndRelativeMatrix(body, matrix, exclude);
    if (body == nullptr)
        return;
    // Welding follows the transform, so distances count in the body's space: points 0.01 apart
    // under a matrix that halves lengths end up 0.005 apart and merge.
    std::vector<b2Vec2> kept;
    kept.reserve(m_Points.size());
    for (const Vector2f& point : m_Points) {
        const Vector3f p = matrix.MultiplyPoint3(Vector3f(point.x, point.y, 0.0f));
        const b2Vec2 transformed(p.x, p.y);
        // Measures from the last kept point, not the last input point, so a run of tiny steps
        // still yields a point once it has moved far enough.
        if (!kept.empty() && b2DistanceSquared(kept.back(), transformed) <= kEdgeWeldDistanceSquared)
            continue;
        kept.push_back(transformed);
    }
    if (kept.size() < 2)
        return;
    // The library's chains collide on one side only; the chain stays two-sided as segments.
    std::vector<b2EdgeShape> segments(kept.size() - 1);
    // Holds pointers into segments, which is sized beforehand so that its elements do not move;
    // both must live until AttachFixtures returns.
    std::vector<b2Shape*> shapes;
    for (size_t i = 0; i + 1 < kept.size(); ++i) {
        segments[i].SetTwoSided(kept[i], kept[i + 1]);
        segments[i].m_radius = GetPhysics2DSolverSettings().polygonSkinRadius;
        shapes.push_back(&segments[i]);
    }
    b2FixtureDef definition;
    AttachFixtures(definition, *body, &shapes);
}

template <class TransferFunction>
void EdgeCollider2D::Transfer(TransferFunction& transfer) {
    Collider2D::Transfer(transfer);
    transfer.Transfer(m_Points, "m_Points");
}

void EdgeCollider2D::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void EdgeCollider2D::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void EdgeCollider2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "EdgeCollider2D", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(EdgeCollider2D, EdgeCollider2D::kClassID, Collider2D::kClassID)

} // namespace Orvex
