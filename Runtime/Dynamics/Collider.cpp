/*
 * Keeps a collider's shape in the physics scene in step with its game object. The shape takes one
 * of two forms: part of the actor of the nearest active Rigidbody at or above the object, with a
 * pose relative to that body, or the single shape of a static actor of its own, with a world pose.
 * A non-null m_StaticActor marks the second form, and the pose, mass and release code branch on
 * it. CreateShapeFromDesc makes the choice, Cleanup undoes either form, and setters and messages
 * change the live shape or have it rebuilt.
 */
#include "Runtime/Dynamics/Collider.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/KitConversions.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <type_traits>

namespace Orvex {

namespace {

constexpr uint32_t kColliderMetaFlags = 0x800;
constexpr uint32_t kEnabledMetaFlags = 0x101;
// Colliders of this class do not trigger a mass update when their shape joins a body.
constexpr int32_t kRaycastColliderClassID = 140;
constexpr uint32_t kVectorNodeFlag = 0x200000;
// A scale change, or the kind's own geometry, moves the body's mass distribution.
constexpr uint32_t kMassChangingMask = 0x80000008;

void HandleLayersChanged(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<Collider*>(receiver)->OnLayersChanged();
}

void HandleForceRecreate(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<Collider*>(receiver)->OnForceRecreate();
}

// The change mask travels as a signed integer and is cast back to unsigned, which keeps its top
// bit, one of those in kMassChangingMask.
void HandleTransformChanged(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<Collider*>(receiver)->TransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

} // namespace

// Derived parts are already destroyed here, so the call names this class's own version.
Collider::~Collider() {
    Collider::Cleanup();
}

// Releases whichever form the shape has. A static actor takes its shape with it, so the shape is
// released separately only on a body's actor. Both pointers end up null, which makes a second
// call, such as Deactivate followed by the destructor, do nothing.
void Collider::Cleanup() {
    if (m_StaticActor != nullptr) {
        m_StaticActor->getScene().releaseActor(*m_StaticActor);
    } else if (m_Shape != nullptr) {
        // The actor is fetched while the shape still exists, since it is needed after the release
        // to reach the body. The mass is refreshed last so that it no longer counts this shape; a
        // trigger's release skips that.
        Kit::Actor& actor = m_Shape->getActor();
        actor.releaseShape(*m_Shape);
        if (auto* body = static_cast<Rigidbody*>(actor.userData); body != nullptr && !m_IsTrigger)
            body->RefreshMassFromShapes();
    }
    m_StaticActor = nullptr;
    m_Shape = nullptr;
}

void Collider::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    CreateIfActive();
}

void Collider::Deactivate(int32_t deactivateMode) {
    Cleanup();
    Component::Deactivate(deactivateMode);
}

// The test for an existing shape makes repeated calls harmless: loading and then enabling do not
// create twice.
void Collider::CreateIfActive() {
    const GameObject* gameObject = GetGameObject();
    if (m_Shape == nullptr && gameObject != nullptr && gameObject->IsActive() && m_Enabled)
        Create(nullptr);
}

// Leaves one body out of the search, so the shape goes to the next body up the hierarchy or
// becomes static. Unlike CreateIfActive, it calls Create even when there is a shape.
void Collider::CreateIfActiveIgnoring(const Rigidbody* ignore) {
    const GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive() && m_Enabled)
        Create(ignore);
}

void Collider::SetEnabled(bool enabled) {
    if (enabled == m_Enabled)
        return;
    // Stored before the call below, because CreateIfActive reads it.
    m_Enabled = enabled;
    if (enabled)
        CreateIfActive();
    else
        Cleanup();
}

void Collider::SetIsTrigger(bool trigger) {
    m_IsTrigger = trigger;
    // Without a shape the stored flag is enough, as CreateShapeFromDesc reads it when a shape is
    // made.
    if (m_Shape == nullptr)
        return;
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    // Without a manager, raycasts count as hitting triggers. Raycasting is disabled only for a
    // trigger while the manager says no; turning the trigger off clears that flag whatever the
    // setting.
    const bool hitsTriggers = manager == nullptr || manager->GetRaycastsHitTriggers();
    m_Shape->setFlag(Kit::kShapeTriggerFlags, trigger);
    m_Shape->setFlag(Kit::kShapeDisableRaycasting, trigger && !hitsTriggers);
    // Mass updates are skipped for triggers when shapes are made or released, so a switch between
    // the two states needs its own refresh.
    UpdateBodyMass();
}

// An unsupported type logs an error, but the material is still stored and applied to a live shape.
// Transfer leaves it out for such types, so it is not saved.
void Collider::SetMaterial(const PPtr<PhysicMaterial>& material) {
    if (!SupportsMaterial())
        ReportLogMessage(
            (std::string("Setting the Material property is not supported for Colliders of type ") +
             Object::ClassIDToString(GetClassID()) + ".")
                .c_str(),
            0, "", 0, kLogError, GetInstanceID(), 0);
    m_Material = material;
    if (m_Shape != nullptr)
        m_Shape->setMaterial(GetMaterialIndex());
}

uint16_t Collider::GetMaterialIndex() const {
    const PhysicMaterial* material = PPtr<PhysicMaterial>::Resolve(m_Material.GetInstanceID());
    // A missing material and an index of 0 or less all give 0. Without the test an index of -1
    // would turn into 65535 in the unsigned result.
    return material != nullptr && material->GetMaterialIndex() > 0 ? uint16_t(material->GetMaterialIndex())
                                                                   : 0;
}

// Tells which body the shape sits on now, while FindAttachedRigidbody tells which one the
// hierarchy calls for. TransformChanged compares the two to find a shape on the wrong actor. A
// static actor is created here without user data, so it is not matched to a body.
Rigidbody* Collider::GetAttachedRigidbody() const {
    return m_Shape != nullptr ? static_cast<Rigidbody*>(m_Shape->getActor().userData) : nullptr;
}

// Walks from the object's own transform up to the root, and the nearest match wins. With bodies on
// the parent and the grandparent the parent's is returned, or the grandparent's if the parent's is
// the one to ignore. Bodies on inactive objects are passed over.
Rigidbody* Collider::FindAttachedRigidbody(const Rigidbody* ignore) const {
    const GameObject* gameObject = GetGameObject();
    for (const Transform* at = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
         at != nullptr; at = at->GetParent()) {
        const GameObject* owner = at->GetGameObject();
        auto* body = static_cast<Rigidbody*>(owner->QueryComponentDerivedFrom(Rigidbody::kClassID));
        if (body != nullptr && body != ignore && owner->IsActive())
            return body;
    }
    return nullptr;
}

void Collider::UpdateBodyMass() {
    if (Rigidbody* body = GetAttachedRigidbody())
        body->RefreshMassFromShapes();
}

// A single NaN or infinity in the rotation or the translation fails the whole pose. Callers check
// before handing a pose to the kit.
bool Collider::IsFinitePose(const Kit::Mat34& pose) {
    for (const auto& row : pose.m)
        for (float value : row)
            if (!std::isfinite(value))
                return false;
    return std::isfinite(pose.t.x) && std::isfinite(pose.t.y) && std::isfinite(pose.t.z);
}

void Collider::ReportNonFinitePose() {
    ReportLogMessage("Invalid parameter because it was infinity or nan.", 0, "", 0, kLogError, 0, 0);
}

// The game object must exist, as it is used without a check. The local rotation stands on the
// right of the product, so it is applied first and the object's rotation after it.
Kit::Mat34 Collider::WorldPoseAt(const Vector3f& center, const Quaternionf& local) const {
    const Transform& transform = *GetGameObject()->GetTransformComponent();
    return PoseOf(transform.TransformPoint(center), transform.GetRotation() * local);
}

// Returns false without a message when there is no body, and with one when the pose is not finite.
// In the second case the output has already been overwritten, so callers may use it only after
// true.
bool Collider::GetRelativeToBodyPose(Kit::Mat34& pose) const {
    const Rigidbody* body = FindAttachedRigidbody(nullptr);
    const Transform* bodyTransform =
        body != nullptr ? body->GetGameObject()->GetTransformComponent() : nullptr;
    if (bodyTransform == nullptr)
        return false;
    pose = RelativePose(PoseOf(bodyTransform->GetPosition(), bodyTransform->GetRotation()), GetWorldPose());
    if (IsFinitePose(pose))
        return true;
    ReportNonFinitePose();
    return false;
}

void Collider::SetStaticPose() {
    if (m_Shape == nullptr)
        return;
    const Kit::Mat34 pose = GetWorldPose();
    // A bad pose is reported and dropped, which leaves the shape where it was.
    if (!IsFinitePose(pose)) {
        ReportNonFinitePose();
        return;
    }
    m_Shape->setGlobalPose(pose);
}

// Handlers are registered under the base class ID. The transform handler alone declares an integer
// parameter, which carries the change mask.
void Collider::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnLayersChanged, &HandleLayersChanged);
    RegisterMessageHandler(kClassID, kForceRecreateCollider, &HandleForceRecreate);
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleTransformChanged, kMessageParameterInt);
}

void Collider::OnLayersChanged() {
    // With no shape there is nothing to update, because creation reads the layer again.
    if (m_Shape != nullptr)
        m_Shape->setGroup(uint16_t(GetGameObject()->GetLayer()));
}

void Collider::OnForceRecreate() {
    const GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive() && m_Enabled)
        Create(nullptr);
}

// Rebuilds an existing shape and does nothing for a collider without one, so it cannot bring a
// disabled collider into the scene.
void Collider::Recreate() {
    if (m_Shape == nullptr)
        return;
    Cleanup();
    Create(nullptr);
}

void Collider::TransformChanged(uint32_t mask) {
    // Moving the object out from under its body makes the attached body differ from the found one,
    // here null, and the shape must change actors. This comes before the pose update, which would
    // otherwise work on the old actor.
    if (m_Shape != nullptr && (mask & kChangedParent) != 0 &&
        GetAttachedRigidbody() != FindAttachedRigidbody(nullptr))
        Recreate();
    // Tested again because the rebuild above may have failed and left no shape.
    if (m_Shape == nullptr)
        return;
    if (m_StaticActor != nullptr) {
        SetStaticPose();
    } else {
        Kit::Mat34 pose;
        if (GetRelativeToBodyPose(pose))
            m_Shape->setLocalPose(pose);
        const Rigidbody* body = GetAttachedRigidbody();
        // A collider on a child object moves relative to its body, so each change shifts the mass
        // distribution. One on the body's own object moves along with it and needs the refresh
        // only for the bits in the mask.
        if (body != nullptr && (body->GetGameObject() != GetGameObject() || (mask & kMassChangingMask) != 0))
            UpdateBodyMass();
    }
    if ((mask & kChangedScale) != 0)
        ScaleChanged();
}

AABB Collider::GetBounds() const {
    // Without a shape the result is a box of zero size at the object's position.
    if (m_Shape == nullptr)
        return AABB(GetGameObject()->GetTransformComponent()->GetPosition(), Vector3f::zero);
    // Starts inside out, with the minimum above the maximum, so it holds no point before the kit
    // fills it. The box is then turned into centre and half size: a minimum of (2, 0, 0) and a
    // maximum of (6, 4, 2) give (4, 2, 1) and (2, 2, 1).
    Kit::Bounds3 bounds{{FLT_MAX, FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX, -FLT_MAX}};
    m_Shape->getWorldBounds(bounds);
    const Vector3f min = FromKit(bounds.min);
    const Vector3f max = FromKit(bounds.max);
    return AABB((min + max) * 0.5f, (max - min) * 0.5f);
}

// Adds the settings shared by all kinds of collider to a description that already holds the
// geometry, then attaches the shape to a body or to a new static actor. The failures found before
// creation are logged and leave m_Shape as it was.
void Collider::CreateShapeFromDesc(Kit::ShapeDesc& desc, bool applyMaterial, const Rigidbody* ignore) {
    if (m_IsTrigger) {
        desc.shapeFlags |= Kit::kShapeTriggerFlags;
        const PhysicsManager* manager = GetPhysicsManagerPtr();
        if (manager != nullptr && !manager->GetRaycastsHitTriggers())
            desc.shapeFlags |= Kit::kShapeDisableRaycasting;
    }
    Rigidbody* body = FindAttachedRigidbody(ignore);
    // Links the kit shape back to this collider.
    desc.userData = this;
    if (applyMaterial)
        desc.materialIndex = GetMaterialIndex();
    desc.group = uint16_t(GetGameObject()->GetLayer());
    // Validated after the common fields are filled in and before an actor is asked for, so bad
    // parameters create nothing.
    if (!desc.isValid()) {
        ReportLogMessage("This collider has some illegal parameters. Choose 'Reset' in the component popup "
                         "menu to fix it.",
                         0, "", 0, kLogError, GetInstanceID(), 0);
        return;
    }
    if (body != nullptr) {
        Kit::Actor* actor = body->GetOrCreateMainActor();
        if (actor == nullptr) {
            ReportLogMessage("Could not create actor. Maybe you are using too many colliders or rigidbodies "
                             "in your scene?",
                             0, "", 0, kLogError, GetInstanceID(), 0);
            return;
        }
        // A pose that is not finite has been reported already, and no shape is made.
        if (GetRelativeToBodyPose(desc.localPose))
            m_Shape = actor->createShape(desc);
        // The new shape changes the mass distribution, so it is worked out again with the actor's
        // current mass passed in.
        if (!m_IsTrigger && GetClassID() != kRaycastColliderClassID)
            actor->updateMassFromShapes(0, actor->getMass());
        // Returns without setting m_StaticActor, so later pose changes take the body branch.
        return;
    }
    Kit::Scene* scene = GetDynamicsScene();
    Kit::ActorDesc actorDesc;
    actorDesc.shapes.push_back(desc);
    // A missing scene and a failed creation both end in the same report.
    m_StaticActor = scene != nullptr ? scene->createActor(actorDesc) : nullptr;
    if (m_StaticActor == nullptr) {
        ReportLogMessage(
            "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?", 0,
            "", 0, kLogError, GetInstanceID(), 0);
        return;
    }
    // The actor was made from one shape description, so index 0 is this collider's shape. Its
    // world pose is set afterwards, as no pose was computed for the description on this path.
    m_Shape = m_StaticActor->getShape(0);
    SetStaticPose();
    SetStaticActorGroup(GetGameObject()->GetMessageInterestMask());
}

void Collider::MessageInterestChanged(uint32_t mask) {
    SetStaticActorGroup(mask);
}

// Does nothing for a collider on a body, whose actor is shared with other shapes and is not this
// collider's to regroup.
void Collider::SetStaticActorGroup(uint32_t mask) {
    if (m_StaticActor == nullptr)
        return;
    m_StaticActor->setGroup(StaticActorGroupFor(mask));
}

// Stay wins over enter and exit: a mask with both bits gives 2, with enter/exit alone 1, and with
// neither 0.
uint16_t Collider::StaticActorGroupFor(uint32_t messageInterestMask) {
    return (messageInterestMask & kInterestCollisionStay) != 0        ? 2
           : (messageInterestMask & kInterestCollisionEnterExit) != 0 ? 1
                                                                      : 0;
}

// The material field exists only for types that support one, so the stored layout depends on the
// collider's type. The alignment pads after the two one-byte flags.
template <class TransferFunction>
void Collider::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    if (SupportsMaterial())
        transfer.Transfer(m_Material, "m_Material", kColliderMetaFlags);
    transfer.Transfer(m_IsTrigger, "m_IsTrigger", kColliderMetaFlags);
    transfer.Transfer(m_Enabled, "m_Enabled", kEnabledMetaFlags);
    transfer.Align();
}

void Collider::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Collider::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void Collider::TransferRemap(RemapPPtrTransfer& transfer) {
    Component::TransferRemap(transfer);
}

void Collider::TransferTypeTree(TypeTreeTransfer& transfer) {
    Transfer(transfer);
}

template <class TransferFunction>
void TransferPhysicsVector(TransferFunction& transfer, Vector3f& value, const char* name,
                           uint32_t metaFlags) {
    // The extra flag belongs to the type tree node, so it must be set between opening and closing
    // the field. The branch is chosen at compile time, so the binary transfers need no such node
    // functions.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField(name, "Vector3f", &value, metaFlags);
        transfer.GetActiveNode().m_MetaFlag |= kVectorNodeFlag;
        value.Transfer(transfer);
        transfer.EndField();
    } else {
        transfer.Transfer(value, name, metaFlags);
    }
}

// The template bodies are defined here, so other source files can link only to the versions
// instantiated explicitly.
template void TransferPhysicsVector(BinaryTransferWriter&, Vector3f&, const char*, uint32_t);
template void TransferPhysicsVector(BinaryTransferReader&, Vector3f&, const char*, uint32_t);
template void TransferPhysicsVector(TypeTreeTransfer&, Vector3f&, const char*, uint32_t);
template void Collider::Transfer(BinaryTransferWriter&);
template void Collider::Transfer(BinaryTransferReader&);
template void Collider::Transfer(TypeTreeTransfer&);

// Registers the class as abstract under Component and passes InitializeClass along, through which
// the message handlers are registered.
ORVEX_IMPLEMENT_ABSTRACT_CLASS(Collider, Collider::kClassID, Component::kClassID, &Collider::InitializeClass)

} // namespace Orvex
