#include "Platform/PhysicsKit/KitShape.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitBullet.h"
#include "Platform/PhysicsKit/KitCallRecord.h"

#include <cmath>

namespace Orvex::Kit {

Shape::Shape(Actor& actor, const ShapeDesc& desc)
    : userData(desc.userData), m_Actor(actor), m_Type(desc.type), m_Flags(desc.shapeFlags),
      m_Group(desc.group), m_MaterialIndex(desc.materialIndex), m_LocalPose(desc.localPose),
      m_Dimensions(desc.dimensions), m_Radius(desc.radius), m_Height(desc.height),
      m_CCDSkeleton(desc.ccdSkeleton) {
    makeBackEndShape();
}

Shape::~Shape() = default;

void Shape::makeBackEndShape() {
    switch (m_Type) {
    case kShapeSphere:
        m_BackEndShape = std::make_unique<btSphereShape>(m_Radius);
        break;
    case kShapeCapsule:
        m_BackEndShape = std::make_unique<btCapsuleShape>(m_Radius, m_Height);
        break;
    default:
        m_BackEndShape = std::make_unique<btBoxShape>(ToBullet(m_Dimensions));
        break;
    }
    m_BackEndShape->setUserPointer(this);
}

void Shape::makeTriggerObject() {
    m_TriggerObject = std::make_unique<btCollisionObject>();
    m_TriggerObject->setCollisionShape(m_BackEndShape.get());
    m_TriggerObject->setUserPointer(this);
    m_TriggerObject->setUserIndex(kRoleTrigger);
    // A trigger on a body is tested even while the body sleeps; a static one like the static world.
    const int motion =
        m_Actor.isDynamic() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    m_TriggerObject->setCollisionFlags(motion | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (m_Actor.isDynamic())
        m_TriggerObject->setActivationState(DISABLE_DEACTIVATION);
    m_TriggerObject->setWorldTransform(ToBullet(getGlobalPose()));
}

void Shape::dropTriggerObject() {
    m_TriggerObject.reset();
}

void Shape::setFlag(uint32_t flag, bool value) {
    CallRecord::Add("setFlag", flag, value);
    const bool wasTrigger = isTrigger();
    m_Flags = value ? (m_Flags | flag) : (m_Flags & ~flag);
    if (wasTrigger != isTrigger())
        m_Actor.shapeRoleChanged(*this);
}

void Shape::setGroup(uint16_t group) {
    CallRecord::Add("setGroup", uint32_t(group));
    if (group < 32)
        m_Group = group;
}

void Shape::setMaterial(uint16_t index) {
    CallRecord::Add("setMaterial", uint32_t(index));
    m_MaterialIndex = index;
}

void Shape::setLocalPose(const Mat34& pose) {
    CallRecord::Add("setLocalPose", pose.t);
    m_LocalPose = pose;
    m_Actor.shapePoseChanged(*this);
}

Mat34 Shape::getGlobalPose() const {
    return FromBullet(ToBullet(m_Actor.getGlobalPose()) * ToBullet(m_LocalPose));
}

void Shape::setGlobalPose(const Mat34& pose) {
    CallRecord::Add("setGlobalPose", pose.t);
    m_LocalPose = FromBullet(ToBullet(m_Actor.getGlobalPose()).inverse() * ToBullet(pose));
    m_Actor.shapePoseChanged(*this);
}

void Shape::getWorldBounds(Bounds3& bounds) const {
    btVector3 min, max;
    m_BackEndShape->getAabb(ToBullet(getGlobalPose()), min, max);
    bounds.min = FromBullet(min);
    bounds.max = FromBullet(max);
}

void Shape::changeGeometry() {
    m_Actor.shapeGeometryChanged(*this);
}

void Shape::setDimensions(const Vec3& halfExtents) {
    CallRecord::Add("setDimensions", halfExtents);
    m_Dimensions = halfExtents;
    changeGeometry();
}

void Shape::setRadius(float radius) {
    CallRecord::Add("setRadius", radius);
    m_Radius = radius;
    changeGeometry();
}

void Shape::setHeight(float height) {
    CallRecord::Add("setHeight", height);
    m_Height = height;
    changeGeometry();
}

bool Shape::raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = from + ToBullet(ray.direction) * maxDistance;
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btTransform fromTransform = btTransform::getIdentity(), toTransform = btTransform::getIdentity();
    fromTransform.setOrigin(from);
    toTransform.setOrigin(to);
    const btCollisionObject& owner = m_Actor.getBackEndObject();
    btCollisionWorld::rayTestSingle(fromTransform, toTransform, const_cast<btCollisionObject*>(&owner),
                                    m_BackEndShape.get(), ToBullet(getGlobalPose()), result);
    if (!result.hasHit())
        return false;
    hit.shape = const_cast<Shape*>(this);
    hit.worldImpact = FromBullet(result.m_hitPointWorld);
    hit.worldNormal = FromBullet(result.m_hitNormalWorld.normalized());
    hit.distance = result.m_closestHitFraction * maxDistance;
    return true;
}

} // namespace Orvex::Kit
