/*
 * Keeps a kit sphere shape in step with a radius and a centre given in the transform's local
 * space. Create, SetRadius and ScaleChanged all get the kit's radius from ScaledRadius, so scale
 * is applied in one place. The centre is not part of the shape description; it goes into the pose,
 * which SetCenter refreshes through TransformChanged.
 */
#include "Runtime/Dynamics/SphereCollider.h"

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

constexpr float kSmallestRadius = 1e-5f;
constexpr uint32_t kRadiusMetaFlags = 0x800;

} // namespace

void SphereCollider::Reset() {
    m_Radius = 0.5f;
    m_Center = Vector3f(0, 0, 0);
}

void SphereCollider::FitToBounds() {
    const AABB bounds = GetLocalBoundsOr(*this, AABB(Vector3f::zero, Vector3f(0.5f, 0.5f, 0.5f)));
    const Vector3f& e = bounds.m_Extent;
    // The largest half extent becomes the radius: extents of 0.5, 1 and 0.5 give 1, which reaches
    // the box's faces but not its corners.
    SetRadius(std::max({e.x, e.y, e.z}));
    SetCenter(bounds.m_Center);
}

// With radius 0.5 and scale (2, -3, 1) this gives 1.5. A zero radius or scale gives 1e-5, so the
// kit is not handed a zero or negative radius.
float SphereCollider::ScaledRadius() const {
    const Vector3f s = GetGameObject()->GetTransformComponent()->GetWorldScaleLossy();
    const float largest = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::max(kSmallestRadius, std::fabs(m_Radius * largest));
}

Kit::Mat34 SphereCollider::GetWorldPose() const {
    return WorldPoseAt(m_Center);
}

void SphereCollider::ScaleChanged() {
    if (m_Shape != nullptr)
        m_Shape->setRadius(ScaledRadius());
}

AABB SphereCollider::GetBounds() const {
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    // The shape's radius is already scaled, so only the centre goes through the transform.
    const float r = m_Shape->getRadius();
    return AABB(GetGameObject()->GetTransformComponent()->TransformPoint(m_Center), Vector3f(r, r, r));
}

void SphereCollider::Create(const Rigidbody* ignore) {
    Cleanup();
    Kit::ShapeDesc desc = Kit::ShapeDesc::sphere();
    desc.radius = ScaledRadius();
    CreateShapeFromDesc(desc, true, ignore);
}

void SphereCollider::SetRadius(float radius) {
    m_Radius = radius;
    // The value is kept even without a shape; Create picks it up later.
    if (m_Shape == nullptr)
        return;
    m_Shape->setRadius(ScaledRadius());
    UpdateBodyMass();
}

void SphereCollider::SetCenter(const Vector3f& center) {
    m_Center = center;
    TransformChanged(kCenterChanged);
}

void SphereCollider::OnLoaded(int32_t awakeMode) {
    // With a shape already there, the stored values are pushed into it again before the base
    // loads.
    if (m_Shape != nullptr) {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Collider::OnLoaded(awakeMode);
}

template <class TransferFunction>
void SphereCollider::Transfer(TransferFunction& transfer) {
    Collider::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius", kRadiusMetaFlags);
    TransferPhysicsVector(transfer, m_Center, "m_Center", 0);
}

void SphereCollider::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void SphereCollider::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void SphereCollider::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "SphereCollider", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(SphereCollider, SphereCollider::kClassID, Collider::kClassID)

} // namespace Orvex
