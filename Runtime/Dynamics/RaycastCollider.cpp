/*
 * Keeps a capsule shape in the kit in step with a centre, a length and the transform's scale.
 * Create builds the shape, and the setters store their value first and then push it to the shape
 * if there is one, so the fields can be set before any shape exists. Height comes from
 * ScaledLength and placement from the unscaled length and centre, which is why a new length is set
 * before the centre. Loading goes through the same setters.
 */
#include "Runtime/Dynamics/RaycastCollider.h"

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

// A floor for the height, so that a zero length or a zero y scale still gives a capsule of
// positive height.
constexpr float kSmallestLength = 1e-5f;
constexpr float kSolidRadius = 1e-5f;
// A trigger is thick enough for the kit to report what passes it.
constexpr float kTriggerRadius = 0.05f;
constexpr uint32_t kRaycastCapsuleFlags = 1;
constexpr uint32_t kRaycastMetaFlags = 0x800;

} // namespace

void RaycastCollider::Reset() {
    m_Center = Vector3f(0, 0, 0);
    m_Length = 1;
}

// SetCenter comes second because the pose it renews is worked out from m_Length.
void RaycastCollider::FitToBounds() {
    const AABB bounds = GetLocalBoundsOr(*this, AABB(Vector3f::zero, Vector3f(0, 1, 0)));
    SetLength(bounds.m_Extent.y);
    SetCenter(bounds.m_Center);
}

// The absolute value lets a mirrored transform work: length 2 at y scale -3 gives 6.
float RaycastCollider::ScaledLength() const {
    const Vector3f s = GetGameObject()->GetTransformComponent()->GetWorldScaleLossy();
    return std::max(kSmallestLength, std::fabs(m_Length * s.y));
}

// The pose sits half a length below the centre in local space: centre (0, 1, 0) with length 2
// gives (0, 0, 0).
Kit::Mat34 RaycastCollider::GetWorldPose() const {
    return WorldPoseAt(m_Center - Vector3f(0, m_Length / 2, 0), kHalfTurnAboutX);
}

// An earlier shape is cleaned up first, so calling this again replaces it. The radius takes no
// scale; only the height does.
void RaycastCollider::Create(const Rigidbody* ignore) {
    Cleanup();
    Kit::ShapeDesc desc = Kit::ShapeDesc::capsule();
    desc.capsuleFlags = kRaycastCapsuleFlags;
    desc.radius = GetIsTrigger() ? kTriggerRadius : kSolidRadius;
    desc.height = ScaledLength();
    CreateShapeFromDesc(desc, true, ignore);
}

void RaycastCollider::ScaleChanged() {
    if (m_Shape != nullptr)
        m_Shape->setHeight(ScaledLength());
}

void RaycastCollider::TransformChanged(uint32_t mask) {
    if (m_Shape == nullptr)
        return;
    // A collider with a static actor of its own moves that actor; otherwise the shape sits on a
    // body and only its pose relative to that body changes.
    if (m_StaticActor != nullptr) {
        SetStaticPose();
    } else {
        Kit::Mat34 pose;
        if (GetRelativeToBodyPose(pose))
            m_Shape->setLocalPose(pose);
    }
    if ((mask & kChangedScale) != 0)
        ScaleChanged();
}

void RaycastCollider::SetLength(float length) {
    m_Length = length;
    if (m_Shape != nullptr)
        m_Shape->setHeight(ScaledLength());
}

// The mask leaves scale out, so the shape is placed again but its height is not touched.
void RaycastCollider::SetCenter(const Vector3f& center) {
    m_Center = center;
    TransformChanged(kChangedPosition | kChangedRotation);
}

void RaycastCollider::OnLoaded(int32_t awakeMode) {
    // Reading wrote the fields directly, so a shape that already exists still has the old values;
    // the setters hand it the new ones.
    if (m_Shape != nullptr) {
        SetLength(m_Length);
        SetCenter(m_Center);
    }
    Collider::OnLoaded(awakeMode);
}

// The order of these calls is the stored field order, shared by reading, writing and the type
// tree, so changing it changes all three together.
template <class TransferFunction>
void RaycastCollider::Transfer(TransferFunction& transfer) {
    Collider::Transfer(transfer);
    TransferPhysicsVector(transfer, m_Center, "m_Center", kRaycastMetaFlags);
    transfer.Transfer(m_Length, "m_Length", kRaycastMetaFlags);
}

void RaycastCollider::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void RaycastCollider::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void RaycastCollider::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "RaycastCollider", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(RaycastCollider, RaycastCollider::kClassID, Collider::kClassID)

} // namespace Orvex
