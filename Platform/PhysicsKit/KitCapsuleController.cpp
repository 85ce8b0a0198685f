#include "Platform/PhysicsKit/KitCapsuleController.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitBullet.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitControllerManager.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"

#include <algorithm>
#include <cmath>

namespace Orvex::Kit {

namespace {

// Slide passes per move, and the gap kept short of a surface so the next sweep starts clear.
constexpr int kSlidePasses = 4;
constexpr float kContactGap = 1e-3f;
constexpr float kShortMotion = 1e-6f;
constexpr float kLeavingDot = 1e-2f;
constexpr float kStepClearance = 1e-2f;

btVector3 ToBullet(const ExtendedVec3& v) {
    return btVector3(float(v.x), float(v.y), float(v.z));
}

ExtendedVec3 Extended(const btVector3& v) {
    return ExtendedVec3{v.x(), v.y(), v.z()};
}

// The kit shape of a swept-into object: a compound's child by index, or the object's one shape.
Shape* ShapeSweptInto(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    if (object->getUserIndex() != kRoleActor)
        return nullptr;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape->isCompound())
        return ShapeOfBulletShape(shape);
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    const int child = info != nullptr ? info->m_triangleIndex : -1;
    return child >= 0 && child < compound->getNumChildShapes()
               ? ShapeOfBulletShape(compound->getChildShape(child))
               : nullptr;
}

} // namespace

// The nearest solid shape of the active groups the capsule runs into; surfaces it is already
// leaving are passed through, so a capsule resting on one is not held by it.
struct CapsuleController::Sweep : btCollisionWorld::ClosestConvexResultCallback {
    Sweep(const btVector3& from, const btVector3& to, const btCollisionObject& own, uint32_t groups)
        : ClosestConvexResultCallback(from, to), m_Own(own), m_Groups(groups),
          m_Direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != &m_Own; }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        Shape* shape = ShapeSweptInto(result.m_hitCollisionObject, result.m_localShapeInfo);
        if (shape == nullptr || shape->isTrigger() || (m_Groups & (1u << shape->getGroup())) == 0)
            return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A sweep that starts in touch may bring no normal; only a clear one facing away lets go.
        if (normal.length2() > 0.5f && normal.dot(m_Direction) > kLeavingDot)
            return m_closestHitFraction;
        m_Shape = shape;
        return ClosestConvexResultCallback::addSingleResult(result, true);
    }

    const btCollisionObject& m_Own;
    uint32_t m_Groups;
    btVector3 m_Direction;
    Shape* m_Shape = nullptr;
};

CapsuleController::CapsuleController(ControllerManager& manager, Scene& scene,
                                     const CapsuleControllerDesc& desc)
    : m_Manager(manager), m_Scene(scene), m_Desc(desc), m_Position(desc.position) {
    BodyDesc body;
    body.mass = 1;
    body.massSpaceInertia = {1, 1, 1};
    body.flags |= kBodyKinematic | kBodyDisableGravity;
    ActorDesc actor;
    actor.body = &body;
    actor.globalPose.t = Vec3{float(desc.position.x), float(desc.position.y), float(desc.position.z)};
    ShapeDesc capsule = ShapeDesc::capsule();
    capsule.radius = desc.radius;
    capsule.height = desc.height;
    actor.shapes.push_back(capsule);
    actor.userData = nullptr;
    m_Actor = scene.createActor(actor);
}

CapsuleController::~CapsuleController() {
    if (m_Actor != nullptr)
        m_Scene.releaseActor(*m_Actor);
}

void CapsuleController::placeActor() {
    if (m_Actor != nullptr)
        m_Actor->setGlobalPosition(FromBullet(ToBullet(m_Position)));
}

void CapsuleController::setPosition(const ExtendedVec3& position) {
    CallRecord::Add("setControllerPosition", FromBullet(ToBullet(position)));
    m_Position = position;
    placeActor();
}

void CapsuleController::reportSceneChanged() {
    CallRecord::Add("reportSceneChanged");
}

void CapsuleController::setCollision(bool enabled) {
    CallRecord::Add("setCollision", enabled);
    m_Collision = enabled;
}

void CapsuleController::setRadius(float radius) {
    CallRecord::Add("setControllerRadius", radius);
    m_Desc.radius = radius;
    if (m_Actor != nullptr)
        m_Actor->getShape(0)->setRadius(radius);
}

void CapsuleController::setHeight(float height) {
    CallRecord::Add("setControllerHeight", height);
    m_Desc.height = height;
    if (m_Actor != nullptr)
        m_Actor->getShape(0)->setHeight(height);
}

bool CapsuleController::sweepAlong(Vec3& centre, const Vec3& motion, uint32_t activeGroups, Vec3& normal,
                                   Vec3* point) {
    const btVector3 from = ToBullet(centre);
    const btVector3 step = ToBullet(motion);
    const float length = step.length();
    if (length <= kShortMotion)
        return false;
    const btVector3 to = from + step;
    if (!m_Collision || m_Actor == nullptr) {
        centre = FromBullet(to);
        return false;
    }
    btCapsuleShape capsule(m_Desc.radius + m_Desc.skinWidth, m_Desc.height);
    Sweep sweep(from, to, m_Actor->getBackEndObject(), activeGroups);
    m_Scene.getWorld().convexSweepTest(&capsule, btTransform(btMatrix3x3::getIdentity(), from),
                                       btTransform(btMatrix3x3::getIdentity(), to), sweep);
    if (!sweep.hasHit()) {
        centre = FromBullet(to);
        return false;
    }
    const float travel = std::max(0.0f, sweep.m_closestHitFraction * length - kContactGap);
    centre = FromBullet(from + step * (travel / length));
    normal = FromBullet(sweep.m_hitNormalWorld.normalized());
    if (point != nullptr)
        *point = FromBullet(sweep.m_hitPointWorld);
    ControllerShapeHit hit;
    hit.controller = this;
    hit.shape = sweep.m_Shape;
    hit.worldPos = Extended(sweep.m_hitPointWorld);
    hit.worldNormal = normal;
    hit.dir = FromBullet(step / length);
    hit.length = length;
    m_Hits.push_back(hit);
    return true;
}

uint32_t CapsuleController::slide(Vec3& centre, const Vec3& displacement, float lift, uint32_t activeGroups,
                                  float minDistance, bool& steep) {
    uint32_t flags = 0;
    btVector3 side(displacement.x, 0, displacement.z);
    const float rise = std::max(displacement.y, 0.0f);
    Vec3 normal;
    const float before = centre.y;
    if (sweepAlong(centre, Vec3{0, rise + lift, 0}, activeGroups, normal) && rise > 0)
        flags |= kControllerCollisionUp;
    const float lifted = centre.y - before - rise;
    for (int pass = 0; pass < kSlidePasses && side.length() > std::max(minDistance, kShortMotion); ++pass) {
        const Vec3 start = centre;
        if (!sweepAlong(centre, FromBullet(side), activeGroups, normal))
            break;
        flags |= kControllerCollisionSides;
        // What is left slides along the surface, kept level.
        side -= ToBullet(centre) - ToBullet(start);
        btVector3 across(normal.x, 0, normal.z);
        if (across.length2() > kShortMotion)
            side -= across.normalized() * side.dot(across.normalized());
    }
    const float fall = std::max(-displacement.y, 0.0f) + std::max(lifted, 0.0f);
    steep = false;
    Vec3 point;
    if (sweepAlong(centre, Vec3{0, -fall, 0}, activeGroups, normal, &point)) {
        // An edge no higher than a step is stood on however its rounded contact leans; only a
        // surface met above it can be too steep.
        const float bottom = before - m_Desc.height / 2 - m_Desc.radius - m_Desc.skinWidth;
        steep = normal.y < m_Desc.slopeLimit && point.y > bottom + m_Desc.stepOffset + kStepClearance;
        flags |= steep ? kControllerCollisionSides : kControllerCollisionDown;
    }
    return flags;
}

void CapsuleController::move(const Vec3& displacement, uint32_t activeGroups, float minDistance,
                             uint32_t& flags, float sharpness) {
    CallRecord::Add("move", displacement, activeGroups, minDistance, sharpness);
    const Vec3 start = FromBullet(ToBullet(m_Position));
    Vec3 centre = start;
    bool steep = false;
    // Steps are climbed only while moving sideways: lifted first, set down after. A lift that
    // would come down on an edge or a slope too steep to stand on is not a step: the move is made
    // again without it.
    const bool sideways = displacement.x * displacement.x + displacement.z * displacement.z > kShortMotion;
    m_Hits.clear();
    // A step as high as the offset meets the lifted capsule at its lowest point; the lift keeps a
    // little more, so the sweep over its edge does not graze it.
    const float lift = sideways ? m_Desc.stepOffset + kStepClearance : 0.0f;
    flags = slide(centre, displacement, lift, activeGroups, minDistance, steep);
    if (sideways && steep) {
        centre = start;
        m_Hits.clear();
        flags = slide(centre, displacement, 0, activeGroups, minDistance, steep);
    }
    m_Position = ExtendedVec3{centre.x, centre.y, centre.z};
    placeActor();
    if (m_Desc.callback != nullptr)
        for (const ControllerShapeHit& hit : m_Hits) {
            CapsuleController* other =
                hit.shape != nullptr ? m_Manager.findController(hit.shape->getActor()) : nullptr;
            if (other != nullptr)
                m_Desc.callback->onControllerHit(ControllersHit{this, other});
            else
                m_Desc.callback->onShapeHit(hit);
        }
    m_Hits.clear();
}

} // namespace Orvex::Kit
