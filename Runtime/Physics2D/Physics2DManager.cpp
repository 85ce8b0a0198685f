/*
 * Steps the Box2D world and carries its results to the engine's transforms. A step saves the poses
 * of the interpolating bodies, advances the world, updates the sensor overlaps, writes the new
 * poses parents first and reports contacts last. Interpolation runs between steps and writes poses
 * blended from the two saved ones or projected from the velocity. Adding or removing a body
 * changes only the links; the next write-back rebuilds the interpolation list from the depth
 * rings.
 */
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DClamp.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/Rotation2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr float kSmallestAngularSpeed = 1e-5f;

bool IsNotFinite(float value) {
    return !std::isfinite(value);
}

} // namespace

// The empty and deleted keys are reserved by dense_hash_set, so neither may go in as a real pair.
// The collider classes are gathered only here: one registered after the manager is made would be
// missed by the message switch.
Physics2DManager::Physics2DManager() : m_IgnoredPairs(kColliderPairTableBuckets) {
    m_IgnoredPairs.set_empty_key(kEmptyColliderPair);
    m_IgnoredPairs.set_deleted_key(ErasedColliderPair());
    m_IgnoredPairs.min_load_factor(0.2f);
    m_IgnoredPairs.max_load_factor(0.5f);
    DynamicArray<int32_t> classes(kMemTempAlloc);
    Object::FindAllDerivedClasses(Collider2D::kClassID, classes, true);
    m_ColliderClasses.assign(classes.begin(), classes.end());
}

Physics2DManager::~Physics2DManager() {
    for (BodyLink2D& ring : m_DepthRings)
        ring.UnlinkAll();
    m_InterpolationList.UnlinkAll();
}

void Physics2DManager::AddRigidbody(Rigidbody2D& body) {
    const Transform* transform = body.GetGameObject() != nullptr ? body.GetGameObject()->GetTransformComponent() : nullptr;
    const int32_t depth = transform != nullptr ? transform->GetHierarchyDepth() : 0;
    // Depth 63 and beyond share the last ring, so a body at depth 70 goes to ring 63.
    body.GetDepthLink().AppendTo(m_DepthRings[std::min(depth, kDepthRingCount - 1)]);
    m_ListsDirty = true;
}

void Physics2DManager::RemoveRigidbody(Rigidbody2D& body) {
    body.GetDepthLink().Unlink();
    body.GetInterpolationLink().Unlink();
    m_ListsDirty = true;
}

bool Physics2DManager::IsCollisionIgnored(Collider2D* a, Collider2D* b) const {
    if (a == nullptr || b == nullptr || a == b)
        return false;
    // The pair is put in order first, so (a, b) and (b, a) find the same entry.
    return m_IgnoredPairs.count(ColliderPair2D::Ordered(a, b)) != 0;
}

void Physics2DManager::ForgetSensorOverlaps(const Collider2D* collider) {
    m_SensorOverlaps.Forget(collider);
}

void Physics2DManager::ForgetIgnoredCollisions(const Collider2D* collider) {
    // Erasing only marks the slot with the deleted key, and dense_hash_set does not resize until a
    // later insert, so the iterator stays valid.
    for (auto it = m_IgnoredPairs.begin(); it != m_IgnoredPairs.end(); ++it)
        if (it->Names(collider))
            m_IgnoredPairs.erase(it);
}

void Physics2DManager::SetColliderTransformMessages(bool on) {
    for (int32_t classID : m_ColliderClasses)
        SetMessageHandled(classID, kOnTransformChanged.GetMessageID(), on);
    m_ColliderTransformMessages = on;
}

void Physics2DManager::Step() {
    b2World* world = GetPhysics2DWorld();
    const TimeManager* time = GetTimeManager();
    if (world == nullptr || time == nullptr)
        return;
    StorePreviousPoses();
    const Physics2DSettings* settings = GetPhysics2DSettings();
    // Without settings the iteration counts fall back to 8 and 3, the settings' own defaults.
    world->Step(time->GetFixedDeltaTime(), settings != nullptr ? settings->GetVelocityIterations() : 8,
                settings != nullptr ? settings->GetPositionIterations() : 3);
    m_SensorOverlaps.Update(*world, GetCollisionListener2D());
    SetColliderTransformMessages(false);
    WriteBackPoses();
    SetColliderTransformMessages(true);
    // Comes last so that handlers find the transforms at their new poses and the collider messages
    // switched back on.
    ReportContacts();
}

void Physics2DManager::StorePreviousPoses() {
    m_InterpolationList.ForEach([](Rigidbody2D& body) {
        if (!body.HasActiveBody())
            return;
        if (body.GetInterpolation() != Rigidbody2D::kInterpolateNone)
            body.StorePreviousPose();
        else
            body.InvalidatePreviousPose();
    });
}

void Physics2DManager::WriteBackPoses() {
    // The list is emptied here and refilled in the pass below, so it also runs parents first. A
    // body added since the last step joins it now and first has its previous pose stored in the
    // next step.
    if (m_ListsDirty)
        m_InterpolationList.UnlinkAll();
    for (BodyLink2D& ring : m_DepthRings)
        ring.ForEach([this](Rigidbody2D& body) {
            if (!body.HasActiveBody())
                return;
            body.RestoreAngularVelocity();
            if (m_ListsDirty && body.GetInterpolation() != Rigidbody2D::kInterpolateNone)
                body.GetInterpolationLink().AppendTo(m_InterpolationList);
            if (!body.IsSleeping())
                WriteBackPose(body);
        });
    m_ListsDirty = false;
}

void Physics2DManager::WriteBackPose(Rigidbody2D& body) {
    const b2Body* physicsBody = body.GetBody();
    b2Vec2 position = physicsBody->GetPosition();
    float angle = physicsBody->GetAngle();
    // A NaN or infinite pose must not reach the transform. Both values are read again after the
    // reset because the locals still hold the bad ones.
    if (IsNotFinite(position.x) || IsNotFinite(position.y) || IsNotFinite(angle)) {
        body.ResetBody();
        position = physicsBody->GetPosition();
        angle = physicsBody->GetAngle();
    }
    const Transform& transform = *body.GetGameObject()->GetTransformComponent();
    const Vector3f current = transform.GetPosition();
    // With a body angle of 50 degrees and a present turn about z of 30, the product below adds the
    // missing 20 about the world's z axis.
    const Quaternionf rotation = transform.GetRotation();
    // Keep the tilt out of the plane; only the turn about z follows the body.
    const Quaternionf turned =
        RotationAboutZ(angle) * Conjugate(RotationAboutZ(AngleAboutZ(rotation))) * rotation;
    body.WritePose({Vector3f(position.x, position.y, current.z), turned}, true);
}

void Physics2DManager::ReportContacts() {
    // The old value is put back rather than false, so a caller that had already disabled immediate
    // destruction keeps it disabled.
    const bool saved = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    GetCollisionListener2D().ReportContacts();
    SetDisableImmediateDestruction(saved);
}

void Physics2DManager::Interpolate() {
    const TimeManager* time = GetTimeManager();
    if (!m_InterpolationList.IsLinked() || time == nullptr)
        return;
    SetColliderTransformMessages(false);
    // Write-back leaves the bodies' own handler on; here it goes off too, so a blended pose does
    // not come back to the body as a transform change.
    SetMessageHandled(Rigidbody2D::kClassID, kOnTransformChanged.GetMessageID(), false);
    const float elapsed = float(time->GetCurTime()) - float(time->GetFixedTime());
    const float k = elapsed / time->GetFixedDeltaTime();
    // With a fixed step of 0.02 and 0.005 elapsed, alpha is 0.25, and a body going from x 1 to x 3
    // is shown at 1.5. Only the blend is clamped; extrapolation uses the raw elapsed time.
    const float alpha = k < 0.0f ? 0.0f : std::min(1.0f, k);
    m_InterpolationList.ForEach([&](Rigidbody2D& body) {
        if (!body.HasActiveBody() || body.GetInterpolation() == Rigidbody2D::kInterpolateNone ||
            !body.IsPreviousPoseValid() || body.IsSleeping())
            return;
        const Pose2D& previous = body.GetPreviousPose();
        const Pose2D& physics = body.GetPhysicsPose();
        Pose2D pose;
        if (body.GetInterpolation() == Rigidbody2D::kInterpolate) {
            pose.position = previous.position * (1.0f - alpha) + physics.position * alpha;
            pose.rotation = Slerp(previous.rotation, physics.rotation, alpha);
        } else {
            const Vector2f velocity = body.GetVelocity();
            pose.position = Vector3f(physics.position.x + elapsed * velocity.x,
                                     physics.position.y + elapsed * velocity.y, physics.position.z);
            const float omega = body.GetAngularVelocity() * kPhysics2DDegreesToRadians;
            pose.rotation = physics.rotation;
            if (std::fabs(omega) > kSmallestAngularSpeed) {
                // At 90 degrees a second, 0.01 seconds gives a turn of about 0.0157 radians. It
                // multiplies from the left, so it is about the world's z axis and keeps the tilt.
                const Quaternionf turn = RotationAboutZ(elapsed * omega);
                const float norm = Magnitude(turn);
                pose.rotation = (norm < kSmallestAngularSpeed ? Quaternionf::identity : turn * (1.0f / norm)) *
                                physics.rotation;
            }
        }
        body.WritePose(pose, false);
    });
    SetMessageHandled(Rigidbody2D::kClassID, kOnTransformChanged.GetMessageID(), true);
    SetColliderTransformMessages(true);
}

} // namespace Orvex
