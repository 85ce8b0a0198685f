/*
 * Owns the main physics scene's settings and drives its steps. Simulate steps the scene, writes
 * body poses to transforms and then delivers the trigger, contact and joint-break reports that the
 * kit recorded during the step. Between steps InterpolateBodies sets displayed poses, and
 * RestoreInterpolatedPoses puts the simulated ones back. Skinned cloth runs in a separate pool of
 * scenes, begun and ended as a pair around worker jobs. The scenes and the SDK live in the module
 * state and may be absent, so methods check for null before using them.
 */
#include "Runtime/Dynamics/PhysicsManager.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/BrokenJointMessage.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/ContactMessage.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/KitConversions.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/RigidbodyInterpolationNode.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Dynamics/TriggerMessage.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"

#include "Runtime/Core/Math/Ray.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <type_traits>

namespace Orvex {

namespace {

constexpr uint32_t kSettingMetaFlags = 2048;
// Friction of material 0 when no default material supplies its own.
constexpr float kDefaultFriction = 0.6f;
// The interpolation mode that blends between two steps; other bodies in the interpolation list are
// extrapolated.
constexpr uint8_t kInterpolate = 1;
// Contact reports asked by actor groups 0, 1 and 2: none, start and end, and also continuing touch.
constexpr uint32_t kGroupPairFlags[3] = {0, Kit::kNotifyOnStartTouch | Kit::kNotifyOnEndTouch,
                                         Kit::kNotifyOnStartTouch | Kit::kNotifyOnEndTouch |
                                             Kit::kNotifyOnTouch};

// These four convert between the values shown to users and the kit's own form, as pairs passed to
// TransferKitSetting: Negated undoes itself, Root undoes Squared.
float Same(float value) {
    return value;
}
float Negated(float value) {
    return -value;
}
float Squared(float value) {
    return value * value;
}
float Root(float value) {
    return std::sqrt(value);
}

template <class TransferFunction>
void TransferVector3(TransferFunction& transfer, Vector3f& value, const char* name, uint32_t metaFlags) {
    // The type tree has to open the vector as a named field and list its components; readers and
    // writers take the vector whole.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField(name, "Vector3f", &value, metaFlags);
        value.Transfer(transfer);
        transfer.EndField();
    } else {
        transfer.Transfer(value, name, metaFlags);
    }
}

// One synchronous step; the zero-length one runs collision detection and reports alone.
void StepScene(Kit::Scene& scene, float seconds) {
    // While this flag is set, segment casts assert, because they would read shapes that the step
    // is changing.
    SetDynamicsSceneStepping(true);
    scene.simulate(seconds);
    if (seconds == 0)
        scene.flushCaches();
    scene.flushStream();
    // Blocks until the step is done, so the reports are recorded and the flag can be cleared on
    // return.
    scene.fetchResults(true);
    SetDynamicsSceneStepping(false);
}

} // namespace

PhysicsManager::PhysicsManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Gravity(0, -9.81f, 0) {
    // All bits set: every layer collides with every other until settings say otherwise.
    std::fill(std::begin(m_LayerCollisionMatrix), std::end(m_LayerCollisionMatrix), 0xFFFFFFFFu);
    Kit::Sdk* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return;
    sdk->setParameter(1, 0.01f);
    sdk->setParameter(8, 1.0f);
    sdk->setParameter(73, 0.01f);
    SetupDefaultMaterial();
    AttachReports();
}

// The scene holds raw pointers to the report objects owned here, so they must be unregistered
// before they die.
PhysicsManager::~PhysicsManager() {
    DetachReports();
}

// Detaching first makes a repeated call harmless. The reports record into this manager's lists,
// and the Dispatch methods read them after the step.
void PhysicsManager::AttachReports() {
    DetachReports();
    Kit::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    m_TriggerReport = std::make_unique<TriggerMessage>(m_Triggers);
    m_ContactReport = std::make_unique<ContactMessage>(m_Contacts);
    scene->setUserTriggerReport(m_TriggerReport.get());
    scene->setUserContactReport(m_ContactReport.get());
    m_BreakReport = std::make_unique<BrokenJointMessage>(m_JointBreaks);
    scene->setUserNotify(m_BreakReport.get());
}

// Each report is taken off the scene only if it is the one registered, so another manager's
// reports stay in place. Unregistering comes before destroying, or the scene would keep a dangling
// pointer.
void PhysicsManager::DetachReports() {
    Kit::Scene* scene = GetDynamicsScene();
    if (scene != nullptr && scene->getUserTriggerReport() == m_TriggerReport.get())
        scene->setUserTriggerReport(nullptr);
    if (scene != nullptr && scene->getUserContactReport() == m_ContactReport.get())
        scene->setUserContactReport(nullptr);
    m_TriggerReport.reset();
    if (scene != nullptr && scene->getUserNotify() == m_BreakReport.get())
        scene->setUserNotify(nullptr);
    m_ContactReport.reset();
    m_BreakReport.reset();
}

namespace {

// A component's messages go to its game object.
void SendTo(Component* component, const MessageRecord& message, const MessagePayload& payload) {
    // A null component, or one without a game object, simply receives nothing.
    if (component == nullptr)
        return;
    if (GameObject* gameObject = component->GetGameObject())
        gameObject->SendMessage(message, payload);
}

MessagePayload ColliderPayload(Collider* collider) {
    return MessagePayload::Address(Collider::kClassID, collider);
}

// The collider's body, or the collider itself when it has none.
Component* BodyOrSelf(Collider* collider) {
    Rigidbody* body = collider->GetAttachedRigidbody();
    return body != nullptr ? static_cast<Component*>(body) : collider;
}

} // namespace

// Both sides hear of the other's collider. With trigger a alone on its object and b on a child of
// a body, a is told of b and the body's object is told of a. The child itself is told too only if
// b is also a trigger.
void PhysicsManager::DispatchTriggers() {
    for (const RecordedTrigger& record : m_Triggers) {
        const MessageRecord& message = record.status == Kit::kTriggerOnLeave   ? kOnTriggerExit
                                       : record.status == Kit::kTriggerOnEnter ? kOnTriggerEnter
                                                                               : kOnTriggerStay;
        Collider* a = record.trigger;
        Collider* b = record.other;
        // A record can hold a null collider; no pair is left to report then.
        if (a == nullptr || b == nullptr)
            continue;
        Component* bodyOfA = BodyOrSelf(a);
        Component* bodyOfB = BodyOrSelf(b);
        SendTo(a, message, ColliderPayload(b));
        SendTo(bodyOfB, message, ColliderPayload(a));
        // The game object comparison prevents sending the same message twice when collider and
        // body share an object.
        if (bodyOfB->GetGameObject() != b->GetGameObject() && b->GetIsTrigger())
            SendTo(b, message, ColliderPayload(a));
        if (bodyOfA->GetGameObject() != a->GetGameObject())
            SendTo(bodyOfA, message, ColliderPayload(b));
    }
    m_Triggers.clear();
}

void PhysicsManager::DispatchContacts() {
    static const MessageRecord* const kMessages[3] = {&kOnCollisionEnter, &kOnCollisionExit,
                                                      &kOnCollisionStay};
    static constexpr uint32_t kEvents[3] = {Kit::kNotifyOnStartTouch, Kit::kNotifyOnEndTouch,
                                            Kit::kNotifyOnTouch};
    // Not const, because each record's swapped flag is rewritten for every receiver.
    for (RecordedContact& record : m_Contacts) {
        // One record may carry several events at once. They go out as enter, exit, stay, each to
        // both sides.
        for (int i = 0; i < 3; ++i) {
            if ((record.events & kEvents[i]) == 0)
                continue;
            for (int side = 0; side < 2; ++side) {
                // Tells the receiver which side of the pair it is on, so it must be set before
                // each send.
                record.swapped = side == 1;
                Component* receiver = record.bodies[side] != nullptr
                                          ? static_cast<Component*>(record.bodies[side])
                                          : record.colliders[side];
                // The payload points into m_Contacts, which is cleared below, so receivers must
                // not keep the address.
                SendTo(receiver, *kMessages[i], MessagePayload::Address(kMessageParameterCollision, &record));
            }
        }
    }
    m_Contacts.clear();
}

// A broken joint's component goes even when its game object is inactive and hears nothing.
void PhysicsManager::DispatchJointBreaks() {
    for (const RecordedJointBreak& record : m_JointBreaks) {
        // Looked up by instance ID rather than pointer, so a joint destroyed since the step
        // resolves to null and is skipped.
        Joint* joint = PPtr<Joint>::Resolve(record.jointInstanceID);
        GameObject* gameObject = joint != nullptr ? joint->GetGameObject() : nullptr;
        if (gameObject == nullptr)
            continue;
        if (gameObject->IsActive())
            gameObject->SendMessage(kOnJointBreak, MessagePayload::Float(record.force));
        // Receivers' destructions wait for the dispatch's end, so the joint is still here.
        if (joint->GetGameObject() == nullptr)
            continue;
        // Immediate destruction is allowed just for this joint, then blocked again before the next
        // record's receivers run.
        SetDisableImmediateDestruction(false);
        DestroyObjectHighLevel(joint, false);
        SetDisableImmediateDestruction(true);
    }
    m_JointBreaks.clear();
}

// Receivers may ask to destroy objects that later records still point to. Blocking immediate
// destruction for the whole dispatch keeps those pointers valid.
void PhysicsManager::ProcessRecordedReports() {
    SetDisableImmediateDestruction(true);
    DispatchTriggers();
    DispatchContacts();
    DispatchJointBreaks();
    SetDisableImmediateDestruction(false);
}

PhysicsManager* GetPhysicsManagerPtr() {
    // Null when the slot is empty; callers check.
    return static_cast<PhysicsManager*>(GetManagerFromContext(kPhysicsManagerSlot));
}

// Pushes the loaded fields into the scene. Only the manager in the context slot may rewrite the
// shared material 0.
void PhysicsManager::OnLoaded(int32_t) {
    Kit::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    scene->setGravity(ToKit(m_Gravity));
    ApplyLayerCollisionMatrix();
    if (GetPhysicsManagerPtr() == this)
        SetupDefaultMaterial();
}

// Restores fields and one SDK parameter; the scene itself gets gravity and layer flags from the
// next OnLoaded.
void PhysicsManager::Reset() {
    Kit::Sdk* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return;
    m_Gravity = Vector3f(0, -9.81f, 0);
    std::fill(std::begin(m_LayerCollisionMatrix), std::end(m_LayerCollisionMatrix), 0xFFFFFFFFu);
    m_SolverIterationCount = kDefaultSolverIterationCount;
    sdk->setParameter(1, 0.01f);
}

void PhysicsManager::SetGravity(const Vector3f& gravity) {
    // An unchanged value returns early, so setting the same gravity again does not wake every
    // body.
    if (gravity.x == m_Gravity.x && gravity.y == m_Gravity.y && gravity.z == m_Gravity.z)
        return;
    m_Gravity = gravity;
    Kit::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    scene->setGravity(ToKit(gravity));
    // A sleeping body would otherwise stay where it rests and ignore the new gravity.
    for (size_t i = 0; i < scene->getNbActors(); ++i)
        if (scene->getActor(i)->isDynamic())
            scene->getActor(i)->wakeUp(Kit::kWakeCounter);
}

namespace {

// Reads the live SDK value and converts it; without an SDK the given constant is returned
// unconverted.
float KitParameterOr(int32_t parameter, float unloaded, float (*fromKit)(float)) {
    Kit::Sdk* sdk = GetPhysicsSDK();
    return sdk != nullptr ? fromKit(sdk->getParameter(parameter)) : unloaded;
}

} // namespace

float PhysicsManager::GetBounceThreshold() const {
    // The kit keeps this threshold negative: -2 there reads as 2 here.
    return KitParameterOr(4, 2.0f, &Negated);
}
float PhysicsManager::GetSleepVelocity() const {
    // The kit keeps sleep speeds squared: 0.0225 there reads as 0.15 here.
    return KitParameterOr(2, 0.15f, &Root);
}
float PhysicsManager::GetSleepAngularVelocity() const {
    return KitParameterOr(3, 0.14f, &Root);
}
float PhysicsManager::GetMaxAngularVelocity() const {
    return KitParameterOr(7, 7.0f, &Same);
}
float PhysicsManager::GetMinPenetrationForPenalty() const {
    return KitParameterOr(1, 1.0f, &Same);
}

void PhysicsManager::ApplyLayerCollisionMatrix() {
    // For the pair 3 and 8, bit 8 of row 3 is used and bit 3 of row 8 is never read.
    Kit::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    // Row i alone decides each pair i <= j.
    for (int32_t i = 0; i < kLayerCount; ++i)
        for (int32_t j = i; j < kLayerCount; ++j)
            scene->setGroupCollisionFlag(uint16_t(i), uint16_t(j), (m_LayerCollisionMatrix[i] >> j) & 1);
}

// Starts from the built-in friction and replaces the whole description if the default material has
// a kit material. Material 0 is reloaded in place, so shapes that use it need no update.
void PhysicsManager::SetupDefaultMaterial() {
    Kit::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    Kit::MaterialDesc desc;
    desc.dynamicFriction = kDefaultFriction;
    desc.staticFriction = kDefaultFriction;
    const PhysicMaterial* material = PPtr<PhysicMaterial>::Resolve(m_DefaultMaterial.GetInstanceID());
    if (material != nullptr && material->GetKitMaterial() != nullptr)
        material->GetKitMaterial()->saveToDesc(desc);
    scene->getMaterialFromIndex(0)->loadFromDesc(desc);
}

void PhysicsManager::SetDefaultMaterial(int32_t instanceID) {
    // An ID that resolves to no material brings the built-in friction back.
    m_DefaultMaterial = PPtr<PhysicMaterial>(instanceID);
    SetupDefaultMaterial();
}

// Shared by the main, holding and cloth scenes. Gravity is zero here; the main and cloth scenes
// set their own gravity and timing after creation.
Kit::SceneDesc PhysicsManager::MakeSceneDesc() {
    Kit::SceneDesc desc;
    desc.gravity = Kit::Vec3{};
    desc.maxTimestep = 1.0f / 60.0f;
    desc.maxIter = 8;
    desc.timeStepMethod = Kit::kTimeStepFixed;
    desc.flags = 64;
    desc.subdivisionLevel = 5;
    desc.staticStructure = 4;
    desc.dynamicStructure = 0;
    desc.dynamicTreeRebuildRateHint = 100;
    desc.solverBatchSize = 32;
    return desc;
}

// The dynamics scene pointer is overwritten, so a caller replacing a scene must release the old
// one first. The holding scene is created once and kept across resets.
void PhysicsManager::CreateScene() {
    Kit::Sdk* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return;
    const Kit::SceneDesc desc = MakeSceneDesc();
    if (GetHoldingScene() == nullptr)
        SetHoldingScene(sdk->createScene(desc));
    Kit::Scene* scene = sdk->createScene(desc);
    SetDynamicsScene(scene);
    if (scene == nullptr)
        return;
    scene->setGravity(Kit::Vec3{0, -9.81f, 0});
    scene->setTiming(1.0f, 8, Kit::kTimeStepVariable);
    // A pair reports whatever either actor's group asks for: groups 0 and 1 give start and end,
    // groups 0 and 2 also give continuing touch.
    for (uint16_t i = 0; i < 3; ++i)
        for (uint16_t j = 0; j < 3; ++j)
            scene->setActorGroupPairFlags(i, j, kGroupPairFlags[i] | kGroupPairFlags[j]);
    scene->setGroupCollisionFlag(3, 3, false);
    scene->createMaterial(Kit::MaterialDesc{});
    Kit::MaterialDesc frictionless;
    frictionless.flags = Kit::kMaterialDisableFriction;
    scene->createMaterial(frictionless);
}

// Replaces an unused scene by a fresh one. Materials save their descriptions and let go of their
// kit materials, reports are detached, the old scene is released, and then everything is attached
// again to the new one.
void PhysicsManager::ResetSceneIfEmpty() {
    Kit::Sdk* sdk = GetPhysicsSDK();
    Kit::Scene* scene = GetDynamicsScene();
    if (sdk == nullptr || scene == nullptr)
        return;
    // A cloth holds the scene too; resetting under it would leave the component a freed cloth.
    if (scene->getNbActors() != 0 || scene->getNbStaticShapes() != 0 || scene->getNbJoints() != 0 ||
        scene->getNbCloths() != 0)
        return;
    // Every material's kit material goes with the old scene; each gets a new one from its description.
    DynamicArray<Object*> materials(kMemTempAlloc);
    Object::FindAllObjectsOfType(PhysicMaterial::kClassID, &materials, false);
    DynamicArray<Kit::MaterialDesc> saved(kMemTempAlloc);
    saved.resize_uninitialized(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) {
        auto* material = static_cast<PhysicMaterial*>(materials[i]);
        // The array was resized without initialisation, so each entry needs a default value before
        // a material without a kit side can leave it as it is.
        saved[i] = Kit::MaterialDesc{};
        if (material->GetKitMaterial() != nullptr)
            material->GetKitMaterial()->saveToDesc(saved[i]);
        // Done before the release, so no material points into the freed scene.
        material->ForgetKitMaterial();
    }
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->DetachReports();
    // A cloth scene still holding a skinned cloth that outlived the level stays: its component
    // steps in it.
    for (Kit::Scene*& clothScene : GetClothScenes())
        if (clothScene != nullptr && clothScene->getNbCloths() == 0) {
            // The slot is nulled but stays in the pool; PickClothScene fills it again on demand.
            sdk->releaseScene(*clothScene);
            clothScene = nullptr;
        }
    sdk->releaseScene(*scene);
    // Cleared first, so a failed creation leaves null and not the released scene.
    SetDynamicsScene(nullptr);
    CreateScene();
    Kit::Scene* rebuilt = GetDynamicsScene();
    // If the new scene could not be made, materials stay without a kit side and with index -1.
    for (size_t i = 0; i < materials.size() && rebuilt != nullptr; ++i) {
        auto* material = static_cast<PhysicMaterial*>(materials[i]);
        Kit::Material* made = rebuilt->createMaterial(saved[i]);
        if (made == nullptr)
            ReportLogMessage((std::string("Invalid physics material ") + material->GetName()).c_str(), 0, "",
                             0, kLogError, material->GetInstanceID(), 0);
        material->AdoptKitMaterial(made);
        // Applies the material's own fields over the saved description, including anisotropy and
        // the copy to material 0.
        material->OnLoaded(0);
    }
    if (PhysicsManager* manager = GetPhysicsManagerPtr()) {
        manager->AttachReports();
        // The new scene starts without this manager's gravity and layer matrix, so they are
        // applied again.
        manager->OnLoaded(0);
    }
}

void PhysicsManager::Simulate() {
    Kit::Scene* scene = GetDynamicsScene();
    const TimeManager* time = GetTimeManager();
    if (scene == nullptr || time == nullptr)
        return;
    // Must run before the step: the pose stored here is the older end of the blend in
    // InterpolateBodies. Clearing skip lets a node take part from now on.
    for (RigidbodyInterpolationNode* node : m_InterpolationList) {
        node->skip = false;
        if (node->body->GetInterpolation() == kInterpolate) {
            node->previousPosition = node->body->GetPosition();
            node->previousRotation = node->body->GetRotation();
        }
    }
    // InterpolateBodies measures its elapsed time from this moment.
    m_LastFixedStepTime = time->GetCurTime();
    if (Kit::Scene* holding = GetHoldingScene())
        holding->flushCaches();
    StepScene(*scene, time->GetFixedDeltaTime());
    // The poses written below come from the simulation itself. Colliders reacting to those
    // transform changes would send them back into the scene.
    SetColliderTransformHandling(false);
    // Lists run from shallow to deep, so a parent is placed before its children. In the reverse
    // order, moving the parent would drag along a child already placed.
    for (const std::vector<Rigidbody*>& list : m_DepthLists)
        for (Rigidbody* body : list)
            if (!body->IsSleeping() && !body->GetTransformDrivesPose())
                body->WritePoseToTransform();
    SetColliderTransformHandling(true);
    // Comes after the poses, so receivers see transforms that match the step.
    ProcessRecordedReports();
}

void PhysicsManager::SetColliderTransformHandling(bool handling) {
    // The collider classes are collected once, on first use, so they must all be registered by
    // then.
    if (m_ColliderClassIDs.empty())
        for (int32_t classID = 0; classID < Object::kClassCount; ++classID)
            if (Object::IsDerivedFrom(classID, Collider::kClassID))
                m_ColliderClassIDs.push_back(classID);
    const int32_t messageID = kOnTransformChanged.GetMessageID();
    for (int32_t classID : m_ColliderClassIDs)
        SetMessageHandled(classID, messageID, handling);
    m_ColliderTransformHandling = handling;
}

// Returns the list really used, which the caller has to hand back on removal. All depths from
// kDepthListCount - 1 upwards share the last list, where parent-first order is no longer ensured.
// The depth must not be negative.
int32_t PhysicsManager::AddRigidbodyToDepthList(int32_t depth, Rigidbody& body) {
    if (depth >= kDepthListCount - 1) {
        ReportLogMessage(
            "Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange", 0, "",
            0, kLogError, body.GetInstanceID(), 0);
        depth = kDepthListCount - 1;
    }
    m_DepthLists[depth].push_back(&body);
    return depth;
}

void PhysicsManager::RemoveRigidbodyFromDepthList(Rigidbody& body, int32_t list) {
    // An index outside the lists, such as -1, is ignored. Erasing keeps the order of the remaining
    // bodies.
    if (list >= 0 && list < kDepthListCount)
        std::erase(m_DepthLists[list], &body);
}

void PhysicsManager::AddInterpolationNode(RigidbodyInterpolationNode& node) {
    // Only the address is stored, so a node must be removed before it is destroyed.
    m_InterpolationList.push_back(&node);
}

void PhysicsManager::RemoveInterpolationNode(RigidbodyInterpolationNode& node) {
    std::erase(m_InterpolationList, &node);
}

// Undoes the displayed poses of InterpolateBodies by writing each awake body's simulated pose back
// to its transform.
void PhysicsManager::RestoreInterpolatedPoses() {
    for (RigidbodyInterpolationNode* node : m_InterpolationList)
        if (!node->body->IsSleeping())
            node->body->WritePoseToTransform(false);
}

namespace {

constexpr float kSmallAngularSpeed = 1e-5f;

// The actor's rotation turned on by its angular velocity over the elapsed time, in world space.
Quaternionf ExtrapolatedRotation(const Rigidbody& body, float elapsed) {
    const Quaternionf rotation = body.GetRotation();
    const Vector3f omega = body.GetAngularVelocity();
    const float speed = Magnitude(omega);
    // Also keeps the division by speed below away from zero.
    if (speed <= kSmallAngularSpeed)
        return rotation;
    // A quaternion holds half the angle. At 2 rad/s about y over 0.01 s, half is 0.01 and the turn
    // is about (0, 0.01, 0, 0.99995).
    const float half = speed * elapsed * 0.5f;
    const Vector3f axis = omega * (std::sin(half) / speed);
    const Quaternionf turn(axis.x, axis.y, axis.z, std::cos(half));
    if (Magnitude(turn) < kSmallAngularSpeed)
        return rotation;
    // The turn multiplies from the left because the angular velocity is given in world space.
    return Normalize(turn) * rotation;
}

} // namespace

// Sets displayed poses for the frame without moving the bodies. Both early exits come before
// message handling is switched off, so it cannot be left off.
void PhysicsManager::InterpolateBodies() {
    const TimeManager* time = GetTimeManager();
    if (time == nullptr || m_InterpolationList.empty())
        return;
    float elapsed = 0;
    const float t =
        InterpolationFraction(time->GetCurTime(), m_LastFixedStepTime, time->GetFixedDeltaTime(), elapsed);
    SetColliderTransformHandling(false);
    // Bodies are silenced as well as colliders, or a displayed pose would be taken for a
    // deliberate move of the body.
    SetMessageHandled(Rigidbody::kClassID, kOnTransformChanged.GetMessageID(), false);
    for (RigidbodyInterpolationNode* node : m_InterpolationList) {
        Rigidbody& body = *node->body;
        Transform* transform = body.GetGameObject()->GetTransformComponent();
        if (node->skip || body.IsSleeping() || transform == nullptr)
            continue;
        // Blending shows the body up to one step late but never beyond a simulated pose. With a
        // step of 0.02 and a frame 0.005 after it, t is 0.25: three quarters previous pose, one
        // quarter current. The other branch runs ahead from the current pose by velocity times
        // elapsed time and can overshoot.
        if (body.GetInterpolation() == kInterpolate)
            transform->SetPositionAndRotation(node->previousPosition * (1 - t) + body.GetPosition() * t,
                                              Slerp(node->previousRotation, body.GetRotation(), t));
        else
            transform->SetPositionAndRotation(body.GetPosition() + body.GetVelocity() * elapsed,
                                              ExtrapolatedRotation(body, elapsed));
    }
    SetMessageHandled(Rigidbody::kClassID, kOnTransformChanged.GetMessageID(), true);
    SetColliderTransformHandling(true);
}

// Starts the frame's cloth work, which EndClothScenes must finish before the cloth scenes or the
// skinned output are used.
void PhysicsManager::BeginClothScenes() {
    const TimeManager* time = GetTimeManager();
    if (time == nullptr)
        return;
    const float delta = time->GetDeltaTime();
    // The first frame is taken as it is, later ones count for one percent. A smoothed 0.02
    // followed by a frame of 0.03 gives 0.0201, so a single slow frame hardly changes the cloth
    // step.
    m_SmoothedClothDelta = m_SmoothedClothDelta == 0 ? delta : 0.01f * delta + 0.99f * m_SmoothedClothDelta;
    std::vector<Kit::Scene*>& pool = GetClothScenes();
    Kit::Sdk* sdk = GetPhysicsSDK();
    if (pool.empty() || sdk == nullptr)
        return;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(0, &m_ClothSkinningBatch);
    JobScheduler* scheduler = GetClothJobScheduler();
    // -1 means that there is no scheduler and every scene is stepped right here.
    m_ClothJobGroup = scheduler != nullptr ? scheduler->BeginGroup(int32_t(pool.size())) : -1;
    // Reserved whole first: the jobs hold pointers into the list.
    m_ClothJobs.clear();
    m_ClothJobs.reserve(pool.size());
    const float ratio = m_SmoothedClothDelta > 0 ? time->GetFixedDeltaTime() / m_SmoothedClothDelta : 0;
    for (Kit::Scene*& scene : pool) {
        if (scene == nullptr)
            continue;
        // A scene whose last cloth has gone is released, and its slot is left for PickClothScene.
        if (scene->getNbCloths() == 0) {
            sdk->releaseScene(*scene);
            scene = nullptr;
            continue;
        }
        m_ClothJobs.push_back({scene, m_Gravity, ratio, m_SmoothedClothDelta});
        void* job = &m_ClothJobs.back();
        // The group test comes first, so the scheduler is not dereferenced when null. A job that
        // is not accepted runs on this thread, so no scene misses its step.
        if (m_ClothJobGroup < 0 || !scheduler->SubmitJob(m_ClothJobGroup, &StepClothScene, job, nullptr))
            StepClothScene(job);
    }
}

JobScheduler* PhysicsManager::GetClothJobScheduler() const {
    return m_ClothJobScheduler != nullptr ? m_ClothJobScheduler : GetJobScheduler();
}

// On a job worker: touches only its own scene, its cloths and their skinned output.
void* PhysicsManager::StepClothScene(void* data) {
    const ClothSceneJob& job = *static_cast<const ClothSceneJob*>(data);
    Kit::Scene& scene = *job.scene;
    // Scaling keeps the speed gained per step equal to that of a fixed step. With a fixed step of
    // 0.02 and a smoothed delta of 0.01 the ratio is 2: -19.62 over 0.01 s adds as much as -9.81
    // over 0.02 s.
    scene.setGravity(ToKit(job.gravity * job.timeRatio));
    for (size_t i = 0; i < scene.getNbCloths(); ++i) {
        Kit::Cloth& cloth = *scene.getCloth(i);
        const Kit::Vec3 acceleration = cloth.getExternalAcceleration();
        cloth.setExternalAcceleration(
            {acceleration.x * job.timeRatio, acceleration.y * job.timeRatio, acceleration.z * job.timeRatio});
    }
    scene.simulate(job.delta);
    scene.flushStream();
    scene.fetchResults(true);
    // Only skinned cloths live in the cloth scenes.
    for (size_t i = 0; i < scene.getNbCloths(); ++i)
        static_cast<SkinnedCloth*>(scene.getCloth(i)->userData)->WriteBackSkinnedVertices();
    return nullptr;
}

// Waits before clearing, because running jobs still read their entries in m_ClothJobs. If
// BeginClothScenes left early, the group is -1 and there is nothing to wait for.
void PhysicsManager::EndClothScenes() {
    if (m_ClothJobGroup >= 0)
        GetClothJobScheduler()->WaitForGroup(m_ClothJobGroup);
    m_ClothJobGroup = -1;
    m_ClothJobs.clear();
    SkinnedMeshRenderer::FinishSkinningBatch(m_ClothSkinningBatch);
    m_ClothSkinningBatch.clear();
}

// Takes the first scene without cloth particles, creating one in a null slot if needed, else the
// least loaded. Loads of 400, 250 and 900 pick the second; on a tie the earlier scene wins. Null
// means no SDK, an empty pool or no scene that could be created.
Kit::Scene* PhysicsManager::PickClothScene() {
    Kit::Sdk* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    Kit::Scene* best = nullptr;
    uint64_t bestLoad = 0;
    for (Kit::Scene*& scene : GetClothScenes()) {
        if (scene == nullptr) {
            scene = sdk->createScene(MakeSceneDesc());
            if (scene == nullptr)
                continue;
            scene->setGravity(Kit::Vec3{0, -9.81f, 0});
            scene->setTiming(1.0f, 8, Kit::kTimeStepVariable);
        }
        // A cloth's load is its particle count.
        uint64_t load = 0;
        for (size_t i = 0; i < scene->getNbCloths(); ++i)
            load += scene->getCloth(i)->getNbParticles();
        // An empty scene cannot be beaten, so the search ends, and later null slots stay unfilled
        // until they are needed.
        if (load == 0)
            return scene;
        if (best == nullptr || load < bestLoad) {
            best = scene;
            bestLoad = load;
        }
    }
    return best;
}

namespace {

Kit::Ray ToKitRay(const Ray& ray) {
    return Kit::Ray{ToKit(ray.m_Origin), ToKit(ray.m_Direction)};
}

float KitDistance(float distance) {
    // An infinite distance means no limit; the kit is given the largest finite float instead.
    return std::isinf(distance) ? FLT_MAX : distance;
}

RaycastHit FromKitHit(const Kit::RaycastHit& hit) {
    RaycastHit result;
    result.point = FromKit(hit.worldImpact);
    result.normal = FromKit(hit.worldNormal);
    result.faceID = hit.faceID;
    result.distance = hit.distance;
    result.u = hit.u;
    result.v = hit.v;
    // The shape's userData holds the collider it was made for; a hit without a shape gives null.
    result.collider = hit.shape != nullptr ? static_cast<Collider*>(hit.shape->userData) : nullptr;
    return result;
}

// Collects every hit the kit reports, in its order.
class RaycastCollector : public Kit::UserRaycastReport {
public:
    explicit RaycastCollector(std::vector<RaycastHit>& hits) : m_Hits(hits) {}
    bool onHit(const Kit::RaycastHit& hit) override {
        m_Hits.push_back(FromKitHit(hit));
        // True asks the kit to go on with further hits.
        return true;
    }

private:
    std::vector<RaycastHit>& m_Hits;
};

} // namespace

bool PhysicsManager::RaycastAny(const Ray& ray, float distance, uint32_t layerMask) const {
    const Kit::Scene* scene = GetDynamicsScene();
    return scene != nullptr && scene->raycastAnyShape(ToKitRay(ray), KitDistance(distance), layerMask);
}

bool PhysicsManager::Raycast(const Ray& ray, float distance, RaycastHit& hit, uint32_t layerMask) const {
    const Kit::Scene* scene = GetDynamicsScene();
    Kit::RaycastHit kitHit;
    // The caller's hit stays unchanged when nothing is struck or there is no scene.
    if (scene == nullptr ||
        scene->raycastClosestShape(ToKitRay(ray), KitDistance(distance), kitHit, layerMask) == nullptr)
        return false;
    hit = FromKitHit(kitHit);
    return true;
}

// The result refers to a list that the next call clears and refills, so callers copy what they
// want to keep and must not overlap calls.
const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, float distance,
                                                          uint32_t layerMask) {
    m_RaycastHits.clear();
    if (const Kit::Scene* scene = GetDynamicsScene()) {
        RaycastCollector collector(m_RaycastHits);
        scene->raycastAllShapes(ToKitRay(ray), collector, KitDistance(distance), layerMask);
    }
    return m_RaycastHits;
}

// Delivers reports for the present arrangement of shapes. Unlike Simulate it writes no poses and
// leaves the interpolation time alone.
void PhysicsManager::SimulateZeroTime() {
    Kit::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    StepScene(*scene, 0);
    ProcessRecordedReports();
}

float PhysicsManager::InterpolationFraction(double frameTime, double fixedTime, float fixedDeltaTime,
                                            float& elapsed) {
    // Subtracted as doubles and narrowed afterwards, so large clock values do not cost precision.
    // The elapsed time is returned unclamped for extrapolation, while the fraction is limited:
    // 0.03 after a step of 0.02 gives 1. The step length must be above zero.
    elapsed = static_cast<float>(frameTime - fixedTime);
    return std::clamp(elapsed / fixedDeltaTime, 0.0f, 1.0f);
}

// For settings whose value lives in the SDK and not in a field. It is converted outwards,
// transferred, and when reading converted back and set. Without an SDK the value is still
// transferred, which keeps the layout the same, but a value read is dropped.
template <class TransferFunction>
void PhysicsManager::TransferKitSetting(TransferFunction& transfer, const char* name, int32_t parameter,
                                        float unloaded, float (*fromKit)(float), float (*toKit)(float)) {
    Kit::Sdk* sdk = GetPhysicsSDK();
    float value = sdk != nullptr ? fromKit(sdk->getParameter(parameter)) : unloaded;
    transfer.Transfer(value, name, kMetaNone);
    if (transfer.IsReading() && sdk != nullptr)
        sdk->setParameter(parameter, toKit(value));
}

template <class TransferFunction>
void PhysicsManager::Transfer(TransferFunction& transfer) {
    GlobalGameManager::Transfer(transfer);
    TransferVector3(transfer, m_Gravity, "m_Gravity", kSettingMetaFlags);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", kSettingMetaFlags);
    TransferKitSetting(transfer, "m_BounceThreshold", 4, 2.0f, &Negated, &Negated);
    TransferKitSetting(transfer, "m_SleepVelocity", 2, 0.15f, &Root, &Squared);
    TransferKitSetting(transfer, "m_SleepAngularVelocity", 3, 0.14f, &Root, &Squared);
    TransferKitSetting(transfer, "m_MaxAngularVelocity", 7, 7.0f, &Same, &Same);
    TransferKitSetting(transfer, "m_MinPenetrationForPenalty", 1, 1.0f, &Same, &Same);
    int32_t solverIterations = m_SolverIterationCount;
    transfer.Transfer(solverIterations, "m_SolverIterationCount", kMetaNone);
    // Loaded counts are forced into 1 to 100, so 0 becomes 1 and 250 becomes 100. Without an SDK
    // the old count stays.
    if (transfer.IsReading() && GetPhysicsSDK() != nullptr)
        m_SolverIterationCount = std::clamp(solverIterations, 1, 100);
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers", kMetaNone);
    transfer.Align();
    // The matrix travels as an array whose stored length may differ. Rows missing from the data
    // collide with every layer, and surplus rows are ignored.
    DynamicArray<uint32_t> matrix(kMemTempAlloc);
    matrix.resize_uninitialized(kLayerCount);
    std::copy(std::begin(m_LayerCollisionMatrix), std::end(m_LayerCollisionMatrix), matrix.begin());
    transfer.Transfer(matrix, "m_LayerCollisionMatrix", kMetaNone);
    if (transfer.IsReading())
        for (size_t i = 0; i < size_t(kLayerCount); ++i)
            m_LayerCollisionMatrix[i] = i < matrix.size() ? matrix[i] : 0xFFFFFFFFu;
}

void PhysicsManager::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void PhysicsManager::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void PhysicsManager::TransferRemap(RemapPPtrTransfer& transfer) {
    GlobalGameManager::TransferRemap(transfer);
}

void PhysicsManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "PhysicsManager", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// The class registration also carries the physics module's InitializePhysics and CleanupPhysics
// functions.
ORVEX_IMPLEMENT_CLASS(PhysicsManager, PhysicsManager::kClassID, GlobalGameManager::kClassID,
                      &InitializePhysics, nullptr, &CleanupPhysics)

} // namespace Orvex
