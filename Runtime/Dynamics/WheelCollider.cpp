/*
 * Keeps a wheel's settings in unscaled form and mirrors them into a kit wheel shape on the
 * attached body. Create builds the shape from all the fields at once; after that each setter
 * stores its value, pushes the converted one to the shape and wakes the body. Without a shape the
 * setters only store, and the values wait for the next Create. Reading stored data writes the
 * fields directly, so OnLoaded sends them through the setters again when a shape already exists.
 */
#include "Runtime/Dynamics/WheelCollider.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Orvex {

namespace {

constexpr uint32_t kWheelMetaFlags = 0x800;
constexpr uint32_t kCenterMetaFlags = 0x200000;
constexpr uint32_t kEnabledMetaFlags = 0x101;
constexpr uint32_t kWheelFlags = 6;
// The second material the physics manager makes with the main scene, the frictionless one.
constexpr uint16_t kWheelMaterialIndex = 2;
// Lower limit for the radius and travel given to the kit, so a zero size or a zero Y scale still
// yields a positive value.
constexpr float kSmallestSize = 1e-5f;
constexpr int32_t kVersion = 1;

// The values are matched by position and the curve's fields are all floats, so two swapped entries
// would still compile.
Kit::TireFunctionDesc ToKit(const WheelFrictionCurve& curve) {
    return {curve.extremumSlip, curve.extremumValue, curve.asymptoteSlip, curve.asymptoteValue,
            curve.stiffnessFactor};
}

Kit::SuspensionDesc ToKit(const JointSpring& spring) {
    return {spring.spring, spring.damper, spring.targetPosition};
}

} // namespace

// The factory's curves are the kit's defaults; the reset or the loaded data replaces them.
WheelCollider::WheelCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {
    const Kit::TireFunctionDesc kit;
    m_ForwardFriction = m_SidewaysFriction = {kit.extremumSlip, kit.extremumValue, kit.asymptoteSlip,
                                              kit.asymptoteValue, kit.stiffnessFactor};
}

// Writes the fields without touching the kit, so an existing shape keeps its old values until
// OnLoaded or Create passes the new ones on.
void WheelCollider::Reset() {
    m_Center = Vector3f(0, 0, 0);
    m_SuspensionSpring = JointSpring{1, 0, 0};
    m_ForwardFriction = m_SidewaysFriction = WheelFrictionCurve{};
    m_Radius = 1;
    m_SuspensionDistance = 0.1f;
    m_Mass = 1;
}

// The spring and the mass stay.
void WheelCollider::FitToBounds() {
    // The fallback has a Y extent of 1, which leads to radius 1 and travel 0.1, the same as Reset.
    const AABB bounds = GetLocalBoundsOr(*this, AABB(Vector3f::zero, Vector3f(0, 1, 0)));
    SetCenter(bounds.m_Center);
    SetRadius(bounds.m_Extent.y);
    // The travel is a tenth of the radius: a Y extent of 0.5 gives radius 0.5 and travel 0.05.
    SetSuspensionDistance(0.1f * bounds.m_Extent.y);
    SetForwardFriction(WheelFrictionCurve{});
    SetSidewaysFriction(WheelFrictionCurve{});
}

float WheelCollider::KitRadius() const {
    const float scaleY = GetGameObject()->GetTransformComponent()->GetWorldScaleLossy().y;
    // A mirrored scale must not make the radius negative: 0.4 at Y scale -2 gives 0.8. With the
    // limit as the first argument, std::max also returns it when the product is NaN, because that
    // comparison is false.
    return std::max(kSmallestSize, std::fabs(m_Radius * scaleY));
}

float WheelCollider::KitSuspensionTravel() const {
    const float scaleY = GetGameObject()->GetTransformComponent()->GetWorldScaleLossy().y;
    return std::max(kSmallestSize, std::fabs(m_SuspensionDistance * scaleY));
}

Kit::Mat34 WheelCollider::GetWorldPose() const {
    return WorldPoseAt(m_Center);
}

// The setters call this after changing the shape, since a sleeping body would not respond to the
// new value by itself.
void WheelCollider::WakeBody() const {
    if (m_Shape != nullptr)
        m_Shape->getActor().wakeUp(Kit::kWakeCounter);
}

// Any old shape is released before the body is looked up, so a call that finds no body leaves the
// wheel with no shape at all. The ignore argument goes to both the lookup and the creation, so
// that they work from the same choice of body.
void WheelCollider::Create(const Rigidbody* ignore) {
    if (m_Shape != nullptr)
        Cleanup();
    Kit::ShapeDesc desc = Kit::ShapeDesc::wheelShape();
    desc.radius = KitRadius();
    desc.wheel.suspensionTravel = KitSuspensionTravel();
    desc.wheel.suspension = ToKit(m_SuspensionSpring);
    // Guards the division for a mass that did not pass through SetMass: a mass of 0 gives 1e5
    // instead of infinity.
    desc.wheel.inverseWheelMass = m_Mass < kSmallestMass ? 1 / kSmallestMass : 1 / m_Mass;
    desc.wheel.wheelFlags = kWheelFlags;
    desc.wheel.longitudalTireForceFunction = ToKit(m_ForwardFriction);
    desc.wheel.lateralTireForceFunction = ToKit(m_SidewaysFriction);
    desc.materialIndex = kWheelMaterialIndex;
    // A wheel cannot be a trigger, so a flag set earlier is dropped before the shape is made.
    ClearTriggerFlag();
    if (FindAttachedRigidbody(ignore) == nullptr) {
        ReportLogMessage("WheelCollider requires an attached Rigidbody to function.", 0, "", 0, kLogError,
                         GetInstanceID(), 0);
        return;
    }
    CreateShapeFromDesc(desc, false, ignore);
}

void WheelCollider::SetCenter(const Vector3f& center) {
    m_Center = center;
    // The pose depends on the centre, so the change takes the same path as a moved transform,
    // which also wakes the body.
    if (m_Shape != nullptr)
        TransformChanged(kCenterChanged);
}

void WheelCollider::SetRadius(float radius) {
    // Must be stored before the kit call, because KitRadius computes the scaled value from this
    // field.
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->setRadius(KitRadius());
    WakeBody();
}

void WheelCollider::SetSuspensionDistance(float distance) {
    m_SuspensionDistance = distance;
    if (m_Shape == nullptr)
        return;
    m_Shape->setSuspensionTravel(KitSuspensionTravel());
    WakeBody();
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    m_SuspensionSpring = spring;
    if (m_Shape == nullptr)
        return;
    m_Shape->setSuspension(ToKit(spring));
    WakeBody();
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve) {
    // Equality only saves the assignment; the kit is updated either way. OnLoaded depends on that,
    // as it passes the field to its own setter.
    if (!(curve == m_ForwardFriction))
        m_ForwardFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->setLongitudalTireForceFunction(ToKit(m_ForwardFriction));
    WakeBody();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve) {
    if (!(curve == m_SidewaysFriction))
        m_SidewaysFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->setLateralTireForceFunction(ToKit(m_SidewaysFriction));
    WakeBody();
}

// A stored mass below the smallest one is clamped here too, even when passed back unchanged.
void WheelCollider::SetMass(float mass) {
    m_Mass = std::max(kSmallestMass, mass);
    if (m_Shape == nullptr)
        return;
    m_Shape->setInverseWheelMass(1 / m_Mass);
    WakeBody();
}

void WheelCollider::ScaleChanged() {
    if (m_Shape == nullptr)
        return;
    // Radius and travel are the two kit settings derived from the scale; the spring, the curves
    // and the mass are passed unscaled.
    m_Shape->setRadius(KitRadius());
    m_Shape->setSuspensionTravel(KitSuspensionTravel());
    WakeBody();
}

void WheelCollider::TransformChanged(uint32_t mask) {
    if (m_Shape == nullptr)
        return;
    if (m_StaticActor == nullptr) {
        Kit::Mat34 pose;
        // If no pose relative to the body can be found, the shape keeps its previous one.
        if (GetRelativeToBodyPose(pose))
            m_Shape->setLocalPose(pose);
    } else {
        SetStaticPose();
    }
    // The wheel's size is recomputed only for a scale change; a plain move affects just the pose.
    // ScaleChanged wakes the body too, and the wake below merely repeats it.
    if ((mask & kChangedScale) != 0)
        ScaleChanged();
    WakeBody();
}

void WheelCollider::OnLoaded(int32_t awakeMode) {
    // Covers data loaded over a live wheel, whose shape still has the old values. Without a shape
    // there is nothing to push, since Create reads the fields itself.
    if (m_Shape != nullptr) {
        SetCenter(m_Center);
        SetRadius(m_Radius);
        SetSuspensionDistance(m_SuspensionDistance);
        SetSuspensionSpring(m_SuspensionSpring);
        SetForwardFriction(m_ForwardFriction);
        SetSidewaysFriction(m_SidewaysFriction);
        SetMass(m_Mass);
    }
    Collider::OnLoaded(awakeMode);
}

// The wheel's own stored form: no trigger and no material.
template <class TransferFunction>
void WheelCollider::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    // Only the type tree records the version; the binary reader and writer take the same field
    // sequence without it.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        transfer.SetVersion(kVersion);
    // The order of these calls is the stored layout. Counted from here, the centre is at 0, radius
    // 16 - 4 = 12, travel 16, spring 20, mass 32, the curves 36 and 56, and the enabled byte 76.
    TransferPhysicsVector(transfer, m_Center, "m_Center", kCenterMetaFlags);
    transfer.Transfer(m_Radius, "m_Radius", kWheelMetaFlags);
    transfer.Transfer(m_SuspensionDistance, "m_SuspensionDistance", kWheelMetaFlags);
    transfer.Transfer(m_SuspensionSpring, "m_SuspensionSpring", kWheelMetaFlags);
    transfer.Transfer(m_Mass, "m_Mass", kWheelMetaFlags);
    transfer.Transfer(m_ForwardFriction, "m_ForwardFriction");
    transfer.Transfer(m_SidewaysFriction, "m_SidewaysFriction");
    transfer.Transfer(EnabledField(), "m_Enabled", kEnabledMetaFlags);
    // The enabled flag ends at byte 77, and aligning pads the block to 80.
    transfer.Align();
    // Stored data bypasses SetMass, so the lower limit is applied here. Writing leaves the object
    // as it is.
    if (transfer.IsReading())
        m_Mass = std::max(kSmallestMass, m_Mass);
}

void WheelCollider::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void WheelCollider::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void WheelCollider::TransferRemap(RemapPPtrTransfer& transfer) {
    // The wheel's own fields are plain numbers with no object references, so only the base has
    // anything to remap.
    Component::TransferRemap(transfer);
}

void WheelCollider::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "WheelCollider", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(WheelCollider, WheelCollider::kClassID, Collider::kClassID)

} // namespace Orvex
