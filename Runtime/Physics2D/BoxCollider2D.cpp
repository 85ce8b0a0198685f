/*
 * Turns a size and centre in the transform's space into one polygon fixture on a physics body.
 * CreateFixtures reads the stored values and maps the four corners into the body's space; the
 * plain setters touch no fixture, so a change shows only when fixtures are next created.
 * CheckConsistency brings the stored values back into range, and one shared Transfer serves all
 * serialization passes.
 */
#include "Runtime/Physics2D/BoxCollider2D.h"

#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Physics2D/ConvexPolygon2D.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Physics2DSolverSettings.h"
#include "Runtime/Physics2D/ShapeTransfer2D.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>

namespace Orvex {

namespace {

constexpr float kSmallestSize = kPhysics2DSmallest;

} // namespace

void BoxCollider2D::Reset() {
    Collider2D::Reset();
    m_Size = Vector2f{1.0f, 1.0f};
    m_Center = Vector2f{};
}

// Extents are half sizes, hence the doubling: an extent of 1.5 gives a size of 3. Without bounds
// the current shape stays.
void BoxCollider2D::ResetAfterAdd() {
    AABB bounds;
    if (!GetLocalBounds(bounds))
        return;
    m_Size = Vector2f{2.0f * bounds.m_Extent.x, 2.0f * bounds.m_Extent.y};
    m_Center = Vector2f{bounds.m_Center.x, bounds.m_Center.y};
}

void BoxCollider2D::CheckConsistency() {
    Collider2D::CheckConsistency();
    // The finite test has to come first: std::max with a NaN as its first argument returns the
    // NaN. Zero and negative sizes are then raised to the smallest size.
    if (!IsFinite(m_Size))
        m_Size = Vector2f{1.0f, 1.0f};
    m_Size.x = std::max(m_Size.x, kSmallestSize);
    m_Size.y = std::max(m_Size.y, kSmallestSize);
    if (!IsFinite(m_Center))
        m_Center = Vector2f{};
}

void BoxCollider2D::CreateFixtures(const Rigidbody2D* exclude) {
    if (!IsActiveInHierarchy())
        return;
    b2Body* body = nullptr;
    Matrix4x4f matrix;
    FindBodyAndRelativeMatrix(body, matrix, exclude);
    if (body == nullptr)
        return;
    const float hx = m_Size.x * 0.5f, hy = m_Size.y * 0.5f;
    // Counter-clockwise from the lower left. Size (2, 1) at centre (1, 0) spans x from 0 to 2 and
    // y from -0.5 to 0.5.
    const Vector2f local[4] = {{m_Center.x - hx, m_Center.y - hy},
                               {m_Center.x + hx, m_Center.y - hy},
                               {m_Center.x + hx, m_Center.y + hy},
                               {m_Center.x - hx, m_Center.y + hy}};
    Vector2f corners[4];
    b2Vec2 vertices[4];
    for (int i = 0; i < 4; ++i) {
        // Mapping each corner, rather than scaling the size, carries rotation and skew into the
        // polygon too.
        const Vector3f p = matrix.MultiplyPoint3(Vector3f(local[i].x, local[i].y, 0.0f));
        corners[i] = Vector2f{p.x, p.y};
        vertices[i].Set(p.x, p.y);
    }
    // Tested after mapping, because the transform's scale can flatten a box whose stored size is
    // fine. A rejected box simply gets no fixture.
    if (!ValidateConvexPolygon2D(corners, 4))
        return;
    b2PolygonShape shape;
    shape.Set(vertices, 4);
    // Replaces the skin radius the shape was constructed with.
    shape.m_radius = GetPhysics2DSolverSettings().polygonSkinRadius;
    b2FixtureDef definition;
    definition.shape = &shape;
    AttachFixtures(definition, *body, nullptr);
}

template <class TransferFunction>
void BoxCollider2D::Transfer(TransferFunction& transfer) {
    Collider2D::Transfer(transfer);
    transfer.Transfer(m_Size, "m_Size", kShapeVectorMetaFlags);
    transfer.Transfer(m_Center, "m_Center", kShapeVectorMetaFlags);
}

void BoxCollider2D::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void BoxCollider2D::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void BoxCollider2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "BoxCollider2D", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(BoxCollider2D, BoxCollider2D::kClassID, Collider2D::kClassID)

} // namespace Orvex
