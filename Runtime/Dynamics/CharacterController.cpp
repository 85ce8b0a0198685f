/*
 * Moves a kit capsule controller on behalf of a game object. OnLoaded creates or releases the
 * controller, and its pointer being null is the sign for the other methods to do nothing. Move
 * sweeps the capsule, sends the recorded hits as messages and then puts the transform where the
 * capsule ended up. In the other direction, TransformChanged carries outside changes of the
 * transform to the capsule. Root motion enters through a message handler, gets gravity mixed in
 * and ends in Move. The vertical speed is shared by these paths and lasts between calls.
 */
#include "Runtime/Dynamics/CharacterController.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCapsuleController.h"
#include "Platform/PhysicsKit/KitControllerManager.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Dynamics/CharacterControllerManager.h"
#include "Runtime/Dynamics/ControllerHitReport.h"
#include "Runtime/Dynamics/ControllerHitScriptBuilder.h"
#include "Runtime/Dynamics/JointAngles.h"
#include "Runtime/Dynamics/KitConversions.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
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
#include <cmath>

namespace Orvex {

namespace {

// Keeps radius and straight height above zero for the kit.
constexpr float kSmallestControllerSize = 1e-5f;
constexpr uint32_t kControllerMetaFlags = 0x800;
// The interaction flag and climbing mode every controller is made with.
constexpr uint32_t kInteractionUseFilter = 2;
constexpr int32_t kClimbingConstrained = 1;

// The cast holds because InitializeClass registers this handler under this class's own ID.
void HandleRootMotion(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<CharacterController*>(receiver)->ApplyRootMotion(*payload.GetAddress<RootMotionData>());
}

Vector3f FromExtended(const Kit::ExtendedVec3& v) {
    return Vector3f(float(v.x), float(v.y), float(v.z));
}

Kit::ExtendedVec3 ToExtended(const Vector3f& v) {
    return Kit::ExtendedVec3{v.x, v.y, v.z};
}

} // namespace

// Releases the kit controller, whose userData points back at this component. The qualified name
// makes plain that no override can run from a destructor.
CharacterController::~CharacterController() {
    CharacterController::Cleanup();
}

void CharacterController::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnAnimatorMoveBuiltin, &HandleRootMotion, kMessageParameterRootMotion);
}

// Only the fields change; a live controller keeps its shape until it is resized or created again.
void CharacterController::Reset() {
    m_Center = Vector3f(0, 0, 0);
    m_MinMoveDistance = 0;
    m_SkinWidth = 0.08f;
    m_StepOffset = 0.3f;
    m_Height = 2;
    m_Radius = 0.3f;
    m_SlopeLimit = 45;
}

Vector3f CharacterController::WorldCenter() const {
    return GetGameObject()->GetTransformComponent()->TransformPoint(m_Center);
}

// Takes the position from the transform but no rotation, so the capsule stays upright however the
// object is turned.
Kit::Mat34 CharacterController::GetWorldPose() const {
    return PoseOf(WorldCenter(), Quaternionf::identity);
}

float CharacterController::ScaledRadius() const {
    const Vector3f s = Abs(GetGameObject()->GetTransformComponent()->GetWorldScaleLossy());
    return std::max(kSmallestControllerSize, m_Radius * std::max(s.x, s.z));
}

// The straight part between the round ends: the default height 2 and radius 0.3 at scale 1 give 2
// - 0.6 = 1.4. A height smaller than the two ends gives the lower limit.
float CharacterController::ScaledHeight() const {
    const Vector3f s = Abs(GetGameObject()->GetTransformComponent()->GetWorldScaleLossy());
    return std::max(kSmallestControllerSize, std::max(kSmallestControllerSize, std::fabs(m_Height * s.y)) -
                                                 2 * m_Radius * std::max(s.x, s.z));
}

void CharacterController::Create(const Rigidbody*) {
    Kit::ControllerManager* manager = GetCharacterControllerManager();
    Kit::Scene* scene = GetDynamicsScene();
    // Leaves before Cleanup, so without a manager or scene nothing is changed.
    if (manager == nullptr || scene == nullptr)
        return;
    Kit::CapsuleControllerDesc desc;
    desc.position = ToExtended(WorldCenter());
    desc.upDirection = 1;
    // The kit takes the cosine of the steepest slope: 45 degrees gives about 0.707. Above 90
    // degrees the cosine turns negative and is held at 0.
    desc.slopeLimit = std::max(0.0f, std::cos(Radians(m_SlopeLimit)));
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    desc.callback = &GetControllerHitReport();
    desc.interactionFlag = kInteractionUseFilter;
    desc.userData = this;
    desc.radius = ScaledRadius();
    desc.height = ScaledHeight();
    desc.climbingMode = kClimbingConstrained;
    // The old controller goes before the new one is made, so the two never share the scene.
    Cleanup();
    m_CapsuleController = manager->createController(*scene, desc);
    // Cleanup has already nulled both pointers, so after a failure the component simply acts as
    // one without a controller.
    if (m_CapsuleController == nullptr) {
        ReportLogMessage(
            "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to "
            "fix it.",
            0, "", 0, kLogError, GetInstanceID(), 0);
        return;
    }
    // The shape belongs to the controller's actor. The component only borrows it, which is why
    // Cleanup nulls the pointer without releasing the shape.
    m_Shape = m_CapsuleController->getActor()->getShape(0);
    m_Shape->userData = this;
    // The layer serves as the shape's group, in line with Move, which looks its mask up by layer.
    m_Shape->setGroup(uint16_t(GetGameObject()->GetLayer()));
    // A new controller knows nothing of the stored setting, so it is applied after each creation.
    m_CapsuleController->setCollision(m_DetectCollisions);
}

// Can be called repeatedly. If the controller manager is already gone, the pointers are dropped
// without a release.
void CharacterController::Cleanup() {
    Kit::ControllerManager* manager = GetCharacterControllerManager();
    if (m_CapsuleController != nullptr && manager != nullptr)
        manager->releaseController(*m_CapsuleController);
    m_CapsuleController = nullptr;
    m_Shape = nullptr;
}

void CharacterController::OnLoaded(int32_t awakeMode) {
    // Calls Component directly and passes over Collider's loading, since the shape here comes from
    // the kit controller.
    Component::OnLoaded(awakeMode);
    const GameObject* gameObject = GetGameObject();
    // Loading always rebuilds the controller, which is how changed fields such as the slope limit
    // or step offset reach the kit.
    if (gameObject != nullptr && gameObject->IsActive() && GetEnabled())
        Create(nullptr);
    else
        Cleanup();
}

void CharacterController::SetIsTrigger(bool trigger) {
    if (trigger)
        ReportLogMessage("A Character Controller cannot be a trigger.", 0, "", 0, kLogError, GetInstanceID(),
                         0);
}

AABB CharacterController::GetBounds() const {
    if (m_Shape == nullptr)
        return Collider::GetBounds();
    const float r = ScaledRadius();
    // Half the straight part plus one round end: 1.4 / 2 + 0.3 = 1 for the default sizes. No
    // rotation is needed, as the capsule is always upright.
    return AABB(WorldCenter(), Vector3f(r, ScaledHeight() / 2 + r, r));
}

void CharacterController::Resize() {
    if (m_CapsuleController == nullptr)
        return;
    m_CapsuleController->setRadius(ScaledRadius());
    m_CapsuleController->setHeight(ScaledHeight());
}

void CharacterController::ScaleChanged() {
    Resize();
}

void CharacterController::SetRadius(float radius) {
    m_Radius = radius;
    Resize();
}

void CharacterController::SetHeight(float height) {
    m_Height = height;
    Resize();
}

// Answers scale and position only; a pure rotation does nothing here.
void CharacterController::TransformChanged(uint32_t mask) {
    if (m_CapsuleController == nullptr)
        return;
    if ((mask & kChangedScale) != 0)
        Resize();
    if ((mask & kChangedPosition) != 0) {
        m_CapsuleController->setPosition(ToExtended(WorldCenter()));
        // A position set from outside counts as a fresh start, so the fall speed built up so far
        // is dropped.
        m_VerticalSpeed = 0;
    }
}

void CharacterController::FitToBounds() {
    // Without renderer or mesh: radius 0.5 and height 2.
    const AABB bounds = GetLocalBoundsOr(*this, AABB(Vector3f::zero, Vector3f(0.5f, 1, 0.5f)));
    const Vector3f& c = bounds.m_Center;
    const Vector3f& e = bounds.m_Extent;
    SetRadius(std::max(c.x + e.x, c.z + e.z));
    SetHeight(2 * (c.y + e.y));
}

// Sends one message per recorded hit. Returns false as soon as a receiver has released the
// controller, and the remaining hits are not sent.
bool CharacterController::SendHits() {
    for (const ControllerHitRecord& record : GetControllerHitReport().TakeRecords()) {
        ControllerHitScriptBuilder::HitView view;
        view.controller = this;
        view.collider = record.collider;
        view.point = record.point;
        view.normal = record.normal;
        view.moveDirection = record.moveDirection;
        view.moveLength = record.moveLength;
        MessagePayload payload{kMessageParameterScriptObject, 0,
                               GetModuleInterface<ControllerHitScriptBuilder>().Build(view)};
        GetGameObject()->SendMessage(kOnControllerColliderHit, payload);
        if (m_CapsuleController == nullptr)
            return false;
    }
    return true;
}

// Sweeps the capsule by the displacement and returns the collision flags, or 0 without a
// controller. The transform follows only if the controller survives the hit messages.
uint32_t CharacterController::Move(const Vector3f& displacement) {
    if (m_CapsuleController == nullptr)
        return 0;
    // Read before the sweep, as the velocity below is worked out from the way actually covered.
    const Vector3f before = FromExtended(m_CapsuleController->getDebugPosition());
    m_CapsuleController->reportSceneChanged();
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    // Without a physics manager all 32 layers count as colliding.
    const uint32_t mask = manager != nullptr
                              ? manager->GetLayerCollisionMask(int32_t(GetGameObject()->GetLayer()))
                              : 0xFFFFFFFFu;
    uint32_t flags = 0;
    m_CapsuleController->move(ToKit(displacement), mask, m_MinMoveDistance, flags, 1.0f);
    // Receivers may destroy objects; they go after the messages, and a receiver that releases the
    // controller ends the move where it is.
    const bool deferring = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    const bool kept = SendHits();
    // Puts back the earlier value instead of plain false, so a caller that was already deferring
    // goes on doing so.
    SetDisableImmediateDestruction(deferring);
    if (!kept)
        return flags;
    m_CollisionFlags = flags;
    // Landing ends a fall, but an upward speed is kept even while touching the ground.
    if ((flags & kCollidedBelow) != 0 && m_VerticalSpeed < 0)
        m_VerticalSpeed = 0;
    const Vector3f after = FromExtended(m_CapsuleController->getFilteredPosition());
    const TimeManager* time = GetTimeManager();
    // Way covered over frame time: 0.1 units in 0.02 s give 5 units per second. Blocked movement
    // thus lowers the velocity. A missing time manager passes 0, which the helper has to handle.
    m_MoveVelocity = (after - before) * SafeInverseDeltaTime(time != nullptr ? time->GetDeltaTime() : 0);
    // The controller does not answer the move it made itself.
    const int32_t messageID = kOnTransformChanged.GetMessageID();
    // The switch is per class, so it covers only this one placement and must be turned on again
    // right after. If the message came through, TransformChanged would reset the vertical speed on
    // every move and gravity could not build up.
    SetMessageHandled(kClassID, messageID, false);
    // The reverse of WorldCenter: the object is placed so that its local centre, not its origin,
    // lands on the capsule's position.
    GetGameObject()->GetTransformComponent()->PlaceLocalPointAt(after, m_Center);
    SetMessageHandled(kClassID, messageID, true);
    return flags;
}

// Turns an animation step into a Move. A disabled component returns early and leaves didApply
// untouched for the sender.
void CharacterController::ApplyRootMotion(RootMotionData& motion) {
    if (!GetEnabled())
        return;
    const TimeManager* time = GetTimeManager();
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0;
    // Speed adds up over calls: gravity -9.81 and 0.02 s add about -0.196 each time, until Move
    // finds ground or the position is set from outside.
    m_VerticalSpeed += (manager != nullptr ? manager->GetGravity().y : 0) * dt;
    const float weight = std::clamp(motion.gravityWeight, 0.0f, 1.0f);
    Vector3f delta = motion.deltaPosition;
    // Blends falling with the animation's own y: weight 1 is gravity alone, 0 the animation alone.
    // With dt 0.02, speed -1, animated y 0.1 and weight 0.5 the result is -0.01 + 0.05 = 0.04.
    delta.y = dt * m_VerticalSpeed * weight + motion.deltaPosition.y * (1 - weight);
    Move(delta);
    GetGameObject()->GetTransformComponent()->SetRotation(motion.targetRotation);
    motion.didApply = true;
}

template <class TransferFunction>
void CharacterController::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    Component::Transfer(transfer);
    transfer.Transfer(m_Height, "m_Height", kControllerMetaFlags);
    transfer.Transfer(m_Radius, "m_Radius", kControllerMetaFlags);
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", kControllerMetaFlags);
    transfer.Transfer(m_StepOffset, "m_StepOffset", kControllerMetaFlags);
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", kControllerMetaFlags);
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance", kMetaNone);
    TransferPhysicsVector(transfer, m_Center, "m_Center", kMetaNone);
}

void CharacterController::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void CharacterController::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void CharacterController::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "CharacterController", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// Passing InitializeClass here ties the root motion handler to the class's registration.
ORVEX_IMPLEMENT_CLASS(CharacterController, CharacterController::kClassID, Collider::kClassID,
                      &CharacterController::InitializeClass)

} // namespace Orvex
