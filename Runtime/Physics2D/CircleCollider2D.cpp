/*
 * Turns a radius and centre in the transform's space into one circle fixture on a physics body.
 * The centre goes through the full relative matrix, while the radius is multiplied by a single
 * scale factor, because a circle cannot stretch unevenly. Fitting, consistency checks and fixture
 * creation share one clamp for the radius.
 */
#include "Runtime/Physics2D/CircleCollider2D.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/ShapeTransfer2D.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

float ClampedRadius(float radius) {
    return ClampPhysics2D(radius, kPhysics2DSmallest, kPhysics2DLargest);
}

} // namespace

void CircleCollider2D::Reset() {
    Collider2D::Reset();
    m_Radius = 0.5f;
    m_Center = Vector2f{};
}

void CircleCollider2D::ResetAfterAdd() {
    AABB bounds;
    if (!GetLocalBounds(bounds))
        return;
    // The longer half side wins: extents of (2, 0.5) give a radius of 2, wide enough for the long
    // axis.
    m_Radius = ClampedRadius(std::max(bounds.m_Extent.x, bounds.m_Extent.y));
    m_Center = Vector2f{bounds.m_Center.x, bounds.m_Center.y};
}

void CircleCollider2D::CheckConsistency() {
    Collider2D::CheckConsistency();
    m_Radius = ClampedRadius(m_Radius);
    if (!IsFinite(m_Center))
        m_Center = Vector2f{};
}

void CircleCollider2D::CreateFixtures(const Rigidbody2D* exclude) {
    if (!IsActiveInHierarchy())
        return;
    b2Body* body = nullptr;
    Matrix4x4f matrix;
    FindBodyAndRelativeMatrix(body, matrix, exclude);
    // No body to attach to means no fixture, and the stored shape is left as it is.
    if (body == nullptr)
        return;
    const Vector3f center = matrix.MultiplyPoint3(Vector3f(m_Center.x, m_Center.y, 0.0f));
    const Vector3f scale = GetGameObject()->GetTransformComponent()->GetWorldScaleLossy();
    b2CircleShape shape;
    shape.m_p.Set(center.x, center.y);
    // Radius 0.5 under scale (-3, 2) becomes 0.5 * 3 = 1.5; the absolute values keep a mirrored
    // object from getting a negative radius. The product is clamped again since scale can push a
    // valid stored radius out of range, for instance to 0.
    shape.m_radius = ClampedRadius(m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    b2FixtureDef definition;
    definition.shape = &shape;
    AttachFixtures(definition, *body, nullptr);
}

template <class TransferFunction>
void CircleCollider2D::Transfer(TransferFunction& transfer) {
    Collider2D::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Center, "m_Center", kShapeVectorMetaFlags);
}

void CircleCollider2D::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void CircleCollider2D::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// Wraps the shared fields in a root node, which the read and write passes do not open.
void CircleCollider2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "CircleCollider2D", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(CircleCollider2D, CircleCollider2D::kClassID, Collider2D::kClassID)

} // namespace Orvex
