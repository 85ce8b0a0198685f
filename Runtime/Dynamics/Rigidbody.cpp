/*
 * Ties a game object to one kit actor, which lives in the main scene while the object is active
 * and in the holding scene while it is not. Settings are kept in fields and mirrored to the actor
 * when there is one, so they survive having none, while velocity and pose exist only in the actor.
 * Poses flow both ways: TransformChanged and SyncPoseFromTransform carry the transform's to the
 * actor, and WritePoseToTransform carries the actor's back. The physics manager holds the body in
 * its depth lists and its interpolation node, and both must be withdrawn before the body goes.
 */
#include "Runtime/Dynamics/Rigidbody.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/KitConversions.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/RigidbodyInterpolationNode.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/RootMotionData.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>
#include <cfloat>

namespace Orvex {

namespace {

constexpr uint32_t kBodyMetaFlags = 2048;
constexpr uint32_t kConstraintsMetaFlags = 0x400001;
// Bits 1 to 6. They are passed to the kit as body flags unchanged, so a constraint's bit must
// equal the kit's flag for it.
constexpr int32_t kConstraintBits = 0x7E;
constexpr float kMinimumMass = 1e-7f;
// Every body's flags carry these two kit flags besides the settings'.
constexpr uint32_t kBodyBaseFlags = 0x900;
constexpr int32_t kDeactivateBeforeDestruction = 3;
// Set when an animation that animates physics moved the transform: the kinematic move alone.
constexpr uint32_t kChangedByPhysicsAnimation = 0x10;
// An awake that asks the colliders below to attach their shapes to this body.
constexpr int32_t kAwakeRecreateColliders = 8;

void HandleBodyTransformChanged(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<Rigidbody*>(receiver)->TransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

void HandleBodyRootMotion(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<Rigidbody*>(receiver)->ApplyRootMotion(*payload.GetAddress<RootMotionData>());
}

} // namespace

Rigidbody::Rigidbody(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

Rigidbody::~Rigidbody() {
    ReleaseActor();
}

bool Rigidbody::IsGameObjectActive() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

// Makes sure the actor is in the scene that fits the state, creating it or moving it there.
// Nothing happens if that scene does not exist or the actor is already in it. A move is a release
// followed by a new creation, so pointers to the old actor or its shapes are stale afterwards.
void Rigidbody::CreateActor(bool active) {
    Kit::Scene* scene = active ? GetDynamicsScene() : GetHoldingScene();
    if (scene == nullptr || (m_Actor != nullptr && m_InMainScene == active))
        return;
    Kit::BodyDesc body;
    // The state has to be saved before the release, which destroys the actor it is read from.
    if (m_Actor != nullptr) {
        // Moving between scenes keeps the body's whole state.
        m_Actor->saveBodyToDesc(body);
        ReleaseActor();
    } else {
        // A new actor has no shapes to work mass or inertia out from, so both are given outright;
        // UpdateMassFromShapes can replace them once colliders have attached.
        body.massSpaceInertia = {1, 1, 1};
        body.mass = m_Mass;
        body.wakeUpCounter = Kit::kWakeCounter;
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        body.maxAngularVelocity = -1;
        body.sleepDamping = 0;
        body.contactReportThreshold = FLT_MAX;
        const PhysicsManager* manager = GetPhysicsManagerPtr();
        body.solverIterationCount =
            uint32_t(manager != nullptr ? manager->GetSolverIterationCount()
                                        : PhysicsManager::kDefaultSolverIterationCount);
        // The sum acts as a bitwise or only while the parts share no bit; a flag present in two of
        // them would carry into the next one.
        body.flags = kBodyBaseFlags + (m_UseGravity ? 0u : uint32_t(Kit::kBodyDisableGravity)) +
                     (m_IsKinematic ? uint32_t(Kit::kBodyKinematic) : 0u) + uint32_t(m_Constraints);
    }
    Kit::ActorDesc desc;
    // The description points at a local, so it is good only until this function returns.
    desc.body = &body;
    desc.userData = this;
    m_Actor = scene->createActor(desc);
    m_InMainScene = active;
    // The collision group belongs to the actor, not to the saved body state, so a new actor in the
    // main scene has to be given it again.
    if (active && GetGameObject() != nullptr)
        MessageInterestChanged(GetGameObject()->GetMessageInterestMask());
    UpdateInterpolationNode();
}

// Turns the messages the game object listens for into the actor's collision group. Stay is tested
// first, so a mask with both interests gives 2, enter and exit alone give 1, and neither gives 0.
// An actor in the holding scene is passed over, because CreateActor calls this when it comes back.
void Rigidbody::MessageInterestChanged(uint32_t mask) {
    if (m_Actor == nullptr || !m_InMainScene)
        return;
    m_Actor->setGroup((mask & kInterestCollisionStay) != 0        ? 2
                      : (mask & kInterestCollisionEnterExit) != 0 ? 1
                                                                  : 0);
}

// Withdraws the body from what the manager keeps. The node is taken out of the manager before it
// is freed, as the manager was given a reference to it. The depth goes back to -1, which stands
// for being in no list, even when there is no manager.
void Rigidbody::LeaveManagerLists() {
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr)
        manager->RemoveRigidbodyFromDepthList(*this, m_Depth);
    m_Depth = -1;
    if (manager != nullptr && m_InterpolationNode != nullptr)
        manager->RemoveInterpolationNode(*m_InterpolationNode);
    m_InterpolationNode.reset();
}

void Rigidbody::UpdateInterpolationNode() {
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // A node is kept only while interpolation is on, the actor is in the main scene and a manager
    // exists; when one of these fails the node is withdrawn and freed.
    if (m_Interpolate == 0 || !m_InMainScene || m_Actor == nullptr || manager == nullptr) {
        if (manager != nullptr && m_InterpolationNode != nullptr)
            manager->RemoveInterpolationNode(*m_InterpolationNode);
        m_InterpolationNode.reset();
        return;
    }
    // An existing node is kept as it is, so repeated calls never register the body twice.
    if (m_InterpolationNode != nullptr)
        return;
    m_InterpolationNode = std::make_unique<RigidbodyInterpolationNode>();
    m_InterpolationNode->body = this;
    manager->AddInterpolationNode(*m_InterpolationNode);
}

void Rigidbody::SetInterpolation(uint8_t mode) {
    m_Interpolate = mode;
    UpdateInterpolationNode();
}

// Called where a pose is set from outside the simulation, so that the jump is marked on the node;
// without a node there is nothing to mark.
void Rigidbody::SkipInterpolation() {
    if (m_InterpolationNode != nullptr)
        m_InterpolationNode->skip = true;
}

// The lists are left before the actor is tested, so a body without an actor is withdrawn too. Safe
// to call again, since the second call finds a null actor.
void Rigidbody::ReleaseActor() {
    LeaveManagerLists();
    if (m_Actor == nullptr)
        return;
    // The shapes go with the actor; their colliders must not keep them.
    for (size_t i = 0; i < m_Actor->getNbShapes(); ++i)
        if (auto* collider = static_cast<Collider*>(m_Actor->getShape(i)->userData))
            collider->ForgetShape();
    // The actor is asked for its scene because it may be in either the main or the holding one.
    m_Actor->getScene().releaseActor(*m_Actor);
    m_Actor = nullptr;
}

// Moves the actor into the main scene even if the game object is inactive. The result is null when
// there is no main scene, even if an actor waits in the holding one.
Kit::Actor* Rigidbody::GetOrCreateMainActor() {
    CreateActor(true);
    return m_InMainScene ? m_Actor : nullptr;
}

// The order matters: the actor must exist before settings and pose can reach it, the pose is in
// place before colliders are asked to attach, and the depth list comes last because it depends on
// the scene the actor ended in.
void Rigidbody::OnLoaded(int32_t awakeMode) {
    const bool active = IsGameObjectActive();
    CreateActor(active);
    // An actor that existed before the load, or was moved with its saved state, has not seen the
    // newly read fields, so each goes through its setter. An awake mode with bit 0 set skips this.
    if ((awakeMode & 1) == 0) {
        // Has to come before SyncPoseFromTransform, which reads the kinematic flag from the actor
        // and may set m_TransformDrivesPose, while this setter clears it.
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        SetConstraints(m_Constraints);
    }
    if (active)
        SyncPoseFromTransform();
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(Kit::kBodyKinematic))
        m_TransformDrivesPose = false;
    if ((awakeMode & kAwakeRecreateColliders) != 0)
        if (Transform* transform = GetGameObject()->GetTransformComponent())
            transform->BroadcastMessageToHierarchy(kForceRecreateCollider, MessagePayload());
    UpdateDepthOrder();
}

// Raises a loaded mass that is zero or negative to the minimum: both 0 and -5 become 1e-7.
void Rigidbody::CheckConsistency() {
    Component::CheckConsistency();
    if (m_Mass <= kMinimumMass)
        m_Mass = kMinimumMass;
}

void Rigidbody::Deactivate(int32_t deactivateMode) {
    // Before destruction a move to the holding scene would be wasted, since the destructor
    // releases the actor anyway.
    if (deactivateMode != kDeactivateBeforeDestruction)
        CreateActor(false);
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->RemoveRigidbodyFromDepthList(*this, m_Depth);
    m_Depth = -1;
}

// Files the body under its transform's present depth in the hierarchy. It is taken out under the
// old depth first, so m_Depth must hold what the manager returned when it was added. A body
// outside the main scene, or without a transform, stays out at -1.
void Rigidbody::UpdateDepthOrder() {
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr)
        return;
    manager->RemoveRigidbodyFromDepthList(*this, m_Depth);
    m_Depth = -1;
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (m_InMainScene && transform != nullptr)
        m_Depth = manager->AddRigidbodyToDepthList(transform->GetHierarchyDepth(), *this);
}

// Places the actor at the transform's pose. A kinematic actor also gets that pose as a move, so
// its placement and its move agree, and the transform is noted as the source of the pose.
void Rigidbody::SyncPoseFromTransform() {
    const Transform* transform = GetGameObject()->GetTransformComponent();
    if (m_Actor == nullptr || transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    const Kit::Mat34 pose = PoseOf(position, rotation);
    m_Actor->setGlobalPose(pose);
    if (m_Actor->readBodyFlag(Kit::kBodyKinematic)) {
        m_Actor->moveGlobalPose(pose);
        m_TransformDrivesPose = true;
    }
}

void Rigidbody::InitializeClass() {
    // The declared parameter kinds must match how the handlers read the payload: an integer mask
    // here and a pointer to RootMotionData below.
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleBodyTransformChanged, kMessageParameterInt);
    RegisterMessageHandler(kClassID, kOnAnimatorMoveBuiltin, &HandleBodyRootMotion, kMessageParameterRootMotion);
}

// Applies one animation step to the body. Motion already marked as applied is left alone, so it
// does not count twice. A kinematic body is moved by the offset and turned to the target, while a
// dynamic one gets a velocity in place of a new position, so the simulation still does the moving.
void Rigidbody::ApplyRootMotion(RootMotionData& motion) {
    if (m_Actor == nullptr || motion.didApply)
        return;
    if (m_Actor->readBodyFlag(Kit::kBodyKinematic)) {
        MovePosition(GetPosition() + motion.deltaPosition);
        MoveRotation(motion.targetRotation);
        return;
    }
    Matrix3x3f rotation;
    QuaternionToMatrix3x3(GetRotation(), rotation);
    // A rotation matrix's transpose is its inverse, so this takes world vectors into the body's
    // frame.
    Matrix3x3f inverse = rotation;
    inverse.Transpose();
    // In the body's frame, so that the weight blends its own vertical axis.
    const Vector3f velocity = inverse.MultiplyVector3(GetVelocity());
    // Distance over the frame time gives a speed: 0.1 units with an inverse delta time of 50 is 5
    // units per second.
    const Vector3f delta =
        inverse.MultiplyVector3(motion.deltaPosition * GetTimeManager()->GetInvDeltaTime());
    const float weight = motion.gravityWeight;
    if (!m_Actor->readBodyFlag(Kit::kBodyDisableGravity))
        AddForce(GetPhysicsManagerPtr()->GetGravity() * -(1 - weight), Kit::kForce);
    // Sideways speed comes wholly from the animation, and only the vertical part is blended. With
    // weight 0.25, a present vertical speed of -4 and an animated one of 2, the result is -1 + 1.5
    // = 0.5. The vector is then turned back into world space.
    SetVelocity(
        rotation.MultiplyVector3(Vector3f(delta.x, weight * velocity.y + (1 - weight) * delta.y, delta.z)));
    Matrix3x3f target;
    QuaternionToMatrix3x3(motion.targetRotation, target);
    float orientation[3][3];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            orientation[row][column] = target.Get(row, column);
    m_Actor->setGlobalOrientation(orientation);
    motion.didApply = true;
}

// Carries a changed transform over to the actor, writing only the parts the mask names. A position
// change alone leaves the actor's orientation as the simulation has it, and a rotation change
// alone leaves its position.
void Rigidbody::TransformChanged(uint32_t mask) {
    const Transform* transform = GetGameObject()->GetTransformComponent();
    if (m_Actor == nullptr || transform == nullptr)
        return;
    const bool kinematic = m_Actor->readBodyFlag(Kit::kBodyKinematic);
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    // With this handling turned off, a dynamic body that is awake ignores its transform; a
    // sleeping or kinematic one still follows it.
    if (!kinematic && manager != nullptr && !manager->GetColliderTransformHandling() &&
        !m_Actor->isSleeping())
        return;
    const bool moved = (mask & kChangedPosition) != 0;
    const bool turned = (mask & kChangedRotation) != 0;
    if (!moved && !turned && (mask & kChangedScale) == 0)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    // A scale change counts as a whole one, as scaling a parent can shift the world position of
    // its children.
    const bool whole = (moved && turned) || (mask & kChangedScale) != 0;
    // A kinematic body moved by a physics animation is not placed at the new pose here, only given
    // the move below; placing it first would leave that move no distance to cover.
    if (!kinematic || (mask & kChangedByPhysicsAnimation) == 0) {
        if (whole)
            m_Actor->setGlobalPose(PoseOf(position, rotation));
        else if (turned)
            m_Actor->setGlobalOrientationQuat(ToKit(rotation));
        else
            m_Actor->setGlobalPosition(ToKit(position));
    }
    // Moves are for kinematic bodies; a dynamic one has been placed already and only needs its
    // interpolation to skip the jump.
    if (!kinematic) {
        SkipInterpolation();
        return;
    }
    if (whole)
        m_Actor->moveGlobalPose(PoseOf(position, rotation));
    else if (turned)
        m_Actor->moveGlobalOrientationQuat(ToKit(rotation));
    else
        m_Actor->moveGlobalPosition(ToKit(position));
    m_TransformDrivesPose = true;
}

// Without notification the write does not come back through TransformChanged as if something else
// had moved the object.
void Rigidbody::WritePoseToTransform(bool notify) {
    Transform* transform = GetGameObject()->GetTransformComponent();
    if (m_Actor == nullptr || transform == nullptr)
        return;
    Kit::Vec3 kitPosition;
    Kit::Quat kitRotation;
    m_Actor->getGlobalPositionAndOrientationQuat(kitPosition, kitRotation);
    const Vector3f position = FromKit(kitPosition);
    const Quaternionf rotation = FromKit(kitRotation);
    if (notify)
        transform->SetPositionAndRotation(position, rotation);
    else
        transform->SetPositionAndRotationWithoutNotification(position, rotation);
}

// The actor's own value wins while there is one, so this can differ from the m_Mass field.
float Rigidbody::GetMass() const {
    return m_Actor != nullptr ? m_Actor->getMass() : m_Mass;
}

void Rigidbody::SetMass(float mass) {
    // As a loaded body's: a shaped body's centre of mass is its shapes' weighed by the mass, and no
    // mass would divide it by nothing.
    m_Mass = std::max(mass, kMinimumMass);
    if (m_Actor == nullptr)
        return;
    // While the mass properties are implicit, inertia and centre of mass have to follow the new
    // mass through the shapes. Once a centre has been set by hand, only the mass itself changes.
    if (m_ImplicitMassProperties)
        UpdateMassFromShapes();
    else
        m_Actor->setMass(mass);
}

// Works out mass, centre of mass and inertia again from the attached shapes. It does nothing after
// SetCenterOfMass, which would otherwise lose its centre.
void Rigidbody::UpdateMassFromShapes() {
    if (m_Actor == nullptr || !m_ImplicitMassProperties)
        return;
    bool solid = false;
    for (size_t i = 0; i < m_Actor->getNbShapes() && !solid; ++i) {
        const Kit::Shape& shape = *m_Actor->getShape(i);
        const auto* collider = static_cast<const Collider*>(shape.userData);
        // Triggers and ray-cast colliders lend no mass; a shape without a collider counts as
        // solid. The loop ends at the first solid shape, since one is enough.
        solid = !shape.isTrigger() &&
                (collider == nullptr || collider->GetClassID() != RaycastCollider::kClassID);
    }
    // The kit is asked only when a solid shape exists. If it reports failure, the point mass below
    // is used as well.
    if (solid && m_Actor->updateMassFromShapes(0, m_Mass))
        return;
    // Without a solid shape the body is a point mass at its origin.
    m_Actor->setMass(m_Mass);
    m_Actor->setCMassOffsetLocalPosition(Kit::Vec3{});
    m_Actor->setMassSpaceInertiaTensor(Kit::Vec3{1, 1, 1});
}

void Rigidbody::SetDrag(float drag) {
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->setLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag) {
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->setAngularDamping(drag);
}

void Rigidbody::SetUseGravity(bool use) {
    if (m_Actor != nullptr) {
        if (use) {
            m_Actor->clearBodyFlag(Kit::kBodyDisableGravity);
            // A sleeping body would go on hanging where it is after gravity returns, so it is
            // woken. Turning gravity off gives it no new reason to move.
            m_Actor->wakeUp(Kit::kWakeCounter);
        } else {
            m_Actor->raiseBodyFlag(Kit::kBodyDisableGravity);
        }
    }
    m_UseGravity = use;
}

bool Rigidbody::IsKinematic() const {
    return m_Actor != nullptr ? m_Actor->readBodyFlag(Kit::kBodyKinematic) : m_IsKinematic;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (m_Actor != nullptr) {
        if (kinematic)
            m_Actor->raiseBodyFlag(Kit::kBodyKinematic);
        else
            m_Actor->clearBodyFlag(Kit::kBodyKinematic);
    }
    m_IsKinematic = kinematic;
    // A change of kind drops the note that the transform drives the pose; the next transform
    // change to a kinematic body sets it again.
    m_TransformDrivesPose = false;
}

// Bits outside the mask are dropped before anything is stored or sent to the kit.
void Rigidbody::SetConstraints(int32_t constraints) {
    const int32_t kept = constraints & kConstraintBits;
    if (m_Actor != nullptr) {
        // True if a constraint in force is being lifted, when a resting body may be free to move.
        // Going from 0x0E to 0x06 leaves 0x08 and wakes it; going from 0x06 to 0x0E leaves 0 and
        // does not.
        if ((m_Constraints & ~kept) != 0)
            m_Actor->wakeUp(Kit::kWakeCounter);
        // All six bits are cleared before the kept ones are raised, as raising alone would never
        // remove a constraint.
        m_Actor->clearBodyFlag(kConstraintBits);
        m_Actor->raiseBodyFlag(uint32_t(kept));
    }
    m_Constraints = kept;
}

void Rigidbody::SetCenterOfMass(const Vector3f& centre) {
    if (m_Actor != nullptr)
        m_Actor->setCMassOffsetLocalPosition(ToKit(centre));
    // From here on the mass is no longer derived from shapes, so later collider or mass changes
    // keep this centre.
    m_ImplicitMassProperties = false;
}

// Velocity has no field behind it, so a body without an actor reports zero and a value set on it
// then is dropped.
Vector3f Rigidbody::GetVelocity() const {
    return m_Actor != nullptr ? FromKit(m_Actor->getLinearVelocity()) : Vector3f();
}

void Rigidbody::SetVelocity(const Vector3f& velocity) {
    if (m_Actor != nullptr)
        m_Actor->setLinearVelocity(ToKit(velocity));
}

Vector3f Rigidbody::GetAngularVelocity() const {
    return m_Actor != nullptr ? FromKit(m_Actor->getAngularVelocity()) : Vector3f();
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity) {
    if (m_Actor != nullptr)
        m_Actor->setAngularVelocity(ToKit(velocity));
}

// Forces on a kinematic body, or on one without an actor, are ignored. The two relative variants
// take their vector in the body's own axes, the others in world axes.
void Rigidbody::AddForce(const Vector3f& force, int32_t mode) {
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(Kit::kBodyKinematic))
        m_Actor->addForce(ToKit(force), mode, true);
}

void Rigidbody::AddRelativeForce(const Vector3f& force, int32_t mode) {
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(Kit::kBodyKinematic))
        m_Actor->addLocalForce(ToKit(force), mode, true);
}

void Rigidbody::AddTorque(const Vector3f& torque, int32_t mode) {
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(Kit::kBodyKinematic))
        m_Actor->addTorque(ToKit(torque), mode, true);
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, int32_t mode) {
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(Kit::kBodyKinematic))
        m_Actor->addLocalTorque(ToKit(torque), mode, true);
}

// Reads the simulated position, not the transform's, which can differ while interpolation is on.
// Without an actor it is the origin, and the rotation below is the identity.
Vector3f Rigidbody::GetPosition() const {
    return m_Actor != nullptr ? FromKit(m_Actor->getGlobalPosition()) : Vector3f();
}

Quaternionf Rigidbody::GetRotation() const {
    return m_Actor != nullptr ? FromKit(m_Actor->getGlobalOrientationQuat()) : Quaternionf::identity;
}

// Places the body at once and leaves its rotation alone. A kinematic one is also given the
// position as a move, and from then on its pose counts as set by script, not by the transform.
void Rigidbody::MovePosition(const Vector3f& position) {
    if (m_Actor == nullptr)
        return;
    SkipInterpolation();
    m_Actor->setGlobalPosition(ToKit(position));
    if (m_Actor->readBodyFlag(Kit::kBodyKinematic)) {
        m_Actor->moveGlobalPosition(ToKit(position));
        m_TransformDrivesPose = false;
    }
}

// The same steps as MovePosition, for the orientation alone.
void Rigidbody::MoveRotation(const Quaternionf& rotation) {
    if (m_Actor == nullptr)
        return;
    SkipInterpolation();
    m_Actor->setGlobalOrientationQuat(ToKit(rotation));
    if (m_Actor->readBodyFlag(Kit::kBodyKinematic)) {
        m_Actor->moveGlobalOrientationQuat(ToKit(rotation));
        m_TransformDrivesPose = false;
    }
}

bool Rigidbody::IsSleeping() const {
    return m_Actor != nullptr && m_Actor->isSleeping();
}

// The fields are written directly first, so a body without an actor gets its defaults too; the
// setters then repeat them for the actor. Interpolation is already 0 when the node is updated, so
// an existing node is dropped.
void Rigidbody::Reset() {
    m_Mass = 1;
    m_AngularDrag = 0.05f;
    m_Drag = 0;
    m_Constraints = 0;
    m_IsKinematic = false;
    m_TransformDrivesPose = false;
    m_UseGravity = true;
    m_Interpolate = 0;
    if (m_Actor == nullptr)
        return;
    UpdateInterpolationNode();
    SetMass(1);
    SetAngularDrag(0.05f);
    SetDrag(0);
    SetConstraints(0);
    SetIsKinematic(false);
    SetUseGravity(true);
}

// Reading, writing and the type tree all run through this one list, so its order is the stored
// layout. Values land in the fields only; OnLoaded passes them on to the actor.
template <class TransferFunction>
void Rigidbody::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    transfer.Transfer(m_Mass, "m_Mass", kBodyMetaFlags);
    transfer.Transfer(m_Drag, "m_Drag", kBodyMetaFlags);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", kBodyMetaFlags);
    transfer.Transfer(m_UseGravity, "m_UseGravity", kBodyMetaFlags);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic", kMetaNone);
    transfer.Transfer(m_Interpolate, "m_Interpolate", kMetaNone);
    // Pads after the small fields above, so that m_Constraints starts on an aligned position.
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints", kConstraintsMetaFlags);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection", kMetaNone);
}

void Rigidbody::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Rigidbody::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// The body's own stored fields are plain numbers and flags, so only the base class has references
// to remap.
void Rigidbody::TransferRemap(RemapPPtrTransfer& transfer) {
    Component::TransferRemap(transfer);
}

void Rigidbody::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Rigidbody", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(Rigidbody, Rigidbody::kClassID, Component::kClassID, &Rigidbody::InitializeClass)

} // namespace Orvex
