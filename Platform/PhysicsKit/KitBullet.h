// Platform/PhysicsKit/KitBullet.h: private to the kit, the one header that includes the back end.
#pragma once
#include "Platform/PhysicsKit/KitTypes.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

namespace Orvex::Kit {

class Actor;
class Shape;
class Scene;

// The flags of a ray test's second try, when the back end's default test found nothing: that test
// stops before its first step when the ray starts within 0.01 of a convex surface, so such rays passed
// through boxes, and the GJK test finds them; the GJK test in turn misses flat boxes, such as widgets'
// colliders, which the default test finds.
inline constexpr unsigned kSecondRayTestFlags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

inline btVector3 ToBullet(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

inline Vec3 FromBullet(const btVector3& v) {
    return Vec3{v.x(), v.y(), v.z()};
}

inline btQuaternion ToBullet(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline Quat FromBullet(const btQuaternion& q) {
    return Quat{q.x(), q.y(), q.z(), q.w()};
}

inline btMatrix3x3 ToBullet(const float m[3][3]) {
    return btMatrix3x3(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
}

inline btTransform ToBullet(const Mat34& pose) {
    return btTransform(ToBullet(pose.m), ToBullet(pose.t));
}

inline Mat34 FromBullet(const btTransform& transform) {
    Mat34 pose;
    const btMatrix3x3& basis = transform.getBasis();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            pose.m[row][column] = basis[row][column];
    pose.t = FromBullet(transform.getOrigin());
    return pose;
}

// What a back-end collision object stands for: an actor's own object, or a trigger shape's.
enum ObjectRole : int { kRoleActor = 1, kRoleTrigger = 2, kRoleCloth = 3 };

// The actor behind any of the kit's collision objects; null for a cloth.
Actor* ActorOfObject(const btCollisionObject* object);
// The kit shape behind a back-end shape, or null for the placeholder every compound carries.
inline Shape* ShapeOfBulletShape(const btCollisionShape* shape) {
    return static_cast<Shape*>(shape->getUserPointer());
}

// The dispatcher's pair step with the per-shape group test for pairs that no compound filters.
void FilteredNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                          const btDispatcherInfo& info);

// Process-wide back-end settings (allocator hooks, material and per-shape filter callbacks), set
// once before the first SDK.
void InstallBackEndSettings();

} // namespace Orvex::Kit
