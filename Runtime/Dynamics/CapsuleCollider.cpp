/*
 * Keeps a kit capsule in line with a radius, a total height, an axis and a centre. The stored
 * height includes the round ends, while the kit wants only the straight part, so the height sent
 * to the kit depends on the radius as well. For that reason the radius goes first wherever both
 * are set. Setters store their value and touch the shape only if it exists; Create and OnLoaded
 * bring stored values to the shape in one go.
 */
#include "Runtime/Dynamics/CapsuleCollider.h"

#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/KitConversions.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// Lower limit for radius and straight height, so the kit never gets zero or a negative size.
constexpr float kSmallestCapsuleSize = 1e-5f;
constexpr uint32_t kCapsuleSizeMetaFlags = 0x800;
// Sine and cosine of 45 degrees; as a quaternion's axis part and w they make a 90 degree turn.
constexpr float kQuarterTurn = 0.70710677f;
// The kit's capsule stands along its y axis; these lay it along the collider's direction.
constexpr Quaternionf kAlongX{0, 0, kQuarterTurn, kQuarterTurn};
// A quarter turn about x, which takes the y axis onto z.
constexpr Quaternionf kAlongZ{kQuarterTurn, 0, 0, kQuarterTurn};
// A half turn about x leaves the capsule on the y axis, only upside down, which its symmetry
// hides.
constexpr Quaternionf kAlongY = kHalfTurnAboutX;

} // namespace

void CapsuleCollider::Reset() {
    m_Radius = 0.5f;
    m_Height = 1;
    m_Direction = 1;
    m_Center = Vector3f(0, 0, 0);
}

// The direction stays: the bounds' y extent gives the height whichever axis the capsule lies along.
void CapsuleCollider::FitToBounds() {
    const AABB bounds = GetLocalBoundsOr(*this, AABB(Vector3f::zero, Vector3f(0.5f, 0.5f, 0.5f)));
    const Vector3f& e = bounds.m_Extent;
    // Set before the height, because SetHeight subtracts the new radius when it works out the
    // straight part.
    SetRadius(std::max(e.x, e.z));
    SetHeight(2 * e.y);
    SetCenter(bounds.m_Center);
}

float CapsuleCollider::ScaledRadius() const {
    const Vector3f s = GetGameObject()->GetTransformComponent()->GetWorldScaleLossy();
    return std::max(kSmallestCapsuleSize, m_Radius * std::max(std::fabs(s.x), std::fabs(s.z)));
}

// Takes both round ends off the scaled total height. At scale 1, height 2 and radius 0.5 leave 1;
// height 1 and radius 0.5 leave 0, which is raised to the limit, so the capsule is nearly a
// sphere.
float CapsuleCollider::ScaledHeight() const {
    const Vector3f s = GetGameObject()->GetTransformComponent()->GetWorldScaleLossy();
    const float radius = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    return std::max(kSmallestCapsuleSize,
                    std::max(kSmallestCapsuleSize, std::fabs(m_Height * s.y)) - 2 * radius);
}

Kit::Mat34 CapsuleCollider::GetWorldPose() const {
    // Directions other than 0 and 2 all fall back to y.
    const Quaternionf& along = m_Direction == 0 ? kAlongX : m_Direction == 2 ? kAlongZ : kAlongY;
    return WorldPoseAt(m_Center, along);
}

void CapsuleCollider::ScaleChanged() {
    if (m_Shape == nullptr)
        return;
    m_Shape->setRadius(ScaledRadius());
    m_Shape->setHeight(ScaledHeight());
}

AABB CapsuleCollider::GetBounds() const {
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    const Kit::Mat34 pose = GetWorldPose();
    const float halfHeight = m_Shape->getHeight() / 2;
    // Starts as a point at one sphere centre, grows to take in the other, and is then widened by
    // the radius. Upright with straight part 1 and radius 0.5, the extent is (0.5, 1, 0.5). This
    // is tight even for a tilted capsule.
    AABB bounds(TransformByPose(pose, Vector3f(0, halfHeight, 0)), Vector3f::zero);
    bounds.Encapsulate(TransformByPose(pose, Vector3f(0, -halfHeight, 0)));
    const float r = m_Shape->getRadius();
    bounds.m_Extent += Vector3f(r, r, r);
    return bounds;
}

void CapsuleCollider::Create(const Rigidbody* ignore) {
    Cleanup();
    Kit::ShapeDesc desc = Kit::ShapeDesc::capsule();
    desc.radius = ScaledRadius();
    desc.height = ScaledHeight();
    CreateShapeFromDesc(desc, true, ignore);
}

void CapsuleCollider::SetRadius(float radius) {
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->setRadius(ScaledRadius());
    UpdateBodyMass();
}

void CapsuleCollider::SetHeight(float height) {
    m_Height = height;
    if (m_Shape == nullptr)
        return;
    m_Shape->setHeight(ScaledHeight());
    UpdateBodyMass();
}

void CapsuleCollider::SetCenter(const Vector3f& center) {
    m_Center = center;
    TransformChanged(kCenterChanged);
}

void CapsuleCollider::OnLoaded(int32_t awakeMode) {
    if (m_Shape != nullptr) {
        // Radius before height again, so the straight part is worked out from the loaded radius.
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        // The direction has no setter that reaches the shape, so a changed axis is passed on
        // through the pose here.
        TransformChanged(kOwnGeometryChanged);
    }
    Collider::OnLoaded(awakeMode);
}

template <class TransferFunction>
void CapsuleCollider::Transfer(TransferFunction& transfer) {
    Collider::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius", kCapsuleSizeMetaFlags);
    transfer.Transfer(m_Height, "m_Height", kCapsuleSizeMetaFlags);
    transfer.Transfer(m_Direction, "m_Direction", kMetaNone);
    TransferPhysicsVector(transfer, m_Center, "m_Center", 0);
}

void CapsuleCollider::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void CapsuleCollider::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void CapsuleCollider::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "CapsuleCollider", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(CapsuleCollider, CapsuleCollider::kClassID, Collider::kClassID)

} // namespace Orvex
