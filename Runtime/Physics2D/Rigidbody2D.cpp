/*
 * Keeps a component's settings, its Box2D body and its transform in step. OnLoaded creates the
 * body for an active object, and DestroyBody releases colliders and joints before the world frees
 * it. Transform changes arrive as messages and move the body, while WritePose carries poses the
 * other way under a guard. The gravity, kinematic and sleep setters store their value even without
 * a body, so a later CreateBody picks it up. While the body is driven to an angle, its own angular
 * velocity is kept aside until RestoreAngularVelocity.
 */
#include "Runtime/Physics2D/Rigidbody2D.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/RootMotionData.h"
#include "Runtime/ObjectModel/SceneQueries.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rotation2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvex {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
// Load-mode bits: 4 marks objects made by instantiation and components added at run time.
constexpr int32_t kLoadModeBit1 = 1;
constexpr int32_t kLoadModeAddedAtRunTime = 4;
constexpr float kInterpolationTolerance = 0.0001f;

Physics2DManager* Manager() {
    return GetPhysics2DManager();
}

void HandleBodyTransformChanged(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<Rigidbody2D*>(receiver)->TransformChanged(static_cast<uint32_t>(payload.GetInt()));
}

// Copies the joints out before callers act on them, because recreating or destroying a joint
// changes the list being walked. Each joint's user data must hold its Joint2D.
std::vector<Joint2D*> JointsOn(b2Body& body) {
    std::vector<Joint2D*> joints;
    for (b2JointEdge* edge = body.GetJointList(); edge != nullptr; edge = edge->next)
        joints.push_back(reinterpret_cast<Joint2D*>(edge->joint->GetUserData().pointer));
    return joints;
}

float FixedDeltaTime() {
    const TimeManager* time = GetTimeManager();
    // Without a time manager the step is taken as 0.02 seconds, or 50 steps a second.
    return time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
}

void HandleAnimatorMove(Object* receiver, int32_t, const MessagePayload& payload) {
    // The payload carries an address, so AnimatorMove sets didApply on the sender's own record.
    static_cast<Rigidbody2D*>(receiver)->AnimatorMove(*payload.GetAddress<RootMotionData>());
}

} // namespace

Rigidbody2D::Rigidbody2D(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

Rigidbody2D::~Rigidbody2D() = default;

// Changes the stored settings only; an existing body keeps its old values until they are applied
// to it.
void Rigidbody2D::Reset() {
    Component::Reset();
    m_Mass = 1.0f;
    m_LinearDrag = 0.0f;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1.0f;
    m_FixedAngle = false;
    m_IsKinematic = false;
    m_Interpolate = kInterpolateNone;
    m_SleepingMode = kStartAwake;
    m_CollisionDetection = 0;
}

void Rigidbody2D::CheckConsistency() {
    Component::CheckConsistency();
    m_Mass = ClampPhysics2D(m_Mass, kPhysics2DSmallest, kPhysics2DLargest);
    m_LinearDrag = ClampPhysics2D(m_LinearDrag, 0.0f, kPhysics2DLargest);
    m_AngularDrag = ClampPhysics2D(m_AngularDrag, 0.0f, kPhysics2DLargest);
    m_GravityScale = ClampPhysics2D(m_GravityScale, -kPhysics2DLargest, kPhysics2DLargest);
    // Stored data can hold a number outside the enum: 0 to 2 pass here, while 3 or more falls back
    // to the default.
    if (m_Interpolate >= 3)
        m_Interpolate = kInterpolateNone;
    if (m_SleepingMode >= 3)
        m_SleepingMode = kStartAwake;
    if (m_CollisionDetection >= 2)
        m_CollisionDetection = 0;
}

bool Rigidbody2D::HasActiveBody() const {
    return m_Body != nullptr && m_Body->IsEnabled();
}

bool Rigidbody2D::IsSleeping() const {
    // False without a body too, so false does not prove that an awake body exists.
    return m_Body != nullptr && !m_Body->IsAwake();
}

// The order matters: the body has to exist before settings can reach it and before child colliders
// look for one to attach to. Mode 0 applies the settings again, while mode 4 skips that and
// rebuilds the colliders.
void Rigidbody2D::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    const GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive() && m_Body == nullptr)
        CreateBody();
    if ((awakeMode & (kLoadModeBit1 | kLoadModeAddedAtRunTime)) == 0)
        ApplyLoadedSettings();
    if ((awakeMode & kLoadModeAddedAtRunTime) != 0)
        RecreateChildColliders();
}

void Rigidbody2D::ApplyLoadedSettings() {
    m_Mass = ClampPhysics2D(m_Mass, kPhysics2DSmallest, kPhysics2DLargest);
    UpdateMassData();
    m_LinearDrag = ClampPhysics2D(m_LinearDrag, 0.0f, kPhysics2DLargest);
    m_AngularDrag = ClampPhysics2D(m_AngularDrag, 0.0f, kPhysics2DLargest);
    if (m_Body != nullptr) {
        m_Body->SetLinearDamping(m_LinearDrag);
        // A drive to an angle holds the damping at zero; RestoreAngularVelocity applies the new
        // drag when the drive ends.
        if (!m_AngularVelocitySaved)
            m_Body->SetAngularDamping(m_AngularDrag);
    }
    SetGravityScale(m_GravityScale);
    SetIsKinematic(m_IsKinematic);
    if (m_Body != nullptr) {
        m_Body->SetFixedRotation(m_FixedAngle);
        m_Body->SetBullet(m_CollisionDetection == 1);
        // When SetFixedRotation changes the flag, Box2D recomputes the mass from fixture
        // densities, so the configured mass has to be written again.
        UpdateMassData();
    }
    // The earlier pose no longer fits the reloaded state, so it must not be used as a starting
    // point for interpolation.
    m_PreviousPoseValid = false;
    SetSleepingMode(SleepingMode(m_SleepingMode));
}

// Does nothing when a body exists already or there is no world, so repeated calls are harmless to
// the existing body.
void Rigidbody2D::CreateBody() {
    b2World* world = GetPhysics2DWorld();
    if (m_Body != nullptr || world == nullptr)
        return;
    b2BodyDef definition;
    definition.type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    definition.linearDamping = m_LinearDrag;
    definition.angularDamping = m_AngularDrag;
    definition.gravityScale = m_GravityScale;
    definition.fixedRotation = m_FixedAngle;
    definition.bullet = m_CollisionDetection == 1;
    definition.allowSleep = m_SleepingMode != kNeverSleep;
    definition.awake = m_SleepingMode != kStartAsleep;
    definition.enabled = true;
    // Lets code that holds only the b2Body find its component again.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    const GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActive()) {
        const Transform& transform = *gameObject->GetTransformComponent();
        // The full 3D pose is remembered, but the body takes just x, y and the angle about z.
        // Without an active object the body starts at the origin.
        m_LastWrittenPose = {transform.GetPosition(), transform.GetRotation()};
        definition.position.Set(m_LastWrittenPose.position.x, m_LastWrittenPose.position.y);
        definition.angle = AngleAboutZ(m_LastWrittenPose.rotation);
    }
    m_Body = world->CreateBody(&definition);
    // With no fixtures yet, a dynamic body gets m_Mass, a centre at its origin and an inertia of
    // 1, or 0 when its angle is fixed.
    UpdateMassData();
    m_PreviousPoseValid = false;
    if (Physics2DManager* manager = Manager())
        manager->AddRigidbody(*this);
}

// Spreads the configured mass over the fixtures: they decide the centre and the shape of the
// inertia, m_Mass the total. For one fixture of mass 2, centre (1, 0) and I 3, the inertia about
// the centre is 3 - 2 = 1. With m_Mass 4 that scales to 2, and 4 is added for the offset, so the
// body is handed 6. Kinematic and static bodies are left alone.
void Rigidbody2D::UpdateMassData() {
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    float shapeMass = 0.0f;
    b2Vec2 weightedCenter(0.0f, 0.0f);
    float inertiaAboutOrigin = 0.0f;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        // Sensors detect overlaps only, so they add no weight and do not shift the centre.
        if (fixture->GetDensity() == 0.0f || fixture->IsSensor())
            continue;
        b2MassData shape;
        fixture->GetMassData(&shape);
        shapeMass += shape.mass;
        weightedCenter += shape.mass * shape.center;
        // Box2D gives each shape's inertia about the body origin, so the values can be summed
        // directly.
        inertiaAboutOrigin += shape.I;
    }
    b2MassData data;
    data.mass = m_Mass;
    data.center = shapeMass > 0.0f ? (1.0f / shapeMass) * weightedCenter : b2Vec2(0.0f, 0.0f);
    const float inertiaAboutCenter = inertiaAboutOrigin - shapeMass * b2Dot(data.center, data.center);
    // A positive inertia needs at least one fixture with mass, so the division never meets a zero
    // shapeMass; otherwise the inertia falls back to 1.
    data.I = inertiaAboutCenter > 0.0f ? inertiaAboutCenter * (m_Mass / shapeMass) : 1.0f;
    // The library takes I about the body origin and removes the centre's share itself.
    data.I += m_Mass * b2Dot(data.center, data.center);
    if (m_FixedAngle)
        data.I = 0.0f;
    m_Body->SetMassData(&data);
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_GravityScale = ClampPhysics2D(scale, -kPhysics2DLargest, kPhysics2DLargest);
    if (m_Body == nullptr)
        return;
    m_Body->SetGravityScale(m_GravityScale);
    // A sleeping body would not notice its new gravity, so it is woken; a scale of 0 pulls on
    // nothing and lets it sleep on.
    if (m_GravityScale != 0.0f)
        m_Body->SetAwake(true);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    m_IsKinematic = kinematic;
    if (m_Body == nullptr)
        return;
    m_Body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    m_Body->SetAwake(true);
    if (!kinematic) {
        // Changing the type makes Box2D rebuild the mass from densities, so the configured mass is
        // put back.
        UpdateMassData();
        return;
    }
    // During a drive the live angular velocity belongs to the drive, so the saved one is cleared
    // instead, and the body gets 0 back when the drive ends.
    if (m_AngularVelocitySaved) {
        m_SavedAngularVelocity = 0.0f;
    } else {
        m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        m_Body->SetAngularVelocity(0.0f);
    }
}

// On a live body the mode only decides whether it may sleep; starting asleep takes effect in
// CreateBody alone.
void Rigidbody2D::SetSleepingMode(SleepingMode mode) {
    m_SleepingMode = mode;
    if (m_Body == nullptr)
        return;
    m_Body->SetSleepingAllowed(mode != kNeverSleep);
    if (mode == kNeverSleep)
        m_Body->SetAwake(true);
}

Vector2f Rigidbody2D::GetVelocity() const {
    if (m_Body == nullptr)
        return {};
    const b2Vec2 velocity = m_Body->GetLinearVelocity();
    return {velocity.x, velocity.y};
}

// In degrees per second, from Box2D's radians: 3.14159 reads as about 180. During a drive the
// saved velocity is returned, not the one that turns the body to its target.
float Rigidbody2D::GetAngularVelocity() const {
    if (m_Body == nullptr)
        return 0.0f;
    return (m_AngularVelocitySaved ? m_SavedAngularVelocity : m_Body->GetAngularVelocity()) * kRadiansToDegrees;
}

// Mode 0 is a force that acts over the next step; any other mode is an impulse that changes the
// velocity at once, so an impulse of 4 on a mass of 2 adds 2 units a second. Bodies that are not
// dynamic ignore both.
void Rigidbody2D::AddForce(const Vector2f& force, int32_t mode) {
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    m_Body->SetAwake(true);
    if (mode == 0)
        m_Body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    else
        m_Body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
}

// Puts the body at the origin at rest and rebuilds its joints there; the transform is not written.
void Rigidbody2D::ResetBody() {
    if (m_Body == nullptr)
        return;
    m_Body->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    if (m_Body->GetType() != b2_staticBody) {
        m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        m_Body->SetAngularVelocity(0.0f);
    }
    UpdateJointsAfterMove();
}

void Rigidbody2D::UpdateJointsAfterMove() {
    if (m_Body == nullptr)
        return;
    for (Joint2D* joint : JointsOn(*m_Body))
        joint->Recreate(false);
}

// Keeps the last physics pose as the start for interpolation; call it before m_PhysicsPose takes
// the next one.
void Rigidbody2D::StorePreviousPose() {
    m_PreviousPose = m_PhysicsPose;
    m_PreviousPoseValid = true;
}

// Ends what DriveToAngle began: the body gets back its own angular velocity and its drag. The flag
// is cleared first, so the drive is over even when no movable body is left.
void Rigidbody2D::RestoreAngularVelocity() {
    if (!m_AngularVelocitySaved)
        return;
    m_AngularVelocitySaved = false;
    if (m_Body == nullptr || m_Body->GetType() == b2_staticBody)
        return;
    m_Body->SetAngularVelocity(m_SavedAngularVelocity);
    if (m_SavedAngularVelocity != 0.0f)
        m_Body->SetAwake(true);
    m_Body->SetAngularDamping(m_AngularDrag);
}

// Turns the body by velocity rather than by setting its angle, so that it reaches the target
// through one fixed step. Turning 0.1 radians in 0.02 seconds takes 5 radians a second.
void Rigidbody2D::DriveToAngle(float targetRadians) {
    const float fixedStep = FixedDeltaTime();
    // A zero step would make the velocity infinite and the next write-back reset the body.
    if (m_Body == nullptr || !(fixedStep > 0.0f))
        return;
    const float difference = targetRadians - m_Body->GetAngle();
    // Brings the difference into -pi..pi so the body takes the short way round: from 10 to 350
    // degrees the raw 340 becomes -20.
    const float wrapped = std::atan2(std::sin(difference), std::cos(difference));
    // Saved only when a drive starts; a second call in a row would otherwise store the driving
    // velocity as the body's own.
    if (!m_AngularVelocitySaved)
        m_SavedAngularVelocity = m_Body->GetAngularVelocity();
    if (m_Body->GetType() != b2_staticBody) {
        const float velocity = wrapped / fixedStep;
        m_Body->SetAngularVelocity(velocity);
        if (velocity != 0.0f)
            m_Body->SetAwake(true);
    }
    // Damping would slow the turn and leave it short of the target.
    m_Body->SetAngularDamping(0.0f);
    m_AngularVelocitySaved = true;
}

void Rigidbody2D::RecreateChildColliders() {
    const GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    std::vector<Component*> colliders;
    GetComponentsInChildren(*gameObject, false, Collider2D::kClassID, colliders);
    for (Component* component : colliders) {
        auto* collider = static_cast<Collider2D*>(component);
        // Rebuilding makes each enabled collider search for its body again, which lets it move
        // over to this one.
        if (collider->GetEnabled())
            collider->RecreateFixtures(0, nullptr);
    }
}

void Rigidbody2D::WritePose(const Pose2D& pose, bool alsoPhysicsPose) {
    // Writing the transform can send a change message back to TransformChanged; the guard marks it
    // as the body's own write, which is ignored there while collider transform messages are off.
    m_WriteGuard = true;
    GetGameObject()->GetTransformComponent()->SetPositionAndRotation(pose.position, pose.rotation);
    // Left alone unless asked for, so a pose between two steps can be shown without losing the
    // simulated one.
    if (alsoPhysicsPose)
        m_PhysicsPose = pose;
    m_LastWrittenPose = pose;
    m_WriteGuard = false;
}

// Carries a transform change made elsewhere over to the body. The mask tells which parts changed,
// and only those replace the body's own values.
void Rigidbody2D::TransformChanged(uint32_t mask) {
    Physics2DManager* manager = Manager();
    if (m_Body == nullptr || manager == nullptr)
        return;
    const bool messagesOn = manager->GetColliderTransformMessages();
    // With messages off, the simulation owns an awake dynamic body and its transform is not read
    // back. Kinematic and sleeping bodies still follow, except for writes made under the guard.
    if (!messagesOn && (m_WriteGuard || (m_Body->GetType() != b2_kinematicBody && m_Body->IsAwake())))
        return;
    if ((mask & kChangedParent) != 0)
        manager->AddRigidbody(*this);
    const Transform& transform = *GetGameObject()->GetTransformComponent();
    const Vector3f position = transform.GetPosition();
    bool moved = (mask & kChangedPosition) != 0;
    // While interpolating, a position within 0.0001 of the last one written is not a move: after
    // 5, a value of 5.00005 is ignored but 5.001 counts. Without this, rounding would count as a
    // move and end the interpolation.
    if (moved && m_PreviousPoseValid && m_Interpolate == kInterpolate &&
        std::fabs(position.x - m_LastWrittenPose.position.x) <= kInterpolationTolerance &&
        std::fabs(position.y - m_LastWrittenPose.position.y) <= kInterpolationTolerance)
        moved = false;
    const bool rotated = (mask & kChangedRotation) != 0;
    if ((mask & (kChangedPosition | kChangedRotation)) == 0) {
        // A scale change leaves the body's pose alone, but the joints are rebuilt to match it.
        if ((mask & kChangedScale) != 0)
            UpdateJointsAfterMove();
        return;
    }
    const Quaternionf rotation = transform.GetRotation();
    m_LastWrittenPose = {position, rotation};
    // Starts from the body's own pose, so a change of rotation alone keeps its position and a move
    // alone keeps its angle.
    b2Vec2 target = m_Body->GetPosition();
    float angle = m_Body->GetAngle();
    if ((mask & kChangedPosition) != 0)
        target.Set(position.x, position.y);
    if (rotated)
        angle = AngleAboutZ(rotation);
    if (rotated || moved) {
        m_Body->SetTransform(target, angle);
        m_Body->SetAwake(true);
        m_PhysicsPose = {position, rotation};
    }
    if (messagesOn) {
        // A move from outside makes the earlier pose useless for interpolation, and a rotation
        // from outside ends a drive to an angle.
        if (moved)
            m_PreviousPoseValid = false;
        if (rotated)
            RestoreAngularVelocity();
    }
    UpdateJointsAfterMove();
}

// Applies an animator's root motion for one frame. A kinematic body is placed directly; any other
// is given velocities so that collisions still act on it. A record already marked as applied is
// skipped, so the motion is never added twice.
void Rigidbody2D::AnimatorMove(RootMotionData& motion) {
    if (m_Body == nullptr || motion.didApply)
        return;
    if (m_Body->GetType() == b2_kinematicBody) {
        const b2Vec2 position = m_Body->GetPosition();
        m_Body->SetTransform(b2Vec2(position.x + motion.deltaPosition.x, position.y + motion.deltaPosition.y),
                             AngleAboutZ(motion.targetRotation));
    } else {
        const float weight = motion.gravityWeight;
        const Physics2DSettings* settings = GetPhysics2DSettings();
        const Vector2f gravity = settings != nullptr ? settings->GetGravity() : Vector2f{0.0f, -9.81f};
        if (m_GravityScale > 0.0f) {
            // Cancels the share of gravity that the animation replaces. With weight 0, mass 2,
            // scale 1 and gravity -9.81 the force is 19.62 upwards, which balances the pull; with
            // weight 1 it is 0.
            const float scale = -(1.0f - weight) * m_GravityScale * m_Mass;
            AddForce({scale * gravity.x, scale * gravity.y}, 0);
        }
        const TimeManager* time = GetTimeManager();
        const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
        // Without elapsed time there is no velocity to drive.
        if (deltaTime > 0.0f) {
            const float k = 1.0f / deltaTime;
            const Quaternionf worldRotation = GetGameObject()->GetTransformComponent()->GetRotation();
            // For a unit quaternion the conjugate is the inverse, so this turns world vectors into
            // the object's space.
            const Quaternionf inverse = Conjugate(worldRotation);
            const Vector3f delta = RotateVector(inverse, motion.deltaPosition);
            const Vector2f velocity = GetVelocity();
            const Vector3f local = RotateVector(inverse, Vector3f(velocity.x, velocity.y, 0.0f));
            // Along local y the weight mixes animation and present velocity: a delta of 0.1 in
            // 0.02 seconds is 5, and with weight 0.25 and a present -4 the result is 3.75 - 1 =
            // 2.75. The other axes follow the animation alone.
            const Vector3f driven(delta.x * k, (1.0f - weight) * delta.y * k + weight * local.y, delta.z * k);
            const Vector3f world = RotateVector(worldRotation, driven);
            if (m_Body->GetType() != b2_staticBody) {
                m_Body->SetLinearVelocity(b2Vec2(world.x, world.y));
                if (world.x != 0.0f || world.y != 0.0f)
                    m_Body->SetAwake(true);
            }
            DriveToAngle(AngleAboutZ(motion.targetRotation));
        }
    }
    m_Body->SetAwake(true);
    motion.didApply = true;
}

void Rigidbody2D::Deactivate(int32_t deactivateMode) {
    // The body goes first, while the component is still attached to its object.
    DestroyBody(deactivateMode);
    Component::Deactivate(deactivateMode);
}

// Takes the body apart in order: colliders, listener, joints, then the body itself. Calling it
// without a body does nothing.
void Rigidbody2D::DestroyBody(int32_t deactivateMode) {
    if (m_Body == nullptr)
        return;
    // Collected before any change, since rebuilding alters the fixture list being walked. A
    // collider with several fixtures is listed once.
    std::vector<Collider2D*> colliders;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        if (std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
            colliders.push_back(collider);
    }
    const GameObject* gameObject = GetGameObject();
    const bool stays = gameObject != nullptr && gameObject->IsActive();
    for (Collider2D* collider : colliders) {
        // When the object stays active only this component goes, so its colliders are rebuilt with
        // this body excluded and can join another one. Otherwise they just lose their fixtures.
        if (stays)
            collider->RecreateFixtures(0, this);
        else
            collider->DestroyFixtures(false);
    }
    GetCollisionListener2D().RemoveRigidbody(this);
    // Box2D frees a body's joints along with it, so the components must let go of theirs before
    // DestroyBody.
    for (Joint2D* joint : JointsOn(*m_Body))
        joint->DestroyJoint(deactivateMode == 2 || deactivateMode == 3);
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyBody(m_Body);
    // The world has freed the body, and the null pointer is what the other methods test for.
    m_Body = nullptr;
    if (Physics2DManager* manager = Manager())
        manager->RemoveRigidbody(*this);
}

// Finds the nearest body, starting at the object itself and going up through its parents. An
// excluded body or one on an inactive object does not stop the search, so a body higher up can
// still be found. Null when nothing matches or the object is null.
Rigidbody2D* FindRigidbody2DForGameObject(const GameObject* gameObject, const Rigidbody2D* exclude) {
    for (const Transform* at = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
         at != nullptr; at = at->GetParent()) {
        const GameObject* owner = at->GetGameObject();
        auto* body = static_cast<Rigidbody2D*>(owner->QueryComponentExactType(Rigidbody2D::kClassID));
        if (body != nullptr && body != exclude && owner->IsActive())
            return body;
    }
    return nullptr;
}

// The calls set the stored layout, so their order must not change. Only settings are stored; the
// body, poses and velocities belong to the running world.
template <class TransferFunction>
void Rigidbody2D::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_LinearDrag, "m_LinearDrag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_GravityScale, "m_GravityScale");
    transfer.Transfer(m_FixedAngle, "m_FixedAngle");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Transfer(m_SleepingMode, "m_SleepingMode");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    transfer.Align();
}

void Rigidbody2D::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Rigidbody2D::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void Rigidbody2D::TransferRemap(RemapPPtrTransfer& transfer) {
    // No field of this class refers to another object, so the base does all the remapping.
    Component::TransferRemap(transfer);
}

void Rigidbody2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Rigidbody2D", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// The payload kind given here must match what the handler reads: an int mask for transform
// changes, a RootMotionData address for animator moves.
void Rigidbody2D::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleBodyTransformChanged, kMessageParameterInt);
    RegisterMessageHandler(kClassID, kOnAnimatorMoveBuiltin, &HandleAnimatorMove, kMessageParameterRootMotion);
}

ORVEX_IMPLEMENT_CLASS(Rigidbody2D, Rigidbody2D::kClassID, Component::kClassID, &Rigidbody2D::InitializeClass)

} // namespace Orvex
