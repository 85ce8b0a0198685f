/*
 * Holds what the joint kinds share: the kit joint's lifetime, its frames, its break limits and the
 * common stored fields. A derived CreateJoint makes a descriptor of its own type, lets
 * ReadRunningJoint copy a live joint into it, adds its settings and ends with FinishJoint, which
 * updates that joint or replaces it. Later changes take a shorter path through ApplyFramesTo or
 * ApplyCollisionTo, which read the running joint, alter one part and load it back.
 */
#include "Runtime/Dynamics/Joint.h"

#include "Platform/PhysicsKit/KitJoint.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/KitConversions.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cfloat>
#include <cmath>

namespace Orvex {

namespace {

constexpr uint32_t kJointMetaFlags = 0x800;
constexpr float kShortAxis = 1e-5f;

// An endless break force or torque reaches the kit as the largest finite float.
float KitLimit(float value) {
    // Only positive infinity is replaced; other values pass unchanged.
    return std::isinf(value) && value > 0 ? FLT_MAX : value;
}

} // namespace

Joint::~Joint() {
    ReleaseKitJoint();
}

bool Joint::IsGameObjectActive() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

// Can be called repeatedly, as the pointer is cleared. The joint is released through its own
// scene, which need not be looked up again.
void Joint::ReleaseKitJoint() {
    if (m_Joint == nullptr)
        return;
    m_Joint->getScene().releaseJoint(*m_Joint);
    m_Joint = nullptr;
}

// Runs for a first load and for later ones alike; CreateJoint itself decides whether an existing
// joint can be kept.
void Joint::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    if (IsGameObjectActive())
        CreateJoint();
    else
        ReleaseKitJoint();
}

void Joint::Deactivate(int32_t deactivateMode) {
    // The kit joint goes before the base class deactivates the component.
    ReleaseKitJoint();
    Component::Deactivate(deactivateMode);
}

void Joint::CheckConsistency() {
    Component::CheckConsistency();
    const GameObject* gameObject = GetGameObject();
    const Rigidbody* own =
        gameObject != nullptr
            ? static_cast<Rigidbody*>(gameObject->QueryComponentDerivedFrom(Rigidbody::kClassID))
            : nullptr;
    // A joint needs two different sides, so a connection to the body on its own game object is
    // dropped.
    if (own != nullptr && ResolveConnectedBody() == own)
        m_ConnectedBody = PPtr<Rigidbody>();
}

void Joint::Reset() {
    // On top of the object; without renderer or mesh at its origin.
    const AABB bounds = GetLocalBoundsOr(*this, AABB::zero);
    // Centre plus extent is the top of the bounds: a centre height of 0.5 and an extent of 0.5 put
    // the anchor at 1.
    m_Anchor = Vector3f(0, bounds.m_Center.y + bounds.m_Extent.y, 0);
    m_ConnectedAnchor = Vector3f(0, 0, 0);
    m_AutoConfigureConnectedAnchor = true;
    m_Axis = Vector3f(1, 0, 0);
}

// As in the setters that follow, the field is stored first because ApplySettings computes the
// frames from the fields. Without a running joint the value waits for CreateJoint.
void Joint::SetAxis(const Vector3f& axis) {
    m_Axis = axis;
    ApplySettings(kFrameAxes);
}

void Joint::SetAnchor(const Vector3f& anchor) {
    m_Anchor = anchor;
    ApplySettings(kFrameAnchors);
}

void Joint::SetConnectedAnchor(const Vector3f& anchor) {
    m_ConnectedAnchor = anchor;
    ApplySettings(kFrameAnchors);
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    m_AutoConfigureConnectedAnchor = automatic;
    ApplySettings(kFrameAxes | kFrameAnchors);
}

// Stores the choice only. Joint kinds override this to pass a descriptor of their own type to
// ApplyCollisionTo.
void Joint::SetEnableCollision(bool enable) {
    m_EnableCollision = enable;
}

// Leaves two perpendicular unit vectors in its arguments. An axis too short to normalise becomes
// x, and the part of the normal along the axis is removed.
void Joint::OrthoNormalize(Vector3f& axis, Vector3f& normal) {
    const float length = Magnitude(axis);
    axis = length > kShortAxis ? axis / length : Vector3f(1, 0, 0);
    normal = normal - axis * Dot(axis, normal);
    const float normalLength = Magnitude(normal);
    if (normalLength >= kShortAxis) {
        normal = normal / normalLength;
    } else if (std::fabs(axis.z) > 0.70710677f) {
        const float scale = 1.0f / std::sqrt(axis.y * axis.y + axis.z * axis.z);
        normal = Vector3f(0, -axis.z * scale, axis.y * scale);
    } else {
        const float scale = 1.0f / std::sqrt(axis.x * axis.x + axis.y * axis.y);
        normal = Vector3f(-axis.y * scale, axis.x * scale, 0);
    }
}

Vector3f Joint::JointAxis() const {
    // This compares the squared length, so an axis shorter than about 0.0032 is replaced by x.
    return SqrMagnitude(m_Axis) < kShortAxis ? Vector3f(1, 0, 0) : m_Axis;
}

// The axes are made perpendicular in local space and then turned into world space, unless
// worldAxes says they are already there. The anchor is converted in both cases.
void Joint::CalculateFrameFrom(const Vector3f& normalSource, bool worldAxes, Vector3f& anchor, Vector3f& axis,
                               Vector3f& normal) const {
    axis = JointAxis();
    normal = normalSource;
    OrthoNormalize(axis, normal);
    const Transform& transform = *GetGameObject()->GetTransformComponent();
    anchor = transform.TransformPoint(m_Anchor);
    if (worldAxes)
        return;
    axis = transform.TransformDirection(axis);
    normal = transform.TransformDirection(normal);
}

// Axis (1, 0, 0) with anchor (0, 0.5, 0) gives the normal (0, 0, 1). An anchor on the axis line
// through the origin gives a zero product, and OrthoNormalize then picks the normal.
void Joint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const {
    // The hinge's zero angle thus depends on where the anchor lies.
    CalculateFrameFrom(Cross(JointAxis(), m_Anchor), false, anchor, axis, normal);
}

Rigidbody* Joint::ResolveConnectedBody() const {
    return PPtr<Rigidbody>::Resolve(m_ConnectedBody.GetInstanceID());
}

bool Joint::IsConnectedBodyActive(const Rigidbody* body) const {
    return body != nullptr && body->GetGameObject() != nullptr && body->GetGameObject()->IsActive();
}

// Not a plain getter: with automatic configuration on, it overwrites m_ConnectedAnchor with the
// own anchor's present place, in the connected body's space or in world space without one. A value
// set by hand survives only while that is off.
Vector3f Joint::ConnectedAnchorInWorld() {
    const Rigidbody* body = ResolveConnectedBody();
    const Transform* bodyTransform = body != nullptr && body->GetGameObject() != nullptr
                                         ? body->GetGameObject()->GetTransformComponent()
                                         : nullptr;
    if (m_AutoConfigureConnectedAnchor) {
        const Vector3f world = GetGameObject()->GetTransformComponent()->TransformPoint(m_Anchor);
        m_ConnectedAnchor = bodyTransform != nullptr ? bodyTransform->InverseTransformPoint(world) : world;
    }
    return bodyTransform != nullptr ? bodyTransform->TransformPoint(m_ConnectedAnchor) : m_ConnectedAnchor;
}

// Writes only the parts named in flags, so the others keep what the descriptor already holds. The
// own side goes to ownIndex and the connected side to the other slot.
void Joint::CalculateLocalFrames(uint32_t flags, Kit::JointDesc& desc, int ownIndex) {
    Vector3f anchor, axis, normal;
    CalculateGlobalFrame(anchor, axis, normal);
    const Vector3f connected = ConnectedAnchorInWorld();
    // Both sides get the same world axes, each expressed in its own space, so the present relative
    // pose becomes the joint's rest pose. A null transform leaves the values in world space.
    const auto place = [&](int side, const Transform* transform, const Vector3f& point) {
        const auto local = [&](const Vector3f& v) {
            return transform != nullptr ? transform->InverseTransformDirection(v) : v;
        };
        if ((flags & kFrameAnchors) != 0)
            desc.localAnchor[side] =
                ToKit(transform != nullptr ? local(point - transform->GetPosition()) : point);
        if ((flags & kFrameAxes) != 0) {
            desc.localNormal[side] = ToKit(local(normal));
            desc.localAxis[side] = ToKit(local(axis));
        }
    };
    place(ownIndex, GetGameObject()->GetTransformComponent(), anchor);
    const Rigidbody* body = ResolveConnectedBody();
    // An inactive connected body is treated as none, matching the null actor that FinishJoint
    // gives that side.
    place(1 - ownIndex,
          IsConnectedBodyActive(body) ? body->GetGameObject()->GetTransformComponent() : nullptr, connected);
}

void Joint::ReadRunningJoint(Kit::JointDesc& desc) const {
    // A joint that is no longer simulating, such as a broken one, is not copied, so its state does
    // not carry over into the new descriptor.
    if (m_Joint != nullptr && m_Joint->getState() == Kit::kJointSimulating)
        m_Joint->saveToDesc(desc);
}

// Expects the kind's own settings to be in the descriptor already, and adds everything common to
// all kinds.
void Joint::FinishJoint(Kit::JointDesc& desc, int ownIndex) {
    desc.maxForce = KitLimit(m_BreakForce);
    desc.maxTorque = KitLimit(m_BreakTorque);
    desc.userData = this;
    // Only the collision bit is changed; other flags copied from the running joint are kept.
    desc.jointFlags = m_EnableCollision ? (desc.jointFlags | Kit::kJointCollisionEnabled)
                                        : (desc.jointFlags & ~Kit::kJointCollisionEnabled);
    const auto actorOf = [](Rigidbody* body) {
        Kit::Actor* actor = body->GetOrCreateMainActor();
        // The frames are computed from transforms, so the actor has to stand at its transform's
        // pose before it is joined.
        body->SyncPoseFromTransform();
        return actor;
    };
    auto* own = static_cast<Rigidbody*>(GetGameObject()->QueryComponentDerivedFrom(Rigidbody::kClassID));
    Kit::Actor* ownActor = own != nullptr ? actorOf(own) : nullptr;
    Rigidbody* body = ResolveConnectedBody();
    Kit::Actor* connectedActor = IsConnectedBodyActive(body) ? actorOf(body) : nullptr;
    // A descriptor holds earlier actors only when copied from the running joint; any change makes
    // the joint anew, with its frames computed again.
    if (desc.actor[ownIndex] != ownActor || desc.actor[1 - ownIndex] != connectedActor)
        ReleaseKitJoint();
    desc.actor[ownIndex] = ownActor;
    desc.actor[1 - ownIndex] = connectedActor;
    // A joint that is kept holds on to its copied frames. Computing them again would take the
    // bodies' current pose as the new rest pose each time a setting changed.
    if (!m_FramesSet || m_Joint == nullptr) {
        CalculateLocalFrames(kFrameAxes | kFrameAnchors, desc, ownIndex);
        m_FramesSet = true;
    }
    if (m_Joint != nullptr) {
        m_Joint->loadFromDesc(desc);
        return;
    }
    Kit::Scene* scene = GetDynamicsScene();
    // Without a scene the pointer stays null, and a later CreateJoint starts afresh.
    m_Joint = scene != nullptr ? scene->createJoint(desc) : nullptr;
}

void Joint::ApplyFramesTo(Kit::JointDesc& desc, uint32_t flags, int ownIndex) {
    if (!IsGameObjectActive() || m_Joint == nullptr)
        return;
    // The whole descriptor is read back first, because loading it replaces all settings and not
    // just the frames.
    m_Joint->saveToDesc(desc);
    AdjustRunningDesc(desc);
    CalculateLocalFrames(flags, desc, ownIndex);
    m_Joint->loadFromDesc(desc);
}

void Joint::ApplyCollisionTo(Kit::JointDesc& desc, bool enable) {
    if (m_Joint != nullptr) {
        m_Joint->saveToDesc(desc);
        AdjustRunningDesc(desc);
        desc.jointFlags = enable ? (desc.jointFlags | Kit::kJointCollisionEnabled)
                                 : (desc.jointFlags & ~Kit::kJointCollisionEnabled);
        m_Joint->loadFromDesc(desc);
    }
    // Stored even without a running joint, so that FinishJoint applies it at the next creation.
    m_EnableCollision = enable;
}

void Joint::TransferRemap(RemapPPtrTransfer& transfer) {
    Component::TransferRemap(transfer);
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", kJointMetaFlags);
}

// The order is the stored layout. Kinds call this first and TransferTail last, with their own
// fields between.
template <class TransferFunction>
void Joint::TransferHead(TransferFunction& transfer) {
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", kJointMetaFlags);
    TransferPhysicsVector(transfer, m_Anchor, "m_Anchor", kJointMetaFlags);
    TransferPhysicsVector(transfer, m_Axis, "m_Axis", kJointMetaFlags);
    transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor", kJointMetaFlags);
    // Pads after the single-byte flag so that the connected anchor starts aligned.
    transfer.Align();
    TransferPhysicsVector(transfer, m_ConnectedAnchor, "m_ConnectedAnchor", kJointMetaFlags);
}

template <class TransferFunction>
void Joint::TransferTail(TransferFunction& transfer) {
    transfer.Transfer(m_BreakForce, "m_BreakForce", kMetaNone);
    transfer.Transfer(m_BreakTorque, "m_BreakTorque", kMetaNone);
    transfer.Transfer(m_EnableCollision, "m_EnableCollision", kMetaNone);
}

// The template bodies are visible only in this source file, while the joint kinds call them from
// theirs. These instantiations give the linker one version for each transfer type, and a further
// type would need its own pair.
template void Joint::TransferHead(BinaryTransferWriter&);
template void Joint::TransferHead(BinaryTransferReader&);
template void Joint::TransferHead(TypeTreeTransfer&);
template void Joint::TransferTail(BinaryTransferWriter&);
template void Joint::TransferTail(BinaryTransferReader&);
template void Joint::TransferTail(TypeTreeTransfer&);

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Joint, Joint::kClassID, Component::kClassID)

} // namespace Orvex
