/*
 * Keeps a box shape in the physics kit in line with a local size and centre and the transform's
 * world scale. The two fields are the source of truth: setters store them first and then update
 * the live shape if there is one, while Create builds a new shape from them. Serialization writes
 * straight into the fields, so OnLoaded sends them through the setters again before the base class
 * continues.
 */
#include "Runtime/Dynamics/BoxCollider.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/KitConversions.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cmath>

namespace Orvex {

namespace {

constexpr uint32_t kBoxSizeMetaFlags = 0x800;

} // namespace

void BoxCollider::Reset() {
    m_Center = Vector3f(0, 0, 0);
    m_Size = Vector3f(1, 1, 1);
}

void BoxCollider::FitToBounds() {
    const AABB bounds = GetLocalBoundsOr(*this, AABB(Vector3f::zero, Vector3f(0.5f, 0.5f, 0.5f)));
    SetSize(bounds.m_Extent * 2);
    SetCenter(bounds.m_Center);
}

// The kit takes half edges and no negative ones, so a mirrored scale is made positive: size (1, 1,
// 1) under scale (2, 1, -1) gives (1, 0.5, 0.5). Needs a game object with a Transform.
Vector3f BoxCollider::ScaledHalfExtents() const {
    const Vector3f s = GetGameObject()->GetTransformComponent()->GetWorldScaleLossy();
    return Vector3f(std::fabs(s.x * m_Size.x * 0.5f), std::fabs(s.y * m_Size.y * 0.5f),
                    std::fabs(s.z * m_Size.z * 0.5f));
}

Kit::Mat34 BoxCollider::GetWorldPose() const {
    return WorldPoseAt(m_Center);
}

void BoxCollider::ScaleChanged() {
    if (m_Shape != nullptr)
        m_Shape->setDimensions(ToKit(ScaledHalfExtents()));
}

// Any earlier shape is dropped first, so a collider never holds two.
void BoxCollider::Create(const Rigidbody* ignore) {
    Cleanup();
    Kit::ShapeDesc desc = Kit::ShapeDesc::box();
    desc.dimensions = ToKit(ScaledHalfExtents());
    CreateShapeFromDesc(desc, true, ignore);
}

void BoxCollider::SetSize(const Vector3f& size) {
    m_Size = size;
    if (m_Shape == nullptr)
        return;
    m_Shape->setDimensions(ToKit(ScaledHalfExtents()));
    UpdateBodyMass();
}

void BoxCollider::SetCenter(const Vector3f& center) {
    m_Center = center;
    TransformChanged(kCenterChanged);
}

void BoxCollider::OnLoaded(int32_t awakeMode) {
    if (m_Shape != nullptr) {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Collider::OnLoaded(awakeMode);
}

template <class TransferFunction>
void BoxCollider::Transfer(TransferFunction& transfer) {
    Collider::Transfer(transfer);
    TransferPhysicsVector(transfer, m_Size, "m_Size", kBoxSizeMetaFlags);
    TransferPhysicsVector(transfer, m_Center, "m_Center", 0);
}

void BoxCollider::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void BoxCollider::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void BoxCollider::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "BoxCollider", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(BoxCollider, BoxCollider::kClassID, Collider::kClassID)

} // namespace Orvex
